// Name lookup of the resolver. See lookup.h for what a name reaches.
#include "database/lookup.h"

#include "database/cpplib.h"
#include "database/kdbkind.h"
#include "database/kdbr.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace resolver {

// ---- Class lookup --------------------------------------------------------
//
// A class name of one file (a base, an object's type, a qualifier) stands
// for the class C++ lookup would find, as far as the database shows it:
// a name met as "Outer::Name" (its parent is Outer) for the class Name
// inside Outer; a name qualified by a namespace ("::ns::Name" as its long
// name) among the classes of that namespace only (one namespace out where
// no class of the project lies in it: an inline namespace of another file);
// any other name first among the classes of the function it is used in,
// then inside the classes around that place and their bases (or as the name
// of one of them), then among the classes of the namespace it is used in
// ("ns::Name", else the namespace of the class or qualifier of the
// definition it is used in) and those around it out to the global one, then
// (a using directive) of any namespace. A class nested in another class (in
// C++) or defined in a function is never found from elsewhere by its bare
// name. Among several classes at the first place that has one, the one of a
// file the using file includes wins, then the one of the using file itself,
// then the one declared first. A class is never its own base.

bool isClassLike(const KdbrEntity* e) { return e && kdbKindCategory(int(e->kind)) == KDB_CATEGORY_CLASS; }

bool isDeriveRef(uint32_t kind) { return kdbKindInSet(KDB_SET_DERIVE_REF, kind) != 0; }
bool isBaseRef(uint32_t kind) { return kdbKindInSet(KDB_SET_BASE_REF, kind) != 0; }

// A file holds C++ when its name says so or it records what only C++ has:
// classes, members of private or protected access, member functions (a
// public one declared without a body only where it is const or pure: a
// macro call in a C struct, ElfW(Addr) l_addr;, reads as one). C keeps
// nested struct tags at file scope.
bool cppOnlyKind(uint32_t k)
{
    if (k == KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_FUNCTION) return false;
    if (kdbKindCategory(int(k)) == KDB_CATEGORY_FUNCTION && kdbKindIsMemberCode(k)) return true;
    return k == KDB_ENT_CLASS_TYPE || k == KDB_ENT_ABSTRACT_CLASS_TYPE || k == KDB_ENT_UNKNOWN_CLASS_TYPE ||
           (k >= KDB_ENT_PRIVATE_MEMBER_CLASS_TYPE && k <= KDB_ENT_PROTECTED_MEMBER_UNION_TYPE) ||
           (k >= KDB_ENT_UNNAMED_PRIVATE_MEMBER_CLASS_TYPE && k <= KDB_ENT_UNNAMED_PROTECTED_MEMBER_UNION_TYPE) ||
           k == KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_OBJECT || k == KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_OBJECT;
}

static const std::vector<KdbfFile*>& includesOf(Tables& t, KdbfFile* f);

// Whether an entity is an operator function (operator|, operator new), which
// only C++ declares: "operator" followed by no further letter of a name.
static bool operatorFunction(const KdbrEntity& e)
{
    if (kdbKindCategory(int(e.storedKind)) != KDB_CATEGORY_FUNCTION || !e.name || strncmp(e.name, "operator", 8) != 0)
        return false;
    unsigned char next = static_cast<unsigned char>(e.name[8]);
    return next && !std::isalnum(next) && next != '_';
}

// Whether a file shows C++ of its own: by its name, or by what it declares.
bool showsCpp(const KdbfFile* f)
{
    std::string_view key = f->key;
    size_t dot = key.rfind('.');
    std::string_view ext = dot == std::string_view::npos ? std::string_view() : key.substr(dot + 1);
    bool cpp = ext == "cc" || ext == "cpp" || ext == "cxx" || ext == "C" || ext == "c++" || ext == "hpp" ||
               ext == "hh" || ext == "hxx" || ext == "h++" || ext == "ipp" || ext == "tcc";
    for (size_t i = 0; !cpp && i < f->entities.size(); i++)
        cpp = cppOnlyKind(f->entities[i].storedKind) || operatorFunction(f->entities[i]);
    return cpp;
}

bool holdsCpp(Tables& t, KdbfFile* f)
{
    auto it = t.cppFile.find(f);
    if (it != t.cppFile.end()) return it->second;
    bool cpp = showsCpp(f);
    // A header a C++ file includes is read as C++ there, where its
    // declarations of one name with other parameters are overloads.
    if (!cpp && !t.cppIncludedRead) {
        t.cppIncludedRead = true;
        for (KdbfFile* g : t.dbFiles)
            if (showsCpp(g))
                for (KdbfFile* inc : includesOf(t, g)) t.cppIncluded.insert(inc);
    }
    if (!cpp) cpp = t.cppIncluded.count(f) > 0;
    t.cppFile.emplace(f, cpp);
    return cpp;
}

// The files a file includes itself, read once per file: its file entity's
// list holds the references of every file that includes it as well.
static const std::vector<KdbfFile*>& includesOf(Tables& t, KdbfFile* f)
{
    auto it = t.directIncludes.find(f);
    if (it != t.directIncludes.end()) return it->second;
    std::vector<KdbfFile*> found;
    if (!f->entities.empty()) {
        KdbrReferenceList* list = nullptr;
        uint32_t n = kdbrReferenceList(&f->entities[0], &list, nullptr);
        for (uint32_t k = 1; k <= n; k++) {
            KdbrReference* r = kdbrReferenceGet(list, k);
            if (r->kind != KDB_REF_INCLUDE || r->file != f || !r->other) continue;
            // Only an analysed file of the exact path: an include that was
            // not found names no file, even one of its short name.
            KdbrEntity* target = lookup(t.filesExact, r->other->longname);
            if (target && target->file && std::find(found.begin(), found.end(), target->file) == found.end())
                found.push_back(target->file);
        }
        kdbrReferenceListFree(list);
    }
    std::vector<KdbfFile*>& out = t.directIncludes[f];
    out = std::move(found);
    return out;
}

// The files a file includes, directly or through its includes (itself not
// counted unless a loop leads back), read once per file; at most kMaxFiles.
const std::unordered_set<const KdbfFile*>& includedBy(Tables& t, KdbfFile* from)
{
    auto it = t.includeClosure.find(from);
    if (it != t.includeClosure.end()) return it->second;
    std::unordered_set<const KdbfFile*>& seen = t.includeClosure[from];
    const size_t kMaxFiles = 4096;
    std::vector<KdbfFile*> queue{from};
    for (size_t i = 0; i < queue.size() && seen.size() < kMaxFiles; i++)
        for (KdbfFile* g : includesOf(t, queue[i]))
            if (seen.insert(g).second) queue.push_back(g);
    return seen;
}

static const KdbrEntity* calledObject(Tables& t, KdbrEntity* call);
static std::string calledInstance(Tables& t, KdbrEntity* call, const KdbrEntity* object);
static std::string objectInstance(Tables& t, const KdbrEntity* obj);
static std::vector<std::string_view> classScopeLines(const KdbrEntity* cls, std::string_view mark);
static const KdbrEntity* classDefinition(Tables& t, const KdbrEntity* cls);
static bool walkBaseClasses(Tables& t, ClassKey cls, std::string_view instance,
                            const std::function<bool(const ClassKey&, int)>* visit,
                            const std::function<bool(const ClassKey&, int, const std::string&)>* visitInstance);

// Among classes of one place: not the one being derived, then one of a file
// the using file includes, then one of the using file, then any; among
// several of one kind the one declared first (by file name, then place in
// its file), so that neither the order of the files nor a file added to the
// project changes the choice.
bool declaredBefore(const KdbrEntity* a, const KdbrEntity* b)
{
    if (!b) return true;
    if (a->file != b->file && a->file && b->file) return a->file->key < b->file->key;
    return a->number < b->number;
}

KdbrEntity* choose(Tables& t, const std::vector<KdbrEntity*>& found, KdbfFile* from, const KdbrEntity* derived)
{
    KdbrEntity* first = nullptr;
    size_t n = 0;
    for (KdbrEntity* c : found)
        if (c != derived) {
            if (declaredBefore(c, first)) first = c;
            n++;
        }
    if (n <= 1) return first;
    const std::unordered_set<const KdbfFile*>& inc = includedBy(t, from);
    KdbrEntity* included = nullptr;
    KdbrEntity* same = nullptr;
    for (KdbrEntity* c : found) {
        if (c == derived) continue;
        if (c->file != from && inc.count(c->file) && declaredBefore(c, included)) included = c;
        if (c->file == from && declaredBefore(c, same)) same = c;
    }
    return included ? included : same ? same : first;
}

// The line of an entity's first reference in a file after a line: its
// definition (definition set), else any other mention; 0 where none.
static uint32_t lineOfReference(KdbrEntity* e, const KdbfFile* in, bool definition, uint32_t after)
{
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(e, &list, nullptr);
    uint32_t found = 0;
    for (uint32_t i = 1; i <= n; i++) {
        KdbrReference* r = kdbrReferenceGet(list, i);
        bool defines = r->kind == KDB_REF_DEFINE || r->kind == KDB_REF_DEFINEIN;
        if (r->file == in && defines == definition && r->line > after && (!found || r->line < found)) found = r->line;
    }
    kdbrReferenceListFree(list);
    return found;
}

void passMacroNamedClasses(Tables& t)
{
    auto identifier = [](std::string_view v) {
        if (v.empty() || std::isdigit(static_cast<unsigned char>(v[0]))) return false;
        for (char c : v)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
        return true;
    };
    for (KdbfFile* f : t.dbFiles) {
        if (f->entities.empty()) continue;
        for (KdbrEntity& m : f->entities) {
            if (kdbKindCategory(int(m.kind)) != KDB_CATEGORY_MACRO || !kdbKindIsResolvedCode(m.kind) || !m.name ||
                !m.type || m.file != f)
                continue;
            std::string_view value(m.type);
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
            if (!identifier(value) || value == m.name) continue;
            auto named = t.classesByName.find(m.name);
            if (named == t.classesByName.end()) continue;
            uint32_t defined = lineOfReference(&m, f, true, 0);
            if (!defined) continue;
            // Up to the macro's next mention in the file (an #undef, or a
            // use that may be one), the headers it includes see it.
            uint32_t until = lineOfReference(&m, f, false, defined);
            KdbrReferenceList* list = nullptr;
            uint32_t n = kdbrReferenceList(&f->entities[0], &list, nullptr);
            std::vector<const KdbfFile*> headers;
            for (uint32_t i = 1; i <= n; i++) {
                KdbrReference* r = kdbrReferenceGet(list, i);
                if (r->kind != KDB_REF_INCLUDE || r->file != f || !r->other || r->line <= defined ||
                    (until && r->line >= until))
                    continue;
                KdbrEntity* target = lookup(t.filesExact, r->other->longname);
                if (target && target->file && target->file != f) headers.push_back(target->file);
            }
            kdbrReferenceListFree(list);
            for (KdbrEntity* c : std::vector<KdbrEntity*>(named->second)) {
                if (std::find(headers.begin(), headers.end(), c->file) == headers.end() || isClassLike(c->parent))
                    continue;
                std::vector<KdbrEntity*>& also = t.classesByName[value];
                if (std::find(also.begin(), also.end(), c) == also.end()) {
                    also.push_back(c);
                    t.classAliases[c].push_back(value);
                }
                t.classes.emplace(value, c);
            }
        }
    }
}

// The classes a class derives from, each as the class its base name finds.
const std::vector<KdbrEntity*>& basesOfClass(Tables& t, KdbrEntity* cls, int depth)
{
    auto it = t.baseClasses.find(cls);
    if (it != t.baseClasses.end()) return it->second;
    t.baseClasses[cls];  // an empty list while it is read: a loop of bases ends
    std::vector<KdbrEntity*> found;
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(cls, &list, nullptr);
    for (uint32_t i = 1; i <= n; i++) {
        KdbrReference* r = kdbrReferenceGet(list, i);
        if (!isBaseRef(r->kind) || !isClassLike(r->other)) continue;
        KdbrEntity* b = classOf(t, r->other, depth + 1);
        if (b && b != cls && std::find(found.begin(), found.end(), b) == found.end()) found.push_back(b);
    }
    kdbrReferenceListFree(list);
    std::vector<KdbrEntity*>& out = t.baseClasses[cls];
    out = std::move(found);
    return out;
}

// Where a class name is used: the class it is a base of (then lookup starts
// around that class), else the first entity that refers to it.
KdbrEntity* useOf(KdbrEntity* name, bool* base)
{
    *base = false;
    KdbrEntity* use = nullptr;
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(name, &list, nullptr);
    for (uint32_t i = 1; i <= n; i++) {
        KdbrReference* r = kdbrReferenceGet(list, i);
        if (r->file != name->file || !r->other || r->other == name) continue;
        if (isDeriveRef(r->kind)) {
            use = r->other;
            *base = true;
            break;
        }
        if (!use && kdbKindIsReverse(int(r->kind))) use = r->other;
    }
    kdbrReferenceListFree(list);
    return use;
}

// The namespace part of a long name that holds one ("a::b" of "a::b::Name",
// of "::a::b::Name" with *absolute set), empty for a name without one. The
// analyzer gives a class of a namespace its path this way, and a class name
// used in a namespace (or qualified by one, absolute) the namespace its
// lookup starts from.
std::string_view namespaceOf(const KdbrEntity* e, bool* absolute)
{
    *absolute = false;
    if (!e->name || !e->longname || e->longname == e->name) return {};
    std::string_view full = e->longname, name = e->name;
    if (full.size() < name.size() + 2 || full.substr(full.size() - name.size()) != name ||
        full.substr(full.size() - name.size() - 2, 2) != "::")
        return {};
    full.remove_suffix(name.size() + 2);
    if (full.substr(0, 2) == "::") {
        *absolute = true;
        full.remove_prefix(2);
    }
    return full;
}

// The namespace a class of the project is declared in: its outermost
// enclosing class's.
std::string_view namespaceOfClass(const KdbrEntity* c)
{
    for (int up = 0; up < 64 && isClassLike(c->parent); up++) c = c->parent;
    bool absolute = false;
    return namespaceOf(c, &absolute);
}

// Whether a class stands at file or namespace scope: a nested struct of C
// is there too.
// A nested class whose file declares a class of its name at file scope too:
// C would have defined the tag twice, so the file is C++ and the nested one
// stays inside its class.
bool nestedBesideItsName(Tables& t, const KdbrEntity* c)
{
    auto named = t.classesByName.find(c->name ? std::string_view(c->name) : std::string_view());
    if (named == t.classesByName.end()) return false;
    for (const KdbrEntity* o : named->second)
        if (o != c && o->file == c->file && (!o->parent || kdbKindCategory(int(o->parent->kind)) == KDB_CATEGORY_FILE))
            return true;
    return false;
}

bool atNamespaceScope(Tables& t, const KdbrEntity* c)
{
    KdbrEntity* p = c->parent;
    int category = p ? kdbKindCategory(int(p->kind)) : KDB_CATEGORY_FILE;
    return category == KDB_CATEGORY_FILE ||
           (category == KDB_CATEGORY_CLASS && !holdsCpp(t, c->file) && !nestedBesideItsName(t, c));
}

// The namespaces that hold a class of the project, and those around them.
const std::unordered_set<std::string_view>& classNamespaces(Tables& t)
{
    if (!t.classNamespacesRead) {
        t.classNamespacesRead = true;
        for (const auto& named : t.classesByName)
            for (const KdbrEntity* c : named.second)
                forEachEnclosingNamespace(namespaceOfClass(c), [&](std::string_view ns) {
                    return ns.empty() || !t.classNamespaces.insert(ns).second;
                });
    }
    return t.classNamespaces;
}

// The inline namespaces the files declare, as each file's entity lists
// them (see kdbw.h), read once.
static void readInlineNamespaces(Tables& t)
{
    if (t.inlineNamespacesRead) return;
    t.inlineNamespacesRead = true;
    const size_t mark = std::strlen(kKdbInlineNamespaces);
    for (KdbfFile* f : t.dbFiles) {
        if (f->entities.empty()) continue;
        const char* scope = f->entities[0].scope;
        if (!scope || std::strncmp(scope, kKdbInlineNamespaces, mark) != 0) continue;
        t.inlineNamespacesListed = true;
        std::string_view rest(scope + mark);
        while (!rest.empty() && rest[0] == '\n') {
            rest.remove_prefix(1);
            std::string_view path = rest.substr(0, rest.find('\n'));
            if (!path.empty()) t.inlineNamespaces.insert(path);
            rest.remove_prefix(path.size());
        }
    }
}

// A namespace path that holds no class of the project, nor does any inside
// it, may be an inline namespace a file declares, whose classes keep the
// path around it: then its classes are looked for one namespace out
// ("lib::v2" -> "lib"). Any other path stays: "app::lib" of lib::Name used
// in app is no namespace of app's, and never app's classes. (A database
// that lists no inline namespaces leaves only the guess.)
std::string_view outsideInline(Tables& t, std::string_view want)
{
    classNamespaces(t);
    size_t cut = want.rfind("::");
    if (cut == std::string_view::npos || t.classNamespaces.count(want)) return want;
    readInlineNamespaces(t);
    if (t.inlineNamespacesListed && !t.inlineNamespaces.count(want)) return want;
    return want.substr(0, cut);
}

// The class a class name of a file stands for (nullptr: none it can see).
bool forEachWrittenNamespace(Tables& t, const KdbrEntity* e, const std::function<bool(std::string_view)>& visit,
                             bool* fromTop)
{
    // A qualifier that names no class of the project: a namespace the
    // file that used it had not seen declared ("lib::Name").
    auto qualifier = [&](const KdbrEntity* q) {
        return q && (isClassLike(q) || kdbKindCategory(int(q->kind)) == KDB_CATEGORY_TYPE) &&
               !kdbKindIsResolvedCode(q->kind) && q->name && !t.classesByName.count(q->name);
    };
    if (!qualifier(e->parent)) return false;
    // The path reads from the outermost qualifier, whose long name holds
    // the namespace the lookup of the path starts from ("::lib::mem" of
    // mem::detail::Name used in lib).
    std::string path;
    const KdbrEntity* q = e->parent;
    const KdbrEntity* outermost = q;
    for (int up = 0; up < 16 && qualifier(q); up++, outermost = q, q = q->parent)
        path = std::string(q->name) + (path.empty() ? "" : "::") + path;
    if (path.empty() || (q && (isClassLike(q) || kdbKindCategory(int(q->kind)) == KDB_CATEGORY_TYPE))) return false;
    bool absolute = false;
    std::string_view around = namespaceOf(outermost, &absolute);
    if (fromTop) *fromTop = absolute;
    forEachEnclosingNamespace(around, [&](std::string_view at) {
        std::string full = at.empty() ? path : std::string(at) + "::" + path;
        return visit(outsideInline(t, full)) || absolute;
    });
    return true;
}

