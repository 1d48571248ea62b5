// A type as the entity the code declares: the class (or the enumeration a
// class or namespace declares) that a type name written in one scope means,
// by its full scoped name. See lookup.h (scopedTypeName) for the contract.
#include "database/lookup.h"

#include "database/kdbkind.h"
#include "database/kdbr.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace resolver {

namespace {

bool isClassEntity(const KdbrEntity* e) { return e && kdbKindCategory(int(e->kind)) == KDB_CATEGORY_CLASS; }

}  // namespace

// The function a call entity is written in: the first of its callers (a
// file's calls of one name, arguments and scope are one entity, written in
// one namespace), read once per call; null where it has none. A copy the
// resolver probes with other arguments shares the call's references, so
// the call is known by its file and references.
const KdbrEntity* callerOf(Tables& t, const KdbrEntity* call)
{
    std::pair<const KdbfFile*, uint32_t> key{call->file, call->refoff};
    auto known = t.callers.find(key);
    if (known != t.callers.end()) return known->second;
    const KdbrEntity* found = nullptr;
    KdbrReferenceList* list = nullptr;
    uint32_t refs = kdbrReferenceList(ringEntry(call), &list, nullptr);
    for (uint32_t k = 1; k <= refs && !found; k++) {
        KdbrReference* ref = kdbrReferenceGet(list, k);
        if (ref->kind == KDB_REF_CALLBY && ref->other) found = ref->other;
    }
    kdbrReferenceListFree(list);
    t.callers.emplace(key, found);
    return found;
}

