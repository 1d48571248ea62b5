// C++ member-call binding against the compiler's own: reads the calls that
// bench/cpp-binding-truth.py wrote (file, line, column, member, class,
// context, written, in a macro's use, a conversion function's declaration)
// and, for each, the calls the database records on its line to a function
// of that name, and counts per context how many lead to a member of the
// right class, to a member of another class (wrong), to no class (unbound:
// also an unknown member of a type the project does not define) or are not
// recorded at all (missing). Prints the table, the same for the calls
// written at their site (a macro's body makes the others: the source shows
// only the macro's use there), every wrong binding, and a seeded sample of
// bound calls with their source line for checking by hand.
//
// A call a macro's use holds (in an argument or the macro's body) stands at
// the macro's name in clang's truth and at the parenthesis that closes the
// use in the database: its line is the one that parenthesis stands on, the
// only line the database's call may stand on (the listings show the line of
// the macro's name).
//
// A conversion function is the one clang calls when it is declared where
// clang's declaration of it stands (the database's declaration or
// definition on that line of that file), or, failing that, when the two
// name it alike, blanks left out: the database names it as the code writes
// it, clang by the type it converts to (an instance's, a typedef's target).
//
// usage: cpp_binding_bench DATABASE TRUTH [SAMPLE]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "bench/cppgtest.h"
#include "bench/dbwalk.h"

