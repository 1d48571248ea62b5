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

// Shared by the first five fixtures of kFixtures. The members differ in what they hand back, a
// reference to a vector of Info*, a Suite& and a Suite*, so a loop or an auto copy over each
// exercises another way of finding the class. show and see are overloaded on a number and on Suite
// so that the argument's type alone picks the callee: in `for (auto* s : v) show(s)` over a vector
// of Suite*, s is a Suite* and cannot become an int, which leaves show(Suite *). The text has no
// include guard, so each source file of a fixture must reach it by a single include path.
const char* const kSuiteHeader = "#include <vector>\n"
                                 "class Info { public: void run(); };\n"
                                 "class Suite {\n public:\n  void go();\n"
                                 "  const std::vector<Info*>& list() const;\n  Suite& self();\n};\n"
                                 "Suite* make();\n"
                                 "void show(int n);\nvoid show(Suite* s);\n"
                                 "void see(long n);\nvoid see(const Suite& s);\n";
// Every function declared in suite.h gets its body here, which is why the expected facts place the
// callees at suite.cc and not at suite.h. Keep a definition for each function a fact names, and
// keep both overloads of show and see, as the never lists name the number versions at this file
// too. The bodies call no function of the fixture, so a fact about calling one of these comes from
// the fixture's own sources. Since this is text for kenc to read, make can return 0 even though
// start in a later fixture writes s->go() on its result.
const char* const kSuiteSource = "#include \"suite.h\"\n"
                                 "void Info::run() {}\nvoid Suite::go() {}\n"
                                 "const std::vector<Info*>& Suite::list() const { static std::vector<Info*> v; return v; }\n"
                                 "Suite& Suite::self() { return *this; }\n"
                                 "Suite* make() { return 0; }\n"
                                 "void show(int n) {}\nvoid show(Suite* s) {}\n"
                                 "void see(long n) {}\nvoid see(const Suite& s) {}\n";