KdbrEntity* findClass(Tables& t, KdbrEntity* e, int depth)
{
    auto named = t.classesByName.find(e->name ? std::string_view(e->name) : std::string_view());
    if (named == t.classesByName.end()) return nullptr;
    const std::vector<KdbrEntity*>& all = named->second;
    KdbfFile* from = e->file;
    std::vector<KdbrEntity*> found;
    bool absolute = false;
    std::string_view ns = namespaceOf(e, &absolute);
    // A class named with namespace qualifiers and arguments (a temporary,
    // ::testing::Message()): a call whose scope is the namespace the
    // qualifier names. The class of that namespace, whichever namespace
    // the call is written in; where it has none, the name is looked up
    // from the call as any other.
    if (ns.empty() && !absolute && !e->parent && isCallEntity(e) && e->scope && std::strncmp(e->scope, "::", 2) == 0) {
        std::string_view qualifier(e->scope + 2);
        std::string_view want = outsideInline(t, qualifier.substr(0, qualifier.find('\n')));
        for (KdbrEntity* c : all)
            if (atNamespaceScope(t, c) && namespaceOfClass(c) == want) found.push_back(c);
        if (KdbrEntity* c = choose(t, found, from, nullptr)) return c;
        found.clear();
    }
    // Outer::Name: the classes Name inside the class Outer stands for (or,
    // where Outer is no class found, inside a class of Outer's name).
    if (e->parent && (isClassLike(e->parent) || kdbKindCategory(int(e->parent->kind)) == KDB_CATEGORY_TYPE)) {
        // (A qualifier the file met only as a type, b::Outer of
        // b::Outer::Inner, is the class of its name the lookup finds.)
        KdbrEntity* outer = isClassLike(e->parent) || t.classesByName.count(e->parent->name)
                                ? classOf(t, e->parent, depth + 1)
                                : nullptr;
        if (!outer) {
            KdbrEntity* chosen = nullptr;
            std::string written;
            bool fromTop = false;
            bool walked = forEachWrittenNamespace(
                t, e,
                [&](std::string_view want) {
                    for (KdbrEntity* c : all)
                        if (atNamespaceScope(t, c) && namespaceOfClass(c) == want) found.push_back(c);
                    chosen = choose(t, found, from, nullptr);
                    written = want;
                    return chosen != nullptr;
                },
                &fromTop);
            if (chosen) return chosen;
            // A path no namespace around the use holds, written relative
            // (video::Driver where a using directive brought irr's names
            // in): a class of the one namespace whose path ends with it;
            // none where two namespaces' paths do.
            if (walked && !written.empty() && !fromTop) {
                std::string tail = "::" + written;
                std::string_view one;
                bool several = false;
                for (KdbrEntity* c : all) {
                    std::string_view at = atNamespaceScope(t, c) ? namespaceOfClass(c) : std::string_view();
                    if (at.size() <= tail.size() || at.substr(at.size() - tail.size()) != tail) continue;
                    several |= !found.empty() && at != one;
                    one = at;
                    found.push_back(c);
                }
                if (!several)
                    if (KdbrEntity* c = choose(t, found, from, nullptr)) return c;
                found.clear();
            }
        }
        // A qualifier whose own scope is written (lib::Widget of
        // lib::Widget::Impl, by a qualifier or a namespace) and that finds
        // no class is no class of the project: never another scope's class
        // of its name.
        bool outerAbsolute = false;
        bool outerScoped = !outer && ((e->parent->parent && (isClassLike(e->parent->parent) ||
                                                             kdbKindCategory(int(e->parent->parent->kind)) ==
                                                                 KDB_CATEGORY_TYPE)) ||
                                      (!namespaceOf(e->parent, &outerAbsolute).empty() && outerAbsolute));
        if (outerScoped) return nullptr;
        for (KdbrEntity* c : all) {
            if (!isClassLike(c->parent)) continue;
            if (outer ? classOf(t, c->parent, depth + 1) == outer : textEq(c->parent->name, e->parent->name))
                found.push_back(c);
        }
        return choose(t, found, from, nullptr);
    }
    bool base = false;
    KdbrEntity* use = useOf(e, &base);
    if (!use && e->file) {
        // Named only as a qualifier (Shape::paint()): where its member is used.
        if (t.childrenRead.insert(e->file).second)
            for (KdbrEntity& x : e->file->entities)
                if (x.parent) t.firstChild.emplace(x.parent, &x);
        auto child = t.firstChild.find(e);
        if (child != t.firstChild.end()) {
            bool childBase = false;
            use = useOf(child->second, &childBase);
        }
    }
    KdbrEntity* derived = base ? use : nullptr;
    KdbrEntity* scope = use ? (base ? use->parent : use) : nullptr;
    // A name qualified by a namespace is looked up in that namespace only.
    if (absolute) {
        ns = outsideInline(t, ns);
        for (KdbrEntity* c : all)
            if (atNamespaceScope(t, c) && namespaceOfClass(c) == ns) found.push_back(c);
        return choose(t, found, from, derived);
    }
    // The namespace of the scope the name is used in where its own long name
    // says none: that of the class of a member definition (app::Square of
    // void app::Square::paint()), or the namespace qualifying a definition
    // (ns of void ns::i()).
    std::string around;
    bool aroundKnown = !ns.empty();
    for (int up = 0; scope && up < 64; scope = scope->parent, up++) {
        int category = kdbKindCategory(int(scope->kind));
        if (category == KDB_CATEGORY_FILE) break;
        if (category == KDB_CATEGORY_FUNCTION) {
            for (KdbrEntity* c : all)
                if (c->parent == scope) found.push_back(c);
            // A free function recorded with its namespace (void ns::i() {}
            // made ns's once every file was read): that namespace.
            if (!aroundKnown && !isMember(scope) && scope->scope && *scope->scope) {
                std::string_view at = functionNamespace(scope);
                around = std::string(at.substr(0, at.find('\n')));
                aroundKnown = true;
            }
        } else if (category == KDB_CATEGORY_CLASS) {
            // The class and, breadth first, its bases.
            KdbrEntity* cls = classOf(t, scope, depth + 1);
            if (!aroundKnown && cls) {
                around = namespaceOfClass(cls);
                aroundKnown = true;
            } else if (!aroundKnown && !cls && !kdbKindIsResolvedCode(scope->kind)) {
                aroundKnown = namesNamespace(t, scope, &around);
            }
            std::vector<KdbrEntity*> queue;
            if (cls) queue.push_back(cls);
            for (size_t i = 0; i < queue.size() && found.empty(); i++) {
                for (KdbrEntity* c : all)
                    if (isClassLike(c->parent) && c != derived && classOf(t, c->parent, depth + 1) == queue[i])
                        found.push_back(c);
                // A class's own name inside it and its bases (injected).
                if (found.empty() && queue[i] != derived && textEq(queue[i]->name, e->name)) found.push_back(queue[i]);
                if (depth < 16)
                    for (KdbrEntity* b : basesOfClass(t, queue[i], depth))
                        if (std::find(queue.begin(), queue.end(), b) == queue.end()) queue.push_back(b);
            }
        }
        if (KdbrEntity* c = choose(t, found, from, derived)) return c;
        found.clear();
    }
    // Namespace scope: the namespace the name is used in, then the ones
    // around it out to the global one; else (a using directive) a class of
    // any namespace.
    if (ns.empty() && !around.empty()) ns = around;
    KdbrEntity* chosen = nullptr;
    forEachEnclosingNamespace(ns, [&](std::string_view at) {
        for (KdbrEntity* c : all)
            if (atNamespaceScope(t, c) && namespaceOfClass(c) == at) found.push_back(c);
        chosen = choose(t, found, from, derived);
        return chosen != nullptr;
    });
    if (chosen) return chosen;
    for (KdbrEntity* c : all)
        if (atNamespaceScope(t, c)) found.push_back(c);
    return choose(t, found, from, derived);
}

// The class a class-like entity stands for: a resolved class itself, an
// unresolved name the class its lookup finds (once, memoized).
KdbrEntity* classOf(Tables& t, KdbrEntity* raw, int depth)
{
    if (!raw) return nullptr;
    if (kdbKindIsResolvedCode(raw->kind)) return isClassLike(raw) ? raw : nullptr;
    auto it = t.classFound.find(raw);
    if (it != t.classFound.end()) return it->second;
    if (depth > 32 || !t.classDeciding.insert(raw).second) return nullptr;
    KdbrEntity* c = findClass(t, raw, depth);
    t.classDeciding.erase(raw);
    t.classFound.emplace(raw, c);
    return c;
}

// A ring's members by their parent's name, those of a parent that is a
// type apart, indexed up to its last node.
static const LongNameMembers& ringParentsOf(Tables& t, Ring* r)
{
    RingParents& x = t.ringParents[r];
    for (; x.indexed < r->nodes.size(); x.indexed++) noteMemberParent(x.members, r->nodes[x.indexed], x.indexed);
    return x.members;
}

bool staticObject(const KdbrEntity* e);

// The objects of one name in files of their own by file, and the files
// defining one that is not static by the headers they include (once per
// name): what visibleGlobal reads.
static const Tables::GlobalsSeen& globalsSeenOf(Tables& t, const std::string& key, const std::vector<KdbrEntity*>& defs)
{
    auto read = t.globalsSeen.try_emplace(key);
    Tables::GlobalsSeen& index = read.first->second;
    if (!read.second) return index;
    for (KdbrEntity* d : defs) index.byFile[d->file].push_back(d);
    for (const auto& f : index.byFile) {
        if (std::all_of(f.second.begin(), f.second.end(), [](KdbrEntity* d) { return staticObject(d); })) continue;
        KdbfFile* file = f.second.front()->file;
        for (const KdbfFile* h : includedBy(t, file)) index.includers[h].push_back(file);
    }
    return index;
}

// The objects at namespace scope of an object name used as e (a use of
// another file's object, or a declaration of one), as C++ finds them: of
// the namespace its long name gives, that one only where the name is
// qualified (::ns::g) or declared there (extern T g; in ns), else from
// there outwards to the global one, the first namespace that has any. Where
// none of those has one (a using directive brings it in, or the database was
// written before objects kept their namespace), every object of the name.
// *scope receives the key of the set ("name\0ns", or "name" for all).
static const std::vector<KdbrEntity*>& namespaceObjects(Tables& t, Ring* vars, const KdbrEntity* e, std::string* scope)
{
    std::string_view name(e->name);
    auto read = t.globalsByNamespace.try_emplace(std::string(name));
    if (read.second) {
        // A function's local object or parameter is seen in its body only.
        for (const Node& n : vars->nodes) {
            KdbrEntity* d = n.entity;
            if (isMember(d) || !d->file || kdbEntityIsUnknown(d) || d->kind == KDB_ENT_LOCAL_OBJECT ||
                d->kind == KDB_ENT_PARAMETER)
                continue;
            read.first->second.push_back(d);
            bool absolute = false;
            std::string key(name);
            key += '\0';
            key += namespaceOf(d, &absolute);
            t.globalsByNamespace[key].push_back(d);
        }
    }
    bool absolute = false;
    std::string_view at = namespaceOf(e, &absolute);
    absolute |= !kdbEntityIsUnknown(e) && !at.empty();
    const std::vector<KdbrEntity*>* seen = nullptr;
    forEachEnclosingNamespace(at, [&](std::string_view ns) {
        std::string key(name);
        key += '\0';
        key += ns;
        auto found = t.globalsByNamespace.find(key);
        if (found != t.globalsByNamespace.end()) {
            *scope = std::move(key);
            seen = &found->second;
        } else if (absolute) {
            // That namespace's only: none where it has none.
            static const std::vector<KdbrEntity*> none;
            *scope = std::move(key);
            seen = &none;
        }
        return seen != nullptr;
    });
    if (seen) return *seen;
    *scope = std::string(name);
    return t.globalsByNamespace[*scope];
}

// Objects of one name at namespace scope that the files of one project
// define apart (each program its own `g`, of a class of its own): a name the
// file does not declare is the one it sees. That is one its file or a file
// it includes defines; else, for a declaration in a header (extern T g;),
// the one a file including the header defines; else the one whose defining
// file includes a header the name's file includes that no other defining
// file includes (the header that declares it). Among several, the first
// declared. Null where the name has one such object or none is seen: the
// caller takes the ring's first. Read once per name and file.
static KdbrEntity* visibleGlobal(Tables& t, Ring* vars, KdbrEntity* e)
{
    if (!vars || !e->file || !e->name) return nullptr;
    // The objects of the name of the namespace the use finds; whether files
    // of their own define them is read once per name and namespace (where
    // one file holds them all, none is chosen here).
    std::string scope;
    const std::vector<KdbrEntity*>& defs = namespaceObjects(t, vars, e, &scope);
    auto read = t.globalsApart.try_emplace(scope, false);
    if (read.second)
        for (KdbrEntity* d : defs) read.first->second |= d->file != defs[0]->file;
    if (!read.first->second) return nullptr;
    std::string key(scope);
    key += '\0';
    key.append(reinterpret_cast<const char*>(&e->file), sizeof e->file);
    auto known = t.visibleGlobals.find(key);
    if (known != t.visibleGlobals.end()) return known->second;
    const Tables::GlobalsSeen& index = globalsSeenOf(t, scope, defs);
    KdbrEntity* seen = nullptr;
    // The first declared of a file's objects that keep says may be seen.
    auto firstIn = [&](const KdbfFile* f, bool withStatic) {
        auto at = index.byFile.find(f);
        if (at != index.byFile.end())
            for (KdbrEntity* d : at->second)
                if ((withStatic || !staticObject(d)) && declaredBefore(d, seen)) seen = d;
    };
    const std::unordered_set<const KdbfFile*>& mine = includedBy(t, e->file);
    firstIn(e->file, true);
    for (const KdbfFile* h : mine) firstIn(h, true);
    if (!seen) {
        auto at = index.includers.find(e->file);
        if (at != index.includers.end())
            for (const KdbfFile* f : at->second) firstIn(f, false);
    }
    if (!seen) {
        // A header only one defining file includes (and that defines none
        // of its own, unless it is that file).
        for (const KdbfFile* h : mine) {
            auto at = index.includers.find(h);
            if (at == index.includers.end() || at->second.size() != 1) continue;
            const KdbfFile* only = at->second[0];
            bool alone = only == h;
            if (!alone) {
                auto own = index.byFile.find(h);
                alone = own == index.byFile.end() ||
                        std::all_of(own->second.begin(), own->second.end(), [](KdbrEntity* d) { return staticObject(d); });
            }
            if (alone) firstIn(only, false);
        }
    }
    t.visibleGlobals.emplace(std::move(key), seen);
    return seen;
}

// The first object of the namespace a use finds, where one file holds them
// all; null where no namespace around the use has one, or no object of the
// name has a namespace (C, a database written before): the caller takes the
// ring's first, as it always did, unless *none says the name names a
// namespace's object the project does not have (ns::g of a library).
static KdbrEntity* firstOfNamespace(Tables& t, Ring* vars, KdbrEntity* e, bool* none = nullptr)
{
    if (!e->name) return nullptr;
    std::string scope;
    const std::vector<KdbrEntity*>& candidates = namespaceObjects(t, vars, e, &scope);
    size_t name = strlen(e->name);
    if (none) *none = candidates.empty() && scope.size() > name;
    if (candidates.empty() || scope.size() == name) return nullptr;
    if (scope.size() == name + 1 && t.globalsByNamespace[std::string(e->name)].size() == candidates.size())
        return nullptr;
    return candidates.front();
}

// Objects of one name of different classes, in files that do not see each
// other: the class of the one the use's file sees (visibleGlobal).
static ClassKey visibleGlobalClass(Tables& t, Ring* vars, KdbrEntity* holder, int access)
{
    KdbrEntity* seen = visibleGlobal(t, vars, holder);
    if (!seen) seen = firstOfNamespace(t, vars, holder);
    return seen ? typeClassName(t, seen, access) : ClassKey();
}

// Object search for an unresolved object; the first hit wins.
KdbrEntity* objectTarget(Tables& t, KdbrEntity* e)
{
    Ring* vars = ringOf(t.variables, e->name);
    if (vars) {
        if (isMember(e)) {
            if (e->parent) {
                // The data member of the class its class name finds.
                const char* parentName = e->parent->name;
                ClassKey cls = keyOf(t, e->parent);
                Node* n = nullptr;
                if (!cls.empty() || parentName) {
                    // Only a member of a class of that name, or of one a
                    // type names, can be the class's: those are read, not
                    // every data member of the name.
                    n = firstMemberOfClassName(vars, ringParentsOf(t, vars),
                                               cls.empty() ? std::string_view(parentName) : cls.name,
                                               [&](const Node& x) {
                                                   return cls.empty() ? textEq(x.parent->name, parentName)
                                                                      : keyOf(t, x.parent) == cls;
                                               });
                }
                if (n) {
                    n->entity->kind = uint32_t(kdbKindResolved(int(e->kind)));
                    return n->entity;
                }
            }
        } else if (KdbrEntity* seen = visibleGlobal(t, vars, e)) {
            return seen;
        } else {
            bool none = false;
            if (KdbrEntity* own = firstOfNamespace(t, vars, e, &none)) return own;
            if (!none)
                if (Node* n = firstNonMember(vars)) return n->entity;
        }
    }
    // A class's member is an enumerator only of an enumeration the class
    // (or a base) declares: a static data member declared alone is no
    // namespace's enumerator of its name.
    if (KdbrEntity* p = lookup(t.enumerators, e->name)) {
        const KdbrEntity* owner = p->parent ? p->parent->parent : nullptr;
        KdbrEntity* holder = isMember(e) ? e->parent : nullptr;
        bool declared = !holder || !holder->name;
        if (!declared && owner && isClassLike(owner) && owner->name) {
            declared = textEq(owner->name, holder->name);
            ClassKey cls = declared ? ClassKey() : keyOf(t, holder);
            if (!cls.empty())
                walkBases(t, cls, [&](const ClassKey& k, int) {
                    declared = declared || k.name == owner->name;
                    return declared;
                });
        }
        if (declared) return p;
    }
    if (KdbrEntity* p = lookup(t.types, e->name)) return p;
    Node* n = isMember(e) ? memberNode(t, e) : firstNonMember(ringOf(t.functions, e->name));
    return n ? n->entity : nullptr;
}

