// C++ member calls as kenc records them and the reader resolves them: each
// fixture is a few real files analysed by the real kenc, and each call of a
// function is read back from the database as "Class::member" of the entity
// the call leads to.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "common/kencfiles.h"
#include "support/kenctest.h"

namespace {

// One row of the table the test walks. Rows are filled in by position, so the order of the fields
// is part of the format, and a new field belongs at the end with a default, as withFile has, or
// the existing rows would have to change. The sources and the expected list belong together: a
// call added to the caller's body needs its entry at the matching place in the list.
struct Fixture {
    // Printed with a failed check. The rows run inside one test, so this text is what tells which
    // of them failed; it should state the rule the row pins down.
    const char* title;
    // The map sorts by name whatever order a row writes its files in, so the name chosen for a
    // file decides its place in the analysis. In the row with two Comparator classes, "a_test.cc"
    // sorts before "comparator.h" and "user.cc", which puts the wrong candidate first on purpose;
    // renaming it to "z_test.cc" would weaken the row. A name may appear once per row, as a map
    // keeps a single text for it.
    std::map<std::string, std::string> files;  // name -> text; analysed in name order
    // The bare name, without class or namespace: "Run" stands for Owner::Run. The comparison is
    // exact and case-sensitive, and the calls of every function of this name in the row's files
    // are gathered into one list, so the other functions in a row should not share the name unless
    // their calls are expected too.
    const char* caller;
    // Repeated calls stay repeated. Calls the source does not spell out count as well: a range-for
    // over a project class adds its begin and end, and Log(1) adds "Log::Log". What stands before
    // "::" in an unknown entry need not be a class: "?stores_::size" has the object's name,
    // "?fallback::reset" that of the function whose result is used. Operators are written as the
    // database spells them, with a blank in "StrArray::operator[ ]".
    std::vector<std::string> calls;  // "Class::name" (resolved), "?Class::name" (unknown), "?::name" (no class)
    bool withFile = false;           // each call followed by "@" and the file of the entity it leads to
};

// The calls the caller makes, in line order, as the reader resolves them.
std::vector<std::string> callsOf(const std::string& db, const std::string& caller, bool withFile)
{
    // Nothing is sorted or merged here: entities are taken by rising index and the references of
    // each in list order, so the result has the order the reader delivers. The list stays empty
    // both when no function has the caller's name and when that function makes no calls; no row
    // expects an empty list, so a misspelt caller fails its row.
    std::vector<std::string> out;
    // The reader keeps the open database as state of its own: no handle comes back, and the calls
    // below work on whatever was set here. Only one database can therefore be read at a time
    // through this function. A failure is returned as a single text that no row expects, so the
    // comparison fails and shows the reason instead of an empty list that looks like a caller
    // without calls.
    if (kdbrSetInput(db.c_str()) != KDBR_OK) return {"database not readable"};
    // Zero to start with, so that the loop below does not run at all if the count is not filled
    // in.
    uint32_t n = 0;
    kdbrEntityCount(&n);
    // Entities are numbered from 1 and the last number is n itself: with n = 3 the loop asks for
    // 1, 2 and 3. The usual loop from 0 to below n would miss the last one.
    for (uint32_t i = 1; i <= n; ++i) {
        KdbrEntity* e = kdbrEntityGet(i);
        // The kind is tested before the name, so that a class or variable that happens to be
        // called like the caller is passed over. There is no stop after a match: a second function
        // of the same name adds its calls behind those of the first. As caller is a std::string,
        // the comparison is of the text and not of two pointers.
        if (!kdbEntityIsFunction(e) || caller != kdbrEntityName(e)) continue;
        // Declared inside the loop, so that each matching function gets a list of its own,
        // released below before the next entity is looked at.
        KdbrReferenceList* list = nullptr;
        // Two results at once: the list comes back through the pointer, the number of its
        // references as the return value.
        uint32_t refs = kdbrReferenceList(e, &list, nullptr);
        // References count from 1 as the entities do, so the bound is inclusive here too; with
        // refs = 0 the body is skipped and just the release of the list remains.
        for (uint32_t k = 1; k <= refs; ++k) {
            KdbrReference* r = kdbrReferenceGet(list, k);
            // The list may hold references other than calls, and those are left out: for
            // "store_->Add(1)" a row expects the one entry "Store::Add" and nothing for the use of
            // store_ itself. The test is on the kind of the reference, not on the kind of what it
            // leads to, so a call through a function pointer is kept although its target is a data
            // member, as in "ops::start".
            if (kdbrReferenceKind(r) != KDB_REF_CALL) continue;
            // The far end of the reference, that is, what the caller reaches; e stays the function
            // the reference is made from.
            KdbrEntity* callee = kdbrReferenceEntity(r);
            // One step up and no further, so an entry names the innermost class alone: a member of
            // List::Iterator is listed as "Iterator::Make", without List or the namespace around
            // it. There may be no parent, which is why both tests below check for null first.
            KdbrEntity* parent = kdbrEntityParent(callee);
            // A class as parent gives its name directly; anything else leaves the text empty for
            // the next test to decide.
            std::string cls = parent && kdbEntityIsClass(parent) ? kdbrEntityName(parent) : "";
            // Reached with an effect only when the parent is not a class. A parent that is not a
            // file either still lends its name, which is how a call on an object of unresolved
            // type comes out as "?mystery_::Add". A file must not do so: a free function would
            // then read "free.cc::later", where the rows expect "::later".
            if (parent && !cls.size() && kdbrEntityKind(parent) != KDB_ENT_CODE_FILE &&
                kdbrEntityKind(parent) != KDB_ENT_HEADER_FILE)
                cls = kdbrEntityName(parent);
            // Keeps a call that was bound apart from one that was merely recorded. Without the
            // mark, a free function found in the sources and a library function that was not would
            // look alike; with it they are "::GetStore" and "?::make_unique".
            std::string mark = kdbEntityIsUnknown(callee) ? "?" : "";
            // Stays empty unless the row asks for files, so that it can be appended below in
            // either case.
            std::string where;
            if (withFile) {
                // The climb begins at the callee itself, not at the parent found above, which is
                // left as it is because it has already served for the class name.
                KdbrEntity* file = callee;
                // Goes up until a source or header file is reached, however deep the callee is
                // nested: for Make of the Iterator inside List it passes the enclosing classes and
                // ends at "a_list.h". The null test has to come first, since the climb may run out
                // of parents; in that case the entry ends in "@?", which still shows that a file
                // was asked for.
                while (file && kdbrEntityKind(file) != KDB_ENT_CODE_FILE && kdbrEntityKind(file) != KDB_ENT_HEADER_FILE)
                    file = kdbrEntityParent(file);
                where = std::string("@") + (file ? kdbrEntityName(file) : "?");
            }
            // The parts are joined into a string of its own, so the entry no longer depends on the
            // reader once it is stored. For a known member with the file asked for, they are "" +
            // "Iterator" + "::" + "Next" + "@iterator.h"; for an unknown one without class, "?" +
            // "" + "::" + "Add" + "".
            out.push_back(mark + cls + "::" + kdbrEntityName(callee) + where);
        }
        // Belongs after the inner loop, because r is taken out of this list on each turn. Entities
        // skipped by the continue above never had a list made, so there is nothing to release for
        // them.
        kdbrReferenceListFree(list);
    }
    // Ends the use of this database before the next row sets another one. Entity pointers must not
    // be used past this point; the result holds copies of the names and is not affected.
    kdbrReset();
    return out;
}

// The class most rows call into. Its three names, Store, StoreT and StoreU, have to lead to the
// same entity, so a call through a typedef or an alias is still expected as "Store::Add". Open
// returns a Store*, which lets a row check that an auto object made from a call's result gets the
// right class. The numbers that rows pass to Add do not show up in the result; they help to match
// a call in the source with its entry in the list.
const char* const kStoreHeader = "#include <memory>\n"
                                 "class Store {\n"
                                 "public:\n"
                                 "  void Add(int k);\n"
                                 "  static Store* Open(const char* name);\n"
                                 "};\n"
                                 "typedef Store StoreT;\n"
                                 "using StoreU = Store;\n";
// Both members are declared in the header and defined here, so there are two places a call could
// be tied to; the entry is "Store::Add" whichever it is. By name, "local.cc", "job.h" and
// "owner.cc" sort before "store.cc" and "user.cc" after it, so the rows that share these texts
// cover callers on both sides of the definitions.
const char* const kStoreSource = "#include \"store.h\"\n"
                                 "void Store::Add(int k) {}\n"
                                 "Store* Store::Open(const char* name) { return 0; }\n";

// One global is a plain object and the other is held by a unique_ptr, to cover "." and "->" on
// objects that the calling file sees only as extern declarations. One of the two rows using this
// header adds a file that defines g_store and the other does not; both expect the same calls, so
// the declaration alone has to be enough. Tool is there to provide a method as caller.
const char* const kGlobalsHeader = "#include <memory>\n#include \"store.h\"\nextern Store g_store;\n"
                                   "extern std::unique_ptr<Store> g_owned;\n"
                                   "class Tool {\npublic:\n  void Run();\n};\n";
// Holds the callers of two rows. The row for "use" expects the calls with 1 and 2, the row for
// "Run" those with 3 and 4: two entries each, not four, because callsOf goes by the name of the
// function.
const char* const kGlobalsUser = "#include \"globals.h\"\n"
                                 "void use() { g_store.Add(1); g_owned->Add(2); }\n"
                                 "void Tool::Run() { g_store.Add(3); g_owned->Add(4); }\n";

// Rows where a call must stay unbound matter as much as the others, since a guessed class is as
// wrong as a missing one: with a Store named shared in one file and an Other named shared in
// another, "?shared::Add" is the right answer. Entries follow the database's order, which is not
// always inner call first: "kept.Add(Same(1))" lists Add before Same, while the call inside a
// lambda argument comes before "::each". In the setAll row the three loops give four entries each
// and the return statement three, 15 in all.
const Fixture kFixtures[] = {
    {"implicit this and this-> to a member defined below the caller",
     {{"builder.h", "class Builder {\npublic:\n  void Add();\nprivate:\n  void Flush();\n};\n"},
      {"builder.cc", "#include \"builder.h\"\n"
                     "void Builder::Add() { Flush(); this->Flush(); }\n"
                     "void Builder::Flush() {}\n"}},
     "Add",
     {"Builder::Flush", "Builder::Flush"}},
    {"inline method calling a member declared further down the class",
     {{"inline.cc", "class Queue {\n  void push() { grow(); }\n  void grow() {}\n};\n"}},
     "push",
     {"Queue::grow"}},
    {"header-only member called from a source that never sees the header's class",
     {{"builder.h", "class Builder {\npublic:\n  void Add();\n  void Flush() {}\n};\n"},
      {"builder.cc", "#include \"builder.h\"\nvoid Builder::Add() { Flush(); }\n"}},
     "Add",
     {"Builder::Flush"}},
    {"member of a base class, the classes in other files",
     {{"base.h", "class Base {\npublic:\n  void Reset();\n};\n"},
      {"base.cc", "#include \"base.h\"\nvoid Base::Reset() {}\n"},
      {"derived.h", "#include \"base.h\"\nclass Derived : public Base {\npublic:\n  void Run();\n};\n"},
      {"derived.cc", "#include \"derived.h\"\nvoid Derived::Run() { Reset(); this->Reset(); }\n"}},
     "Run",
     {"Base::Reset", "Base::Reset"}},
    {"free function called from a member function stays a free function",
     {{"free.cc", "int helper(int);\n"
                  "class Tool {\npublic:\n  int run() { return helper(1) + later(); }\n};\n"
                  "int later() { return 0; }\n"}},
     "run",
     {"::helper", "::later"}},
    {"free function of another file called from a method whose class is in a header",
     {{"util.c", "void log_message(const char* m) {}\n"},
      {"shape.h", "class Shape {\npublic:\n  void draw();\n};\n"},
      {"shape.cpp", "#include \"shape.h\"\nvoid Shape::draw() { log_message(\"x\"); }\n"}},
     "draw",
     {"::log_message"}},
    {"calls through a pointer, a reference, a typedef, an alias, unique_ptr and Class::",
     {{"store.h", kStoreHeader},
      {"store.cc", kStoreSource},
      {"user.cc", "#include \"store.h\"\n"
                  "void use(Store* s, const Store& r, StoreT t, StoreU* u, std::unique_ptr<Store> p) {\n"
                  "  s->Add(1);\n  r.Add(2);\n  t.Add(3);\n  u->Add(4);\n  p->Add(5);\n  Store::Open(\"x\");\n}\n"}},
     "use",
     {"Store::Add", "Store::Add", "Store::Add", "Store::Add", "Store::Add", "Store::Open"}},
    {"through a smart pointer's data member, and an auto object the library's maker returns",
     {{"store.h", kStoreHeader},
      {"store.cc", kStoreSource},
      {"user.cc", "#include \"store.h\"\n"
                  "struct Box {\n  Store kept;\n};\n"
                  "void made(std::unique_ptr<Box> b) {\n  b->kept.Add(1);\n  auto s = std::make_unique<Store>();\n"
                  "  s->Add(2);\n  auto t = std::make_shared<Store>();\n  t->Add(3);\n}\n"}},
     "made",
     {"Store::Add", "?::make_unique", "Store::Add", "?::make_shared", "Store::Add"}},
    {"through an element of an array of pointers and of a pointer to pointers",
     {{"store.h", kStoreHeader},
      {"store.cc", kStoreSource},
      {"user.cc", "#include \"store.h\"\n"
                  "void each(Store** all, Store* some[2], Store* one) {\n  all[1]->Add(1);\n  some[0]->Add(2);\n"
                  "  one[0].Add(3);\n}\n"}},
     "each",
     {"Store::Add", "Store::Add", "Store::Add"}},
    {"typedef and alias of the same file",
     {{"store.h", kStoreHeader},
      {"store.cc", kStoreSource},
      {"local.cc", "#include \"store.h\"\n"
                   "class Store;\ntypedef Store Local;\nusing Ptr = std::shared_ptr<Store>;\n"
                   "void local(Local* l, Ptr p) { l->Add(1); p->Add(2); Local::Open(\"x\"); }\n"}},
     "local",
     {"Store::Add", "Store::Add", "Store::Open"}},
    {"call through a data member declared in the class",
     {{"store.h", kStoreHeader},
      {"store.cc", kStoreSource},
      {"job.h", "#include \"store.h\"\nclass Job {\n  Store* store_;\npublic:\n"
                "  void go() { store_->Add(1); }\n};\n"}},
     "go",
     {"Store::Add"}},
    {"call through a data member declared below the inline method",
     {{"store.h", kStoreHeader},
      {"store.cc", kStoreSource},
      {"late.h", "#include \"store.h\"\nclass Late {\npublic:\n  void go() { store_->Add(1); }\nprivate:\n"
                 "  std::unique_ptr<Store> store_;\n};\n"}},
     "go",
     {"Store::Add"}},
    {"calls in a source through data members its class declares in a header",
     {{"store.h", kStoreHeader},
      {"store.cc", kStoreSource},
      {"owner.h", "#include <memory>\n#include \"store.h\"\n"
                  "class Owner {\npublic:\n  void Run();\nprivate:\n"
                  "  Store* store_;\n  const Store& ref_;\n  Store plain_;\n  std::unique_ptr<Store> owned_;\n};\n"},
      {"owner.cc", "#include \"owner.h\"\n"
                   "void Owner::Run() {\n  store_->Add(1);\n  ref_.Add(2);\n  plain_.Add(3);\n  owned_->Add(4);\n"
                   "  owned_.reset();\n}\n"}},
     "Run",
     {"Store::Add", "Store::Add", "Store::Add", "Store::Add", "?owned_::reset"}},
    {"a data member of a template base named after this->",
     {{"tpl.h", "class Store {\npublic:\n  void Add(int k);\n};\n"
                "template <class T> class Base {\nprotected:\n  Store store_;\n};\n"
                "template <class T> class Derived : public Base<T> {\npublic:\n"
                "  void Run() { this->store_.Add(1); }\n};\n"}},
     "Run",
     {"Store::Add"}},
    {"a data member of a typed object's class, the class in a header",
     {{"store.h", kStoreHeader},
      {"store.cc", kStoreSource},
      {"owner.h", "#include \"store.h\"\nclass Owner {\npublic:\n  Store* store_;\n  Store plain_;\n};\n"},
      {"user.cc", "#include \"owner.h\"\nvoid via(Owner* o, Owner& r) { o->store_->Add(1); r.plain_.Add(2); }\n"}},
     "via",
     {"Store::Add", "Store::Add"}},
    {"a data member of the base class, the classes in headers",
     {{"store.h", kStoreHeader},
      {"store.cc", kStoreSource},
      {"base.h", "#include \"store.h\"\nclass Base {\nprotected:\n  StoreT* store_;\n};\n"},
      {"derived.h", "#include \"base.h\"\nclass Derived : public Base {\npublic:\n  void Run();\n};\n"},
      {"derived.cc", "#include \"derived.h\"\nvoid Derived::Run() { store_->Add(1); }\n"}},
     "Run",
     {"Store::Add"}},
    {"elements of containers reached with [], the containers in this file and in a header",
     {{"store.h", kStoreHeader},
      {"store.cc", kStoreSource},
      {"pool.h", "#include <vector>\n#include <map>\n#include \"store.h\"\n"
                 "class Pool {\npublic:\n  void Run();\n  std::vector<Store*> stores_;\n"
                 "  std::map<int, Store*> byKey_;\n};\n"},
      {"pool.cc", "#include \"pool.h\"\n"
                  "void Pool::Run() {\n  stores_[0]->Add(1);\n  stores_.size();\n  byKey_[1]->Add(2);\n"
                  "  std::vector<Store> local;\n  local[0].Add(3);\n  local.clear();\n}\n"}},
     "Run",
     {"Store::Add", "?stores_::size", "?byKey_::Add", "Store::Add", "?vector::clear"}},
    {"an element of a project class's object, indexed or ranged over, in a file that does not show the class",
     {{"doc.h", "class Str {\npublic:\n  Str trim() const;\n  int find(char c) const;\n};\n"
                "class StrArray {\npublic:\n  Str operator[](int i) const;\n  Str* begin();\n  Str* end();\n};\n"
                "class Doc {\npublic:\n  void Run();\n  StrArray tokens;\n};\n"},
      {"doc.cc", "void Doc::Run() {\n  tokens[1].trim();\n  auto t = tokens[2].trim();\n  t.find('a');\n"
                 "  for (auto& s : tokens)\n    s.find('b');\n}\n"}},
     "Run",
     {"StrArray::operator[ ]", "Str::trim", "StrArray::operator[ ]", "Str::trim", "Str::find", "StrArray::begin",
      "StrArray::end", "Str::find"}},
    {"a function-like macro the file does not define, before a class or a statement, hides neither",
     {{"store.h", kStoreHeader},
      {"store.cc", kStoreSource},
      {"engine.cc", "#include \"store.h\"\nclass Engine {\npublic:\n  struct Root;\n};\n"
                    "IGNORE_WARNINGS (4702)\nstruct Engine::Root {\n  void Run() {\n    IGNORE_GCC (\"-Wx\")\n"
                    "    return kept.Add(1);\n  }\n  Store kept;\n};\n"}},
     "Run",
     {"Store::Add"}},
    {"an object-like macro the file does not define, before a template or a class, hides neither",
     {{"store.h", kStoreHeader},
      {"store.cc", kStoreSource},
      {"engine.cc", "#include \"store.h\"\nEND_IGNORE\ntemplate <typename T>\nT Same(T t) { return t; }\n"
                    "END_IGNORE\nclass Engine {\npublic:\n  void Run() { kept.Add(Same(1)); }\n  Store kept;\n};\n"}},
     "Run",
     {"Store::Add", "::Same"}},
    {"a row of function-like macros the file does not define, before a function definition",
     {{"store.h", kStoreHeader},
      {"store.cc", kStoreSource},
      {"engine.cc", "#include \"store.h\"\nIGNORE_GCC (\"-Wy\")\nIGNORE_WARNINGS (4996)\n"
                    "bool Later(Store& s) {\n  s.Add(2);\n  return true;\n}\n"}},
     "Later",
     {"Store::Add"}},
    {"global objects of another file, from a free function",
     {{"store.h", kStoreHeader}, {"store.cc", kStoreSource}, {"globals.h", kGlobalsHeader},
      {"globals.cc", "#include \"globals.h\"\nStore g_store;\n"}, {"user.cc", kGlobalsUser}},
     "use",
     {"Store::Add", "Store::Add"}},
    {"global objects of another file, from a method of a class of a header",
     {{"store.h", kStoreHeader}, {"store.cc", kStoreSource}, {"globals.h", kGlobalsHeader}, {"user.cc", kGlobalsUser}},
     "Run",
     {"Store::Add", "Store::Add"}},
    {"objects of another file whose type is unknown or not one class stay unbound",
     {{"store.h", kStoreHeader},
      {"store.cc", kStoreSource},
      {"other.h", "class Other {\npublic:\n  void Add(int k);\n};\n"},
      {"a.cc", "#include \"store.h\"\nstatic Store shared;\n"},
      {"b.cc", "#include \"other.h\"\nstatic Other shared;\n"},
      {"owner.h", "class Owner {\npublic:\n  void Run();\nprivate:\n  Mystery* mystery_;\n"
                  "  std::vector<Store> stores_;\n};\n"},
      {"owner.cc", "#include \"owner.h\"\n"
                   "void Owner::Run() { mystery_->Add(1); stores_.Add(2); shared.Add(3); missing.Add(4); }\n"}},
     "Run",
     {"?mystery_::Add", "?stores_::Add", "?shared::Add", "?missing::Add"}},
    {"an auto copy of a call's result is of the class the call returns; a type not known stays unbound",
     {{"store.h", kStoreHeader},
      {"store.cc", kStoreSource},
      {"unknown.cc", "#include \"store.h\"\n"
                     "void unknown(std::unique_ptr<Store> p) {\n"
                     "  auto a = Store::Open(\"x\");\n  a->Add(2);\n  p.reset();\n}\n"}},
     "unknown",
     {"Store::Open", "Store::Add", "?::reset"}},
    {"calls through a call's result: the class the type of the overload called names",
     {{"store.h", kStoreHeader},
      {"store.cc", kStoreSource},
      {"result.h", "#include \"store.h\"\n"
                   "class Log {\npublic:\n  Log(int level);\n  Store& Stream();\n};\n"
                   "Store* GetStore();\n"
                   "class Twice {\npublic:\n  Store* Pick(int);\n  Log* Pick(const char*);\n};\n"},
      {"result.cc", "#include \"result.h\"\n"
                    "void result(Twice* t) {\n  Store::Open(\"y\")->Add(1);\n  GetStore()->Add(2);\n"
                    "  Log(1).Stream().Add(3);\n  t->Pick(1)->Add(4);\n}\n"}},
     "result",
     {"Store::Open", "Store::Add", "::GetStore", "Store::Add", "Log::Log", "Log::Stream", "Store::Add", "Twice::Pick",
      "Store::Add"}},
    {"calls through an element of a class's operator[]: the class it returns",
     {{"arr.h", "class Str {\n public:\n  bool Empty() const;\n};\nclass Arr {\n public:\n  const Str& operator[](int i) const;\n};\n"},
      {"use.cc", "#include \"arr.h\"\nbool indexed(const Arr& a) {\n  return a[0].Empty();\n}\n"}},
     "indexed",
     {"Arr::operator[ ]", "Str::Empty"}},
    {"a C header read as C++ only by default calls through a struct's function pointer: that data member",
     {{"ops.h", "struct ops { void (*start)(void); };\nvoid run(struct ops* o) { o->start(); }\n"}},
     "run",
     {"ops::start"}},
    // Classes of one name: the call leads to the class C++ lookup finds from
    // the calling file, not to the first class of the name. The files of the
    // classes it must not reach come first in the analysis.
    {"a namespace's class, not a nested class of the same name in another header",
     {{"a_list.h", "namespace db {\nclass List {\npublic:\n  class Iterator {\n  public:\n"
                   "    static Iterator* Make();\n    void Next();\n  };\n};\n}\n"},
      {"iterator.h", "namespace db {\nclass Iterator {\npublic:\n  static Iterator* Make();\n"
                     "  virtual void Next();\n};\nextern Iterator g_it;\n}\n"},
      {"user.cc", "#include \"a_list.h\"\n#include \"iterator.h\"\nnamespace db {\n"
                  "void walk(Iterator* it) {\n  Iterator::Make();\n  it->Next();\n  g_it.Next();\n"
                  "  List::Iterator::Make();\n}\n}\n"}},
     "walk",
     {"Iterator::Make@iterator.h", "Iterator::Next@iterator.h", "Iterator::Next@iterator.h", "Iterator::Make@a_list.h"},
     true},
    {"the included header's class, not a test file's class of the same name",
     {{"a_test.cc", "struct Comparator {\n  int Compare(int a);\n};\nint Comparator::Compare(int a) { return a; }\n"},
      {"comparator.h", "class Comparator {\npublic:\n  virtual int Compare(int a);\n};\n"
                       "class Cmp : public Comparator {};\n"},
      {"user.cc", "#include \"comparator.h\"\nint order(Comparator* c, Cmp* d) {\n"
                  "  return c->Compare(1) + d->Compare(2) + Comparator::Compare(3);\n}\n"}},
     "order",
     {"Comparator::Compare@comparator.h", "Comparator::Compare@comparator.h", "Comparator::Compare@comparator.h"},
     true},
    {"a class defined in a function is not the class another file calls",
     {{"a_test.cc", "void test() {\n  struct Handler {\n    static void Reset() {}\n  };\n  Handler::Reset();\n}\n"},
      {"handler.h", "class Handler {\npublic:\n  static void Reset();\n};\n"},
      {"user.cc", "#include \"handler.h\"\nvoid reset() { Handler::Reset(); }\n"}},
     "reset",
     {"Handler::Reset@handler.h"},
     true},
    {"an object a condition declares, and \"->\" on an element of a container of smart pointers",
     {{"s.h", "#include <memory>\n#include <vector>\nclass Settings {\n public:\n  int ReadInt(const char* k, int* v);\n};\n"
              "class Pattern {\n public:\n  int Test(const char* t) const;\n  void reset();\n};\nSettings* settings();\n"
              "class Matcher {\n public:\n  int Run(const char* text) const;\n private:\n"
              "  std::vector<std::unique_ptr<Pattern>> tokens_;\n};\n"},
      {"use.cc", "#include \"s.h\"\nint Matcher::Run(const char* text) const {\n  int n = 0;\n"
                 "  if (Settings* s = settings()) s->ReadInt(\"a\", &n);\n"
                 "  while (Settings* q = settings()) q->ReadInt(\"b\", &n);\n"
                 "  if (Settings* r = settings(); r != nullptr) r->ReadInt(\"c\", &n);\n"
                 "  tokens_[0]->Test(text);\n  tokens_[0].reset();\n"
                 "  for (auto& t : tokens_) t->Test(text);\n  return n;\n}\n"}},
     "Run",
     {"::settings", "Settings::ReadInt", "::settings", "Settings::ReadInt", "::settings", "Settings::ReadInt",
      "Pattern::Test", "?tokens_::reset", "Pattern::Test"}},
    {"through a group's operator, a cast, a data member of a call's result and a member alias made as a class, "
     "in a member body of another file",
     {{"s.h", "namespace lib {\nclass Str {\n public:\n  int cmp(const Str& o) const;\n};\n"
              "class Rel {\n public:\n  int ms() const;\n};\nclass Tm {\n public:\n  Rel operator-(const Tm& o) const;\n};\n"
              "class Ptr8 {\n public:\n  Ptr8(char* p);\n  void writeAll(const char* s);\n  bool isDigit() const;\n"
              "  Ptr8& operator++();\n};\nclass Th {\n public:\n  void entry();\n};\nstruct Node {\n  Str value;\n};\n"
              "class Xml {\n public:\n  using PtrType = Ptr8;\n  Node* getAtt(const Str& n) const;\n"
              "  int go(void* u, char* d, Tm a, Tm b, Ptr8 t, const Str& n);\n};\n}\n"},
      {"use.cc", "#include \"s.h\"\nnamespace lib {\nint Xml::go(void* u, char* d, Tm a, Tm b, Ptr8 t, const Str& n) {\n"
                 "  static_cast<Th*>(u)->entry();\n  PtrType(d).writeAll(\"x\");\n  int k = (a - b).ms();\n"
                 "  while ((++t).isDigit()) {\n  }\n  getAtt(n)->value.cmp(n);\n  auto* p = getAtt(n);\n"
                 "  return p->value.cmp(n) + k;\n}\n}\n"}},
     "go",
     {"Th::entry", "Ptr8::Ptr8", "Ptr8::writeAll", "Tm::operator-", "Rel::ms", "Ptr8::operator++", "Ptr8::isDigit",
      "Xml::getAtt", "Str::cmp", "Xml::getAtt", "Str::cmp"}},
    {"through a group whose operators start at a call's result",
     {{"s.h", "class Str {\n public:\n  Str(const char* s);\n  Str replace(const char* a) const;\n  Str trim() const;\n};\n"
              "Str operator+(Str a, const Str& b);\nStr operator+(Str a, const char* b);\n"},
      {"use.cc", "#include \"s.h\"\nStr cmd(const Str& f, const Str& p) {\n  return (f.replace(\" \") + \" \" + p).trim();\n}\n"}},
     "cmd",
     {"Str::replace", "::operator+", "::operator+", "Str::trim"}},
    {"a member alias named through its class, beside a class of the alias's name in another class",
     {{"task.h", "namespace lib {\nclass URL {\n public:\n  class Task;\n  struct TaskListener {\n"
                 "    virtual void progress(Task* t, int n);\n  };\n  class Task {\n   public:\n"
                 "    using Listener = TaskListener;\n  };\n};\n}\n"},
      {"web.h", "namespace lib {\nclass Web {\n public:\n  class Listener {\n   public:\n"
                "    virtual void progress(int n);\n  };\n};\n}\n"},
      {"use.cc", "namespace lib {\nclass Fallback {\n public:\n  void run();\n  URL::Task::Listener* const listener;\n};\n"
                 "void Fallback::run() { listener->progress(nullptr, 1); }\n}\n"}},
     "run",
     {"TaskListener::progress"}},
    {"an element of a call's result, also of an instance of a class template the function returns",
     {{"s.h", "namespace lib {\ntemplate <typename ElementType>\nclass Array {\n public:\n  ElementType* begin() const;\n"
              "  ElementType* end() const;\n  ElementType& getReference(int i) const;\n};\n"
              "class File {\n public:\n  bool setReadOnly(bool b) const;\n};\nclass Test {\n public:\n  int category() const;\n};\n"
              "class Names {\n public:\n  File* begin() const;\n  File* end() const;\n};\n"
              "class Dir {\n public:\n  Array<File> findChildFiles(int w) const;\n  static Array<Test*>& getAllTests();\n"
              "  Names names() const;\n  bool setAll(bool b) const;\n};\n}\n"},
      {"use.cc", "#include \"s.h\"\nnamespace lib {\nbool Dir::setAll(bool b) const {\n"
                 "  for (auto& f : findChildFiles(1))\n    f.setReadOnly(b);\n  for (auto* t : getAllTests())\n    t->category();\n"
                 "  for (const auto& n : names())\n    n.setReadOnly(b);\n"
                 "  return findChildFiles(2).getReference(0).setReadOnly(b);\n}\n}\n"}},
     "setAll",
     {"Dir::findChildFiles", "Array::begin", "Array::end", "File::setReadOnly", "Dir::getAllTests", "Array::begin",
      "Array::end", "Test::category", "Dir::names", "Names::begin", "Names::end", "File::setReadOnly",
      "Dir::findChildFiles", "Array::getReference", "File::setReadOnly"}},
    {"a member a call's result's class lacks is reached through its operator->, of the instance the function returns",
     {{"s.h", "template <class ObjectType>\nclass Ptr {\n public:\n  using ReferencedType = ObjectType;\n"
              "  ReferencedType* operator->() const;\n};\nclass Term {\n public:\n  virtual Ptr<Term> resolve(int d);\n"
              "  virtual double toDouble() const;\n};\n"},
      {"use.cc", "#include \"s.h\"\nstruct Binary : public Term {\n  using TermPtr = Ptr<Term>;\n"
                 "  double value(int d) { return left->resolve(d)->toDouble(); }\n  TermPtr left;\n};\n"}},
     "value",
     {"Term::resolve", "Term::toDouble"}},
    {"an auto object initialised in parentheses or braces is of its initializer's type",
     {{"s.h", "class Big {\n public:\n  Big twice() const;\n  void negate();\n  static Big make(int n);\n};\n"},
      {"use.cc", "#include \"s.h\"\nBig Big::twice() const {\n  auto c{*this};\n  c.negate();\n  auto e(make(1));\n"
                 "  e.negate();\n  auto b(*this);\n  b.negate();\n  return c;\n}\n"}},
     "twice",
     {"Big::negate", "Big::make", "Big::negate", "Big::negate"}},
    {"a range-for's element over an instance the class declares further down, beside a class of its argument's name",
     {{"s.h", "namespace lib {\nclass Expression {\n public:\n  int value();\n};\ntemplate <class ObjectClass>\n"
              "class OwnedArray {\n public:\n  ObjectClass** begin() const;\n  ObjectClass** end() const;\n};\n}\n"},
      {"use.cc", "#include \"s.h\"\nnamespace lib {\nstruct Root {\n  struct Expression {\n"
                 "    virtual int getResult(int s) const;\n  };\n  struct Call : public Expression {\n"
                 "    int run(int s) const {\n      for (auto* a : arguments)\n        a->getResult(s);\n      return 0;\n    }\n"
                 "    OwnedArray<Expression> arguments;\n  };\n};\n}\n"}},
     "run",
     {"OwnedArray::begin", "OwnedArray::end", "Expression::getResult"}},
    {"a range-for's element over *p, p holding a call's result that points to an instance",
     {{"s.h", "template <typename E>\nclass Array {\n public:\n  E* begin() const;\n  E* end() const;\n};\n"
              "class var {\n public:\n  var clone() const;\n};\nclass Variant {\n public:\n  static Array<var>* toArray(int v);\n"
              "  void copy(int v) const;\n  var clone() const;\n};\n"},
      {"use.cc", "#include \"s.h\"\nvoid Variant::copy(int v) const {\n  if (auto* array = toArray(v))\n"
                 "    for (auto& i : *array)\n      i.clone();\n}\n"}},
     "copy",
     {"Variant::toArray", "Array::begin", "Array::end", "var::clone"}},
    {"an auto reference to a data member of a call's result",
     {{"s.h", "class String {\n public:\n  bool same(const String& o) const;\n};\nstruct Entry {\n  String filename;\n};\n"
              "struct Holder {\n  Entry entry;\n};\nclass Zip {\n public:\n  Holder* at(int i) const;\n"
              "  int indexOf(const String& name) const;\n};\n"},
      {"use.cc", "#include \"s.h\"\nint Zip::indexOf(const String& name) const {\n"
                 "  auto& entryFilename = at(0)->entry.filename;\n  return entryFilename.same(name) ? 0 : -1;\n}\n"}},
     "indexOf",
     {"Zip::at", "String::same"}},
    {"a lambda's parameters are objects of their declared class",
     {{"s.h", "class Str {\n public:\n  int cmp(const Str& o) const;\n};\nclass Listener {\n public:\n"
              "  void exitSignal();\n};\ntemplate <typename F>\nvoid each(F f);\n"},
      {"use.cc", "#include \"s.h\"\nvoid sortAll() {\n  auto less = [](const Str& x, const Str& y) { return x.cmp(y) < 0; };\n"
                 "  each([](Listener& l) { l.exitSignal(); });\n}\n"}},
     "sortAll",
     {"Str::cmp", "Listener::exitSignal", "::each"}},
    {"a handler's exception declaration is an object of its declared class, also in a function try block",
     {{"s.h", "class Result {\n public:\n  int code() const;\n};\nclass Parser {\n public:\n  class Error {\n   public:\n"
              "    Result getResult() const;\n  };\n  int parse();\n};\n"},
      {"use.cc", "#include \"s.h\"\nint Parser::parse() {\n  try {\n    return 1;\n  } catch (const Parser::Error& error) {\n"
                 "    return error.getResult().code();\n  } catch (...) {\n    return 0;\n  }\n}\n"
                 "int top() try {\n  return 1;\n} catch (Parser::Error& e) {\n  return e.getResult().code();\n}\n"}},
     "parse",
     {"Error::getResult", "Result::code"}},
    {"\"->\" on a library smart pointer a call returns reaches its class: a function template's, one declared "
     "with a macro before its result, through an auto object; \".\" reaches the pointer's own members",
     {{"log.h", "#include <memory>\n#include <string>\n#define LG_API\nnamespace lg {\nclass Logger {\n public:\n"
                "  void info(const char* m);\n  void reset();\n};\ntemplate <typename F = int>\n"
                "std::shared_ptr<Logger> console(const std::string& n);\ntemplate <typename Sink, typename... Args>\n"
                "inline std::shared_ptr<lg::Logger> create(std::string n, Args&&... a) { return nullptr; }\n"
                "LG_API std::shared_ptr<Logger> fallback();\n}\n"},
      {"use.cc", "#include \"log.h\"\nvoid use() {\n  auto a = lg::console(\"x\");\n  a->info(\"a\");\n"
                 "  auto b = lg::create<int>(\"n\", 1);\n  b->info(\"b\");\n  lg::fallback()->reset();\n"
                 "  lg::fallback().reset();\n  a.reset();\n}\n"}},
     "use",
     {"::console", "Logger::info", "::create", "Logger::info", "::fallback", "Logger::reset", "::fallback",
      "?fallback::reset", "?console::reset"}},
    {"through a group that names an object, its address or a call's result, as a macro's body writes its argument",
     {{"store.h", kStoreHeader},
      {"store.cc", kStoreSource},
      {"user.cc", "#include \"store.h\"\n#define ADD(s, k) (s)->Add(k)\nstruct Box {\n  Store kept;\n};\n"
                  "void grouped(Store* p, Store& r, Box& b) {\n  (p)->Add(1);\n  (&r)->Add(2);\n  (r).Add(3);\n"
                  "  (b.kept).Add(4);\n  ADD((&b.kept), 5);\n  auto o = Store::Open(\"x\");\n  ADD(o, 6);\n"
                  "  (Store::Open(\"y\"))->Add(7);\n}\n"}},
     "grouped",
     {"Store::Add", "Store::Add", "Store::Add", "Store::Add", "Store::Add", "Store::Open", "Store::Add", "Store::Open",
      "Store::Add"}},
    {"a class's member typedef is the one of the class its qualifier names, not of another class of that name",
     {{"t.h", "struct Foo {\n  int run();\n  int operator+(int);\n};\nstruct Bar {\n  int run();\n  int operator+(int);\n};\n"
              "namespace a {\nstruct Opt {\n  typedef Foo Ptr;\n};\n}\nnamespace b {\nstruct Opt {\n  typedef Bar Ptr;\n};\n}\n"},
      {"u.cc", "#include \"t.h\"\nnamespace b {\nint use(a::Opt::Ptr x, b::Opt::Ptr y, ::b::Opt::Ptr z) {\n"
               "  return x.run() + y.run() + z.run() + (x + 1) + (y + 1) + (z + 1);\n}\n}\n"}},
     "use",
     {"Foo::run", "Bar::run", "Bar::run", "Foo::operator+", "Bar::operator+", "Bar::operator+"}},
    {"a template parameter's type stays unbound",
     {{"store.h", kStoreHeader}, {"tpl.cc", "#include \"store.h\"\ntemplate <typename T> void tpl(T* t) { t->Add(1); }\n"}},
     "tpl",
     {"?::Add"}},
};

// Runs the whole table as one test, so a new rule needs a new row and no new code. For each row
// the sources are analysed into a database, the caller's calls are read back from it, and the two
// lists are compared.
TEST(MemberCalls, BindToTheClassTheyCall)
{
    // Rows do not build on one another. What they have in common is the reader's own state, and
    // callsOf resets that after reading.
    for (const Fixture& f : kFixtures) {
        // Made inside the loop so that each row starts with a folder of its own. Many rows use the
        // same file names with different texts, such as "s.h" and "use.cc", and a file or database
        // of the row before must not get into the next analysis.
        TempDir dir;
        // The last argument and the database name used for reading below go together: "calls" here
        // is "calls.kdb" there, so change both or neither.
        RunResult r = testfs::kencAnalyseFiles(dir, f.files, "calls");
        // An assertion that ends the test, as there is no point in reading the database of an
        // analysis that failed; the rows after this one are then not run. The output of kenc is
        // printed with the title, to show what it objected to.
        ASSERT_EQ(r.status, 0) << f.title << "\n" << r.out;
        // Compares length, order and repeats, not just which names occur. The first row needs
        // "Builder::Flush" twice, once for Flush() and once for this->Flush(); were one of them
        // not resolved, the lists would differ. A mismatch is reported and the loop goes on, so
        // one run shows all the rows whose calls are bound wrongly.
        EXPECT_EQ(callsOf(dir.file("calls.kdb"), f.caller, f.withFile), f.calls) << f.title;
    }
}

}  // namespace
