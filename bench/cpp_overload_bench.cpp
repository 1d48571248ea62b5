// C++ overload binding against the compiler's own: reads the functions and
// calls that bench/cpp-overload-truth.py wrote for every translation unit
// and, for each call site of a function of an overload set (two or more
// functions of one name in one class or namespace, a function template
// counting as one; a specialization's and a local class's members are their
// class's own), asks whether the database's call there reaches the overload
// clang picked (right), another overload of the same set (wrong overload) or
// another entity (other entity) or nothing (none).
//
// One function of clang is every declaration linked to its first one, over
// all the units: two declarations that share a place are the same function,
// and so are two functions outside classes of one qualified name and
// parameter list, neither of internal linkage nor a template (one unit
// declaring the other's function for itself).
// Names are compared without blanks (the database's "operator[ ]" is
// clang's "operator[]"). A database function is matched to clang's by its
// name and the file and
// line of a declaration or definition it records (its declare and define
// references), which holds however the two spell types; where two functions
// of the name share the line, by the parameter list of its long name
// ("Add(const char *)") against clang's types, blanks left out.
// A site is the name's file, line and column; the database's calls of the
// name on the line are paired with clang's sites of the name there by order
// of column when the counts agree, else each site takes any of them. Calls a
// macro's use makes (in its arguments or its body) stand at the macro's name
// in clang and at the use's end in the database: they are paired the same
// way, in the order clang spells them, with the database's calls of the name
// on the use's lines. A site whose overload depends on a template's
// arguments (clang's instances reach several) is counted apart.
//
// The sites not right are told apart by what choosing their overload takes:
// a site clang binds only in a template's instances (an argument's type
// depends on a template parameter), a site whose overload clang picked is a
// function template (deduction, maybe a choice by substitution failure), or
// neither: decided by what the file itself states.
//
// Prints the table (all sites, those written at their site, the same of
// calls that name the function, then operators written as such), that
// split, the overloads clang calls at their site that no call in the
// database reaches, the wrong-overload sites, the named calls and the
// operators that reach another entity or none, then those uncalled
// overloads, LIMIT of each; last one "figures:" line of name=value pairs for
// scripts.
//
// usage: cpp_overload_bench DATABASE TRUTH [LIMIT]
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "bench/cppgtest.h"
#include "bench/dbwalk.h"

namespace {

using cppgtest::sourceLine;

// clang's functions, joined over the units by the places they share.
struct Functions {
    std::vector<int> up;
    std::vector<std::string> qualified, params, place, cls;      // cls: the place of a member's class
    std::vector<char> tmpl;                                      // a function template
    std::map<std::pair<std::string, std::string>, int> byPlace;  // (qualified, place)