// Names of the bases a class names, from the base references of the class
// (and of the same-named classes linked to it).
const std::vector<std::string_view>& basesOf(Tables& t, std::string_view cls)
{
    auto it = t.bases.find(cls);
    if (it != t.bases.end()) return it->second;
    // A typedef or alias (of another file) stands for the class its type
    // names last; a class for its bases. The table is keyed by the name the
    // database holds: cls may be a caller's passing text.
    static const std::vector<std::string_view> none;
    auto c = t.classes.find(cls);
    KdbrEntity* from = c != t.classes.end() ? c->second : nullptr;
    std::string_view key = from ? c->first : std::string_view();
    bool alias = false;
    if (!from) {
        auto ty = t.types.find(cls);
        if (ty == t.types.end() || ty->second->kind != KDB_ENT_TYPEDEF_TYPE) return none;
        from = ty->second;
        key = ty->first;
        alias = true;
    }
    std::vector<std::string_view>& names = t.bases[key];
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(from, &list, nullptr);
    std::string_view last;
    for (uint32_t i = 1; i <= n; i++) {
        KdbrReference* r = kdbrReferenceGet(list, i);
        if (!r->other || !r->other->name) continue;
        if (alias) {
            if (r->kind == KDB_REF_TYPED) last = r->other->name;
            continue;
        }
        if (!isBaseRef(r->kind)) continue;
        std::string_view b = r->other->name;
        if (b != cls && std::find(names.begin(), names.end(), b) == names.end()) names.push_back(b);
    }
    if (alias && !last.empty() && last != cls) names.push_back(last);
    kdbrReferenceListFree(list);
    return names;
}

// The class a class or type name stands for in member lookup: a class name
// (or a type name that no typedef has) the class it finds (none: no class of
// the project it can see), any other name itself.
ClassKey keyOf(Tables& t, KdbrEntity* named)
{
    if (!named || !named->name) return {};
    bool className = isClassLike(named);
    // A class without a name (typedef struct { ... } A;) is itself, never
    // another class without a name.
    if (className && !kdbKindIsNamedCode(named->kind) && kdbKindIsResolvedCode(named->kind))
        return ClassKey{named, named->name};
    if (!className && kdbKindCategory(int(named->kind)) == KDB_CATEGORY_TYPE && !kdbKindIsResolvedCode(named->kind)) {
        KdbrEntity* type = lookup(t.types, named->name);
        className = !type || !kdbKindIsResolvedCode(type->kind);
    }
    if (className && t.classesByName.count(named->name)) {
        // Keyed by the name written: a class a macro renames (see
        // passMacroNamedClasses) is a base of that name.
        KdbrEntity* c = classOf(t, named, 0);
        return c ? ClassKey{c, textEq(c->name, named->name) ? c->name : named->name} : ClassKey{};
    }
    // A typedef or alias stands for the class the type it names last finds:
    // a class's own (String::CharPointerType, where it is used or named)
    // first, else the one of the name.
    static int aliasDepth = 0;
    KdbrEntity* alias = nullptr;
    if (kdbKindCategory(int(named->kind)) == KDB_CATEGORY_TYPE) {
        KdbrEntity* self = named->representative ? named->representative : named;
        alias = isTypedef(self) ? self : lookup(t.types, named->name);
    } else if (className) {
        // A class name no class has that a typedef has (a base written as
        // typedef Scrolled<Window> ScrolledCanvas;): the typedef's class.
        alias = lookup(t.types, named->name);
    }
    // A member type a class inherits from a base of template arguments
    // (Fixed::value_type of struct Fixed : Base<Impl>): the class the
    // base's instance makes its target.
    KdbrEntity* qualifier = named->parent;
    if (isTypedef(alias) && alias->name && alias->parent && qualifier && qualifier != alias->parent &&
        qualifier->name && (isClassLike(qualifier) || kdbKindCategory(int(qualifier->kind)) == KDB_CATEGORY_TYPE) &&
        isClassLike(alias->parent) && aliasDepth < 8) {
        std::string qualified = std::string(qualifier->name).append("::").append(alias->name);
        aliasDepth++;
        std::string type = instanceMemberType(t, qualified, alias);
        ClassKey k = type.empty() ? ClassKey() : classNamedFrom(t, shapeOf(type).base, qualifier);
        aliasDepth--;
        if (k.cls) return k;
    }
    if (isTypedef(alias) && aliasDepth < 8) {
        KdbrEntity* last = nullptr;
        KdbrReferenceList* list = nullptr;
        uint32_t n = kdbrReferenceList(alias, &list, nullptr);
        for (uint32_t i = 1; i <= n; i++) {
            KdbrReference* r = kdbrReferenceGet(list, i);
            if (r->kind == KDB_REF_TYPED && r->other && r->other->name && r->other != named) last = r->other;
        }
        kdbrReferenceListFree(list);
        if (last && !textEq(last->name, named->name)) {
            aliasDepth++;
            ClassKey k = keyOf(t, last);
            aliasDepth--;
            if (k.cls) return k;
        }
    }
    return ClassKey{nullptr, named->name};
}

// The bases of a class the lookup found, each as the class its base name
// finds (a typedef's by its name).
const std::vector<ClassKey>& memberBasesOf(Tables& t, KdbrEntity* cls)
{
    auto it = t.memberBases.find(cls);
    if (it != t.memberBases.end()) return it->second;
    std::vector<ClassKey> found;
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(cls, &list, nullptr);
    for (uint32_t i = 1; i <= n; i++) {
        KdbrReference* r = kdbrReferenceGet(list, i);
        if (!isBaseRef(r->kind)) continue;
        ClassKey b = keyOf(t, r->other);
        if (!b.empty() && b.cls != cls && std::find(found.begin(), found.end(), b) == found.end()) found.push_back(b);
    }
    kdbrReferenceListFree(list);
    std::vector<ClassKey>& out = t.memberBases[cls];
    out = std::move(found);
    return out;
}

// The member of the name in the class or, breadth first, in its bases.
bool hasCallArguments(const KdbrEntity* e) { return e && e->type && e->type[0] == '('; }

// The member of the name in the class or, breadth first, its bases: for a
// call with its arguments the overload they select among the members of the
// first class that has any, else the first found.
// The using declarations of a class (using Base::f;): its Use references to
// a member function of another class, each as the name and the class the
// class lookup finds for that class's name; read once per class.
const std::vector<std::pair<std::string_view, ClassKey>>& usingDeclarationsOf(Tables& t, KdbrEntity* cls)
{
    auto it = t.usingDeclarations.find(cls);
    if (it != t.usingDeclarations.end()) return it->second;
    std::vector<std::pair<std::string_view, ClassKey>> found;
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(cls, &list, nullptr);
    for (uint32_t i = 1; i <= n; i++) {
        KdbrReference* r = kdbrReferenceGet(list, i);
        KdbrEntity* f = r->other;
        bool function =
            f && (kdbKindCategory(int(f->kind)) == KDB_CATEGORY_FUNCTION || f->kind == KDB_ENT_UNKNOWN_MEMBER);
        if (r->kind != KDB_REF_USE || !function || !f->name || !isClassLike(f->parent)) continue;
        ClassKey from = keyOf(t, f->parent);
        if (!from.empty() && from.cls != cls) found.emplace_back(f->name, from);
    }
    kdbrReferenceListFree(list);
    std::vector<std::pair<std::string_view, ClassKey>>& out = t.usingDeclarations[cls];
    out = std::move(found);
    return out;
}

// Whether a class is a class template (its definition's template header).
static bool classTemplate(Tables& t, const KdbrEntity* cls)
{
    const KdbrEntity* def = classDefinition(t, cls);
    return def && def->scope && strncmp(def->scope, kKdbTemplateParameters, sizeof(kKdbTemplateParameters) - 1) == 0;
}

// The instance of the base b of the class c as c's instance makes it: the
// base as c writes it with template arguments (its "template base:" line),
// c's parameters the instance's arguments in their places; the base's
// name where c writes it without any.
static std::string baseInstance(Tables& t, const ClassKey& c, std::string_view instance, const ClassKey& b)
{
    std::string_view name = b.cls && b.cls->name ? std::string_view(b.cls->name) : b.name;
    const KdbrEntity* def = classDefinition(t, c.cls);
    std::string_view written;
    for (std::string_view line : classScopeLines(def, kKdbTemplateBase)) {
        std::string_view templ = line.substr(0, line.find('<'));
        if (bareName(templ) != bareName(name)) continue;
        // Two bases of one name in two scopes: the one whose name finds b.
        if (!written.empty() && classNamedFrom(t, templ, def) != b) continue;
        written = line;
    }
    if (written.empty() && b.cls && classTemplate(t, b.cls)) {
        // A base written as a typedef of an instance (typedef Scrolled<Window>
        // ScrolledCanvas;): the instance the typedef names.
        KdbrReferenceList* list = nullptr;
        uint32_t n = def ? kdbrReferenceList(const_cast<KdbrEntity*>(def), &list, nullptr) : 0;
        std::string aliased;
        for (uint32_t i = 1; i <= n && aliased.empty(); i++) {
            KdbrReference* r = kdbrReferenceGet(list, i);
            if (!isBaseRef(r->kind) || !r->other || !r->other->name || std::string_view(r->other->name) == name) continue;
            KdbrEntity* alias = lookup(t.types, r->other->name);
            std::string made = isTypedef(alias) ? instanceOf(t, alias) : std::string();
            size_t angle = made.find('<');
            if (angle != std::string::npos && bareName(std::string_view(made).substr(0, angle)) == bareName(name))
                aliased = std::move(made);
        }
        if (list) kdbrReferenceListFree(list);
        return aliased.empty() ? std::string(name) : aliased;
    }
    if (written.empty()) return std::string(name);
    std::string named = instanceText(t, written, instance, def);
    return named.empty() ? std::string(written) : named;
}

// The bases of a class template that are its own type parameters (W of
// template <class W> class Nav : public W), each as memberBasesOf keys it,
// with the parameter's place; read once per class.
static const std::vector<std::pair<ClassKey, int>>& parameterBasesOf(Tables& t, KdbrEntity* cls)
{
    auto it = t.parameterBases.find(cls);
    if (it != t.parameterBases.end()) return it->second;
    std::vector<std::pair<ClassKey, int>> found;
    if (classTemplate(t, cls)) {
        const KdbrEntity* def = classDefinition(t, cls);
        KdbrReferenceList* list = nullptr;
        uint32_t n = kdbrReferenceList(cls, &list, nullptr);
        for (uint32_t i = 1; i <= n; i++) {
            KdbrReference* r = kdbrReferenceGet(list, i);
            if (!isBaseRef(r->kind) || !r->other || !r->other->name || r->other->parent) continue;
            int at = templateParameterIndex(t, r->other->name, def);
            ClassKey b = at < 0 ? ClassKey() : keyOf(t, r->other);
            if (!b.empty()) found.emplace_back(b, at);
        }
        kdbrReferenceListFree(list);
    }
    std::vector<std::pair<ClassKey, int>>& out = t.parameterBases[cls];
    out = std::move(found);
    return out;
}

// The class a class template's base that is its type parameter stands
// for in an instance of it: the class the instance's argument in that
// place names (a default where the instance leaves it out), looked up from
// the class that wrote the instance; empty where the instance gives none,
// or gives a parameter of the template it is written in.
static ClassKey parameterBaseClass(Tables& t, const KdbrEntity* templ, int at, std::string_view instance,
                                   const KdbrEntity* writer, std::string* argument)
{
    *argument = instanceArgumentAt(instance, at);
    if (argument->empty()) {
        std::string given = templateDefaultAt(t, templ, at);
        std::string made = given.empty() ? std::string() : instanceText(t, given, instance, templ);
        *argument = made.empty() ? given : made;
    }
    TypeShape shape = shapeOf(*argument);
    std::string_view base = shape.base;
    if (base.empty() || (writer && templateParameterIndex(t, base, writer) >= 0)) return {};
    ClassKey k = classNamedFrom(t, base, writer ? writer : templ);
    if (!k.cls && !k.name.empty()) {
        // A name the class lookup keys alone: the class of the name, so
        // that its own bases and their instances are walked.
        auto named = t.classesByName.find(k.name);
        if (named != t.classesByName.end())
            if (KdbrEntity* c = choose(t, named->second, templ->file, nullptr)) k = ClassKey{c, c->name};
    }
    return k;
}

// The one walk over bases (see walkBases); with visitInstance, each class's
// instance is carried to its bases. An instance is made only where it is
// needed: for the visit, or where a class template derives from its own
// type parameter (template <class W> class Nav : public W), whose class is
// the one the argument of the instance reached names (Nav<Window> derives
// from Window; so does a class deriving from Nav<Window>).
static bool walkBaseClasses(Tables& t, ClassKey cls, std::string_view instance,
                            const std::function<bool(const ClassKey&, int)>* visit,
                            const std::function<bool(const ClassKey&, int, const std::string&)>* visitInstance)
{
    if (cls.empty()) return false;
    // Each class once: a base reached again (two paths, or a loop the
    // files' names make) is not walked again, so the walk ends however deep
    // the chain is.
    struct Step {
        ClassKey key;
        int distance;
        size_t from;  // the step whose class names this base
        bool made;    // whether instance is known yet
        std::string instance;
    };
    std::vector<Step> queue;
    queue.push_back(Step{cls, 0, 0, true, std::string(instance)});
    // The instance of a step, made from the steps before it as the walk
    // would have carried it.
    std::vector<size_t> chain;
    auto instanceAt = [&](size_t i) -> const std::string& {
        chain.clear();
        for (size_t k = i; !queue[k].made; k = queue[k].from) chain.push_back(k);
        for (size_t n = chain.size(); n-- > 0;) {
            Step& s = queue[chain[n]];
            const Step& from = queue[s.from];
            s.instance = from.key.cls ? baseInstance(t, from.key, from.instance, s.key) : std::string(s.key.name);
            s.made = true;
        }
        return queue[i].instance;
    };
    std::unordered_set<const KdbrEntity*> seenClasses;
    std::unordered_set<std::string_view> seenNames;
    if (cls.cls)
        seenClasses.insert(cls.cls);
    else
        seenNames.insert(cls.name);
    for (size_t i = 0; i < queue.size(); i++) {
        ClassKey c = queue[i].key;
        int distance = queue[i].distance;
        if (visitInstance ? (*visitInstance)(c, distance, instanceAt(i)) : (*visit)(c, distance)) return true;
        if (c.cls) {
            const std::vector<std::pair<ClassKey, int>>& parameters = parameterBasesOf(t, c.cls);
            for (const ClassKey& b : memberBasesOf(t, c.cls)) {
                Step next{b, distance + 1, i, false, std::string()};
                for (const std::pair<ClassKey, int>& p : parameters) {
                    if (p.first != b) continue;
                    std::string argument;
                    const KdbrEntity* writer = i > 0 ? queue[queue[i].from].key.cls : nullptr;
                    ClassKey k = parameterBaseClass(t, classDefinition(t, c.cls), p.second, instanceAt(i), writer,
                                                    &argument);
                    if (!k.empty() && k.cls != c.cls) next = Step{k, distance + 1, i, true, std::move(argument)};
                    break;
                }
                if (next.key.cls ? seenClasses.insert(next.key.cls).second : seenNames.insert(next.key.name).second)
                    queue.push_back(std::move(next));
            }
        } else {
            for (std::string_view name : basesOf(t, c.name))
                if (seenNames.insert(name).second)
                    queue.push_back(Step{ClassKey{nullptr, name}, distance + 1, i, true, std::string(name)});
        }
    }
    return false;
}

bool walkBases(Tables& t, ClassKey cls, const std::function<bool(const ClassKey&, int)>& visit)
{
    return walkBaseClasses(t, cls, {}, &visit, nullptr);
}

std::vector<std::string_view> libraryBasesOf(Tables& t, std::string_view cls)
{
    std::vector<std::string_view> found;
    auto named = t.classesByName.find(bareName(cls));
    if (named == t.classesByName.end()) return found;
    KdbrEntity* scoped = classByPath(t, cls);
    for (KdbrEntity* c : named->second)
        if (!scoped || c == scoped) walkBases(t, ClassKey{c, c->name}, [&](const ClassKey& k, int distance) {
            // A base that is no class of the project, of a library class's name.
            std::string_view name = bareName(k.name);
            if (distance > 0 && !k.cls && cppLibraryClass(name) &&
                std::find(found.begin(), found.end(), name) == found.end())
                found.push_back(name);
            return false;
        });
    return found;
}

bool walkBases(Tables& t, ClassKey cls, std::string_view instance,
               const std::function<bool(const ClassKey&, int, const std::string&)>& visit)
{
    return walkBaseClasses(t, cls, instance, nullptr, &visit);
}

// The positions of the ring's members of the class c, in ring order: of
// the class the lookup finds, or, for a key that is a name alone, of the
// parents of that name.
const std::vector<size_t>& ringMembersOf(Tables& t, Ring* r, const ClassKey& c)
{
    RingClasses& rc = t.ringClasses[r];
    for (; rc.indexed < r->nodes.size(); rc.indexed++) {
        const Node& x = r->nodes[rc.indexed];
        if (!x.parent) continue;
        if (x.parent->name) rc.byName[x.parent->name].push_back(rc.indexed);
        ClassKey k = keyOf(t, x.parent);
        if (k.cls)
            rc.byClass[k.cls].push_back(rc.indexed);
        else if (!k.name.empty())
            rc.byKey[k.name].push_back(rc.indexed);
    }
    static const std::vector<size_t> kNone;
    if (c.cls) {
        auto it = rc.byClass.find(c.cls);
        return it == rc.byClass.end() ? kNone : it->second;
    }
    auto it = rc.byName.find(c.name);
    return it == rc.byName.end() ? kNone : it->second;
}

// The positions of the ring's members whose parent's key is k.
const std::vector<size_t>& ringMembersOfKey(Tables& t, Ring* r, const ClassKey& k)
{
    if (k.cls) return ringMembersOf(t, r, k);
    ringMembersOf(t, r, ClassKey{nullptr, {}});
    RingClasses& rc = t.ringClasses[r];
    static const std::vector<size_t> kNone;
    auto it = rc.byKey.find(k.name);
    return it == rc.byKey.end() ? kNone : it->second;
}

// The first position of the entity's node in the ring, or npos where it has
// none; the ring is read once, however many entities are asked for.
static size_t ringPositionOf(Tables& t, Ring* r, const KdbrEntity* e)
{
    RingClasses& rc = t.ringClasses[r];
    for (; rc.positioned < r->nodes.size(); rc.positioned++)
        rc.firstAt.emplace(r->nodes[rc.positioned].entity, rc.positioned);
    auto it = rc.firstAt.find(e);
    return it == rc.firstAt.end() ? std::string::npos : it->second;
}

// The node a search of the ring finds among these positions: the first
// registered, else the newest (see Ring::find).
Node* ringFirst(Ring* r, const std::vector<size_t>& at)
{
    if (at.empty()) return nullptr;
    return &r->nodes[at.front() == 0 ? 0 : at.back()];
}

// The members of the ring's name in cls or, breadth first, the first of its
// bases that has any.
void firstMembers(Tables& t, Ring* r, ClassKey cls, std::vector<KdbrEntity*>& out)
{
    walkBases(t, cls, [&](const ClassKey& c, int) {
        const std::vector<size_t>& at = ringMembersOf(t, r, c);
        for (size_t k : at) out.push_back(r->nodes[k].entity);
        return !at.empty() || !c.cls;
    });
}

