/*
 * Turns a kenc database into sets of plain text facts and checks that they do not depend on the
 * order in which the source files were given. inEveryFileOrder writes the sources, runs kenc once
 * per order and hands the folder to a callback; expectFactsInEveryOrder reads the facts there and
 * compares them with those of the first order. The readers share the one database that pwDbOpen
 * opens, so label and the other queries belong between that call and pwDbClose. The facts are
 * string copies and outlive the close.
 */
#include "dbfacts.h"

#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "database/pw.h"
#include "database/pwclass.h"
#include "kenctest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

std::string label(KdbrEntity* e)
{
    const char* own = kdbrEntityName(e);
    if (kdbEntityIsFunction(e) && kdbrEntityLongname(e)) own = kdbrEntityLongname(e);
    std::string name = own ? own : "";
    // A class starts as its own outermost class, so one that is not nested still gets its
    // namespaces below.
    KdbrEntity* outer = kdbEntityIsClass(e) ? e : nullptr;
    // Climbs through enclosing classes only and stops at the first parent of another kind; outer
    // is left at the topmost class.
    for (KdbrEntity* p = kdbrEntityParent(e); p && kdbEntityIsClass(p); p = kdbrEntityParent(p)) {
        name = std::string(kdbrEntityName(p)) + "::" + name;
        outer = p;
    }
    // The outermost class's long name holds its namespaces.
    if (outer && kdbrEntityLongname(outer) && kdbrEntityName(outer)) {
        std::string full = kdbrEntityLongname(outer), bare = kdbrEntityName(outer);
        // For "ns::Outer" and "Outer", 9 > 5 + 2 and the endings match, so "ns::" goes in front. A
        // long name equal to the bare one adds nothing.
        if (full.size() > bare.size() + 2 && full.compare(full.size() - bare.size(), bare.size(), bare) == 0)
            name = full.substr(0, full.size() - bare.size()) + name;
    }
    // An unresolved entity is not asked for a file; its label ends in "@?".
    KdbrEntity* file = kdbEntityIsResolved(e) ? kdbrEntityFile(e) : nullptr;
    return (kdbEntityIsUnknown(e) ? "?" : "") + name + "@" + (file ? kdbrEntityName(file) : "?");
}

// Collects listed classes, inheritance, functions and calls. The set drops repeats, so two calls
// from one function to the same callee are a single fact.
std::set<std::string> factsOf(const std::string& db)
{
    std::set<std::string> out;
    pwInit();
    // The message takes the place of the facts, so a wanted fact then fails with this text in the
    // listing.
    if (pwDbOpen(db.c_str(), nullptr, nullptr) != PW_OK) return {"database not readable"};
    int listed = 0;
    KdbrEntity** classes = nullptr;
    pwclassList(&listed, &classes);
    for (int i = 0; i < listed; i++) out.insert("listed " + label(classes[i]));
    uint32_t n = 0;
    kdbrEntityCount(&n);
    // Entity numbers start at 1 and include n; the reference lists below are numbered the same
    // way.
    for (uint32_t i = 1; i <= n; ++i) {
        KdbrEntity* e = kdbrEntityGet(i);
        if (kdbEntityIsClass(e) && kdbEntityIsResolved(e)) {
            int count = 0;
            KdbrEntity** bases = nullptr;
            int* access = nullptr;
            int* virt = nullptr;
            pwclassSupers(e, &count, &bases, &access, &virt);
            // Inheritance is recorded twice: "->" from what pwclassSupers answers, "<-" from the
            // class's stored derive references. A difference between the two views stays visible.
            for (int k = 0; k < count; k++) out.insert(label(e) + " -> " + label(bases[k]));
            KdbrReferenceList* list = nullptr;
            uint32_t refs = kdbrReferenceList(e, &list, nullptr);
            for (uint32_t k = 1; k <= refs; k++) {
                KdbrReference* r = kdbrReferenceGet(list, k);
                if (kdbKindInSet(KDB_SET_DERIVE_REF, kdbrReferenceKind(r))) out.insert(label(e) + " <- " + label(kdbrReferenceEntity(r)));
            }
            kdbrReferenceListFree(list);
        }
        if (!kdbEntityIsFunction(e) && !kdbEntityIsMemberFunction(e)) continue;
        out.insert("fn " + label(e));
        // An unresolved function keeps its "fn" fact, but its references are not read.
        if (!kdbEntityIsResolved(e)) continue;
        KdbrReferenceList* list = nullptr;
        uint32_t refs = kdbrReferenceList(e, &list, nullptr);
        for (uint32_t k = 1; k <= refs; k++) {
            KdbrReference* r = kdbrReferenceGet(list, k);
            if (kdbrReferenceKind(r) == KDB_REF_CALL) out.insert(label(e) + " calls " + label(kdbrReferenceEntity(r)));
        }
        kdbrReferenceListFree(list);
    }
    pwDbClose();
    pwFinish();
    return out;
}