    int node(const std::string& q, const std::string& at, const std::string& p)
    {
        auto it = byPlace.find({q, at});
        if (it != byPlace.end()) {
            if (params[it->second].empty()) params[it->second] = p;
            return it->second;
        }
        int n = int(up.size());
        up.push_back(n);
        qualified.push_back(q);
        params.push_back(p);
        place.push_back(at);
        cls.emplace_back();
        tmpl.push_back(0);
        byPlace[{q, at}] = n;
        return n;
    }
    int find(int n)
    {
        while (up[n] != n) n = up[n] = up[up[n]];
        return n;
    }
    void join(int a, int b)
    {
        a = find(a), b = find(b);
        if (a != b) up[std::max(a, b)] = std::min(a, b);
    }
    std::string describe(int f) const { return qualified[f] + "(" + params[f] + ") @" + place[f]; }
    // Overloads are the functions of one name in one class (or outside
    // classes): a specialization's members overload nothing of the template.
    std::string set(int f) const { return qualified[f] + "\t" + cls[f]; }
};

std::string noBlanks(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

std::string lastName(const std::string& q)
{
    size_t p = q.rfind("::");
    return p == std::string::npos ? q : q.substr(p + 2);
}

// "file:line:col[+line:col]" -> (file, line)
std::pair<std::string, unsigned> fileLine(const std::string& at)
{
    // A place may end in "+line:column" (a macro's use); the file's own
    // name may hold a '+' too (libxml++/...), so only such an end is cut.
    std::string s = at;
    size_t plus = s.rfind('+');
    if (plus != std::string::npos && plus + 1 < s.size() &&
        s.find_first_not_of("0123456789:", plus + 1) == std::string::npos)
        s.erase(plus);
    size_t c = s.rfind(':');
    size_t l = c == std::string::npos || c == 0 ? std::string::npos : s.rfind(':', c - 1);
    if (l == std::string::npos) return {s, 0};
    return {s.substr(0, l), unsigned(std::strtoul(s.c_str() + l + 1, nullptr, 10))};
}

struct Call {
    unsigned column;
    KdbrEntity* caller;
    KdbrEntity* callee;
};

struct Site {
    std::string file, name;
    unsigned line = 0, column = 0;
    std::tuple<std::string, unsigned, unsigned> spelled;  // inside a macro's use: where the name is spelled
    std::set<int> callees;                                // clang's functions (roots)
    bool macro = true;                                    // made by a macro's body in every unit
    bool op = false;
    bool plain = false;  // bound without a template's arguments in some unit
};

std::string entityText(KdbrEntity* e)
{
    if (!e) return "nothing";
    std::string name = kdbrEntityLongname(e) ? kdbrEntityLongname(e) : (kdbrEntityName(e) ? kdbrEntityName(e) : "?");
    KdbrEntity* p = kdbrEntityParent(e);
    if (p && kdbEntityIsClass(p) && kdbrEntityLongname(p)) name = std::string(kdbrEntityLongname(p)) + "::" + name;
    return name;
}

}  // namespace

int main(int argc, char** argv)
{
    if (int status = dbwalk::openInput(argc, argv, 3, "cpp_overload_bench DATABASE TRUTH [LIMIT]")) return status;
    size_t limit = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 100;

    Functions fn;
    std::map<std::tuple<std::string, unsigned, unsigned, std::string, std::string>, Site> sites;
    std::map<std::pair<std::string, std::string>, int> external;  // (qualified, parameters) -> a function
    for (auto& f : cppgtest::readRows(argv[2])) {
        if (f.empty()) continue;
        if (f[0] == "decl" && f.size() >= 5) {
            int a = fn.node(f[1], f[3], f[2]), b = fn.node(f[1], f[4], f[2]);
            fn.cls[a] = fn.cls[b] = f.size() > 5 ? f[5] : "";
            bool templ = f.size() > 6 && f[6] == "template";
            if (templ) fn.tmpl[a] = fn.tmpl[b] = 1;
            fn.join(a, b);
            if (fn.cls[a].empty() && !templ && (f.size() < 8 || f[7] != "internal"))
                fn.join(a, external.emplace(std::make_pair(f[1], noBlanks(f[2])), a).first->second);
        } else if (f[0] == "call" && f.size() >= 9) {
            unsigned line = unsigned(std::strtoul(f[2].c_str(), nullptr, 10));
            unsigned col = unsigned(std::strtoul(f[3].c_str(), nullptr, 10));
            f.resize(11);
            Site& s = sites[{f[1], line, col, noBlanks(f[4]), f[9]}];
            s.file = f[1], s.line = line, s.column = col, s.name = noBlanks(f[4]);
            if (!f[9].empty()) {
                auto fl = fileLine(f[9]);
                s.spelled = {fl.first, fl.second,
                             unsigned(std::strtoul(f[9].c_str() + f[9].rfind(':') + 1, nullptr, 10))};
            }
            s.callees.insert(fn.node(f[5], f[6], ""));
            s.macro = s.macro && f[7] == "macro";
            s.op = s.op || f[8] == "operator";
            s.plain = s.plain || f[10] != "instance";
        }
    }
    for (auto& s : sites) {
        std::set<int> roots;
        for (int c : s.second.callees) roots.insert(fn.find(c));
        s.second.callees = roots;
    }
    // The overload sets, and each function by its name and a place's line.
    std::map<std::string, std::set<int>> sets;
    // A function a macro's use declares stands at the macro's name in
    // clang and at the use's end in the database (as the calls it makes):
    // it is found by either line.
    std::map<std::tuple<std::string, std::string, unsigned>, std::set<int>> byLine;
    cppgtest::UseEnds uses;
    for (int n = 0; n < int(fn.up.size()); ++n) {
        int r = fn.find(n);
        if (fn.params[r].empty()) fn.params[r] = fn.params[n];
        fn.tmpl[r] = fn.tmpl[r] || fn.tmpl[n];
        sets[fn.set(n)].insert(r);
        auto fl = fileLine(fn.place[n]);
        std::string name = noBlanks(lastName(fn.qualified[n]));
        byLine[{name, fl.first, fl.second}].insert(r);
        size_t plus = fn.place[n].rfind('+');
        size_t colon = plus == std::string::npos ? plus : fn.place[n].rfind(':', plus);
        if (colon != std::string::npos && fl.second) {
            unsigned end = uses.end(fl.first, fl.second, unsigned(std::strtoul(fn.place[n].c_str() + colon + 1, nullptr, 10)));
            if (end != fl.second) byLine[{name, fl.first, end}].insert(r);
        }
    }
    auto overloaded = [&](int r) { return sets[fn.set(r)].size() > 1; };

    // A database function's clang function, -1 for none.
    std::unordered_map<KdbrEntity*, int> matched;
    auto match = [&](KdbrEntity* e) {
        auto it = matched.find(e);
        if (it != matched.end()) return it->second;
        int found = -1;
        const char* name = kdbrEntityName(e);
        const char* lname = kdbrEntityLongname(e);
        std::string list = lname && strchr(lname, '(') ? noBlanks(strchr(lname, '(')) : "";
        KdbrReferenceList* refs = nullptr;
        uint32_t count = name ? kdbrReferenceList(e, &refs, nullptr) : 0;
        for (uint32_t k = 1; k <= count && found < 0; ++k) {
            KdbrReference* r = kdbrReferenceGet(refs, k);
            uint32_t kind = kdbrReferenceKind(r);
            KdbrEntity* file = kdbrReferenceFile(r);
            // A function a class befriends by a declaration alone is
            // declared where the class befriends it.
            if ((kind != KDB_REF_DECLAREIN && kind != KDB_REF_DEFINEIN && kind != KDB_REF_CLASS_DECLAREIN &&
                 kind != KDB_REF_CLASS_DEFINEIN && kind != KDB_REF_FRIENDBY) ||
                !file || !kdbrEntityLongname(file))
                continue;
            auto c = byLine.find({noBlanks(name), kdbrEntityLongname(file), kdbrReferenceLine(r)});
            if (c == byLine.end()) continue;
            found = *c->second.begin();
            for (int f : c->second)
                if ("(" + noBlanks(fn.params[f]) + ")" == list) found = f;
        }
        kdbrReferenceListFree(refs);
        return matched[e] = found;
    };

    // Every call the database records, by (file, line, name), and the
    // clang functions some call reaches: those of functions, and those a
    // file makes outside functions (an initializer at namespace scope, a
    // static data member's definition).
    std::map<std::tuple<std::string, unsigned, std::string>, std::vector<Call>> calls;
    std::set<int> reached;
    uint32_t n = 0;
    kdbrEntityCount(&n);
    for (uint32_t i = 1; i <= n; ++i) {
        KdbrEntity* e = kdbrEntityGet(i);
        uint32_t kind = kdbrEntityKind(e);
        if (!kdbEntityIsFunction(e) && kind != KDB_ENT_CODE_FILE && kind != KDB_ENT_HEADER_FILE) continue;
        KdbrReferenceList* list = nullptr;
        uint32_t refs = kdbrReferenceList(e, &list, nullptr);
        for (uint32_t k = 1; k <= refs; ++k) {
            KdbrReference* r = kdbrReferenceGet(list, k);
            if (kdbrReferenceKind(r) != KDB_REF_CALL) continue;
            KdbrEntity* callee = kdbrReferenceEntity(r);
            KdbrEntity* file = kdbrReferenceFile(r);
            if (!callee || !file || !kdbrEntityLongname(file) || !kdbrEntityName(callee)) continue;
            calls[{kdbrEntityLongname(file), kdbrReferenceLine(r), noBlanks(kdbrEntityName(callee))}].push_back(
                Call{kdbrReferenceColumn(r), e, callee});
            int f = match(callee);
            if (f >= 0) reached.insert(f);
        }
        kdbrReferenceListFree(list);
    }
    // The calls a macro's use makes share one place: they keep the order
    // they were recorded in.
    for (auto& c : calls)
        std::stable_sort(c.second.begin(), c.second.end(),
                         [](const Call& a, const Call& b) { return a.column < b.column; });

    // clang's sites of each name on each line outside macros, in column
    // order, and of each name in each macro's use, in the order they are
    // spelled.
    std::map<std::tuple<std::string, unsigned, std::string, bool>, std::vector<const Site*>> groups;
    for (const auto& s : sites)
        groups[{s.second.file, s.second.line, s.second.name, std::get<1>(s.second.spelled) > 0}].push_back(&s.second);
    for (auto& g : groups)
        std::stable_sort(g.second.begin(), g.second.end(),
                         [](const Site* a, const Site* b) { return a->spelled < b->spelled; });

    enum { RIGHT, WRONG, OTHER, NONE, OUTCOMES };
    // all sites, those written at their site, the same of named calls, operators written as such
    unsigned all[OUTCOMES] = {}, source[OUTCOMES] = {}, named[OUTCOMES] = {}, namedSource[OUTCOMES] = {},
             op[OUTCOMES] = {};
    unsigned dependent = 0, dependentReached = 0;
    // The sites not right, named and operators: bound only in instances, a
    // function template picked, neither.
    enum { INSTANCE, DEDUCED, STATED, WHYS };
    unsigned why[2][WHYS] = {};
    auto whyText = [](int w) {
        return w == INSTANCE ? " [in a template]" : w == DEDUCED ? " [a function template]" : "";
    };
    std::set<int> calledAtSite;
    std::vector<std::string> wrongs, others, ops;
    for (const auto& entry : sites) {
        const Site& s = entry.second;
        int want = *s.callees.begin();
        if (!overloaded(want)) continue;
        bool inMacro = std::get<1>(s.spelled) > 0;
        unsigned last = inMacro ? uses.end(s.file, s.line, s.column) : s.line;
        std::vector<Call> recorded;
        for (unsigned l = s.line; l <= last; ++l) {
            auto it = calls.find({s.file, l, s.name});
            if (it != calls.end()) recorded.insert(recorded.end(), it->second.begin(), it->second.end());
        }
        const auto& mine = groups[{s.file, s.line, s.name, inMacro}];
        size_t rank = std::find(mine.begin(), mine.end(), &s) - mine.begin();
        std::vector<Call> candidates = recorded;
        if (mine.size() == recorded.size()) candidates = {recorded[rank]};
        if (s.callees.size() > 1) {
            dependent++;
            for (const Call& c : candidates)
                if (s.callees.count(match(c.callee))) {
                    dependentReached++;
                    break;
                }
            continue;
        }
        if (!s.macro) calledAtSite.insert(want);
        int outcome = candidates.empty() ? NONE : OTHER;
        const Call* wrongCall = nullptr;
        for (const Call& c : candidates) {
            int got = match(c.callee);
            if (got == want) {
                outcome = RIGHT;
                break;
            }
            if (got >= 0 && fn.set(got) == fn.set(want) && !wrongCall) {
                outcome = WRONG;
                wrongCall = &c;
            }
        }
        all[outcome]++;
        if (!s.macro) source[outcome]++;
        (s.op ? op : named)[outcome]++;
        if (!s.op && !s.macro) namedSource[outcome]++;
        int w = !s.plain ? INSTANCE : fn.tmpl[want] ? DEDUCED : STATED;
        if (outcome != RIGHT) why[s.op][w]++;
        if (outcome != RIGHT && outcome != WRONG && s.op) {
            std::string got;
            for (const Call& c : candidates) got += (got.empty() ? "" : ", ") + entityText(c.callee);
            ops.push_back("  " + s.file + ":" + std::to_string(s.line) + (s.macro ? " (macro)" : "") + whyText(w) +
                          "\n    clang: " + fn.describe(want) + "\n    kenc:  " + (got.empty() ? "no call" : got) +
                          "\n    | " + sourceLine(s.file, s.line));
        }
        if (outcome != RIGHT && outcome != WRONG && !s.op) {
            std::string got;
            for (const Call& c : candidates) got += (got.empty() ? "" : ", ") + entityText(c.callee);
            others.push_back("  " + s.file + ":" + std::to_string(s.line) + (s.macro ? " (macro)" : "") + whyText(w) +
                             "\n    clang: " + fn.describe(want) + "\n    kenc:  " + (got.empty() ? "no call" : got) +
                             "\n    | " + sourceLine(s.file, s.line));
        }
        // (A site that another of the line's calls gets right is right.)
        if (outcome == WRONG)
            wrongs.push_back("  " + entityText(wrongCall->caller) + " at " + s.file + ":" + std::to_string(s.line) +
                             (s.macro ? " (macro)" : "") + whyText(w) + "\n    clang: " + fn.describe(want) +
                             "\n    kenc:  " + fn.describe(match(wrongCall->callee)) + "\n    | " +
                             sourceLine(s.file, s.line));
    }

    auto row = [](const char* title, const unsigned* v) {
        unsigned total = v[RIGHT] + v[WRONG] + v[OTHER] + v[NONE];
        auto pc = [&](unsigned x) { return total ? 100.0 * x / total : 0.0; };
        std::printf("%-26s %7u %7u %6.1f%% %7u %6.1f%% %7u %6.1f%% %7u %6.1f%%\n", title, total, v[RIGHT], pc(v[RIGHT]),
                    v[WRONG], pc(v[WRONG]), v[OTHER], pc(v[OTHER]), v[NONE], pc(v[NONE]));
    };
    std::printf("%-26s %7s %15s %15s %15s %15s\n", "overloaded call sites", "sites", "right", "wrong overload",
                "other entity", "none");
    row("all", all);
    row("written at their site", source);
    row("named calls", named);
    row("  written at their site", namedSource);
    row("operators written as such", op);
    std::printf("\nsites whose overload depends on a template's arguments (counted apart): %u, "
                "the database reaching one of clang's: %u\n",
                dependent, dependentReached);
    std::vector<int> uncalled;
    for (int f : calledAtSite)
        if (!reached.count(f)) uncalled.push_back(f);
    std::printf("overloads clang calls at their site: %zu, with no caller in the database: %zu\n", calledAtSite.size(),
                uncalled.size());
    for (int o = 0; o < 2; ++o)
        std::printf("%s not right: %u; bound by clang only in a template's instances: %u; clang's overload a "
                    "function template: %u; decided by what the file states: %u\n",
                    o ? "operators" : "named calls", why[o][INSTANCE] + why[o][DEDUCED] + why[o][STATED],
                    why[o][INSTANCE], why[o][DEDUCED], why[o][STATED]);

    std::printf("\nwrong-overload sites (%zu, caller at site, then the overload clang picked and the one bound):\n",
                wrongs.size());
    for (size_t i = 0; i < wrongs.size() && i < limit; ++i) std::printf("%s\n", wrongs[i].c_str());
    std::printf("\nnamed calls reaching another entity or none (%zu, the site, then the overload clang picked and "
                "what the database records there):\n",
                others.size());
    for (size_t i = 0; i < others.size() && i < limit; ++i) std::printf("%s\n", others[i].c_str());
    std::printf("\noperators written as such reaching another entity or none (%zu, the same):\n", ops.size());
    for (size_t i = 0; i < ops.size() && i < limit; ++i) std::printf("%s\n", ops[i].c_str());
    std::printf("\noverloads with no caller in the database (%zu):\n", uncalled.size());
    for (size_t i = 0; i < uncalled.size() && i < limit; ++i) std::printf("  %s\n", fn.describe(uncalled[i]).c_str());
    std::printf("\nfigures: named=%u named_right=%u named_wrong=%u named_other=%u named_none=%u op=%u op_right=%u "
                "op_wrong=%u op_other=%u op_none=%u called=%zu uncalled=%zu named_tmpl=%u named_stated=%u "
                "op_tmpl=%u op_stated=%u dependent=%u\n",
                named[RIGHT] + named[WRONG] + named[OTHER] + named[NONE], named[RIGHT], named[WRONG], named[OTHER],
                named[NONE], op[RIGHT] + op[WRONG] + op[OTHER] + op[NONE], op[RIGHT], op[WRONG], op[OTHER], op[NONE],
                calledAtSite.size(), uncalled.size(), why[0][INSTANCE] + why[0][DEDUCED], why[0][STATED],
                why[1][INSTANCE] + why[1][DEDUCED], why[1][STATED], dependent);
    kdbrReset();
    return 0;
}