// Each entry gives a title, the files as name and text, the facts that must be present and the
// facts that must not. A function is written with its parameter types if it has parameters, then @
// and the file of its definition; "?f@?" names a callee with no file. The never list usually holds
// the near miss: `auto n = testing::FLAGS_n` makes &n an int*, so ParseFlag with int * is wanted
// and the one with bool * ruled out. Likewise `for (Shape* s : boxes)` over Box* must give
// Shape::draw, because draw is not virtual and the written type decides.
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
    {"a member called through an auto element of a call's result that is a library container reaches the "
     "elements' class: a member's overloaded on const, a free function's, one of smart pointers",
     {{"suite.h", kSuiteHeader},
      {"suite.cc", kSuiteSource},
      {"box.h", "#include <memory>\n#include <vector>\n#include \"suite.h\"\nclass Header {\n public:\n"
                "  std::vector<Suite>& suites();\n  const std::vector<Suite>& suites() const;\n};\n"
                "std::vector<Suite> copies();\nstd::vector<std::unique_ptr<Suite>> owned();\n"},
      {"box.cc", "#include \"box.h\"\nstd::vector<Suite>& Header::suites() { static std::vector<Suite> v; return v; }\n"
                 "const std::vector<Suite>& Header::suites() const { static std::vector<Suite> v; return v; }\n"
                 "std::vector<Suite> copies() { return {}; }\n"
                 "std::vector<std::unique_ptr<Suite>> owned() { return {}; }\n"},
      {"use.cc", "#include \"box.h\"\nvoid walkHeader(const Header& h) {\n  for (const auto& s : h.suites()) s.go();\n}\n"
                 "void walkCopies() {\n  for (auto& c : copies()) c.go();\n}\n"
                 "void walkOwned() {\n  for (auto& p : owned()) p->go();\n}\n"}},
     {"walkHeader(const Header &)@use.cc calls Suite::go@suite.cc", "walkCopies@use.cc calls Suite::go@suite.cc",
      "walkOwned@use.cc calls Suite::go@suite.cc"},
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
    {"an auto object is of its initializer's type as an argument: its address, and *x of a pointer or an iterator",
     {{"flags.h", "#include <string>\nnamespace testing {\nextern std::string FLAGS_style;\nextern bool FLAGS_run;\n"
                  "extern int FLAGS_n;\n}\n"
                  "bool ParseFlag(const char* s, const char* f, bool* v);\n"
                  "bool ParseFlag(const char* s, const char* f, int* v);\n"
                  "bool ParseFlag(const char* s, const char* f, std::string* v);\n"
                  "class Item {};\nstruct It {\n  Item& operator*();\n};\nclass List {\n public:\n  It begin();\n};\n"
                  "void use(const Item& i);\nvoid use(int n);\nItem* find(int x);\n"},
      {"flags.cc", "#include \"flags.h\"\nnamespace testing {\nstd::string FLAGS_style;\nbool FLAGS_run;\n"
                   "int FLAGS_n;\n}\n"
                   "bool ParseFlag(const char* s, const char* f, bool* v) { return false; }\n"
                   "bool ParseFlag(const char* s, const char* f, int* v) { return false; }\n"
                   "bool ParseFlag(const char* s, const char* f, std::string* v) { return false; }\n"
                   "Item& It::operator*() { static Item i; return i; }\nIt List::begin() { return It(); }\n"
                   "void use(const Item& i) {}\nvoid use(int n) {}\nItem* find(int x) { return 0; }\n"},
      {"use.cc", "#include \"flags.h\"\n"
                 "void style(const char* a) {\n  auto value = ::testing::FLAGS_style;\n  ParseFlag(a, \"style\", &value);\n}\n"
                 "void count(const char* a) {\n  auto n = testing::FLAGS_n;\n  ParseFlag(a, \"n\", &n);\n}\n"
                 "void found() {\n  auto* p = find(2);\n  use(*p);\n}\n"
                 "void first(List& list) {\n  auto it = list.begin();\n  use(*it);\n}\n"}},
     {"style(const char *)@use.cc calls ParseFlag(const char *,const char *,std::string *)@flags.cc",
      "count(const char *)@use.cc calls ParseFlag(const char *,const char *,int *)@flags.cc",
      "found@use.cc calls use(const Item &)@flags.cc", "first(List &)@use.cc calls use(const Item &)@flags.cc"},
     {"style(const char *)@use.cc calls ParseFlag(const char *,const char *,bool *)@flags.cc",
      "count(const char *)@use.cc calls ParseFlag(const char *,const char *,bool *)@flags.cc",
      "found@use.cc calls use(int)@flags.cc", "first(List &)@use.cc calls use(int)@flags.cc"}},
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
    {"*it and it-> on an iterator of a class of the project call its operator* and operator->, and (*it).f() and "
     "it->m() reach the class they return; p-> of a pointer calls nothing",
     {{"it.h", "class Item {\n public:\n  void f();\n  void m();\n};\nclass Other {\n public:\n  void f();\n  void m();\n};\n"
               "struct It {\n  Item& operator*() const;\n  Item* operator->() const;\n  It& operator++();\n};\n"
               "class Box {\n public:\n  It begin();\n};\nItem* find(int x);\n"},
      {"it.cc", "#include \"it.h\"\nvoid Item::f() {}\nvoid Item::m() {}\nvoid Other::f() {}\nvoid Other::m() {}\n"
                "Item& It::operator*() const { static Item i; return i; }\nItem* It::operator->() const { return 0; }\n"
                "It& It::operator++() { return *this; }\nIt Box::begin() { return It(); }\nItem* find(int x) { return 0; }\n"},
      {"use.cc", "#include \"it.h\"\nvoid viaAuto(Box& c) {\n  auto it = c.begin();\n  (*it).f();\n  it->m();\n}\n"
                 "void viaNamed(Box& c) {\n  It x = c.begin();\n  (*x).f();\n  Item& r = *x;\n}\n"
                 "void viaPointer() {\n  auto p = find(2);\n  p->m();\n}\n"}},
     {"viaAuto(Box &)@use.cc calls It::operator*@it.cc", "viaAuto(Box &)@use.cc calls It::operator->@it.cc",
      "viaAuto(Box &)@use.cc calls Item::f@it.cc", "viaAuto(Box &)@use.cc calls Item::m@it.cc",
      "viaNamed(Box &)@use.cc calls It::operator*@it.cc", "viaNamed(Box &)@use.cc calls Item::f@it.cc",
      "viaPointer@use.cc calls Item::m@it.cc"},
     {"viaAuto(Box &)@use.cc calls ?f@?", "viaNamed(Box &)@use.cc calls ?f@?", "viaAuto(Box &)@use.cc calls Other::f@it.cc",
      "viaPointer@use.cc calls It::operator->@it.cc"}},
    {"an auto copy of a function template's result whose result type is written is of that type, with or without "
     "template arguments written at the call",
     {{"make.h", "class Item {\n public:\n  void f();\n  void m();\n};\ntemplate <class T> Item make(T t);\n"},
      {"make.cc", "#include \"make.h\"\nvoid Item::f() {}\nvoid Item::m() {}\n"},
      {"use.cc", "#include \"make.h\"\nvoid made() {\n  auto x = make(3);\n  x.f();\n  auto y = make<long>(3);\n"
                 "  y.m();\n}\n"}},
     {"made@use.cc calls Item::f@make.cc", "made@use.cc calls Item::m@make.cc"},
     {"made@use.cc calls ?m@?"}},
    {"a name declared again in a later block is what that declaration says, not the element an earlier auto "
     "object of its name stood for",
     {{"ring.h", "#include <utility>\n#include <vector>\nstruct Loc {};\nstruct NodeRef {\n  Loc location() const;\n"
                 "  Loc location(int n) const;\n};\nstruct Ring {\n  const NodeRef& stop() const;\n};\n"
                 "struct Seg {\n  const NodeRef& stop() const;\n};\nstruct Map {\n  const Ring& ring() const;\n};\n"
                 "struct Cand {\n  std::vector<std::pair<Map, bool>> rings;\n};\n"},
      {"ring.cc", "#include \"ring.h\"\nLoc NodeRef::location() const { return Loc(); }\n"
                  "Loc NodeRef::location(int n) const { return Loc(); }\n"
                  "const NodeRef& Ring::stop() const { static NodeRef n; return n; }\n"
                  "const NodeRef& Seg::stop() const { static NodeRef n; return n; }\n"
                  "const Ring& Map::ring() const { static Ring r; return r; }\n"},
      {"use.cc", "#include \"ring.h\"\nvoid join(const Cand& cand, const std::vector<Map>& all, bool d) {\n"
                 "  if (d) {\n    for (const auto& ring : cand.rings) ring.first.ring();\n  }\n"
                 "  for (const Map& m : all) {\n    const Ring& ring = m.ring();\n    ring.stop().location();\n  }\n}\n"}},
     {"join(const Cand &,const std::vector<Map> &,bool)@use.cc calls Ring::stop@ring.cc",
      "join(const Cand &,const std::vector<Map> &,bool)@use.cc calls NodeRef::location@ring.cc"},
     {"join(const Cand &,const std::vector<Map> &,bool)@use.cc calls NodeRef::location(int)@ring.cc",
      "join(const Cand &,const std::vector<Map> &,bool)@use.cc calls Seg::stop@ring.cc"}},
};

