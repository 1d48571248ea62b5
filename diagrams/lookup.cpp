// Entity lookup. See lookup.h.
#include "diagrams/lookup.h"

#include "database/pwclass.h"
#include "foundation/str.h"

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

// The namespace path of an entity as its class's long name records it
// ("a::b" for a member of a::b::Cls or for that class), empty when none is
// recorded.
std::string lookup_namespaceOf(KdbrEntity* e)
{
    KdbrEntity* outer = kdbEntityIsClass(e) ? e : nullptr;
    for (KdbrEntity* p = pwEntityParent(e); p && kdbEntityIsClass(p); p = pwEntityParent(p)) outer = p;
    if (!outer) return {};
    const char* l = pwEntityLongname(outer);
    const char* s = pwEntityName(outer);
    if (!l || !s) return {};
    std::string full = l, own = s;
    if (full.size() < own.size() + 2 || full.compare(full.size() - own.size(), own.size(), own) != 0 ||
        full.compare(full.size() - own.size() - 2, 2, "::") != 0)
        return {};
    full.resize(full.size() - own.size() - 2);
    if (full.compare(0, 2, "::") == 0) full.erase(0, 2);
    return full;
}

}  // namespace

LS* lookup_entitiesByFullName(const char* name, LS** list)
{
    // A parameter list as the entity's long name shows it ("A::A(int)")
    // chooses among overloads; "::" inside it splits nothing.
    std::string whole = name ? name : "";
    size_t paren = whole.find('(');
    std::string params = paren == std::string::npos ? std::string() : whole.substr(paren);
    std::string path = whole.substr(0, paren);
    std::vector<std::string> parts = lookup_nameParts(path.c_str());
    if (!name || path.find("::") == std::string::npos || parts.empty()) return lookup_entitiesByName(name, list);
    LS* result = lsNew();
    bool exact = pwLanguageIsC(lookup_language);
    auto same = [&](const char* t, const std::string& want) {
        return t && (exact ? want == t : strICmp(t, want.c_str()) == 0);
    };
    LS* all = pwEntityList(nullptr, nullptr, nullptr);
    // Parts left over on the left name namespaces: the database knows those
    // its classes were declared in (their long names). The namespaces are
    // read when a part is first left over.
    std::set<std::string> spaces;
    bool spacesRead = false;
    auto fold = [&](std::string t) {
        if (!exact)
            for (char& c : t) c = char(tolower((unsigned char)c));
        return t;
    };
    auto namesNamespace = [&](const std::string& part) {
        if (!spacesRead) {
            spacesRead = true;
            for (LSNODE* n = all->first; n; n = n->next) {
                KdbrEntity* e = static_cast<KdbrEntity*>(n->element);
                if (!kdbEntityIsClass(e)) continue;
                std::vector<std::string> ns = lookup_nameParts(lookup_namespaceOf(e).c_str());
                for (const std::string& s : ns) spaces.insert(fold(s));
            }
        }
        return spaces.count(fold(part)) != 0;
    };
    for (LSNODE* n = all->first; n; n = n->next) {
        KdbrEntity* e = static_cast<KdbrEntity*>(n->element);
        bool match = same(pwEntityName(e), whole) || same(pwEntityLongname(e), whole);
        const char* longName = pwEntityLongname(e);
        const char* own = longName && strchr(longName, '(') ? strchr(longName, '(') : "";
        if (!match && same(pwEntityName(e), parts.back()) && (params.empty() || same(own, params))) {
            // The enclosing classes, innermost last, against the parts
            // before the name, from the right; what is left over names the
            // namespaces around them, the entity's own where it is known.
            std::vector<std::string> scope = lookup_nameParts(pwclassScope(e).c_str());
            size_t q = parts.size() - 1;
            match = scope.size() <= q;
            for (size_t k = 0; match && k < scope.size(); k++)
                match = same(scope[scope.size() - 1 - k].c_str(), parts[q - 1 - k]);
            if (match && q > scope.size()) {
                std::vector<std::string> ns = lookup_nameParts(lookup_namespaceOf(e).c_str());
                size_t left = q - scope.size();
                if (!ns.empty()) {
                    match = left <= ns.size();
                    for (size_t k = 0; match && k < left; k++)
                        match = same(ns[ns.size() - 1 - k].c_str(), parts[left - 1 - k]);
                } else {
                    for (size_t k = 0; match && k < left; k++) match = namesNamespace(parts[k]);
                }
            }
        }
        if (match) lsAdd(result, LS_LAST, e);
    }
    lsDestroy(all);
    if (list) *list = result;
    return result;
}