// The positions of the ring's data members of class c, else of the first
// of its anonymous members (outward in, as many deep as are nested) that
// has any: a member of an anonymous union or struct is the class's own.
static const std::vector<size_t>& dataMembersOf(Tables& t, Ring* r, const ClassKey& c, int depth)
{
    const std::vector<size_t>& at = ringMembersOf(t, r, c);
    if (!at.empty() || !c.cls || depth > 8 || t.anonymousMembers.empty()) return at;
    auto inner = t.anonymousMembers.find(c.cls);
    if (inner == t.anonymousMembers.end()) return at;
    for (KdbrEntity* u : inner->second) {
        const std::vector<size_t>& found = dataMembersOf(t, r, ClassKey{u, u->name}, depth + 1);
        if (!found.empty()) return found;
    }
    return at;
}

// The instance of the class template cls that a call's object is of
// (Nav<Window> n; n.Show(), or an object of a typedef of it), through which
// the walk reaches the bases its arguments make; empty for any other.
static std::string calledInstanceOf(Tables& t, const ClassKey& cls, const KdbrEntity* call)
{
    if (!call || !cls.cls || !cls.cls->name || !classTemplate(t, cls.cls)) return {};
    KdbrEntity* e = const_cast<KdbrEntity*>(call);
    const KdbrEntity* object = calledObject(t, e);
    std::string instance = object ? calledInstance(t, e, object) : std::string();
    size_t angle = instance.find('<');
    if (angle == std::string::npos || bareName(std::string_view(instance).substr(0, angle)) != cls.cls->name) return {};
    return instance;
}

Node* memberInClass(Tables& t, Ring* r, ClassKey cls, const KdbrEntity* call)
{
    if (!r || cls.empty()) return nullptr;
    bool choose = hasCallArguments(call);
    Node* n = nullptr;
    std::string instance = calledInstanceOf(t, cls, call);
    std::function<bool(const ClassKey&, int)> visit = [&](const ClassKey& c, int) {
        const std::vector<size_t>& at = !choose ? dataMembersOf(t, r, c, 0) : ringMembersOf(t, r, c);
        if (at.empty()) return false;
        if (!choose) {
            n = ringFirst(r, at);
            return true;
        }
        // The class's members of the name, with those its using
        // declarations bring, read once per class while the ring stays as
        // it is: many calls choose among the same.
        std::string key = std::to_string(reinterpret_cast<uintptr_t>(r));
        key += '\0';
        if (c.cls)
            key += std::to_string(reinterpret_cast<uintptr_t>(c.cls));
        else
            key.append(1, ':').append(c.name);
        ClassMembers& m = t.classMembersOfName[key];
        if (m.ringSize != r->nodes.size()) {
            m = ClassMembers();
            m.ringSize = r->nodes.size();
            m.first = size_t(ringFirst(r, at) - r->nodes.data());
            for (size_t k : at) {
                m.members.push_back(r->nodes[k].entity);
                m.at.push_back(k);
            }
            // using Base::f; the base's overloads are members here too.
            if (c.cls && call->name) {
                std::vector<KdbrEntity*> used;
                for (const auto& u : usingDeclarationsOf(t, c.cls))
                    if (u.first == call->name) firstMembers(t, r, u.second, used);
                for (KdbrEntity* f : used) {
                    size_t k = ringPositionOf(t, r, f);
                    if (k == std::string::npos) continue;
                    m.members.push_back(f);
                    m.at.push_back(k);
                }
            }
        }
        KdbrEntity* best = bestOverload(t, call, m.members);
        // The first node of the entity in ring order, as a search finds it.
        for (size_t k = 0; best && k < m.members.size() && !n; k++)
            if (m.members[k] == best) n = &r->nodes[m.at[k]];
        if (n && n != &r->nodes[0] && r->nodes[0].entity == best) n = &r->nodes[0];
        return n != nullptr;
    };
    walkBaseClasses(t, cls, instance, &visit, nullptr);
    return n;
}

// A call the file took for a member of a class it does not know (lib of
// lib::f(1), where the file never opens namespace lib) whose qualifier names
// a namespace of the project: the overload its arguments choose among that
// namespace's functions, or null where it declares none of the name.
KdbrEntity* namespaceQualifiedTarget(Tables& t, KdbrEntity* e)
{
    std::string ns;
    if (!e->parent || kdbKindIsResolvedCode(e->parent->kind) || !namesNamespace(t, e->parent, &ns)) return nullptr;
    std::vector<KdbrEntity*> inNamespace;
    for (KdbrEntity* f : freeCandidates(t, e->name, e))
        if (functionNamespace(f) == ns) inNamespace.push_back(f);
    return inNamespace.empty() ? nullptr : bestOverload(t, e, inNamespace);
}

// A call in a member body that no member of the class (nor of a base the
// project declares) takes: the free function lookup finds from the class's
// namespace outward and from the arguments' namespaces; where none is
// visible so (a declaration the project does not show), one of the calling
// file or a file it includes, never one of a namespace it cannot see in a
// file it never includes.
KdbrEntity* memberBodyFreeCall(Tables& t, KdbrEntity* e, const KdbrEntity* cls)
{
    std::vector<KdbrEntity*> candidates = freeCandidates(t, e->name, e);
    if (candidates.empty()) return nullptr;
    std::string scope(namespaceOfClass(cls));
    KdbrEntity probe = *e;
    probe.scope = scope.c_str();
    if (!keepVisible(t, &probe, candidates)) {
        // Seen where it or a declaration joined to it is in a file the call
        // sees.
        const std::unordered_set<const KdbfFile*>& included = includedBy(t, e->file);
        auto seen = [&](const KdbrEntity* f) {
            const KdbrEntity* q = f;
            for (int n = 0; q && n < 256; n++) {
                if ((q == f || q->representative == f) && (q->file == e->file || included.count(q->file))) return true;
                q = q->samename;
                if (q == f) break;
            }
            return false;
        };
        candidates.erase(
            std::remove_if(candidates.begin(), candidates.end(), [&](const KdbrEntity* f) { return !seen(f); }),
            candidates.end());
    }
    return candidates.empty() ? nullptr : bestOverload(t, e, candidates);
}

std::vector<KdbrEntity*> firstClassMembers(Tables& t, Ring* r, ClassKey cls)
{
    std::vector<KdbrEntity*> members;
    Node* first = r ? memberInClass(t, r, cls) : nullptr;
    if (!first) return members;
    for (size_t k : ringMembersOfKey(t, r, keyOf(t, first->parent))) members.push_back(r->nodes[k].entity);
    return members;
}

const KdbrEntity* enclosingClassOf(const KdbrEntity* cls)
{
    return cls && isClassLike(cls->parent) ? cls->parent : nullptr;
}

bool declaredIn(const KdbrEntity* n, const KdbrEntity* cls)
{
    return n->parent && cls && (n->parent == cls || textEq(n->parent->name, cls->name));
}

Node* memberInEnclosing(Tables& t, Ring* r, KdbrEntity* cls, const KdbrEntity* call)
{
    Node* n = memberInClass(t, r, keyOf(t, cls), call);
    for (KdbrEntity* outer = cls->parent; !n && outer && isClassLike(outer); outer = outer->parent)
        n = memberInClass(t, r, keyOf(t, outer), call);
    return n;
}

// The member function of the name in the class of that name or, breadth
// first, in its bases; else the function of the name that is no member (a
// call the file took for a member may call a free function).
// The class a qualifier that names no class stands for where it is a
// member alias of the class of a member function that calls e
// (CharPointerType::f() in a member body of String): the class the alias
// names; else an empty key.
ClassKey callerMemberAlias(Tables& t, KdbrEntity* e)
{
    const KdbrEntity* q = e->parent;
    if (!q || !q->name || kdbKindIsResolvedCode(q->kind) || !t.nestedTypes.count(q->name)) return {};
    auto aliased = [&](const KdbrEntity* in) {
        std::string_view named = memberAliasTarget(t, q->name, in);
        return named.empty() ? ClassKey() : operandClass(t, named);
    };
    // Qualified by a class the class lookup found (b::Box::value_type,
    // BB::value_type of a typedef of b::Box): the member typedef that class
    // declares stands for the qualified name, and names the class its
    // target finds where the typedef is declared; never another class's
    // typedef of the name.
    if (q->parent && q->parent->name &&
        (isClassLike(q->parent) || kdbKindCategory(int(q->parent->kind)) == KDB_CATEGORY_TYPE)) {
        KdbrEntity* alias = classMemberType(t, classOf(t, q->parent, 0), q->name);
        if (isTypedef(alias))
            if (ClassKey k = keyOf(t, alias); k.cls) return k;
    }
    // Qualified by its class (String::CharPointerType::f(), also where a
    // class of the alias's name is declared elsewhere: Task::Listener is
    // Task's).
    if (q->parent && q->parent->name &&
        (isClassLike(q->parent) || kdbKindCategory(int(q->parent->kind)) == KDB_CATEGORY_TYPE))
        if (ClassKey k = aliased(q->parent); !k.empty()) return k;
    // Named alone: a class of the name found by lookup is not hidden here.
    if (t.classesByName.count(q->name)) return {};
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(e->samename ? e->samename : e, &list, nullptr);
    ClassKey found;
    for (uint32_t k = 1; k <= n && found.empty(); k++) {
        KdbrReference* ref = kdbrReferenceGet(list, k);
        const KdbrEntity* caller = ref->kind == KDB_REF_CALLBY ? ref->other : nullptr;
        for (const KdbrEntity* c = caller ? caller->parent : nullptr; c && c->name && isClassLike(c) && found.empty();
             c = c->parent)
            found = aliased(c);
    }
    kdbrReferenceListFree(list);
    return found;
}

// Whether a class a member call goes through is one of the standard
// library's: named under std (std::list, an object's type through an alias
// of std::list<T> too) and no class of the project.
static bool libraryClassOf(Tables& t, KdbrEntity* cls)
{
    const KdbrEntity* q = cls ? cls->parent : nullptr;
    if (!q || q->parent || !textEq(q->name, "std") || kdbKindIsResolvedCode(cls->kind) ||
        (!isClassLike(q) && kdbKindCategory(int(q->kind)) != KDB_CATEGORY_TYPE))
        return false;
    return !keyOf(t, cls).cls;
}

KdbrEntity* classMemberTarget(Tables& t, KdbrEntity* e)
{
    // A member of a library class (its.begin() of a std::list) is none of
    // the project's functions, never a free function of its name.
    if (libraryClassOf(t, e->parent)) return nullptr;
    // A member named through an object of a project class without a call
    // (o.m = x): the class's data member (or a base's), else its member
    // function of the name, never a free function.
    if (!hasCallArguments(e)) {
        ClassKey owner = keyOf(t, e->parent);
        if (Node* n = memberInClass(t, ringOf(t.variables, e->name), owner)) return n->entity;
        if (owner.cls) {
            Node* n = memberInClass(t, ringOf(t.functions, e->name), owner);
            return n ? n->entity : nullptr;
        }
    }
    Ring* r = ringOf(t.functions, e->name);
    if (ClassKey aliased = r ? callerMemberAlias(t, e) : ClassKey(); !aliased.empty())
        if (Node* n = memberInClass(t, r, aliased, e)) return n->entity;
    // No member and no function of every file has the name: a static
    // function of the calling file may (one of an anonymous namespace).
    if (!r) return hasCallArguments(e) ? overloadOf(t, e) : nullptr;
    // A call in a nested class's member body: the classes it is nested in,
    // outward, before the namespaces.
    Node* n = hasCallArguments(e) ? memberInEnclosing(t, r, e->parent, e) : memberInClass(t, r, keyOf(t, e->parent), e);
    if (n) return n->entity;
    if (KdbrEntity* f = hasCallArguments(e) ? namespaceQualifiedTarget(t, e) : nullptr) return f;
    if (hasCallArguments(e)) {
        ClassKey owner = keyOf(t, e->parent);
        return owner.cls ? memberBodyFreeCall(t, e, owner.cls) : overloadOf(t, e);
    }
    n = firstNonMember(r);
    return n ? n->entity : nullptr;
}

int accessOf(const KdbrEntity* holder)
{
    return textEq(holder->type, "->")     ? kArrow
           : textEq(holder->type, "[]")   ? kIndexed
           : textEq(holder->type, "[]->") ? kIndexedArrow
                                          : kDot;
}

// The free function begin(c) that takes an object of a class of the name
// (begin (const Iter&)), else null; the ring of begin is read once.
KdbrEntity* freeBeginOf(Tables& t, std::string_view cls)
{
    Ring* r = ringOf(t.functions, "begin");
    if (!r) return nullptr;
    if (t.freeBeginsRead != r->nodes.size()) {
        t.freeBegins.clear();
        t.freeBeginsRead = r->nodes.size();
        for (const Node& f : r->nodes) {
            if (!isFreeFunction(f.entity) || !f.entity->longname) continue;
            std::vector<std::string_view> params = listItems(f.entity->longname);
            if (params.size() != 1) continue;
            TypeShape shape = shapeOf(params[0]);
            if (shape.pointers) continue;
            // Keyed by a view of the long name, which the entity keeps.
            std::string_view name = bareName(shape.base);
            size_t at = params[0].find(name);
            if (at != std::string_view::npos) t.freeBegins.emplace(params[0].substr(at, name.size()), f.entity);
        }
    }
    auto found = t.freeBegins.find(cls);
    return found == t.freeBegins.end() ? nullptr : found->second;
}

// The class of one element of an object of a project class, where it is
// indexed or ranged over: what its operator[] returns, else what its
// begin() points to.
ClassKey elementClassOf(Tables& t, const ClassKey& owner)
{
    if (owner.empty()) return {};
    for (const char* name : {"operator[ ]", "begin"}) {
        Node* n = memberInClass(t, ringOf(t.functions, name), owner);
        KdbrEntity* f = n ? n->entity : nullptr;
        // A range-for over a class without a member begin() calls the
        // begin(c) its argument's class finds: a free one taking the class.
        if (!f && name[0] == 'b') f = freeBeginOf(t, owner.name);
        ClassKey k = f ? typeClassName(t, f, kDot) : ClassKey();
        // begin() of an iterator class: the element its operator* gives.
        std::string_view result = f ? returnTypeOf(f->type) : std::string_view();
        if (!k.empty() && name[0] == 'b' && result.find('*') == std::string_view::npos) {
            Node* star = memberInClass(t, ringOf(t.functions, "operator*"), k);
            k = star ? typeClassName(t, star->entity, kDot) : ClassKey();
        }
        if (!k.empty()) return k;
    }
    return {};
}

ClassKey instanceAccessClass(Tables& t, const ClassKey& templ, std::string_view instance, int access)
{
    if (templ.empty()) return {};
    for (const char* name : {"operator->", "operator[ ]", "begin"}) {
        if ((access == kArrow) != (strcmp(name, "operator->") == 0)) continue;
        Node* m = memberInClass(t, ringOf(t.functions, name), templ);
        ClassKey a = m && m->entity->type
                         ? instanceArgumentClass(t, instance, m->entity->parent, returnTypeOf(m->entity->type))
                         : ClassKey();
        // begin() giving an iterator of a class template: what its
        // operator* gives through the iterator's instance.
        if (a.empty() && m && name[0] == 'b' && (access == kIndexed || access == kIndexedArrow)) {
            TypeShape element = shapeOf(instanceIteratorElement(t, instance, m->entity, templ));
            if (element.base != "?" && !element.base.empty() && element.pointers == (access == kIndexedArrow ? 1 : 0))
                a = classNamedFrom(t, element.base, m->entity->parent);
        }
        if (!a.empty()) return a;
    }
    return {};
}

// The name of the class an object's or function's declared type names:
// the last type it is typed by (after qualifiers); a smart pointer's
// argument only through "->" and a container's only through "[]", since
// "." reaches their own members; an element of anything else has a type not
// known here. The list holds the references of every entity linked to it,
// file by file: their types must name one class.
ClassKey typeClassName(Tables& t, KdbrEntity* obj, int outerAccess)
{
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(obj, &list, nullptr);
    ClassKey cls;
    KdbrEntity* last = nullptr;
    // kSmartElements: a container of smart pointers, typed by the
    // container, the smart pointer, then the class it points to.
    enum { kPlain, kSmart, kContainer, kSmartElements } mode = kPlain;
    static int depth = 0;  // elements of elements' classes
    bool several = false;
    KdbfFile* file = nullptr;
    auto endOfFile = [&]() {
        // "->" on an element of anything else: as on the element, whose
        // class a pointer's is.
        int access = outerAccess == kIndexedArrow && mode != kSmartElements ? kIndexed : outerAccess;
        int wanted = mode == kSmart             ? kArrow
                     : mode == kContainer       ? kIndexed
                     : mode == kSmartElements   ? kIndexedArrow
                     : access == kIndexed       ? -1
                                                : access;
        // A member typedef of a class template named through an instance
        // (Holder<Item>::pointer p): the class its target names there.
        const KdbrEntity* alias = last && last->representative ? last->representative : last;
        std::string memberType = mode == kPlain && isTypedef(alias) && alias->parent && isClassLike(alias->parent) &&
                                         access != kIndexed && access != kIndexedArrow
                                     ? instanceMemberType(t, objectInstance(t, obj), alias)
                                     : std::string();
        ClassKey c = !memberType.empty() ? classNamedFrom(t, shapeOf(memberType).base, last->parent) : ClassKey();
        // Where the instance's arguments name no class the database knows
        // (a parameter of an enclosing template), the typedef's own target.
        if (c.empty()) {
            memberType.clear();
            if (access == wanted) c = keyOf(t, last);
        }
        // An element of an array or of what a pointer points to (T a[4],
        // T* p; T* ps[4] through "->"): the class the type names.
        if (c.empty() && mode == kPlain && access == kIndexed && last && obj->type) {
            TypeShape shape = shapeOf(declaredTypeOf(obj->type));
            if (shape.pointers + shape.arrays == (outerAccess == kIndexedArrow ? 2 : 1)) c = keyOf(t, last);
        }
        // An element of an object of a project class (m[i], a range-for's).
        if (c.empty() && mode == kPlain && access == kIndexed && last && depth < 4) {
            depth++;
            c = elementClassOf(t, keyOf(t, last));
            // Of a typedef of a container or of another typedef (using
            // segments_type = std::vector<Seg *>): an element of what it
            // names, as its own type says.
            if (c.empty() && isTypedef(alias) && alias != obj)
                c = typeClassName(t, const_cast<KdbrEntity*>(alias), outerAccess);
            std::string_view full = isTypedef(alias) ? scopeLine(alias, kKdbTemplateArguments) : std::string_view();
            if (c.empty() && full.data()) {
                std::string element = libraryElementType(t, shapeOf(full).base);
                TypeShape shape = shapeOf(element);
                if (element != "?" && !shape.arrays && shape.pointers == (outerAccess == kIndexedArrow ? 1 : 0))
                    c = classNamedFrom(t, shape.base, alias->parent ? alias->parent : alias);
            }
            depth--;
        }
        // "->" on an object of an alias of a library smart pointer (using
        // Option_p = std::unique_ptr<Option>), or on an element of a
        // container of them: the class it points to, as the alias's own
        // type says.
        if (last && isTypedef(alias) && ((mode == kPlain && access == kArrow) ||
                                         (mode == kContainer && outerAccess == kIndexedArrow))) {
            std::string_view full = scopeLine(alias, kKdbTemplateArguments);
            TypeShape shape = shapeOf(full.data() ? libraryPointee(t, shapeOf(full).base) : std::string("?"));
            if (shape.base != "?" && !shape.pointers && !shape.arrays) {
                ClassKey p = classNamedFrom(t, shape.base, alias->parent ? alias->parent : alias);
                if (!p.empty()) c = p;
            }
        }
        // Through a class template's instance: what its operator-> or its
        // element gives, where that is one of its parameters.
        bool throughInstance = access == kIndexed || (access == kArrow && obj->type && !strchr(obj->type, '*'));
        std::string instance = memberType.empty() && mode == kPlain && last && throughInstance ? instanceOf(t, obj)
                                                                                               : std::string();
        if (!instance.empty()) {
            ClassKey templ = keyOf(t, last);
            // An alias of the instance (using Ptr = Holder<Item>): the
            // template it names.
            if (templ.empty() && isTypedef(last) && last->type)
                templ = operandClass(t, shapeOf(declaredTypeOf(last->type)).base);
            ClassKey a = instanceAccessClass(t, templ, instance, access);
            if (!a.empty()) c = a;
        }
        // "->" on an object of a class with an operator->: the class that
        // returns.
        if (instance.empty() && memberType.empty() && mode == kPlain && access == kArrow && last && obj->type &&
            !strchr(obj->type, '*') && depth < 4) {
            ClassKey k = keyOf(t, last);
            Node* m = k.cls ? memberInClass(t, ringOf(t.functions, "operator->"), k) : nullptr;
            if (m) {
                depth++;
                ClassKey a = typeClassName(t, m->entity, kDot);
                depth--;
                if (!a.empty()) c = a;
            }
        }
        if (!c.empty() && !cls.empty() && c != cls) several = true;
        if (!c.empty()) cls = c;
        last = nullptr;
        mode = kPlain;
    };
    for (uint32_t i = 1; i <= n; i++) {
        KdbrReference* r = kdbrReferenceGet(list, i);
        if (r->kind != KDB_REF_TYPED || !r->other || !r->other->name) continue;
        if (r->file != file) {
            endOfFile();
            file = r->file;
        }
        std::string_view name = r->other->name;
        if (cppIsSmartPointer(name) && mode == kContainer && !last) {
            mode = kSmartElements;
        } else if (cppIsSmartPointer(name) || cppIsElementContainer(name)) {
            mode = cppIsSmartPointer(name) ? kSmart : kContainer;
            last = nullptr;
        } else {
            last = r->other;
        }
    }
    endOfFile();
    kdbrReferenceListFree(list);
    return several ? ClassKey() : cls;
}