// A range's class with iterator classes of its own, const and not, one
// without a member begin() (the free begin(c) takes it) and one whose
// begin() gives a pointer.
const char* const kIterHeader = "class Item { public: void tick(); void tock() const; };\n"
                                "struct It {\n  Item& operator*();\n  It& operator++();\n  It operator++(int);\n"
                                "  bool operator!=(const It& o) const;\n};\n"
                                "struct CIt {\n  const Item& operator*() const;\n  CIt& operator++();\n"
                                "  bool operator!=(const CIt& o) const;\n};\n"
                                "class List {\n public:\n  It begin();\n  It end();\n  CIt begin() const;\n"
                                "  CIt end() const;\n};\n"
                                "class Ptrs {\n public:\n  Item* begin();\n  Item* end();\n};\n"
                                "class Bag {};\nIt begin(Bag& b);\nIt end(Bag& b);\nList makeList();\n";
// List's two begin() overloads return different classes, so the operators recorded show which one
// was chosen: a List& leads to It::operator++, a const List& to CIt::operator++. It also defines
// the postfix operator++(int), which a range-for does not use, as a wrong candidate that must stay
// unrecorded. Bag has no members, so begin(Bag &) and end(Bag &) can only be found as free
// functions, while Ptrs gives an Item*, whose !=, ++ and * are built in and leave just begin and
// end to record. Deck inherits from List, so its loops over *this are expected to name List::begin
// at this file.
const char* const kIterSource = "#include \"iter.h\"\nvoid Item::tick() {}\nvoid Item::tock() const {}\n"
                                "Item& It::operator*() { static Item i; return i; }\n"
                                "It& It::operator++() { return *this; }\nIt It::operator++(int) { return *this; }\n"
                                "bool It::operator!=(const It& o) const { return false; }\n"
                                "const Item& CIt::operator*() const { static Item i; return i; }\n"
                                "CIt& CIt::operator++() { return *this; }\n"
                                "bool CIt::operator!=(const CIt& o) const { return false; }\n"
                                "It List::begin() { return It(); }\nIt List::end() { return It(); }\n"
                                "CIt List::begin() const { return CIt(); }\nCIt List::end() const { return CIt(); }\n"
                                "Item* Ptrs::begin() { return 0; }\nItem* Ptrs::end() { return 0; }\n"
                                "It begin(Bag& b) { return It(); }\nIt end(Bag& b) { return It(); }\n"
                                "List makeList() { return List(); }\n";