namespace {

// Where a type name written by context is looked up from: the scope paths
// from the innermost out ("a::Outer", "a", ""), each with the namespaces
// its using directives bring in (at the call, as its scope text lists
// them: "+L>T"), and the file it is written in. A call's arguments are
// written in the function that makes it; a member function sees its class
// and the classes around it first.
std::vector<std::vector<std::string>> scopesOf(Tables& t, const KdbrEntity* context, KdbfFile** file,
                                               const KdbrEntity** function)
{
    std::vector<std::vector<std::string>> out;
    // A call (or an operator, a member called through an object) is
    // written in the function its parents lead to, or, where they lead to
    // none, in its caller.
    auto written = [](const KdbrEntity* e) {
        int category = kdbKindCategory(int(e->kind));
        return category == KDB_CATEGORY_FILE ||
               (category == KDB_CATEGORY_FUNCTION && !isCallEntity(e) && e->kind != KDB_ENT_UNKNOWN_MEMBER);
    };
    const KdbrEntity* call =
        context && (isCallEntity(context) || context->kind == KDB_ENT_UNKNOWN_MEMBER) ? context : nullptr;
    for (int up = 0; up < 8 && context && !written(context); up++) context = context->parent;
    if (call && (!context || kdbKindCategory(int(context->kind)) == KDB_CATEGORY_FILE))
        if (const KdbrEntity* caller = callerOf(t, call)) context = caller;
    *file = context ? context->file : call ? call->file : nullptr;
    *function = context && kdbKindCategory(int(context->kind)) == KDB_CATEGORY_FUNCTION ? context : nullptr;
    std::string start;
    // The scope text of an unqualified free call: its namespace, then its
    // using directives.
    std::string_view callScope = call && call->scope && call->scope[0] != ':' ? call->scope : "";
    if (context && isMember(context) && isClassEntity(context->parent)) {
        if (KdbrEntity* cls = classOf(t, context->parent, 0)) start = classPathOf(t, cls).substr(2);
    } else if (call && call->scope && call->scope[0] != ':') {
        start = std::string(callScope.substr(0, callScope.find('\n')));
    } else if (context && kdbKindCategory(int(context->kind)) == KDB_CATEGORY_FUNCTION) {
        std::string_view ns = functionNamespace(context);
        start = std::string(ns.substr(0, ns.find('\n')));
        if (start.substr(0, 2) == "::") start.erase(0, 2);
    }
    forEachEnclosingNamespace(start, [&](std::string_view at) {
        out.push_back({std::string(at)});
        for (size_t from = callScope.find('\n'); from != std::string_view::npos;) {
            size_t end = callScope.find('\n', from + 1);
            std::string_view line = callScope.substr(from + 1, end == std::string_view::npos ? end : end - from - 1);
            from = end;
            size_t gt = line.find('>');
            if (line.size() > 1 && line[0] == '+' && gt != std::string_view::npos && line.substr(1, gt - 1) == at)
                out.back().emplace_back(line.substr(gt + 1));
        }
        return false;
    });
    return out;
}

// A qualified name whose first qualifier is a typedef of the project that
// names a class or a template's instance (vg::it of typedef Vec<G> vg;),
// with that class's name in its place ("Vec::it"); else empty.
std::string throughTypedefQualifier(Tables& t, std::string_view written)
{
    size_t cut = written.find("::");
    if (cut == std::string_view::npos) return {};
    auto type = t.types.find(written.substr(0, cut));
    if (type == t.types.end() || !isTypedef(type->second) || !type->second->type) return {};
    std::string_view target = declaredTypeOf(type->second->type);
    target = target.substr(0, target.find('<'));
    while (!target.empty() && target.back() == ' ') target.remove_suffix(1);
    if (target.empty() || target.substr(0, 6) == "const " || target.find_first_of("*&[( ") != std::string_view::npos ||
        target == written.substr(0, cut))
        return {};
    return std::string(target) + std::string(written.substr(cut));
}

// Whether name is a type parameter of the function f: a function
// template's own (its scope's line of them, a member function template's
// as a free one's), or its class template's.
bool ownParameter(Tables& t, const KdbrEntity* f, std::string_view name)
{
    if (!f) return false;
    if (isMember(f) && isClassEntity(f->parent) && classTemplateParameter(t, name, f->parent)) return true;
    const char* own = f->scope ? strstr(f->scope, "\n" kKdbTemplateParameters) : nullptr;
    if (!own) return false;
    std::string_view rest(own + sizeof(kKdbTemplateParameters));
    rest = rest.substr(0, rest.find('\n'));
    while (!rest.empty()) {
        size_t blank = rest.find(' ');
        if (rest.substr(0, blank) == name) return true;
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
    return false;
}

}  // namespace

const std::string& classPathOf(Tables& t, const KdbrEntity* cls)
{
    auto known = t.classPaths.find(cls);
    if (known != t.classPaths.end()) return known->second;
    std::string path = cls->name ? cls->name : "";
    const KdbrEntity* outer = cls;
    for (int up = 0; up < 64 && isClassEntity(outer->parent) && outer->parent->name; up++) {
        outer = outer->parent;
        path = std::string(outer->name) + "::" + path;
    }
    std::string_view ns = namespaceOfClass(outer);
    if (ns.substr(0, 2) == "::") ns.remove_prefix(2);
    std::string full = "::";
    if (!ns.empty()) full.append(ns).append("::");
    full += path;
    return t.classPaths.emplace(cls, std::move(full)).first->second;
}

KdbrEntity* classByPath(Tables& t, std::string_view path)
{
    if (path.substr(0, 2) != "::") return nullptr;
    // An instance's class is its template's.
    if (!path.empty() && path.back() == '>') path = path.substr(0, path.find('<'));
    auto named = t.classesByName.find(bareName(path));
    if (named == t.classesByName.end()) return nullptr;
    KdbrEntity* found = nullptr;
    for (KdbrEntity* c : named->second)
        if (classPathOf(t, c) == path && (!found || (kdbKindIsResolvedCode(c->kind) && !kdbKindIsResolvedCode(found->kind))))
            found = c;
    return found;
}

std::vector<std::string> typeScopes(Tables& t, const KdbrEntity* context, KdbfFile** file)
{
    const KdbrEntity* function = nullptr;
    std::vector<std::string> out;
    for (const std::vector<std::string>& level : scopesOf(t, context, file, &function)) out.push_back(level.front());
    return out;
}

bool isNamespaceEnumeration(Tables& t, const KdbrEntity* e)
{
    return e && e->name && kdbKindIsNamedCode(e->kind) && kdbKindInSet(KDB_SET_ENUM_TYPE, e->kind) &&
           !isClassLike(e->parent) && e->file && holdsCpp(t, e->file);
}

std::string enumerationPath(const KdbrEntity* en)
{
    bool absolute = false;
    std::string_view ns = namespaceOf(en, &absolute);
    std::string path = "::";
    if (!ns.empty()) path.append(ns).append("::");
    return path.append(en->name ? en->name : "");
}

bool isNamespaceTypedef(Tables& t, const KdbrEntity* e)
{
    return e && e->name && e->kind == KDB_ENT_TYPEDEF_TYPE && !isClassLike(e->parent) && e->file && holdsCpp(t, e->file);
}

namespace {

// Of types of one name declared at namespace scope, the one a use in
// namespace ns finds (see namespaceEnumeration).
KdbrEntity* namespaceTypeIn(std::unordered_map<std::string_view, std::vector<KdbrEntity*>>& table,
                            std::string_view name, std::string_view ns, bool absolute)
{
    auto named = table.find(name);
    if (named == table.end()) return nullptr;
    KdbrEntity* found = nullptr;
    forEachEnclosingNamespace(ns, [&](std::string_view at) {
        for (KdbrEntity* en : named->second) {
            bool inner = false;
            if (namespaceOf(en, &inner) == at) found = en;
            if (found) break;
        }
        return found || absolute;
    });
    if (found) return found;
    KdbrEntity* first = nullptr;
    for (KdbrEntity* x : named->second)
        if (declaredBefore(x, first)) first = x;
    return first;
}

}  // namespace

KdbrEntity* namespaceEnumeration(Tables& t, std::string_view name, std::string_view ns, bool absolute)
{
    return namespaceTypeIn(t.namespaceEnums, name, ns, absolute);
}

KdbrEntity* namespaceTypedef(Tables& t, std::string_view name, std::string_view ns, bool absolute)
{
    return namespaceTypeIn(t.namespaceTypedefs, name, ns, absolute);
}

namespace {

// Where a name is written, read once for all the names written there:
// its scopes (scopesOf) and the key the answers are kept by.
struct Place {
    explicit Place(const KdbrEntity* at) : context(at) {}
    const KdbrEntity* context;
    bool read = false;
    std::vector<std::vector<std::string>> scopes;
    KdbfFile* file = nullptr;
    const KdbrEntity* function = nullptr;  // the function it is written in
    std::string key;
    void readIn(Tables& t)
    {
        if (read) return;
        read = true;
        scopes = scopesOf(t, context, &file, &function);
        for (const std::vector<std::string>& level : scopes)
            for (const std::string& at : level) key.append(at).append(1, '\n');
        key.append(1, '\0');
        key += std::to_string(reinterpret_cast<uintptr_t>(file));
    }
};

// The answers kept for a written type read at a place: the key of one
// (the text, what kind of reading, where) and the answer kept, if any.
std::string keptKey(std::string_view written, char kind, std::string_view where)
{
    std::string key(written);
    key.append(1, kind).append(where);
    return key;
}
const std::string* keptAnswer(Tables& t, const std::string& key)
{
    auto known = t.scopedTypes.find(key);
    return known == t.scopedTypes.end() ? nullptr : &known->second;
}

std::string_view scopedIn(Tables& t, std::string_view written, Place& place, int depth);

// A class template's instance ("a::Box<int, Val>") as its template's full
// scoped name with its arguments, each a class's own full scoped name
// where it names one ("::a::Box<int,::a::Val>"): two templates of one name
// in two scopes, or one template over two classes of one name, are two
// types. A library's template keeps its name with its arguments scoped
// ("std::vector<::a::Val>"), empty where none of them names a type of the
// project.
std::string_view scopedInstance(Tables& t, std::string_view written, Place& place, int depth)
{
    size_t open = written.find('<');
    if (open == std::string_view::npos || depth >= 8) return {};
    std::string_view templ = written.substr(0, open);
    while (!templ.empty() && templ.back() == ' ') templ.remove_suffix(1);
    if (templ.substr(0, 2) == "::") templ.remove_prefix(2);
    // A library's template (std::vector) keeps its name; its arguments are
    // still the project's types, each found from where it is written.
    bool library = templ.substr(0, 5) == "std::" || !t.classesByName.count(bareName(templ));
    place.readIn(t);
    std::string key = keptKey(written, '\0', place.key);
    if (const std::string* known = keptAnswer(t, key)) return *known;
    std::string out;
    std::string_view scoped = library ? templ : scopedIn(t, written.substr(0, open), place, depth + 1);
    bool changed = !library;
    if (!scoped.empty()) {
        out = std::string(scoped) + "<";
        std::string inner = "(" + std::string(written.substr(open + 1, written.size() - open - 2)) + ")";
        bool first = true;
        for (std::string_view item : listItems(inner.c_str())) {
            while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
            while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
            std::string text(item);
            TypeShape shape = shapeOf(item);
            bool instance = !shape.base.empty() && shape.base.back() == '>';
            std::string_view named =
                namesTypeAlone(shape.base) || instance ? scopedIn(t, shape.base, place, depth + 1) : std::string_view();
            size_t at = named.empty() ? std::string::npos : text.find(shape.base);
            if (at != std::string::npos) {
                text.replace(at, shape.base.size(), named);
                changed = true;
            }
            if (!first) out += ',';
            first = false;
            out += text;
        }
        out += '>';
    }
    // A library's instance over no type of the project is as written.
    if (!changed) out.clear();
    return t.scopedTypes.emplace(std::move(key), std::move(out)).first->second;
}

// Whether a typedef's target is an instance of one of the project's class
// templates (typedef Vec<Val> vec_Val;): the typedef is that instance, as
// the template's name with its arguments is, not a type of its own.
bool projectInstance(Tables& t, std::string_view target)
{
    if (target.empty() || target.back() != '>' || target.substr(0, 5) == "std::") return false;
    std::string_view templ = target.substr(0, target.find('<'));
    while (!templ.empty() && templ.back() == ' ') templ.remove_suffix(1);
    return namesTypeAlone(templ) && t.classesByName.count(bareName(templ)) != 0;
}

// The instance a typedef of a class template's instance names, as its
// record keeps it ("Vec<Val>" of typedef Vec<Val> vec_Val;), else empty.
std::string typedefInstanceText(const KdbrEntity* alias)
{
    const size_t mark = sizeof(kKdbTemplateArguments) - 1;
    if (!alias->scope || strncmp(alias->scope, kKdbTemplateArguments, mark) != 0) return {};
    std::string_view line(alias->scope + mark);
    std::string base = shapeOf(line.substr(0, line.find('\n'))).base;
    return base.find('<') != std::string::npos && base.back() == '>' ? base : std::string();
}

// A name that is no class or enumeration of the project but a typedef or
// alias of one, declared in a namespace or a class (a::K of using K = Key;
// S::value_type): the full scoped name of the class its target names, found
// from the typedef's own scope out, as C++ reads the target where the alias
// is declared. Empty where no typedef of the name fits the path written or
// its target names no class of the project.
std::string_view scopedAliasTarget(Tables& t, std::string_view written, Place& place, int depth)
{
    std::string_view name = bareName(written);
    std::vector<const KdbrEntity*> aliases;
    auto add = [&](const KdbrEntity* e) {
        if (isTypedef(e) && std::find(aliases.begin(), aliases.end(), e) == aliases.end()) aliases.push_back(e);
    };
    auto named = t.types.find(name);
    if (named != t.types.end()) add(named->second);
    auto spaces = t.namespaceTypedefs.find(name);
    if (spaces != t.namespaceTypedefs.end())
        for (const KdbrEntity* e : spaces->second) add(e);
    auto nested = t.nestedTypes.find(name);
    if (nested != t.nestedTypes.end())
        for (const KdbrEntity* e : nested->second) add(e);
    if (aliases.empty()) return {};
    place.readIn(t);
    std::string key = keptKey(written, '\2', place.key);
    if (const std::string* known = keptAnswer(t, key)) return *known;
    // Typedefs of the name in several namespaces: the one the first scope
    // around the use declares (itself or a namespace its using directives
    // bring in) comes first, as C++ finds it; the others keep their order.
    if (spaces != t.namespaceTypedefs.end() && spaces->second.size() > 1) {
        bool absolute = written.substr(0, 2) == "::";
        std::string_view path = absolute ? written.substr(2) : written;
        auto rank = [&](const KdbrEntity* alias) {
            if (!isNamespaceTypedef(t, alias)) return place.scopes.size();
            bool inner = false;
            std::string_view ns = namespaceOf(alias, &inner);
            std::string full = ns.empty() ? std::string(alias->name) : std::string(ns) + "::" + alias->name;
            for (size_t level = 0; level < place.scopes.size(); level++) {
                if (absolute && !place.scopes[level].front().empty()) continue;
                for (const std::string& at : place.scopes[level])
                    if ((at.empty() ? std::string(path) : at + "::" + std::string(path)) == full) return level;
            }
            return place.scopes.size();
        };
        std::stable_sort(aliases.begin(), aliases.end(),
                         [&](const KdbrEntity* x, const KdbrEntity* y) { return rank(x) < rank(y); });
    }
    std::string out;
    for (size_t i = 0; i < aliases.size() && out.empty(); i++) {
        const KdbrEntity* alias = aliases[i];
        if (!alias->type || !alias->name) continue;
        // Where it is declared: its class's path, or its namespace. A
        // typedef whose record holds no namespace is where the path written
        // names it: its qualifier, or, written alone, the scopes around the
        // use, from the inside out.
        std::string at;
        bool placed = true;
        if (isClassEntity(alias->parent)) {
            KdbrEntity* owner = classOf(t, alias->parent, 0);
            if (!owner) continue;
            at = classPathOf(t, owner).substr(2);
        } else {
            bool absolute = false;
            at = std::string(namespaceOf(alias, &absolute));
            if (at.empty() && written.size() > name.size()) at = std::string(written.substr(0, written.size() - name.size() - 2));
            placed = !at.empty() || written.size() > name.size();
        }
        std::string path = at.empty() ? std::string(alias->name) : at + "::" + alias->name;
        if (path != written && !endsWithScope(path, written)) continue;
        std::string_view target = declaredTypeOf(alias->type);
        // A typedef of a template's instance keeps the instance apart from
        // the template's name: the typedef is that instance.
        std::string instance = typedefInstanceText(alias);
        if (!instance.empty()) target = instance;
        while (!target.empty() && target.back() == ' ') target.remove_suffix(1);
        if (target.substr(0, 2) == "::") target.remove_prefix(2);
        if (target.empty() || target == written || !(namesTypeAlone(target) || projectInstance(t, target))) continue;
        if (!placed) {
            out = std::string(scopedIn(t, target, place, depth + 1));
            continue;
        }
        forEachEnclosingNamespace(at, [&](std::string_view ns) {
            std::string full = "::" + (ns.empty() ? std::string(target) : std::string(ns) + "::" + std::string(target));
            out = std::string(scopedIn(t, full, place, depth + 1));
            return !out.empty();
        });
    }
    return t.scopedTypes.emplace(std::move(key), std::move(out)).first->second;
}

std::string_view scopedIn(Tables& t, std::string_view written, Place& place, int depth)
{
    if (!written.empty() && written.back() == '>') return scopedInstance(t, written, place, depth);
    bool absolute = written.substr(0, 2) == "::";
    if (absolute) written.remove_prefix(2);
    if (written.empty() || written.find_first_of("<>()*&[ ") != std::string_view::npos) return {};
    // The classes of the name, and the enumerations classes of C++ declare
    // of it (a class's own type), each with its path.
    std::vector<std::pair<KdbrEntity*, std::string>> all;
    auto named = t.classesByName.find(bareName(written));
    if (named != t.classesByName.end())
        for (KdbrEntity* c : named->second) all.emplace_back(c, classPathOf(t, c));
    auto nested = t.nestedTypes.find(bareName(written));
    if (nested != t.nestedTypes.end())
        for (KdbrEntity* e : nested->second) {
            bool enumeration = kdbKindInSet(KDB_SET_ENUM_TYPE, e->kind) && e->file && holdsCpp(t, e->file);
            KdbrEntity* owner = enumeration ? classOf(t, e->parent, 0) : nullptr;
            if (owner) all.emplace_back(e, classPathOf(t, owner) + "::" + e->name);
        }
    auto enums = t.namespaceEnums.find(bareName(written));
    if (enums != t.namespaceEnums.end())
        for (KdbrEntity* e : enums->second) all.emplace_back(e, enumerationPath(e));
    if (all.empty()) return depth < 8 ? scopedAliasTarget(t, written, place, depth) : std::string_view();
    place.readIn(t);
    // A template's type parameter is no class of its name (the key of the
    // answers kept says nothing of the function's template header).
    if (!absolute && written.find("::") == std::string_view::npos && ownParameter(t, place.function, written)) return {};
    const std::vector<std::vector<std::string>>& scopes = place.scopes;
    KdbfFile* file = place.file;
    std::string key = keptKey(written, '\0', absolute ? "::" : place.key);
    if (const std::string* known = keptAnswer(t, key)) return *known;
    std::string found;
    // The first scope, from the inside out, that declares a type of the
    // path written (itself or a namespace a using directive brings into
    // it): C++ finds the name there.
    for (const std::vector<std::string>& level : scopes) {
        if (absolute && !level.front().empty()) continue;
        for (size_t i = 0; i < (absolute ? 1 : level.size()) && found.empty(); i++) {
            std::string want = "::";
            if (!level[i].empty()) want.append(level[i]).append("::");
            want += written;
            for (const auto& c : all)
                if (c.second == want) found = want;
        }
        if (!found.empty()) break;
    }
    // A namespace alias, a using directive or an inline namespace the
    // tables do not follow: the type of a path that ends as written, the
    // one the class lookup's order prefers.
    if (found.empty()) {
        std::string tail = "::" + std::string(written);
        std::vector<KdbrEntity*> same;
        for (const auto& c : all)
            if (c.second.size() >= tail.size() && c.second.compare(c.second.size() - tail.size(), tail.size(), tail) == 0)
                same.push_back(c.first);
        // (Without a place, the one declared first: by file name, then place.)
        KdbrEntity* c = nullptr;
        if (file)
            c = choose(t, same, file, nullptr);
        else
            for (KdbrEntity* x : same)
                if (declaredBefore(x, c)) c = x;
        if (c)
            for (const auto& x : all)
                if (x.first == c) found = x.second;
    }
    // A qualifier that is a typedef: the class it names is the qualifier.
    if (found.empty() && !absolute && depth < 8) {
        std::string through = throughTypedefQualifier(t, written);
        if (!through.empty()) found = std::string(scopedIn(t, through, place, depth + 1));
    }
    return t.scopedTypes.emplace(std::move(key), std::move(found)).first->second;
}

}  // namespace

const KdbrEntity* namespaceTypedefAt(Tables& t, std::string_view written, const KdbrEntity* context)
{
    auto same = t.namespaceTypedefs.find(bareName(written));
    if (same == t.namespaceTypedefs.end() || same->second.size() < 2) return nullptr;
    bool absolute = written.substr(0, 2) == "::";
    if (absolute) written.remove_prefix(2);
    auto pathOf = [](const KdbrEntity* x) {
        bool inner = false;
        std::string_view ns = namespaceOf(x, &inner);
        return ns.empty() ? std::string(x->name) : std::string(ns) + "::" + x->name;
    };
    std::vector<std::string> scopes{std::string()};
    if (context && !absolute) {
        KdbfFile* file = nullptr;
        scopes = typeScopes(t, context, &file);
    }
    for (const std::string& at : scopes) {
        std::string want = at.empty() ? std::string(written) : at + "::" + std::string(written);
        for (const KdbrEntity* x : same->second)
            if (pathOf(x) == want) return x;
    }
    const KdbrEntity* found = nullptr;
    for (const KdbrEntity* x : same->second)
        if (!absolute && endsWithScope(pathOf(x), written) && declaredBefore(x, found)) found = x;
    return found;
}

std::string_view aliasTemplateRecord(const KdbrEntity* alias)
{
    static const std::string_view kMark = kKdbAliasTemplate;
    if (!alias || !alias->scope || !isTypedef(alias)) return {};
    std::string_view scope = alias->scope;
    size_t at = scope.substr(0, kMark.size()) == kMark ? 0 : scope.find("\n" kKdbAliasTemplate);
    if (at == std::string_view::npos) return {};
    scope.remove_prefix(at + (at ? 1 : 0) + kMark.size());
    return scope.substr(0, scope.find('\n'));
}

const KdbrEntity* aliasTemplateAt(Tables& t, std::string_view written, const KdbrEntity* context)
{
    bool absolute = written.substr(0, 2) == "::";
    if (absolute) written.remove_prefix(2);
    std::string_view bare = bareName(written);
    auto same = t.aliasTemplates.find(bare);
    if (same == t.aliasTemplates.end() || !context) return nullptr;
    // The class the name is written in: an alias's, a member function's.
    const KdbrEntity* cls = context->parent && isClassLike(context->parent) ? context->parent : nullptr;
    if (!absolute && bare.size() == written.size())
        for (const KdbrEntity* c = cls; c; c = enclosingClassOf(c))
            for (const KdbrEntity* n : same->second)
                if (isClassLike(n->parent) && declaredIn(n, c)) return n;
    std::vector<std::string> scopes;
    if (absolute) {
        scopes.emplace_back();
    } else if (isTypedef(context)) {
        bool inner = false;
        std::string_view ns = cls ? namespaceOfClass(cls) : namespaceOf(context, &inner);
        forEachEnclosingNamespace(ns, [&](std::string_view at) {
            scopes.emplace_back(at);
            return false;
        });
    } else {
        KdbfFile* file = nullptr;
        scopes = typeScopes(t, context, &file);
    }
    for (const std::string& at : scopes) {
        std::string want = at.empty() ? std::string(written) : at + "::" + std::string(written);
        for (const KdbrEntity* x : same->second) {
            if (isClassLike(x->parent)) continue;
            bool inner = false;
            std::string_view ns = namespaceOf(x, &inner);
            std::string path = ns.empty() ? std::string(x->name) : std::string(ns) + "::" + x->name;
            if (path == want) return x;
        }
    }
    return nullptr;
}

bool templateParameterAt(Tables& t, std::string_view name, const KdbrEntity* context)
{
    if (name.empty() || name.find_first_of(":<") != std::string_view::npos) return false;
    Place place(context);
    place.readIn(t);
    return ownParameter(t, place.function, name);
}

std::string_view scopedTypeName(Tables& t, std::string_view written, const KdbrEntity* context)
{
    return scopedTypeName(t, written, context, 0);
}

std::string_view scopedTypeName(Tables& t, std::string_view written, const KdbrEntity* context, int depth)
{
    Place place(context);
    return scopedIn(t, written, place, depth);
}

}  // namespace resolver