// A wider view than factsOf: the kind of each entity and its forward references of each kind
// except includes.
std::set<std::string> entityFactsOf(const std::string& db)
{
    std::set<std::string> out;
    pwInit();
    if (pwDbOpen(db.c_str(), nullptr, nullptr) != PW_OK) return {"database not readable"};
    uint32_t n = 0;
    kdbrEntityCount(&n);
    for (uint32_t i = 1; i <= n; ++i) {
        KdbrEntity* e = kdbrEntityGet(i);
        int kind = int(kdbrEntityKind(e));
        bool file = kind == KDB_ENT_CODE_FILE || kind == KDB_ENT_HEADER_FILE;
        // Macros, locals and parameters get no facts of their own, and their references are not
        // followed.
        if (kind == KDB_ENT_MACRO || kind == KDB_ENT_PROJECT_MACRO || kind == KDB_ENT_INACTIVE_MACRO ||
            kind == KDB_ENT_UNKNOWN_MACRO || kind == KDB_ENT_LOCAL_OBJECT || kind == KDB_ENT_PARAMETER)
            continue;
        std::string self = file ? kdbrEntityName(e) : label(e);
        // Files get no fact for themselves; they appear only as the source of a reference, by bare
        // name without the "@" part.
        if (!file) out.insert(std::string(kdbKindName(kind)) + " " + self);
        KdbrReferenceList* list = nullptr;
        uint32_t refs = kdbrReferenceList(e, &list, nullptr);
        for (uint32_t k = 1; k <= refs; k++) {
            KdbrReference* r = kdbrReferenceGet(list, k);
            int rk = int(kdbrReferenceKind(r));
            // A reverse reference states a relation from its other end, so only the forward side
            // is kept.
            if (kdbKindIsReverse(rk) || rk == KDB_REF_INCLUDE) continue;
            KdbrEntity* t = kdbrReferenceEntity(r);
            int tk = int(kdbrEntityKind(t));
            if (tk == KDB_ENT_LOCAL_OBJECT || tk == KDB_ENT_PARAMETER || tk == KDB_ENT_MACRO) continue;
            out.insert(self + " " + kdbKindName(rk) + " " + label(t));
        }
        kdbrReferenceListFree(list);
    }
    pwDbClose();
    pwFinish();
    return out;
}

// Up to four names give every order, at most 24. Five would already give 120 runs of kenc, so
// longer lists are tried only sorted and reversed.
std::vector<std::vector<std::string>> ordersOf(std::vector<std::string> names)
{
    std::vector<std::vector<std::string>> out;
    std::sort(names.begin(), names.end());
    if (names.size() > 4) {
        out.push_back(names);
        std::reverse(names.begin(), names.end());
        out.push_back(names);
        return out;
    }
    // next_permutation reports false once it is back at the sorted order, so the sort above is
    // what makes the list complete. An empty list still gives one empty order.
    do out.push_back(names);
    while (std::next_permutation(names.begin(), names.end()));
    return out;
}

namespace {

std::string joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& x : v) s += (s.empty() ? "" : " ") + x;
    return s;
}

}  // namespace