// The calls a range-for makes without writing them, read back with the
// const overloads told apart.
const FactsFixture kImplicitCalls[] = {
    {"a range-for calls begin() and end() on its range and !=, ++ and * on the iterator, where they are the project's",
     {{"iter.h", kIterHeader},
      {"iter.cc", kIterSource},
      {"use.cc", "#include \"iter.h\"\n"
                 "void plain(List& list) {\n  for (auto& x : list) x.tick();\n}\n"
                 "void constant(const List& list) {\n  for (const auto& e : list) e.tock();\n}\n"
                 "void viaPtr(List* p) {\n  for (auto& e : *p) e.tick();\n}\n"
                 "void result() {\n  for (Item& e : makeList()) e.tick();\n}\n"
                 "void freeBegin(Bag& b) {\n  for (auto& e : b) e.tick();\n}\n"
                 "void pointers(Ptrs& ps) {\n  for (auto& e : ps) e.tick();\n}\n"
                 "#include <vector>\n"
                 "struct Holder {\n  std::vector<Item*> items;\n  const std::vector<Item>& list() const;\n"
                 "  void all();\n};\n"
                 "void Holder::all() {\n  for (auto* i : items) i->tick();\n  for (auto& j : list()) j.tock();\n}\n"
                 "void lib(std::vector<Item>& v) {\n  Item local[3];\n  for (auto& e : v) e.tick();\n"
                 "  for (Item& e : local) e.tick();\n}\n"
                 "template <class T> void gen(T& t) {\n  for (auto& e : t) {}\n}\n"}},
     {"plain(List &)@use.cc calls List::begin@iter.cc", "plain(List &)@use.cc calls List::end@iter.cc",
      "plain(List &)@use.cc calls It::operator!=(const It &)@iter.cc", "plain(List &)@use.cc calls It::operator++@iter.cc",
      "plain(List &)@use.cc calls It::operator*@iter.cc", "plain(List &)@use.cc calls Item::tick@iter.cc",
      "constant(const List &)@use.cc calls List::begin@iter.cc const",
      "constant(const List &)@use.cc calls List::end@iter.cc const",
      "constant(const List &)@use.cc calls CIt::operator!=(const CIt &)@iter.cc",
      "constant(const List &)@use.cc calls CIt::operator++@iter.cc",
      "constant(const List &)@use.cc calls CIt::operator*@iter.cc",
      "viaPtr(List *)@use.cc calls List::begin@iter.cc", "viaPtr(List *)@use.cc calls It::operator++@iter.cc",
      "viaPtr(List *)@use.cc calls Item::tick@iter.cc",
      "result@use.cc calls List::begin@iter.cc", "result@use.cc calls It::operator*@iter.cc",
      "freeBegin(Bag &)@use.cc calls begin(Bag &)@iter.cc", "freeBegin(Bag &)@use.cc calls end(Bag &)@iter.cc",
      "freeBegin(Bag &)@use.cc calls It::operator!=(const It &)@iter.cc",
      "pointers(Ptrs &)@use.cc calls Ptrs::begin@iter.cc", "pointers(Ptrs &)@use.cc calls Ptrs::end@iter.cc",
      "lib(std::vector<Item> &)@use.cc calls Item::tick@iter.cc", "Holder::all@use.cc calls Item::tick@iter.cc"},
     {"plain(List &)@use.cc calls List::begin@iter.cc const", "plain(List &)@use.cc calls It::operator++(int)@iter.cc",
      "constant(const List &)@use.cc calls It::operator*@iter.cc", "viaPtr(List *)@use.cc calls ?List::tick@?",
      // A range of the library's, an array or a template's parameter calls
      // none of the project's functions.
      "lib(std::vector<Item> &)@use.cc calls It::operator!=(const It &)@iter.cc",
      "lib(std::vector<Item> &)@use.cc calls It::operator*@iter.cc", "Holder::all@use.cc calls It::operator++@iter.cc",
      "Holder::all@use.cc calls It::operator*@iter.cc", "gen(T &)@use.cc calls ?begin@?", "gen(T &)@use.cc calls ?end@?",
      "gen(T &)@use.cc calls It::operator*@iter.cc"}},
    {"the iterator a member returns is the class its declaring class names, not another class of its name",
     {{"xml.h", "class Map {\n public:\n  class Iterator {\n   public:\n    Iterator& operator++();\n"
                "    bool operator!=(const Iterator& o) const;\n    int* operator*() const;\n  };\n};\n"
                "class Xml {\n public:\n  class Iterator {\n   public:\n    Iterator begin() const;\n"
                "    Iterator end() const;\n    Iterator& operator++();\n    bool operator!=(const Iterator& o) const;\n"
                "    Xml* operator*() const;\n  };\n  Iterator children(const char* tag) const;\n  void tick();\n};\n"},
      {"xml.cc", "#include \"xml.h\"\nMap::Iterator& Map::Iterator::operator++() { return *this; }\n"
                 "bool Map::Iterator::operator!=(const Iterator& o) const { return false; }\n"
                 "int* Map::Iterator::operator*() const { return 0; }\n"
                 "Xml::Iterator Xml::Iterator::begin() const { return *this; }\n"
                 "Xml::Iterator Xml::Iterator::end() const { return *this; }\n"
                 "Xml::Iterator& Xml::Iterator::operator++() { return *this; }\n"
                 "bool Xml::Iterator::operator!=(const Iterator& o) const { return false; }\n"
                 "Xml* Xml::Iterator::operator*() const { return 0; }\n"
                 "Xml::Iterator Xml::children(const char* tag) const { return Iterator(); }\nvoid Xml::tick() {}\n"},
      {"use.cc", "#include \"xml.h\"\nvoid walk(const Xml& x) {\n  for (auto* e : x.children(\"v\")) e->tick();\n}\n"}},
     {"walk(const Xml &)@use.cc calls Xml::Iterator::begin@xml.cc const",
      "walk(const Xml &)@use.cc calls Xml::Iterator::operator!=(const Iterator &)@xml.cc const",
      "walk(const Xml &)@use.cc calls Xml::Iterator::operator++@xml.cc",
      "walk(const Xml &)@use.cc calls Xml::Iterator::operator*@xml.cc const", "walk(const Xml &)@use.cc calls Xml::tick@xml.cc"},
     {"walk(const Xml &)@use.cc calls Map::Iterator::operator++@xml.cc",
      "walk(const Xml &)@use.cc calls Map::Iterator::operator!=(const Iterator &)@xml.cc",
      "walk(const Xml &)@use.cc calls Map::Iterator::operator*@xml.cc"}},
    {"a range whose class has no member begin() iterates with what the free begin(c) taking it returns",
     {{"dir.h", "namespace io {\nclass File {\n public:\n  int count(bool deep) const;\n  int size() const;\n};\n"
                "class Entry { public: File getFile() const; };\n"
                "class Dir {\n public:\n  Dir() = default;\n  Dir(const File& dir, bool deep, int what = 1);\n"
                "  bool operator!=(const Dir& o) const;\n  const Entry& operator*() const;\n  Dir& operator++();\n};\n"
                "inline Dir begin(const Dir& it) { return it; }\ninline Dir end(const Dir&) { return {}; }\n"
                "class Other {\n public:\n  Other& operator++();\n  bool operator!=(const Other& o) const;\n"
                "  int operator*() const;\n};\n}\n"},
      {"dir.cc", "namespace io {\nDir::Dir(const File& dir, bool deep, int what) {}\n"
                 "bool Dir::operator!=(const Dir& o) const { return false; }\n"
                 "const Entry& Dir::operator*() const { static Entry e; return e; }\n"
                 "Dir& Dir::operator++() { return *this; }\nFile Entry::getFile() const { return File(); }\n"
                 "int File::size() const { return 0; }\n}\n"},
      {"use.cc", "namespace io {\nint File::count(bool deep) const {\n  int n = 0;\n"
                 "  for (const auto& e : Dir(*this, deep)) n += e.getFile().size();\n  return n;\n}\n}\n"}},
     {"io::File::count(bool)@use.cc calls begin(const Dir &)@dir.h",
      "io::File::count(bool)@use.cc calls io::Dir::operator!=(const Dir &)@dir.cc const",
      "io::File::count(bool)@use.cc calls io::Dir::operator++@dir.cc",
      "io::File::count(bool)@use.cc calls io::Dir::operator*@dir.cc const",
      "io::File::count(bool)@use.cc calls io::File::size@dir.cc const"},
     {}},
    {"a range-for over *this in a member function calls begin() and end() through this, the const ones in a const "
     "member, and the operators of the iterator each returns",
     {{"iter.h", kIterHeader},
      {"iter.cc", kIterSource},
      {"deck.h", "#include \"iter.h\"\nclass Deck : public List {\n public:\n"
                 "  void tickAll() {\n    for (auto& e : *this) e.tick();\n  }\n"
                 "  void tockAll() const {\n    for (const auto& e : *this) e.tock();\n  }\n};\n"}},
     {"Deck::tickAll@deck.h calls List::begin@iter.cc", "Deck::tickAll@deck.h calls List::end@iter.cc",
      "Deck::tickAll@deck.h calls It::operator!=(const It &)@iter.cc", "Deck::tickAll@deck.h calls It::operator++@iter.cc",
      "Deck::tickAll@deck.h calls It::operator*@iter.cc", "Deck::tockAll@deck.h calls List::begin@iter.cc const",
      "Deck::tockAll@deck.h calls List::end@iter.cc const", "Deck::tockAll@deck.h calls CIt::operator++@iter.cc",
      "Deck::tockAll@deck.h calls CIt::operator*@iter.cc"},
     {"Deck::tickAll@deck.h calls List::begin@iter.cc const", "Deck::tickAll@deck.h calls CIt::operator++@iter.cc",
      "Deck::tockAll@deck.h calls It::operator++@iter.cc"}},
};

