// Entity lookup. See lookup.h.
#include "diagrams/lookup.h"

#include "database/pwclass.h"
#include "foundation/str.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {
int lookup_language = 0;

// Names in the order of the language's comparison: exact in C, else
// ignoring case.
struct NameLess {
    bool exact;
    bool operator()(const char* a, const char* b) const { return (exact ? strcmp(a, b) : strICmp(a, b)) < 0; }
};
}  // namespace

int entityLookup(const char* name, const char* fileName, uint32_t line, uint32_t column, int exactLine,
                 KdbrEntity** entity, uint32_t* foundLine)
{
    return pwEntityLookup(name, fileName, line, column, exactLine, entity, foundLine);
}

void lookupSignalDbOpen(int language) { lookup_language = language; }

LS* lookup_entitiesByName(const char* name, LS** list)
{
    LS* result = lsNew();
    if (name) {
        bool exact = pwLanguageIsC(lookup_language);
        LS* all = pwEntityList(nullptr, nullptr, nullptr);
        for (LSNODE* n = all->first; n; n = n->next) {
            KdbrEntity* e = static_cast<KdbrEntity*>(n->element);
            const char* s = pwEntityName(e);
            const char* l = pwEntityLongname(e);
            auto same = [&](const char* t) { return t && (exact ? strcmp(t, name) == 0 : strICmp(t, name) == 0); };
            if (same(s) || same(l)) lsAdd(result, LS_LAST, e);
        }
        lsDestroy(all);
    }
    if (list) *list = result;
    return result;
}