// Each order must have all the wanted facts and none of the forbidden ones, and the same full set
// as the first order, so a fact nobody listed is compared too.
void expectFactsInEveryOrder(const std::string& title, const std::map<std::string, std::string>& files,
                             const std::vector<std::string>& wanted, const std::vector<std::string>& never,
                             std::set<std::string> (*extra)(const std::string& db))
{
    std::set<std::string> first;
    std::string firstOrder;
    inEveryFileOrder(title, files, {}, [&](const std::string& dir, const std::string& where) {
        std::string db = dir + "/facts.kdb";
        std::set<std::string> facts = factsOf(db);
        // The extra reader may be null; its facts join the set before any check, so they can be
        // wanted, forbidden or compared like the others.
        if (extra)
            for (const std::string& x : extra(db)) facts.insert(x);
        std::string all;
        for (const std::string& s : facts) all += "  " + s + "\n";
        for (const std::string& want : wanted) EXPECT_TRUE(facts.count(want)) << where << ": " << want << "\n" << all;
        for (const std::string& bad : never) EXPECT_FALSE(facts.count(bad)) << where << ": " << bad << "\n" << all;
        // An empty firstOrder marks the first run, since where always holds at least " (files ".
        // The return leaves only this callback; the remaining orders still run.
        if (firstOrder.empty()) {
            first = facts;
            firstOrder = where;
            return;
        }
        std::string diff;
        // Looks in both directions: facts that are new in this order, then facts that the first
        // order had and this one lost.
        for (const std::string& s : facts)
            if (!first.count(s)) diff += "  only here: " + s + "\n";
        for (const std::string& s : first)
            if (!facts.count(s)) diff += "  only in " + firstOrder + ": " + s + "\n";
        EXPECT_TRUE(diff.empty()) << where << ": facts differ\n" << diff;
    });
}

void inEveryFileOrder(const std::string& title, const std::map<std::string, std::string>& files,
                      const std::vector<std::string>& unlisted,
                      const std::function<void(const std::string& dir, const std::string& where)>& check)
{
    std::vector<std::string> names;
    // Unlisted files are still written to the folder, but not named to kenc; this suits a header
    // that should be reached only by its include.
    for (const auto& file : files)
        if (std::find(unlisted.begin(), unlisted.end(), file.first) == unlisted.end()) names.push_back(file.first);
    for (const std::vector<std::string>& order : ordersOf(names)) {
        std::string where = title + " (files " + joined(order) + ")";
        // Each order starts in its own folder, so no database from an earlier order is there to be
        // read or added to.
        TempDir dir;
        for (const auto& file : files) spit(dir.file(file.first), file.second);
        // The name given to -db has no extension; the callback in expectFactsInEveryOrder opens
        // the result as facts.kdb, so the two names must change together.
        std::vector<std::string> args = {"-q", "-db", "facts"};
        args.insert(args.end(), order.begin(), order.end());
        RunResult r = runProgram("kenc", args, dir.path());
        // A failed run ends this function, skipping the check and the remaining orders, since
        // there may be no database to read.
        ASSERT_EQ(r.status, 0) << where << "\n" << r.out;
        check(dir.path(), where);
    }
}

// "F calls G const" for each call a resolved function makes of a const
// member function, so that the facts tell a member's const overload from
// the other.
std::set<std::string> constCallsOf(const std::string& db)
{
    // The signature fits the extra parameter of expectFactsInEveryOrder. An unreadable database
    // gives an empty set here, as factsOf already reports it.
    std::set<std::string> out;
    pwInit();
    if (pwDbOpen(db.c_str(), nullptr, nullptr) != PW_OK) return out;
    uint32_t n = 0;
    kdbrEntityCount(&n);
    for (uint32_t i = 1; i <= n; ++i) {
        KdbrEntity* e = kdbrEntityGet(i);
        if ((!kdbEntityIsFunction(e) && !kdbEntityIsMemberFunction(e)) || !kdbEntityIsResolved(e)) continue;
        KdbrReferenceList* list = nullptr;
        uint32_t refs = kdbrReferenceList(e, &list, nullptr);
        for (uint32_t k = 1; k <= refs; k++) {
            KdbrReference* r = kdbrReferenceGet(list, k);
            KdbrEntity* callee = kdbrReferenceEntity(r);
            // Constness is read from the callee's kind name, so this depends on "Const" being
            // spelled with that capital there.
            if (kdbrReferenceKind(r) == KDB_REF_CALL && std::strstr(kdbKindName(int(kdbrEntityKind(callee))), "Const"))
                out.insert(label(e) + " calls " + label(callee) + " const");
        }
        kdbrReferenceListFree(list);
    }
    pwDbClose();
    pwFinish();
    return out;
}