// A loop element or an auto pointer declared const is a const object
// whatever the range gives: a member called through it is the const
// overload.
const char* const kRefHeader = ""
                               "class Loc { public: bool ok() const; };\n"
                               "class Ref {\n public:\n  Loc& location();\n  Loc location() const;\n};\n"
                               "class Refs {\n public:\n  Ref* begin();\n  Ref* end();\n"
                               "  const Ref* begin() const;\n  const Ref* end() const;\n};\n"
                               "class Way { public: const Refs& nodes() const; Refs& nodes(); };\n";
// The two location() overloads take no parameters and are both defined here, so only constness
// separates them, and it also changes the result: Loc& from the plain one, Loc by value from the
// const one. Refs hands out raw pointers, Ref* or const Ref*, which keeps iterator operators out
// of these fixtures and leaves the element's constness as the one thing under test. Way::nodes()
// repeats the pair one call further out: on a const Way it yields a const Refs&, whose begin()
// gives const Ref*, so the element is const before the loop's own declaration adds anything.
const char* const kRefSource = "#include \"ref.h\"\n"
                               "bool Loc::ok() const { return true; }\n"
                               "Loc& Ref::location() { static Loc l; return l; }\n"
                               "Loc Ref::location() const { return Loc(); }\n"
                               "Ref* Refs::begin() { return 0; }\nRef* Refs::end() { return 0; }\n"
                               "const Ref* Refs::begin() const { return 0; }\nconst Ref* Refs::end() const { return 0; }\n"
                               "const Refs& Way::nodes() const { static Refs r; return r; }\n"
                               "Refs& Way::nodes() { static Refs r; return r; }\n";

