// A type as the entity the code declares: the class (or the enumeration a
// class or namespace declares) that a type name written in one scope means,
// by its full scoped name. See lookup.h (scopedTypeName) for the contract.
#include "database/lookup.h"

#include "database/kdbkind.h"
#include "database/kdbr.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace resolver {

namespace {

bool isClassEntity(const KdbrEntity* e) { return e && kdbKindCategory(int(e->kind)) == KDB_CATEGORY_CLASS; }

}  // namespace

// A call's arguments are written in the function that makes it; a member
// function sees its class and the classes around it first.
std::vector<std::string> typeScopes(Tables& t, const KdbrEntity* context, KdbfFile** file)
{
    std::vector<std::string> out;
    // A call (or an operator, a member called through an object) is
    // written in the function its parents lead to.
    auto written = [](const KdbrEntity* e) {
        int category = kdbKindCategory(int(e->kind));
        return category == KDB_CATEGORY_FILE ||
               (category == KDB_CATEGORY_FUNCTION && !isCallEntity(e) && e->kind != KDB_ENT_UNKNOWN_MEMBER);
    };
    const KdbrEntity* call = context && isCallEntity(context) ? context : nullptr;
    for (int up = 0; up < 8 && context && !written(context); up++) context = context->parent;
    *file = context ? context->file : nullptr;
    std::string start;
    if (context && isMember(context) && isClassEntity(context->parent)) {
        if (KdbrEntity* cls = classOf(t, context->parent, 0)) start = classPathOf(t, cls).substr(2);
    } else if (context && kdbKindCategory(int(context->kind)) == KDB_CATEGORY_FUNCTION) {
        std::string_view ns = functionNamespace(context);
        start = std::string(ns.substr(0, ns.find('\n')));
        if (start.substr(0, 2) == "::") start.erase(0, 2);
    } else if (call && call->scope && call->scope[0] != ':') {
        // A free function's call that no function holds: its scope's first
        // line is the namespace it is written in (a qualified call's names
        // the namespace it calls into instead, which tells nothing here).
        std::string_view ns = functionNamespace(call);
        start = std::string(ns.substr(0, ns.find('\n')));
    }
    for (std::string at = start;;) {
        out.push_back(at);
        if (at.empty()) break;
        size_t cut = at.rfind("::");
        at = cut == std::string::npos ? std::string() : at.substr(0, cut);
    }
    return out;
}

namespace {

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
    auto named = t.classesByName.find(bareName(path));
    if (named == t.classesByName.end()) return nullptr;
    KdbrEntity* found = nullptr;
    for (KdbrEntity* c : named->second)
        if (classPathOf(t, c) == path && (!found || (kdbKindIsResolvedCode(c->kind) && !kdbKindIsResolvedCode(found->kind))))
            found = c;
    return found;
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

KdbrEntity* namespaceEnumeration(Tables& t, std::string_view name, std::string_view ns, bool absolute)
{
    auto named = t.namespaceEnums.find(name);
    if (named == t.namespaceEnums.end()) return nullptr;
    for (std::string_view at = ns;;) {
        for (KdbrEntity* en : named->second) {
            bool inner = false;
            if (namespaceOf(en, &inner) == at) return en;
        }
        if (at.empty() || absolute) break;
        size_t cut = at.rfind("::");
        at = cut == std::string_view::npos ? std::string_view() : at.substr(0, cut);
    }
    KdbrEntity* first = nullptr;
    for (KdbrEntity* x : named->second)
        if (!first || (x->file && first->file && x->file != first->file ? x->file->key < first->file->key
                                                                       : x->number < first->number))
            first = x;
    return first;
}

std::string_view scopedTypeName(Tables& t, std::string_view written, const KdbrEntity* context)
{
    return scopedTypeName(t, written, context, 0);
}

std::string_view scopedTypeName(Tables& t, std::string_view written, const KdbrEntity* context, int depth)
{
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
    if (all.empty()) return {};
    KdbfFile* file = nullptr;
    std::vector<std::string> scopes = typeScopes(t, context, &file);
    std::string key(written);
    key.append(1, '\0').append(absolute ? "::" : scopes.front()).append(1, '\0');
    key += std::to_string(reinterpret_cast<uintptr_t>(file));
    auto known = t.scopedTypes.find(key);
    if (known != t.scopedTypes.end()) return known->second;
    std::string found;
    // The first scope, from the inside out, that declares a type of the
    // path written: C++ finds the name there.
    for (const std::string& at : scopes) {
        if (absolute && !at.empty()) continue;
        std::string want = "::";
        if (!at.empty()) want.append(at).append("::");
        want += written;
        for (const auto& c : all)
            if (c.second == want) found = want;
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
                if (!c || (x->file && c->file && x->file != c->file ? x->file->key < c->file->key : x->number < c->number))
                    c = x;
        if (c)
            for (const auto& x : all)
                if (x.first == c) found = x.second;
    }
    // A qualifier that is a typedef: the class it names is the qualifier.
    if (found.empty() && !absolute && depth < 8) {
        std::string through = throughTypedefQualifier(t, written);
        if (!through.empty()) found = std::string(scopedTypeName(t, through, context, depth + 1));
    }
    return t.scopedTypes.emplace(std::move(key), std::move(found)).first->second;
}

}  // namespace resolver