std::vector<std::string> lookup_nameParts(const char* name)
{
    std::vector<std::string> parts;
    if (!name) return parts;
    std::string text = name;
    size_t start = 0;
    auto trim = [](std::string t) {
        size_t a = t.find_first_not_of(" \t"), b = t.find_last_not_of(" \t");
        return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
    };
    for (;;) {
        size_t at = text.find("::", start);
        std::string part = trim(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (part.empty() && !(parts.empty() && at != std::string::npos && start == 0)) return {};
        if (!part.empty()) parts.push_back(part);
        if (at == std::string::npos) break;
        start = at + 2;
    }
    return parts;
}

namespace {

bool lookup_identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Where the word "operator" starts an operator function's name in text (at
// or after from), else npos.
size_t lookup_operatorAt(const std::string& text, size_t from)
{
    for (size_t at = text.find("operator", from); at != std::string::npos; at = text.find("operator", at + 1)) {
        bool starts = at == 0 || !lookup_identChar(text[at - 1]);
        bool ends = at + 8 >= text.size() || !lookup_identChar(text[at + 8]);
        if (starts && ends) return at;
    }
    return std::string::npos;
}

// The end of the operator function's name that starts at at ("operator"):
// its symbol with "()" and "[]" whole, or the words of new, delete or a
// conversion's type; blanks between are part of it.
size_t lookup_operatorEnd(const std::string& text, size_t at)
{
    size_t i = at + 8;
    auto blanks = [&](size_t k) {
        while (k < text.size() && (text[k] == ' ' || text[k] == '\t')) k++;
        return k;
    };
    i = blanks(i);
    if (i < text.size() && (text[i] == '(' || text[i] == '[')) {
        char close = text[i] == '(' ? ')' : ']';
        size_t k = blanks(i + 1);
        return k < text.size() && text[k] == close ? k + 1 : i;
    }
    if (i < text.size() && lookup_identChar(text[i])) {
        // new, delete (with "[]") or a conversion's type: up to the list.
        size_t k = text.find('(', i);
        size_t end = k == std::string::npos ? text.size() : k;
        while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t')) end--;
        return end;
    }
    while (i < text.size() && text[i] != '(' && !lookup_identChar(text[i])) i++;
    while (i > at + 8 && (text[i - 1] == ' ' || text[i - 1] == '\t')) i--;
    return i;
}

}  // namespace

std::string lookup_operatorName(const std::string& name)
{
    size_t at = lookup_operatorAt(name, 0);
    if (at == std::string::npos) return name;
    std::string out = name.substr(0, at + 8);
    for (size_t i = at + 8; i < name.size(); i++) {
        char c = name[i];
        if (c == ' ' || c == '\t') {
            // One blank between two words (operator new, operator unsigned int).
            size_t k = i;
            while (k < name.size() && (name[k] == ' ' || name[k] == '\t')) k++;
            if (k < name.size() && lookup_identChar(name[k]) && lookup_identChar(out.back())) out += ' ';
            i = k - 1;
            continue;
        }
        out += c;
    }
    return out;
}

namespace {

// A parameter list as written or as a long name shows it, with "()",
// "(void)" and no list at all (a long name without parameters) alike.
std::string lookup_params(std::string text)
{
    std::string bare;
    for (char c : text)
        if (c != ' ' && c != '\t') bare += c;
    return bare.empty() || bare == "(void)" ? std::string("()") : text;
}

}  // namespace

LS* lookup_entitiesByFullName(const char* name, LS** list)
{
    // A parameter list as the entity's long name shows it ("A::A(int)")
    // chooses among overloads; "::" inside it splits nothing. "const" after
    // it chooses the const member of a const/non-const pair, and a list
    // without it the other. An operator function's name is compared as C++
    // writes it (operator[] is the database's "operator[ ]").
    std::string whole = name ? name : "";
    size_t op = lookup_operatorAt(whole, 0);
    bool isOperator = op != std::string::npos;
    size_t paren = whole.find('(', isOperator ? lookup_operatorEnd(whole, op) : 0);
    std::string params = paren == std::string::npos ? std::string() : whole.substr(paren);
    bool wantConst = false;
    size_t close = params.rfind(')');
    if (close != std::string::npos) {
        std::string after = params.substr(close + 1);
        size_t a = after.find_first_not_of(" \t"), b = after.find_last_not_of(" \t");
        if (a != std::string::npos && after.substr(a, b - a + 1) == "const") {
            wantConst = true;
            params.erase(close + 1);
        }
    }
    if (!params.empty()) params = lookup_params(params);
    std::string path = whole.substr(0, paren);
    // A conversion operator's type may hold "::" of its own.
    std::vector<std::string> parts =
        lookup_nameParts(isOperator ? (path.substr(0, op) + "operator").c_str() : path.c_str());
    if (isOperator && !parts.empty()) parts.back() = lookup_operatorName(path.substr(op));
    if (!name || parts.empty() || (path.find("::") == std::string::npos && params.empty() && !isOperator))
        return lookup_entitiesByName(name, list);
    // A leading "::" names the global namespace: the parts then name every
    // namespace around the entity, not only the innermost ones.
    bool global =
        path.find_first_not_of(" \t") != std::string::npos && path.compare(path.find_first_not_of(" \t"), 2, "::") == 0;
    LS* result = lsNew();
    bool exact = pwLanguageIsC(lookup_language);
    auto same = [&](const char* t, const std::string& want) {
        return t && (exact ? want == t : strICmp(t, want.c_str()) == 0);
    };
    LS* all = pwEntityList(nullptr, nullptr, nullptr);
    // Parts left over on the left of an entity whose namespace is not
    // recorded (an object, a type, a function of a database that kept no
    // namespaces of functions) name namespaces the database knows: those its
    // classes and functions were declared in. They are read when first
    // needed.
    std::set<std::string> spaces, classes;
    bool spacesRead = false;
    // The inline namespaces the analyser recorded ("a::b::v2"): where it
    // did, no part is guessed to be one.
    bool inlineKnown = false;
    std::vector<std::string> inlines;
    auto fold = [&](std::string t) {
        if (!exact)
            for (char& c : t) c = char(tolower((unsigned char)c));
        return t;
    };
    auto readSpaces = [&]() {
        if (spacesRead) return;
        spacesRead = true;
        for (LSNODE* n = all->first; n; n = n->next) {
            KdbrEntity* e = static_cast<KdbrEntity*>(n->element);
            if (!kdbEntityIsClass(e) && !kdbEntityIsFunction(e)) continue;
            for (const std::string& s : lookup_nameParts(pwclassNamespace(e, nullptr).c_str()))
                spaces.insert(fold(s));
            if (kdbEntityIsClass(e) && pwEntityName(e)) classes.insert(fold(pwEntityName(e)));
        }
        inlines = pwclassInlineNamespaces(&inlineKnown);
        for (std::string& path : inlines) path = "::" + fold(path);
    };
    auto namesNamespace = [&](const std::string& part) {
        readSpaces();
        return spaces.count(fold(part)) != 0;
    };
    // The database records what an inline namespace declares with the path
    // around it (lib::v2::f is lib's f), and nowhere the inline namespace's
    // own name: a part after the first that names no namespace or class of
    // the database is taken as one, as the analyzer takes a path it cannot
    // tell.
    auto namesInline = [&](size_t k) {
        readSpaces();
        if (inlineKnown) {
            // The part and the one before it end an inline namespace's path.
            std::string tail = "::" + fold(parts[k - 1]) + "::" + fold(parts[k]);
            for (const std::string& path : inlines)
                if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
                    return true;
            return false;
        }
        std::string folded = fold(parts[k]);
        return !spaces.count(folded) && !classes.count(folded);
    };
    // Whether an entity's own name is the last part: an operator function's
    // as C++ writes it.
    auto named = [&](KdbrEntity* e) {
        const char* own = pwEntityName(e);
        if (!isOperator || !own || !strstr(own, "operator")) return same(own, parts.back());
        return same(lookup_operatorName(own).c_str(), parts.back());
    };
    for (LSNODE* n = all->first; n; n = n->next) {
        KdbrEntity* e = static_cast<KdbrEntity*>(n->element);
        bool match = !global && !wantConst && (same(pwEntityName(e), whole) || same(pwEntityLongname(e), whole));
        const char* longName = pwEntityLongname(e);
        const char* shortName = pwEntityName(e);
        // The list follows the name in the long name (an operator's own
        // "( )" is no list).
        size_t nameLength = shortName ? strlen(shortName) : 0;
        const char* own =
            longName && shortName && strncmp(longName, shortName, nameLength) == 0 && longName[nameLength] == '('
                ? longName + nameLength
            : longName && !(shortName && strstr(shortName, "operator")) ? strchr(longName, '(')
                                                                        : nullptr;
        // A long name without a list is that of a function without
        // parameters; an object or type takes no list.
        bool takes = params.empty() || ((own || kdbEntityIsFunction(e) || kdbEntityIsMemberFunction(e)) &&
                                        same(lookup_params(own ? own : "").c_str(), params));
        if (takes && wantConst) {
            takes = kdbEntityIsMemberFunction(e) && kdbEntityIsConst(e);
        }
        // A bare operator's name (no "::") is any class's.
        if (!match && takes && isOperator && path.find("::") == std::string::npos) match = named(e);
        if (!match && takes && named(e)) {
            // The enclosing classes, innermost last, against the parts
            // before the name, from the right; what is left over names the
            // namespaces around them, all of them after a leading "::".
            std::vector<std::string> scope = lookup_nameParts(pwclassScope(e).c_str());
            size_t q = parts.size() - 1;
            match = scope.size() <= q;
            for (size_t k = 0; match && k < scope.size(); k++)
                match = same(scope[scope.size() - 1 - k].c_str(), parts[q - 1 - k]);
            size_t left = q - std::min(q, scope.size());
            bool known = false;
            std::vector<std::string> ns;
            if (match) ns = lookup_nameParts(pwclassNamespace(e, &known).c_str());
            if (match && known) {
                std::vector<const std::string*> named;
                for (size_t k = 0; k < left; k++)
                    if (k == 0 || !namesInline(k)) named.push_back(&parts[k]);
                match = global ? named.size() == ns.size() : named.size() <= ns.size();
                for (size_t k = 0; match && k < named.size(); k++)
                    match = same(ns[ns.size() - 1 - k].c_str(), *named[named.size() - 1 - k]);
            } else if (match) {
                for (size_t k = 0; match && k < left; k++) match = namesNamespace(parts[k]);
            }
        }
        if (match) lsAdd(result, LS_LAST, e);
    }
    lsDestroy(all);
    // A list without "const" names the non-const member of a pair that
    // has both.
    if (!params.empty() && !wantConst) {
        bool plain = false, constant = false;
        for (LSNODE* n = result->first; n; n = n->next) {
            (kdbEntityIsConst(static_cast<KdbrEntity*>(n->element)) ? constant : plain) = true;
        }
        if (plain && constant) {
            LS* kept = lsNew();
            for (LSNODE* n = result->first; n; n = n->next) {
                if (!kdbEntityIsConst(static_cast<KdbrEntity*>(n->element))) lsAdd(kept, LS_LAST, n->element);
            }
            lsDestroy(result);
            result = kept;
        }
    }
    if (list) *list = result;
    return result;
}
