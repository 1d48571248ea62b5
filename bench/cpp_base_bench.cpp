// C++ base classes against the compiler's own: reads the base specifiers
// that bench/cpp-base-truth.py wrote (file, line, class, base, base full
// name, base file) and, for the class of that file and name whose definition
// line is nearest, the bases the database records through the access
// layer's class query (pwclassSupers), each as "Outer::Name@file". A base is
// right when the database names the same class in the same file, wrong when
// it names another class, unbound when it names no class of the project,
// and missing when the class or the base is not recorded. A wrong base that
// has the class names clang resolves (the same "Outer::Name") is a class of
// another namespace, counted apart too: the database keeps a class's
// namespace in its outermost class's long name ("ns::Outer"), where it does,
// and that full name is shown. Prints the counts,
// every wrong or unbound base, and every class the database records as its
// own base. A specialization deriving from its own template is counted
// apart: the database records the two as one class.
//
// usage: cpp_base_bench DATABASE TRUTH
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "database/pw.h"
#include "database/pwclass.h"
#include "bench/cppgtest.h"

namespace {

struct Class {
    KdbrEntity* entity;
    uint32_t line;
};

std::string chainOf(KdbrEntity* e)
{
    std::string name = kdbrEntityName(e) ? kdbrEntityName(e) : "";
    int up = 0;
    for (KdbrEntity* p = kdbrEntityParent(e); p && kdbEntityIsClass(p) && up < 64; p = kdbrEntityParent(p), up++)
        name = std::string(kdbrEntityName(p) ? kdbrEntityName(p) : "") + "::" + name;
    return name;
}

std::string fileOf(KdbrEntity* e)
{
    KdbrEntity* f = kdbEntityIsResolved(e) ? kdbrEntityFile(e) : nullptr;
    return f && kdbrEntityLongname(f) ? kdbrEntityLongname(f) : "";
}

// The namespace and class names: "ns::Outer::Name", as far as the database
// records the namespace.
std::string fullOf(KdbrEntity* e)
{
    KdbrEntity* outer = e;
    int up = 0;
    for (KdbrEntity* p = kdbrEntityParent(e); p && kdbEntityIsClass(p) && up < 64; p = kdbrEntityParent(p), up++)
        outer = p;
    std::string name = kdbrEntityName(outer) ? kdbrEntityName(outer) : "";
    std::string ns = kdbrEntityLongname(outer) ? kdbrEntityLongname(outer) : "";
    if (ns.size() > name.size() + 2 && ns.compare(ns.size() - name.size() - 2, std::string::npos, "::" + name) == 0)
        ns.resize(ns.size() - name.size() - 2);
    else
        ns.clear();
    if (ns.compare(0, 2, "::") == 0) ns.erase(0, 2);
    return ns.empty() ? chainOf(e) : ns + "::" + chainOf(e);
}

uint32_t definitionLine(KdbrEntity* e)
{
    KdbrEntity* file = nullptr;
    uint32_t line = 0;
    pwclassInfoDefinition(nullptr, e, &file, &line);
    return line;
}

std::string lastPart(const std::string& name)
{
    size_t p = name.rfind("::");
    return p == std::string::npos ? name : name.substr(p + 2);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: cpp_base_bench DATABASE TRUTH\n");
        return 2;
    }
    pwInit();
    if (pwDbOpen(argv[1], nullptr, nullptr) != PW_OK) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    // The resolved classes by (file, class names).
    std::map<std::pair<std::string, std::string>, std::vector<Class>> classes;
    uint32_t n = 0, selfDerived = 0;
    kdbrEntityCount(&n);
    for (uint32_t i = 1; i <= n; ++i) {
        KdbrEntity* e = kdbrEntityGet(i);
        if (!kdbEntityIsClass(e) || !kdbEntityIsResolved(e) || !kdbEntityIsNamed(e)) continue;
        classes[{fileOf(e), chainOf(e)}].push_back(Class{e, definitionLine(e)});
        int count = 0;
        KdbrEntity** bases = nullptr;
        int* access = nullptr;
        int* virt = nullptr;
        pwclassSupers(e, &count, &bases, &access, &virt);
        for (int k = 0; k < count; k++)
            if (bases[k] == e) {
                selfDerived++;
                std::printf("derives from itself: %s@%s\n", chainOf(e).c_str(), fileOf(e).c_str());
            }
    }
    unsigned total = 0, right = 0, wrong = 0, otherNamespace = 0, unbound = 0, missing = 0, ownTemplate = 0;
    std::vector<std::string> faults;
    for (const auto& f : cppgtest::readRows(argv[2])) {
        if (f.size() < 6) continue;
        total++;
        uint32_t line = uint32_t(std::strtoul(f[1].c_str(), nullptr, 10));
        auto it = classes.find({f[0], f[2]});
        const Class* best = nullptr;
        if (it != classes.end())
            for (const Class& c : it->second)
                if (!best || std::labs(long(c.line) - long(line)) < std::labs(long(best->line) - long(line))) best = &c;
        std::string want = f[3] + "@" + f[5];
        std::string where = f[0] + ":" + f[1] + " " + f[2];
        // A specialization deriving from its own template: the database
        // records both as one class, which is no base of itself.
        if (f[2] == f[3] && f[0] == f[5]) {
            ownTemplate++;
            continue;
        }
        if (!best) {
            missing++;
            faults.push_back("missing class  " + where + " : " + want);
            continue;
        }
        int count = 0;
        KdbrEntity** bases = nullptr;
        int* access = nullptr;
        int* virt = nullptr;
        pwclassSupers(best->entity, &count, &bases, &access, &virt);
        KdbrEntity* got = nullptr;
        for (int k = 0; k < count && !got; k++)
            if (kdbrEntityName(bases[k]) && lastPart(f[3]) == kdbrEntityName(bases[k])) got = bases[k];
        if (!got) {
            missing++;
            faults.push_back("missing base   " + where + " : " + want);
            continue;
        }
        std::string have = chainOf(got) + "@" + fileOf(got);
        if (have == want) {
            right++;
        } else if (fileOf(got).empty()) {
            unbound++;
            faults.push_back("unbound        " + where + " : " + want);
        } else if (chainOf(got) == f[3]) {
            wrong++;
            otherNamespace++;
            faults.push_back("wrong (ns)     " + where + " : " + f[4] + "@" + f[5] + "  recorded " + fullOf(got) + "@" +
                             fileOf(got));
        } else {
            wrong++;
            faults.push_back("wrong          " + where + " : " + want + "  recorded " + have);
        }
    }
    unsigned counted = total - ownTemplate;
    std::printf("| bases | right | wrong | wrong: another namespace | unbound | missing | right %% |\n"
                "|---|---|---|---|---|---|---|\n");
    std::printf("| %u | %u | %u | %u | %u | %u | %.1f%% |\n", counted, right, wrong, otherNamespace, unbound, missing,
                counted ? 100.0 * right / counted : 0.0);
    std::printf("specializations deriving from their own template (one class in the database), not counted: %u\n",
                ownTemplate);
    std::printf("classes deriving from themselves: %u\n", selfDerived);
    for (const std::string& s : faults) std::printf("%s\n", s.c_str());
    pwDbClose();
    pwFinish();
    return 0;
}