// A data member reached through an object the using file does not show
// (g.exprs of another file's g, Holder::s.exprs): the holder's parent is
// the unknown object standing for that object, typed as the declaration
// the file sees and the definition the program has give it (holderClass);
// the data member of the holder's name in that class or a base, else null.
// Such chains are as long as the expression the analyzer read, each step
// an object of its own: the walk ends with them.
ClassKey holderClass(Tables& t, KdbrEntity* holder);
static KdbrEntity* dataMemberOfHolder(Tables& t, KdbrEntity* holder)
{
    ClassKey owner = holderClass(t, holder->parent);
    Ring* members = owner.empty() ? nullptr : ringOf(t.variables, holder->name);
    Node* member = members ? memberInClass(t, members, owner) : nullptr;
    return member ? member->entity : nullptr;
}

KdbrEntity* holderDeclaration(Tables& t, KdbrEntity* holder)
{
    KdbrEntity* owner = holder->parent;
    if (!owner) return nullptr;
    int category = kdbKindCategory(int(owner->kind));
    if (category == KDB_CATEGORY_OBJECT && !kdbEntityIsUnknown(owner)) return owner;
    if (category == KDB_CATEGORY_OBJECT) return dataMemberOfHolder(t, holder);
    if (!owner->name || (category != KDB_CATEGORY_CLASS && category != KDB_CATEGORY_TYPE)) return nullptr;
    Node* member = memberInClass(t, ringOf(t.variables, holder->name), keyOf(t, owner));
    return member ? member->entity : nullptr;
}

ClassKey holderClass(Tables& t, KdbrEntity* holder)
{
    int access = accessOf(holder);
    KdbrEntity* owner = holder->parent;
    // An element of an object of a class (named as the class, which no
    // data member of it can be): what its operator[] or begin() gives.
    if (access == kIndexed && owner && owner->name && holder->name && textEq(owner->name, holder->name) &&
        (isClassLike(owner) || kdbKindCategory(int(owner->kind)) == KDB_CATEGORY_TYPE))
        return elementClassOf(t, keyOf(t, owner));
    // An element of a call's result (named as the call: a range-for's over
    // f()): the element of what the function called returns.
    if ((access == kIndexed || access == kIndexedArrow) && owner && owner->name && holder->name &&
        textEq(owner->name, holder->name) &&
        (owner->kind == KDB_ENT_UNKNOWN_MEMBER || kdbKindCategory(int(owner->kind)) == KDB_CATEGORY_FUNCTION)) {
        KdbrEntity* f = owner->representative;
        // A constructor's call makes an object of its class (for (auto& e :
        // Iter (3))).
        if (f && access == kIndexed && isMember(f) && f->parent && textEq(f->name, f->parent->name))
            return elementClassOf(t, keyOf(t, f->parent));
        return f && f->name && !kdbEntityIsUnknown(f) ? typeClassName(t, f, access) : ClassKey();
    }
    // The object its file declares that it stands in for, or a data member
    // of its owner class: that object's class.
    if (KdbrEntity* declared = holderDeclaration(t, holder)) {
        ClassKey c = typeClassName(t, declared, access);
        // A data member of a class template typed by one of its parameters
        // (T v, T* p), reached through an object of one of its instances
        // (Box<Item> b; b.v) or of a class deriving from one (a class's
        // object the analyzer records as its class: Fixed f; f.v): the
        // class the argument of the instance of the member's class names
        // there, named from where the object is declared.
        if (!c.cls && owner && owner->name && isMember(declared) && declared->type && declared->parent &&
            declared->parent->name && (access == kDot || access == kArrow)) {
            bool object = kdbKindCategory(int(owner->kind)) == KDB_CATEGORY_OBJECT;
            const KdbrEntity* use = object && kdbEntityIsUnknown(owner) ? holderDeclaration(t, owner) : nullptr;
            if (!object && (isClassLike(owner) || kdbKindCategory(int(owner->kind)) == KDB_CATEGORY_TYPE)) use = owner;
            std::string instance =
                use ? ownerInstance(t, object ? objectInstance(t, use) : std::string(owner->name), declared->parent, use)
                    : std::string();
            TypeShape shape = shapeOf(declaredTypeOf(declared->type));
            std::string argument =
                instance.empty() ? instance
                                 : instanceArgumentAt(instance, templateParameterIndex(t, shape.base, declared->parent));
            TypeShape named = shapeOf(argument);
            ClassKey a = !argument.empty() && !shape.arrays && !named.arrays &&
                                 shape.pointers + named.pointers == (access == kArrow ? 1 : 0)
                             ? classNamedFrom(t, named.base, use)
                             : ClassKey();
            if (!a.empty()) c = a;
        }
        return c;
    }
    // A data member of an object of another file is no object of its own.
    if (owner && kdbKindCategory(int(owner->kind)) == KDB_CATEGORY_OBJECT) return {};
    Ring* vars = ringOf(t.variables, holder->name);
    if (!vars) return {};
    std::string key(1, char('0' + access));
    key += holder->name;
    auto known = t.globalClass.find(key);
    if (known != t.globalClass.end()) return known->second.empty() ? visibleGlobalClass(t, vars, holder, access) : known->second;
    // Global objects of the name (static ones of several files may be
    // several): bound only when their types name one class. A node read as
    // a use only (unknown) may stand for a declaration linked to it, whose
    // type its reference list shows.
    ClassKey cls;
    for (const Node& n : vars->nodes) {
        if (isMember(n.entity)) continue;
        ClassKey c = typeClassName(t, n.entity, access);
        if (c.empty() && kdbEntityIsUnknown(n.entity)) continue;
        if (c.empty() || (!cls.empty() && c != cls)) {
            cls = {};
            break;
        }
        cls = c;
    }
    t.globalClass.emplace(std::move(key), cls);
    return cls.empty() ? visibleGlobalClass(t, vars, holder, access) : cls;
}

// The declared type of the object an unknown object of a call stands for
// (holderDeclaration); else empty.
std::string_view holderMemberType(Tables& t, KdbrEntity* holder)
{
    const KdbrEntity* declared = holderDeclaration(t, holder);
    return declared && declared->type ? declared->type : "";
}

// Whether the data member an unknown object of another file stands for is
// declared const as the call reaches it: "const W" through ".", "const W *"
// through "->" (a const pointer, "W * const", is to a non-const object).
bool holderIsConst(Tables& t, KdbrEntity* holder)
{
    std::string_view type = holderMemberType(t, holder);
    if (type.substr(0, 6) != "const ") return false;
    size_t stars = size_t(std::count(type.begin(), type.end(), '*'));
    int access = accessOf(holder);
    return access == kArrow ? stars == 1 : access == kDot && stars == 0 && type.find('&') == std::string_view::npos;
}

// The call e as one through a const object (its arguments followed by
// " const") or through a non-const one (without it): e itself where it
// already is so, else probe, a copy whose text args keeps.
const KdbrEntity* callThroughConst(const KdbrEntity* e, bool constObject, KdbrEntity& probe, std::string& args)
{
    if (constObjectCall(e) == constObject) return e;
    std::string_view text = e->type;
    args = constObject ? std::string(text).append(" const") : std::string(text.substr(0, text.size() - 6));
    probe = *e;
    probe.type = args.c_str();
    return &probe;
}

// A call through an unknown object of another file, as through a const
// object where the member it stands for is const: declared so, or named in
// a const member function unless mutable or static. e itself, or probe.
const KdbrEntity* holderCall(Tables& t, const KdbrEntity* e, KdbrEntity& probe, std::string& args)
{
    if (!hasCallArguments(e)) return e;
    bool constObject = constObjectCall(e);
    if (!constObject) {
        constObject = holderIsConst(t, e->parent);
    } else {
        std::string_view declared = holderMemberType(t, e->parent);
        constObject = declared.substr(0, 8) != "mutable " && declared.substr(0, 7) != "static ";
    }
    return callThroughConst(e, constObject, probe, args);
}

// A call through an object another file declares: e's parent is an unknown
// object standing for it, whose parent (if any) is the class the call was
// read in. The object is that class's data member (or a base's), else the
// one global object of the name; the call binds to the member function of
// the class the object's type names, or a base's. A free function of the
// name is no target here: the object names the class.
// The ring of the members a member reference may name: functions for a
// call, data members for a name without one (o.m = x, f().m, p->m).
static Ring* memberRing(Tables& t, const KdbrEntity* e)
{
    return ringOf(hasCallArguments(e) ? t.functions : t.variables, e->name);
}

KdbrEntity* objectMemberTarget(Tables& t, KdbrEntity* e)
{
    KdbrEntity probe;
    std::string args;
    Node* n = memberInClass(t, memberRing(t, e), holderClass(t, e->parent), holderCall(t, e, probe, args));
    return n ? n->entity : nullptr;
}

// The class a call's result is an object of: for a constructor (a member
// named as its class, or an unknown function named as a class of the
// project) that class; else the class that every function of the name in
// the called function's class (for a free function: every free function of
// the name) declares as its type, overloads agreeing.
ClassKey resultClassOf(Tables& t, KdbrEntity* r, KdbrEntity* used, const ClassKey* owner)
{
    bool member = owner != nullptr;
    ClassKey cls;
    // A call bound to a function of the project: that function's type; a
    // data member reached through a result: the member's type.
    int category = kdbKindCategory(int(r->kind));
    if (!kdbEntityIsUnknown(r) && (category == KDB_CATEGORY_FUNCTION || category == KDB_CATEGORY_OBJECT)) {
        cls = typeClassName(t, r, kDot);
        if (!cls.empty() || category == KDB_CATEGORY_OBJECT) return cls;
    }
    if (Ring* ring = ringOf(t.functions, r->name)) {
        for (const Node& n : ring->nodes) {
            if (member ? !(n.parent && keyOf(t, n.parent) == *owner) : isMember(n.entity)) continue;
            ClassKey c = typeClassName(t, n.entity, kDot);
            if (c.empty() && kdbEntityIsUnknown(n.entity)) continue;
            if (c.empty() || (!cls.empty() && c != cls)) return {};
            cls = c;
        }
    }
    if (cls.empty() && (r->kind == KDB_ENT_UNKNOWN_FUNCTION || (member && kdbEntityIsUnknown(r)))) {
        bool ownerIsClass = owner && (owner->cls || t.classes.count(owner->name));
        // A constructor call: the class its name finds where it is called.
        if (!ownerIsClass && t.classesByName.count(r->name)) {
            KdbrEntity* c = classOf(t, used, 0);
            return c ? ClassKey{c, c->name} : ClassKey{};
        }
        if (!ownerIsClass && lookup(t.classes, r->name)) return ClassKey{nullptr, r->name};
    }
    return cls;
}

ClassKey resultClassName(Tables& t, KdbrEntity* fn)
{
    KdbrEntity* r = fn->representative;
    if (!r || !r->name) return {};
    bool member = isMember(r);
    if (member && !(r->parent && r->parent->name)) return {};
    ClassKey owner = member ? keyOf(t, r->parent) : ClassKey();
    if (member && owner.empty()) return {};
    if (member && textEq(r->parent->name, r->name)) return owner;
    // A member of a class template's instance returning one of its
    // parameters: the class the object's type gives it.
    if (member && r->type) {
        const KdbrEntity* templ = owner.cls ? owner.cls : r->parent;
        std::string_view returned = returnTypeOf(r->type);
        const KdbrEntity* object =
            templateParameterIndex(t, shapeOf(returned).base, templ) >= 0 ? calledObject(t, fn) : nullptr;
        ClassKey a =
            object ? instanceArgumentClass(t, calledInstance(t, fn, object), templ, returned, object) : ClassKey();
        if (!a.empty()) return a;
    }
    // A function template returning one of its own type parameters: the
    // class the call's written template arguments, or its arguments, make
    // it (make<Item>().f(), find(items)->f()); nothing where they make it
    // no class of the project.
    if (!kdbEntityIsUnknown(r) && r->type && fn->type) {
        std::string typed = templateCallResultType(t, r, fn->type, fn);
        if (typed != "?") {
            TypeShape shape = shapeOf(typed);
            return shape.pointers > 1 || shape.arrays ? ClassKey() : operandClass(t, shape.base);
        }
    }
    std::string key(1, kdbEntityIsUnknown(r) ? '?' : '=');
    // What an unknown function's name finds depends on where it is called;
    // a function of the project's result is its own type.
    if (kdbEntityIsUnknown(r) && !member) key += std::to_string(reinterpret_cast<uintptr_t>(fn));
    if (!kdbEntityIsUnknown(r)) key += std::to_string(reinterpret_cast<uintptr_t>(r));
    if (owner.cls)
        key += std::to_string(reinterpret_cast<uintptr_t>(owner.cls));
    else if (member)
        key.append(1, ':').append(owner.name);
    key += '\0';
    key += r->name;
    auto known = t.resultClass.find(key);
    if (known != t.resultClass.end()) return known->second;
    ClassKey cls = resultClassOf(t, r, fn, member ? &owner : nullptr);
    t.resultClass.emplace(std::move(key), cls);
    return cls;
}

// A member that a data member of a call's result does not have, where the
// call goes on through "->" (f().m->g(), m a smart pointer or an instance of
// a class template with an operator->): the member of the class that "->"
// on m gives, as for a data member named through an object.
static Node* resultDataMemberArrow(Tables& t, Ring* ring, KdbrEntity* member, const ClassKey& cls,
                                   const KdbrEntity* call)
{
    if (!ring || !member || kdbEntityIsUnknown(member) || kdbKindCategory(int(member->kind)) != KDB_CATEGORY_OBJECT)
        return nullptr;
    ClassKey to = typeClassName(t, member, kArrow);
    return !to.empty() && to != cls ? memberInClass(t, ring, to, call) : nullptr;
}

// The class "->" on a function's result reaches where the function returns
// a library smart pointer (std::shared_ptr<C>, its scope's template
// arguments line): C as the function's own scope finds it; none where C is
// a parameter of the template the function is or is a member of.
static ClassKey smartPointeeOfResult(Tables& t, const KdbrEntity* f)
{
    if (!f || !f->scope || kdbEntityIsUnknown(f) || kdbKindCategory(int(f->kind)) != KDB_CATEGORY_FUNCTION)
        return {};
    std::string_view line = scopeLine(f, kKdbTemplateArguments);
    if (!line.data()) return {};
    TypeShape shape = shapeOf(line);
    std::string_view base = shape.base;
    size_t angle = base.find('<');
    if (shape.pointers || shape.arrays || angle == std::string_view::npos || base.back() != '>' ||
        !cppIsSmartPointer(bareName(base.substr(0, angle))))
        return {};
    std::string_view inner = trimBlanks(base.substr(angle + 1, base.size() - angle - 2));
    if (inner.substr(0, 6) == "const ") inner.remove_prefix(6);
    if (inner.empty() || inner.find_first_of(",<>*&( ") != std::string_view::npos || templateParameterAt(t, inner, f))
        return {};
    std::string_view scoped = scopedTypeName(t, inner, f);
    return operandClass(t, scoped.empty() ? inner : scoped);
}

// The type "*" gives of the one operand of a unary operator* that no
// operator function of the project takes ("(X)~" of a range-for's element
// over a pointer or a library iterator that begin() returns): what the
// operand points to, else "?".
static std::string builtinDerefType(Tables& t, const KdbrEntity* fn)
{
    if (!fn || !fn->name || !textEq(fn->name, "operator*") || !fn->type) return "?";
    const KdbrEntity* r = fn->representative;
    if (r && !kdbEntityIsUnknown(r) && kdbKindCategory(int(r->kind)) == KDB_CATEGORY_FUNCTION) return "?";
    std::vector<std::string_view> args = listItems(fn->type);
    if (args.size() != 1 || args[0].size() < 2) return "?";
    std::string fact = "={" + std::string(args[0]) + "}::operator*()";
    return std::string(argumentTypeOf(t, fact, fn));
}