// Constness can come from the declaration or from the range. In mutableRange, rs.begin() gives a
// Ref*, yet `const auto& r` makes r a const Ref and picks the const location(); plain has the same
// range with `auto&` and must not. Later entries chain several steps: rings() returns Range<const
// Ring>, whose iterator alias is ItemIt<const Ring>, whose operator* gives const Ring&, so
// ring.envelope() is a Box and extend(const Box &) is chosen over extend(const Loc &). In tags,
// the element is a std::string, which does not convert to const char*, so the std::string overload
// of add takes both arguments.
const FactsFixture kConstElements[] = {
    {"a const auto element reaches the const member over a range of non-const, const or a call's result",
     {{"ref.h", kRefHeader},
      {"ref.cc", kRefSource},
      {"use.cc", "#include \"ref.h\"\n"
                 "void mutableRange(Refs& rs) {\n  for (const auto& r : rs) r.location();\n}\n"
                 "void constRange(const Refs& rs) {\n  for (const auto& r : rs) r.location().ok();\n}\n"
                 "void ofResult(const Way& w) {\n  for (const auto& r : w.nodes()) r.location();\n}\n"
                 "void plain(Refs& rs) {\n  for (auto& r : rs) r.location();\n}\n"}},
     {"mutableRange(Refs &)@use.cc calls Ref::location@ref.cc const",
      "constRange(const Refs &)@use.cc calls Ref::location@ref.cc const",
      "ofResult(const Way &)@use.cc calls Ref::location@ref.cc const",
      "plain(Refs &)@use.cc calls Ref::location@ref.cc"},
     {"plain(Refs &)@use.cc calls Ref::location@ref.cc const"}},
    {"an auto pointer to const holding a call's result reaches the const member",
     {{"ref.h", kRefHeader},
      {"ref.cc", kRefSource},
      {"use.cc", "#include \"ref.h\"\n"
                 "void walk(Refs& rs) {\n  for (const auto* it = rs.begin(); it != rs.end(); ++it) {\n"
                 "    it->location();\n  }\n}\n"
                 "void step(Refs& rs) {\n  for (auto* it = rs.begin(); it != rs.end(); ++it) it->location();\n}\n"}},
     {"walk(Refs &)@use.cc calls Ref::location@ref.cc const", "step(Refs &)@use.cc calls Ref::location@ref.cc"},
     {"step(Refs &)@use.cc calls Ref::location@ref.cc const"}},
    {"an element of a data member that is a library container, of *this whose begin() is a member alias of a "
     "pointer, and of a class template's instance, is the element C++ gives: its overloads and const members bind",
     {{"ref.h", kRefHeader},
      {"ref.cc", kRefSource},
      {"geo.h", "#include <vector>\n#include \"ref.h\"\n"
                "class Box {\n public:\n  Box& extend(const Loc& l);\n  Box& extend(const Box& b);\n};\n"
                "class List {\n public:\n  using iterator = Ref*;\n  using const_iterator = const Ref*;\n"
                "  iterator begin();\n  iterator end();\n  const_iterator begin() const;\n  const_iterator end() const;\n"
                "  Box envelope() const {\n    Box box;\n    for (const auto& r : *this) box.extend(r.location());\n"
                "    return box;\n  }\n};\n"
                "class Ring {\n public:\n  Box envelope() const;\n};\n"
                "template <class T> class ItemIt {\n public:\n  T& operator*() const;\n  T* operator->() const;\n"
                "  ItemIt& operator++();\n  bool operator!=(const ItemIt& o) const;\n};\n"
                "template <class T> class Range {\n public:\n  using iterator = ItemIt<T>;\n"
                "  iterator begin() const;\n  iterator end() const;\n};\n"
                "class Area {\n public:\n  Range<const Ring> rings() const;\n"
                "  Box envelope() const {\n    Box box;\n    for (const auto& ring : rings()) box.extend(ring.envelope());\n"
                "    return box;\n  }\n};\n"
                "class Header {\n  std::vector<Box> m_boxes;\n public:\n"
                "  Box joined() const {\n    Box result;\n    for (const auto& b : m_boxes) result.extend(b);\n"
                "    return result;\n  }\n};\n"},
      {"geo.cc", "#include \"geo.h\"\nBox& Box::extend(const Loc& l) { return *this; }\n"
                 "Box& Box::extend(const Box& b) { return *this; }\nBox Ring::envelope() const { return Box(); }\n"}},
     {"List::envelope@geo.h calls Ref::location@ref.cc const", "List::envelope@geo.h calls Box::extend(const Loc &)@geo.cc",
      "Area::envelope@geo.h calls Ring::envelope@geo.cc const", "Area::envelope@geo.h calls Box::extend(const Box &)@geo.cc",
      "Header::joined@geo.h calls Box::extend(const Box &)@geo.cc"},
     {"Header::joined@geo.h calls Box::extend(const Loc &)@geo.cc",
      "Area::envelope@geo.h calls Box::extend(const Loc &)@geo.cc", "List::envelope@geo.h calls ?location@?"}},
    {"an element of a call's result that is a member alias of a library container of pointers reaches the class "
     "they point to; an element of an auto copy of a call's result is the container's element as an argument",
     {{"ref.h", kRefHeader},
      {"ref.cc", kRefSource},
      {"seg.h", "#include <string>\n#include <vector>\n#include \"ref.h\"\n"
                "class Seg {\n public:\n  const Ref& first() const;\n};\n"
                "class Ring {\n public:\n  using segments_type = std::vector<Seg*>;\n"
                "  const segments_type& segments() const;\n};\n"
                "std::vector<std::string> split(const char* s);\n"
                "class Tags {\n public:\n  void add(const char* k, const char* v);\n"
                "  void add(const std::string& k, const std::string& v);\n};\n"},
      {"seg.cc", "#include \"seg.h\"\nconst Ref& Seg::first() const { static Ref r; return r; }\n"
                 "const Ring::segments_type& Ring::segments() const { static segments_type s; return s; }\n"
                 "std::vector<std::string> split(const char* s) { return {}; }\n"
                 "void Tags::add(const char* k, const char* v) {}\n"
                 "void Tags::add(const std::string& k, const std::string& v) {}\n"},
      {"use.cc", "#include \"seg.h\"\n"
                 "void segs(const std::vector<Ring>& rings) {\n"
                 "  for (const Ring& ring : rings)\n    for (const auto& s : ring.segments()) s->first().location();\n}\n"
                 "void tags(Tags& t) {\n  const auto list = split(\"a,b\");\n  for (const auto& tag : list) t.add(tag, \"\");\n}\n"}},
     {"segs(const std::vector<Ring> &)@use.cc calls Seg::first@seg.cc const",
      "segs(const std::vector<Ring> &)@use.cc calls Ref::location@ref.cc const",
      "tags(Tags &)@use.cc calls Tags::add(const std::string &,const std::string &)@seg.cc"},
     {"tags(Tags &)@use.cc calls Tags::add(const char *,const char *)@seg.cc", "segs(const std::vector<Ring> &)@use.cc calls ?first@?",
      "segs(const std::vector<Ring> &)@use.cc calls ?location@?"}},
};