namespace {

using cppgtest::sourceLine;

std::string noBlanks(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

struct Truth {
    std::string file;
    std::string declared;  // a conversion function's: "file:line" of its declaration
    unsigned line = 0;    // clang's: a macro's use stands at its name
    unsigned callAt = 0;  // the database's: a macro's use ends there
    std::string name, cls, context;
    bool macro = false;  // made by a macro's body
};

struct Recorded {
    KdbrEntity* callee;
    std::string name, cls;
    bool project;  // a member the database knows, or an unknown one of a class the project defines
};

}  // namespace

int main(int argc, char** argv)
{
    if (int status = dbwalk::openInput(argc, argv, 3, "cpp_binding_bench DATABASE TRUTH [SAMPLE]")) return status;
    size_t sampleSize = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 200;
    // Every call the database records, by (file, line).
    std::map<std::pair<std::string, unsigned>, std::vector<Recorded>> calls;
    dbwalk::references(
        [](KdbrEntity* e) { return kdbEntityIsFunction(e); }, [](uint32_t kind) { return kind == KDB_REF_CALL; },
        [&](KdbrReference* r, KdbrEntity* callee, const char* path) {
            KdbrEntity* parent = kdbrEntityParent(callee);
            std::string cls = parent && !kdbEntityIsFile(parent) && kdbrEntityName(parent) ? kdbrEntityName(parent) : "";
            bool project = !kdbEntityIsUnknown(callee) || (parent && kdbEntityIsClass(parent) && kdbEntityIsResolved(parent));
            calls[{path, kdbrReferenceLine(r)}].push_back(Recorded{callee, kdbrEntityName(callee), cls, project});
        });

    std::vector<Truth> truth;
    cppgtest::UseEnds uses;
    for (auto& f : cppgtest::readRows(argv[2])) {
        f.resize(9);
        Truth t;
        t.file = f[0];
        t.line = unsigned(std::strtoul(f[1].c_str(), nullptr, 10));
        t.callAt = f[7] == "use" ? uses.end(t.file, t.line, unsigned(std::strtoul(f[2].c_str(), nullptr, 10))) : t.line;
        t.name = f[3];
        t.cls = f[4];
        t.context = f[5];
        t.macro = f[6] == "macro";
        t.declared = f[8];
        truth.push_back(t);
    }

    // Whether the database declares or defines a function at "file:line".
    dbwalk::Declarations declarations;
    auto declaredAt = [&](KdbrEntity* e, const std::string& at) {
        const std::vector<std::string>& places = declarations.of(e);
        return std::find(places.begin(), places.end(), at) != places.end();
    };

    enum { RIGHT, WRONG, UNBOUND, MISSING, OUTCOMES };
    const char* const contexts[] = {"this", "object", "Class::"};
    std::map<std::string, std::vector<unsigned>> table, written;
    std::vector<std::pair<const Truth*, std::string>> bound, wrong, unbound;
    for (const Truth& t : truth) {
        auto it = calls.find({t.file, t.callAt});
        int outcome = MISSING;
        std::string other;
        if (it != calls.end()) {
            for (const Recorded& r : it->second) {
                if (t.declared.empty() ? r.name != t.name
                                       : !declaredAt(r.callee, t.declared) && noBlanks(r.name) != noBlanks(t.name))
                    continue;
                if (r.cls == t.cls) {
                    outcome = RIGHT;
                    break;
                }
                if (!r.cls.empty() && r.project && outcome != WRONG) {
                    outcome = WRONG;
                    other = r.cls;
                } else if (outcome == MISSING) {
                    outcome = UNBOUND;
                }
            }
        }
        auto& counts = table[t.context];
        counts.resize(OUTCOMES);
        counts[outcome]++;
        if (!t.macro) {
            auto& w = written[t.context];
            w.resize(OUTCOMES);
            w[outcome]++;
        }
        if (outcome == RIGHT) bound.push_back({&t, t.cls});
        if (outcome == WRONG) wrong.push_back({&t, other});
        if (outcome == UNBOUND || outcome == MISSING) unbound.push_back({&t, outcome == MISSING ? "missing" : ""});
    }

    auto print = [&](std::map<std::string, std::vector<unsigned>>& rows) {
        std::printf("%-8s %7s %7s %7s %7s %7s %8s\n", "context", "calls", "right", "wrong", "unbound", "missing",
                    "right %");
        unsigned all[OUTCOMES] = {};
        for (const char* c : contexts) {
            auto& v = rows[c];
            v.resize(OUTCOMES);
            unsigned total = v[0] + v[1] + v[2] + v[3];
            for (int k = 0; k < OUTCOMES; ++k) all[k] += v[k];
            std::printf("%-8s %7u %7u %7u %7u %7u %7.1f%%\n", c, total, v[RIGHT], v[WRONG], v[UNBOUND], v[MISSING],
                        total ? 100.0 * v[RIGHT] / total : 0.0);
        }
        unsigned total = all[0] + all[1] + all[2] + all[3];
        std::printf("%-8s %7u %7u %7u %7u %7u %7.1f%%\n", "all", total, all[RIGHT], all[WRONG], all[UNBOUND],
                    all[MISSING], total ? 100.0 * all[RIGHT] / total : 0.0);
    };
    print(table);
    std::printf("\ncalls written at their site (not made by a macro's body):\n");
    print(written);
    std::printf("\nwrong bindings (%zu):\n", wrong.size());
    for (const auto& w : wrong)
        std::printf("  %s:%u %s%s: %s expected, %s bound | %s\n", w.first->file.c_str(), w.first->line,
                    w.first->name.c_str(), w.first->macro ? " (macro)" : "", w.first->cls.c_str(), w.second.c_str(),
                    sourceLine(w.first->file, w.first->line).c_str());

    if (getenv("SHOW_UNBOUND")) {
        std::printf("\nnot bound (%zu):\n", unbound.size());
        for (const auto& u : unbound)
            std::printf("  %-7s %s:%u %s (%s) %s | %s\n", u.first->context.c_str(), u.first->file.c_str(), u.first->line,
                        u.first->name.c_str(), u.first->cls.c_str(), u.second.c_str(),
                        sourceLine(u.first->file, u.first->line).c_str());
    }
    std::mt19937 rng(38);
    std::shuffle(bound.begin(), bound.end(), rng);
    if (bound.size() > sampleSize) bound.resize(sampleSize);
    std::sort(bound.begin(), bound.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first->file, a.first->line) < std::tie(b.first->file, b.first->line);
    });
    std::printf("\nsample of %zu bound calls (context, call, class bound | source line):\n", bound.size());
    for (const auto& b : bound)
        std::printf("  %-7s %s:%u %s -> %s | %s\n", b.first->context.c_str(), b.first->file.c_str(), b.first->line,
                    b.first->name.c_str(), b.second.c_str(), sourceLine(b.first->file, b.first->line).c_str());
    kdbrReset();
    return 0;
}