// A call through a call's result: e's parent is the function called.
KdbrEntity* resultMemberTarget(Tables& t, KdbrEntity* e)
{
    // A call through a const result chooses as through a const object: a
    // const C or const C& (f().g()), or a pointer to const C (f()->g(), the
    // result of a const overload that a const object chose), not a const
    // pointer to a non-const C (C* const).
    KdbrEntity probe;
    std::string args;
    const KdbrEntity* call = e;
    const KdbrEntity* f = e->parent->representative;
    if (f && f->type && hasCallArguments(e)) {
        TypeShape result = shapeOf(returnTypeOf(f->type));
        if (result.constBase && result.pointers <= 1 && !result.arrays) call = callThroughConst(e, true, probe, args);
    }
    Ring* ring = memberRing(t, e);
    ClassKey cls = resultClassName(t, e->parent);
    // f()->g() of a function returning a library smart pointer (or an
    // object of another type whose "->" the type's references tell): the
    // class "->" on the result reaches, which "." on it does not.
    bool arrow = e->scope && textEq(e->scope, kKdbThroughArrow);
    if (cls.empty() && arrow) cls = smartPointeeOfResult(t, f);
    // *it of a pointer or a library iterator (a range-for's element): the
    // class it points to, const where that is.
    if (cls.empty() && !arrow) {
        std::string pointee = builtinDerefType(t, e->parent);
        TypeShape shape = shapeOf(pointee);
        if (pointee != "?" && !shape.pointers && !shape.arrays) {
            cls = operandClass(t, shape.base);
            if (shape.constBase && hasCallArguments(e) && call == e) call = callThroughConst(e, true, probe, args);
        }
    }
    Node* n = memberInClass(t, ring, cls, call);
    if (!n && ring && cls.cls && f && !kdbEntityIsUnknown(f) && kdbKindCategory(int(f->kind)) == KDB_CATEGORY_FUNCTION) {
        // A member the result's class does not have is reached by "->"
        // through its operator-> (f()->g() of a smart pointer the project
        // defines): in the class that returns, read through the instance
        // the function returns where it returns one of its parameters.
        if (Node* arrow = memberInClass(t, ringOf(t.functions, "operator->"), cls)) {
            std::string instance = instanceOf(t, f);
            ClassKey to = instance.empty() ? ClassKey() : instanceAccessClass(t, cls, instance, kArrow);
            if (to.empty()) to = typeClassName(t, arrow->entity, kDot);
            if (!to.empty() && to != cls) n = memberInClass(t, ring, to, call);
        }
    }
    if (!n && hasCallArguments(e)) n = resultDataMemberArrow(t, ring, e->parent->representative, cls, call);
    return n ? n->entity : nullptr;
}

ClassKey dataMemberClass(Tables& t, std::string_view cls, std::string_view member, int access)
{
    auto vars = t.variables.find(member);
    ClassKey key = operandClass(t, cls);
    Node* n = vars == t.variables.end() || key.empty() ? nullptr : memberInClass(t, &vars->second, key);
    return n ? typeClassName(t, n->entity, access) : ClassKey();
}

const KdbrEntity* dataMemberOf(Tables& t, std::string_view cls, std::string_view member)
{
    auto vars = t.variables.find(member);
    ClassKey key = operandClass(t, cls);
    Node* n = vars == t.variables.end() || key.empty() ? nullptr : memberInClass(t, &vars->second, key);
    return n ? n->entity : nullptr;
}

std::string_view dataMemberType(Tables& t, std::string_view cls, std::string_view member)
{
    const KdbrEntity* m = dataMemberOf(t, cls, member);
    if (!m || !m->type) return "?";
    std::string_view type = declaredTypeOf(m->type);
    if (type.empty()) return "?";
    // A type its class declares: named through the class.
    std::string qualified = qualifiedMemberType(t, type, m->parent);
    if (qualified == type) return type;
    std::string cacheKey = "\x01^";  // a key no argument's text is
    cacheKey.append(cls).append("::").append(member);
    return t.resultTypes.emplace(std::move(cacheKey), std::move(qualified)).first->second;
}

// The place of name among the type parameters of the class template cls
// (its definition's), else -1.
int templateParameterIndex(Tables& t, std::string_view name, const KdbrEntity* cls)
{
    const size_t mark = sizeof(kKdbTemplateParameters) - 1;
    if (cls && !cls->scope) cls = classOf(t, const_cast<KdbrEntity*>(cls), 0);
    if (!cls || !cls->scope || strncmp(cls->scope, kKdbTemplateParameters, mark) != 0) return -1;
    for (int alias = 0; alias < 2; alias++) {
        int at = 0;
        std::string_view line(cls->scope + mark);
        for (std::string_view rest = line.substr(0, line.find('\n')); !rest.empty(); at++) {
            size_t blank = rest.find(' ');
            if (rest.substr(0, blank) == name) return at;
            rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        }
        // A member alias of a parameter (using ReferencedType = ObjectType;).
        auto nested = t.nestedTypes.find(name);
        if (nested == t.nestedTypes.end()) return -1;
        std::string_view named;
        for (const KdbrEntity* n : nested->second)
            if (isTypedef(n) && n->type && n->parent && (n->parent == cls || textEq(n->parent->name, cls->name)))
                named = declaredTypeOf(n->type);
        if (named.empty() || named.find_first_of("*&<(") != std::string_view::npos) return -1;
        name = named;
    }
    return -1;
}

// Each line of an entity's scope that starts with mark, without it, in
// order, until visit returns true.
template <class Visit>
static void visitScopeLines(const KdbrEntity* e, std::string_view mark, Visit visit)
{
    if (!e || !e->scope) return;
    std::string_view scope(e->scope);
    for (size_t at = 0; at < scope.size();) {
        size_t end = scope.find('\n', at);
        std::string_view line = scope.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (line.substr(0, mark.size()) == mark && visit(line.substr(mark.size()))) return;
        if (end == std::string_view::npos) return;
        at = end + 1;
    }
}

// The lines of a class's scope that start with mark, each without it, in
// order.
static std::vector<std::string_view> classScopeLines(const KdbrEntity* cls, std::string_view mark)
{
    std::vector<std::string_view> lines;
    visitScopeLines(cls, mark, [&](std::string_view line) {
        lines.push_back(line);
        return false;
    });
    return lines;
}

std::string_view scopeLine(const KdbrEntity* e, std::string_view mark)
{
    std::string_view found;
    visitScopeLines(e, mark, [&](std::string_view line) {
        found = line;
        return true;
    });
    return found;
}

// The definition of a class, whose scope holds its template lines.
static const KdbrEntity* classDefinition(Tables& t, const KdbrEntity* cls)
{
    return cls && !cls->scope ? classOf(t, const_cast<KdbrEntity*>(cls), 0) : cls;
}

std::string templateDefaultAt(Tables& t, const KdbrEntity* cls, int at)
{
    std::vector<std::string_view> lines = classScopeLines(classDefinition(t, cls), kKdbTemplateDefaults);
    if (lines.empty() || at < 0) return {};
    std::string_view rest = lines[0];
    for (int k = 0; k < at; k++) {
        size_t comma = rest.find(" , ");
        if (comma == std::string_view::npos) return {};
        rest = rest.substr(comma + 3);
    }
    rest = rest.substr(0, rest.find(" , "));
    return rest == "?" ? std::string() : std::string(rest);
}

std::string inheritedInstance(Tables& t, std::string_view instance, const KdbrEntity* cls, std::string_view base)
{
    cls = classDefinition(t, cls);
    if (!cls || !cls->name) return {};
    std::string found;
    walkBases(t, ClassKey{const_cast<KdbrEntity*>(cls), cls->name}, instance,
              [&](const ClassKey&, int distance, const std::string& named) {
                  size_t angle = named.find('<');
                  if (distance == 0 || angle == std::string::npos ||
                      bareName(std::string_view(named).substr(0, angle)) != base)
                      return false;
                  found = named;
                  return true;
              });
    return found;
}

// The instance an object is of (instanceOf), else the type its
// declaration names ("Fixed", "Fixed::value_type"), a class's its name:
// through these a class that is no template reaches the instances of its
// bases.
static std::string objectInstance(Tables& t, const KdbrEntity* obj)
{
    std::string instance = instanceOf(t, obj);
    if (!instance.empty() || !obj || isTypedef(obj)) return instance;
    if (obj->name && (isClassLike(obj) || kdbKindCategory(int(obj->kind)) == KDB_CATEGORY_TYPE)) return obj->name;
    if (!obj->type || kdbKindCategory(int(obj->kind)) != KDB_CATEGORY_OBJECT) return instance;
    return shapeOf(declaredTypeOf(obj->type)).base;
}

std::string ownerInstance(Tables& t, std::string_view instance, const KdbrEntity* owner, const KdbrEntity* use)
{
    if (!owner || !owner->name || instance.empty()) return {};
    std::string_view templ = instance.substr(0, instance.find('<'));
    if (bareName(templ) == owner->name) return std::string(instance);
    ClassKey k = classNamedFrom(t, templ, use);
    return k.cls ? inheritedInstance(t, instance, k.cls, owner->name) : std::string();
}

bool classTemplateParameter(Tables& t, std::string_view name, const KdbrEntity* owner)
{
    for (int up = 0; owner && isClassLike(owner) && up < 16; owner = owner->parent, up++)
        if (templateParameterIndex(t, name, owner) >= 0) return true;
    return false;
}

std::string instanceOf(Tables& t, const KdbrEntity* obj)
{
    if (!obj) return {};
    // An object's, a typedef's and a member function's is its scope's first
    // line (a member function template's own parameters follow on one of
    // their own); a free function that is no template keeps its result's on
    // a line after its namespace's (a template's there is over its own
    // parameters, which a call deduces).
    std::string_view line = scopeLine(obj, kKdbTemplateArguments);
    bool freeFunction = kdbKindCategory(int(obj->kind)) == KDB_CATEGORY_FUNCTION && !isMember(obj);
    if (line.data() && (!freeFunction || !strstr(obj->scope, "\n" kKdbTemplateHeader))) {
        // An object's own words (static Ptr<Item> kept;) are no part of its
        // class.
        return std::string(declaredTypeOf(shapeOf(line).base));
    }
    if (!obj->type || isTypedef(obj)) return {};
    return aliasInstanceOf(t, shapeOf(declaredTypeOf(obj->type)).base, obj->parent);
}

ClassKey classNamedFrom(Tables& t, std::string_view name, const KdbrEntity* use)
{
    bool absolute = false;
    std::string_view ns = use ? namespaceOf(use, &absolute) : std::string_view();
    if (absolute) ns = {};
    // From the namespace of the use outward to the global one.
    ClassKey k;
    if (name.substr(0, 2) != "::" && name.find_first_of("<(") == std::string_view::npos &&
        forEachEnclosingNamespace(ns, [&](std::string_view at) {
            std::string path = "::";
            if (!at.empty()) path.append(at).append("::");
            path.append(name);
            k = scopedClassKey(t, path);
            return !k.empty();
        }))
        return k;
    return operandClass(t, name);
}

std::string instanceMemberType(Tables& t, std::string_view qualified, const KdbrEntity* named)
{
    const KdbrEntity* alias = named && named->representative ? named->representative : named;
    if (!isTypedef(alias) || !alias->name || !alias->type || strchr(alias->type, '(') || !alias->parent ||
        !alias->parent->name || !isClassLike(alias->parent))
        return {};
    // The qualifier ends at the last "::" outside an argument list.
    size_t cut = findTopLevel(qualified, "::", true);
    if (cut == std::string_view::npos || cut == 0 || qualified.substr(cut + 2) != alias->name) return {};
    // A typedef the class inherits from a base of template arguments: the
    // base's instance, its arguments those the class's instance makes them.
    std::string instance = ownerInstance(t, qualified.substr(0, cut), alias->parent, named);
    if (instance.empty() || instance.back() != '>') return {};
    std::string type = instanceResultType(t, instance, alias);
    return type == "?" ? std::string() : type;
}

std::string aliasInstanceOf(Tables& t, std::string_view base, const KdbrEntity* owner)
{
    size_t colon = base.rfind("::");
    std::string_view name = colon == std::string::npos ? base : base.substr(colon + 2);
    std::string_view outer = colon == std::string::npos ? std::string_view() : bareName(base.substr(0, colon));
    const KdbrEntity* alias = nullptr;
    auto nested = t.nestedTypes.find(name);
    if (nested != t.nestedTypes.end() && colon != std::string::npos) {
        for (const KdbrEntity* n : nested->second)
            if (isTypedef(n) && n->scope && n->parent && n->parent->name && outer == n->parent->name) alias = n;
    } else if (nested != t.nestedTypes.end()) {
        // Named alone: the owner's alias, else one of a class it is nested
        // in, from the inside out.
        for (const KdbrEntity* c = owner; c && c->name && !alias; c = enclosingClassOf(c))
            for (const KdbrEntity* n : nested->second)
                if (isTypedef(n) && n->scope && declaredIn(n, c)) alias = n;
    }
    if (!alias && colon == std::string::npos) alias = lookup(t.types, std::string(name).c_str());
    std::string_view line = isTypedef(alias) ? scopeLine(alias, kKdbTemplateArguments) : std::string_view();
    return line.data() ? shapeOf(line).base : std::string();
}

std::string instanceArgumentAt(std::string_view instance, int at)
{
    size_t open = instance.find('<');
    if (at < 0 || open == std::string_view::npos || instance.back() != '>') return {};
    std::string list = "(" + std::string(instance.substr(open + 1, instance.size() - open - 2)) + ")";
    std::vector<std::string_view> args = listItems(list.c_str());
    return at < int(args.size()) ? std::string(args[size_t(at)]) : std::string();
}

ClassKey instanceArgumentClass(Tables& t, std::string_view instance, const KdbrEntity* templ, std::string_view type,
                               const KdbrEntity* use)
{
    int at = type.empty() || instance.empty() ? -1 : templateParameterIndex(t, shapeOf(type).base, templ);
    // Of a derived template's instance, the base's it derives from; an
    // instance of a template the lookup does not relate to templ is read
    // as templ's.
    std::string owned = at < 0 ? std::string() : ownerInstance(t, instance, templ, templ);
    std::string argument = at < 0 ? std::string() : instanceArgumentAt(owned.empty() ? std::string(instance) : owned, at);
    return argument.empty() ? ClassKey() : classNamedFrom(t, shapeOf(argument).base, use);
}

std::string instanceArgument(Tables& t, const KdbrEntity* call, const KdbrEntity* f, std::string_view base)
{
    int at = f && isMember(f) ? templateParameterIndex(t, base, f->parent) : -1;
    const KdbrEntity* obj = at < 0 ? nullptr : calledObject(t, const_cast<KdbrEntity*>(call));
    return obj ? instanceArgumentAt(ownerInstance(t, calledInstance(t, const_cast<KdbrEntity*>(call), obj), f->parent, obj), at)
               : std::string();
}

std::string callInstance(Tables& t, const KdbrEntity* call, const KdbrEntity* f)
{
    if (!f || !isMember(f) || !f->parent) return {};
    const KdbrEntity* obj = calledObject(t, const_cast<KdbrEntity*>(call));
    return obj ? ownerInstance(t, calledInstance(t, const_cast<KdbrEntity*>(call), obj), f->parent, obj) : std::string();
}

// The instance the object a member call goes through (calledObject's) is
// of; through a call of a function template, its result read with what
// that call fixes of the template's own parameters (wrap<Item>().get():
// Holder<Item> of Holder<T> wrap()).
static std::string calledInstance(Tables& t, KdbrEntity* call, const KdbrEntity* object)
{
    std::string instance = objectInstance(t, object);
    const KdbrEntity* holder = call->parent;
    if (instance.empty() || !holder || holder->representative != object || !holder->type) return instance;
    return templateCallInstance(t, object, holder->type, holder, instance);
}

// The object a call of a member goes through, as declared: the call's
// parent where it is an object of its file, else the data member or the
// one global object an unknown object of another file stands for.
static const KdbrEntity* calledObject(Tables& t, KdbrEntity* call)
{
    KdbrEntity* holder = call ? call->parent : nullptr;
    // Through a call's result: the function called, whose result type it
    // records with its template arguments.
    if (holder && (holder->kind == KDB_ENT_UNKNOWN_MEMBER || kdbKindCategory(int(holder->kind)) == KDB_CATEGORY_FUNCTION)) {
        const KdbrEntity* f = holder->representative;
        return f && !kdbEntityIsUnknown(f) && !instanceOf(t, f).empty() ? f : nullptr;
    }
    // Through an object of a typedef of an instance the file does not show
    // (mat_Big& m; m.get(i, j)): the call is recorded on the type, whose
    // declaration names the instance.
    if (holder && (kdbKindCategory(int(holder->kind)) == KDB_CATEGORY_TYPE || isClassLike(holder))) {
        const KdbrEntity* alias = holder->representative ? holder->representative : holder;
        if (isTypedef(alias)) return !instanceOf(t, alias).empty() ? alias : nullptr;
        // An object of a class the file knows, recorded on its class (Fixed
        // f; f.get()): the class, whose bases' instances it reaches.
        return holder->name ? holder : nullptr;
    }
    if (!holder || kdbKindCategory(int(holder->kind)) != KDB_CATEGORY_OBJECT || !holder->name) return nullptr;
    if (!kdbEntityIsUnknown(holder)) return holder;
    if (const KdbrEntity* declared = holderDeclaration(t, holder)) return declared;
    Ring* vars = ringOf(t.variables, holder->name);
    if (!vars) return nullptr;
    const KdbrEntity* found = nullptr;
    for (const Node& n : vars->nodes) {
        if (isMember(n.entity) || kdbEntityIsUnknown(n.entity)) continue;
        if (found) return nullptr;
        found = n.entity;
    }
    return found;
}

KdbrEntity* classMemberType(Tables& t, KdbrEntity* outer, std::string_view name)
{
    auto nested = outer ? t.nestedTypes.find(name) : t.nestedTypes.end();
    if (nested == t.nestedTypes.end()) return nullptr;
    // The class's own, else a base's, breadth first, as C++ finds a member
    // type the class does not declare itself.
    KdbrEntity* found = nullptr;
    walkBases(t, ClassKey{outer, {}}, [&](const ClassKey& c, int) {
        if (!c.cls) return false;
        for (KdbrEntity* n : nested->second)
            if (n->parent == c.cls) {
                found = n->representative ? n->representative : n;
                return true;
            }
        return false;
    });
    return found;
}

