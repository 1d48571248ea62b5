// C++ class names as kenc records them and the reader resolves them: each
// fixture is a few real files analysed by the real kenc, read back through
// the access layer's class queries as the class browser and the drawings ask
// them (the bases of a class, and the classes derived from one).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "database/pw.h"
#include "database/pwclass.h"
#include "common/kencfiles.h"
#include "support/kenctest.h"

namespace {

struct Fixture {
    const char* title;
    std::map<std::string, std::string> files;  // name -> text; analysed in name order
    // "Derived@file -> Base@file" for every base of every class of the
    // project, the base as "Outer::Name" where it is nested, sorted.
    std::vector<std::string> bases;
    // "Base@file <- Derived@file, ..." for the classes asked about.
    std::vector<std::string> derived;
};

// A class as "Outer::Name@file" (the file of its definition; "?" for a name
// no class of the project stands for).
std::string label(KdbrEntity* e)
{
    std::string name = kdbrEntityName(e) ? kdbrEntityName(e) : "";
    for (KdbrEntity* p = kdbrEntityParent(e); p && kdbEntityIsClass(p); p = kdbrEntityParent(p))
        name = std::string(kdbrEntityName(p)) + "::" + name;
    KdbrEntity* file = kdbrEntityFile(e);
    return name + "@" + (file ? kdbrEntityName(file) : "?");
}

// Every base of every resolved class, through pwclassSupers.
std::vector<std::string> basesOf(const std::vector<KdbrEntity*>& classes)
{
    std::vector<std::string> out;
    for (KdbrEntity* c : classes) {
        int n = 0;
        KdbrEntity** bases = nullptr;
        int* access = nullptr;
        int* virt = nullptr;
        pwclassSupers(c, &n, &bases, &access, &virt);
        for (int i = 0; i < n; i++) out.push_back(label(c) + " -> " + label(bases[i]));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The classes derived from a class: its Derive references, as the class
// browser's "View Derived Classes" lists them.
std::string derivedOf(KdbrEntity* c)
{
    std::vector<std::string> names;
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(c, &list, nullptr);
    for (uint32_t k = 1; k <= n; k++) {
        KdbrReference* r = kdbrReferenceGet(list, k);
        if (kdbKindInSet(KDB_SET_DERIVE_REF, kdbrReferenceKind(r))) names.push_back(label(kdbrReferenceEntity(r)));
    }
    kdbrReferenceListFree(list);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string text = label(c) + " <-";
    for (const std::string& s : names) text += " " + s;
    return text;
}

void check(const Fixture& f, const std::string& db)
{
    pwInit();
    ASSERT_EQ(PW_OK, pwDbOpen(db.c_str(), nullptr, nullptr)) << f.title;
    uint32_t n = 0;
    kdbrEntityCount(&n);
    std::vector<KdbrEntity*> classes;
    for (uint32_t i = 1; i <= n; ++i) {
        KdbrEntity* e = kdbrEntityGet(i);
        if (kdbEntityIsClass(e) && kdbEntityIsResolved(e)) classes.push_back(e);
    }
    EXPECT_EQ(basesOf(classes), f.bases) << f.title;
    std::vector<std::string> derived;
    for (const std::string& want : f.derived) {
        std::string who = want.substr(0, want.find(" <-"));
        for (KdbrEntity* c : classes)
            if (label(c) == who) derived.push_back(derivedOf(c));
    }
    EXPECT_EQ(derived, f.derived) << f.title;
    pwDbClose();
    pwFinish();
}

const char* const kIterator = "namespace db {\nclass Iterator {\n public:\n  virtual ~Iterator();\n"
                              "  virtual void Next() = 0;\n};\n}  // namespace db\n";
const char* const kList = "namespace db {\ntemplate <typename T> class List {\n public:\n"
                          "  class Iterator {\n   public:\n    void Next();\n  };\n"
                          "  class Walker : public Iterator {};\n};\n}  // namespace db\n";

const Fixture kFixtures[] = {
    {"a namespace's class against a nested class of the same name in a template of another header",
     // The nested class's header comes first: it is the first class of the
     // name the reader meets.
     {{"a_list.h", kList},
      {"iterator.h", kIterator},
      {"merge.cc", "#include \"a_list.h\"\n#include \"iterator.h\"\nnamespace db {\n"
                   "class MergingIterator : public Iterator {\n public:\n  void Next() override {}\n};\n"
                   "namespace {\nclass EmptyIterator : public Iterator { void Next() override {} };\n}\n"
                   "}  // namespace db\n"},
      {"table.cc", "#include \"iterator.h\"\nnamespace db {\nclass TwoLevel : public Iterator {\n"
                   "  void Next() override {}\n};\n}  // namespace db\n"}},
     {"EmptyIterator@merge.cc -> Iterator@iterator.h", "List::Walker@a_list.h -> List::Iterator@a_list.h",
      "MergingIterator@merge.cc -> Iterator@iterator.h", "TwoLevel@table.cc -> Iterator@iterator.h"},
     {"List::Iterator@a_list.h <- List::Walker@a_list.h",
      "Iterator@iterator.h <- EmptyIterator@merge.cc MergingIterator@merge.cc TwoLevel@table.cc"}},
    {"a test file's struct of the same name as the public header's class",
     {{"a_test.cc", "struct Comparator {\n  int Compare(int a, int b) const { return a - b; }\n};\n"
                    "struct Tester : public Comparator {};\n"},
      {"comparator.h", "namespace db {\nclass Comparator {\n public:\n  virtual ~Comparator();\n"
                       "  virtual int Compare(int a, int b) const = 0;\n};\n}\n"},
      {"cmp.cc", "#include \"comparator.h\"\nnamespace db {\nclass Cmp : public Comparator {\n public:\n"
                 "  int Compare(int a, int b) const override { return 0; }\n};\n}\n"}},
     {"Cmp@cmp.cc -> Comparator@comparator.h", "Tester@a_test.cc -> Comparator@a_test.cc"},
     {"Comparator@comparator.h <- Cmp@cmp.cc", "Comparator@a_test.cc <- Tester@a_test.cc"}},
    {"a function's own class of the same name as a qualified base: no class derives from itself",
     {{"a_batch_test.cc", "#include \"batch.h\"\nnamespace db {\nstatic int Count(Batch* b) {\n"
                          "  class Handler : public Batch::Handler {\n   public:\n    int n = 0;\n"
                          "    void Put(int k) override { n++; }\n  };\n  Handler h;\n  b->Iterate(&h);\n"
                          "  return h.n;\n}\n}\n"},
      {"batch.h", "namespace db {\nclass Batch {\n public:\n  class Handler {\n   public:\n"
                  "    virtual ~Handler();\n    virtual void Put(int k) = 0;\n  };\n"
                  "  void Iterate(Handler* h) const;\n};\n}\n"},
      {"batch.cc", "#include \"batch.h\"\nnamespace db {\nnamespace {\nclass Inserter : public Batch::Handler {\n"
                   " public:\n  void Put(int k) override {}\n};\n}\n"
                   "void Batch::Iterate(Handler* h) const { h->Put(1); }\n}\n"},
      {"other.cc", "class Handler {\n public:\n  void Put(int k);\n};\nclass Loose : public Handler {};\n"}},
     {"Handler@a_batch_test.cc -> Batch::Handler@batch.h", "Inserter@batch.cc -> Batch::Handler@batch.h",
      "Loose@other.cc -> Handler@other.cc"},
     {"Batch::Handler@batch.h <- Handler@a_batch_test.cc Inserter@batch.cc", "Handler@a_batch_test.cc <-"}},
    {"qualified bases (through a namespace too), and a base's nested class named from a derived class",
     {{"a_other.h", "class Node {};\nclass Tree {\n public:\n  class Node {};\n};\n"},
      {"shapes.h", "namespace geo {\nclass Shape {\n public:\n  class Visitor {};\n};\n}  // namespace geo\n"},
      {"use.cc", "#include \"shapes.h\"\n#include \"a_other.h\"\n"
                 "class Circle : public geo::Shape {\n  class Printer : public Visitor {};\n};\n"
                 "class Lister : public geo::Shape::Visitor {};\nclass Leaf : public Tree::Node {};\n"}},
     {"Circle::Printer@use.cc -> Shape::Visitor@shapes.h", "Circle@use.cc -> Shape@shapes.h",
      "Leaf@use.cc -> Tree::Node@a_other.h", "Lister@use.cc -> Shape::Visitor@shapes.h"},
     {"Tree::Node@a_other.h <- Leaf@use.cc", "Node@a_other.h <-"}},
    {"a base named by a path of namespaces from inside a namespace, its class in another header: the path "
     "is looked up from the namespace it is written in, then the ones around it",
     {{"a_other.h", "namespace mem {\nnamespace detail {\nclass Helper {};\n}\n}\n"},
      {"helper.h", "namespace lib {\nnamespace mem {\nnamespace detail {\nclass Helper {};\n}\n}\n}\n"},
      {"tag.h", "#include \"a_other.h\"\n#include \"helper.h\"\nnamespace lib {\n"
                "class Tag : public lib::mem::detail::Helper {};\nclass Rel : public mem::detail::Helper {};\n}\n"
                "class Loose : public mem::detail::Helper {};\n"}},
     {"Loose@tag.h -> Helper@a_other.h", "Rel@tag.h -> Helper@helper.h", "Tag@tag.h -> Helper@helper.h"},
     {"Helper@helper.h <- Rel@tag.h Tag@tag.h", "Helper@a_other.h <- Loose@tag.h"}},
    {"a header that is not found does not link the files that name it",
     // z_a.cc is read first and names missing.h first; its class of the name
     // is met first too. use.cc sees only b_base.h's.
     {{"b_base.h", "class Base {};\n"},
      {"use.cc", "#include \"missing.h\"\n#include \"b_base.h\"\nclass Derived : public Base {};\n"},
      {"z_a.cc", "#include \"missing.h\"\nclass Base {};\n"}},
     {"Derived@use.cc -> Base@b_base.h"},
     {"Base@b_base.h <- Derived@use.cc", "Base@z_a.cc <-"}},
};

TEST(ClassLookup, BasesResolveAsCppLookupWould)
{
    for (const Fixture& f : kFixtures) {
        TempDir dir;
        RunResult r = testfs::kencAnalyseFiles(dir, f.files, "classes");
        ASSERT_EQ(r.status, 0) << f.title << "\n" << r.out;
        check(f, dir.file("classes.kdb"));
    }
}

// In C a struct declared inside another is at file scope: a file using it
// reaches it from outside, also when a macro call in the outer struct
// (undefined here) reads as a member declaration. Another file's struct of
// the name, met first, is not the one it means.
TEST(ClassLookup, NestedStructOfCIsAtFileScope)
{
    TempDir dir;
    spit(dir.file("a_other.c"), "struct inner { long y; };\n");
    spit(dir.file("defs.h"), "struct outer {\n  struct inner { int x; } in;\n  ElfW(Addr) addr;\n};\n");
    spit(dir.file("use.c"), "#include \"defs.h\"\nstruct inner* g_first;\n");
    spit(dir.file("sources.lst"), "a_other.c\ndefs.h\nuse.c\n");
    spit(dir.file("c.kdc"), "DbFilename:c.kdb\nSourceListfile:sources.lst\nLanguageExtC:c h\nLanguageExtCpp:cc\n");
    RunResult r = runProgram("kenc", {"-kdc", "c.kdc", "-q"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.out;
    pwInit();
    ASSERT_EQ(PW_OK, pwDbOpen(dir.file("c.kdb").c_str(), nullptr, nullptr));
    std::vector<std::string> types;
    uint32_t n = 0;
    kdbrEntityCount(&n);
    for (uint32_t i = 1; i <= n; ++i) {
        KdbrEntity* e = kdbrEntityGet(i);
        if (std::string(kdbrEntityName(e)) != "g_first") continue;
        KdbrReferenceList* list = nullptr;
        uint32_t refs = kdbrReferenceList(e, &list, nullptr);
        for (uint32_t k = 1; k <= refs; k++) {
            KdbrEntity* other = kdbrReferenceEntity(kdbrReferenceGet(list, k));
            if (other && kdbEntityIsClass(other)) types.push_back(label(other));
        }
        kdbrReferenceListFree(list);
    }
    EXPECT_EQ(types, std::vector<std::string>{"outer::inner@defs.h"});
    pwDbClose();
    pwFinish();
}

}  // namespace
