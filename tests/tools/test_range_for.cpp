// Range-for loops and objects declared auto, read back after a real kenc
// run: what a range-for's range calls and uses is recorded, and a member
// called through the loop's element (or through an auto copy of a call's
// result) reaches what it would reach through range[i] (or through the
// call's result), in every order of the files.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/dbfacts.h"

namespace {

const char* const kSuiteHeader = "#include <vector>\n"
                                 "class Info { public: void run(); };\n"
                                 "class Suite {\n public:\n  void go();\n"
                                 "  const std::vector<Info*>& list() const;\n  Suite& self();\n};\n"
                                 "Suite* make();\n"
                                 "void show(int n);\nvoid show(Suite* s);\n"
                                 "void see(long n);\nvoid see(const Suite& s);\n";
const char* const kSuiteSource = "#include \"suite.h\"\n"
                                 "void Info::run() {}\nvoid Suite::go() {}\n"
                                 "const std::vector<Info*>& Suite::list() const { static std::vector<Info*> v; return v; }\n"
                                 "Suite& Suite::self() { return *this; }\n"
                                 "Suite* make() { return 0; }\n"
                                 "void show(int n) {}\nvoid show(Suite* s) {}\n"
                                 "void see(long n) {}\nvoid see(const Suite& s) {}\n";

const FactsFixture kFixtures[] = {
    {"a range-for's range is read: the calls and uses written there are recorded",
     {{"suite.h", kSuiteHeader},
      {"suite.cc", kSuiteSource},
      {"use.cc", "#include \"suite.h\"\nstd::vector<Suite*> all();\n"
                 "std::vector<Suite*> all() { return {}; }\n"
                 "void walk(Suite* one) {\n  for (const auto* s : all()) {}\n"
                 "  for (Info* i : one->list()) i->run();\n}\n"}},
     {"walk(Suite *)@use.cc calls all@use.cc", "walk(Suite *)@use.cc calls Suite::list@suite.cc",
      "walk(Suite *)@use.cc calls Info::run@suite.cc"},
     {}},
    {"a member called through an auto element reaches the class of the range's elements",
     {{"suite.h", kSuiteHeader},
      {"suite.cc", kSuiteSource},
      {"impl.h", "#include <vector>\n#include \"suite.h\"\nclass Impl {\n public:\n  void all();\n"
                 "  std::vector<Suite*> suites_;\n};\n"},
      {"impl.cc", "#include \"impl.h\"\n#include <list>\n"
                  "void Impl::all() {\n  for (auto* s : suites_) s->go();\n}\n"
                  "void byRef(std::vector<Suite>& v) {\n  for (const auto& s : v) s.go();\n}\n"
                  "void fromList() {\n  std::list<Suite> l;\n  for (auto& s : l) s.go();\n}\n"
                  "Suite g_array[4];\nvoid fromArray() {\n  for (auto& s : g_array) s.go();\n}\n"
                  "void viaObject(Impl& im) {\n  for (auto* s : im.suites_) s->go();\n}\n"}},
     {"Impl::all@impl.cc calls Suite::go@suite.cc", "byRef(std::vector<Suite> &)@impl.cc calls Suite::go@suite.cc",
      "fromList@impl.cc calls Suite::go@suite.cc", "fromArray@impl.cc calls Suite::go@suite.cc",
      "viaObject(Impl &)@impl.cc calls Suite::go@suite.cc"},
     {}},
    {"an argument naming an auto element is of the element type",
     {{"suite.h", kSuiteHeader},
      {"suite.cc", kSuiteSource},
      {"use.cc", "#include \"suite.h\"\n"
                 "Suite g_suites[2];\n"
                 "void each(const std::vector<Suite*>& v) {\n"
                 "  for (auto* s : v) show(s);\n  for (const auto& t : g_suites) see(t);\n}\n"}},
     {"each(const std::vector<Suite *> &)@use.cc calls show(Suite *)@suite.cc",
      "each(const std::vector<Suite *> &)@use.cc calls see(const Suite &)@suite.cc"},
     {"each(const std::vector<Suite *> &)@use.cc calls show(int)@suite.cc",
      "each(const std::vector<Suite *> &)@use.cc calls see(long)@suite.cc"}},
    {"a member called through an auto copy of a call's result reaches the class the function returns",
     {{"suite.h", kSuiteHeader},
      {"suite.cc", kSuiteSource},
      {"use.cc", "#include \"suite.h\"\nvoid start() {\n  auto s = make();\n  s->go();\n}\n"
                 "void again(Suite* one) {\n  auto& t = one->self();\n  t.go();\n}\n"}},
     {"start@use.cc calls make@suite.cc", "start@use.cc calls Suite::go@suite.cc",
      "again(Suite *)@use.cc calls Suite::self@suite.cc", "again(Suite *)@use.cc calls Suite::go@suite.cc"},
     {}},
    {"an operator applied to an auto element is the element class's operator function",
     {{"counter.h", "#include <vector>\nclass Counter {\n public:\n  Counter& operator+=(int n);\n};\n"},
      {"counter.cc", "#include \"counter.h\"\nCounter& Counter::operator+=(int n) { return *this; }\n"},
      {"use.cc", "#include \"counter.h\"\nvoid bump(std::vector<Counter>& all) {\n  for (auto& c : all) c += 2;\n}\n"}},
     {"bump(std::vector<Counter> &)@use.cc calls Counter::operator+=(int)@counter.cc"},
     {}},
    {"an element whose type is written keeps it; a map's element stays unknown",
     {{"shape.h", "#include <map>\n#include <vector>\nclass Shape { public: void draw(); };\n"
                  "class Box : public Shape { public: void draw(); };\n"},
      {"shape.cc", "#include \"shape.h\"\nvoid Shape::draw() {}\nvoid Box::draw() {}\n"},
      {"use.cc", "#include \"shape.h\"\nvoid paint(std::vector<Box*>& boxes, std::map<int, Box>& named) {\n"
                 "  for (Shape* s : boxes) s->draw();\n  for (auto& p : named) p.draw();\n}\n"}},
     {"paint(std::vector<Box *> &,std::map<int,Box> &)@use.cc calls Shape::draw@shape.cc"},
     {"paint(std::vector<Box *> &,std::map<int,Box> &)@use.cc calls Box::draw@shape.cc"}},
    {"an element of an object of another file's class is of what its operator[] or begin() gives",
     {{"list.h", "class Str {\n public:\n  Str(const char* s);\n  Str& operator=(const Str& o);\n  Str& operator=(Str&& o);\n"
                 "  Str quoted() const;\n};\nclass Item {\n public:\n  void tick();\n};\n"
                 "class Strs {\n public:\n  Str* begin();\n  Str* end();\n};\n"
                 "class Items {\n public:\n  Item& operator[](int i);\n  Item* begin();\n  Item* end();\n};\n"
                 "struct It {\n  Str& operator*();\n  It& operator++();\n  bool operator!=(const It& o) const;\n};\n"
                 "class Walk {\n public:\n  It begin();\n  It end();\n};\n"
                 "void show(const Str& s);\nvoid show(int n);\n"},
      {"list.cc", "#include \"list.h\"\nStr& Str::operator=(const Str& o) { return *this; }\n"
                  "Str& Str::operator=(Str&& o) { return *this; }\nStr Str::quoted() const { return *this; }\n"
                  "void Item::tick() {}\nvoid show(const Str& s) {}\nvoid show(int n) {}\n"},
      {"use.h", "#include \"list.h\"\nclass Path {\n public:\n  void quote();\n  Strs dirs;\n};\n"},
      {"use.cc", "#include \"use.h\"\nvoid Path::quote() {\n  for (auto& d : dirs)\n    d = d.quoted();\n}\n"
                 "void fill(Items& all) {\n  for (auto& i : all) i.tick();\n}\n"
                 "void star() {\n  Strs local;\n  for (auto& r : local) r = \"*\";\n  for (const auto& r : local) show(r);\n}\n"
                 "void walk(Walk& w) {\n  for (auto& s : w) s = s.quoted();\n}\n"}},
     {"Path::quote@use.cc calls Str::operator=(Str &&)@list.cc", "Path::quote@use.cc calls Str::quoted@list.cc",
      "fill(Items &)@use.cc calls Item::tick@list.cc", "star@use.cc calls Str::operator=(Str &&)@list.cc",
      "star@use.cc calls show(const Str &)@list.cc", "walk(Walk &)@use.cc calls Str::operator=(Str &&)@list.cc",
      "walk(Walk &)@use.cc calls Str::quoted@list.cc"},
     {"Path::quote@use.cc calls Str::operator=(const Str &)@list.cc", "star@use.cc calls show(int)@list.cc"}},
};

TEST(RangeFor, ElementsAndAutoObjectsReachWhatTheirSourceReachesInEveryFileOrder)
{
    for (const FactsFixture& f : kFixtures) expectFactsInEveryOrder(f.title, f.files, f.facts, f.never);
}

}  // namespace