// An unresolved type name: a type of the name, else the class its lookup
// finds (none where every class of the name is out of its sight), else a
// macro.
KdbrEntity* usedType(Tables& t, KdbrEntity* e)
{
    // Outer::Name: the type of that name declared in the class Outer names.
    if (e->name && e->parent && e->parent->name &&
        (isClassLike(e->parent) || kdbKindCategory(int(e->parent->kind)) == KDB_CATEGORY_TYPE)) {
        KdbrEntity* outer = classOf(t, e->parent, 0);
        if (KdbrEntity* n = classMemberType(t, outer, e->name)) return n;
        auto nested = outer ? t.nestedTypes.end() : t.nestedTypes.find(e->name);
        if (nested != t.nestedTypes.end())
            for (KdbrEntity* n : nested->second)
                if (textEq(n->parent->name, e->parent->name)) return n->representative ? n->representative : n;
    }
    // Of several namespaces' enumerations, typedefs or aliases of the name,
    // the one C++ finds from where it is used ("a::Color" used in a,
    // "::b::Color" named so, b::Color written where b is no class).
    for (auto* table : {&t.namespaceEnums, &t.namespaceTypedefs}) {
        auto same = e->name ? table->find(e->name) : table->end();
        if (same == table->end() || same->second.size() < 2) continue;
        KdbrEntity* chosen = nullptr;
        forEachWrittenNamespace(t, e, [&](std::string_view want) {
            for (KdbrEntity* x : same->second) {
                bool inner = false;
                if (namespaceOf(x, &inner) == want && declaredBefore(x, chosen)) chosen = x;
            }
            return chosen != nullptr;
        });
        if (chosen) return chosen;
        bool absolute = false;
        std::string_view ns = namespaceOf(e, &absolute);
        if (KdbrEntity* p = table == &t.namespaceEnums ? namespaceEnumeration(t, e->name, ns, absolute)
                                                        : namespaceTypedef(t, e->name, ns, absolute))
            return p;
    }
    if (KdbrEntity* p = lookup(t.types, e->name)) return p;
    if (e->name && t.classesByName.count(e->name)) {
        if (KdbrEntity* p = classOf(t, e, 0)) return p;
        if (KdbrEntity* p = lookup(t.unresolvedClasses, e->name)) return p;
    } else if (KdbrEntity* p = lookup(t.classes, e->name)) {
        return p;
    }
    return lookup(t.macros, e->name);
}

// The free functions a call of the name from a file may reach: those of
// every file, and the static ones of that file and of the files it includes.
std::vector<KdbrEntity*> freeCandidates(Tables& t, std::string_view name, const KdbrEntity* call)
{
    std::vector<KdbrEntity*> candidates;
    auto r = t.functions.find(name);
    if (r != t.functions.end())
        for (const Node& n : r->second.nodes)
            // (A function a file defines twice is one candidate.)
            if (isFreeFunction(n.entity) && (!n.entity->representative || n.entity->representative == n.entity))
                candidates.push_back(n.entity);
    auto s = t.staticFunctions.find(name);
    if (s != t.staticFunctions.end()) {
        const std::unordered_set<const KdbfFile*>* included = nullptr;
        for (const Node& n : s->second.nodes) {
            if (n.entity->file != call->file) {
                if (!included) included = &includedBy(t, call->file);
                if (!included->count(n.entity->file)) continue;
            }
            candidates.push_back(n.entity);
        }
    }
    return candidates;
}

bool endsWithScope(std::string_view full, std::string_view written)
{
    return !written.empty() && full.size() > written.size() + 2 &&
           full.substr(full.size() - written.size()) == written &&
           full.substr(full.size() - written.size() - 2, 2) == "::";
}

// The namespaces whose functions an argument's class brings in: those of
// the project's classes of its name (and of its qualifier, where written)
// at namespace scope.
void argumentNamespaces(Tables& t, std::string_view arg, std::vector<std::string_view>& out)
{
    // A name its file did not declare: an enumerator's enumeration; a data
    // member: its declared type; the address of one: a pointer to it.
    if (arg.substr(0, 1) == "@" || arg.substr(0, 1) == "^" || arg.substr(0, 2) == "&{") arg = argumentTypeOf(t, arg, nullptr);
    if (arg.substr(0, 1) == "%") arg.remove_prefix(1);  // an rvalue's type
    TypeShape shape = shapeOf(arg);
    std::string_view base = shape.base;
    if (base.substr(0, 2) == "::") base.remove_prefix(2);
    size_t cut = base.rfind("::");
    std::string_view name = cut == std::string_view::npos ? base : base.substr(cut + 2);
    std::string_view qualifier = cut == std::string_view::npos ? std::string_view() : base.substr(0, cut);
    auto add = [&](std::string_view ns) {
        if (std::find(out.begin(), out.end(), ns) == out.end()) out.push_back(ns);
    };
    bool found = false;
    auto named = t.classesByName.find(name);
    if (named != t.classesByName.end())
        for (const KdbrEntity* c : named->second) {
            if (!atNamespaceScope(t, c)) continue;
            std::string_view ns = namespaceOfClass(c);
            bool fits = qualifier.empty() || ns == qualifier || endsWithScope(ns, qualifier);
            if (fits) add(ns);
            found = found || fits;
        }
    if (found) return;
    // An enumeration: the namespace it is declared in (one nested in a
    // class: the class's), else what its written qualifier names: a class
    // (Outer::value) or a namespace (gfx::Color).
    auto type = t.types.find(name);
    if (type != t.types.end() && kdbKindInSet(KDB_SET_ENUM_TYPE, type->second->kind)) {
        bool absolute = false;
        const KdbrEntity* en = type->second;
        // Of several namespaces' enumerations of the name, the one of the
        // namespace written (b::Color), else the one declared first.
        auto several = t.namespaceEnums.find(name);
        if (several != t.namespaceEnums.end() && several->second.size() > 1) {
            const KdbrEntity* chosen = nullptr;
            for (const KdbrEntity* x : several->second) {
                std::string_view ns = namespaceOf(x, &absolute);
                if (qualifier.empty()) break;
                if (ns == qualifier) {
                    chosen = x;
                    break;
                }
                if (!chosen && endsWithScope(ns, qualifier))
                    chosen = x;
            }
            en = chosen ? chosen : namespaceEnumeration(t, name, std::string_view(), false);
            absolute = false;
        }
        std::string_view ns = isClassLike(en->parent) ? namespaceOfClass(en->parent) : namespaceOf(en, &absolute);
        if (!ns.empty() || qualifier.empty()) {
            add(ns);
            return;
        }
    }
    if (qualifier.empty()) return;
    size_t outer = qualifier.rfind("::");
    auto owner = t.classesByName.find(outer == std::string_view::npos ? qualifier : qualifier.substr(outer + 2));
    if (owner != t.classesByName.end()) {
        if (owner->second.size() == 1) add(namespaceOfClass(owner->second[0]));
        return;
    }
    // The tables' own text: the argument's is gone on return.
    auto fn = t.functionNamespaces.find(qualifier);
    auto cn = classNamespaces(t).find(qualifier);
    if (fn != t.functionNamespaces.end())
        add(*fn);
    else if (cn != t.classNamespaces.end())
        add(*cn);
}

// The namespaces that using declarations of the blocks around a call name
// (its scope's "!T" lines): where there are any, the name is those
// namespaces' functions and nothing outside the blocks is seen.
bool blockUsings(const std::vector<std::string_view>& lines, std::vector<std::string_view>& allowed)
{
    for (size_t i = 1; i < lines.size(); i++)
        if (lines[i].substr(0, 1) == "!") allowed.push_back(lines[i].substr(1));
    return !allowed.empty();
}