// Order matters because a loop's element type may depend on a class, a return type or an alias
// written in another file, which can be read before or after the loop that needs it. Three files
// can be ordered in 6 ways, four in 24 and five in 120, so keep fixtures small when adding files.
// One fixture tests scope instead: `ring` is first an element of cand.rings, a pair, and later a
// `const Ring&` in another block, so ring.stop() there must reach Ring::stop and not Seg::stop,
// which has the same name and result type.
TEST(RangeFor, ElementsAndAutoObjectsReachWhatTheirSourceReachesInEveryFileOrder)
{
    for (const FactsFixture& f : kFixtures) expectFactsInEveryOrder(f.title, f.files, f.facts, f.never);
}

// The loops in this table depend on functions the source never spells out. For `for (auto& x :
// list) x.tick()` on a List&, the expected callees are List::begin, List::end, It's !=, ++ and *,
// and then Item::tick, though only tick is written. The never lists mark the limits: a std::vector
// or an array must not be credited with It's operators just because they are the project's, and a
// template's loop over a T& must record no begin or end, not even an unresolved one. Two classes
// named Iterator, one nested in Map and one in Xml, check that the declaring class decides.
TEST(RangeFor, ImplicitCallsReachTheRangesAndIteratorsFunctionsInEveryFileOrder)
{
    for (const FactsFixture& f : kImplicitCalls)
        expectFactsInEveryOrder(f.title, f.files, f.facts, f.never, constCallsOf);
}

// These cases look at the member called through the element, not at the loop's own calls: the same
// location() written in the body must resolve to a different overload depending on how the
// variable is declared. The rule also covers a pointer in an ordinary for loop, where `const auto*
// it = rs.begin()` makes the Ref pointed to const but leaves the pointer itself free to advance
// with ++it. Its counterpart with `auto*` keeps the plain Ref, so step expects the unmarked
// location() and has the const one in its never list.
TEST(RangeFor, ElementsDeclaredConstReachTheConstMemberInEveryFileOrder)
{
    // The const reader is needed here as well, since both location() overloads sit in ref.cc
    // without parameters and would otherwise read alike. Pairs such as mutableRange and plain, or
    // walk and step, belong together: one requires the marked fact and the other forbids it, so
    // neither treating every element as const nor ignoring the declaration's const can satisfy
    // both. The never lists with "?first@?" and "?location@?" do a second job, ruling out a call
    // left without a known target when the element comes through an alias such as segments_type,
    // which stands for a std::vector<Seg*>.
    for (const FactsFixture& f : kConstElements) expectFactsInEveryOrder(f.title, f.files, f.facts, f.never, constCallsOf);
}

}  // namespace