// The free functions a call can see among the candidates of its name, as
// C++ lookup finds them from where the call was recorded (its scope text,
// see the analyzer's decl_callScope): a call qualified by namespaces looks
// in that namespace only (one namespace out where nothing is declared in it:
// an inline namespace another file opens); any other call in the namespace
// it is written in, then outwards to the global one, stopping at the first
// that declares the name (with what using directives and declarations
// bring into each; a using declaration of a block around the call ends the
// search there), together with the namespaces of its arguments' classes.
// Where that finds none (a declaration the project does not show, a database
// written before namespaces were recorded), every candidate stays; but a
// call qualified by a namespace that declares no function of the project
// keeps none.
bool keepVisible(Tables& t, const KdbrEntity* call, std::vector<KdbrEntity*>& candidates)
{
    std::string_view scope = call->scope ? call->scope : "";
    std::vector<std::string_view> lines;
    for (size_t from = 0;;) {
        size_t end = scope.find('\n', from);
        lines.push_back(scope.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    std::vector<std::string_view> allowed;
    auto declares = [&](const std::vector<std::string_view>& in) {
        for (const KdbrEntity* f : candidates)
            if (std::find(in.begin(), in.end(), functionNamespace(f)) != in.end()) return true;
        return false;
    };
    std::string_view at = lines[0];
    if (blockUsings(lines, allowed)) {
        for (std::string_view arg : listItems(call->type)) argumentNamespaces(t, arg, allowed);
    } else if (at.substr(0, 2) == "::") {
        at.remove_prefix(2);
        allowed.push_back(at);
        size_t cut = at.rfind("::");
        if (!declares(allowed) && cut != std::string_view::npos) allowed.assign(1, at.substr(0, cut));
        // The scope a call names is part of what it calls: a namespace in
        // which (and below which) the project declares no function at all,
        // or the standard library's (std::max, where the project adds only
        // its own std::swap), holds none of the project's functions of the
        // name, however many share it.
        bool library = at == "std" || at.substr(0, 5) == "std::";
        if (!declares(allowed) && (library || !t.functionNamespaces.count(at))) {
            candidates.clear();
            return true;
        }
    } else {
        forEachEnclosingNamespace(at, [&](std::string_view ns) {
            allowed.assign(1, ns);
            for (size_t i = 1; i < lines.size(); i++) {
                std::string_view u = lines[i];
                size_t gt = u.find('>');
                if (u.size() < 2 || gt == std::string_view::npos || u.substr(1, gt - 1) != ns) continue;
                allowed.push_back(u.substr(gt + 1));
            }
            return declares(allowed);
        });
        for (std::string_view arg : listItems(call->type)) argumentNamespaces(t, arg, allowed);
    }
    std::vector<KdbrEntity*> seen;
    for (KdbrEntity* f : candidates)
        if (std::find(allowed.begin(), allowed.end(), functionNamespace(f)) != allowed.end()) seen.push_back(f);
    if (seen.empty()) return false;
    candidates.swap(seen);
    return true;
}

void visibleOverloads(Tables& t, const KdbrEntity* call, std::vector<KdbrEntity*>& candidates)
{
    keepVisible(t, call, candidates);
}

// The free function a call entity stands for, or null.
KdbrEntity* overloadOf(Tables& t, const KdbrEntity* call)
{
    if (!call->name) return nullptr;
    // Calls of one name from one file and scope whose arguments bring in the
    // same namespaces see the same functions: found once.
    std::string key(call->name);
    key += '\0';
    key += std::to_string(reinterpret_cast<uintptr_t>(call->file));
    key += '\0';
    if (call->scope) key += call->scope;
    if (isCallEntity(call)) {
        std::vector<std::string_view> namespaces;
        for (std::string_view arg : listItems(call->type)) argumentNamespaces(t, arg, namespaces);
        for (std::string_view ns : namespaces) key.append(1, '\0').append(ns);
    }
    auto known = t.callCandidates.find(key);
    if (known == t.callCandidates.end()) {
        std::vector<KdbrEntity*> candidates = freeCandidates(t, call->name, call);
        if (isCallEntity(call)) visibleOverloads(t, call, candidates);
        // Kept within a bound: calls seen from many places keep none.
        if (t.callCandidatesKept + candidates.size() > (size_t(1) << 22))
            return candidates.empty() ? nullptr : bestOverload(t, call, candidates);
        t.callCandidatesKept += candidates.size();
        known = t.callCandidates.emplace(std::move(key), std::move(candidates)).first;
    }
    return known->second.empty() ? nullptr : bestOverload(t, call, known->second);
}

// An operator through an object or result, "(R)~", as one on a left operand
// of unknown type, "(?,R)~", or of the type left states ("std::ostream &").
KdbrEntity* unknownLeftOf(Tables& t, KdbrEntity* e, std::string_view left = "?")
{
    std::string_view right(e->type + 1);
    right = right.substr(0, right.rfind(')'));
    if (right.empty() || right.find(',') != std::string_view::npos) return nullptr;
    std::string unknown = "(";
    unknown.append(left).append(",");
    unknown.append(right).append(")~");
    KdbrEntity probe = *e;
    probe.samename = nullptr;
    probe.type = unknown.c_str();
    return unknownLeftTarget(t, &probe);
}

// The free functions of a function ring, in ring order. Operators are bound
// once every function is registered, when no node of a ring changes its
// kind any more.
static const std::vector<KdbrEntity*>& freeFunctionsOf(Tables& t, Ring* r)
{
    Tables::RingFree& x = t.ringFree[r];
    for (; x.indexed < r->nodes.size(); x.indexed++) {
        KdbrEntity* f = r->nodes[x.indexed].entity;
        // (A function a file defines twice is listed once.)
        if (isFreeFunction(f) && (!f->representative || f->representative == f)) x.functions.push_back(f);
    }
    return x.functions;
}

// The standard library's stream class a chain of one operator starts on,
// as the operator's left operand names it ("std::ostream" of os << a << b
// with std::ostream& os, "std::basic_ostream" of one declared
// std::basic_ostream<C, T> &): a stream class qualified by std that is no
// class of the project, reached back through the operators of the chain;
// empty where the chain starts on anything else.
static std::string libraryChainOrigin(Tables& t, const KdbrEntity* e)
{
    // A library stream's name after "std::" as its own class.
    auto streamClass = [](std::string_view name) {
        const CppLibraryClass* lib = cppLibraryClass(name);
        return lib ? lib->stream
                   : name.substr(0, 6) == "basic_" && name.size() > 12 && name.substr(name.size() - 6) == "stream";
    };
    const KdbrEntity* p = e->parent;
    for (int depth = 0; p && depth < 32 && !isCallEntity(p) && p->name && textEq(p->name, e->name) &&
                        (kdbKindCategory(int(p->kind)) == KDB_CATEGORY_FUNCTION || p->kind == KDB_ENT_UNKNOWN_MEMBER);
         ++depth) {
        // An operator of the chain bound to a function of the project: the
        // chain goes on on what it returns, a library stream by reference
        // (std::wostream& operator<<(std::wostream&, const S&)) or nothing
        // this rule decides.
        const KdbrEntity* f = p->representative;
        if (f && f != p && f->type && kdbKindCategory(int(f->kind)) == KDB_CATEGORY_FUNCTION) {
            std::string_view result = returnTypeOf(f->type);
            TypeShape shape = shapeOf(result);
            std::string_view base = shape.base;
            if (base.substr(0, 2) == "::") base.remove_prefix(2);
            if (shape.pointers || shape.arrays || result.find('&') == std::string_view::npos ||
                base.substr(0, 5) != "std::" || !streamClass(base.substr(5)))
                return {};
            return std::string(base);
        }
        p = p->parent;
    }
    if (!p || !p->name) return {};
    // An object of a class of the project that derives from a library
    // stream (and has no member operator of the name, which the first
    // operator of the chain is bound to otherwise): on that stream.
    if (isClassLike(p) || kdbKindCategory(int(p->kind)) == KDB_CATEGORY_TYPE) {
        ClassKey k = keyOf(t, const_cast<KdbrEntity*>(p));
        if (k.cls) {
            for (std::string_view base : libraryBasesOf(t, classPathOf(t, k.cls)))
                if (streamClass(base)) return std::string("std::").append(base);
            return {};
        }
    }
    if (kdbKindCategory(int(p->kind)) != KDB_CATEGORY_TYPE || kdbKindIsResolvedCode(p->kind)) return {};
    const KdbrEntity* qualifier = p->parent;
    if (!qualifier || !qualifier->name || !textEq(qualifier->name, "std") || kdbKindIsResolvedCode(qualifier->kind) ||
        isClassLike(qualifier->parent) || t.classesByName.count(p->name))
        return {};
    std::string_view name(p->name);
    return streamClass(name) ? std::string("std::").append(name) : std::string();
}

KdbrEntity* operatorTarget(Tables& t, KdbrEntity* e)
{
    Ring* r = ringOf(t.functions, e->name);
    if (!r) return nullptr;
    int through = kdbKindCategory(int(e->parent->kind));
    bool viaResult = through == KDB_CATEGORY_FUNCTION || e->parent->kind == KDB_ENT_UNKNOWN_MEMBER;
    // A member the file does not show (a.b << x): its declared class.
    bool viaObject = !viaResult && through == KDB_CATEGORY_OBJECT;
    if (!viaResult && !viaObject && through != KDB_CATEGORY_CLASS && through != KDB_CATEGORY_TYPE) return nullptr;
    // A member alias of the caller's class (CharPointerType end; ++end):
    // the class it names there.
    ClassKey aliased = viaResult || viaObject ? ClassKey() : callerMemberAlias(t, e);
    ClassKey cls = viaResult          ? resultClassName(t, e->parent)
                   : viaObject        ? holderClass(t, e->parent)
                   : !aliased.empty() ? aliased
                                      : keyOf(t, e->parent);
    // An object the resolver cannot type (ns::out << x, a namespace's
    // object named as a class's member): as a left operand of unknown type.
    if (viaObject && cls.empty()) return unknownLeftOf(t, e);
    // The members of the first class, this one or a base, that has any.
    std::vector<KdbrEntity*> candidates = firstClassMembers(t, r, cls);
    KdbrEntity constProbe;
    std::string constArgs;
    const KdbrEntity* call = viaObject ? holderCall(t, e, constProbe, constArgs) : e;
    // Through a const result (m[i][j] of a const m, whose operator[] gives
    // a const V&): the const overload, as a member call through it chooses.
    const KdbrEntity* made = viaResult ? e->parent->representative : nullptr;
    if (made && made->type && !constObjectCall(e)) {
        TypeShape result = shapeOf(returnTypeOf(made->type));
        if (result.constBase && !result.pointers && !result.arrays) call = callThroughConst(e, true, constProbe, constArgs);
    }
    // The left operand as a free operator's first argument: a call's result
    // an rvalue unless its function returns an lvalue reference; a named
    // object standing for the result (auto x = f(); x << y) is an lvalue,
    // which the analyzer marks "~&".
    const char* close = strrchr(e->type, ')');
    bool named = close && close[1] == '~' && close[2] == '&';
    std::string object;
    if (viaResult && !named && !returnsLvalue(e->parent->representative)) object += '%';
    if (viaObject || viaResult)
        object.append(cls.cls && cls.cls->name ? std::string_view(cls.cls->name) : cls.name);
    else
        object += e->parent->name;
    std::string_view rest(e->type + 1);
    rest = rest.substr(0, rest.rfind(')'));
    if (!candidates.empty()) {
        // The free operators take part beside the members, the left operand
        // their first argument ("=", "[]", "()" and "->" are members only);
        // an operand of unknown type leaves the members alone.
        std::string_view op(e->name);
        bool memberOnly = op == "operator=" || op == "operator[ ]" || op == "operator( )" || op == "operator->" ||
                          rest.find('?') != std::string_view::npos || object.empty();
        std::vector<KdbrEntity*> both = candidates;
        if (!memberOnly) {
            const std::vector<KdbrEntity*>& free = freeFunctionsOf(t, r);
            both.insert(both.end(), free.begin(), free.end());
        }
        std::string objectText = constObjectCall(call) && object[0] != '%' ? "const " + object : object;
        // Members alone take an operand of unknown type where one of them
        // alone takes as many operands.
        if (KdbrEntity* m = operatorOverload(t, call, both,
                                             both.size() == candidates.size() ? OverloadMode::kOperatorUnknownOne
                                                                              : OverloadMode::kOperator,
                                             both.size() > candidates.size() ? std::string_view(objectText)
                                                                             : std::string_view()))
            return m;
    }
    // A stream operator on an object of a library's class (os << "x" << a
    // of a std::ostream& os), and each one after it in its chain: on that
    // class, as one on std::cout is, so a free operator that takes any
    // right operand but some other class on the left takes none of them.
    // Where that finds none, the rules below decide as before.
    if (!viaObject && !cls.cls && (textEq(e->name, "operator<<") || textEq(e->name, "operator>>")))
        if (std::string origin = libraryChainOrigin(t, e); !origin.empty())
            if (KdbrEntity* f = unknownLeftOf(t, e, origin + " &")) return f;
    if (viaResult && cls.empty()) return nullptr;
    // A result of a template parameter's type: as an operator on a left
    // operand of unknown type.
    if (viaResult && !cls.cls && genericBase(t, cls.name)) return unknownLeftOf(t, e);
    // A free operator: the object is its first operand.
    std::string args = "(" + object;
    if (!rest.empty()) args.append(",").append(rest);
    args += ")";
    KdbrEntity probe = *e;
    probe.samename = nullptr;  // a copy is in no ring: the tie-break reads its callers
    probe.type = args.c_str();
    candidates = freeFunctionsOf(t, r);
    std::vector<KdbrEntity*> all = candidates;
    if (KdbrEntity* f = operatorOverload(t, &probe, candidates, OverloadMode::kOperator)) return f;
    // An operand of unknown type (an enumerator or object another file
    // declares, out << Begin): the one free operator that lookup from the
    // call and from the operands' namespaces finds to take the others.
    if (rest.find('?') == std::string_view::npos) return nullptr;
    candidates.swap(all);
    visibleOverloads(t, &probe, candidates);
    std::vector<KdbrEntity*> takers = candidates;
    KdbrEntity* only = operatorOverload(t, &probe, takers, OverloadMode::kOperatorUnknownOk);
    return takers.size() == 1 ? only : nullptr;
}

ClassKey scopedClassKey(Tables& t, std::string_view path)
{
    if (path.substr(0, 2) != "::" || path.find('(') != std::string_view::npos) return {};
    KdbrEntity* c = classByPath(t, path);
    if (!c || !c->name || !kdbKindIsResolvedCode(c->kind)) return {};
    return ClassKey{c, c->name};
}

ClassKey operandClass(Tables& t, std::string_view type)
{
    TypeShape shape = shapeOf(type);
    if (type == "?" || shape.pointers || shape.arrays) return {};
    // An instance of a class template (Ptr<ns::Item>) is an object of the
    // template's class.
    std::string_view base = shape.base;
    if (size_t angle = base.find('<'); angle != std::string_view::npos && angle > 0 && base.back() == '>')
        base = base.substr(0, angle);
    // A class's member alias (String::CharPointerType): the class it names.
    if (base.find("::") != std::string_view::npos)
        if (ClassKey alias = memberTypeKey(t, base); !alias.empty()) return alias;
    // A full scoped name (a result or member type read from the scope that
    // declares it, "::Xml::Iterator") is that one class: its members, never
    // those of every class of its last name.
    if (ClassKey scoped = scopedClassKey(t, base); !scoped.empty()) return scoped;
    std::string_view name = bareName(base);
    auto known = t.classes.find(name);
    if (known != t.classes.end()) return ClassKey{nullptr, known->first};
    auto named = t.classesByName.find(name);
    return named == t.classesByName.end() ? ClassKey{} : ClassKey{nullptr, named->first};
}

KdbrEntity* leftClassOperator(Tables& t, const KdbrEntity* call, std::string_view leftFact, std::string_view right,
                              ClassKey* leftClass)
{
    std::string_view left = argumentTypeOf(t, leftFact, call);
    if (left.substr(0, 1) == "%" || left.substr(0, 1) == "~") left.remove_prefix(1);
    ClassKey cls = left == "?" ? ClassKey() : operandClass(t, left);
    if (leftClass) *leftClass = cls;
    std::vector<KdbrEntity*> members = firstClassMembers(t, cls.empty() ? nullptr : ringOf(t.functions, call->name), cls);
    if (members.empty()) return nullptr;
    std::string one = "(" + std::string(right) + ")";
    KdbrEntity probe = *call;  // the call's own file and callers decide ties
    probe.samename = nullptr;
    probe.type = one.c_str();
    return operatorOverload(t, &probe, members, OverloadMode::kOperatorUnknownOne);
}

// The class template whose instance a typedef of the project names, where
// an operand is of one (vec_Big of typedef Vec<Big> vec_Big, no pointer):
// a class of the project, as the instance is; else none.
static ClassKey aliasTemplateClass(Tables& t, std::string_view type)
{
    TypeShape shape = shapeOf(type);
    if (type == "?" || shape.pointers || shape.arrays || shape.base.empty()) return {};
    std::string instance = aliasInstanceOf(t, shape.base, nullptr);
    size_t open = instance.find('<');
    return open == std::string::npos || open == 0 ? ClassKey()
                                                  : operandClass(t, std::string_view(instance).substr(0, open));
}

// Whether an operand's fact is an object of an enumeration of the project
// (no pointer to one), which has no built-in "++" or "--" of its own.
static bool namesEnumeration(Tables& t, std::string_view fact, const KdbrEntity* call)
{
    std::string_view type = argumentTypeOf(t, fact, call);
    if (type.substr(0, 1) == "%" || type.substr(0, 1) == "~") type.remove_prefix(1);
    if (type == "?") return false;
    TypeShape s = shapeOf(type);
    if (s.pointers || s.arrays || s.base.empty()) return false;
    std::string_view bare = bareName(s.base);
    if (t.namespaceEnums.count(bare)) return true;
    auto nested = t.nestedTypes.find(bare);
    if (nested != t.nestedTypes.end())
        for (const KdbrEntity* n : nested->second)
            if (kdbKindInSet(KDB_SET_ENUM_TYPE, n->kind)) return true;
    auto it = t.types.find(bare);
    if (it == t.types.end()) return false;
    // Every use of a type a file does not show joins the ring of its name:
    // the ring is read once per name, however many operands name it.
    auto known = t.enumerationNames.find(bare);
    if (known != t.enumerationNames.end()) return known->second;
    const KdbrEntity* first = it->second;
    const KdbrEntity* e = first;
    bool enumeration = false;
    do {
        enumeration = kdbKindInSet(KDB_SET_ENUM_TYPE, e->kind);
        e = e->samename;
    } while (!enumeration && e && e != first);
    t.enumerationNames.emplace(it->first, enumeration);
    return enumeration;
}

// An operator whose left operand's type is not known, "(?,R)~", reaches an
// operator function only where R is an object of a class of the project:
// an assignment the operator= of R's class (a temporary, "R &&", the one
// taking an rvalue reference where the class has one, a named object never
// that one), any other the free operator function that lookup from the
// call and from R's class's namespaces finds to take R (the left operand
// taken as of any type).
KdbrEntity* unknownLeftTarget(Tables& t, KdbrEntity* e)
{
    std::vector<std::string_view> args = listItems(e->type);
    if (args.empty() || args.size() > 2) return nullptr;
    // A left operand the resolver types ("^C::m", "%=f()", an auto object
    // of a call's result "=f()"): the member operator of its class first,
    // taking the right operand (none for "++x", "%int" for "x++").
    // So is a temporary of a type named alone ("%String").
    std::string_view named = args[0].substr(std::min<size_t>(1, args[0].size()));
    bool leftTemporary = args[0].size() > 2 && args[0][0] == '%' &&
                         (std::isalpha(static_cast<unsigned char>(named[0])) || named[0] == '_') &&
                         named.find_first_of("*&[(<{ ") == std::string_view::npos && !arithmeticClass(named);
    // And an lvalue of a type named alone (*p of a parameter C *p: "C").
    bool leftNamed = namesObjectOfType(args[0]);
    // And a name its file does not declare ("@Flags::Write"), another
    // file's enumerator or object.
    bool typedLeft = args[0].size() > 2 && (args[0][0] == '^' || args[0][0] == '=' || args[0][0] == '[' || args[0][0] == '@' ||
                                            args[0].substr(0, 2) == "%=" || args[0].substr(0, 2) == "!{" ||
                                            leftTemporary);
    // And an object of an enumeration of the project, also through a
    // reference (++k of a parameter Key& k: "Key &").
    bool leftEnumeration = namesEnumeration(t, args[0], e);
    typedLeft = typedLeft || leftNamed || leftEnumeration;
    // The free operator functions that lookup from the call and from the
    // operands' namespaces finds, chosen by the operands the call's type
    // lists (or those of type, where given).
    auto freeOperator = [&](const char* type) {
        KdbrEntity probe = *e;
        probe.samename = nullptr;
        if (type) probe.type = type;
        std::vector<KdbrEntity*> candidates = freeCandidates(t, e->name, e);
        visibleOverloads(t, &probe, candidates);
        return operatorOverload(t, &probe, candidates, OverloadMode::kOperator);
    };
    if (!typedLeft && args.size() != 2) return nullptr;
    ClassKey leftClass;
    if (typedLeft) {
        if (KdbrEntity* m =
                leftClassOperator(t, e, args[0], args.size() == 2 ? args[1] : std::string_view(), &leftClass))
            return m;
        // A left operand the resolver cannot type either is as unknown.
        if (!leftClass.empty() && textEq(e->name, "operator=")) return nullptr;
        // "++" or "--" on an object of an enumeration, which has no
        // built-in one (e++ also "(E,%int)").
        bool step = textEq(e->name, "operator++") || textEq(e->name, "operator--");
        bool enumOperand = leftClass.empty() && leftEnumeration;
        bool enumStep = enumOperand && step && (args.size() == 1 || args[1] == "%int");
        if (args.size() == 1 || enumStep) {
            // An operand of no class reaches a free operator only as an
            // enumeration's (~Flags::Write, ++key).
            if (leftClass.empty() && !enumOperand) return nullptr;
            // A free operator taking the operands, else none.
            std::string operands = "(" + std::string(args[0]);
            if (args.size() == 2) operands.append(",").append(args[1]);
            operands += ")";
            return freeOperator(operands.c_str());
        }
    }
    // Operands of no class one of which is of an enumeration of the project
    // (k < n, a | b, n + k): the free operator function that lookup from the
    // call and from the enumeration's namespace finds to take both, else
    // the built-in operator (none): a scoped enumeration converts to no
    // number, an unscoped one promotes to one.
    if (args.size() == 2 && args[0] != "?" && leftClass.empty() && !textEq(e->name, "operator=") &&
        operandClass(t, argumentTypeOf(t, args[1], e)).empty() &&
        (leftEnumeration || namesEnumeration(t, args[1], e)))
        return freeOperator(nullptr);
    // The left operand is unknown, or a standard stream ("std::ostream &").
    if (args[0] != "?" && !(typedLeft && leftClass.empty()) && textEq(e->name, "operator=")) return nullptr;
    // A temporary: "C &&", or "=C(..)" and "=C" where C names a class.
    std::string_view made = args[1].front() == '=' ? args[1].substr(1, args[1].find('(') - 1) : std::string_view();
    bool temporary = args[1].substr(0, 1) == "%" ||
                     (args[1].size() > 2 && args[1].substr(args[1].size() - 2) == "&&") ||
                     (!made.empty() && t.classesByName.count(bareName(made)));
    std::string right(argumentTypeOf(t, args[1], e));
    if (right.front() == '~') right.erase(0, 1);  // of either value category: as the call's
    // Its value category as the choice reads it: a temporary is an rvalue.
    if (temporary && right != "?" && right.front() != '%') right.insert(0, 1, '%');
    temporary = temporary || right.front() == '%';
    std::string_view rightType = right[0] == '%' ? std::string_view(right).substr(1) : std::string_view(right);
    ClassKey cls = operandClass(t, rightType);
    if (cls.empty()) cls = aliasTemplateClass(t, rightType);
    Ring* r = cls.empty() && leftClass.empty() ? nullptr : ringOf(t.functions, e->name);
    if (!r) return nullptr;
    KdbrEntity probe = *e;  // the call's own file and callers decide ties
    probe.samename = nullptr;
    std::vector<KdbrEntity*> candidates;
    if (textEq(e->name, "operator=")) {
        candidates = firstClassMembers(t, r, cls);
        if (candidates.empty()) return nullptr;
        auto movesFrom = [&](const KdbrEntity* f) {
            std::vector<std::string_view> params = listItems(f->longname);
            return params.size() == 1 && params[0].find("&&") != std::string_view::npos &&
                   !genericBase(t, shapeOf(params[0]).base);
        };
        bool moves = false;
        for (const KdbrEntity* f : candidates) moves = moves || (temporary && movesFrom(f));
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [&](KdbrEntity* f) { return movesFrom(f) != moves && (moves || !temporary); }),
                         candidates.end());
        std::string one = "(" + right + ")";
        probe.type = one.c_str();
        return operatorOverload(t, &probe, candidates, OverloadMode::kOperator);
    }
    std::string both = "(" + std::string(args[0]) + "," + right + ")";
    probe.type = both.c_str();
    candidates = freeCandidates(t, e->name, e);
    visibleOverloads(t, &probe, candidates);
    return operatorOverload(t, &probe, candidates, OverloadMode::kOperatorUnknownOk);
}

// Whether an unresolved class name that finds no class is a namespace
// qualifier of the project (lib of lib::Shape, written where the file did not
// show the namespace): the path its qualifiers spell, taken from the
// namespace it was used in outwards, is a namespace some class or free
// function of the project is declared in. It is then no class of unknown
// type, and is not listed.
bool namesNamespace(Tables& t, const KdbrEntity* e, std::string* found)
{
    if (!e->name || kdbKindIsNamedCode(e->kind) == 0) return false;
    const std::unordered_set<std::string_view>& namespaces = classNamespaces(t);
    if ((namespaces.empty() && t.functionNamespaces.empty() && t.namespacesOfObjects.empty()) ||
        t.classesByName.count(e->name))
        return false;
    std::string path = e->name;
    const KdbrEntity* outer = e;
    for (int up = 0;
         up < 16 && isClassLike(outer->parent) && !kdbKindIsResolvedCode(outer->parent->kind) && outer->parent->name;
         up++) {
        outer = outer->parent;
        path = std::string(outer->name) + "::" + path;
    }
    if (isClassLike(outer->parent)) return false;
    bool absolute = false;
    bool named = false;
    forEachEnclosingNamespace(namespaceOf(outer, &absolute), [&](std::string_view at) {
        std::string full = at.empty() ? path : std::string(at) + "::" + path;
        if (namespaces.count(full) || t.functionNamespaces.count(full) || t.namespacesOfObjects.count(full)) {
            if (found) *found = std::move(full);
            named = true;
        }
        return named || absolute;
    });
    return named;
}

}  // namespace resolver

namespace resolver {

const KdbrEntity* hiddenFriendClass(Tables& t, KdbrEntity* f)
{
    if (!f || isMember(f) || !isFreeFunction(f) || kdbKindCategory(int(f->kind)) != KDB_CATEGORY_FUNCTION)
        return nullptr;
    // One defined in a class has that class for its parent: any other is
    // told apart without a look-up.
    if (!isClassLike(f->parent)) return nullptr;
    auto known = t.hiddenFriends.find(f);
    if (known != t.hiddenFriends.end()) return known->second;
    // Its declarations and definitions, of every file's entity joined to it:
    // one defined in a class, and none outside a class (a declaration at
    // namespace scope, before or after, makes it an ordinary function).
    KdbrEntity* cls = nullptr;
    bool elsewhere = false;
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(f, &list, nullptr);
    for (uint32_t i = 1; i <= n && !elsewhere; i++) {
        KdbrReference* r = kdbrReferenceGet(list, i);
        bool inClass = r->kind == KDB_REF_CLASS_DEFINEIN || r->kind == KDB_REF_CLASS_DECLAREIN;
        if ((!inClass && r->kind != KDB_REF_DEFINEIN && r->kind != KDB_REF_DECLAREIN) || !r->other) continue;
        if (isClassLike(r->other)) {
            if (!cls && (r->kind == KDB_REF_CLASS_DEFINEIN || r->kind == KDB_REF_DEFINEIN)) cls = r->other;
        } else {
            elsewhere = true;
        }
    }
    kdbrReferenceListFree(list);
    const KdbrEntity* out = nullptr;
    if (cls && !elsewhere) {
        KdbrEntity* found = classOf(t, cls, 0);
        out = found ? found : cls;
    }
    t.hiddenFriends.emplace(f, out);
    return out;
}

// Whether an argument's type lets argument-dependent lookup find the hidden
// friends of cls: cls itself, a class derived from it (or an instance of a
// class template of its name), a pointer to one, or a type unknown here.
static bool bringsFriendsOf(Tables& t, std::string_view type, const KdbrEntity* cls)
{
    while (!type.empty() && (type.front() == '%' || type.front() == '~')) type.remove_prefix(1);
    if (type.empty() || type == "?") return true;
    TypeShape shape = shapeOf(type);
    std::string_view base = shape.base;
    base = base.substr(0, base.find('<'));
    if (base.empty() || base == "?") return true;
    if (genericBase(t, base)) return true;
    ClassKey key = operandClass(t, base);
    if (key.empty()) return false;
    return walkBases(t, key, [&](const ClassKey& c, int) {
        if (c.cls) {
            const KdbrEntity* found = classOf(t, c.cls, 0);
            return found == cls || c.cls == cls;
        }
        return cls->name && c.name == cls->name;
    });
}

const std::vector<KdbrEntity*>& reachableFriends(Tables& t, const KdbrEntity* call, bool qualified,
                                                 const std::vector<std::string_view>& args, std::string_view object,
                                                 const std::vector<KdbrEntity*>& candidates,
                                                 std::vector<KdbrEntity*>& kept)
{
    if (!call || !call->file || !holdsCpp(t, call->file)) return candidates;
    bool any = false;
    for (KdbrEntity* f : candidates) any = any || hiddenFriendClass(t, f);
    if (!any) return candidates;
    kept.clear();
    for (KdbrEntity* f : candidates) {
        const KdbrEntity* cls = hiddenFriendClass(t, f);
        bool reached = !cls;
        if (cls && !qualified) {
            reached = !object.empty() && bringsFriendsOf(t, object, cls);
            for (size_t i = 0; !reached && i < args.size(); i++) reached = bringsFriendsOf(t, args[i], cls);
        }
        if (reached) kept.push_back(f);
    }
    return kept;
}

}  // namespace resolver
