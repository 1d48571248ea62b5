// Which function a C++ call reaches, read back after a real kenc run: a call
// of an overloaded name reaches the overload its arguments select (their
// number, then what is known of their types), and the facts of a project do
// not depend on the order in which its files are analysed: every fixture is
// analysed in every order of its files, and the facts of every order must be
// the same set.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "database/pw.h"
#include "support/dbfacts.h"
#include "support/instancefixture.h"
#include "support/kenctest.h"

namespace {

// Declarations shared as write.h by the row on literal arguments below. The text is one string of
// six overloads: one of two parameters and five of a single bool, char, int, double or const
// char*. With one argument the count leaves five candidates, so the literal's type has to decide:
// 'c' must reach char and 2.5 must reach double. write.cc defines the same six, and the expected
// facts repeat their parameter lists, so a changed signature here has to change in that row's
// sources and facts too.
const char* const kWriteHeader = "#include <cstddef>\n"
                                 "void Write(const char* s, size_t n);\nvoid Write(bool b);\nvoid Write(char c);\n"
                                 "void Write(int i);\nvoid Write(double d);\nvoid Write(const char* s);\n";

const FactsFixture kFixtures[] = {
    {"a call reaches the overload that takes its arguments, not the function it is written in",
     {{"load.h", "#include <string>\n#include <istream>\nbool Load(std::istream& in);\n"
                 "bool Load(const std::string& path);\n"},
      {"load.cc", "#include \"load.h\"\n#include <fstream>\nbool Load(std::istream& in) { return in.good(); }\n"
                  "bool Load(const std::string& path) {\n  std::ifstream in(path);\n  return Load(in);\n}\n"}},
     {"Load(const std::string &)@load.cc calls Load(std::istream &)@load.cc"},
     {"Load(const std::string &)@load.cc calls Load(const std::string &)@load.cc"}},
    {"literal arguments pick the overload of their kind, in the declaring file and in another",
     {{"write.h", kWriteHeader},
      {"write.cc", "#include \"write.h\"\nvoid Write(const char* s, size_t n) {}\nvoid Write(bool b) {}\n"
                   "void Write(char c) {}\nvoid Write(int i) {}\nvoid Write(double d) {}\n"
                   "void Write(const char* s) { Write(s, 0); }\n"},
      {"use.cc", "#include \"write.h\"\nvoid use(int k, double x, const char* p) {\n"
                 "  Write(true);\n  Write('c');\n  Write(3);\n  Write(2.5);\n  Write(\"s\");\n"
                 "  Write(k);\n  Write(x);\n  Write(p, 1);\n}\n"}},
     {"Write(const char *)@write.cc calls Write(const char *,size_t)@write.cc", "use(int,double,const char *)@use.cc calls Write(bool)@write.cc",
      "use(int,double,const char *)@use.cc calls Write(char)@write.cc",
      "use(int,double,const char *)@use.cc calls Write(int)@write.cc",
      "use(int,double,const char *)@use.cc calls Write(double)@write.cc",
      "use(int,double,const char *)@use.cc calls Write(const char *)@write.cc",
      "use(int,double,const char *)@use.cc calls Write(const char *,size_t)@write.cc"},
     {"Write(const char *)@write.cc calls Write(const char *)@write.cc"}},
    {"the number of arguments counts defaults and \"...\"",
     {{"fmt.h", "int Fmt(const char* f, ...);\nint Fmt(int a, int b, int c = 0);\nint Fmt();\n"},
      {"fmt.cc", "#include \"fmt.h\"\nint Fmt(const char* f, ...) { return 0; }\nint Fmt(int a, int b, int c) { return 0; }\n"
                 "int Fmt() { return 0; }\n"},
      {"use.cc", "#include \"fmt.h\"\nvoid one() { Fmt(\"x\"); }\nvoid two() { Fmt(1, 2); }\nvoid none() { Fmt(); }\n"
                 "void four() { Fmt(\"%d %d %d\", 1, 2, 3); }\n"}},
     {"one@use.cc calls Fmt(const char *,...)@fmt.cc", "two@use.cc calls Fmt(int,int,int)@fmt.cc",
      "none@use.cc calls Fmt@fmt.cc", "four@use.cc calls Fmt(const char *,...)@fmt.cc"},
     {"two@use.cc calls Fmt(const char *,...)@fmt.cc", "none@use.cc calls Fmt(const char *,...)@fmt.cc"}},
    {"a template overload ranks below a non-template exact match and takes what no other can",
     {{"print.h", "#include <ostream>\ntemplate <typename T>\nvoid PrintTo(const T& value, std::ostream* os) {}\n"
                  "void PrintTo(unsigned char c, std::ostream* os);\nvoid PrintTo(const char* s, std::ostream* os);\n"},
      {"print.cc", "#include \"print.h\"\nvoid PrintTo(unsigned char c, std::ostream* os) {}\n"
                   "void PrintTo(const char* s, std::ostream* os) {}\n"},
      {"use.cc", "#include \"print.h\"\nstruct Point {};\n"
                 "void show(unsigned char c, const char* s, Point p, std::ostream* os) {\n"
                 "  PrintTo(c, os);\n  PrintTo(s, os);\n  PrintTo(p, os);\n}\n"}},
     {"show(unsigned char,const char *,Point,std::ostream *)@use.cc calls PrintTo(unsigned char,std::ostream *)@print.cc",
      "show(unsigned char,const char *,Point,std::ostream *)@use.cc calls PrintTo(const char *,std::ostream *)@print.cc",
      "show(unsigned char,const char *,Point,std::ostream *)@use.cc calls PrintTo(const T &,std::ostream *)@print.h"},
     {}},
    {"pointer arguments pick the overload of their pointee",
     {{"flag.h", "#include <string>\nbool ParseFlag(const char* s, const char* f, bool* v);\n"
                 "bool ParseFlag(const char* s, const char* f, std::string* v);\n"},
      {"flag.cc", "#include \"flag.h\"\nbool ParseFlag(const char* s, const char* f, bool* v) { return true; }\n"
                  "bool ParseFlag(const char* s, const char* f, std::string* v) { return true; }\n"},
      {"use.cc", "#include \"flag.h\"\nvoid parse(const char* a) {\n  std::string v;\n  bool b;\n"
                 "  ParseFlag(a, \"out\", &v);\n  ParseFlag(a, \"on\", &b);\n}\n"}},
     {"parse(const char *)@use.cc calls ParseFlag(const char *,const char *,std::string *)@flag.cc",
      "parse(const char *)@use.cc calls ParseFlag(const char *,const char *,bool *)@flag.cc"},
     {}},
    {"member overloads: through an object, and called from another member of the class",
     {{"table.h", "struct Key {\n  int v;\n};\nclass Table {\n public:\n"
                  "  int Compare(const Key& a, const Key& b) const;\n  int Compare(int a, int b) const;\n"
                  "  void Sort();\n};\n"},
      {"table.cc", "#include \"table.h\"\nint Table::Compare(const Key& a, const Key& b) const { return a.v - b.v; }\n"
                   "int Table::Compare(int a, int b) const { return a - b; }\n"
                   "void Table::Sort() {\n  Key x, y;\n  Compare(x, y);\n  Compare(1, 2);\n}\n"},
      {"use.cc", "#include \"table.h\"\nvoid use(Table& t, const Key& k) {\n  t.Compare(k, k);\n}\n"
                 "void count(Table& t) {\n  t.Compare(3, 4);\n}\n"}},
     {"Table::Sort@table.cc calls Table::Compare(const Key &,const Key &)@table.cc",
      "Table::Sort@table.cc calls Table::Compare(int,int)@table.cc",
      "use(Table &,const Key &)@use.cc calls Table::Compare(const Key &,const Key &)@table.cc",
      "count(Table &)@use.cc calls Table::Compare(int,int)@table.cc"},
     {"use(Table &,const Key &)@use.cc calls Table::Compare(int,int)@table.cc",
      "count(Table &)@use.cc calls Table::Compare(const Key &,const Key &)@table.cc"}},
    {"a member template's calls reach the template member",
     {{"config.h", "#include <string>\nclass Config {\n public:\n  template <typename T>\n  T get(const std::string& key) const;\n"
                   "  int size() const;\n};\n"},
      {"config.cc", "#include \"config.h\"\nint Config::size() const { return 0; }\n"},
      {"use.cc", "#include \"config.h\"\nint read(const Config& cfg) {\n  return cfg.get<int>(\"n\") + cfg.size();\n}\n"}},
     {"read(const Config &)@use.cc calls Config::get(const std::string &)@?",
      "read(const Config &)@use.cc calls Config::size@config.cc"},
     {"read(const Config &)@use.cc calls ?Config::get@?"}},
    {"a cast gives its argument the type it converts to, and an exact match beats the template",
     {{"print.h", "#include <ostream>\ntemplate <typename To>\ninline To ImplicitCast_(To x) { return x; }\n"
                  "template <typename T>\nvoid PrintTo(const T& value, std::ostream* os) {}\n"
                  "void PrintTo(unsigned char c, std::ostream* os);\nvoid PrintTo(const char* s, std::ostream* os);\n"
                  "void PrintTo(__uint128_t v, std::ostream* os);\nvoid PrintTo(bool b, std::ostream* os);\n"},
      {"print.cc", "#include \"print.h\"\nvoid PrintTo(unsigned char c, std::ostream* os) {}\n"
                   "void PrintTo(const char* s, std::ostream* os) {}\nvoid PrintTo(__uint128_t v, std::ostream* os) {}\n"
                   "void PrintTo(bool b, std::ostream* os) {}\n"},
      {"use.cc", "#include \"print.h\"\nvoid named(char c, std::ostream* os) { PrintTo(static_cast<unsigned char>(c), os); }\n"
                 "void cstyle(char c, std::ostream* os) { PrintTo((unsigned char)c, os); }\n"
                 "void helper(char* s, std::ostream* os) { PrintTo(ImplicitCast_<const char*>(s), os); }\n"
                 "void pointer(signed char* s, std::ostream* os) { PrintTo(ImplicitCast_<const void*>(s), os); }\n"}},
     {"named(char,std::ostream *)@use.cc calls PrintTo(unsigned char,std::ostream *)@print.cc",
      "cstyle(char,std::ostream *)@use.cc calls PrintTo(unsigned char,std::ostream *)@print.cc",
      "helper(char *,std::ostream *)@use.cc calls PrintTo(const char *,std::ostream *)@print.cc",
      "pointer(signed char *,std::ostream *)@use.cc calls PrintTo(const T &,std::ostream *)@print.h"},
     {"named(char,std::ostream *)@use.cc calls PrintTo(const T &,std::ostream *)@print.h",
      "helper(char *,std::ostream *)@use.cc calls PrintTo(const T &,std::ostream *)@print.h",
      "pointer(signed char *,std::ostream *)@use.cc calls PrintTo(bool,std::ostream *)@print.cc",
      "pointer(signed char *,std::ostream *)@use.cc calls PrintTo(__uint128_t,std::ostream *)@print.cc"}},
    {"a wide string or character literal is of its wide character type",
     {{"cmp.h", "bool Cmp(const char* a, const char* b);\nbool Cmp(const wchar_t* a, const wchar_t* b);\n"
                "bool Cmp(char32_t c);\nbool Cmp(char c);\n"},
      {"cmp.cc", "#include \"cmp.h\"\nbool Cmp(const char* a, const char* b) { return true; }\n"
                 "bool Cmp(const wchar_t* a, const wchar_t* b) { return true; }\nbool Cmp(char32_t c) { return true; }\n"
                 "bool Cmp(char c) { return true; }\n"},
      {"use.cc", "#include \"cmp.h\"\nvoid wide() { Cmp(L\"a\", L\"b\"); }\nvoid narrow() { Cmp(\"a\", u8\"b\"); }\n"
                 "void wideChar() { Cmp(U'x'); }\n"}},
     {"wide@use.cc calls Cmp(const wchar_t *,const wchar_t *)@cmp.cc", "narrow@use.cc calls Cmp(const char *,const char *)@cmp.cc",
      "wideChar@use.cc calls Cmp(char32_t)@cmp.cc"},
     {"wide@use.cc calls Cmp(const char *,const char *)@cmp.cc", "wideChar@use.cc calls Cmp(char)@cmp.cc"}},
    {"a library type spelled with or without its namespace is the same type, before a template parameter",
     {{"out.h", "#include <ostream>\ntemplate <typename T>\nvoid Out(const T& value, std::ostream* os) {}\n"
                "void Out(const char* s, std::ostream* os);\n"},
      {"out.cc", "#include \"out.h\"\nusing std::ostream;\nvoid Out(const char* s, ostream* os) {}\n"},
      {"use.cc", "#include \"out.h\"\nvoid show(const char* s, std::ostream* os) { Out(s, os); }\n"}},
     {"show(const char *,std::ostream *)@use.cc calls Out(const char *,ostream *)@out.cc"},
     {"show(const char *,std::ostream *)@use.cc calls Out(const T &,std::ostream *)@out.h"}},
    {"a call qualified by namespaces only chooses among the overloads by its arguments",
     {{"type.h", "#include <string>\n#include <typeinfo>\nnamespace ns {\nnamespace in {\n"
                 "template <typename T>\nstd::string Name();\ninline std::string Name(const std::type_info& t) { return t.name(); }\n"
                 "template <typename T>\nstd::string Name() { return Name(typeid(T)); }\n}  // namespace in\n}  // namespace ns\n"},
      {"use.cc", "#include \"type.h\"\nnamespace ns {\nnamespace in {\nint Other();\n}\n}\n"
                 "struct Check {\n  void Body();\n};\nvoid Check::Body() {\n  int x = 0;\n  ::ns::in::Name(typeid(x));\n}\n"
                 "void plain(int x) { ns::in::Name(typeid(x)); }\n"}},
     {"Check::Body@use.cc calls Name(const std::type_info &)@type.h",
      "plain(int)@use.cc calls Name(const std::type_info &)@type.h", "Name@type.h calls Name(const std::type_info &)@type.h"},
     {"Check::Body@use.cc calls Name@type.h", "plain(int)@use.cc calls Name@type.h"}},
    {"a const object reaches the const overload, any other the non-const one",
     {{"store.h", "struct Item {\n  int n() const { return 0; }\n};\nclass Store {\n public:\n"
                  "  Item* get() { return p_; }\n  const Item* get() const { return p_; }\n"
                  "  int count() const;\n  int other();\n\n private:\n  Item* p_;\n};\n"},
      {"store.cc", "#include \"store.h\"\nint Store::count() const { return get()->n(); }\n"
                   "int Store::other() { return this->get()->n(); }\n"},
      {"use.cc", "#include \"store.h\"\nvoid viaConst(const Store& s) { s.get(); }\nvoid viaPointer(const Store* s) { s->get(); }\n"
                 "void viaOther(Store& s) { s.get(); }\n"}},
     {"Store::count@store.cc calls Store::get@store.h const", "Store::other@store.cc calls Store::get@store.h",
      "viaConst(const Store &)@use.cc calls Store::get@store.h const",
      "viaPointer(const Store *)@use.cc calls Store::get@store.h const", "viaOther(Store &)@use.cc calls Store::get@store.h"},
     {"Store::other@store.cc calls Store::get@store.h const", "viaOther(Store &)@use.cc calls Store::get@store.h const"}},
    {"an array reaches the overload that takes a reference to an array, anything else the other",
     {{"eq.h", "#include <cstddef>\ntemplate <typename T, typename U>\nbool Same(const T& a, const U& b) { return a == b; }\n"
               "template <typename T, typename U, size_t N>\nbool Same(const T (&a)[N], const U (&b)[N]) { return true; }\n"},
      {"use.cc", "#include \"eq.h\"\nvoid arrays() {\n  int a[2] = {0, 1};\n  long b[2] = {0, 1};\n  Same(a, b);\n}\n"
                 "void tables() {\n  int a[2][3] = {};\n  long b[2][3] = {};\n  Same(a, b);\n}\n"
                 "void values(int x, long y) { Same(x, y); }\n"}},
     {"arrays@use.cc calls Same(const T ( & ) [ N ],const U ( & ) [ N ])@eq.h", "tables@use.cc calls Same(const T ( & ) [ N ],const U ( & ) [ N ])@eq.h",
      "values(int,long)@use.cc calls Same(const T &,const U &)@eq.h"},
     {"arrays@use.cc calls Same(const T &,const U &)@eq.h", "tables@use.cc calls Same(const T &,const U &)@eq.h",
      "values(int,long)@use.cc calls Same(const T ( & ) [ N ],const U ( & ) [ N ])@eq.h"}},
    {"a string literal is an array of its length: a reference to an array of a written bound takes that length "
     "only, of a template's bound any; a pointer takes it as an exact match, a non-template before a template; "
     "a class made from a pointer takes it by a user conversion, after a standard one to bool",
     {{"lit.h", "#include <cstddef>\n#include <string>\nstruct Tag {\n  Tag(const char* s);\n};\n"
                "template <size_t N>\nint Len(const char (&s)[N]) { return int(N); }\nint Len(const char* s);\n"
                "int Four(const char (&s)[4]);\nint Four(const std::string& s);\n"
                "template <size_t N>\nint Pick(const char (&s)[N]) { return 0; }\nint Pick(const std::string& s);\n"
                "int Named(const Tag& t);\nint Named(bool b);\n"
                "int Units(const char (&s)[3]);\nint Units(const char32_t (&s)[3]);\nint Units(...);\n"},
      {"lit.cc", "#include \"lit.h\"\nint Len(const char* s) { return 0; }\nint Four(const char (&s)[4]) { return 4; }\n"
                 "int Four(const std::string& s) { return 0; }\nint Pick(const std::string& s) { return 1; }\n"
                 "int Named(const Tag& t) { return 0; }\nint Named(bool b) { return 1; }\n"
                 "int Units(const char (&s)[3]) { return 0; }\nint Units(const char32_t (&s)[3]) { return 0; }\n"
                 "int Units(...) { return 1; }\n"},
      {"use.cc", "#include \"lit.h\"\nvoid len() { Len(\"abc\"); }\nvoid four() { Four(\"abc\"); }\n"
                 "void two() { Four(\"ab\"); }\nvoid joined() { Four(\"a\" \"bc\"); }\n"
                 "void escaped() { Four(\"\\x41\\t\\n\"); }\nvoid pick() { Pick(\"anything\"); }\n"
                 "void named() { Named(\"x\"); }\nvoid utf8() { Units(u8\"\\u00e9\"); }\n"
                 "void wide() { Units(U\"\\u00e9b\"); }\nvoid rawText() { Units(R\"x(ab)x\"); }\n"
                 "void longer() { Units(U\"abc\"); }\n"}},
     {"len@use.cc calls Len(const char *)@lit.cc", "four@use.cc calls Four(const char ( & ) [ 4 ])@lit.cc",
      "two@use.cc calls Four(const std::string &)@lit.cc", "joined@use.cc calls Four(const char ( & ) [ 4 ])@lit.cc",
      "escaped@use.cc calls Four(const char ( & ) [ 4 ])@lit.cc", "pick@use.cc calls Pick(const char ( & ) [ N ])@lit.h",
      "named@use.cc calls Named(bool)@lit.cc", "utf8@use.cc calls Units(const char ( & ) [ 3 ])@lit.cc",
      "wide@use.cc calls Units(const char32_t ( & ) [ 3 ])@lit.cc", "rawText@use.cc calls Units(const char ( & ) [ 3 ])@lit.cc",
      "longer@use.cc calls Units(...)@lit.cc"},
     {"len@use.cc calls Len(const char ( & ) [ N ])@lit.h", "four@use.cc calls Four(const std::string &)@lit.cc",
      "two@use.cc calls Four(const char ( & ) [ 4 ])@lit.cc", "pick@use.cc calls Pick(const std::string &)@lit.cc",
      "named@use.cc calls Named(const Tag &)@lit.cc", "longer@use.cc calls Units(const char32_t ( & ) [ 3 ])@lit.cc"}},
    {"an object made by naming its class is of that class",
     {{"sub.h", "struct Name {\n  Name(const char* s);\n};\nbool Sub(const char* a, const char* b);\n"
                "bool Sub(const Name& a, const Name& b);\n"},
      {"sub.cc", "#include \"sub.h\"\nbool Sub(const char* a, const char* b) { return true; }\n"
                 "bool Sub(const Name& a, const Name& b) { return true; }\n"},
      {"use.cc", "#include \"sub.h\"\nvoid made() { Sub(Name(\"a\"), \"b\"); }\nvoid text() { Sub(\"a\", \"b\"); }\n"}},
     {"made@use.cc calls Sub(const Name &,const Name &)@sub.cc", "text@use.cc calls Sub(const char *,const char *)@sub.cc"},
     {"made@use.cc calls Sub(const char *,const char *)@sub.cc"}},
    {"a member template's call reaches the template, by itself and beside an overload",
     {{"cfg.h", "struct Cfg {\n  template <class T> T get() const;\n  int get(int) const;\n};\n"
                "template <class T> T Cfg::get() const { return T(); }\nint Cfg::get(int i) const { return i; }\n"},
      {"use.cc", "#include \"cfg.h\"\nint use(const Cfg& c, Cfg* p) {\n  return c.get<int>() + p->get<long>() + c.get(3);\n}\n"}},
     {"use(const Cfg &,Cfg *)@use.cc calls Cfg::get@cfg.h", "use(const Cfg &,Cfg *)@use.cc calls Cfg::get(int)@cfg.h"},
     {"use(const Cfg &,Cfg *)@use.cc calls ?Cfg::get@?", "use(const Cfg &,Cfg *)@use.cc calls ?get@?"}},
    {"a member call's result is of the type its member returns: through an object, a pointer and this, "
     "a base's member, the overload the call's own arguments choose, in a class another file declares",
     {{"info.h", "#include <string>\nstruct Located {\n  int line() const;\n};\nclass Info : public Located {\n public:\n"
                 "  const std::string& name() const;\n  const char* file() const;\n  int value(int i) const;\n"
                 "  std::string value(const char* key) const;\n};\n"},
      {"out.cc", "#include <string>\nvoid Out(const std::string& key, const std::string& value) {}\n"
                 "void Out(const std::string& key, int value) {}\nvoid Out(const std::string& key, const char* value) {}\n"},
      {"use.cc", "#include <string>\nclass Info;\nvoid Out(const std::string& key, const std::string& value);\n"
                 "void Out(const std::string& key, int value);\nvoid Out(const std::string& key, const char* value);\n"
                 "void lineOf(const Info& info) { Out(\"line\", info.line()); }\n"
                 "void nameOf(const Info& info) { Out(\"name\", info.name()); }\n"
                 "void fileOf(const Info* info) { Out(\"file\", info->file()); }\n"
                 "void number(const Info& info) { Out(\"n\", info.value(1)); }\n"
                 "void text(const Info& info) { Out(\"t\", info.value(\"k\")); }\n"
                 "struct Printer {\n  int count() const;\n  void Self();\n};\n"
                 "void Printer::Self() { Out(\"count\", this->count()); }\n"}},
     {"lineOf(const Info &)@use.cc calls Out(const std::string &,int)@out.cc",
      "nameOf(const Info &)@use.cc calls Out(const std::string &,const std::string &)@out.cc",
      "fileOf(const Info *)@use.cc calls Out(const std::string &,const char *)@out.cc",
      "number(const Info &)@use.cc calls Out(const std::string &,int)@out.cc",
      "text(const Info &)@use.cc calls Out(const std::string &,const std::string &)@out.cc",
      "Printer::Self@use.cc calls Out(const std::string &,int)@out.cc"},
     {"lineOf(const Info &)@use.cc calls Out(const std::string &,const std::string &)@out.cc",
      "nameOf(const Info &)@use.cc calls Out(const std::string &,int)@out.cc",
      "number(const Info &)@use.cc calls Out(const std::string &,const std::string &)@out.cc",
      "text(const Info &)@use.cc calls Out(const std::string &,int)@out.cc"}},
    {"a free call's result is of the type the overload it reaches returns, nested calls too",
     {{"in.h", "#include <vector>\n#include <string>\n#include <cstddef>\ntemplate <typename T, size_t N>\n"
               "int In(const T (&array)[N]) { return 0; }\ntemplate <typename Container>\n"
               "int In(const Container& c) { return 1; }\nstd::vector<int> Make(int n);\nint Twice(int n);\n"
               "std::string Twice(const char* s);\nvoid Pick(int n);\nvoid Pick(const std::string& s);\n"},
      {"in.cc", "#include \"in.h\"\nstd::vector<int> Make(int n) { return {}; }\nint Twice(int n) { return n; }\n"
                "std::string Twice(const char* s) { return s; }\nvoid Pick(int n) {}\nvoid Pick(const std::string& s) {}\n"},
      {"use.cc", "#include \"in.h\"\nint made() { return In(Make(3)); }\nvoid number() { Pick(Twice(1)); }\n"
                 "void text() { Pick(Twice(\"a\")); }\nvoid nested() { Pick(Twice(Twice(2))); }\n"}},
     {"made@use.cc calls In(const Container &)@in.h", "number@use.cc calls Pick(int)@in.cc",
      "text@use.cc calls Pick(const std::string &)@in.cc", "nested@use.cc calls Pick(int)@in.cc"},
     {"made@use.cc calls In(const T ( & ) [ N ])@in.h", "number@use.cc calls Pick(const std::string &)@in.cc",
      "text@use.cc calls Pick(int)@in.cc", "nested@use.cc calls Pick(const std::string &)@in.cc"}},
    {"an auto variable is of its initializer's type: a global object named through a macro, a literal, "
     "a member call's result",
     {{"flags.h", "#include <string>\nbool Parse(const char* s, bool* v);\nbool Parse(const char* s, int* v);\n"
                  "bool Parse(const char* s, std::string* v);\nstruct Entry {\n  const std::string& text() const;\n};\n"},
      {"flags.cc", "#include \"flags.h\"\nbool Parse(const char* s, bool* v) { return true; }\n"
                   "bool Parse(const char* s, int* v) { return true; }\nbool Parse(const char* s, std::string* v) { return true; }\n"},
      {"use.cc", "#include \"flags.h\"\n#define FLAG_GET(n) ::fl::FLAGS_##n\nnamespace fl {\nbool FLAGS_brief = false;\n"
                 "int FLAGS_repeat = 0;\nvoid brief(const char* a) {\n  auto value = FLAG_GET(brief);\n  Parse(a, &value);\n}\n"
                 "void repeat(const char* a) {\n  auto value = FLAG_GET(repeat);\n  Parse(a, &value);\n}\n"
                 "void literal(const char* a) {\n  auto on = false;\n  Parse(a, &on);\n}\n"
                 "void text(const char* a, const Entry& e) {\n  const auto& t = e.text();\n  auto copy = t;\n  Parse(a, &copy);\n}\n}\n"}},
     {"brief(const char *)@use.cc calls Parse(const char *,bool *)@flags.cc",
      "repeat(const char *)@use.cc calls Parse(const char *,int *)@flags.cc",
      "literal(const char *)@use.cc calls Parse(const char *,bool *)@flags.cc",
      "text(const char *,const Entry &)@use.cc calls Parse(const char *,std::string *)@flags.cc"},
     {"brief(const char *)@use.cc calls Parse(const char *,int *)@flags.cc",
      "repeat(const char *)@use.cc calls Parse(const char *,bool *)@flags.cc",
      "literal(const char *)@use.cc calls Parse(const char *,int *)@flags.cc",
      "text(const char *,const Entry &)@use.cc calls Parse(const char *,bool *)@flags.cc"}},
    {"an auto copy of another file's object, declared extern with a type named from the global namespace, is of "
     "that type: the pointer overload of a template takes its address, not the bool one",
     {{"d.h", "#include <string>\nnamespace fl {\nextern ::std::string FLAGS_style;\nextern bool FLAGS_on;\n}\n"},
      {"d.cc", "#include \"d.h\"\nnamespace fl {\n::std::string FLAGS_style = \"fast\";\nbool FLAGS_on = false;\n}\n"},
      {"g.cc", "#include \"d.h\"\nnamespace fl {\nnamespace in {\n"
               "static bool ParseFlag(const char* s, const char* f, bool* v) { return true; }\n"
               "bool ParseFlag(const char* s, const char* f, int* v) { return true; }\n"
               "template <typename String>\nstatic bool ParseFlag(const char* s, const char* f, String* v) { return true; }\n"
               "bool style(const char* a) {\n  auto value = ::fl::FLAGS_style;\n  return ParseFlag(a, \"style\", &value);\n}\n"
               "bool on(const char* a) {\n  auto value = ::fl::FLAGS_on;\n  return ParseFlag(a, \"on\", &value);\n}\n}\n}\n"}},
     {"style(const char *)@g.cc calls ParseFlag(const char *,const char *,String *)@g.cc",
      "on(const char *)@g.cc calls ParseFlag(const char *,const char *,bool *)@g.cc"},
     {"style(const char *)@g.cc calls ParseFlag(const char *,const char *,bool *)@g.cc"}},
    {"a library string's characters and size passed on are a pointer to them and a size",
     {{"text.h", "#include <string>\nvoid Text(const std::string& s);\nvoid Text(const char* s);\n"
                 "void Size(const char* s);\nvoid Size(size_t n);\n"},
      {"text.cc", "#include \"text.h\"\nvoid Text(const std::string& s) {}\nvoid Text(const char* s) {}\n"
                  "void Size(const char* s) {}\nvoid Size(size_t n) {}\n"},
      {"use.cc", "#include \"text.h\"\nvoid chars(const ::std::string& s) { Text(s.c_str()); }\n"
                 "void count(const std::string& s) { Size(s.size()); }\n"}},
     {"chars(const::std::string &)@use.cc calls Text(const char *)@text.cc", "count(const std::string &)@use.cc calls Size(size_t)@text.cc"},
     {"chars(const::std::string &)@use.cc calls Text(const std::string &)@text.cc",
      "count(const std::string &)@use.cc calls Size(const char *)@text.cc"}},
    {"a member function's call of a function of an anonymous namespace reaches that function",
     {{"layer.h", "namespace canvas {\nclass Layer {\n public:\n  void draw() const;\n};\n}  // namespace canvas\n"},
      {"layer.cc", "#include \"layer.h\"\nnamespace canvas {\nnamespace {\nint drawn = 0;\nvoid count_drawn() { ++drawn; }\n"
                   "}  // namespace\nvoid Layer::draw() const { count_drawn(); }\n}  // namespace canvas\n"}},
     {"canvas::Layer::draw@layer.cc calls count_drawn@layer.cc"},
     {}},
    {"a file's static overloads are candidates for its own calls only, beside a class named as a template parameter",
     {{"flag.h", "#include <string>\n#include <cstdint>\nclass String {\n public:\n  static bool Empty();\n};\n"
                 "bool ParseFlag(const char* str, const char* flag, int32_t* value);\n"},
      {"flag.cc", "#include \"flag.h\"\nbool ParseFlag(const char* str, const char* flag, int32_t* value) { return true; }\n"
                  "static bool ParseFlag(const char* str, const char* flag, bool* value) { return true; }\n"
                  "template <typename String>\nstatic bool ParseFlag(const char* str, const char* flag, String* value) { return true; }\n"
                  "void Parse(const char* arg) {\n  std::string file;\n  bool on = false;\n"
                  "  ParseFlag(arg, \"file\", &file);\n  ParseFlag(arg, \"on\", &on);\n}\n"},
      {"use.cc", "#include \"flag.h\"\nvoid other(const char* arg) {\n  int32_t n = 0;\n  ParseFlag(arg, \"n\", &n);\n}\n"}},
     {"Parse(const char *)@flag.cc calls ParseFlag(const char *,const char *,String *)@flag.cc",
      "Parse(const char *)@flag.cc calls ParseFlag(const char *,const char *,bool *)@flag.cc",
      "other(const char *)@use.cc calls ParseFlag(const char *,const char *,int32_t *)@flag.cc"},
     {"Parse(const char *)@flag.cc calls ParseFlag(const char *,const char *,int32_t *)@flag.cc",
      "other(const char *)@use.cc calls ParseFlag(const char *,const char *,bool *)@flag.cc"}},
    {"an object made by naming a library class is of that class: it is no pointer, and a string takes its own characters",
     {{"sub.h", "#include <string>\nbool Sub(const char* a, const char* b);\nbool Sub(const wchar_t* a, const wchar_t* b);\n"
                "bool Sub(const ::std::string& a, const ::std::string& b);\n"
                "bool Sub(const ::std::wstring& a, const ::std::wstring& b);\n"},
      {"sub.cc", "#include \"sub.h\"\nbool Sub(const char* a, const char* b) { return true; }\n"
                 "bool Sub(const wchar_t* a, const wchar_t* b) { return true; }\n"
                 "bool Sub(const ::std::string& a, const ::std::string& b) { return true; }\n"
                 "bool Sub(const ::std::wstring& a, const ::std::wstring& b) { return true; }\n"},
      {"use.cc", "#include \"sub.h\"\nvoid made() { Sub(std::string(\"a\"), \"b\"); }\n"
                 "void madeLast() { Sub(\"a\", std::string(\"b\")); }\n"
                 "void wide() { Sub(::std::wstring(L\"a\"), L\"b\"); }\nvoid text() { Sub(L\"a\", L\"b\"); }\n"}},
     {"made@use.cc calls Sub(const::std::string &,const::std::string &)@sub.cc",
      "madeLast@use.cc calls Sub(const::std::string &,const::std::string &)@sub.cc",
      "wide@use.cc calls Sub(const::std::wstring &,const::std::wstring &)@sub.cc",
      "text@use.cc calls Sub(const wchar_t *,const wchar_t *)@sub.cc"},
     {"made@use.cc calls Sub(const char *,const char *)@sub.cc", "madeLast@use.cc calls Sub(const char *,const char *)@sub.cc",
      "wide@use.cc calls Sub(const wchar_t *,const wchar_t *)@sub.cc"}},
    {"a library string made from a pointer reaches the overload for strings, not the calling template",
     {{"match.h", "#include <string>\ntemplate <typename S>\nbool Match(const S& s) { return !s.empty(); }\n"
                  "template <typename C>\nbool Match(C* s) { return s != nullptr && Match(std::string(s)); }\n"}},
     {"Match(C *)@match.h calls Match(const S &)@match.h"},
     {"Match(C *)@match.h calls Match(C *)@match.h"}},
    {"a library template's arguments tell its spellings apart; a template parameter takes any",
     {{"edit.h", "#include <cstddef>\n#include <string>\n#include <vector>\n"
                 "template <typename T>\nint Count(const std::vector<T>& v) { return 0; }\n"
                 "int Count(const std::string& s);\n"
                 "int Edits(const std::vector<size_t>& a, const std::vector<size_t>& b);\n"
                 "int Edits(const std::vector<std::string>& a, const std::vector<std::string>& b);\n"},
      {"edit.cc", "#include \"edit.h\"\nint Edits(const std::vector<size_t>& a, const std::vector<size_t>& b) { return 0; }\n"
                  "int Edits(const std::vector<std::string>& a, const std::vector<std::string>& b) { return 1; }\n"},
      {"use.cc", "#include \"edit.h\"\nvoid lines(const std::vector<std::string>& l, const std::vector<std::string>& r) {\n"
                 "  Edits(l, r);\n  Count(l);\n}\nvoid ids(const std::vector<size_t>& l, const std::vector<size_t>& r) { Edits(l, r); }\n"}},
     {"lines(const std::vector<std::string> &,const std::vector<std::string> &)@use.cc calls "
      "Edits(const std::vector<std::string> &,const std::vector<std::string> &)@edit.cc",
      "lines(const std::vector<std::string> &,const std::vector<std::string> &)@use.cc calls Count(const std::vector<T> &)@edit.h",
      "ids(const std::vector<size_t> &,const std::vector<size_t> &)@use.cc calls Edits(const std::vector<size_t> &,const std::vector<size_t> &)@edit.cc"},
     {"lines(const std::vector<std::string> &,const std::vector<std::string> &)@use.cc calls "
      "Edits(const std::vector<size_t> &,const std::vector<size_t> &)@edit.cc"}},
    {"the standard fixes what a library string's members return",
     {{"re.h", "#include <string>\nclass RE {\n public:\n  static bool Full(const ::std::string& str, const RE& re) {\n"
               "    return Full(str.c_str(), re);\n  }\n  static bool Full(const char* str, const RE& re);\n"
               "  static bool At(const std::string& str, size_t n) { return At(str.data(), str.size()); }\n"
               "  static bool At(const char* str, size_t n);\n};\n"},
      {"re.cc", "#include \"re.h\"\nbool RE::Full(const char* str, const RE& re) { return true; }\n"
                "bool RE::At(const char* str, size_t n) { return n > 0; }\n"}},
     {"RE::Full(const::std::string &,const RE &)@re.h calls RE::Full(const char *,const RE &)@re.cc",
      "RE::At(const std::string &,size_t)@re.h calls RE::At(const char *,size_t)@re.cc"},
     {"RE::Full(const::std::string &,const RE &)@re.h calls RE::Full(const::std::string &,const RE &)@re.h"}},
    {"a wide library string's characters are wide, and its data() and size() are a pointer and a size",
     {{"take.h", "#include <cstddef>\n#include <string>\nbool Take(const std::wstring& s);\nbool Take(const wchar_t* p);\n"
                 "bool Take(const char* p, size_t n);\nbool Take(const char* p, const std::string& s);\n"},
      {"take.cc", "#include \"take.h\"\nbool Take(const std::wstring& s) { return true; }\n"
                  "bool Take(const wchar_t* p) { return true; }\nbool Take(const char* p, size_t n) { return true; }\n"
                  "bool Take(const char* p, const std::string& s) { return true; }\n"},
      {"use.cc", "#include \"take.h\"\nvoid wide(const std::wstring& w) { Take(w.c_str()); }\n"
                 "void sized(const std::string& s) { Take(s.data(), s.size()); }\n"}},
     {"wide(const std::wstring &)@use.cc calls Take(const wchar_t *)@take.cc",
      "sized(const std::string &)@use.cc calls Take(const char *,size_t)@take.cc"},
     {"wide(const std::wstring &)@use.cc calls Take(const std::wstring &)@take.cc",
      "sized(const std::string &)@use.cc calls Take(const char *,const std::string &)@take.cc"}},
    {"fewer arguments reach only an overload whose defaults, declared in a header, cover the rest",
     {{"pos.h", "int Pos(int a, const char* s);\nint Pos(int a, int b = 0);\nint Pos(const char* s);\n"
                "struct Shape {\n  void Move(int dx, const char* why);\n  void Move(int dx, int dy = 0);\n};\n"},
      {"pos.cc", "#include \"pos.h\"\nint Pos(int a, const char* s) { return a; }\nint Pos(int a, int b) { return a + b; }\n"
                 "int Pos(const char* s) { return 0; }\n"
                 "void Shape::Move(int dx, const char* why) {}\nvoid Shape::Move(int dx, int dy) {}\n"},
      {"use.cc", "#include \"pos.h\"\nint one() { return Pos(1); }\nvoid go(Shape& s) { s.Move(1); }\n"}},
     {"one@use.cc calls Pos(int,int)@pos.cc", "go(Shape &)@use.cc calls Shape::Move(int,int)@pos.cc"},
     {"one@use.cc calls Pos(int,const char *)@pos.cc", "one@use.cc calls Pos(const char *)@pos.cc",
      "go(Shape &)@use.cc calls Shape::Move(int,const char *)@pos.cc"}},
    {"defaults added by a later declaration count; a call two overloads take alike goes by the tie rules",
     {{"tie.h", "void Tie(int a, int b);\nvoid Tie(int a);\n"},
      {"more.h", "#include \"tie.h\"\nvoid Tie(int a, int b = 1);\n"},
      {"tie.cc", "#include \"tie.h\"\nvoid Tie(int a, int b) {}\nvoid Tie(int a) {}\n"},
      {"use.cc", "#include \"more.h\"\nvoid call() { Tie(1); }\nvoid both() { Tie(1, 2); }\n"}},
     {"call@use.cc calls Tie(int,int)@tie.cc", "both@use.cc calls Tie(int,int)@tie.cc"},
     {"call@use.cc calls Tie(int)@tie.cc"}},
    {"out-of-class definitions of a const and a non-const overload each keep their own const kind",
     {{"cell.h", "class Cell {\n public:\n  int get() const;\n  int get();\n};\n"},
      {"cell.cc", "#include \"cell.h\"\nint Cell::get() const { return 1; }\nint Cell::get() { return 2; }\n"},
      {"use.cc", "#include \"cell.h\"\nint viaConst(const Cell& c) { return c.get(); }\n"
                 "int viaOther(Cell& c) { return c.get(); }\n"}},
     {"viaConst(const Cell &)@use.cc calls Cell::get@cell.cc const", "viaOther(Cell &)@use.cc calls Cell::get@cell.cc"},
     {"viaOther(Cell &)@use.cc calls Cell::get@cell.cc const"}},
    {"a template parameter made into an object is no call",
     {{"make.h", "template <class T> T Make() { return T(); }\ntemplate <class T> T Brace() { return T{}; }\n"
                 "template <typename T, typename A> T From(A a) { return T(a); }\n"},
      {"use.cc", "#include \"make.h\"\nint T(int v) { return v; }\nint use() { return Make<int>() + T(2); }\n"}},
     {"use@use.cc calls T(int)@use.cc"},
     {"Make@make.h calls T(int)@use.cc", "From(A)@make.h calls T(int)@use.cc", "Make@make.h calls ?T@?",
      "Brace@make.h calls ?T@?", "From(A)@make.h calls ?T@?", "fn ?T@?"}},
    {"static overloads of the calling file and of its headers are chosen among; another file's are not seen; "
     "a call whose argument is a functional cast is a call",
     {{"conv.h", "static int Conv(int v) { return v; }\n"},
      {"a.cc", "#include \"conv.h\"\nstatic int Conv(const char* s) { return 0; }\n"
               "static int Conv(double d) { return Conv(int(d)); }\nint useA() { return Conv(\"x\") + Conv(2.5); }\n"},
      {"b.cc", "static int Conv(const char* s, int n) { return n; }\nint useB() { return Conv(\"y\", 2); }\n"}},
     {"Conv(double)@a.cc calls Conv(int)@conv.h", "useA@a.cc calls Conv(const char *)@a.cc",
      "useA@a.cc calls Conv(double)@a.cc", "useB@b.cc calls Conv(const char *,int)@b.cc"},
     {"useA@a.cc calls Conv(const char *,int)@b.cc", "useA@a.cc calls ?Conv@?", "useB@b.cc calls ?Conv@?"}},
    {"a whole number is an int and a number with a fraction or an exponent a double, as argument and auto",
     {{"num.h", "void Num(int i);\nvoid Num(double d);\n"},
      {"num.cc", "#include \"num.h\"\nvoid Num(int i) {}\nvoid Num(double d) {}\n"},
      {"use.cc", "#include \"num.h\"\nvoid whole() { Num(3); Num(0); }\nvoid part() { Num(2.5); Num(1e3); }\n"
                 "void typed() {\n  auto n = 7;\n  Num(n);\n}\n"}},
     {"whole@use.cc calls Num(int)@num.cc", "part@use.cc calls Num(double)@num.cc", "typed@use.cc calls Num(int)@num.cc"},
     {"whole@use.cc calls Num(double)@num.cc", "part@use.cc calls Num(int)@num.cc", "typed@use.cc calls Num(double)@num.cc"}},
    {"a name qualified by a namespace inside a class reaches the namespace's function, not the class's member",
     {{"printer.h", "namespace lib {\nnamespace internal {\nconst char* Name(int t);\nstruct Any {};\n"
                    "class Printer {\n public:\n  static void Print(const Any& a) { internal::Name(1); }\n"
                    " private:\n  static const char* Name(const Any& a) { return internal::Name(2); }\n};\n}\n}\n"},
      {"name.cc", "namespace lib { namespace internal { const char* Name(int t) { return 0; } } }\n"}},
     {"lib::internal::Printer::Print(const Any &)@printer.h calls Name(int)@name.cc",
      "lib::internal::Printer::Name(const Any &)@printer.h calls Name(int)@name.cc"},
     {"lib::internal::Printer::Print(const Any &)@printer.h calls lib::internal::Printer::Name(const Any &)@printer.h",
      "lib::internal::Printer::Name(const Any &)@printer.h calls lib::internal::Printer::Name(const Any &)@printer.h"}},
    {"overloads only declared in a plain header, taking a reference, are functions of their own",
     {{"e.h", "struct E {\n  int n;\n};\nvoid put(E& e, int v);\nvoid put(E& e, const char* s);\n"},
      {"use.cc", "#include \"e.h\"\nvoid text(E& out) { put(out, \"s\"); }\nvoid number(E& out) { put(out, 1); }\n"}},
     {"fn put(E &,int)@?", "fn put(E &,const char *)@?", "text(E &)@use.cc calls put(E &,const char *)@?",
      "number(E &)@use.cc calls put(E &,int)@?"},
     {"text(E &)@use.cc calls put(E &,int)@?", "number(E &)@use.cc calls put(E &,const char *)@?"}},
    {"a named object binds to the const reference, a moved object to the rvalue one",
     {{"store.h", "#include <utility>\nstruct Item {\n  int v;\n};\nclass Store {\n public:\n"
                  "  void Add(const Item& i);\n  void Add(Item&& i);\n};\n"},
      {"store.cc", "#include \"store.h\"\nvoid Store::Add(const Item& i) {}\nvoid Store::Add(Item&& i) {}\n"},
      {"use.cc", "#include \"store.h\"\nvoid named(Store& s) {\n  Item i{1};\n  s.Add(i);\n}\n"
                 "void moved(Store& s) {\n  Item i{1};\n  s.Add(std::move(i));\n}\n"}},
     {"named(Store &)@use.cc calls Store::Add(const Item &)@store.cc", "moved(Store &)@use.cc calls Store::Add(Item &&)@store.cc"},
     {"named(Store &)@use.cc calls Store::Add(Item &&)@store.cc", "moved(Store &)@use.cc calls Store::Add(const Item &)@store.cc"}},
    {"a const object calls only a const member, one that takes its arguments by a converting constructor",
     {{"c.h", "struct Foo {\n  Foo(int v);\n};\nclass C {\n public:\n  int m(int a, int b);\n  int m(Foo a, Foo b) const;\n};\n"},
      {"c.cc", "#include \"c.h\"\nFoo::Foo(int v) {}\nint C::m(int a, int b) { return a; }\nint C::m(Foo a, Foo b) const { return 0; }\n"},
      {"use.cc", "#include \"c.h\"\nint viaConst(const C& c) { return c.m(1, 2); }\nint viaPlain(C& c) { return c.m(1, 2); }\n"}},
     {"viaConst(const C &)@use.cc calls C::m(Foo,Foo)@c.cc", "viaPlain(C &)@use.cc calls C::m(int,int)@c.cc"},
     {"viaConst(const C &)@use.cc calls C::m(int,int)@c.cc", "viaPlain(C &)@use.cc calls C::m(Foo,Foo)@c.cc"}},
    {"a const object binds to no non-const reference",
     {{"s.h", "struct S {\n  int v;\n};\nvoid w(S& s);\nvoid w(const S& s);\n"},
      {"s.cc", "#include \"s.h\"\nvoid w(S& s) {}\nvoid w(const S& s) {}\n"},
      {"use.cc", "#include \"s.h\"\nvoid fixed() {\n  const S s{1};\n  w(s);\n}\nvoid open() {\n  S s{1};\n  w(s);\n}\n"}},
     {"fixed@use.cc calls w(const S &)@s.cc", "open@use.cc calls w(S &)@s.cc"},
     {"fixed@use.cc calls w(S &)@s.cc", "open@use.cc calls w(const S &)@s.cc"}},
    {"reference overloads: a const int and a named int; a pointer beside its volatile one",
     {{"x.h", "class X {\n public:\n  void f(int& a);\n  void f(const int& a);\n  void f(int&& a);\n"
              "  void h(int* p);\n  void h(volatile int* p);\n};\n"},
      {"x.cc", "#include \"x.h\"\nvoid X::f(int& a) {}\nvoid X::f(const int& a) {}\nvoid X::f(int&& a) {}\n"
               "void X::h(int* p) {}\nvoid X::h(volatile int* p) {}\n"},
      {"use.cc", "#include \"x.h\"\nvoid constant(X& x) {\n  const int ci = 1;\n  x.f(ci);\n}\n"
                 "void named(X& x) {\n  int i = 0;\n  x.f(i);\n}\n"
                 "void pointer(X& x, int* p) { x.h(p); }\n"}},
     {"constant(X &)@use.cc calls X::f(const int &)@x.cc", "named(X &)@use.cc calls X::f(int &)@x.cc",
      "pointer(X &,int *)@use.cc calls X::h(int *)@x.cc"},
     {"constant(X &)@use.cc calls X::f(int &)@x.cc", "pointer(X &,int *)@use.cc calls X::h(volatile int *)@x.cc"}},
    {"a derived object's address converts to its base's pointer, any address to void * before bool",
     {{"p.h", "struct A {\n  int a;\n};\nstruct B : A {\n  int b;\n};\nstruct X {\n  int x;\n};\n"
              "void f(A* a, long n);\nvoid f(X* x, int n);\nvoid g(void* p);\nvoid g(bool v);\n"},
      {"p.cc", "#include \"p.h\"\nvoid f(A* a, long n) {}\nvoid f(X* x, int n) {}\nvoid g(void* p) {}\nvoid g(bool v) {}\n"},
      {"use.cc", "#include \"p.h\"\nvoid base() {\n  B b;\n  f(&b, 1);\n}\nvoid address() {\n  X x;\n  g(&x);\n}\n"}},
     {"base@use.cc calls f(A *,long)@p.cc", "address@use.cc calls g(void *)@p.cc"},
     {"base@use.cc calls f(X *,int)@p.cc", "address@use.cc calls g(bool)@p.cc"}},
    {"a stream argument reaches the stream overload, never the string one",
     {{"load.h", "#include <string>\n#include <istream>\nbool Load(std::istream& in);\nbool Load(const std::string& path);\n"},
      {"load.cc", "#include \"load.h\"\nbool Load(std::istream& in) { return in.good(); }\n"
                  "bool Load(const std::string& path) { return path.empty(); }\n"},
      {"use.cc", "#include \"load.h\"\n#include <fstream>\n#include <sstream>\n"
                 "void file() {\n  std::ifstream fin(\"x\");\n  Load(fin);\n}\n"
                 "void text() {\n  std::stringstream ss;\n  Load(ss);\n}\nvoid path() { Load(\"x\"); }\n"}},
     {"file@use.cc calls Load(std::istream &)@load.cc", "text@use.cc calls Load(std::istream &)@load.cc",
      "path@use.cc calls Load(const std::string &)@load.cc"},
     {"file@use.cc calls Load(const std::string &)@load.cc", "text@use.cc calls Load(const std::string &)@load.cc"}},
    {"a data member of a const object is const: named in a const member, through this->, a const object, below the call",
     {{"store.h", "struct Item {\n  int n();\n  int n() const;\n  int operator[](int i);\n  int operator[](int i) const;\n};\n"
                  "class Store {\n public:\n  int early() const { return item_.n(); }\n  int plain() { return item_.n(); }\n"
                  "  int index() const { return item_[0]; }\n  int count() const;\n  int other(const Store& s);\n\n"
                  " private:\n  Item item_;\n};\n"},
      {"store.cc", "#include \"store.h\"\nint Item::n() { return 0; }\nint Item::n() const { return 1; }\n"
                   "int Item::operator[](int i) { return i; }\nint Item::operator[](int i) const { return i; }\n"
                   "int Store::count() const { return this->item_.n(); }\n"
                   "int Store::other(const Store& s) { return s.item_.n(); }\n"}},
     {"Store::early@store.h calls Item::n@store.cc const", "Store::index@store.h calls Item::operator[ ](int)@store.cc const",
      "Store::count@store.cc calls Item::n@store.cc const", "Store::other(const Store &)@store.cc calls Item::n@store.cc const"},
     {"Store::plain@store.h calls Item::n@store.cc const"}},
    {"a class or an operator marked by a macro the file does not define is the one it names",
     {{"file.h", "class API File final {\n public:\n  void open(int n);\n  void open(const char* p);\n};\n"
                 "class API Out {\n};\nAPI Out& CALLTYPE operator<<(Out& o, int v);\n"
                 "API Out& CALLTYPE operator<<(Out& o, const char* s);\n"},
      {"file.cc", "#include \"file.h\"\nvoid File::open(int n) {}\nvoid File::open(const char* p) {}\n"
                  "Out& operator<<(Out& o, int v) { return o; }\nOut& operator<<(Out& o, const char* s) { return o; }\n"},
      {"use.cc", "#include \"file.h\"\nvoid use(File& f, Out& o) {\n  f.open(\"x\");\n  o << 1;\n}\n"}},
     {"use(File &,Out &)@use.cc calls File::open(const char *)@file.cc", "use(File &,Out &)@use.cc calls operator<<(Out &,int)@file.cc"},
     {"use(File &,Out &)@use.cc calls File::open(int)@file.cc", "use(File &,Out &)@use.cc calls operator<<(Out &,const char *)@file.cc"}},
    {"an auto copy of an object, or of a call's result, is of that object's class where the file shows no class",
     {{"s.h", "class S {\n public:\n  S& operator=(const S& o);\n  S& operator=(S&& o);\n  bool empty() const;\n};\n"},
      {"s.cc", "#include \"s.h\"\nS& S::operator=(const S& o) { return *this; }\nS& S::operator=(S&& o) { return *this; }\n"
               "bool S::empty() const { return true; }\n"},
      {"use.cc", "static S norm(const S& s) { return s; }\nvoid copy(const S& v) {\n  auto r = v;\n  r.empty();\n  r = v;\n}\n"
                 "void result(const S& v) {\n  auto r = norm(v);\n  r.empty();\n  r = v;\n}\n"}},
     {"copy(const S &)@use.cc calls S::empty@s.cc", "copy(const S &)@use.cc calls S::operator=(const S &)@s.cc",
      "result(const S &)@use.cc calls S::empty@s.cc", "result(const S &)@use.cc calls S::operator=(const S &)@s.cc"},
     {}},
    {"a data member typed by a class's alias, in a file that shows neither class: its calls and operators",
     {{"s.h", "typedef unsigned int wchar;\nclass CP {\n public:\n  CP& operator++();\n  bool isEmpty() const;\n"
              "  template <typename P>\n  int indexOf(const P p) const { return 0; }\n  int indexOf(const wchar c) const;\n};\n"
              "class Str {\n public:\n  using CharPointerType = CP;\n};\n"
              "class Doc {\n public:\n  void parse();\n  Str::CharPointerType input;\n};\n"},
      {"s.cc", "#include \"s.h\"\nCP& CP::operator++() { return *this; }\nbool CP::isEmpty() const { return true; }\n"
               "int CP::indexOf(const wchar c) const { return 1; }\n"},
      {"d.cc", "void Doc::parse() {\n  ++input;\n  input.isEmpty();\n  input.indexOf((wchar) ';');\n"
               "  input.indexOf((unsigned int) 59);\n}\n"}},
     {"Doc::parse@d.cc calls CP::operator++@s.cc", "Doc::parse@d.cc calls CP::isEmpty@s.cc",
      "Doc::parse@d.cc calls CP::indexOf(const wchar)@s.cc"},
     {"Doc::parse@d.cc calls CP::indexOf(const P)@s.h"}},
    {"a member called through a library container (named or through a class's alias of it) is the library's, "
     "never a free function of the project of its name",
     {{"r.h", "#include <list>\n#include <vector>\nstruct Reader {};\nstruct Walk {\n  int n;\n};\n"
              "Walk begin(Reader& r);\nWalk end(Reader& r);\n"},
      {"r.cc", "#include \"r.h\"\nWalk begin(Reader& r) { return Walk(); }\nWalk end(Reader& r) { return Walk(); }\n"},
      {"u.cc", "#include \"r.h\"\nstruct Rings {\n  using list_type = std::list<int>;\n  void run(list_type& l);\n};\n"
               "void Rings::run(list_type& l) {\n  for (auto it = l.begin(); it != l.end(); ++it) {}\n}\n"
               "void walk(std::vector<int>& v, Reader& r) {\n  v.begin();\n  begin(r);\n}\n"}},
     {"walk(std::vector<int> &,Reader &)@u.cc calls begin(Reader &)@r.cc"},
     {"Rings::run(list_type &)@u.cc calls begin(Reader &)@r.cc", "Rings::run(list_type &)@u.cc calls end(Reader &)@r.cc"}},
    {"a library container's iterator, and one stepped from it, converts to no number",
     {{"t.h", "#include <cstddef>\ntemplate <class C>\nint hex(const C& c, size_t per) { return 0; }\n"
              "template <class It>\nint hex(const It a, const It b, size_t per = 16) { return 1; }\nint tail(size_t n);\n"
              "int tail(const char* s);\n"},
      {"t.cc", "#include \"t.h\"\nint tail(size_t n) { return 0; }\nint tail(const char* s) { return 1; }\n"},
      {"u.cc", "#include <iterator>\n#include <vector>\n#include \"t.h\"\n"
               "void range(std::vector<char>& v) {\n  hex(std::begin(v), std::begin(v) + 10);\n  hex(v.begin(), v.end());\n}\n"
               "void whole(std::vector<char>& v) { hex(v, 10); }\n"
               "void counted(std::vector<char>& v) { tail(std::end(v) - std::begin(v)); }\n"}},
     {"range(std::vector<char> &)@u.cc calls hex(const It,const It,size_t)@t.h",
      "whole(std::vector<char> &)@u.cc calls hex(const C &,size_t)@t.h",
      "counted(std::vector<char> &)@u.cc calls tail(size_t)@t.cc"},
     {"range(std::vector<char> &)@u.cc calls hex(const C &,size_t)@t.h",
      "counted(std::vector<char> &)@u.cc calls tail(const char *)@t.cc"}},    {"a library string's c_str() and data() are a pointer to its characters, also where a file names a type the "
     "string class holds (std::string::size_type) and no file shows that class",
     {{"w.h", "#include <cstddef>\n#include <string>\nnamespace io {\nvoid put(const int fd, const unsigned char* b, const size_t n);\n"
              "void put(const int fd, const char* b, const size_t n);\nsize_t fsize(int fd);\nsize_t fsize(const char* name);\n"
              "size_t fsize(const std::string& name);\n}\n"},
      {"w.cc", "#include \"w.h\"\nnamespace io {\nvoid put(const int fd, const unsigned char* b, const size_t n) {}\n"
               "void put(const int fd, const char* b, const size_t n) {}\nsize_t fsize(int fd) { return 0; }\n"
               "size_t fsize(const char* name) { return 0; }\nsize_t fsize(const std::string& name) { return fsize(name.c_str()); }\n"
               "size_t counted(long n) { return std::string::size_type(n); }\n}\n"},
      {"use.cc", "#include \"w.h\"\nvoid write(int fd, const std::string& data) { io::put(fd, data.data(), data.size()); }\n"}},
     {"fsize(const std::string &)@w.cc calls fsize(const char *)@w.cc",
      "write(int,const std::string &)@use.cc calls put(const int,const char *,const size_t)@w.cc"},
     {"fsize(const std::string &)@w.cc calls fsize(int)@w.cc",
      "write(int,const std::string &)@use.cc calls put(const int,const unsigned char *,const size_t)@w.cc"}},
    {"a plain call in a const member function goes through a const this: a member's const overload gives its "
     "result, though the file does not show the class",
     {{"t.h", "struct Helper {\n  unsigned char* data();\n  const unsigned char* data() const;\n};\n"
              "class Tag : public Helper {\n  static unsigned char* after(unsigned char* p);\n"
              "  static const unsigned char* after(const unsigned char* p);\n\n public:\n  unsigned char* first();\n"
              "  const char* value() const;\n};\n"},
      {"t.cc", "#include \"t.h\"\nunsigned char* Helper::data() { return 0; }\nconst unsigned char* Helper::data() const { return 0; }\n"
               "unsigned char* Tag::after(unsigned char* p) { return p; }\n"
               "const unsigned char* Tag::after(const unsigned char* p) { return p; }\n"},
      {"use.cc", "#include \"t.h\"\nunsigned char* Tag::first() { return after(data()); }\n"
                 "const char* Tag::value() const { return reinterpret_cast<const char*>(after(after(data()))); }\n"}},
     {"Tag::first@use.cc calls Tag::after(unsigned char *)@t.cc", "Tag::value@use.cc calls Tag::after(const unsigned char *)@t.cc"},
     {"Tag::first@use.cc calls Tag::after(const unsigned char *)@t.cc", "Tag::value@use.cc calls Tag::after(unsigned char *)@t.cc"}},
    {"a typedef named with its namespace is that typedef: a number, which the overload taking it takes before a "
     "class's converting constructor",
     {{"b.h", "#include <cstdint>\nnamespace m {\nusing id_type = int64_t;\nstruct Ref {\n  Ref(id_type r = 0);\n};\n"
              "class Builder {\n public:\n  void add(const Ref& r);\n  void add(const id_type ref, int k = 0);\n};\n}\n"},
      {"b.cc", "#include \"b.h\"\nnamespace m {\nRef::Ref(id_type r) {}\nvoid Builder::add(const Ref& r) {}\n"
               "void Builder::add(const id_type ref, int k) {}\n}\n"},
      {"use.cc", "#include \"b.h\"\nvoid way(m::Builder& b, const m::id_type ref) { b.add(ref); }\n"}},
     {"way(m::Builder &,const m::id_type)@use.cc calls m::Builder::add(const id_type,int)@b.cc"},
     {"way(m::Builder &,const m::id_type)@use.cc calls m::Builder::add(const Ref &)@b.cc"}},
    {"template arguments written with parentheses of their own (f<sizeof(long)>(x)) leave the call's arguments "
     "as written",
     {{"p.h", "template <int N>\nint pick(int a);\ntemplate <int N>\nint pick(const char* s);\n"
              "template <int N>\nint pick(int a, int b);\n"},
      {"use.cc", "#include \"p.h\"\nint one() { return pick<sizeof(long)>(3); }\n"
                 "int two() { return pick<sizeof(long)>(\"x\") + pick<sizeof(int)>(1, 2); }\n"}},
     {"one@use.cc calls pick(int)@?", "two@use.cc calls pick(const char *)@?", "two@use.cc calls pick(int,int)@?"},
     {"one@use.cc calls pick(const char *)@?", "one@use.cc calls pick(int,int)@?"}},
    {"a prefix operator on an element of an object of a class (!m[i].done()) leaves the object's own operator[] "
     "called, and the member after it reached through what it returns, in a macro's argument too",
     {{"t.h", "#include <cstddef>\nstruct Seg {\n  bool done() const;\n  bool done(int k) const;\n};\n"
              "struct Other {\n  bool done() const;\n  bool done(int k) const;\n};\n"
              "class List {\n public:\n  const Seg& operator[](std::size_t n) const;\n  Seg& operator[](std::size_t n);\n"
              "};\nclass Asm {\n  List m_list;\n public:\n  bool run(std::size_t n);\n};\n"},
      {"t.cc", "#include \"t.h\"\nbool Seg::done() const { return true; }\nbool Seg::done(int k) const { return true; }\n"
               "bool Other::done() const { return true; }\nbool Other::done(int k) const { return true; }\n"
               "const Seg& List::operator[](std::size_t n) const { static Seg s; return s; }\n"
               "Seg& List::operator[](std::size_t n) { static Seg s; return s; }\n"},
      {"u.cc", "#include \"t.h\"\n#include <cassert>\nbool Asm::run(std::size_t n) {\n  assert(!m_list[n].done());\n"
               "  return true;\n}\nbool free(List& l) { return !l[0].done(); }\n"}},
     {"Asm::run(std::size_t)@u.cc calls List::operator[ ](std::size_t)@t.cc", "Asm::run(std::size_t)@u.cc calls Seg::done@t.cc",
      "free(List &)@u.cc calls List::operator[ ](std::size_t)@t.cc",
      "free(List &)@u.cc calls Seg::done@t.cc"},
     {"Asm::run(std::size_t)@u.cc calls Other::done@t.cc", "free(List &)@u.cc calls Other::done@t.cc",
      "Asm::run(std::size_t)@u.cc calls Seg::done(int)@t.cc"}},
    {"an iterator of a library container the file declares reaches its element's members: it->f(), (*it).f(), "
     "(*it)->f() over pointers and over iterators, std::next(it)->f(), an object of the container's iterator type; "
     "a const container, cbegin() and a const_iterator give const elements",
     {{"r.h", "#include <iterator>\n#include <list>\n#include <vector>\nclass Ring {\n public:\n  void fix();\n"
              "  void fix(int n);\n  int loc();\n  int loc() const;\n};\n"},
      {"r.cc", "#include \"r.h\"\nvoid Ring::fix() {}\nvoid Ring::fix(int n) {}\nint Ring::loc() { return 0; }\n"
               "int Ring::loc() const { return 1; }\n"},
      {"u.cc", "#include \"r.h\"\nclass Asm {\n public:\n  void run();\n  int scan() const;\n\n private:\n"
               "  std::vector<Ring> m_rings;\n  std::vector<Ring*> m_ptrs;\n  std::list<std::list<Ring>::iterator> m_its;\n};\n"
               "void Asm::run() {\n  for (auto it = m_rings.begin(); it != m_rings.end(); ++it) it->fix(1);\n"
               "  auto p = m_ptrs.begin();\n  (*p)->fix();\n"
               "  for (auto i = m_its.begin(); i != m_its.end(); ++i) (*i)->loc();\n}\n"
               "int Asm::scan() const {\n  auto it = m_rings.begin();\n  return std::next(it)->loc();\n}\n"
               "int walk(std::vector<Ring>& v, const std::vector<Ring>& cv) {\n"
               "  std::vector<Ring>::iterator i = v.begin();\n  (*i).fix();\n"
               "  std::vector<Ring>::const_iterator j = v.cbegin();\n  auto k = std::begin(cv);\n"
               "  return j->loc() + k->loc();\n}\n"}},
     {"Asm::run@u.cc calls Ring::fix(int)@r.cc", "Asm::run@u.cc calls Ring::fix@r.cc", "Asm::run@u.cc calls Ring::loc@r.cc",
      "Asm::scan@u.cc calls Ring::loc@r.cc const",
      "walk(std::vector<Ring> &,const std::vector<Ring> &)@u.cc calls Ring::fix@r.cc",
      "walk(std::vector<Ring> &,const std::vector<Ring> &)@u.cc calls Ring::loc@r.cc const"},
     {"Asm::run@u.cc calls Ring::loc@r.cc const",
      "walk(std::vector<Ring> &,const std::vector<Ring> &)@u.cc calls Ring::fix(int)@r.cc"}},
    {"m[k].f() and m[k]->f() of a map reach its mapped value's class (a smart pointer's through \"->\"), for a data "
     "member declared further down its class too; one element of its range is a pair, no mapped value",
     {{"r.h", "#include <map>\n#include <memory>\n#include <unordered_map>\nclass Ring {\n public:\n  void fix();\n"
              "  void fix(int n);\n};\nclass Key {\n public:\n  void fix(long n);\n  bool operator<(const Key& k) const;\n};\n"},
      {"r.cc", "#include \"r.h\"\nvoid Ring::fix() {}\nvoid Ring::fix(int n) {}\nvoid Key::fix(long n) {}\n"
               "bool Key::operator<(const Key& k) const { return false; }\n"},
      {"u.cc", "#include \"r.h\"\nclass Panel {\n public:\n  void build() {\n    m_buttons[1]->fix(2);\n"
               "    for (auto& e : m_keys) e.first.fix(3L);\n  }\n\n private:\n"
               "  std::map<int, std::shared_ptr<Ring>> m_buttons;\n  std::map<Key, Ring> m_keys;\n};\n"
               "void count(std::unordered_map<int, Ring*>& u, std::map<int, Ring> m) {\n  u[1]->fix();\n  m[2].fix(4);\n}\n"}},
     {"Panel::build@u.cc calls Ring::fix(int)@r.cc",
      "count(std::unordered_map<int,Ring *> &,std::map<int,Ring>)@u.cc calls Ring::fix@r.cc",
      "count(std::unordered_map<int,Ring *> &,std::map<int,Ring>)@u.cc calls Ring::fix(int)@r.cc"},
     {"Panel::build@u.cc calls Ring::fix@r.cc", "Panel::build@u.cc calls Key::fix(long)@r.cc const"}},
    {"function templates one macro's use declares each keep their own parameter types: a template argument list "
     "written in one's body (all the use's tokens share its place) is no part of the next one's parameters",
     {{"log.h", "struct Fmt {\n  Fmt(const char* s);\n};\ntemplate <typename T> struct Norm {\n  Norm(T v);\n"
                "  int get() const;\n};\nvoid Put(const Fmt& f, ...);\n#define JOIN_1(m) m(1)\n"
                "#define JOIN_2(m) JOIN_1(m), m(2)\n#define JOIN(N, m) JOIN_##N(m)\n#define TEMPL(i) typename T##i\n"
                "#define ARG(i) T##i a##i\n#define PASS(i) Norm<T##i>(a##i).get()\n"
                "#define DEF(N, name) \\\n  template <JOIN(N, TEMPL)> void name(const Fmt& f, JOIN(N, ARG)) { "
                "Put(f, JOIN(N, PASS)); }\n#define VARARG(name) DEF(1, name) DEF(2, name)\n"
                "class Logger {\n public:\n  void Log(const Fmt& f);\n  VARARG\n  (\n    Log\n  )\n"
                "  void Log(long v, const Fmt& f);\n  template <typename T1> void Log(long v, const Fmt& f, T1 a1) {}\n};\n"},
      {"log.cc", "#include \"log.h\"\nvoid Logger::Log(const Fmt& f) {}\nvoid Logger::Log(long v, const Fmt& f) {}\n"},
      {"use.cc", "#include \"log.h\"\nvoid two(Logger& l, int x) { l.Log(\"%d %d\", x, 3); }\n"
                 "void one(Logger& l, int x) { l.Log(\"%d\", x); }\n"}},
     {"fn Logger::Log(const Fmt &,T1,T2)@log.h", "two(Logger &,int)@use.cc calls Logger::Log(const Fmt &,T1,T2)@log.h",
      "one(Logger &,int)@use.cc calls Logger::Log(const Fmt &,T1)@log.h"},
     {"two(Logger &,int)@use.cc calls Logger::Log(long,const Fmt &,T1)@log.h",
      "fn Logger::Log(const Fmt<T1> &,T1<T1>,T2<T1>)@log.h"}},
};

// Calls whose choice rests on facts the analyzer states (a literal's exact
// type, an enumerator of a header, an rvalue's mark); the resolver's side of
// each is also proven on hand-written facts in
// tests/database/test_overload.cpp.
const FactsFixture kStatedFactFixtures[] = {
    {"an argument of a type parameter of the template the call is written in leaves a std::enable_if condition "
     "undecided: where another overload may take it, the instance decides and none is guessed",
     {{"s.h", "#include <type_traits>\nclass Str {\n public:\n  Str();\n  Str(const char* s);\n"
              "  Str& operator<<(const Str& s);\n  template <typename NumT, typename std::enable_if<"
              "std::is_integral<NumT>::value, int>::type = 0>\n  Str& operator<<(const NumT n);\n};\n"
              "template <typename M>\nvoid info(const M& message) {\n  Str() << message;\n}\n"},
      {"s.cc", "#include \"s.h\"\nStr::Str() {}\nStr::Str(const char* s) {}\nStr& Str::operator<<(const Str& s) "
               "{ return *this; }\n"},
      {"use.cc", "#include \"s.h\"\nvoid num(Str& s) { s << 3; }\nvoid str(Str& s, const Str& t) { s << t; }\n"}},
     {"num(Str &)@use.cc calls Str::operator<<(const NumT)@?", "str(Str &,const Str &)@use.cc calls Str::operator<<(const Str &)@s.cc"},
     {"info(const M &)@s.h calls Str::operator<<(const NumT)@?"}},
    {"an alias of a library container's instance is that instance wherever it is named, through its namespace "
     "or alone in a member of a class of the namespace: it takes no pointer, and a list of strings is no list "
     "of numbers",
     {{"l.h", "#include <vector>\nnamespace fc {\nclass Str {\n public:\n  Str(const char* s);\n};\n"
              "using StrList = std::vector<Str>;\nusing IntList = std::vector<int>;\nclass Item {};\n"
              "class View {\n public:\n  int insert(Item* i);\n  int insert(const StrList& l);\n"
              "  int insert(const IntList& l);\n};\n}\n"},
      {"l.cc", "#include \"l.h\"\nnamespace fc {\nint View::insert(Item* i) { return 0; }\n"
               "int View::insert(const StrList& l) { return 1; }\nint View::insert(const IntList& l) { return 2; }\n}\n"},
      {"use.cc", "#include \"l.h\"\nvoid strs(fc::View& v, const fc::StrList& line) { v.insert(line); }\n"
                 "void ints(fc::View& v, const fc::IntList& n) { v.insert(n); }\n"}},
     {"strs(fc::View &,const fc::StrList &)@use.cc calls fc::View::insert(const StrList &)@l.cc",
      "ints(fc::View &,const fc::IntList &)@use.cc calls fc::View::insert(const IntList &)@l.cc"},
     {"strs(fc::View &,const fc::StrList &)@use.cc calls fc::View::insert(Item *)@l.cc",
      "ints(fc::View &,const fc::IntList &)@use.cc calls fc::View::insert(Item *)@l.cc",
      "strs(fc::View &,const fc::StrList &)@use.cc calls fc::View::insert(const IntList &)@l.cc"}},
    {"a static member called through an instance of a class template (Variant<int>::create(n)) gives that "
     "instance where it returns its own class, and an instance derives from its template's bases",
     {{"v.h", "#include <vector>\nnamespace G {\nclass VariantBase {\n public:\n  VariantBase();\n};\n"
              "template <class T>\nclass Variant : public VariantBase {\n public:\n  static Variant<T> create(const T& data);\n};\n"
              "class Container {\n public:\n  static Container tuple(const std::vector<VariantBase>& children);\n"
              "  static Container tuple(const VariantBase& child);\n};\n}\n"},
      {"v.cc", "#include \"v.h\"\nnamespace G {\nContainer Container::tuple(const std::vector<VariantBase>& children) "
               "{ return Container(); }\nContainer Container::tuple(const VariantBase& child) { return Container(); }\n}\n"},
      {"use.cc", "#include \"v.h\"\nvoid one(int n) {\n  const auto v = G::Variant<int>::create(n);\n"
                 "  G::Container c = G::Container::tuple(v);\n}\n"
                 "void two(int n) { G::Container d = G::Container::tuple(G::Variant<int>::create(n)); }\n"}},
     {"one(int)@use.cc calls G::Container::tuple(const VariantBase &)@v.cc",
      "two(int)@use.cc calls G::Container::tuple(const VariantBase &)@v.cc"},
     {"one(int)@use.cc calls G::Container::tuple(const std::vector<VariantBase> &)@v.cc",
      "two(int)@use.cc calls G::Container::tuple(const std::vector<VariantBase> &)@v.cc"}},
    {"a temporary of another file's class made with braces (Pt{1, 2}, geo::Box{...}) is one argument of that class",
     {{"p.h", "struct Pt {\n  Pt(int x, int y);\n};\nnamespace geo {\nstruct Box {\n  Box(const Pt& a, const Pt& b);\n};\n}\n"
              "void put(Pt p);\nvoid put(int a, int b);\nvoid put(geo::Box b, int k);\nvoid put(int a, int b, int c);\n"},
      {"p.cc", "#include \"p.h\"\nvoid put(Pt p) {}\nvoid put(int a, int b) {}\nvoid put(geo::Box b, int k) {}\n"
               "void put(int a, int b, int c) {}\n"},
      {"use.cc", "#include \"p.h\"\nvoid one() { put(Pt{1, 2}); }\nvoid two() { put(geo::Box{Pt{0, 0}, Pt{1, 1}}, 3); }\n"
                 "namespace geo {\nvoid three() { put(Box{Pt{0, 0}, Pt{1, 1}}, 3); }\n}\n"}},
     {"one@use.cc calls put(Pt)@p.cc", "two@use.cc calls put(geo::Box,int)@p.cc", "three@use.cc calls put(geo::Box,int)@p.cc"},
     {"one@use.cc calls put(int,int)@p.cc", "two@use.cc calls put(int,int,int)@p.cc",
      "three@use.cc calls put(int,int,int)@p.cc"}},
    {"*--e and *++p are what * gives of the stepped operand: the operator* of the class its operator-- returns, a pointer's pointee",
     {{"c.h", "typedef wchar_t wch;\nclass Ptr {\n public:\n  wch operator*() const;\n  Ptr& operator--();\n"
              "  int indexOf(const Ptr s) const;\n  int indexOf(const wch c) const;\n};\nclass Str {\n public:\n"
              "  Ptr text;\n  Ptr end() const;\n  bool ends(const Str& chars) const;\n};\n"
              "void put(const char* s);\nvoid put(char c);\n"},
      {"u.cc", "#include \"c.h\"\nbool Str::ends(const Str& chars) const {\n  auto e = end();\n"
               "  return chars.text.indexOf(*--e) >= 0;\n}\nbool last(const Str& s, Ptr p) { return s.text.indexOf(*--p) > 0; }\n"
               "void next(const char* p) { put(*++p); }\n"}},
     {"Str::ends(const Str &)@u.cc calls Ptr::indexOf(const wch)@?", "last(const Str &,Ptr)@u.cc calls Ptr::indexOf(const wch)@?",
      "next(const char *)@u.cc calls put(char)@?"},
     {"Str::ends(const Str &)@u.cc calls Ptr::indexOf(const Ptr)@?", "last(const Str &,Ptr)@u.cc calls Ptr::indexOf(const Ptr)@?",
      "next(const char *)@u.cc calls put(const char *)@?"}},
    {"a bit operation of numbers is a number of their common type, and so is one of a library call's result and a "
     "number: the overload taking a number wins over a class's converting constructor",
     {{"p.h", "struct Poly {\n  Poly();\n  Poly(long a);\n};\n"
              "void add(Poly& x, const Poly& a, const Poly& b);\nvoid add(Poly& x, const Poly& a, long b);\n"
              "void put(int i);\nvoid put(unsigned long u);\n"},
      {"p.cc", "#include \"p.h\"\nvoid add(Poly& x, const Poly& a, const Poly& b) {}\n"
               "void add(Poly& x, const Poly& a, long b) {}\nvoid put(int i) {}\nvoid put(unsigned long u) {}\n"},
      {"use.cc", "#include \"p.h\"\n#include <cstdlib>\nvoid coin(Poly& x) { add(x, x, std::rand() & 1); }\n"
                 "void mask(Poly& x, unsigned char c, int k) { add(x, x, c | k); }\n"
                 "void wide(unsigned long u, int k) { put(u ^ k); }\n"}},
     {"coin(Poly &)@use.cc calls add(Poly &,const Poly &,long)@p.cc",
      "mask(Poly &,unsigned char,int)@use.cc calls add(Poly &,const Poly &,long)@p.cc",
      "wide(unsigned long,int)@use.cc calls put(unsigned long)@p.cc"},
     {"coin(Poly &)@use.cc calls add(Poly &,const Poly &,const Poly &)@p.cc",
      "mask(Poly &,unsigned char,int)@use.cc calls add(Poly &,const Poly &,const Poly &)@p.cc",
      "wide(unsigned long,int)@use.cc calls put(int)@p.cc"}},
    {"the sign of an object declared a number is that number, never an operand of a class's operator function",
     {{"p.h", "struct Poly {\n  Poly();\n  Poly(long a);\n};\nPoly operator-(const Poly& a);\n"
              "void add(Poly& x, const Poly& a, const Poly& b);\nvoid add(Poly& x, const Poly& a, long b);\n"
              "void put(const Poly& p);\nvoid put(double d);\n"},
      {"p.cc", "#include \"p.h\"\nvoid add(Poly& x, const Poly& a, const Poly& b) {}\n"
               "void add(Poly& x, const Poly& a, long b) {}\nvoid put(const Poly& p) {}\nvoid put(double d) {}\n"},
      {"use.cc", "#include \"p.h\"\nvoid sub(Poly& x, const Poly& a, long b) { add(x, a, -b); }\n"
                 "void flip(float f) { put(-f); }\n"}},
     {"sub(Poly &,const Poly &,long)@use.cc calls add(Poly &,const Poly &,long)@p.cc",
      "flip(float)@use.cc calls put(double)@p.cc"},
     {"sub(Poly &,const Poly &,long)@use.cc calls add(Poly &,const Poly &,const Poly &)@p.cc",
      "flip(float)@use.cc calls put(const Poly &)@p.cc"}},
    {"a call through a call's result by \"->\" is of what that call returns",
     {{"s.h", "class Item {\n public:\n  Item();\n};\nclass Node {\n public:\n  Item make() const;\n};\n"
              "class List {\n public:\n  Node* at(int i) const;\n};\nvoid take(const Item& i);\nvoid take(Item&& i);\n"},
      {"s.cc", "#include \"s.h\"\nvoid take(const Item& i) {}\nvoid take(Item&& i) {}\n"},
      {"use.cc", "#include \"s.h\"\nvoid fill(const List& list) { take(list.at(0)->make()); }\n"}},
     {"fill(const List &)@use.cc calls take(Item &&)@s.cc"},
     {"fill(const List &)@use.cc calls take(const Item &)@s.cc"}},
    {"overloads of instances told apart by a number are named with it and chosen by it",
     {{"s.h", "template <int N>\nstruct Seq {};\nvoid take(Seq<3> s);\nvoid take(Seq<4> s);\n"},
      {"s.cc", "#include \"s.h\"\nvoid take(Seq<3> s) {}\nvoid take(Seq<4> s) {}\n"},
      {"use.cc", "#include \"s.h\"\nvoid three() {\n  Seq<3> s;\n  take(s);\n}\nvoid four() {\n  Seq<4> s;\n  take(s);\n}\n"}},
     {"three@use.cc calls take(Seq<3>)@s.cc", "four@use.cc calls take(Seq<4>)@s.cc"},
     {"three@use.cc calls take(Seq<4>)@s.cc"}},
    {"an argument converts to a class only through a constructor that takes it by a standard conversion, "
     "and from a class only to what its conversion functions name",
     {{"s.h", "class Id {\n public:\n  Id(const char* s);\n};\nclass Num {\n public:\n  Num(int n);\n};\n"
              "void show(const Id& i);\nvoid show(const Num& n);\nstruct None {};\nclass Key {\n public:\n"
              "  operator Id() const;\n};\nvoid use(None n);\nvoid use(const Id& i);\n"},
      {"s.cc", "#include \"s.h\"\nvoid show(const Id& i) {}\nvoid show(const Num& n) {}\nvoid use(None n) {}\n"
               "void use(const Id& i) {}\n"},
      {"use.cc", "#include \"s.h\"\nvoid name() { show(\"x\"); }\nvoid count() { show(3); }\n"
                 "void key(const Key& k) { use(k); }\n"}},
     {"name@use.cc calls show(const Id &)@s.cc", "count@use.cc calls show(const Num &)@s.cc",
      "key(const Key &)@use.cc calls use(const Id &)@s.cc"},
     {"count@use.cc calls show(const Id &)@s.cc", "name@use.cc calls show(const Num &)@s.cc",
      "key(const Key &)@use.cc calls use(None)@s.cc"}},
    {"a literal's exact type reaches the overload of that type, beside int and double",
     {{"o.h", "enum Color { Red, Green };\nenum class Mode { A, B };\nvoid o(int v);\nvoid o(long v);\nvoid o(unsigned v);\n"
              "void o(char v);\nvoid o(Color v);\nvoid o(Mode v);\nvoid o(bool v);\nvoid o(float v);\nvoid o(double v);\n"},
      {"o.cc", "#include \"o.h\"\nvoid o(int v) {}\nvoid o(long v) {}\nvoid o(unsigned v) {}\nvoid o(char v) {}\n"
               "void o(Color v) {}\nvoid o(Mode v) {}\nvoid o(bool v) {}\nvoid o(float v) {}\nvoid o(double v) {}\n"},
      {"use.cc", "#include \"o.h\"\nvoid l() { o(1L); }\nvoid u() { o(1u); }\nvoid c() { o((char)65); }\n"
                 "void e() { o(Red); }\nvoid m() { o(Mode::B); }\nvoid b() { o(5 > 3); }\nvoid f() { o(2.0f); }\n"
                 "void i() { o(7); }\nvoid d() { o(2.0); }\n"}},
     {"l@use.cc calls o(long)@o.cc", "u@use.cc calls o(unsigned)@o.cc", "c@use.cc calls o(char)@o.cc",
      "e@use.cc calls o(Color)@o.cc", "m@use.cc calls o(Mode)@o.cc", "b@use.cc calls o(bool)@o.cc",
      "f@use.cc calls o(float)@o.cc", "i@use.cc calls o(int)@o.cc", "d@use.cc calls o(double)@o.cc"},
     {"l@use.cc calls o(int)@o.cc", "u@use.cc calls o(int)@o.cc", "c@use.cc calls o(int)@o.cc",
      "e@use.cc calls o(int)@o.cc", "m@use.cc calls o(int)@o.cc", "b@use.cc calls o(int)@o.cc",
      "f@use.cc calls o(double)@o.cc"}},
    {"a temporary binds to the rvalue reference",
     {{"store.h", "struct Item {\n  int v;\n};\nclass Store {\n public:\n  void Add(const Item& i);\n  void Add(Item&& i);\n};\n"},
      {"store.cc", "#include \"store.h\"\nvoid Store::Add(const Item& i) {}\nvoid Store::Add(Item&& i) {}\n"},
      {"use.cc", "#include \"store.h\"\nvoid temp(Store& s) { s.Add(Item()); }\n"}},
     {"temp(Store &)@use.cc calls Store::Add(Item &&)@store.cc"},
     {"temp(Store &)@use.cc calls Store::Add(const Item &)@store.cc"}},
    {"a library function's result is a temporary: it binds the rvalue reference and no non-const lvalue one; a "
     "project function's lvalue result binds the const one",
     {{"store.h", "struct Item {\n  int v;\n};\nclass Store {\n public:\n  void Add(const Item& i);\n  void Add(Item&& i);\n"
                  "  void Put(bool& b);\n  void Put(const Item& i);\n};\nItem& pick();\n"},
      {"store.cc", "#include \"store.h\"\nvoid Store::Add(const Item& i) {}\nvoid Store::Add(Item&& i) {}\n"
                   "void Store::Put(bool& b) {}\nvoid Store::Put(const Item& i) {}\nItem& pick() { static Item i; return i; }\n"},
      {"use.cc", "#include \"store.h\"\n#include <lib/bind.h>\nvoid handler(int v);\n"
                 "void made(Store& s) { s.Add(lib::bind(&handler, 1)); }\n"
                 "void deduced(Store& s) { s.Add(lib::make<Item>(2)); }\n"
                 "void put(Store& s) { s.Put(lib::bind(&handler, 3)); }\n"
                 "void picked(Store& s) { s.Add(pick()); }\n"}},
     {"made(Store &)@use.cc calls Store::Add(Item &&)@store.cc", "deduced(Store &)@use.cc calls Store::Add(Item &&)@store.cc",
      "put(Store &)@use.cc calls Store::Put(const Item &)@store.cc",
      "picked(Store &)@use.cc calls Store::Add(const Item &)@store.cc"},
     {"made(Store &)@use.cc calls Store::Add(const Item &)@store.cc",
      "deduced(Store &)@use.cc calls Store::Add(const Item &)@store.cc", "put(Store &)@use.cc calls Store::Put(bool &)@store.cc",
      "picked(Store &)@use.cc calls Store::Add(Item &&)@store.cc"}},
    {"an enumeration's operator functions declared in a header no file includes (C++ by its operator functions) take "
     "its enumerators beside another enumeration's: "
     "x |= E::A, ~E::A and x &= ~E::A, also in a member of a class template",
     {{"flags.h", "namespace g {\nenum Flags { READ = 1, WRITE = 2 };\ninline Flags operator~(Flags f) { return f; }\n"
                  "inline Flags& operator|=(Flags& a, Flags b) { return a; }\n"
                  "inline Flags& operator&=(Flags& a, Flags b) { return a; }\n"
                  "enum Mode { ON = 1 };\ninline Mode& operator|=(Mode& a, Mode b) { return a; }\n}\n"},
      {"prop.h", "namespace g {\ntemplate <class T>\nclass Prop {\n public:\n  Prop(g::Flags flags);\n};\n"
                 "template <class T>\nProp<T>::Prop(g::Flags flags) {\n  flags |= g::READ;\n  flags &= ~g::WRITE;\n}\n}\n"},
      {"use.cc", "void set(g::Flags& f) {\n  f |= g::WRITE;\n  f &= ~g::READ;\n}\n"}},
     {"g::Prop::Prop(g::Flags)@prop.h calls operator|=(Flags &,Flags)@flags.h",
      "g::Prop::Prop(g::Flags)@prop.h calls operator&=(Flags &,Flags)@flags.h",
      "g::Prop::Prop(g::Flags)@prop.h calls operator~(Flags)@flags.h",
      "set(g::Flags &)@use.cc calls operator|=(Flags &,Flags)@flags.h",
      "set(g::Flags &)@use.cc calls operator&=(Flags &,Flags)@flags.h", "set(g::Flags &)@use.cc calls operator~(Flags)@flags.h"},
     {"set(g::Flags &)@use.cc calls operator|=(Mode &,Mode)@flags.h"}},
    {"a literal binds to the rvalue reference",
     {{"x.h", "class X {\n public:\n  void f(int& a);\n  void f(const int& a);\n  void f(int&& a);\n};\n"},
      {"x.cc", "#include \"x.h\"\nvoid X::f(int& a) {}\nvoid X::f(const int& a) {}\nvoid X::f(int&& a) {}\n"},
      {"use.cc", "#include \"x.h\"\nvoid literal(X& x) { x.f(5); }\n"}},
     {"literal(X &)@use.cc calls X::f(int &&)@x.cc"},
     {"literal(X &)@use.cc calls X::f(int &)@x.cc", "literal(X &)@use.cc calls X::f(const int &)@x.cc"}},
    {"a data member reached through an object is of its declared type",
     {{"n.h", "class Str {\n public:\n  int n;\n};\nstruct Node {\n  Str value;\n  const char* text;\n};\n"
              "void put(const Str& s);\nvoid put(const char* s);\n"},
      {"n.cc", "#include \"n.h\"\nvoid put(const Str& s) {}\nvoid put(const char* s) {}\n"},
      {"use.cc", "#include \"n.h\"\nvoid value(const Node& n) { put(n.value); }\nvoid text(const Node* p) { put(p->text); }\n"}},
     {"value(const Node &)@use.cc calls put(const Str &)@n.cc", "text(const Node *)@use.cc calls put(const char *)@n.cc"},
     {"value(const Node &)@use.cc calls put(const char *)@n.cc", "text(const Node *)@use.cc calls put(const Str &)@n.cc"}},
    {"in a file that includes no header, a call through an object of a class's alias is typed through the class it names",
     {{"str.h", "class Chars {\n public:\n  wchar_t next();\n};\nclass Str {\n public:\n  using Ptr = Chars;\n};\n"
                "struct Kind {\n  static bool digit(char c);\n  static bool digit(wchar_t c);\n};\n"},
      {"str.cc", "#include \"str.h\"\nwchar_t Chars::next() { return 0; }\nbool Kind::digit(char c) { return false; }\n"
                 "bool Kind::digit(wchar_t c) { return false; }\n"},
      {"use.cc", "bool first(Str::Ptr p) {\n  auto c = p.next();\n  return Kind::digit(c);\n}\n"}},
     {"first(Str::Ptr)@use.cc calls Kind::digit(wchar_t)@str.cc", "first(Str::Ptr)@use.cc calls Chars::next@str.cc"},
     {"first(Str::Ptr)@use.cc calls Kind::digit(char)@str.cc"}},
    {"a quotient or remainder is what its operator returns; an element of a pointer is what it points to",
     {{"big.h", "class Big {\n public:\n  Big operator/(const Big& o) const;\n  Big operator%(const Big& o) const;\n};\n"
                "void take(const Big& b);\nvoid take(Big&& b);\nvoid show(const char* s);\nvoid show(long n);\n"
                "void show(const Big& b);\n"},
      {"big.cc", "#include \"big.h\"\nBig Big::operator/(const Big& o) const { return o; }\n"
                 "Big Big::operator%(const Big& o) const { return o; }\nvoid take(const Big& b) {}\nvoid take(Big&& b) {}\n"
                 "void show(const char* s) {}\nvoid show(long n) {}\nvoid show(const Big& b) {}\n"},
      {"use.cc", "#include \"big.h\"\nvoid split(const Big& p, const Big& q) {\n  take(p / q);\n  take(p % q);\n}\n"
                 "void list(char** names, int i, int n) {\n  show(names[i]);\n  show(n / 2);\n}\n"}},
     {"split(const Big &,const Big &)@use.cc calls take(Big &&)@big.cc",
      "split(const Big &,const Big &)@use.cc calls Big::operator/(const Big &)@big.cc",
      "list(char * *,int,int)@use.cc calls show(const char *)@big.cc", "list(char * *,int,int)@use.cc calls show(long)@big.cc"},
     {"split(const Big &,const Big &)@use.cc calls take(const Big &)@big.cc",
      "list(char * *,int,int)@use.cc calls show(const Big &)@big.cc"}},
    {"a member function named as a class elsewhere gives its result, not an object of that class",
     {{"types.h", "using uint32 = unsigned int;\nusing uint64 = unsigned long long;\nclass Text;\n"
                  "struct Hasher {\n  static int make(uint32 key, int n);\n  static int make(uint64 key, int n);\n"
                  "  static int make(const Text& key, int n);\n};\n"},
      {"uuid.h", "#include \"types.h\"\nclass Uuid {\n public:\n  uint64 hash() const;\n};\n"
                 "namespace std {\ntemplate <class T> struct hash;\ntemplate <> struct hash<Uuid> {\n"
                 "  unsigned long operator()(const Uuid& u) const { return 0; }\n};\n}\n"},
      {"text.h", "class Text {\n public:\n  Text(const class hash& h);\n};\n"},
      {"hash.cc", "#include \"types.h\"\nint Hasher::make(uint32 key, int n) { return 0; }\n"
                  "int Hasher::make(uint64 key, int n) { return 0; }\nint Hasher::make(const Text& key, int n) { return 0; }\n"},
      {"use.cc", "#include \"uuid.h\"\nint f(const Uuid& u) { return Hasher::make(u.hash(), 7); }\n"}},
     {"f(const Uuid &)@use.cc calls Hasher::make(uint64,int)@hash.cc"},
     {"f(const Uuid &)@use.cc calls Hasher::make(const Text &,int)@hash.cc"}},
    {"a mutable data member named in a const member function is no const object; a const result is",
     {{"lock.h", "struct Rec {\n  int id;\n};\nclass Recs {\n public:\n  Rec& at(int i);\n  const Rec& at(int i) const;\n};\n"
                 "class Lock {\n public:\n  void exitRead() const;\n  void peek() const;\n private:\n  mutable Recs readers;\n"
                 "  Recs fixed;\n};\n"},
      {"recs.cc", "#include \"lock.h\"\nRec& Recs::at(int i) { static Rec r; return r; }\n"},
      {"crecs.cc", "#include \"lock.h\"\nconst Rec& Recs::at(int i) const { static Rec r; return r; }\n"},
      {"lock.cc", "#include \"lock.h\"\nvoid Lock::exitRead() const { readers.at(0).id = 0; }\n"
                  "void Lock::peek() const { fixed.at(0); }\nconst Recs& all();\nvoid scan() { all().at(1); }\n"}},
     {"Lock::exitRead@lock.cc calls Recs::at(int)@recs.cc", "Lock::peek@lock.cc calls Recs::at(int)@crecs.cc",
      "scan@lock.cc calls Recs::at(int)@crecs.cc"},
     {"Lock::exitRead@lock.cc calls Recs::at(int)@crecs.cc", "Lock::peek@lock.cc calls Recs::at(int)@recs.cc"}},
    {"overloads only declared in a plain header a C++ file includes are functions of their own",
     {{"take.h", "void take(const char* p);\nvoid take(long n);\n"},
      {"use.cc", "#include \"take.h\"\nvoid use() {\n  take(1L);\n  take(\"x\");\n}\n"}},
     {"fn take(const char *)@?", "fn take(long)@?", "use@use.cc calls take(long)@?", "use@use.cc calls take(const char *)@?"},
     {}},
    {"a function of one file gives its defaults to no function of a file read after it",
     {{"a.cc", "int f0(int a = 1, int b = 2) { return a + b; }\nint f1(int a = 1, int b = 2) { return a + b; }\n"
                "int f2(int a = 1, int b = 2) { return a + b; }\nint f3(int a = 1, int b = 2) { return a + b; }\n"
                "int f4(int a = 1, int b = 2) { return a + b; }\nint f5(int a = 1, int b = 2) { return a + b; }\n"
                "int f6(int a = 1, int b = 2) { return a + b; }\nint f7(int a = 1, int b = 2) { return a + b; }\n"
                "int f8(int a = 1, int b = 2) { return a + b; }\nint f9(int a = 1, int b = 2) { return a + b; }\n"
                "int f10(int a = 1, int b = 2) { return a + b; }\nint f11(int a = 1, int b = 2) { return a + b; }\n"},
      {"b.cc", "void put(long n);\nvoid put(int n, int m);\nvoid use() { put(1); }\nvoid put(long n) {}\n"
               "void put(int n, int m) {}\n"}},
     {"use@b.cc calls put(long)@b.cc"},
     {"use@b.cc calls put(int,int)@b.cc"}},
    {"a class's member alias, as a data member's type, a parameter's, a qualifier or a pointee, is what it names",
     {{"chars.h", "using wide = wchar_t;\nclass Chars {\n public:\n  template <typename P> int compare(const P other) const;\n"
                  "  int compare(const Chars other) const;\n  static int bytes(const wchar_t c);\n"
                  "  template <typename P> static int bytes(P text);\n};\n"
                  "struct Kind {\n  static bool space(char c);\n  static bool space(wide c);\n};\n"
                  "class Str {\n public:\n  using Ptr = Chars;\n  bool same(const Str& o) const;\n  static int size(wchar_t c);\n"
                  "  Ptr text;\n};\nclass Holder {\n public:\n  using Ptr = Str::Ptr;\n  static void take(const Ptr p);\n"
                  "  static void take(Holder* h);\n};\n"
                  "class Wide {\n public:\n  using Unit = wide;\n  bool blank() const { return Kind::space(*data); }\n private:\n"
                  "  Unit* data;\n};\n"},
      {"chars.cc", "#include \"chars.h\"\nint Chars::compare(const Chars other) const { return 0; }\n"
                   "int Chars::bytes(const wchar_t c) { return 0; }\nbool Kind::space(char c) { return false; }\n"
                   "bool Kind::space(wide c) { return false; }\nvoid Holder::take(const Ptr p) {}\nvoid Holder::take(Holder* h) {}\n"},
      {"str.cc", "#include \"chars.h\"\nbool Str::same(const Str& o) const { return text.compare(o.text) == 0; }\n"
                 "int Str::size(wchar_t c) { return Ptr::bytes(c); }\nvoid pass(const Str& s) { Holder::take(s.text); }\n"
                 "int twice(wchar_t c) { return Str::Ptr::bytes(c) + Holder::Ptr::bytes(c); }\n"}},
     {"twice(wchar_t)@str.cc calls Chars::bytes(const wchar_t)@chars.cc",
      "Str::same(const Str &)@str.cc calls Chars::compare(const Chars)@chars.cc",
      "Str::size(wchar_t)@str.cc calls Chars::bytes(const wchar_t)@chars.cc",
      "pass(const Str &)@str.cc calls Holder::take(const Ptr)@chars.cc", "Wide::blank@chars.h calls Kind::space(wide)@chars.cc"},
     {"Str::same(const Str &)@str.cc calls Chars::compare(const P)@?", "Wide::blank@chars.h calls Kind::space(char)@chars.cc",
      "pass(const Str &)@str.cc calls Holder::take(Holder *)@chars.cc"}},
    {"a class template's T&& takes no lvalue of its argument's type, but the temporary a conversion makes; a function "
     "template's own T&& forwards anything; C (x) in a member body of C is a temporary",
     {{"arr.h", "template <typename ElementType>\nclass Array {\n public:\n  void add(const ElementType& e);\n"
                "  void add(ElementType&& e);\n};\nstruct Item {\n  Item(int v);\n  Item refill(int v);\n};\n"
                "template <typename T>\nvoid keep(T&& t) {}\nvoid keep(const Item& i);\n"},
      {"arr.cc", "#include \"arr.h\"\ntemplate <typename ElementType>\nvoid Array<ElementType>::add(const ElementType& e) {}\n"
                 "template <typename ElementType>\nvoid Array<ElementType>::add(ElementType&& e) {}\n"
                 "void keep(const Item& i) {}\n"},
      {"use.cc", "#include \"arr.h\"\nvoid named(Array<Item>& a, const Item& x, Item y) {\n  a.add(x);\n  a.add(y);\n}\n"
                 "void converted(Array<Item>& a, int v) { a.add(v); }\n"
                 "void plain(Item y) { keep(y); }\n"
                 "Item Item::refill(int v) {\n  Array<Item> a;\n  a.add(Item(v));\n  return *this;\n}\n"}},
     {"named(Array<Item> &,const Item &,Item)@use.cc calls Array::add(const ElementType &)@arr.cc",
      "plain(Item)@use.cc calls keep(T &&)@arr.h", "Item::refill(int)@use.cc calls Array::add(ElementType &&)@arr.cc",
      "converted(Array<Item> &,int)@use.cc calls Array::add(ElementType &&)@arr.cc"},
     {"named(Array<Item> &,const Item &,Item)@use.cc calls Array::add(ElementType &&)@arr.cc",
      "plain(Item)@use.cc calls keep(const Item &)@arr.cc",
      "Item::refill(int)@use.cc calls Array::add(const ElementType &)@arr.cc"}},
    {"a class template's own name in a member is the instance the call goes through: another instance takes the "
     "member template, its own the plain member; p->f() of an instance is f of its argument's class",
     {{"ptr.h", "namespace lib {\ntemplate <class T>\nclass Ptr {\n public:\n  Ptr();\n  template <class U> Ptr(Ptr<U>&& o);\n"
                "  Ptr& operator=(const Ptr& o);\n  Ptr& operator=(Ptr&& o);\n"
                "  template <class U> Ptr& operator=(Ptr<U>&& o);\n  template <class U> Ptr& operator=(const Ptr<U>& o);\n"
                "  T* operator->() const;\n private:\n  T* p;\n};\n"
                "template <class T> Ptr<T>::Ptr() : p(nullptr) {}\n"
                "template <class T> Ptr<T>& Ptr<T>::operator=(const Ptr& o) { return *this; }\n"
                "template <class T> Ptr<T>& Ptr<T>::operator=(Ptr&& o) { return *this; }\n"
                "template <class T> template <class U> Ptr<T>& Ptr<T>::operator=(Ptr<U>&& o) { return *this; }\n"
                "template <class T> template <class U> Ptr<T>& Ptr<T>::operator=(const Ptr<U>& o) { return *this; }\n"
                "template <class T> T* Ptr<T>::operator->() const { return p; }\n}\n"
                "class Addr {};\nclass Base {};\nclass Derived : public Base {\n public:\n  static lib::Ptr<Derived> create();\n};\n"
                "class Walk {\n public:\n  lib::Ptr<Addr> next();\n};\n"},
      {"ptr.cc", "#include \"ptr.h\"\nlib::Ptr<Addr> Walk::next() { return lib::Ptr<Addr>(); }\n"
                 "lib::Ptr<Derived> Derived::create() { return lib::Ptr<Derived>(); }\n"},
      {"use.cc", "#include \"ptr.h\"\nstatic lib::Ptr<Base> kept;\n"
                 "void arrow(lib::Ptr<Walk> w) {\n  lib::Ptr<Addr> a;\n  a = w->next();\n}\n"
                 "void other() {\n  lib::Ptr<Base> b;\n  b = Derived::create();\n}\n"
                 "void same() {\n  lib::Ptr<Derived> d;\n  d = Derived::create();\n}\n"
                 "void stat() { kept = Derived::create(); }\n"
                 "void named(const lib::Ptr<Derived>& from) {\n  lib::Ptr<Base> b;\n  lib::Ptr<Derived> d;\n  b = from;\n  d = from;\n}\n"}},
     {"arrow(lib::Ptr<Walk>)@use.cc calls lib::Ptr::operator=(Ptr &&)@ptr.h", "arrow(lib::Ptr<Walk>)@use.cc calls Walk::next@ptr.cc",
      "other@use.cc calls lib::Ptr::operator=(Ptr<U> &&)@ptr.h", "same@use.cc calls lib::Ptr::operator=(Ptr &&)@ptr.h",
      "stat@use.cc calls lib::Ptr::operator=(Ptr<U> &&)@ptr.h",
      "named(const lib::Ptr<Derived> &)@use.cc calls lib::Ptr::operator=(const Ptr<U> &)@ptr.h",
      "named(const lib::Ptr<Derived> &)@use.cc calls lib::Ptr::operator=(const Ptr &)@ptr.h"},
     {"other@use.cc calls lib::Ptr::operator=(Ptr &&)@ptr.h", "stat@use.cc calls lib::Ptr::operator=(Ptr &&)@ptr.h",
      "same@use.cc calls lib::Ptr::operator=(Ptr<U> &&)@ptr.h"}},
    {"a braced temporary takes the T&& of an instance whose argument is a class nested where the instance is declared",
     {{"arr.h", "template <typename ElementType>\nclass Array {\n public:\n  void add(const ElementType& e);\n"
                "  void add(ElementType&& e);\n};\nclass ReadWriteLock {\n public:\n  bool tryEnterRead();\n private:\n"
                "  struct ThreadRecursionCount {\n    int id;\n    int count;\n  };\n"
                "  mutable Array<ThreadRecursionCount> readerThreads;\n};\n"},
      {"use.cc", "#include \"arr.h\"\nbool ReadWriteLock::tryEnterRead() {\n  int id = 1;\n  readerThreads.add({id, 1});\n"
                 "  return true;\n}\n"}},
     {"ReadWriteLock::tryEnterRead@use.cc calls Array::add(ElementType &&)@?"},
     {"ReadWriteLock::tryEnterRead@use.cc calls Array::add(const ElementType &)@?"}},
    {"an element of the instance a function that is no template declares its result (by value, through the pointer a "
     "free or a static member function returns) is of the instance's argument: a temporary of its member takes T&&",
     {{"arr.h", "template <typename E>\nclass Array {\n public:\n  void add(const E& e);\n  void add(E&& e);\n"
                "  E* begin();\n  E* end();\n};\nclass Item {\n public:\n  Item clone() const;\n};\n"
                "Array<Item>* found(int k);\nArray<Item> made();\nstruct Source {\n  static Array<Item>* held();\n};\n"},
      {"use.cc", "#include \"arr.h\"\nvoid fromPointer(Array<Item>& out) {\n  if (auto* a = found(1))\n"
                 "    for (auto& i : *a) out.add(i.clone());\n}\n"
                 "void fromValue(Array<Item>& out) {\n  for (auto& i : made()) out.add(i.clone());\n}\n"
                 "void fromMember(Array<Item>& out) {\n  auto* a = Source::held();\n"
                 "  for (auto& i : *a) out.add(i.clone());\n}\n"}},
     {"fromPointer(Array<Item> &)@use.cc calls Array::add(E &&)@?",
      "fromValue(Array<Item> &)@use.cc calls Array::add(E &&)@?",
      "fromMember(Array<Item> &)@use.cc calls Array::add(E &&)@?"},
     {"fromPointer(Array<Item> &)@use.cc calls Array::add(const E &)@?",
      "fromValue(Array<Item> &)@use.cc calls Array::add(const E &)@?",
      "fromMember(Array<Item> &)@use.cc calls Array::add(const E &)@?"}},
    {"of two function templates that take a pointer alike, the more specialised: const T* for a pointer to const "
     "(a data member, a const overload's result through a const object), T* for any other",
     {{"mem.h", "template <typename Type, typename IntegerType>\nType* addBytes(Type* p, IntegerType n);\n"
                "template <typename Type, typename IntegerType>\nconst Type* addBytes(const Type* p, IntegerType n);\n"
                "class Block {\n public:\n  void* getData();\n  const void* getData() const;\n};\n"
                "class In {\n public:\n  void read(int n);\n  void load(const Block& b, Block& w);\n private:\n"
                "  const void* data;\n  char* raw;\n};\n"},
      {"in.cc", "#include \"mem.h\"\nvoid In::read(int n) { addBytes(data, n); }\n"
                "void In::load(const Block& b, Block& w) { addBytes(b.getData(), 4); }\n"
                "void raw(char* p) { addBytes(p, 1); }\nvoid writable(Block& w) { addBytes(w.getData(), 2); }\n"}},
     {"In::read(int)@in.cc calls addBytes(const Type *,IntegerType)@?",
      "In::load(const Block &,Block &)@in.cc calls addBytes(const Type *,IntegerType)@?",
      "raw(char *)@in.cc calls addBytes(Type *,IntegerType)@?", "writable(Block &)@in.cc calls addBytes(Type *,IntegerType)@?"},
     {}},
    {"a range-for over an object of a class without a member begin() reaches its element through the begin(c) "
     "that takes the class, also over a temporary",
     {{"d.h", "template <typename E>\nclass Array {\n public:\n  void add(const E& e);\n  void add(E&& e);\n};\n"
              "class File {};\nclass Entry {\n public:\n  File getFile() const;\n};\n"
              "class Iter {\n public:\n  Iter(int n);\n  const Entry& operator*() const;\n  Iter& operator++();\n"
              "  bool operator!=(const Iter& o) const;\n};\nIter begin(const Iter& it);\nIter end(const Iter& it);\n"},
      {"d.cc", "#include \"d.h\"\nvoid named(Array<File>& r) {\n  Iter it(3);\n  for (auto& e : it)\n"
               "    r.add(e.getFile());\n}\nvoid made(Array<File>& r) {\n  for (auto& e : Iter(3))\n"
               "    r.add(e.getFile());\n}\n"}},
     {"named(Array<File> &)@d.cc calls Entry::getFile@?", "named(Array<File> &)@d.cc calls Array::add(E &&)@?",
      "made(Array<File> &)@d.cc calls Entry::getFile@?", "made(Array<File> &)@d.cc calls Array::add(E &&)@?"},
     {"named(Array<File> &)@d.cc calls Array::add(const E &)@?", "made(Array<File> &)@d.cc calls Array::add(const E &)@?"}},
    {"a data member reached through a const object is const: an array member of a const object takes const void *",
     {{"u.h", "template <typename Type>\nType cast(void* p);\ntemplate <typename Type>\nType cast(const void* p);\n"
              "union Value {\n  char text[16];\n  int n;\n};\nstruct Holder {\n  char buf[8];\n  mutable char spare[8];\n};\n"
              "class String {};\n"},
      {"u.cc", "#include \"u.h\"\nconst String* viaConst(const Value& data) { return cast<const String*>(data.text); }\n"
               "String* viaOther(Value& data) { return cast<String*>(data.text); }\n"
               "const String* viaPointer(const Holder* h) { return cast<const String*>(h->buf); }\n"
               "String* viaMutable(const Holder& h) { return cast<String*>(h.spare); }\n"}},
     {"viaConst(const Value &)@u.cc calls cast(const void *)@?", "viaOther(Value &)@u.cc calls cast(void *)@?",
      "viaPointer(const Holder *)@u.cc calls cast(const void *)@?", "viaMutable(const Holder &)@u.cc calls cast(void *)@?"},
     {}},
    {"two numbers' operator is the language's own, whatever operator functions the project declares",
     {{"rt.h", "class Span {\n public:\n  Span(double s);\n};\nSpan operator-(Span a, Span b);\n"},
      {"rt.cc", "#include \"rt.h\"\nSpan::Span(double s) {}\nSpan operator-(Span a, Span b) { return a; }\n"},
      {"in.h", "class In {\n public:\n  int read(void* d, int n);\n  long read(void* d, unsigned long n);\n};\n"},
      {"use.cc", "#include \"in.h\"\nint In::read(void* d, int n) { return 0; }\nlong In::read(void* d, unsigned long n) { return 0; }\n"
                 "void get(In& in, void* p) {\n  const int count = 4;\n  in.read(p, count - 1);\n}\n"}},
     {"get(In &,void *)@use.cc calls In::read(void *,int)@use.cc"},
     {"get(In &,void *)@use.cc calls In::read(void *,unsigned long)@use.cc"}},
    {"a member of a class template's instance returns the instance's argument: through a data member of another "
     "file, a local, \"->\" and a range-for",
     {{"arr.h", "template <typename ElementType>\nclass Array {\n public:\n  ElementType& getReference(int i);\n"
                "  ElementType getUnchecked(int i) const;\n  ElementType* begin() const;\n  ElementType* end() const;\n};\n"
                "template <class ObjectType>\nclass Ptr {\n public:\n  ObjectType* operator->() const;\n};\n"
                "struct Item {\n  bool same(int v) const;\n  bool same(const Item& o) const;\n};\n"
                "bool take(int v);\nbool take(const Item& i);\n"
                "class Set {\n public:\n  Array<Item> values;\n  Ptr<Item> one;\n  bool has(const Item& x);\n};\n"},
      {"item.cc", "#include \"arr.h\"\nbool Item::same(int v) const { return false; }\n"
                  "bool Item::same(const Item& o) const { return true; }\nbool take(int v) { return false; }\n"
                  "bool take(const Item& i) { return true; }\n"},
      {"set.cc", "#include \"arr.h\"\nbool Set::has(const Item& x) {\n  if (values.getReference(0).same(1)) return true;\n"
                 "  if (one->same(x)) return true;\n  for (auto& i : values)\n    if (i.same(x)) return true;\n"
                 "  Array<Item> local;\n  return take(values.getReference(1)) && take(local.getUnchecked(0));\n}\n"}},
     {"Set::has(const Item &)@set.cc calls Item::same(int)@item.cc",
      "Set::has(const Item &)@set.cc calls Item::same(const Item &)@item.cc",
      "Set::has(const Item &)@set.cc calls take(const Item &)@item.cc"},
     {"Set::has(const Item &)@set.cc calls take(int)@item.cc"}},
    {"through an alias of an instance and a member alias of its parameter: a data member declared below its use",
     {{"p.h", "template <class ObjectType>\nclass RefPtr {\n public:\n  using ReferencedType = ObjectType;\n"
              "  ReferencedType* operator->() const;\n};\nclass String {\n public:\n  String(const char* s);\n};\n"
              "class Term {\n public:\n  String name() const;\n  int size() const;\n  int size(int w) const;\n};\n"
              "bool take(int v);\nbool take(const String& s);\n"},
      {"p.cc", "#include \"p.h\"\nbool take(int v) { return false; }\nbool take(const String& s) { return true; }\n"
               "int Term::size() const { return 0; }\nint Term::size(int w) const { return w; }\n"},
      {"use.cc", "#include \"p.h\"\nstruct Helpers {\n  using TermPtr = RefPtr<Term>;\n  struct Binary {\n"
                 "    bool f() const { return take(left->name()) && left->size(2) > 0; }\n    const TermPtr left;\n  };\n};\n"}},
     {"Helpers::Binary::f@use.cc calls take(const String &)@p.cc", "Helpers::Binary::f@use.cc calls Term::size(int)@p.cc"},
     {"Helpers::Binary::f@use.cc calls take(int)@p.cc"}},
    {"a data member or parameter declared of another file's alias of an instance reaches the instance's argument through "
     "\"->\"; an auto object made by new is a pointer to its class",
     {{"d.h", "template <class ObjectType>\nclass RefPtr {\n public:\n  ObjectType* operator->() const;\n};\n"
              "class Dyn {\n public:\n  using Ptr = RefPtr<Dyn>;\n  int size() const;\n  int size(int w) const;\n};\n"
              "struct Holder {\n  Dyn::Ptr obj;\n  int count() const;\n};\n"},
      {"d.cc", "#include \"d.h\"\nint Dyn::size() const { return 0; }\nint Dyn::size(int w) const { return w; }\n"},
      {"use.cc", "#include \"d.h\"\nint Holder::count() const { return obj->size(1); }\n"
                 "int viaParam(Dyn::Ptr p) { return p->size(2); }\n"
                 "int viaNew() {\n  auto d = new Dyn();\n  return d->size(3);\n}\n"}},
     {"Holder::count@use.cc calls Dyn::size(int)@d.cc", "viaParam(Dyn::Ptr)@use.cc calls Dyn::size(int)@d.cc",
      "viaNew@use.cc calls Dyn::size(int)@d.cc"},
     {"Holder::count@use.cc calls Dyn::size@d.cc"}},
    {"a range-for's element over an instance (a parameter, a local, another file's data member, an auto copy of one) "
     "is of the instance's argument, also as the left operand of an assignment",
     {{"a.h", "template <typename T>\nclass Arr {\n public:\n  T* begin();\n  T* end();\n};\n"
              "class Str {\n public:\n  Str& operator=(const Str& o);\n  Str& operator=(Str&& o);\n  Str trim() const;\n"
              "  int size() const;\n  int size(int w) const;\n};\nclass SA {\n public:\n  void trim();\n  int copied();\n"
              "  Arr<Str> strings;\n};\n"},
      {"s.cc", "#include \"a.h\"\nStr& Str::operator=(const Str& o) { return *this; }\n"
               "Str& Str::operator=(Str&& o) { return *this; }\nStr Str::trim() const { return *this; }\n"
               "int Str::size() const { return 0; }\nint Str::size(int w) const { return w; }\n"},
      {"use.cc", "#include \"a.h\"\nvoid SA::trim() {\n  for (auto& s : strings) s = s.trim();\n}\n"
                 "void param(Arr<Str>& v) {\n  for (auto& s : v) s = s.trim();\n}\n"
                 "int local() {\n  Arr<Str> w;\n  for (auto& s : w) return s.size(1);\n  return 0;\n}\n"
                 "int SA::copied() {\n  auto all = strings;\n  for (auto& s : all) return s.size(2);\n  return 0;\n}\n"}},
     {"SA::trim@use.cc calls Str::operator=(Str &&)@s.cc", "param(Arr<Str> &)@use.cc calls Str::operator=(Str &&)@s.cc",
      "param(Arr<Str> &)@use.cc calls Str::trim@s.cc", "local@use.cc calls Str::size(int)@s.cc",
      "SA::copied@use.cc calls Str::size(int)@s.cc"},
     {"SA::trim@use.cc calls Str::operator=(const Str &)@s.cc", "local@use.cc calls Str::size@s.cc"}},
    {"a data member of a range-for's element over an instance (of pointers, through auto * and auto &) is of its "
     "declared type, also through another data member, in each loop of a function",
     {{"a.h", "template <typename T>\nclass Array {\n public:\n  T* begin() const;\n  T* end() const;\n};\n"
              "template <typename T>\nclass Owned {\n public:\n  T** begin() const;\n  T** end() const;\n};\n"
              "struct Block {\n  int size() const;\n  int size(int w) const;\n};\n"
              "struct Entry {\n  Block* raw;\n  Block blk;\n  Entry* next;\n};\n"},
      {"b.cc", "#include \"a.h\"\nint Block::size() const { return 0; }\nint Block::size(int w) const { return w; }\n"},
      {"use.cc", "#include \"a.h\"\nint pointers(const Array<Entry*>& files, const Owned<Entry>& owned) {\n  int n = 0;\n"
                 "  for (auto* f : files) n += f->raw->size();\n  for (auto* g : owned) n += g->blk.size(1);\n"
                 "  return n;\n}\nint values(Array<Entry>& all) {\n  int n = 0;\n"
                 "  for (auto& e : all) n += e.next->raw->size(2) + e.blk.size();\n  return n;\n}\n"}},
     {"pointers(const Array<Entry *> &,const Owned<Entry> &)@use.cc calls Block::size@b.cc",
      "pointers(const Array<Entry *> &,const Owned<Entry> &)@use.cc calls Block::size(int)@b.cc",
      "values(Array<Entry> &)@use.cc calls Block::size(int)@b.cc", "values(Array<Entry> &)@use.cc calls Block::size@b.cc"},
     {}},
    {"an argument written with an operator (s << 1, p->get()) is one argument",
     {{"s.h", "struct S {\n  S operator<<(int v) const;\n  int get() const;\n};\n"
              "template <class T>\nclass Own {\n public:\n  T* operator->() const;\n};\n"
              "int two(const S& s, int v, int w);\nint two(const S& s, int v);\n"
              "int pair(int a, int b, int c);\nint pair(int a, int b);\n"
              "struct Keep {\n  int first() const { return pair(held->get() - 1, 1); }\n  Own<S> held;\n};\n"},
      {"s.cc", "#include \"s.h\"\nint two(const S& s, int v) { return v; }\nint two(const S& s, int v, int w) { return w; }\n"
               "int pair(int a, int b) { return a; }\nint pair(int a, int b, int c) { return c; }\n"},
      {"use.cc", "#include \"s.h\"\nint put(S s) { return two(s << 1, 2); }\n"}},
     {"put(S)@use.cc calls two(const S &,int)@s.cc", "Keep::first@s.h calls pair(int,int)@s.cc"},
     {"put(S)@use.cc calls two(const S &,int,int)@s.cc", "Keep::first@s.h calls pair(int,int,int)@s.cc"}},
    {"stated argument types: a null pointer to a class template's T*, an instance made by naming it, two typedefs' "
     "arithmetic, a cast of a cast to a type another file declares, a member of an unnamed union",
     {{"a.h", "typedef long long int64;\ntypedef unsigned long long uint64;\ntypedef unsigned int uint32;\n"
              "typedef unsigned short uint16;\ntemplate <class T>\nclass Link {\n public:\n  Link& operator=(T* const p);\n"
              "  Link& operator=(Link&& o);\n  explicit Link(T* p);\n};\nstruct E {\n  Link<E> next;\n};\n"
              "template <class V>\nclass Range {\n public:\n  Range(V a, V b);\n};\n"
              "struct Rnd {\n  int next(int max);\n  int next(Range<int> r);\n};\n"
              "struct RT {\n  static RT ms(int v);\n  static RT ms(int64 v);\n};\nstruct Time {\n  int64 toMs() const;\n};\n"
              "struct H {\n  static int gen(uint32 k, int n);\n  static int gen(uint64 k, int n);\n  static int gen(int k, int n);\n};\n"
              "struct BO {\n  static uint16 swap(uint16 v);\n  static uint32 swap(uint32 v);\n  static float swap(float v);\n};\n"},
      {"use.cc", "#include \"a.h\"\nvoid nul(E* e) { e->next = nullptr; }\n"
                 "int made(Rnd& r, int a, int b) { return r.next(Range<int>(a, b)); }\n"
                 "RT diff(Time a, Time b) { return RT::ms(a.toMs() - b.toMs()); }\n"
                 "int hash(const void* key, int n) { return H::gen((uint64) (long) key, n); }\n"
                 "float BO::swap(float v) {\n  union {\n    uint32 asUInt;\n    float asFloat;\n  } n;\n"
                 "  n.asFloat = v;\n  n.asUInt = BO::swap(n.asUInt);\n  return n.asFloat;\n}\n"}},
     {"nul(E *)@use.cc calls Link::operator=(T * const)@?", "made(Rnd &,int,int)@use.cc calls Rnd::next(Range<int>)@?",
      "diff(Time,Time)@use.cc calls RT::ms(int64)@?", "hash(const void *,int)@use.cc calls H::gen(uint64,int)@?",
      "BO::swap(float)@use.cc calls BO::swap(uint32)@?"},
     {"nul(E *)@use.cc calls Link::operator=(Link &&)@?", "made(Rnd &,int,int)@use.cc calls Rnd::next(int)@?",
      "diff(Time,Time)@use.cc calls RT::ms(int)@?", "hash(const void *,int)@use.cc calls H::gen(uint32,int)@?",
      "BO::swap(float)@use.cc calls BO::swap(uint16)@?"}},
    {"the address of a data member, also reached through a pointer, and of a call's result points to its declared type",
     {{"p.h", "class LS;\nint get(const char* k, LS** v);\nint get(const char* k, const char** v);\n"
              "int get(const char* k, int* v);\nstruct Region {\n  int direction;\n  const char* title;\n};\n"
              "struct Values {\n  const char* font;\n  int size;\n};\n"},
      {"use.cc", "#include \"p.h\"\nvoid dir(Region& r) { get(\"d\", &r.direction); }\n"
                 "void title(Region& r) { get(\"t\", &r.title); }\nvoid font(Values* v) { get(\"f\", &v->font); }\n"
                 "void size(Values* v) { get(\"s\", &v->size); }\nint& slot();\nvoid at() { get(\"a\", &slot()); }\n"}},
     {"dir(Region &)@use.cc calls get(const char *,int *)@?", "title(Region &)@use.cc calls get(const char *,const char * *)@?",
      "font(Values *)@use.cc calls get(const char *,const char * *)@?", "size(Values *)@use.cc calls get(const char *,int *)@?",
      "at@use.cc calls get(const char *,int *)@?"},
     {"dir(Region &)@use.cc calls get(const char *,LS * *)@?", "size(Values *)@use.cc calls get(const char *,LS * *)@?",
      "title(Region &)@use.cc calls get(const char *,LS * *)@?"}},
    {"a negative number is its literal's type, and a temporary of a typedef or a library class is of that type",
     {{"h.h", "#include <cstddef>\n#include <string_view>\nvoid set(const char* s);\nvoid set(int v);\nvoid set(double v);\n"
              "void attr(const char* k, const char* v);\nvoid attr(const char* k, double v);\n"
              "void fmt(float v, size_t n);\nvoid fmt(double v, size_t n);\n"
              "struct Num {\n  Num& operator=(const char* s);\n  Num& operator=(int v);\n};\n"
              "typedef std::basic_string_view<char> view_t;\nenum NodeKind { Leaf, Branch };\n"
              "int find(const char* s);\nint find(view_t v);\nvoid add(NodeKind k);\nvoid add(view_t v);\n"
              "class Name {\n public:\n  Name(const char* s);\n};\ntypedef Name name_t;\n"
              "void retitle(const char* s);\nvoid retitle(name_t n);\n"},
      {"h.cc", "#include \"h.h\"\nvoid set(const char* s) {}\nvoid set(int v) {}\nvoid set(double v) {}\n"
               "void attr(const char* k, const char* v) {}\nvoid attr(const char* k, double v) {}\n"
               "void fmt(float v, size_t n) {}\nvoid fmt(double v, size_t n) {}\n"
               "Num& Num::operator=(const char* s) { return *this; }\nNum& Num::operator=(int v) { return *this; }\n"
               "int find(const char* s) { return 0; }\nint find(view_t v) { return 1; }\nvoid add(NodeKind k) {}\n"
               "void add(view_t v) {}\nName::Name(const char* s) {}\nvoid retitle(const char* s) {}\n"
               "void retitle(name_t n) {}\n"},
      {"use.cc", "#include \"h.h\"\nvoid lits(Num& a) {\n  set(-2147483647);\n  attr(\"d\", -1.0);\n  fmt(-0.9999, 2);\n"
                 "  a = -5;\n}\nint temps() {\n  add(view_t(\"n\"));\n  retitle(name_t(\"b\"));\n  return find(view_t(\"x\"));\n}\n"
                 "int sv() { return find(std::string_view(\"a\")); }\n"}},
     {"lits(Num &)@use.cc calls set(int)@h.cc", "lits(Num &)@use.cc calls attr(const char *,double)@h.cc",
      "lits(Num &)@use.cc calls fmt(double,size_t)@h.cc", "lits(Num &)@use.cc calls Num::operator=(int)@h.cc",
      "temps@use.cc calls retitle(name_t)@h.cc", "temps@use.cc calls Name::Name(const char *)@h.cc",
      "temps@use.cc calls find(view_t)@h.cc", "temps@use.cc calls add(view_t)@h.cc", "sv@use.cc calls find(view_t)@h.cc"},
     {"lits(Num &)@use.cc calls set(const char *)@h.cc", "lits(Num &)@use.cc calls set(double)@h.cc",
      "lits(Num &)@use.cc calls attr(const char *,const char *)@h.cc", "lits(Num &)@use.cc calls fmt(float,size_t)@h.cc",
      "lits(Num &)@use.cc calls Num::operator=(const char *)@h.cc", "temps@use.cc calls retitle(const char *)@h.cc",
      "temps@use.cc calls find(const char *)@h.cc", "temps@use.cc calls add(NodeKind)@h.cc",
      "temps@use.cc calls ?view_t@?", "temps@use.cc calls ?name_t@?", "sv@use.cc calls ?string_view@?"}},
    {"a temporary of a typedef of a library class is of that class, as a parameter of the class or of the typedef",
     {{"v.h", "#include <string>\n#include <string_view>\ntypedef std::basic_string_view<char> view_t;\n"
              "int look(const std::string& s);\nint look(std::string_view v);\nint seek(const std::string& s);\n"
              "int seek(view_t v);\n"},
      {"v.cc", "#include \"v.h\"\nint look(const std::string& s) { return 0; }\nint look(std::string_view v) { return 1; }\n"
               "int seek(const std::string& s) { return 0; }\nint seek(view_t v) { return 1; }\n"},
      {"use.cc", "#include \"v.h\"\nint at() { return look(view_t(\"x\")); }\n"
                 "int by(std::string_view s) { return seek(s); }\n"}},
     {"at@use.cc calls look(std::string_view)@v.cc", "by(std::string_view)@use.cc calls seek(view_t)@v.cc"},
     {"at@use.cc calls look(const std::string &)@v.cc", "by(std::string_view)@use.cc calls seek(const std::string &)@v.cc",
      "at@use.cc calls ?view_t@?"}},
    {"constness follows every step: a cast to const, a pointer to const, a member declared further down",
     {{"n.h", "class Node {\n public:\n  Node* first(const char* name);\n"
              "  const Node* first(const char* name) const { return this; }\n  Node* first();\n"
              "  const Node* first() const { return this; }\n  const char* asText();\n"
              "  const char* asText() const { return \"\"; }\n};\n"
              "class Set {\n public:\n  int get(const char* k);\n  int get(const char* k) const { return 1; }\n};\n"
              "class Holder {\n public:\n  int peek() { return set_->get(\"v\"); }\n private:\n  const Set* set_;\n};\n"},
      {"n.cc", "#include \"n.h\"\nNode* Node::first(const char* name) {\n"
               "  return const_cast<Node*>(const_cast<const Node*>(this)->first(name));\n}\n"
               "Node* Node::first() { return this; }\nconst char* Node::asText() { return \"\"; }\n"
               "int Set::get(const char* k) { return 0; }\n"},
      {"use.cc", "#include \"n.h\"\nconst char* text(const Node* root) { return root->first()->asText(); }\n"
                 "int value(Set& s) { return static_cast<const Set&>(s).get(\"v\"); }\n"}},
     {"Node::first(const char *)@n.cc calls Node::first(const char *)@n.h", "text(const Node *)@use.cc calls Node::first@n.h",
      "text(const Node *)@use.cc calls Node::asText@n.h",
      "value(Set &)@use.cc calls Set::get(const char *)@n.h",
      "Holder::peek@n.h calls Set::get(const char *)@n.h"},
     {"Node::first(const char *)@n.cc calls Node::first(const char *)@n.cc", "text(const Node *)@use.cc calls Node::first@n.cc",
      "text(const Node *)@use.cc calls Node::asText@n.cc",
      "value(Set &)@use.cc calls Set::get(const char *)@n.cc",
      "Holder::peek@n.h calls Set::get(const char *)@n.cc"}},
    {"a lone \"...\" is a parameter: z() and z(...) are two functions, and \"...\" takes what nothing better takes",
     {{"e.h", "int z();\nint z(...);\nint e(const char* f, ...);\nint ell(int v);\nint ell(...);\n"},
      {"e.cc", "#include \"e.h\"\nint z() { return 0; }\nint z(...) { return 1; }\nint e(const char* f, ...) { return 2; }\n"
               "int ell(int v) { return v; }\nint ell(...) { return 0; }\n"},
      {"use.cc", "#include \"e.h\"\nint none() { return z(); }\nint one() { return z(3); }\nint two() { return z(1, 2); }\n"
                 "int str() { return ell(\"x\") + e(\"f\", 1); }\nint num() { return ell(1); }\n"}},
     {"fn z@e.cc", "fn z(...)@e.cc", "fn e(const char *,...)@e.cc", "none@use.cc calls z@e.cc",
      "one@use.cc calls z(...)@e.cc", "two@use.cc calls z(...)@e.cc", "str@use.cc calls ell(...)@e.cc",
      "str@use.cc calls e(const char *,...)@e.cc", "num@use.cc calls ell(int)@e.cc"},
     {"none@use.cc calls z(...)@e.cc", "one@use.cc calls z@e.cc", "two@use.cc calls z@e.cc",
      "str@use.cc calls ell(int)@e.cc", "num@use.cc calls ell(...)@e.cc", "fn e(const char *,)@e.cc"}},
    {"an auto object holding what an operator[] of a class gives (of a call's result, of an auto copy of one) is of "
     "the class the operator returns",
     {{"s.h", "class Str {\n public:\n  Str(const char* s);\n  bool isNotEmpty() const;\n  bool isNotEmpty(int n) const;\n};\n"
              "class Strs {\n public:\n  const Str& operator[](int i) const;\n  Str& operator[](int i);\n  int size() const;\n"
              "  static Strs fromLines(const Str& s);\n};\n"
              "class Url {\n public:\n  const Strs& values() const;\n};\n"},
      {"s.cc", "#include \"s.h\"\nbool Str::isNotEmpty() const { return true; }\n"
               "bool Str::isNotEmpty(int n) const { return n > 0; }\n"
               "const Str& Strs::operator[](int i) const { static Str s(\"\"); return s; }\n"
               "Str& Strs::operator[](int i) { static Str s(\"\"); return s; }\n"},
      {"use.cc", "#include \"s.h\"\nint mangled(const Url& url) {\n  auto val = url.values()[0];\n"
                 "  return val.isNotEmpty();\n}\n"
                 "int headers(const Str& data) {\n  auto lines = Strs::fromLines(data);\n  const auto& entry = lines[1];\n"
                 "  return entry.isNotEmpty();\n}\n"}},
     {"mangled(const Url &)@use.cc calls Strs::operator[ ](int)@s.cc const",
      "mangled(const Url &)@use.cc calls Str::isNotEmpty@s.cc",
      "headers(const Str &)@use.cc calls Str::isNotEmpty@s.cc"},
     {"mangled(const Url &)@use.cc calls ?isNotEmpty@?", "headers(const Str &)@use.cc calls ?isNotEmpty@?"}},
    {"a friend the class declares is no member: a member body's call of its name chooses among the namespace's "
     "overloads by the arguments, a long parameter the one taking a long",
     {{"t.h", "namespace ar {\nclass Big {\n public:\n  Big(long a);\n  inline Big& operator+=(const Big& b);\n"
              "  inline Big& operator+=(long b);\n\n private:\n  friend void add(Big& x, const Big& a, const Big& b);\n};\n"
              "void add(Big& x, const Big& a, const Big& b);\nvoid add(Big& x, const Big& a, long b);\n"
              "inline Big& Big::operator+=(const Big& b) { add(*this, *this, b); return *this; }\n"
              "inline Big& Big::operator+=(long b) { add(*this, *this, b); return *this; }\n}\n"},
      {"t.cc", "#include \"t.h\"\nnamespace ar {\nvoid add(Big& x, const Big& a, const Big& b) {}\n"
               "void add(Big& x, const Big& a, long b) {}\n}\n"}},
     {"ar::Big::operator+=(long)@t.h calls add(Big &,const Big &,long)@t.cc",
      "ar::Big::operator+=(const Big &)@t.h calls add(Big &,const Big &,const Big &)@t.cc"},
     {"ar::Big::operator+=(long)@t.h calls add(Big &,const Big &,const Big &)@t.cc"}},
    {"a mathematical function of the library is of the floating type of its numbers, and arithmetic with it a "
     "number: a number's overload, not a template operator's class",
     {{"v.h", "#include <string>\nnamespace gfx {\ntemplate <typename T>\nclass Vec2 {\n public:\n  Vec2(T x, T y);\n};\n"
              "template <typename T>\nVec2<T> operator*(const Vec2<T>& v, T s) { return v; }\nnamespace glsl {\n"
              "typedef Vec2<float> Vec;\n}\nclass Shader {\n public:\n  void set(const std::string& name, float x);\n"
              "  void set(const std::string& name, const glsl::Vec& v);\n};\n}\n"},
      {"v.cc", "#include \"v.h\"\nnamespace gfx {\nvoid Shader::set(const std::string& name, float x) {}\n"
               "void Shader::set(const std::string& name, const glsl::Vec& v) {}\n}\n"},
      {"use.cc", "#include <cmath>\n#include \"v.h\"\n"
                 "void blink(gfx::Shader& s, float time) { s.set(\"alpha\", 0.5f + std::cos(time * 3) * 0.25f); }\n"
                 "void power(gfx::Shader& s) { s.set(\"beta\", std::pow(2, 3) * 0.5f); }\n"}},
     {"blink(gfx::Shader &,float)@use.cc calls gfx::Shader::set(const std::string &,float)@v.cc",
      "power(gfx::Shader &)@use.cc calls gfx::Shader::set(const std::string &,float)@v.cc"},
     {"blink(gfx::Shader &,float)@use.cc calls gfx::Shader::set(const std::string &,const glsl::Vec &)@v.cc",
      "power(gfx::Shader &)@use.cc calls gfx::Shader::set(const std::string &,const glsl::Vec &)@v.cc"}},
    {"a standard stream named through std:: is an object of its stream class, not of a class of the project",
     {{"w.h", "#include <iosfwd>\nnamespace pg {\nclass writer {\n public:\n  virtual ~writer() {}\n};\nclass node {\n"
              " public:\n  void print(writer& w) const;\n  void print(std::ostream& os) const;\n};\n}\n"},
      {"w.cc", "#include \"w.h\"\nnamespace pg {\nvoid node::print(writer& w) const {}\n"
               "void node::print(std::ostream& os) const {}\n}\n"},
      {"use.cc", "#include <iostream>\n#include \"w.h\"\nvoid show(const pg::node& n) { n.print(std::cout); }\n"}},
     {"show(const pg::node &)@use.cc calls pg::node::print(std::ostream &)@w.cc"},
     {"show(const pg::node &)@use.cc calls pg::node::print(writer &)@w.cc"}},
    {"a library stream template's default arguments, written or left out, name one type",
     {{"w.h", "#include <iosfwd>\nnamespace pg {\nclass writer {\n public:\n  virtual ~writer() {}\n};\nclass node {\n"
              " public:\n  void print(writer& w) const;\n"
              "  void print(std::basic_ostream<char, std::char_traits<char> >& os) const;\n"
              "  void print(std::basic_ostream<wchar_t, std::char_traits<wchar_t> >& os) const;\n};\n}\n"},
      {"w.cc", "#include \"w.h\"\nnamespace pg {\nvoid node::print(writer& w) const {}\n"
               "void node::print(std::basic_ostream<char, std::char_traits<char> >& os) const {}\n"
               "void node::print(std::basic_ostream<wchar_t, std::char_traits<wchar_t> >& os) const {}\n}\n"},
      {"use.cc", "#include <ostream>\n#include \"w.h\"\n"
                 "void show(const pg::node& n, std::ostream& os) { n.print(os); }\n"}},
     {"show(const pg::node &,std::ostream &)@use.cc calls "
      "pg::node::print(std::basic_ostream<char,std::char_traits<char>> &)@w.cc"},
     {"show(const pg::node &,std::ostream &)@use.cc calls pg::node::print(writer &)@w.cc",
      "show(const pg::node &,std::ostream &)@use.cc calls "
      "pg::node::print(std::basic_ostream<wchar_t,std::char_traits<wchar_t>> &)@w.cc"}},
    {"*it of a typedef of a library container's iterator type is an element of the container",
     {{"a.h", "#include <vector>\nclass Arg {\n public:\n  void force();\n};\n"
              "typedef std::vector<Arg*>::const_iterator ArgVectorIterator;\nclass Cmd {\n public:\n"
              "  void add(Arg& a);\n  void add(Arg* a);\n  void xorAdd(const std::vector<Arg*>& ors);\n};\n"},
      {"a.cc", "#include \"a.h\"\nvoid Cmd::add(Arg& a) {}\nvoid Cmd::add(Arg* a) {}\n"
               "void Cmd::xorAdd(const std::vector<Arg*>& ors) {\n"
               "  for (ArgVectorIterator it = ors.begin(); it != ors.end(); it++) add(*it);\n}\n"}},
     {"Cmd::xorAdd(const std::vector<Arg *> &)@a.cc calls Cmd::add(Arg *)@a.cc"},
     {"Cmd::xorAdd(const std::vector<Arg *> &)@a.cc calls Cmd::add(Arg &)@a.cc"}},
    {"a call written alone in members of two classes of one file, each deriving from a class another file "
     "declares, is each class's member: the operators on its result reach that member's class",
     {{"t.h", "struct P {};\nclass T {\n public:\n  T& print() &;\n  T& operator<<(const P& p);\n  T& operator<<(int n);\n};\n"},
      {"t.cc", "#include \"t.h\"\nT& T::print() & { return *this; }\nT& T::operator<<(const P& p) { return *this; }\n"
               "T& T::operator<<(int n) { return *this; }\n"},
      {"u.cc", "#include \"t.h\"\nclass A : public T {\n  void a();\n};\nclass B : public T {\n  void b();\n};\n"
               "void A::a() { print() << P() << 1; }\nvoid B::b() { print() << P(); }\n"}},
     {"A::a@u.cc calls T::print@t.cc", "A::a@u.cc calls T::operator<<(const P &)@t.cc", "A::a@u.cc calls T::operator<<(int)@t.cc",
      "B::b@u.cc calls T::print@t.cc", "B::b@u.cc calls T::operator<<(const P &)@t.cc"},
     {"B::b@u.cc calls T::operator<<(int)@t.cc"}},
    {"\"++\" and \"--\" on an object of an enumeration, of a class's or of namespace scope, reach the free operator "
     "the project declares for it, prefix or postfix; on a number none",
     {{"t.h", "struct Calc {\n  enum class Key { A, B, N };\n  void run();\n};\nCalc::Key& operator++(Calc::Key& k);\n"
              "Calc::Key operator++(Calc::Key& k, int);\nenum Color { Red, Blue };\nColor& operator--(Color& c);\n"
              "struct Num {\n  Num& operator++();\n};\n"},
      {"t.cc", "#include \"t.h\"\nCalc::Key& operator++(Calc::Key& k) { return k; }\n"
               "Calc::Key operator++(Calc::Key& k, int) { return k; }\nColor& operator--(Color& c) { return c; }\n"
               "Num& Num::operator++() { return *this; }\n"},
      {"u.cc", "#include \"t.h\"\nvoid Calc::run() {\n  for (Key k{Key::A}; k < Key::N; k++) {}\n  Key c = Key::B;\n  ++c;\n}\n"
               "void g() {\n  Color x = Red;\n  --x;\n  int n = 0;\n  ++n;\n}\n"}},
     {"Calc::run@u.cc calls operator++(Calc::Key &)@t.cc", "Calc::run@u.cc calls operator++(Calc::Key &,int)@t.cc",
      "g@u.cc calls operator--(Color &)@t.cc"},
     {"g@u.cc calls Num::operator++@t.cc"}},
    {"v[i] of a library vector, deque, array or map is an lvalue of its element (a map's mapped value): a named "
     "call and an operator choose by it, and an operator after it goes on through the first one's result",
     {{"t.h", "struct P {};\nstruct S {};\nclass T {\n public:\n  T& operator<<(const P& p);\n"
              "  T& operator<<(const S& s);\n};\nvoid h(const S& s);\nvoid h(int n);\n"},
      {"t.cc", "#include \"t.h\"\nT& T::operator<<(const P& p) { return *this; }\n"
               "T& T::operator<<(const S& s) { return *this; }\nvoid h(const S& s) {}\nvoid h(int n) {}\n"},
      {"u.cc", "#include <array>\n#include <map>\n#include <vector>\n#include \"t.h\"\n"
               "void named(const std::vector<S>& v) { h(v[0]); }\n"
               "void chain(T& t, std::vector<S>& v) { t << v[1] << P(); }\n"
               "void mapped(T& t, std::map<int, P>& m) { t << m[2]; }\n"
               "void fixed(T& t, std::array<S, 3>& a) { t << a[0]; }\n"}},
     {"named(const std::vector<S> &)@u.cc calls h(const S &)@t.cc", "chain(T &,std::vector<S> &)@u.cc calls T::operator<<(const S &)@t.cc",
      "chain(T &,std::vector<S> &)@u.cc calls T::operator<<(const P &)@t.cc",
      "mapped(T &,std::map<int,P> &)@u.cc calls T::operator<<(const P &)@t.cc",
      "fixed(T &,std::array<S,3> &)@u.cc calls T::operator<<(const S &)@t.cc"},
     {"named(const std::vector<S> &)@u.cc calls h(int)@t.cc", "mapped(T &,std::map<int,P> &)@u.cc calls T::operator<<(const S &)@t.cc",
      "fixed(T &,std::array<S,3> &)@u.cc calls T::operator<<(const P &)@t.cc"}},
};

// Conversions as the language ranks them: what it forbids takes nothing,
// and of two it allows the nearer one wins, whichever is declared first.
const FactsFixture kConversionRankFixtures[] = {
    {"a pointer converts to a class through a converting constructor that takes it, a wide literal and a "
     "pointer to another class as a character literal does, on either side of an operator",
     {{"s.h", "namespace fc {\nclass Str {\n public:\n  Str(const char* s);\n  Str(const wchar_t* s);\n"
              "  friend Str operator+(const Str& a, const Str& b);\n};\n}\nstruct Item {};\n"
              "struct Ref {\n  Ref(Item* p);\n};\nvoid keep(const Ref& r);\nvoid keep(const char* s);\n"
              "void show(const fc::Str& s);\nvoid show(long n);\n"},
      {"s.cc", "#include \"s.h\"\nnamespace fc {\nStr operator+(const Str& a, const Str& b) { return a; }\n}\n"
               "void keep(const Ref& r) {}\nvoid keep(const char* s) {}\n"
               "void show(const fc::Str& s) {}\nvoid show(long n) {}\n"},
      {"use.cc", "#include \"s.h\"\nvoid tail(const fc::Str& line) { show(line + L\" X \"); }\n"
                 "void head(const fc::Str& line) { show(L\"V \" + line); }\n"
                 "void wide() { show(L\"w\"); }\nvoid item(Item& i) { keep(&i); }\n"}},
     {"tail(const fc::Str &)@use.cc calls operator+(const Str &,const Str &)@s.cc",
      "head(const fc::Str &)@use.cc calls operator+(const Str &,const Str &)@s.cc",
      "wide@use.cc calls show(const fc::Str &)@s.cc", "item(Item &)@use.cc calls keep(const Ref &)@s.cc"},
     {"wide@use.cc calls show(long)@s.cc", "item(Item &)@use.cc calls keep(const char *)@s.cc"}},
    {"an object of a class reaches a parameter of a type nothing in the code base defines (a C library's "
     "typedef) by no conversion the facts know: the overload whose class a constructor makes it is chosen",
     {{"u.h", "#include <string>\nnamespace g {\nclass ustring {\n public:\n  ustring(const char* s);\n"
              "  ustring(const std::string& s);\n};\nustring operator+(const ustring& a, const ustring& b);\n"
              "ustring operator+(const ustring& a, gunichar c);\nstruct Item {};\nstruct Blob {\n  Blob(const Item& i);\n};\n"
              "void put(const Blob& b);\nvoid put(gsize n);\nstd::string name();\n}\n"},
      {"u.cc", "#include \"u.h\"\nnamespace g {\nustring operator+(const ustring& a, const ustring& b) { return a; }\n"
               "ustring operator+(const ustring& a, gunichar c) { return a; }\nvoid put(const Blob& b) {}\n"
               "void put(gsize n) {}\n}\n"},
      {"use.cc", "#include \"u.h\"\nvoid join(const g::ustring& s) { g::ustring r = s + g::name(); }\n"
                 "void keep(const g::Item& i) { g::put(i); }\nvoid size(gsize n) { g::put(n); }\n"}},
     {"join(const g::ustring &)@use.cc calls operator+(const ustring &,const ustring &)@u.cc",
      "keep(const g::Item &)@use.cc calls put(const Blob &)@u.cc", "size(gsize)@use.cc calls put(gsize)@u.cc"},
     {"join(const g::ustring &)@use.cc calls operator+(const ustring &,gunichar)@u.cc",
      "keep(const g::Item &)@use.cc calls put(gsize)@u.cc"}},
    {"operands that are enumerations and no class reach only an operator function that takes one of those "
     "enumerations as its own type: a comparison of enumerators calls no operator of a class they would convert to",
     {{"q.h", "namespace g {\nenum OwnershipType { OWNERSHIP_NONE, OWNERSHIP_SHALLOW };\nenum Flags { F_A = 1, F_B = 2 };\n"
              "class QueryQuark {\n public:\n  QueryQuark(const GQuark& q);\n  QueryQuark(const char* s);\n};\n"
              "bool operator!=(const QueryQuark& a, const QueryQuark& b);\nFlags operator|(Flags a, Flags b);\n}\n"},
      {"q.cc", "#include \"q.h\"\nnamespace g {\nbool operator!=(const QueryQuark& a, const QueryQuark& b) { return true; }\n"
               "Flags operator|(Flags a, Flags b) { return a; }\n}\n"},
      {"use.cc", "#include \"q.h\"\nbool owned(g::OwnershipType o) { return o != g::OWNERSHIP_NONE; }\n"
                 "g::Flags both(g::Flags a) { return a | g::F_B; }\n"
                 "bool named(const char* s, const g::QueryQuark& q) { return q != s; }\n"}},
     {"both(g::Flags)@use.cc calls operator|(Flags,Flags)@q.cc",
      "named(const char *,const g::QueryQuark &)@use.cc calls operator!=(const QueryQuark &,const QueryQuark &)@q.cc"},
     {"owned(g::OwnershipType)@use.cc calls operator!=(const QueryQuark &,const QueryQuark &)@q.cc"}},
    {"an integer literal is of the first type of its suffix's list that holds its value: a hexadecimal one may "
     "be unsigned, a decimal one never",
     {{"n.h", "void put(int v);\nvoid put(unsigned int v);\nvoid put(long v);\nvoid put(unsigned long v);\n"},
      {"n.cc", "#include \"n.h\"\nvoid put(int v) {}\nvoid put(unsigned int v) {}\nvoid put(long v) {}\n"
               "void put(unsigned long v) {}\n"},
      {"use.cc", "#include \"n.h\"\nvoid top() { put(2147483647); }\nvoid bit() { put(0x80000000); }\n"
                 "void big() { put(3000000000); }\nvoid all() { put(0xffffffffffffffffU); }\n"
                 "void sep() { put(0x1'0000'0000); }\n"}},
     {"top@use.cc calls put(int)@n.cc", "bit@use.cc calls put(unsigned int)@n.cc", "big@use.cc calls put(long)@n.cc",
      "all@use.cc calls put(unsigned long)@n.cc", "sep@use.cc calls put(long)@n.cc"},
     {"bit@use.cc calls put(int)@n.cc", "big@use.cc calls put(int)@n.cc", "all@use.cc calls put(unsigned int)@n.cc"}},
    {"no argument converts through an explicit constructor",
     {{"c.h", "struct Id {\n  explicit Id(int v);\n};\nstruct Num {\n  Num(int v);\n};\n"
              "void ex(const Id& i);\nvoid ex(const Num& n);\n"},
      {"c.cc", "#include \"c.h\"\nId::Id(int v) {}\nNum::Num(int v) {}\nvoid ex(const Id& i) {}\nvoid ex(const Num& n) {}\n"},
      {"use.cc", "#include \"c.h\"\nvoid use() { ex(3); }\n"}},
     {"use@use.cc calls ex(const Num &)@c.cc"},
     {"use@use.cc calls ex(const Id &)@c.cc"}},
    {"a scoped enumerator promotes to no number: the class constructed from it takes it",
     {{"m.h", "enum class Mode { A, B };\nstruct Val {\n  Val(Mode m);\n};\nvoid s(int v);\nvoid s(const Val& v);\n"},
      {"m.cc", "#include \"m.h\"\nVal::Val(Mode m) {}\nvoid s(int v) {}\nvoid s(const Val& v) {}\n"},
      {"use.cc", "#include \"m.h\"\nvoid use() { s(Mode::B); }\n"}},
     {"use@use.cc calls s(const Val &)@m.cc"},
     {"use@use.cc calls s(int)@m.cc"}},
    {"a derived pointer or reference reaches the nearest base, and a base before void *",
     {{"n.h", "struct Node {};\nstruct Expr : Node {};\nstruct Bin : Expr {};\nvoid show(Node* n);\nvoid show(Expr* e);\n"
              "void put(const void* p);\nvoid put(const Node* n);\nvoid ref(const Node& n);\nvoid ref(const Expr& e);\n"},
      {"n.cc", "#include \"n.h\"\nvoid show(Node* n) {}\nvoid show(Expr* e) {}\nvoid put(const void* p) {}\n"
               "void put(const Node* n) {}\nvoid ref(const Node& n) {}\nvoid ref(const Expr& e) {}\n"},
      {"use.cc", "#include \"n.h\"\nvoid use(Bin* bp, Bin& b) {\n  show(bp);\n  put(bp);\n  ref(b);\n}\n"}},
     {"use(Bin *,Bin &)@use.cc calls show(Expr *)@n.cc", "use(Bin *,Bin &)@use.cc calls put(const Node *)@n.cc",
      "use(Bin *,Bin &)@use.cc calls ref(const Expr &)@n.cc"},
     {"use(Bin *,Bin &)@use.cc calls show(Node *)@n.cc", "use(Bin *,Bin &)@use.cc calls put(const void *)@n.cc",
      "use(Bin *,Bin &)@use.cc calls ref(const Node &)@n.cc"}},
    {"a string stream converts only along its own hierarchy",
     {{"l.h", "#include <istream>\n#include <ostream>\nbool load(const char* p, unsigned n);\n"
              "bool load(std::istream& in, unsigned n);\nbool load(std::wistream& in, unsigned n);\n"
              "class Writer {\n public:\n  virtual void put(int v) = 0;\n};\nvoid save(Writer& w);\nvoid save(std::ostream& o);\n"},
      {"l.cc", "#include \"l.h\"\nbool load(const char* p, unsigned n) { return false; }\n"
               "bool load(std::istream& in, unsigned n) { return true; }\nbool load(std::wistream& in, unsigned n) { return true; }\n"
               "void save(Writer& w) {}\nvoid save(std::ostream& o) {}\n"},
      {"use.cc", "#include \"l.h\"\n#include <sstream>\nvoid narrow() {\n  std::istringstream in(\"x\");\n  load(in, 1u);\n}\n"
                 "void wide() {\n  std::basic_istringstream<wchar_t> in(L\"x\");\n  load(in, 1u);\n}\n"
                 "void out() {\n  std::ostringstream o;\n  save(o);\n}\n"}},
     {"narrow@use.cc calls load(std::istream &,unsigned)@l.cc", "wide@use.cc calls load(std::wistream &,unsigned)@l.cc",
      "out@use.cc calls save(std::ostream &)@l.cc"},
     {"narrow@use.cc calls load(std::wistream &,unsigned)@l.cc", "narrow@use.cc calls load(const char *,unsigned)@l.cc",
      "wide@use.cc calls load(const char *,unsigned)@l.cc", "wide@use.cc calls load(std::istream &,unsigned)@l.cc",
      "out@use.cc calls save(Writer &)@l.cc"}},
    {"a conditional of two types is of their common type, a value",
     {{"s.h", "void set(const char* p);\nvoid set(int v);\nvoid set(unsigned v);\nvoid set(double v);\nvoid set(float v);\n"},
      {"s.cc", "#include \"s.h\"\nvoid set(const char* p) {}\nvoid set(int v) {}\nvoid set(unsigned v) {}\n"
               "void set(double v) {}\nvoid set(float v) {}\n"},
      {"use.cc", "#include \"s.h\"\nbool b = true;\nvoid mixed() {\n  int i = 1;\n  double d = 2;\n  set(b ? i : d);\n}\n"
                 "void literals() { set(b ? 1 : 2u); }\nvoid number() {\n  float f = 1;\n  set(b ? f : 1);\n}\n"
                 "void small() {\n  short s = 1;\n  char c = 'c';\n  set(b ? s : c);\n}\n"
                 "void pointer() {\n  char* p = nullptr;\n  set(b ? p : nullptr);\n}\n"}},
     {"mixed@use.cc calls set(double)@s.cc", "literals@use.cc calls set(unsigned)@s.cc", "number@use.cc calls set(float)@s.cc",
      "small@use.cc calls set(int)@s.cc", "pointer@use.cc calls set(const char *)@s.cc"},
     {"mixed@use.cc calls set(int)@s.cc", "literals@use.cc calls set(int)@s.cc", "number@use.cc calls set(int)@s.cc",
      "mixed@use.cc calls set(const char *)@s.cc", "literals@use.cc calls set(const char *)@s.cc",
      "number@use.cc calls set(const char *)@s.cc", "small@use.cc calls set(const char *)@s.cc",
      "pointer@use.cc calls set(int)@s.cc"}},
    {"an operator on numbers gives the type the language gives it: promoted, a size, the usual conversions",
     {{"p.h", "void put(char* p);\nvoid put(int v);\nvoid put(unsigned long v);\nvoid put(unsigned long long v);\n"},
      {"p.cc", "#include \"p.h\"\nvoid put(char* p) {}\nvoid put(int v) {}\nvoid put(unsigned long v) {}\n"
               "void put(unsigned long long v) {}\n"},
      {"use.cc", "#include \"p.h\"\nvoid negate() {\n  unsigned char c = 1;\n  put(-c);\n}\n"
                 "void invert() {\n  unsigned short s = 1;\n  put(~s);\n}\nvoid shift() {\n  short i = 1;\n  put(i << 1);\n}\n"
                 "void size() { put(sizeof(int)); }\n"
                 "void wide() {\n  unsigned long u = 1;\n  long long l = 2;\n  put(u + l);\n}\n"}},
     {"negate@use.cc calls put(int)@p.cc", "invert@use.cc calls put(int)@p.cc", "shift@use.cc calls put(int)@p.cc",
      "size@use.cc calls put(unsigned long)@p.cc", "wide@use.cc calls put(unsigned long long)@p.cc"},
     {"negate@use.cc calls put(char *)@p.cc", "invert@use.cc calls put(char *)@p.cc", "shift@use.cc calls put(char *)@p.cc",
      "size@use.cc calls put(char *)@p.cc", "wide@use.cc calls put(unsigned long)@p.cc",
      "wide@use.cc calls put(char *)@p.cc"}},
    {"NULL is a long, a null pointer no number, an enumeration no string",
     {{"n.h", "#include <cstddef>\n#include <string>\n#include <string_view>\nenum class Mode { Off, On };\n"
              "void take(void* p);\nvoid take(long v);\nvoid opt(short v);\nvoid opt(...);\n"
              "void name(char c);\nvoid name(std::string_view s);\nvoid text(const std::string& s);\nvoid text(...);\n"},
      {"n.cc", "#include \"n.h\"\nvoid take(void* p) {}\nvoid take(long v) {}\nvoid opt(short v) {}\nvoid opt(...) {}\n"
               "void name(char c) {}\nvoid name(std::string_view s) {}\nvoid text(const std::string& s) {}\n"
               "void text(...) {}\n"},
      {"use.cc", "#include \"n.h\"\nvoid null() { take(NULL); }\nvoid none() { opt(nullptr); }\n"
                 "void view() { name(nullptr); }\nvoid mode() { text(Mode::On); }\n"}},
     {"null@use.cc calls take(long)@n.cc", "none@use.cc calls opt(...)@n.cc",
      "view@use.cc calls name(std::string_view)@n.cc", "mode@use.cc calls text(...)@n.cc"},
     {"null@use.cc calls take(void *)@n.cc", "none@use.cc calls opt(short)@n.cc", "view@use.cc calls name(char)@n.cc",
      "mode@use.cc calls text(const std::string &)@n.cc"}},
    {"an assignment's right operand of many items chooses as an argument of them does; a string joined is a string",
     {{"v.h", "#include <string>\nclass Value {\n public:\n  Value& operator=(int v);\n  Value& operator=(double v);\n"
              "  Value& operator=(bool v);\n};\nvoid put(const char* p);\nvoid put(const std::string& s);\n"},
      {"v.cc", "#include \"v.h\"\nValue& Value::operator=(int v) { return *this; }\n"
               "Value& Value::operator=(double v) { return *this; }\nValue& Value::operator=(bool v) { return *this; }\n"
               "void put(const char* p) {}\nvoid put(const std::string& s) {}\n"},
      {"use.cc", "#include \"v.h\"\nvoid mixed(bool b, int i, double d) {\n  Value v;\n  v = b ? i : d;\n}\n"
                 "void compared(int i) {\n  Value v;\n  v = i == 1;\n}\nvoid joined(const std::string& s) { put(s + \"x\"); }\n"}},
     {"mixed(bool,int,double)@use.cc calls Value::operator=(double)@v.cc",
      "compared(int)@use.cc calls Value::operator=(bool)@v.cc",
      "joined(const std::string &)@use.cc calls put(const std::string &)@v.cc"},
     {"mixed(bool,int,double)@use.cc calls Value::operator=(int)@v.cc",
      "compared(int)@use.cc calls Value::operator=(int)@v.cc",
      "joined(const std::string &)@use.cc calls put(const char *)@v.cc"}},
    {"a wide character promotes to the first type that holds it: char32_t to unsigned int, wchar_t to int",
     {{"c.h", "void code(int v);\nvoid code(unsigned v);\n"},
      {"c.cc", "#include \"c.h\"\nvoid code(int v) {}\nvoid code(unsigned v) {}\n"},
      {"use.cc", "#include \"c.h\"\nvoid utf32() { code(U'x'); }\nvoid wide() { code(L'x'); }\n"}},
     {"utf32@use.cc calls code(unsigned)@c.cc", "wide@use.cc calls code(int)@c.cc"},
     {"utf32@use.cc calls code(int)@c.cc", "wide@use.cc calls code(unsigned)@c.cc"}},
    {"a pointer converts to no number, and one to a type the project does not define may point to characters",
     {{"loc.h", "class Loc {\n public:\n  Loc& lon(double v);\n  Loc& lon(const char* s);\n};\n"
                "class Opts {\n public:\n  void set(const char* k, bool v);\n  void set(const char* k, const char* v);\n};\n"
                "long size(int fd);\nlong size(const char* name);\n"},
      {"loc.cc", "#include \"loc.h\"\nLoc& Loc::lon(double v) { return *this; }\nLoc& Loc::lon(const char* s) { return *this; }\n"
                 "void Opts::set(const char* k, bool v) {}\nvoid Opts::set(const char* k, const char* v) {}\n"
                 "long size(int fd) { return 0; }\nlong size(const char* name) { return 0; }\n"},
      {"use.cc", "#include \"loc.h\"\n"
                 "template <class F> void each(const Ch** a, F&& f) { f(a[0]); }\n"
                 "void attrs(Loc& l, Opts& o, const Ch* value) {\n  l.lon(value);\n  o.set(\"v\", value);\n"
                 "  size(value);\n}\n"
                 "void parse(const Ch** a) {\n  Loc l;\n  each(a, [&l](const Ch* v) { l.lon(v); });\n}\n"}},
     {"attrs(Loc &,Opts &,const Ch *)@use.cc calls Loc::lon(const char *)@loc.cc",
      "attrs(Loc &,Opts &,const Ch *)@use.cc calls Opts::set(const char *,const char *)@loc.cc",
      "attrs(Loc &,Opts &,const Ch *)@use.cc calls size(const char *)@loc.cc",
      "parse(const Ch * *)@use.cc calls Loc::lon(const char *)@loc.cc"},
     {"attrs(Loc &,Opts &,const Ch *)@use.cc calls Loc::lon(double)@loc.cc",
      "attrs(Loc &,Opts &,const Ch *)@use.cc calls Opts::set(const char *,bool)@loc.cc",
      "attrs(Loc &,Opts &,const Ch *)@use.cc calls size(int)@loc.cc",
      "parse(const Ch * *)@use.cc calls Loc::lon(double)@loc.cc"}},
    {"an enumeration converts to no pointer and a pointer to no enumeration: \"...\" takes them",
     {{"e.h", "enum Color { Red, Green };\nenum class Mode { Off, On };\nvoid mk(Color c);\nvoid mk(...);\n"
              "void at(const void* p, int n);\nvoid at(...);\n"},
      {"e.cc", "#include \"e.h\"\nvoid mk(Color c) {}\nvoid mk(...) {}\nvoid at(const void* p, int n) {}\nvoid at(...) {}\n"},
      {"use.cc", "#include \"e.h\"\nvoid text(const char* s) { mk(s); }\nvoid scoped() { at(Mode::On, 1); }\n"
                 "void plain() { at(Green, 1); }\n"}},
     {"text(const char *)@use.cc calls mk(...)@e.cc", "scoped@use.cc calls at(...)@e.cc", "plain@use.cc calls at(...)@e.cc"},
     {"text(const char *)@use.cc calls mk(Color)@e.cc", "scoped@use.cc calls at(const void *,int)@e.cc",
      "plain@use.cc calls at(const void *,int)@e.cc"}},
};

// A type is the class the code declares, found from where its name is
// written: two classes of one name in two scopes are two types, and free
// overloads that differ only there are two functions.
const FactsFixture kScopedTypeFixtures[] = {
    {"a class's member typedef is its own class's, by scope: a member function's result of it is that type, "
     "beside a class of the same name in another namespace",
     {{"t.h", "struct Foo {};\nstruct Bar {};\nvoid show(Foo f);\nvoid show(Bar b);\n"
              "namespace a {\nstruct Opt {\n  typedef Foo Ptr;\n  Ptr get() const;\n};\n}\n"
              "namespace b {\nstruct Opt {\n  typedef Bar Ptr;\n  Ptr get() const;\n};\n}\n"},
      {"t.cc", "#include \"t.h\"\nvoid show(Foo f) {}\nvoid show(Bar b) {}\nnamespace a {\nOpt::Ptr Opt::get() const { return Ptr(); }\n}\n"
               "namespace b {\nOpt::Ptr Opt::get() const { return Ptr(); }\n}\n"},
      {"u.cc", "#include \"t.h\"\nvoid useA(const a::Opt& o) { show(o.get()); }\nvoid useB(const b::Opt& o) { show(o.get()); }\n"}},
     {"useA(const a::Opt &)@u.cc calls show(Foo)@t.cc", "useB(const b::Opt &)@u.cc calls show(Bar)@t.cc"},
     {"useA(const a::Opt &)@u.cc calls show(Bar)@t.cc", "useB(const b::Opt &)@u.cc calls show(Foo)@t.cc"}},
    {"a parameter list that names a typedef where the definition writes its type is the definition's",
     {{"s.h", "struct String {};\ntypedef wchar_t wch;\nvoid put(String& s, wch c);\nvoid put(String& s, const char* p);\n"},
      {"s.cc", "#include \"s.h\"\nvoid put(String& s, wchar_t c) {}\nvoid put(String& s, const char* p) {}\n"},
      {"u.cc", "#include \"s.h\"\nvoid one(String& s, wch c) { put(s, c); }\nvoid two(String& s) { put(s, L'x'); }\n"}},
     {"one(String &,wch)@u.cc calls put(String &,wchar_t)@s.cc", "two(String &)@u.cc calls put(String &,wchar_t)@s.cc"},
     {"one(String &,wch)@u.cc calls put(String &,wch)@?", "two(String &)@u.cc calls put(String &,wch)@?"}},
    {"a function a file defines twice, once through a typedef its branches take for another type, is one "
     "function: a call reaches the one whose declaration the typedef's own file agrees with",
     {{"c.h", "#define WIDE 1\ntypedef wchar_t jwc;\n"},
      {"s.h", "struct String {};\nString& operator<<(String& s, wchar_t c);\n#if ! WIDE\n"
              "String& operator<<(String& s, jwc c);\n#endif\n"},
      {"s.cc", "#include \"s.h\"\n#if ! WIDE\nString& operator<<(String& s, jwc c) { return s; }\n#endif\n"
               "String& operator<<(String& s, wchar_t c) { return s; }\n"},
      {"u.cc", "#include \"c.h\"\n#include \"s.h\"\nvoid add(String& r, int code) { r << (jwc) code; }\n"}},
     {"add(String &,int)@u.cc calls operator<<(String &,wchar_t)@s.cc"},
     {"add(String &,int)@u.cc calls operator<<(String &,jwc)@s.cc"}},
    {"a typedef of a template's instance in a namespace is that instance: its non-template overload beats the "
     "template, its element is the argument's type, and two such typedefs are two types",
     {{"v.h", "namespace ar {\ntemplate <class T> class Vec {\n public:\n  T& operator[](long i);\n"
              "  const T& operator[](long i) const;\n};\nstruct Big { Big(long a); };\nstruct Mod { Mod(long a); };\n"
              "typedef Vec<Big> vec_Big;\ntypedef Vec<Mod> vec_Mod;\ntemplate <class T> void clear(Vec<T>& x) {}\n"
              "void clear(vec_Big& x);\nvoid conv(Big& x, long a);\nvoid conv(Mod& x, const Big& a);\n"
              "void cv(vec_Big& x, const vec_Mod& a);\nvoid cv(vec_Mod& x, const vec_Big& a);\n}\n"},
      {"v.cc", "#include \"v.h\"\nnamespace ar {\nvoid clear(vec_Big& x) {}\nvoid conv(Big& x, long a) {}\n"
               "void conv(Mod& x, const Big& a) {}\nvoid cv(vec_Big& x, const vec_Mod& a) {}\n"
               "void cv(vec_Mod& x, const vec_Big& a) {}\n}\n"},
      {"use.cc", "#include \"v.h\"\nnamespace ar {\nvoid wipe(vec_Big& v) { clear(v); }\n"
                 "void down(vec_Mod& x, const vec_Big& a) { conv(x[0], a[0]); }\n"
                 "void both(vec_Big& v, vec_Mod& m) {\n  cv(v, m);\n  cv(m, v);\n}\n}\n"
                 "void outside(ar::vec_Big& v) { clear(v); }\n"}},
     {"wipe(vec_Big &)@use.cc calls clear(vec_Big &)@v.cc", "outside(ar::vec_Big &)@use.cc calls clear(vec_Big &)@v.cc",
      "down(vec_Mod &,const vec_Big &)@use.cc calls conv(Mod &,const Big &)@v.cc",
      "both(vec_Big &,vec_Mod &)@use.cc calls cv(vec_Big &,const vec_Mod &)@v.cc",
      "both(vec_Big &,vec_Mod &)@use.cc calls cv(vec_Mod &,const vec_Big &)@v.cc"},
     {"wipe(vec_Big &)@use.cc calls clear(Vec<T> &)@v.h", "outside(ar::vec_Big &)@use.cc calls clear(Vec<T> &)@v.h",
      "down(vec_Mod &,const vec_Big &)@use.cc calls conv(Big &,long)@v.cc"}},
    {"typedefs and aliases of one name in two namespaces are two types: each names its own namespace's class, "
     "as a parameter, an object whose member is called, or written alone inside its namespace",
     {{"t.h", "namespace a { struct M { int run(); }; typedef M Index; using Alias = M; }\n"
              "namespace b { struct N { int up(); }; typedef N Index; using Alias = N; }\n"
              "void k(a::Index x);\nvoid k(b::Index x);\nvoid j(const a::Alias& x);\nvoid j(const b::Alias& x);\n"},
      {"t.cc", "#include \"t.h\"\nint a::M::run() { return 0; }\nint b::N::up() { return 0; }\n"
               "void k(a::Index x) {}\nvoid k(b::Index x) {}\nvoid j(const a::Alias& x) {}\nvoid j(const b::Alias& x) {}\n"},
      {"u.cc", "#include \"t.h\"\nvoid qa(a::Index x) { k(x); x.run(); }\nvoid qb(b::Index y) { k(y); y.up(); }\n"
               "namespace b { void inb(Index z, Alias w) { k(z); j(w); z.up(); } }\n"
               "namespace a { void ina(Index z, Alias w) { k(z); j(w); z.run(); } }\n"
               "void whole(::a::Alias p, ::b::Alias q) { j(p); q.up(); }\n"}},
     {"qa(a::Index)@u.cc calls k(a::Index)@t.cc", "qa(a::Index)@u.cc calls a::M::run@t.cc",
      "qb(b::Index)@u.cc calls k(b::Index)@t.cc", "qb(b::Index)@u.cc calls b::N::up@t.cc",
      "inb(Index,Alias)@u.cc calls k(b::Index)@t.cc", "inb(Index,Alias)@u.cc calls j(const b::Alias &)@t.cc",
      "inb(Index,Alias)@u.cc calls b::N::up@t.cc", "ina(Index,Alias)@u.cc calls k(a::Index)@t.cc",
      "ina(Index,Alias)@u.cc calls j(const a::Alias &)@t.cc", "ina(Index,Alias)@u.cc calls a::M::run@t.cc",
      "whole(::a::Alias,::b::Alias)@u.cc calls j(const a::Alias &)@t.cc",
      "whole(::a::Alias,::b::Alias)@u.cc calls b::N::up@t.cc"},
     {"qb(b::Index)@u.cc calls k(a::Index)@t.cc", "inb(Index,Alias)@u.cc calls k(a::Index)@t.cc",
      "inb(Index,Alias)@u.cc calls j(const a::Alias &)@t.cc", "ina(Index,Alias)@u.cc calls k(b::Index)@t.cc",
      "ina(Index,Alias)@u.cc calls j(const b::Alias &)@t.cc"}},
    {"typedefs of a number of one name in two namespaces are each their own number, qualified or written alone",
     {{"t.h", "namespace x { typedef int Num; }\nnamespace y { typedef double Num; }\nvoid g(int v);\nvoid g(double v);\n"},
      {"t.cc", "#include \"t.h\"\nvoid g(int v) {}\nvoid g(double v) {}\n"},
      {"u.cc", "#include \"t.h\"\nvoid ux(x::Num n) { g(n); }\nvoid uy(y::Num n) { g(n); }\n"
               "namespace y { void iny(Num n) { g(n); } }\nnamespace x { void inx(Num n) { g(n); } }\n"}},
     {"ux(x::Num)@u.cc calls g(int)@t.cc", "uy(y::Num)@u.cc calls g(double)@t.cc", "iny(Num)@u.cc calls g(double)@t.cc",
      "inx(Num)@u.cc calls g(int)@t.cc"},
     {"uy(y::Num)@u.cc calls g(int)@t.cc", "iny(Num)@u.cc calls g(int)@t.cc"}},
    {"a number reaches the overload of the class whose constructor takes it, not the other class of its name",
     {{"v.h", "namespace b { struct Val { int x; }; }\nnamespace a { struct Val { Val(int v); }; }\n"
              "void k(b::Val v);\nvoid k(a::Val v);\n"},
      {"v.cc", "#include \"v.h\"\nvoid k(b::Val v) {}\nvoid k(a::Val v) {}\n"},
      {"use.cc", "#include \"v.h\"\nvoid use() { k(1); }\n"}},
     {"use@use.cc calls k(a::Val)@v.cc", "fn k(b::Val)@v.cc"},
     {"use@use.cc calls k(b::Val)@v.cc"}},
    {"overloads only declared, taking classes of one name in two namespaces, are two functions",
     {{"o.h", "namespace a { struct Opt {}; }\nnamespace b { struct Opt {}; }\nvoid h(const a::Opt& o);\n"
              "void h(const b::Opt& o);\nvoid g(a::Opt* o);\nvoid g(const void* p);\n"},
      {"use.cc", "#include \"o.h\"\nvoid use() {\n  a::Opt ao;\n  b::Opt bo;\n  h(ao);\n  h(bo);\n  g(&bo);\n}\n"}},
     {"use@use.cc calls h(const a::Opt &)@?", "use@use.cc calls h(const b::Opt &)@?", "use@use.cc calls g(const void *)@?"},
     {"use@use.cc calls g(a::Opt *)@?"}},
    {"overloads only declared in a header that shows no C++, taking pointers to two classes, are two functions",
     {{"n.h", "struct Node { int a; };\nstruct Other { int b; };\nvoid show(Node* n);\nvoid show(Other* o);\n"},
      {"use.cc", "#include \"n.h\"\nvoid use(Node* n) { show(n); }\n"}},
     {"use(Node *)@use.cc calls show(Node *)@?", "fn show(Other *)@?"},
     {}},
    {"a class's enumeration and another class's enumeration of one name are two types, also where only declared",
     {{"e.h", "struct P {\n  enum value { A };\n};\nstruct Q {\n  enum value { B };\n};\nvoid f(P::value v);\n"
              "void f(Q::value v);\n"},
      {"use.cc", "#include \"e.h\"\nvoid p() { f(P::A); }\nvoid q() { f(Q::B); }\n"}},
     {"p@use.cc calls f(P::value)@?", "q@use.cc calls f(Q::value)@?"},
     {"p@use.cc calls f(Q::value)@?", "q@use.cc calls f(P::value)@?"}},
    {"an enumerator of another namespace's enumeration of one name promotes to a number; its own namespace's is the enumeration",
     {{"c.h", "namespace a {\nenum Color { Red };\nvoid paint(Color c);\nvoid paint(long v);\n}\n"
              "namespace b {\nenum Color { Green };\n}\n"},
      {"c.cc", "#include \"c.h\"\nnamespace a {\nvoid paint(Color c) {}\nvoid paint(long v) {}\n}\n"},
      {"use.cc", "#include \"c.h\"\nvoid other() { a::paint(b::Green); }\nvoid own() { a::paint(a::Red); }\n"}},
     {"other@use.cc calls paint(long)@c.cc", "own@use.cc calls paint(Color)@c.cc"},
     {"other@use.cc calls paint(Color)@c.cc", "own@use.cc calls paint(long)@c.cc"}},
    {"an enumerator named in two namespaces' enumerations is the one of the namespace written, or of the call's own",
     {{"c.h", "namespace a {\nenum Color { Red, Blue };\nvoid paint(Color c);\nvoid paint(long v);\n}\n"
              "namespace b {\nenum Color { Red };\n}\n"},
      {"c.cc", "#include \"c.h\"\nnamespace a {\nvoid paint(Color c) {}\nvoid paint(long v) {}\n}\n"
               "void here() { a::paint(b::Red); }\n"},
      {"use.cc", "#include \"c.h\"\nvoid other() { a::paint(b::Red); }\nvoid own() { a::paint(a::Blue); }\n"
                 "namespace a {\nvoid inside() { paint(Red); }\n}\n"}},
     {"here@c.cc calls paint(long)@c.cc", "other@use.cc calls paint(long)@c.cc", "own@use.cc calls paint(Color)@c.cc",
      "inside@use.cc calls paint(Color)@c.cc"},
     {"here@c.cc calls paint(Color)@c.cc", "other@use.cc calls paint(Color)@c.cc", "inside@use.cc calls paint(long)@c.cc"}},
    {"of two enumerations of one name, only the scoped one converts to no number",
     {{"m.h", "namespace a {\nenum Mode { On };\n}\nnamespace b {\nenum class Mode { Off };\n}\n"
              "struct Val {\n  Val(b::Mode m);\n};\nvoid s(int v);\nvoid s(const Val& v);\n"},
      {"m.cc", "#include \"m.h\"\nVal::Val(b::Mode m) {}\nvoid s(int v) {}\nvoid s(const Val& v) {}\n"},
      {"use.cc", "#include \"m.h\"\nvoid plain() { s(a::On); }\nvoid scoped() { s(b::Mode::Off); }\n"}},
     {"plain@use.cc calls s(int)@m.cc", "scoped@use.cc calls s(const Val &)@m.cc"},
     {"plain@use.cc calls s(const Val &)@m.cc", "scoped@use.cc calls s(int)@m.cc"}},
    {"overloads only declared, taking enumerations of one name in two namespaces, are two functions",
     {{"e.h", "namespace a {\nenum Color { Red };\n}\nnamespace b {\nenum Color { Green };\n}\n"
              "void mark(a::Color c);\nvoid mark(b::Color c);\n"},
      {"use.cc", "#include \"e.h\"\nvoid ma() { mark(a::Red); }\nvoid mb() { mark(b::Green); }\n"}},
     {"ma@use.cc calls mark(a::Color)@?", "mb@use.cc calls mark(b::Color)@?"},
     {"ma@use.cc calls mark(b::Color)@?", "mb@use.cc calls mark(a::Color)@?"}},
    {"a std::string reaches a project class's overload only through a constructor that takes one",
     {{"s.h", "#include <string>\nstruct Path { Path(const std::string& s); };\nstruct Tag { Tag(int v); };\n"
              "struct Key { explicit Key(const std::string& s); };\nvoid put(const Path& p);\nvoid put(int v);\n"
              "void tag(const Tag& t);\nvoid tag(const Path& p);\nvoid key(const Key& k);\nvoid key(const Path& p);\n"},
      {"s.cc", "#include \"s.h\"\nvoid put(const Path& p) {}\nvoid put(int v) {}\nvoid tag(const Tag& t) {}\n"
               "void tag(const Path& p) {}\nvoid key(const Key& k) {}\nvoid key(const Path& p) {}\n"},
      {"use.cc", "#include \"s.h\"\nvoid use(const std::string& s) {\n  put(s);\n  tag(s);\n  key(s);\n}\n"}},
     {"use(const std::string &)@use.cc calls put(const Path &)@s.cc", "use(const std::string &)@use.cc calls tag(const Path &)@s.cc",
      "use(const std::string &)@use.cc calls key(const Path &)@s.cc"},
     {"use(const std::string &)@use.cc calls tag(const Tag &)@s.cc", "use(const std::string &)@use.cc calls key(const Key &)@s.cc",
      "use(const std::string &)@use.cc calls put(int)@s.cc"}},
    {"a class named alone in a call's argument is the class the calling function's scope finds: its class's or its "
     "namespace's",
     {{"t.h", "struct Val {};\nnamespace b { struct Val {}; struct Outer { struct Val {}; void m(Val v); }; }\n"
              "void k(::Val v);\nvoid k(b::Val v);\nvoid k(b::Outer::Val v);\n"},
      {"t.cc", "#include \"t.h\"\nvoid k(::Val v) {}\nvoid k(b::Val v) {}\nvoid k(b::Outer::Val v) {}\n"},
      {"u.cc", "#include \"t.h\"\nnamespace b {\nvoid Outer::m(Val v) { k(v); }\nvoid f(Val v) { k(v); }\n}\n"
               "void g(Val v) { k(v); }\n"}},
     {"b::Outer::m(Val)@u.cc calls k(b::Outer::Val)@t.cc", "f(Val)@u.cc calls k(b::Val)@t.cc",
      "g(Val)@u.cc calls k(::Val)@t.cc"},
     {"b::Outer::m(Val)@u.cc calls k(::Val)@t.cc", "b::Outer::m(Val)@u.cc calls k(b::Val)@t.cc",
      "f(Val)@u.cc calls k(::Val)@t.cc", "g(Val)@u.cc calls k(b::Val)@t.cc"}},
    {"a class named alone after a using directive is its namespace's, not another namespace's of the name",
     {{"t.h", "namespace a { struct Val {}; }\nnamespace b { struct Val {}; }\nvoid k(a::Val v);\nvoid k(b::Val v);\n"},
      {"t.cc", "#include \"t.h\"\nvoid k(a::Val v) {}\nvoid k(b::Val v) {}\n"},
      {"u.cc", "#include \"t.h\"\nusing namespace b;\nvoid z() {\n  Val q;\n  k(q);\n}\n"}},
     {"z@u.cc calls k(b::Val)@t.cc"},
     {"z@u.cc calls k(a::Val)@t.cc"}},
    {"two class templates of one name in two namespaces are two types, wherever their instance is written",
     {{"t.h", "namespace a { template <class T> struct Box {}; }\n"
              "namespace b { template <class T> struct Box { Box(int v); }; void inB(Box<int> q); }\n"
              "void k(a::Box<int> x);\nvoid k(b::Box<int> x);\n"},
      {"t.cc", "#include \"t.h\"\nvoid k(a::Box<int> x) {}\nvoid k(b::Box<int> x) {}\n"},
      {"u.cc", "#include \"t.h\"\nvoid one() { k(1); }\nnamespace b { void inB(Box<int> q) { k(q); } }\n"
               "void own(a::Box<int> q) { k(q); }\nusing namespace b;\nvoid made() { k(Box<int>()); }\n"}},
     {"one@u.cc calls k(b::Box<int>)@t.cc", "inB(Box<int>)@u.cc calls k(b::Box<int>)@t.cc",
      "own(a::Box<int>)@u.cc calls k(a::Box<int>)@t.cc", "made@u.cc calls k(b::Box<int>)@t.cc"},
     {"one@u.cc calls k(a::Box<int>)@t.cc", "inB(Box<int>)@u.cc calls k(a::Box<int>)@t.cc",
      "made@u.cc calls k(a::Box<int>)@t.cc"}},
    {"one template's instances over classes of one name in two namespaces are two types, and two functions where "
     "only declared",
     {{"v.h", "namespace a { struct Val {}; }\nnamespace b { struct Val {}; }\ntemplate <class T> struct Vec {};\n"
              "void v(Vec<a::Val> x);\nvoid v(Vec<b::Val> x);\nvoid p(Vec<Vec<a::Val> > x);\n"
              "void p(Vec<Vec<b::Val> > x);\n"},
      {"use.cc", "#include \"v.h\"\nnamespace b {\nvoid inB(Vec<Val> q) { v(q); }\n"
                 "void nested(Vec<Vec<Val> > q) { p(q); }\n}\nvoid out(Vec<a::Val> q) { v(q); }\n"}},
     {"fn v(Vec<a::Val>)@?", "fn v(Vec<b::Val>)@?", "inB(Vec<Val>)@use.cc calls v(Vec<b::Val>)@?",
      "nested(Vec<Vec<Val>>)@use.cc calls p(Vec<Vec<b::Val>>)@?", "out(Vec<a::Val>)@use.cc calls v(Vec<a::Val>)@?"},
     {"inB(Vec<Val>)@use.cc calls v(Vec<a::Val>)@?", "nested(Vec<Vec<Val>>)@use.cc calls p(Vec<Vec<a::Val>>)@?"}},
    {"a template's type parameter named like a class of the project is the parameter: a function template's own, "
     "and a class template's its instance fixes",
     {{"t.h", "struct T {};\nstruct Other { Other(int v); };\n"
              "template <class T> struct Vec {\n  void add(const T& x);\n  void add(const Other& o);\n};\n"
              "struct Node {};\ntemplate <class Node> void show(Node* n);\nvoid show(const void* p);\n"},
      {"t.cc", "#include \"t.h\"\nvoid show(const void* p) {}\ntemplate <class Node> void show(Node* n) {}\n"},
      {"u.cc", "#include \"t.h\"\nvoid one(Vec<int>& v) { v.add(1); }\nvoid two(Other* o) { show(o); }\n"}},
     {"one(Vec<int> &)@u.cc calls Vec::add(const T &)@?", "two(Other *)@u.cc calls show(Node *)@t.cc"},
     {"one(Vec<int> &)@u.cc calls Vec::add(const Other &)@?", "two(Other *)@u.cc calls show(const void *)@t.cc"}},
    {"a library template's instances over classes of one name in two namespaces are two types, and two functions "
     "where only declared",
     {{"t.h", "#include <map>\n#include <memory>\n#include <string>\n#include <vector>\n"
              "namespace a { struct Val {}; struct X {}; struct Y {}; }\nnamespace b { struct Val {}; struct X {}; struct Y {}; }\n"
              "void v(std::vector<a::Val> x);\nvoid v(std::vector<b::Val> x);\nvoid p(std::unique_ptr<a::X> x);\n"
              "void p(std::unique_ptr<b::X> x);\nvoid m(const std::map<std::string, a::Y>& x);\n"
              "void m(const std::map<std::string, b::Y>& x);\n"},
      {"u.cc", "#include \"t.h\"\nvoid ua(std::vector<a::Val> q) { v(q); }\nvoid ub(std::vector<b::Val> q) { v(q); }\n"
               "namespace b { void inb(std::vector<Val> q) { v(q); } }\n"
               "void pa(std::unique_ptr<a::X>& q) { p(std::move(q)); }\nvoid pb(std::unique_ptr<b::X>& q) { p(std::move(q)); }\n"
               "void ma(const std::map<std::string, a::Y>& q) { m(q); }\n"
               "void mb(const std::map<std::string, b::Y>& q) { m(q); }\n"}},
     {"fn v(std::vector<a::Val>)@?", "fn v(std::vector<b::Val>)@?", "fn m(const std::map<std::string,b::Y> &)@?",
      "ua(std::vector<a::Val>)@u.cc calls v(std::vector<a::Val>)@?",
      "ub(std::vector<b::Val>)@u.cc calls v(std::vector<b::Val>)@?",
      "inb(std::vector<Val>)@u.cc calls v(std::vector<b::Val>)@?",
      "pa(std::unique_ptr<a::X> &)@u.cc calls p(std::unique_ptr<a::X>)@?",
      "pb(std::unique_ptr<b::X> &)@u.cc calls p(std::unique_ptr<b::X>)@?",
      "ma(const std::map<std::string,a::Y> &)@u.cc calls m(const std::map<std::string,a::Y> &)@?",
      "mb(const std::map<std::string,b::Y> &)@u.cc calls m(const std::map<std::string,b::Y> &)@?"},
     {"ua(std::vector<a::Val>)@u.cc calls v(std::vector<b::Val>)@?",
      "ub(std::vector<b::Val>)@u.cc calls v(std::vector<a::Val>)@?"}},
    {"a type named through an alias or typedef of a namespace or class is its target, by the target's scope",
     {{"t.h", "namespace a { using Id = int; struct Key {}; using K = Key; typedef Key K2; }\n"
              "namespace b { struct Key { Key(int v); }; }\nstruct Item {};\nstruct S { typedef Item value_type; };\n"
              "void f(a::K k);\nvoid f(b::Key k);\nvoid g(S::value_type i);\nvoid g(const char* p);\n"
              "void h(a::Id i);\nvoid h(const char* p);\n"},
      {"t.cc", "#include \"t.h\"\nvoid f(a::K k) {}\nvoid f(b::Key k) {}\nvoid g(S::value_type i) {}\n"
               "void g(const char* p) {}\nvoid h(a::Id i) {}\nvoid h(const char* p) {}\n"},
      {"u.cc", "#include \"t.h\"\nvoid u1(a::Key k) { f(k); }\nnamespace a { void u2(K k) { f(k); } }\n"
               "void u3(Item i) { g(i); }\nvoid u4(a::Id i) { h(i); }\nnamespace b { void u5(Key k) { f(k); } }\n"
               "void u6(a::K2 k) { f(k); }\nvoid u7() { f(1); }\n"}},
     {"u1(a::Key)@u.cc calls f(a::K)@t.cc", "u2(K)@u.cc calls f(a::K)@t.cc", "u3(Item)@u.cc calls g(S::value_type)@t.cc",
      "u4(a::Id)@u.cc calls h(a::Id)@t.cc", "u5(Key)@u.cc calls f(b::Key)@t.cc", "u6(a::K2)@u.cc calls f(a::K)@t.cc",
      "u7@u.cc calls f(b::Key)@t.cc"},
     {"u1(a::Key)@u.cc calls f(b::Key)@t.cc", "u2(K)@u.cc calls f(b::Key)@t.cc", "u5(Key)@u.cc calls f(a::K)@t.cc",
      "u6(a::K2)@u.cc calls f(b::Key)@t.cc", "u7@u.cc calls f(a::K)@t.cc"}},
    {"an enumerator named alone in a qualified call is the one of the namespace each call is written in",
     {{"c.h", "namespace a {\nenum Color { Red };\nvoid paint(Color c);\nvoid paint(long v);\n}\n"
              "namespace b {\nenum Color { Red };\n}\n"},
      {"c.cc", "#include \"c.h\"\nnamespace a {\nvoid paint(Color c) {}\nvoid paint(long v) {}\n}\n"},
      {"u.cc", "#include \"c.h\"\nnamespace b {\nvoid inB() { a::paint(Red); }\n}\nnamespace a {\nvoid inA() { a::paint(Red); }\n}\n"},
      {"v.cc", "#include \"c.h\"\nnamespace a {\nvoid vA() { a::paint(Red); }\n}\nnamespace b {\nvoid vB() { a::paint(Red); }\n}\n"}},
     {"inB@u.cc calls paint(long)@c.cc", "inA@u.cc calls paint(Color)@c.cc", "vB@v.cc calls paint(long)@c.cc",
      "vA@v.cc calls paint(Color)@c.cc"},
     {"inB@u.cc calls paint(Color)@c.cc", "inA@u.cc calls paint(long)@c.cc", "vB@v.cc calls paint(Color)@c.cc",
      "vA@v.cc calls paint(long)@c.cc"}},
    {"an element of a class template's instance named through a typedef is of the result the template declares, "
     "its parameters replaced by the instance's arguments: m[i][j], v(i), m(i, j), m.get(i, j), x.rep[i]",
     {{"t.h", kInstanceHeader},
      {"t.cc", kInstanceSource},
      {"use.cc", "#include \"t.h\"\nusing namespace ar;\nvoid entry(long n) {\n  mat_Big r;\n  clear(r[1][2]);\n"
                 "}\nvoid sum(mat_Big& r, const mat_Big& a, Big t) {\n  add(r[1][2], r[1][2], t);\n"
                 "  add(t, a[1][2], a[2][1]);\n}\nvoid row(mat_Big& r) { clear(r[1]); }\n"
                 "void called(vec_Big& v, mat_Big& m) {\n  clear(v(1));\n  clear(m(1, 2));\n"
                 "  clear(m.get(1, 2));\n}\nvoid member(Poly& x) { clear(x.rep[2]); }\n"}},
     {"entry(long)@use.cc calls clear(Big &)@t.cc",
      "sum(mat_Big &,const mat_Big &,Big)@use.cc calls add(Big &,const Big &,const Big &)@t.cc",
      "row(mat_Big &)@use.cc calls clear(vec_Big &)@t.cc",
      "called(vec_Big &,mat_Big &)@use.cc calls clear(Big &)@t.cc",
      "member(Poly &)@use.cc calls clear(Big &)@t.cc"},
     {"entry(long)@use.cc calls clear(vec_Big &)@t.cc",
      "entry(long)@use.cc calls clear(Vec<T> &)@t.h",
      "sum(mat_Big &,const mat_Big &,Big)@use.cc calls add(Big &,long,const Big &)@t.cc",
      "row(mat_Big &)@use.cc calls clear(Big &)@t.cc",
      "row(mat_Big &)@use.cc calls clear(Vec<T> &)@t.h",
      "called(vec_Big &,mat_Big &)@use.cc calls clear(vec_Big &)@t.cc",
      "called(vec_Big &,mat_Big &)@use.cc calls clear(Vec<T> &)@t.h",
      "member(Poly &)@use.cc calls clear(vec_Big &)@t.cc"}},
    {"a class's typedef of a pointer in a parameter list is its target: a literal reaches it before bool, and a "
     "definition that qualifies a type of its class by the class is the declaration's function, with its defaults",
     {{"t.h", "struct S {\n  typedef const char* Name;\n  void f(Name n);\n  void f(bool v);\n"
              "  void g(const Name& n);\n  void g(bool v);\n  void use(Name n);\n  struct Sel {};\n"
              "  void drop(bool b, Sel* s = 0);\n};\n"},
      {"t.cc", "#include \"t.h\"\nvoid S::f(S::Name n) {}\nvoid S::f(bool v) {}\nvoid S::g(const S::Name& n) {}\n"
               "void S::g(bool v) {}\nvoid S::use(Name n) { f(n); }\nvoid S::drop(bool b, S::Sel* s) {}\n"},
      {"u.cc", "#include \"t.h\"\nvoid lit(S& s) { s.f(\"x\"); }\nvoid flag(S& s) { s.f(true); }\n"
               "void name(S& s, S::Name n) { s.f(n); }\nvoid ref(S& s, const char* p) { s.g(p); }\n"
               "void one(S& s) { s.drop(true); }\n"}},
     {"lit(S &)@u.cc calls S::f(S::Name)@t.cc", "flag(S &)@u.cc calls S::f(bool)@t.cc",
      "name(S &,S::Name)@u.cc calls S::f(S::Name)@t.cc", "ref(S &,const char *)@u.cc calls S::g(const S::Name &)@t.cc",
      "S::use(Name)@t.cc calls S::f(S::Name)@t.cc", "one(S &)@u.cc calls S::drop(bool,S::Sel *)@t.cc"},
     {"lit(S &)@u.cc calls S::f(bool)@t.cc", "ref(S &,const char *)@u.cc calls S::g(bool)@t.cc",
      "fn S::f(Name)@?", "fn S::g(const Name &)@?", "S::use(Name)@t.cc calls S::f(bool)@t.cc"}},
    {"a template's type parameter is no class of its name: an argument, a local or a qualifier of its type is "
     "nothing known, where the class's own are that class",
     {{"t.h", "struct A {\n  static int count();\n  int size() const;\n};\nint take(long n);\nint take(const A& a);\n"},
      {"t.cc", "#include \"t.h\"\nint A::count() { return 0; }\nint A::size() const { return 0; }\n"
               "int take(long n) { return 0; }\nint take(const A& a) { return 0; }\n"},
      {"u.cc", "#include \"t.h\"\ntemplate <class A> int pass(A&& a) { return take(a); }\n"
               "template <class A> int local() {\n  A x;\n  return take(x) + x.size();\n}\n"
               "template <typename A> int counted() { return A::count(); }\n"
               "int plain(const A& a) {\n  A x;\n  return take(a) + take(x) + x.size() + A::count();\n}\n"}},
     {"plain(const A &)@u.cc calls take(const A &)@t.cc", "plain(const A &)@u.cc calls A::size@t.cc",
      "plain(const A &)@u.cc calls A::count@t.cc"},
     {"pass(A &&)@u.cc calls take(const A &)@t.cc", "local@u.cc calls take(const A &)@t.cc",
      "local@u.cc calls A::size@t.cc",
      "counted@u.cc calls A::count@t.cc"}},
    {"an enumeration a class declares is a type of its members' parameters, which no string literal converts to: "
     "two literals take the overload of two strings",
     {{"sh.h", "#include <string>\nnamespace gfx {\nclass Shader {\n public:\n  enum Type { Vertex, Fragment };\n"
               "  bool load(const std::string& file, Type type);\n"
               "  bool load(const std::string& vert, const std::string& frag);\n};\n}\n"},
      {"sh.cc", "#include \"sh.h\"\nnamespace gfx {\nbool Shader::load(const std::string& file, Type type) { return true; }\n"
                "bool Shader::load(const std::string& vert, const std::string& frag) { return true; }\n}\n"},
      {"use.cc", "#include \"sh.h\"\nvoid both(gfx::Shader& s) { s.load(\"a.vert\", \"b.frag\"); }\n"
                 "void one(gfx::Shader& s) { s.load(\"a.vert\", gfx::Shader::Vertex); }\n"}},
     {"both(gfx::Shader &)@use.cc calls gfx::Shader::load(const std::string &,const std::string &)@sh.cc",
      "one(gfx::Shader &)@use.cc calls gfx::Shader::load(const std::string &,Type)@sh.cc"},
     {"both(gfx::Shader &)@use.cc calls gfx::Shader::load(const std::string &,Type)@sh.cc",
      "one(gfx::Shader &)@use.cc calls gfx::Shader::load(const std::string &,const std::string &)@sh.cc"}},
    {"a namespace's typedef of a number named through its namespace, or through a typedef of that, is the number: "
     "never bool's overload nor a pointer's",
     {{"n.h", "namespace net {\ntypedef unsigned char Uint8;\nvoid put(bool b);\nvoid put(Uint8 v);\nvoid get(Uint8& v);\n"
              "void get(char* s);\n}\ntypedef net::Uint8 Byte;\n"},
      {"n.cc", "#include \"n.h\"\nnamespace net {\nvoid put(bool b) {}\nvoid put(Uint8 v) {}\nvoid get(Uint8& v) {}\n"
               "void get(char* s) {}\n}\n"},
      {"use.cc", "#include \"n.h\"\nconst net::Uint8 tag = 1;\nvoid send() { net::put(tag); }\n"
                 "void recv() {\n  net::Uint8 id;\n  net::get(id);\n}\nvoid byte(Byte b) { net::put(b); }\n"}},
     {"send@use.cc calls put(Uint8)@n.cc", "recv@use.cc calls get(Uint8 &)@n.cc", "byte(Byte)@use.cc calls put(Uint8)@n.cc"},
     {"send@use.cc calls put(bool)@n.cc", "recv@use.cc calls get(char *)@n.cc", "byte(Byte)@use.cc calls put(bool)@n.cc"}},
    {"\"->\" on an object of an alias of a library smart pointer, or on an element of a container of them, in "
     "the alias's file or another, reaches the class it points to; \".\" reaches none of that class's members",
     {{"o.h", "#include <memory>\n#include <string>\n#include <vector>\nclass Opt {\n public:\n"
              "  Opt* add(std::string s);\n  Opt* add(std::string s, int& n);\n  void reset(int k);\n  void reset();\n};\n"
              "using Opt_p = std::unique_ptr<Opt>;\ntypedef std::shared_ptr<Opt> OptShared;\n"
              "struct Set {\n  std::vector<Opt_p> opts;\n  void clear() {\n    for (auto& o : opts) o->reset();\n"
              "    opts[0]->reset(2);\n  }\n};\n"},
      {"o.cc", "#include \"o.h\"\nOpt* Opt::add(std::string s) { return this; }\n"
               "Opt* Opt::add(std::string s, int& n) { return this; }\nvoid Opt::reset(int k) {}\nvoid Opt::reset() {}\n"},
      {"use.cc", "#include \"o.h\"\nvoid one(Opt_p& op) {\n  int n = 0;\n  op->add(\"x\", n);\n  op.reset();\n}\n"
                 "void shared(OptShared op) { op->add(\"y\"); }\n"
                 "void all(Set& s) {\n  for (auto& o : s.opts) o->reset(1);\n}\n"}},
     {"one(Opt_p &)@use.cc calls Opt::add(std::string,int &)@o.cc", "shared(OptShared)@use.cc calls Opt::add(std::string)@o.cc",
      "all(Set &)@use.cc calls Opt::reset(int)@o.cc", "Set::clear@o.h calls Opt::reset@o.cc",
      "Set::clear@o.h calls Opt::reset(int)@o.cc"},
     {"one(Opt_p &)@use.cc calls Opt::reset@o.cc", "one(Opt_p &)@use.cc calls Opt::reset(int)@o.cc"}},
    {"enumerators of one name in two classes' enumerations are two: through a class (or its enumeration) the "
     "class's, named alone in a member defined outside its class the one its class or a base declares",
     {{"t.h", "struct P { enum Mode { On, Off }; void run(); };\nstruct Q { enum Kind { Off, On }; void go(); };\n"
              "struct R : Q { void r(); };\nvoid set(P::Mode m);\nvoid set(Q::Kind k);\n"},
      {"t.cc", "#include \"t.h\"\nvoid set(P::Mode m) {}\nvoid set(Q::Kind k) {}\n"},
      {"u.cc", "#include \"t.h\"\nvoid P::run() { set(On); }\nvoid Q::go() { set(On); }\nvoid R::r() { set(Off); }\n"
               "void outP() { set(P::On); }\nvoid outQ() { set(Q::On); }\nvoid outQK() { set(Q::Kind::Off); }\n"}},
     {"P::run@u.cc calls set(P::Mode)@t.cc", "Q::go@u.cc calls set(Q::Kind)@t.cc", "R::r@u.cc calls set(Q::Kind)@t.cc",
      "outP@u.cc calls set(P::Mode)@t.cc", "outQ@u.cc calls set(Q::Kind)@t.cc", "outQK@u.cc calls set(Q::Kind)@t.cc"},
     {"Q::go@u.cc calls set(P::Mode)@t.cc", "R::r@u.cc calls set(P::Mode)@t.cc", "outQ@u.cc calls set(P::Mode)@t.cc",
      "outQK@u.cc calls set(P::Mode)@t.cc", "P::run@u.cc calls set(Q::Kind)@t.cc"}},
    {"a member call's result on an object of one of two classes of one name in two namespaces is that class's "
     "member's: named through its namespace, or alone inside it",
     {{"t.h", "struct Foo {};\nstruct Bar {};\nvoid show(Foo f);\nvoid show(Bar b);\n"
              "namespace x { struct Node { Foo val(); }; }\nnamespace y { struct Node { Bar val(); }; }\n"},
      {"t.cc", "#include \"t.h\"\nvoid show(Foo f) {}\nvoid show(Bar b) {}\nFoo x::Node::val() { return Foo(); }\n"
               "Bar y::Node::val() { return Bar(); }\n"},
      {"u.cc", "#include \"t.h\"\nnamespace x { void nx(Node& n) { show(n.val()); } }\n"
               "namespace y { void ny(Node& n) { show(n.val()); } }\n"
               "void both(x::Node& a, y::Node& b) {\n  show(a.val());\n  show(b.val());\n}\n"}},
     {"nx(Node &)@u.cc calls show(Foo)@t.cc", "ny(Node &)@u.cc calls show(Bar)@t.cc",
      "both(x::Node &,y::Node &)@u.cc calls show(Foo)@t.cc", "both(x::Node &,y::Node &)@u.cc calls show(Bar)@t.cc"},
     {"nx(Node &)@u.cc calls show(Bar)@t.cc", "ny(Node &)@u.cc calls show(Foo)@t.cc"}},
    {"a function a class befriends by a declaration alone is its namespace's, not a member of the class: one "
     "function with the one its namespace defines, reached by a call through its arguments from outside",
     {{"t.h", "namespace fc {\nclass Str {\n public:\n  Str(const char* p);\n"
              "  friend Str operator+(const Str& a, const Str& b);\n  friend bool same(const Str& a, const Str& b);\n"
              "  friend int size(const Str& a);\n};\nint size(const char* p);\n}\n"},
      {"t.cc", "#include \"t.h\"\nnamespace fc {\nStr operator+(const Str& a, const Str& b) { return a; }\n"
               "bool same(const Str& a, const Str& b) { return true; }\nint size(const char* p) { return 0; }\n}\n"},
      {"u.cc", "#include \"t.h\"\nvoid use(const fc::Str& s) {\n  fc::Str t = s + \"x\";\n  same(s, t);\n"
               "  size(s);\n}\n"}},
     {"use(const fc::Str &)@u.cc calls operator+(const Str &,const Str &)@t.cc",
      "use(const fc::Str &)@u.cc calls same(const Str &,const Str &)@t.cc", "use(const fc::Str &)@u.cc calls size(const Str &)@?"},
     {"use(const fc::Str &)@u.cc calls fc::Str::size(const Str &)@?", "use(const fc::Str &)@u.cc calls size(const char *)@t.cc"}},
    {"a friend a class defines beside one it declares alone, defined in its namespace: a call of the namespace "
     "chooses between the two by its arguments",
     {{"m.h", "namespace ar {\nclass M {\n public:\n  M(long a);\n"
              "  friend bool operator==(const M& a, const M& b) { return true; }\n  friend bool operator==(const M& a, long b);\n};\n"
              "inline bool operator!=(const M& a, long b) { return !(a == b); }\n"
              "inline bool operator!=(const M& a, const M& b) { return !(a == b); }\n}\n"},
      {"m.cc", "#include \"m.h\"\nnamespace ar {\nbool operator==(const M& a, long b) { return false; }\n}\n"}},
     {"operator!=(const M &,long)@m.h calls operator==(const M &,long)@m.cc",
      "operator!=(const M &,const M &)@m.h calls ar::M::operator==(const M &,const M &)@m.h"},
     {"operator!=(const M &,long)@m.h calls ar::M::operator==(const M &,const M &)@m.h"}},
    {"a stream operator on an object declared of the library's stream class (std::ostream &, "
     "std::basic_ostream<C, T> &) and each one after it in its chain is on that class: the project's operator over "
     "any stream takes it, never a free operator template that takes any right operand on a class of its own",
     {{"t.h", "#include <ostream>\nnamespace geo {\nstruct Location { int x; };\nstruct NodeRef {\n"
              "  Location& location();\n  Location location() const;\n};\nclass Verbose {};\n"
              "template <typename T>\nVerbose& operator<<(Verbose& v, const T& value) { return v; }\n"
              "template <typename C, typename T>\n"
              "std::basic_ostream<C, T>& operator<<(std::basic_ostream<C, T>& out, const geo::Location& l) { return out; }\n"
              "template <typename C, typename T>\n"
              "std::basic_ostream<C, T>& operator<<(std::basic_ostream<C, T>& out, const geo::NodeRef& n) {\n"
              "  return out << \"<\" << n.location() << \">\";\n}\n}\n"},
      {"t.cc", "#include \"t.h\"\nnamespace geo {\nLocation& NodeRef::location() { static Location l; return l; }\n"
               "Location NodeRef::location() const { return Location(); }\n}\n"},
      {"u.cc", "#include \"t.h\"\nvoid put(std::ostream& os, const geo::NodeRef& n, geo::Location l) {\n"
               "  os << l;\n  os << \"at \" << 2 << n.location();\n}\n"}},
     {"operator<<(std::basic_ostream<C,T> &,const geo::NodeRef &)@t.h calls operator<<(std::basic_ostream<C,T> &,const geo::Location &)@t.h",
      "put(std::ostream &,const geo::NodeRef &,geo::Location)@u.cc calls operator<<(std::basic_ostream<C,T> &,const geo::Location &)@t.h"},
     {"operator<<(std::basic_ostream<C,T> &,const geo::NodeRef &)@t.h calls operator<<(Verbose &,const T &)@t.h",
      "put(std::ostream &,const geo::NodeRef &,geo::Location)@u.cc calls operator<<(Verbose &,const T &)@t.h"}},
    {"a class template's base that is its own type parameter is the class its instance's argument names: a "
     "member found by its bare name in a class deriving from the instance (of two such parameters, of an instance "
     "nested in another's argument, through a typedef of the instance), and through an object of the instance "
     "or of the typedef",
     {{"w.h", "class EvtHandler {\npublic:\n  void Bind(int e);\n  void Bind(const char* e);\n"
              "};\nclass Window : public EvtHandler {\npublic:\n  void Show(bool b);\n"
              "  void Show(int b);\n};\nclass Items {\npublic:\n  void Append(int n);\n"
              "  void Append(const char* s);\n};\ntemplate <class W> class Nav : public W {};\n"
              "template <class W, class C> class WithItems : public W, public C {};\n"
              "template <class T> class Scrolled : public T {\npublic:\n  void Scroll(int x);\n"
              "};\ntypedef Scrolled<Window> Canvas;\nclass Panel : public Nav<Window> {\n"
              "public:\n  void Init();\n};\nclass ListBox : public WithItems<Window, Items> {\n"
              "public:\n  void Fill();\n};\nclass Search : public Scrolled<Nav<Window> > {\n"
              "public:\n  void Find();\n};\n"},
      {"w.cc", "#include \"w.h\"\nvoid EvtHandler::Bind(int e) {}\n"
               "void EvtHandler::Bind(const char* e) {}\nvoid Window::Show(bool b) {}\n"
               "void Window::Show(int b) {}\nvoid Items::Append(int n) {}\n"
               "void Items::Append(const char* s) {}\n"},
      {"u.cc", "#include \"w.h\"\nclass Paper : public Canvas {\npublic:\n  void Draw();\n};\n"
               "void Panel::Init() { Show(true); Bind(3); }\n"
               "void ListBox::Fill() { Append(\"a\"); Show(1); }\n"
               "void Search::Find() { Show(true); Bind(\"x\"); }\n"
               "void Paper::Draw() { Show(2); Scroll(1); }\n"
               "void use(Nav<Window>& n, Canvas& c, ListBox* l) {\n"
               "  n.Show(true);\n  c.Show(1);\n  l->Append(3);\n  l->Bind(\"y\");\n}\n"}},
     {"Panel::Init@u.cc calls Window::Show(bool)@w.cc", "Panel::Init@u.cc calls EvtHandler::Bind(int)@w.cc",
      "ListBox::Fill@u.cc calls Items::Append(const char *)@w.cc", "ListBox::Fill@u.cc calls Window::Show(int)@w.cc",
      "Search::Find@u.cc calls Window::Show(bool)@w.cc", "Search::Find@u.cc calls EvtHandler::Bind(const char *)@w.cc",
      "Paper::Draw@u.cc calls Window::Show(int)@w.cc",
      "use(Nav<Window> &,Canvas &,ListBox *)@u.cc calls Window::Show(bool)@w.cc",
      "use(Nav<Window> &,Canvas &,ListBox *)@u.cc calls Window::Show(int)@w.cc",
      "use(Nav<Window> &,Canvas &,ListBox *)@u.cc calls Items::Append(int)@w.cc",
      "use(Nav<Window> &,Canvas &,ListBox *)@u.cc calls EvtHandler::Bind(const char *)@w.cc"},
     {"Panel::Init@u.cc calls ?Panel::Show@?", "ListBox::Fill@u.cc calls ?ListBox::Append@?",
      "Search::Find@u.cc calls ?Search::Show@?", "Paper::Draw@u.cc calls ?Paper::Show@?"}},
    {"a class a header declares under the name of a macro that the including file defines first is the class of "
     "the macro's value there: its members are found through a class deriving from it, by bare name and through a "
     "pointer, and a pointer to a class deriving from it converts to one to it; a member defined under the macro's "
     "value is the one the header declares; a macro defined after the include renames nothing",
     {{"gtk.h", "class WindowBase {\npublic:\n  void Show(bool b);\n  void Show(int b);\n};\n"
                "class WindowGTK : public WindowBase {\npublic:\n  void Raise();\n};\n"
                "class PanelGTK : public WindowBase {\npublic:\n  void Fit();\n};\n"},
      {"window.h", "#define WindowGTK Window\n#include \"gtk.h\"\n#define PanelGTK Panel\n"
                   "class Frame : public Window {\npublic:\n  void Init();\n};\n"
                   "class Item {};\nvoid Add(Window* w, int flag = 0);\nvoid Add(Item* i);\n"},
      {"w.cc", "#include \"window.h\"\nvoid WindowBase::Show(bool b) {}\nvoid WindowBase::Show(int b) {}\n"
               "void Add(Window* w, int flag) {}\nvoid Add(Item* i) {}\nvoid Window::Raise() {}\n"},
      {"u.cc", "#include \"window.h\"\nclass MyFrame : public Frame {\npublic:\n  void Go() { Show(1); }\n};\n"
               "void use(Window* w, Panel* p) {\n  w->Show(true);\n  p->Fit();\n  w->Raise();\n}\n"
               "void put(MyFrame* f) { Add(f); }\n"}},
     {"Frame@window.h -> WindowGTK@gtk.h", "MyFrame::Go@u.cc calls WindowBase::Show(int)@w.cc",
      "use(Window *,Panel *)@u.cc calls WindowBase::Show(bool)@w.cc", "put(MyFrame *)@u.cc calls Add(Window *,int)@w.cc",
      "use(Window *,Panel *)@u.cc calls WindowGTK::Raise@w.cc"},
     {"use(Window *,Panel *)@u.cc calls PanelGTK::Fit@?", "use(Window *,Panel *)@u.cc calls PanelGTK::Fit@gtk.h",
      "use(Window *,Panel *)@u.cc calls WindowGTK::Raise@?"}},
};

// Function templates are candidates only where deduction succeeds, and are
// ranked on what it deduces.
const FactsFixture kDeductionFixtures[] = {
    {"a type parameter deduced from a class template's instance and from a plain parameter must be deduced alike",
     {{"v.h", "template <class T> class Vec {\n public:\n  T& operator[](long i);\n};\nstruct Big { Big(long a); };\n"
              "template <class T> void mul(Vec<T>& x, const Vec<T>& a, const T& b) {}\n"
              "void mul(Vec<Big>& x, const Vec<Big>& a, long b);\n"
              "template <class T> void append(Vec<T>& v, const T& a) {}\n"
              "template <class T> void append(Vec<T>& v, const Vec<T>& w) {}\n"},
      {"v.cc", "#include \"v.h\"\nvoid mul(Vec<Big>& x, const Vec<Big>& a, long b) {}\n"},
      {"use.cc", "#include \"v.h\"\nvoid scale(Vec<Big>& w, const Vec<Big>& v) { mul(w, v, 2); }\n"
                 "void join(Vec<Big>& w, const Vec<Big>& v) { append(w, v); }\n"
                 "void one(Vec<Big>& w, const Big& b) { append(w, b); }\n"}},
     {"scale(Vec<Big> &,const Vec<Big> &)@use.cc calls mul(Vec<Big> &,const Vec<Big> &,long)@v.cc",
      "join(Vec<Big> &,const Vec<Big> &)@use.cc calls append(Vec<T> &,const Vec<T> &)@v.h",
      "one(Vec<Big> &,const Big &)@use.cc calls append(Vec<T> &,const T &)@v.h"},
     {"scale(Vec<Big> &,const Vec<Big> &)@use.cc calls mul(Vec<T> &,const Vec<T> &,const T &)@v.h",
      "join(Vec<Big> &,const Vec<Big> &)@use.cc calls append(Vec<T> &,const T &)@v.h"}},
    {"a type parameter deduced from several arguments must be deduced alike, free or a member, by reference or "
     "by value; where it is, the template's exact match beats a conversion",
     {{"t.h", "template <class T> bool eq(const T& a, const T& b);\nbool eq(double a, double b);\n"
              "template <class T> T big(T a, T b);\nlong big(long a, long b);\n"
              "struct Box {\n  template <class U> int take(const U& a, const U& b);\n"
              "  int take(double a, double b);\n};\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class T> bool eq(const T& a, const T& b) { return true; }\n"
               "bool eq(double a, double b) { return true; }\ntemplate <class T> T big(T a, T b) { return a; }\n"
               "long big(long a, long b) { return a; }\n"
               "template <class U> int Box::take(const U& a, const U& b) { return 0; }\n"
               "int Box::take(double a, double b) { return 0; }\n"},
      {"u.cc", "#include \"t.h\"\nvoid mixed(int i, double d) { eq(i, d); }\nvoid same(int i, int j) { eq(i, j); }\n"
               "void narrow(int i, short s) { big(i, s); }\nvoid wide(int i, int j) { big(i, j); }\n"
               "void member(Box& b, int i, double d) { b.take(i, d); }\n"
               "void literal(const char* p) { eq(p, \"x\"); }\n"}},
     {"mixed(int,double)@u.cc calls eq(double,double)@t.cc", "same(int,int)@u.cc calls eq(const T &,const T &)@t.cc",
      "narrow(int,short)@u.cc calls big(long,long)@t.cc", "wide(int,int)@u.cc calls big(T,T)@t.cc",
      "member(Box &,int,double)@u.cc calls Box::take(double,double)@t.cc"},
     {"mixed(int,double)@u.cc calls eq(const T &,const T &)@t.cc", "narrow(int,short)@u.cc calls big(T,T)@t.cc",
      "member(Box &,int,double)@u.cc calls Box::take(const U &,const U &)@t.cc"}},
    {"a member function template's own type parameter named like a class of the project is the parameter",
     {{"t.h", "struct Node {};\nstruct Other {};\nstruct Box {\n  template <class Node> int show(Node* n);\n"
              "  int show(const void* p);\n};\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class Node> int Box::show(Node* n) { return 0; }\n"
               "int Box::show(const void* p) { return 1; }\n"},
      {"u.cc", "#include \"t.h\"\nvoid other(Box& b, Other* o) { b.show(o); }\n"}},
     {"other(Box &,Other *)@u.cc calls Box::show(Node *)@t.cc"},
     {"other(Box &,Other *)@u.cc calls Box::show(const void *)@t.cc"}},
    {"a function template's T& takes a const lvalue as const T; a result T* is what the argument's pointer makes "
     "it, the const it points to kept",
     {{"t.h", "struct Item {};\ntemplate <class T> int g(T& a);\nint g(long a);\ntemplate <class T> T* find(T* p);\n"
              "int use(long n);\nint use(Item* p);\nint use(const Item* p);\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class T> int g(T& a) { return 0; }\nint g(long a) { return 1; }\n"
               "template <class T> T* find(T* p) { return p; }\nint use(long n) { return 0; }\n"
               "int use(Item* p) { return 1; }\nint use(const Item* p) { return 2; }\n"},
      {"u.cc", "#include \"t.h\"\nvoid konst() { const int c = 1; g(c); }\nvoid plain(Item* p) { use(find(p)); }\n"
               "void konstItem(const Item* p) { use(find(p)); }\n"}},
     {"konst@u.cc calls g(T &)@t.cc", "plain(Item *)@u.cc calls use(Item *)@t.cc",
      "konstItem(const Item *)@u.cc calls use(const Item *)@t.cc"},
     {"konst@u.cc calls g(long)@t.cc", "konstItem(const Item *)@u.cc calls use(Item *)@t.cc",
      "plain(Item *)@u.cc calls use(long)@t.cc"}},
    {"strings written side by side are one array, which const T& takes before T* const&",
     {{"m.h", "class Message {\n public:\n  template <typename T> Message& operator<<(const T& v) { return *this; }\n"
              "  template <typename T> Message& operator<<(T* const& p) { return *this; }\n"
              "  Message& operator<<(bool b);\n};\n"},
      {"m.cc", "#include \"m.h\"\nMessage& Message::operator<<(bool b) { return *this; }\n"},
      {"u.cc", "#include \"m.h\"\nvoid joined() { Message m; m << \"a\" \"b\"; }\n"
               "void pointer(int* p) { Message m; m << p; }\n"}},
     {"joined@u.cc calls Message::operator<<(const T &)@m.h",
      "pointer(int *)@u.cc calls Message::operator<<(T * const &)@m.h"},
     {"joined@u.cc calls Message::operator<<(T * const &)@m.h"}},
    {"a function template and a function of one parameter list are two functions, each with its own callers; a "
     "template declared in a header and defined in a .cc is one",
     {{"t.h", "struct T { T(int a); };\ntemplate <class T> void f(const T& x) {}\nvoid f(const T& x);\n"
              "template <class T> T make(int n) { return T(); }\nint make(int n);\nT get();\n"
              "template <class V> V most(V a, V b);\n"},
      {"t.cc", "#include \"t.h\"\nvoid f(const T& x) {}\nint make(int n) { return n; }\n"
               "template <class V> V most(V a, V b) { return a; }\n"},
      {"u.cc", "#include \"t.h\"\nvoid exact() { f(get()); }\nvoid other() { f(2); }\nvoid one() { make(1); }\n"
               "void many() { make<long>(1); }\nvoid pair() { most(1, 2); }\n"}},
     {"exact@u.cc calls f(const T &)@t.cc", "other@u.cc calls f(const T &)@t.h", "one@u.cc calls make(int)@t.cc",
      "many@u.cc calls make(int)@t.h", "pair@u.cc calls most(V,V)@t.cc"},
     {"exact@u.cc calls f(const T &)@t.h", "other@u.cc calls f(const T &)@t.cc", "one@u.cc calls make(int)@t.h",
      "many@u.cc calls make(int)@t.cc", "pair@u.cc calls most(V,V)@?"}},
    {"a template beats a non-template where an argument's conversion tells them apart (a less cv-qualified "
     "reference, an rvalue's T&&, an exact match before a promotion); where none does, and a const object makes "
     "T&& a const reference, the non-template wins, then the more specialised template",
     {{"t.h", "struct X { int v; };\ntemplate <class T> void f(T& a);\n"
              "void f(const X& a);\ntemplate <class T> void g(T&& a);\nvoid g(const X& a);\n"
              "template <class T> void h(T a);\nvoid h(int a);\nX make();\ntemplate <class T> void p(T a);\n"
              "template <class T> void p(T* a);\ntemplate <class T> void p(const T* a);\n"
              "template <class T> T big(T a, T b);\nint big(int a, int b);\n"
              "template <class T> void k(T* a, int b);\ntemplate <class T> void k(T a, char b);\n"
              "template <class T = int> T conv(const int& n) { return T(); }\nint conv(int n);\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class T> void f(T& a) {}\nvoid f(const X& a) {}\n"
               "template <class T> void g(T&& a) {}\nvoid g(const X& a) {}\ntemplate <class T> void h(T a) {}\n"
               "void h(int a) {}\nint big(int a, int b) { return a; }\nint conv(int n) { return n; }\n"},
      {"u.cc", "#include \"t.h\"\nvoid lv() { X x; f(x); }\nvoid cl() { const X c = {}; f(c); }\n"
               "void rv() { g(make()); }\nvoid lg() { X x; g(x); }\nvoid gc() { const X c = {}; g(c); }\n"
               "void sh(short s) { h(s); }\nvoid in(int i) { h(i); }\n"
               "void ptr() { const int* q = 0; p(q); }\nvoid same(int a, int b) { big(a, b); }\n"
               "void chars(char c, char d) { big(c, d); }\nvoid mixed(int a, char c) { big(a, c); }\n"
               "void ki(int* q, int i) { k(q, i); }\nvoid kc(int* q, char c) { k(q, c); }\n"
               "void cv(int i) { conv(i); }\n"}},
     {"lv@u.cc calls f(T &)@t.cc", "cl@u.cc calls f(const X &)@t.cc", "rv@u.cc calls g(T &&)@t.cc",
      "lg@u.cc calls g(T &&)@t.cc", "gc@u.cc calls g(const X &)@t.cc",
      "sh(short)@u.cc calls h(T)@t.cc", "in(int)@u.cc calls h(int)@t.cc", "ptr@u.cc calls p(const T *)@?",
      "same(int,int)@u.cc calls big(int,int)@t.cc", "chars(char,char)@u.cc calls big(T,T)@?",
      "mixed(int,char)@u.cc calls big(int,int)@t.cc", "ki(int *,int)@u.cc calls k(T *,int)@?",
      "kc(int *,char)@u.cc calls k(T,char)@?", "cv(int)@u.cc calls conv(int)@t.cc"},
     {"lv@u.cc calls f(const X &)@t.cc", "cl@u.cc calls f(T &)@t.cc", "rv@u.cc calls g(const X &)@t.cc",
      "lg@u.cc calls g(const X &)@t.cc", "gc@u.cc calls g(T &&)@t.cc",
      "sh(short)@u.cc calls h(int)@t.cc", "in(int)@u.cc calls h(T)@t.cc", "same(int,int)@u.cc calls big(T,T)@?",
      "chars(char,char)@u.cc calls big(int,int)@t.cc", "cv(int)@u.cc calls conv(const int &)@t.h"}},
    {"a non-const lvalue deduces T& as itself, an exact match that beats adding const for a plain const "
     "parameter; a const one takes the plain parameter, the more specialised; an iterator pair deduces one type "
     "from both arguments",
     {{"t.h", "struct Buf {};\nstruct H {};\n"
              "template <class I, class... Hs> void apply(I it, I end, Hs&&... h);\n"
              "template <class C, class... Hs> void apply(C& c, Hs&&... h);\n"
              "template <class... Hs> void apply(const Buf& b, Hs&&... h);\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class I, class... Hs> void apply(I it, I end, Hs&&... h) {}\n"
               "template <class C, class... Hs> void apply(C& c, Hs&&... h) {}\n"
               "template <class... Hs> void apply(const Buf& b, Hs&&... h) {}\n"},
      {"u.cc", "#include \"t.h\"\nvoid mut(Buf& b, H& h) { apply(b, h); }\n"
               "void konst(const Buf& b, H& h) { apply(b, h); }\n"
               "void local(H& h) {\n  Buf b;\n  apply(b, h);\n}\n"
               "void named(Buf&& b, H& h) { apply(b, h); }\n"
               "void range(Buf* p, Buf* q, H& h) { apply(p, q, h); }\n"}},
     {"mut(Buf &,H &)@u.cc calls apply(C &,Hs &&,...)@t.cc", "konst(const Buf &,H &)@u.cc calls apply(const Buf &,Hs &&,...)@t.cc",
      "local(H &)@u.cc calls apply(C &,Hs &&,...)@t.cc", "named(Buf &&,H &)@u.cc calls apply(C &,Hs &&,...)@t.cc",
      "range(Buf *,Buf *,H &)@u.cc calls apply(I,I,Hs &&,...)@t.cc"},
     {"mut(Buf &,H &)@u.cc calls apply(const Buf &,Hs &&,...)@t.cc", "local(H &)@u.cc calls apply(const Buf &,Hs &&,...)@t.cc",
      "konst(const Buf &,H &)@u.cc calls apply(C &,Hs &&,...)@t.cc"}},
    {"a braced list deduces no plain type parameter: it reaches the initializer list's overload, and a template "
     "whose parameter another argument deduces",
     {{"t.h", "#include <initializer_list>\n#include <utility>\n#include <vector>\n"
              "using Pairs = std::initializer_list<std::pair<const char*, const char*>>;\n"
              "template <class It> int tags(It first, It last);\ntemplate <class C> int tags(const C& c);\n"
              "int tags(const Pairs& l);\ntemplate <class T> int two(const T& a, const T& b);\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class It> int tags(It first, It last) { return 0; }\n"
               "template <class C> int tags(const C& c) { return 1; }\nint tags(const Pairs& l) { return 2; }\n"
               "template <class T> int two(const T& a, const T& b) { return 0; }\n"},
      {"u.cc", "#include \"t.h\"\nvoid braced() { tags({{\"a\", \"b\"}, {\"c\", \"d\"}}); }\n"
               "void vec(const std::vector<int>& v) { tags(v); }\nvoid other(int i) { two(i, {}); }\n"}},
     {"braced@u.cc calls tags(const Pairs &)@t.cc", "vec(const std::vector<int> &)@u.cc calls tags(const C &)@t.cc",
      "other(int)@u.cc calls two(const T &,const T &)@t.cc"},
     {"braced@u.cc calls tags(const C &)@t.cc"}},
    {"a type parameter deduced from an alias template's instance must agree with the one a forwarding "
     "reference deduces (the library's current_exception() gives an exception_ptr): where it does not, the "
     "template is no candidate",
     {{"t.h", "#include <exception>\n#include <utility>\ntemplate <class T> struct Queue {};\ntemplate <class T> struct Future {};\n"
              "template <class T> using FutureQueue = Queue<Future<T>>;\nstruct Buf {};\n"
              "template <class T> void add(FutureQueue<T>& q, T&& data);\n"
              "template <class T> void add(FutureQueue<T>& q, std::exception_ptr&& e);\n"
              "template <class T> void put(Queue<T>& q, T&& data);\n"
              "template <class T> void put(Queue<T>& q, std::exception_ptr&& e);\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class T> void add(FutureQueue<T>& q, T&& data) {}\n"
               "template <class T> void add(FutureQueue<T>& q, std::exception_ptr&& e) {}\n"
               "template <class T> void put(Queue<T>& q, T&& data) {}\n"
               "template <class T> void put(Queue<T>& q, std::exception_ptr&& e) {}\n"},
      {"u.cc", "#include \"t.h\"\nvoid fail(FutureQueue<Buf>& q) { add(q, std::current_exception()); }\n"
               "void done(FutureQueue<Buf>& q) { add(q, Buf()); }\n"
               "void moved(FutureQueue<Buf>& q, std::exception_ptr e) { add(q, std::move(e)); }\n"
               "void plain(Queue<Buf>& q) { put(q, std::current_exception()); }\n"}},
     {"fail(FutureQueue<Buf> &)@u.cc calls add(FutureQueue<T> &,std::exception_ptr &&)@t.cc",
      "done(FutureQueue<Buf> &)@u.cc calls add(FutureQueue<T> &,T &&)@t.cc",
      "moved(FutureQueue<Buf> &,std::exception_ptr)@u.cc calls add(FutureQueue<T> &,std::exception_ptr &&)@t.cc",
      "plain(Queue<Buf> &)@u.cc calls put(Queue<T> &,std::exception_ptr &&)@t.cc"},
     {"fail(FutureQueue<Buf> &)@u.cc calls add(FutureQueue<T> &,T &&)@t.cc",
      "plain(Queue<Buf> &)@u.cc calls put(Queue<T> &,T &&)@t.cc"}},
};

// Template arguments written at a call: only function templates take the
// call, the written arguments fixing their leading parameters.
const FactsFixture kWrittenTemplateArgumentFixtures[] = {
    {"a call that writes template arguments takes only templates, with fewer template parameters than written "
     "none; the written ones fix the leading parameters (which then take what they take) and the rest deduce",
     {{"t.h", "struct Item {};\ntemplate <class T> T conv(T x, T y);\ndouble conv(double x, double y);\n"
              "template <class T> void f(T v);\nvoid f(int v);\ntemplate <class T> int save(const T& v);\n"
              "template <class T> int save(const T* p);\ntemplate <class To> To cast(int v);\n"
              "template <class To, class From> To cast(From v);\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class T> T conv(T x, T y) { return x; }\n"
               "double conv(double x, double y) { return x; }\ntemplate <class T> void f(T v) {}\nvoid f(int v) {}\n"
               "template <class T> int save(const T& v) { return 0; }\n"
               "template <class T> int save(const T* p) { return 1; }\n"
               "template <class To> To cast(int v) { return To(); }\n"
               "template <class To, class From> To cast(From v) { return To(); }\n"},
      {"u.cc", "#include \"t.h\"\nvoid mixed(int i, short s) { conv<long>(i, s); }\nvoid none() { f<>(1); }\n"
               "void fixed(Item& it) { save<Item>(&it); }\nvoid two(int i) { cast<long, int>(i); }\n"
               "void plain() { f(1); }\n"}},
     {"mixed(int,short)@u.cc calls conv(T,T)@t.cc", "none@u.cc calls f(T)@t.cc",
      "fixed(Item &)@u.cc calls save(const T *)@t.cc", "two(int)@u.cc calls cast(From)@t.cc",
      "plain@u.cc calls f(int)@t.cc"},
     {"mixed(int,short)@u.cc calls conv(double,double)@t.cc", "none@u.cc calls f(int)@t.cc",
      "fixed(Item &)@u.cc calls save(const T &)@t.cc", "two(int)@u.cc calls cast(int)@t.cc"}},
    {"a written template argument may be sizeof or alignof of a parenthesized operand",
     {{"t.h", "template <int N> int bucket(long v);\nint bucket(int v);\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <int N> int bucket(long v) { return N; }\nint bucket(int v) { return 0; }\n"},
      {"u.cc", "#include \"t.h\"\nint sized(int i) { return bucket<sizeof(long)>(i); }\n"
               "int aligned(int i) { return bucket<alignof(long) * 2>(i); }\n"}},
     {"sized(int)@u.cc calls bucket(long)@t.cc", "aligned(int)@u.cc calls bucket(long)@t.cc"},
     {"sized(int)@u.cc calls bucket(int)@t.cc", "aligned(int)@u.cc calls bucket(int)@t.cc"}},
    {"member templates take written arguments alike: through an object, a pointer, this->template and the class",
     {{"t.h", "#include <string>\nstruct Cfg {\n  template <class T> T get(const std::string& k) const;\n"
              "  int get(const char* k) const;\n  template <class T> static T* create(long n);\n"
              "  static int* create(int n);\n  template <class T> int run(T v);\n  int run(int v);\n  int self();\n};\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class T> T Cfg::get(const std::string& k) const { return T(); }\n"
               "int Cfg::get(const char* k) const { return 0; }\ntemplate <class T> T* Cfg::create(long n) { return 0; }\n"
               "int* Cfg::create(int n) { return 0; }\ntemplate <class T> int Cfg::run(T v) { return 0; }\n"
               "int Cfg::run(int v) { return 1; }\nint Cfg::self() { return this->template run<int>(1); }\n"},
      {"u.cc", "#include \"t.h\"\nvoid key(const Cfg& c) { c.get<int>(\"k\"); }\nvoid made() { Cfg::create<long>(1); }\n"
               "void object(Cfg& c) { c.run<int>(1); }\nvoid pointer(Cfg* c) { c->run<>(1); }\n"
               "void plain(Cfg& c) { c.run(1); }\n"}},
     {"key(const Cfg &)@u.cc calls Cfg::get(const std::string &)@t.cc", "made@u.cc calls Cfg::create(long)@t.cc",
      "object(Cfg &)@u.cc calls Cfg::run(T)@t.cc", "pointer(Cfg *)@u.cc calls Cfg::run(T)@t.cc",
      "Cfg::self@t.cc calls Cfg::run(T)@t.cc", "plain(Cfg &)@u.cc calls Cfg::run(int)@t.cc"},
     {"key(const Cfg &)@u.cc calls Cfg::get(const char *)@t.cc", "made@u.cc calls Cfg::create(int)@t.cc",
      "object(Cfg &)@u.cc calls Cfg::run(int)@t.cc", "pointer(Cfg *)@u.cc calls Cfg::run(int)@t.cc",
      "Cfg::self@t.cc calls Cfg::run(int)@t.cc"}},
    {"a written type is the class the call's scope finds: a::Val converts from int, b::Val from nothing",
     {{"t.h", "namespace a {\nstruct Val {\n  Val(int v);\n};\n}\nnamespace b {\nstruct Val {};\n}\n"
              "template <class T> int put(T v);\ntemplate <class T> int put(...);\n"},
      {"t.cc", "#include \"t.h\"\na::Val::Val(int v) {}\ntemplate <class T> int put(T v) { return 0; }\n"
               "template <class T> int put(...) { return 1; }\n"},
      {"u.cc", "#include \"t.h\"\nvoid qa() { put<a::Val>(1); }\nvoid qb() { put<b::Val>(1); }\n"
               "namespace a {\nvoid na() { put<Val>(1); }\n}\nnamespace b {\nvoid nb() { put<Val>(1); }\n}\n"}},
     {"qa@u.cc calls put(T)@t.cc", "qb@u.cc calls put(...)@t.cc", "na@u.cc calls put(T)@t.cc",
      "nb@u.cc calls put(...)@t.cc"},
     {"qa@u.cc calls put(...)@t.cc", "qb@u.cc calls put(T)@t.cc", "na@u.cc calls put(...)@t.cc",
      "nb@u.cc calls put(T)@t.cc"}},
    {"a written value takes no type parameter and a written type no value parameter; a pack takes what is left",
     {{"t.h", "template <int N, class T> int slot(T v);\ntemplate <class U> int slot(U v);\n"
              "template <class... Ts> int many(int n);\ntemplate <class T> int many(long n);\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <int N, class T> int slot(T v) { return N; }\n"
               "template <class U> int slot(U v) { return 0; }\ntemplate <class... Ts> int many(int n) { return 0; }\n"
               "template <class T> int many(long n) { return 1; }\n"},
      {"u.cc", "#include \"t.h\"\nvoid value(int x) { slot<2>(x); }\nvoid type(int x) { slot<long>(x); }\n"
               "void pack() { many<int, long, char>(1L); }\n"}},
     {"value(int)@u.cc calls slot(T)@t.cc", "type(int)@u.cc calls slot(U)@t.cc", "pack@u.cc calls many(int)@t.cc"},
     {"value(int)@u.cc calls slot(U)@t.cc", "type(int)@u.cc calls slot(T)@t.cc", "pack@u.cc calls many(long)@t.cc"}},
    {"a call whose result is a template parameter it writes passes that type on",
     {{"t.h", "template <class T> T as();\nconst char* as(int k);\ntemplate <class K, class V> V pick(K k);\n"
              "int use(const char* s);\nint use(long v);\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class T> T as() { return T(); }\nconst char* as(int k) { return 0; }\n"
               "template <class K, class V> V pick(K k) { return V(); }\nint use(const char* s) { return 0; }\n"
               "int use(long v) { return 1; }\n"},
      {"u.cc", "#include \"t.h\"\nvoid one() { use(as<long>()); }\nvoid two() { use(pick<int, long>(1)); }\n"}},
     {"one@u.cc calls use(long)@t.cc", "two@u.cc calls use(long)@t.cc"},
     {"one@u.cc calls use(const char *)@t.cc", "two@u.cc calls use(const char *)@t.cc"}},
    {"a member template's result that a written argument fixes is of that type, through an object, a pointer "
     "and a const one",
     {{"t.h", "struct Cfg {\n  template <class T> T get() const;\n  template <class T> T* make();\n};\n"
              "int use(const char* s);\nint use(long v);\nint use(double* p);\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class T> T Cfg::get() const { return T(); }\n"
               "template <class T> T* Cfg::make() { return 0; }\nint use(const char* s) { return 0; }\n"
               "int use(long v) { return 1; }\nint use(double* p) { return 2; }\n"},
      {"u.cc", "#include \"t.h\"\nvoid obj(const Cfg& c) { use(c.get<long>()); }\n"
               "void ptr(Cfg* c) { use(c->make<double>()); }\nvoid loc() { Cfg c; use(c.get<long>()); }\n"}},
     {"obj(const Cfg &)@u.cc calls use(long)@t.cc", "ptr(Cfg *)@u.cc calls use(double *)@t.cc",
      "loc@u.cc calls use(long)@t.cc"},
     {"obj(const Cfg &)@u.cc calls use(const char *)@t.cc", "ptr(Cfg *)@u.cc calls use(const char *)@t.cc",
      "loc@u.cc calls use(const char *)@t.cc"}},
    {"a member called on a function template's result reaches the class its written or deduced arguments make "
     "its type parameter",
     {{"t.h", "struct Widget {\n  void run();\n  int size() const;\n};\n"
              "struct Gadget {\n  void run();\n  int size() const;\n};\n"
              "template <class T> T make();\ntemplate <class T> const T& ref(const T& x);\n"
              "template <class T> T* alloc();\ntemplate <class T> T id(T x);\n"
              "template <class T> struct Box {\n  T* get();\n};\n"
              "struct Cfg {\n  template <class T> T get() const;\n  template <class T> Box<T> box() const;\n"
              "  template <class T> Box<T> keep(const T& x) const;\n};\n"},
      {"t.cc", "#include \"t.h\"\nvoid Widget::run() {}\nint Widget::size() const { return 0; }\n"
               "void Gadget::run() {}\nint Gadget::size() const { return 1; }\n"
               "template <class T> T make() { return T(); }\ntemplate <class T> const T& ref(const T& x) { return x; }\n"
               "template <class T> T* alloc() { return new T; }\ntemplate <class T> T id(T x) { return x; }\n"
               "template <class T> T Cfg::get() const { return T(); }\ntemplate <class T> T* Box<T>::get() { return 0; }\n"
               "template <class T> Box<T> Cfg::box() const { return Box<T>(); }\n"
               "template <class T> Box<T> Cfg::keep(const T& x) const { return Box<T>(); }\n"},
      {"u.cc", "#include \"t.h\"\nvoid made() { make<Widget>().run(); }\n"
               "void kept(const Gadget& g) { ref<Gadget>(g).size(); }\nvoid fresh() { alloc<Gadget>()->run(); }\n"
               "void same(Widget w) { id(w).run(); }\nvoid deduced(const Gadget& g) { ref(g).size(); }\n"
               "void member(const Cfg& c) { c.get<Gadget>().run(); }\n"
               "void boxed(const Cfg& c) { c.box<Widget>().get()->run(); }\n"
               "void held(const Cfg& c, const Gadget& g) { c.keep(g).get()->run(); }\n"}},
     {"made@u.cc calls Widget::run@t.cc", "kept(const Gadget &)@u.cc calls Gadget::size@t.cc",
      "fresh@u.cc calls Gadget::run@t.cc", "same(Widget)@u.cc calls Widget::run@t.cc",
      "deduced(const Gadget &)@u.cc calls Gadget::size@t.cc", "member(const Cfg &)@u.cc calls Gadget::run@t.cc",
      "boxed(const Cfg &)@u.cc calls Widget::run@t.cc", "held(const Cfg &,const Gadget &)@u.cc calls Gadget::run@t.cc"},
     {"made@u.cc calls Gadget::run@t.cc", "kept(const Gadget &)@u.cc calls Widget::size@t.cc",
      "fresh@u.cc calls Widget::run@t.cc", "same(Widget)@u.cc calls Gadget::run@t.cc",
      "member(const Cfg &)@u.cc calls Widget::run@t.cc", "boxed(const Cfg &)@u.cc calls Gadget::run@t.cc",
      "held(const Cfg &,const Gadget &)@u.cc calls Widget::run@t.cc"}},
    {"a member called on the result of a function that is no template, free, in a namespace or a member, reaches "
     "the class the instance it returns makes the class template's parameter",
     {{"t.h", "struct Widget {\n  void run();\n};\nstruct Gadget {\n  void run();\n};\n"
              "template <class T> struct Box {\n  T* get();\n  T& ref();\n};\n"
              "Box<Widget> hw();\nnamespace ns {\nBox<Gadget> hg();\nconst Box<Widget>& hr();\n}\n"
              "struct Maker {\n  Box<Gadget> plain() const;\n  static Box<Widget> made();\n};\n"},
      {"t.cc", "#include \"t.h\"\nvoid Widget::run() {}\nvoid Gadget::run() {}\n"
               "template <class T> T* Box<T>::get() { return 0; }\ntemplate <class T> T& Box<T>::ref() { return *get(); }\n"
               "Box<Widget> hw() { return Box<Widget>(); }\nnamespace ns {\nBox<Gadget> hg() { return Box<Gadget>(); }\n}\n"
               "Box<Gadget> Maker::plain() const { return Box<Gadget>(); }\n"},
      {"u.cc", "#include \"t.h\"\nvoid global() { hw().get()->run(); }\nvoid spaced() { ns::hg().ref().run(); }\n"
               "void byref() { ns::hr().get()->run(); }\n"
               "void member(const Maker& m) { m.plain().get()->run(); }\nvoid stat() { Maker::made().ref().run(); }\n"}},
     {"global@u.cc calls Widget::run@t.cc", "spaced@u.cc calls Gadget::run@t.cc", "byref@u.cc calls Widget::run@t.cc",
      "member(const Maker &)@u.cc calls Gadget::run@t.cc", "stat@u.cc calls Widget::run@t.cc"},
     {"global@u.cc calls Gadget::run@t.cc", "spaced@u.cc calls Widget::run@t.cc", "byref@u.cc calls Gadget::run@t.cc",
      "member(const Maker &)@u.cc calls Widget::run@t.cc", "stat@u.cc calls Gadget::run@t.cc"}},
};

// What a call's written scope and written template arguments rule out
// before any conversion is ranked.
const FactsFixture kRuledOutFixtures[] = {
    {"a call qualified by the standard library's namespace reaches no function of the project of its name; one the "
     "project declares in a namespace it names is reached",
     {{"t.h", "#include <algorithm>\nstruct Item {};\ndouble max(double a, double b);\nint max(int a, int b);\n"
              "namespace std {\nvoid swap(Item& a, Item& b);\n}\nvoid swap(Item& a, Item& b);\n"},
      {"t.cc", "#include \"t.h\"\ndouble max(double a, double b) { return a; }\nint max(int a, int b) { return a; }\n"
               "void std::swap(Item& a, Item& b) {}\nvoid swap(Item& a, Item& b) {}\n"},
      {"u.cc", "#include \"t.h\"\nvoid lib(double a, double b) { std::max<double>(a, b); }\n"
               "void libi(int a, int b) { ::std::max(a, b); }\nvoid own(int a, int b) { ::max(a, b); }\n"
               "void mine(Item& a, Item& b) { std::swap(a, b); }\n"}},
     {"own(int,int)@u.cc calls max(int,int)@t.cc", "mine(Item &,Item &)@u.cc calls swap(Item &,Item &)@t.cc"},
     {"lib(double,double)@u.cc calls max(double,double)@t.cc", "lib(double,double)@u.cc calls max(int,int)@t.cc",
      "libi(int,int)@u.cc calls max(int,int)@t.cc", "libi(int,int)@u.cc calls max(double,double)@t.cc"}},
    {"a template whose default template argument names a member of its written argument takes no call for a "
     "number, a class without that member or one whose base lacks it; a class that has it, or a library's, is taken",
     {{"t.h", "#include <utility>\n#include <vector>\nstruct Plain {};\n"
              "struct Box {\n  typedef int* const_iterator;\n  const_iterator begin() const;\n};\n"
              "struct Half {\n  int* begin() const;\n};\nstruct Sub : Box {};\n"
              "struct Own {\n  struct const_iterator {};\n  const_iterator begin() const;\n};\n"
              "template <class C, class I = decltype(std::declval<const C&>().begin()),\n"
              "          class = typename C::const_iterator>\nint probe(int dummy);\n"
              "template <class C> char probe(long dummy);\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class C, class I, class> int probe(int dummy) { return 0; }\n"
               "template <class C> char probe(long dummy) { return 0; }\n"},
      {"u.cc", "#include \"t.h\"\nvoid scalar() { probe<int>(0); }\nvoid plain() { probe<Plain>(0); }\n"
               "void half() { probe<Half>(0); }\nvoid box() { probe<Box>(0); }\nvoid sub() { probe<Sub>(0); }\n"
               "void library() { probe<std::vector<int>>(0); }\nvoid pointer() { probe<Box*>(0); }\n"
               "void own() { probe<Own>(0); }\n"}},
     {"scalar@u.cc calls probe(long)@t.cc", "plain@u.cc calls probe(long)@t.cc", "half@u.cc calls probe(long)@t.cc",
      "box@u.cc calls probe(int)@t.cc", "sub@u.cc calls probe(int)@t.cc", "library@u.cc calls probe(int)@t.cc",
      "pointer@u.cc calls probe(long)@t.cc", "own@u.cc calls probe(int)@t.cc"},
     {"scalar@u.cc calls probe(int)@t.cc", "plain@u.cc calls probe(int)@t.cc", "half@u.cc calls probe(int)@t.cc",
      "box@u.cc calls probe(long)@t.cc"}},
    {"an array written as the template argument is a call, which the member test rules out; so is a class of the "
     "calling file written after an array, in one body and alone",
     {{"t.h", "#include <utility>\nnamespace lib {\ntemplate <class C, class I = decltype(std::declval<const C&>().begin()),\n"
              "          class = typename C::const_iterator>\nint probe(int dummy);\n"
              "template <class C> char probe(long dummy);\n}\n"},
      {"t.cc", "#include \"t.h\"\nnamespace lib {\ntemplate <class C, class I, class> int probe(int dummy) { return 0; }\n"
               "template <class C> char probe(long dummy) { return 0; }\n}\n"},
      {"u.cc", "#include \"t.h\"\nusing lib::probe;\nclass Local {};\n"
               "void arr() { sizeof(probe<char[5]>(0)); }\nvoid both() { sizeof(probe<char[5]>(0)); sizeof(probe<Local>(0)); }\n"
               "void local() { sizeof(probe<Local>(0)); }\n"}},
     {"arr@u.cc calls probe(long)@t.cc", "both@u.cc calls probe(long)@t.cc", "local@u.cc calls probe(long)@t.cc"},
     {"arr@u.cc calls probe(int)@t.cc", "both@u.cc calls probe(int)@t.cc", "local@u.cc calls probe(int)@t.cc"}},
    {"a template whose std::enable_if condition the deduced types make false takes no call: a null pointer constant "
     "then reaches std::nullptr_t beside a pointer; where both take the call the more specialised one wins",
     {{"t.h", "#include <cstddef>\n#include <type_traits>\nstruct Res {};\n"
              "template <size_t N, typename... R> auto Pick(R (*)()...) -> int;\n"
              "template <size_t N, typename... T> struct ElemFromList {\n"
              "  using type = decltype(Pick<N>(static_cast<T (*)()>(nullptr)...));\n};\n"
              "template <typename... T> class FlatTuple {\n public:\n"
              "  template <size_t I> const typename ElemFromList<I, T...>::type& Get() const;\n};\n"
              "struct Helper {\n  template <typename T1, typename T2,\n"
              "            typename std::enable_if<!std::is_integral<T1>::value || !std::is_pointer<T2>::value>::type* = nullptr>\n"
              "  static Res Compare(const char* a, const char* b, const T1& lhs, const T2& rhs) { return Res(); }\n"
              "  static Res Compare(const char* a, const char* b, long long lhs, long long rhs);\n"
              "  template <typename T>\n"
              "  static Res Compare(const char* a, const char* b, std::nullptr_t lhs, T* rhs) { return Res(); }\n};\n"
              "template <class T, class = std::enable_if_t<std::is_floating_point<T>::value>> int kind(T v);\n"
              "template <class T, typename std::enable_if<std::is_class<T>::value && !std::is_same<T, int>::value, int>::type = 0>\n"
              "int kind(const T& v) { return 2; }\nint kind(long v);\n"},
      {"t.cc", "#include \"t.h\"\nRes Helper::Compare(const char* a, const char* b, long long lhs, long long rhs) { return Res(); }\n"
               "template <class T, class> int kind(T v) { return 0; }\nint kind(long v) { return 1; }\n"},
      {"u.cc", "#include \"t.h\"\nstruct Item {};\n"
               "void zero() { const int* const p = nullptr; Helper::Compare(\"0\", \"p\", 0, p); }\n"
               "void zerov() { Helper::Compare(\"0\", \"p\", 0, static_cast<void*>(nullptr)); }\n"
               "void null() { const int* const p = nullptr; Helper::Compare(\"N\", \"p\", NULL, p); }\n"
               "void np() { const int* const p = nullptr; Helper::Compare(\"n\", \"p\", nullptr, p); }\n"
               "void tup() { FlatTuple<int, double, const char*> t = {}; Helper::Compare(\"n\", \"t\", nullptr, t.Get<2>()); }\n"
               "void ints() { Helper::Compare(\"1\", \"2\", 1, 2); }\n"
               "void real() { kind(2.5); }\nvoid integer() { kind(2); }\nvoid item(const Item& i) { kind(i); }\n"}},
     {"zero@u.cc calls Helper::Compare(const char *,const char *,std::nullptr_t,T *)@t.h",
      "zerov@u.cc calls Helper::Compare(const char *,const char *,std::nullptr_t,T *)@t.h",
      "null@u.cc calls Helper::Compare(const char *,const char *,std::nullptr_t,T *)@t.h",
      "np@u.cc calls Helper::Compare(const char *,const char *,std::nullptr_t,T *)@t.h",
      "tup@u.cc calls Helper::Compare(const char *,const char *,std::nullptr_t,T *)@t.h",
      "ints@u.cc calls Helper::Compare(const char *,const char *,const T1 &,const T2 &)@t.h",
      "real@u.cc calls kind(T)@t.cc", "integer@u.cc calls kind(long)@t.cc", "item(const Item &)@u.cc calls kind(const T &)@t.h"},
     {"zero@u.cc calls Helper::Compare(const char *,const char *,const T1 &,const T2 &)@t.h",
      "zerov@u.cc calls Helper::Compare(const char *,const char *,const T1 &,const T2 &)@t.h",
      "null@u.cc calls Helper::Compare(const char *,const char *,const T1 &,const T2 &)@t.h",
      "tup@u.cc calls Helper::Compare(const char *,const char *,const T1 &,const T2 &)@t.h",
      "integer@u.cc calls kind(T)@t.cc", "item(const Item &)@u.cc calls kind(T)@t.cc"}},
    {"a friend defined only in its class is found through arguments of its class or a class derived from it: "
     "numbers reach the namespace's overload beside it",
     {{"t.h", "namespace ns {\nstruct V {\n  V(int n) : x(n) {}\n  int x;\n  friend void mix(V a, int b) {}\n};\n"
              "struct D : V {\n  D() : V(0) {}\n};\nvoid mix(double a, double b);\n}\n"},
      {"t.cc", "#include \"t.h\"\nnamespace ns {\nvoid mix(double a, double b) {}\n}\n"},
      {"u.cc", "#include \"t.h\"\nnamespace ns {\nvoid numbers() { mix(1, 2); }\n"
               "void objects(V v) { mix(v, 2); }\nvoid derived(D d) { mix(d, 3); }\n}\n"
               "void outside(ns::V v) { mix(v, 4); }\n"}},
     {"numbers@u.cc calls mix(double,double)@t.cc", "objects(V)@u.cc calls ns::V::mix(V,int)@t.h",
      "derived(D)@u.cc calls ns::V::mix(V,int)@t.h", "outside(ns::V)@u.cc calls ns::V::mix(V,int)@t.h"},
     {"numbers@u.cc calls ns::V::mix(V,int)@t.h", "objects(V)@u.cc calls mix(double,double)@t.cc"}},
    {"a qualified call never reaches a friend defined only in its class; a friend also declared at namespace "
     "scope, before or after the class, is an ordinary function",
     {{"t.h", "namespace ns {\nstruct V;\nvoid early(const V& v);\nstruct V {\n  V(int n) : x(n) {}\n  int x;\n"
              "  friend void swap(V& a, V& b) { a.x = b.x; }\n  friend void early(const V& v) {}\n"
              "  friend void late(const V& v, long n) {}\n};\ntemplate <class T>\nvoid swap(T& a, T& b) {}\n"
              "void late(const V& v, long n);\nvoid late(const char* s);\n}\n"},
      {"t.cc", "#include \"t.h\"\nnamespace ns {\nvoid late(const char* s) {}\n}\n"},
      {"u.cc", "#include \"t.h\"\nvoid qualified(ns::V a, ns::V b) { ns::swap(a, b); }\n"
               "void declared() {\n  ns::early(5);\n  ns::late(3, 4);\n}\n"}},
     {"qualified(ns::V,ns::V)@u.cc calls swap(T &,T &)@t.h", "declared@u.cc calls ns::V::early(const V &)@t.h",
      "declared@u.cc calls ns::V::late(const V &,long)@t.h"},
     {"qualified(ns::V,ns::V)@u.cc calls ns::V::swap(V &,V &)@t.h"}},
    {"a std::enable_if in a function template's result type, with or without typename ... ::type, drops the "
     "template where the deduced types make its condition false",
     {{"t.h", "#include <type_traits>\nstruct Item {};\ntemplate <class T>\n"
              "typename std::enable_if<!std::is_integral<T>::value>::type put(const T& v);\nvoid put(long v);\n"
              "template <class T>\nstd::enable_if_t<std::is_floating_point<T>::value, int> scale(T v);\n"
              "int scale(long v);\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class T>\n"
               "typename std::enable_if<!std::is_integral<T>::value>::type put(const T& v) {}\nvoid put(long v) {}\n"
               "template <class T>\nstd::enable_if_t<std::is_floating_point<T>::value, int> scale(T v) { return 0; }\n"
               "int scale(long v) { return 1; }\n"},
      {"u.cc", "#include \"t.h\"\nvoid pi(int i) { put(i); }\nvoid pd(double d) { put(d); }\n"
               "void item(const Item& i) { put(i); }\nvoid si() { scale(2); }\nvoid sd() { scale(2.5); }\n"}},
     {"pi(int)@u.cc calls put(long)@t.cc", "pd(double)@u.cc calls put(const T &)@t.cc",
      "item(const Item &)@u.cc calls put(const T &)@t.cc", "si@u.cc calls scale(long)@t.cc",
      "sd@u.cc calls scale(T)@t.cc"},
     {"pi(int)@u.cc calls put(const T &)@t.cc", "si@u.cc calls scale(T)@t.cc", "sd@u.cc calls scale(long)@t.cc"}},
    {"templates of one name and parameter list whose headers or results differ in their std::enable_if condition "
     "are two templates: each definition is its own declaration's, a call reaches the one whose condition holds, "
     "and none where neither condition is known",
     {{"t.h", "#include <type_traits>\nstruct Item {};\n"
              "template <class T, typename std::enable_if<std::is_integral<T>::value, int>::type = 0> void emit(T v);\n"
              "template <class T, typename std::enable_if<std::is_floating_point<T>::value, int>::type = 0>\n"
              "void emit(T v);\n"
              "template <class T> typename std::enable_if<std::is_class<T>::value>::type show(const T& v);\n"
              "template <class T> typename std::enable_if<!std::is_class<T>::value>::type show(const T& v);\n"
              "template <class T> std::enable_if_t<std::is_signed<T>::value, int> sign(T v) { return -1; }\n"
              "template <class T> std::enable_if_t<!std::is_signed<T>::value, int> sign(T v) { return 1; }\n"},
      {"t.cc", "#include \"t.h\"\n"
               "template <class T, typename std::enable_if<std::is_floating_point<T>::value, int>::type>\n"
               "void emit(T v) {}\n"
               "template <class T, typename std::enable_if<std::is_integral<T>::value, int>::type> void emit(T v) {}\n"
               "template <class T> typename std::enable_if<!std::is_class<T>::value>::type show(const T& v) {}\n"
               "template <class T> typename std::enable_if<std::is_class<T>::value>::type show(const T& v) {}\n"},
      {"u.cc", "#include \"t.h\"\nvoid ei(int i) { emit(i); }\nvoid ed(double d) { emit(d); }\n"
               "void si(const Item& i) { show(i); }\nvoid sn(long n) { show(n); }\nvoid sg() { sign(2); }\n"}},
     {"ei(int)@u.cc calls emit(T) [enable_if std::is_integral<T>::value]@t.cc",
      "ed(double)@u.cc calls emit(T) [enable_if std::is_floating_point<T>::value]@t.cc",
      "si(const Item &)@u.cc calls show(const T &) [enable_if std::is_class<T>::value]@t.cc",
      "sn(long)@u.cc calls show(const T &) [enable_if !std::is_class<T>::value]@t.cc"},
     {"ei(int)@u.cc calls emit(T) [enable_if std::is_floating_point<T>::value]@t.cc",
      "ed(double)@u.cc calls emit(T) [enable_if std::is_integral<T>::value]@t.cc",
      "si(const Item &)@u.cc calls show(const T &) [enable_if !std::is_class<T>::value]@t.cc",
      "sn(long)@u.cc calls show(const T &) [enable_if std::is_class<T>::value]@t.cc",
      "sg@u.cc calls sign(T) [enable_if std::is_signed<T>::value]@t.h",
      "sg@u.cc calls sign(T) [enable_if !std::is_signed<T>::value]@t.h", "sg@u.cc calls sign(T)@t.h"}},
    {"member templates of one parameter list told apart by their std::enable_if conditions or a constraint are "
     "two members, each definition its own declaration's, and a call reaches the one whose condition holds",
     {{"t.h", "#include <concepts>\n#include <type_traits>\nstruct S {\n"
              "  template <class T, typename std::enable_if<std::is_integral<T>::value, int>::type = 0> void emit(T v);\n"
              "  template <class T, typename std::enable_if<std::is_floating_point<T>::value, int>::type = 0>\n"
              "  void emit(T v);\n  template <class T> requires std::integral<T> void put(T v);\n"
              "  template <class T> void put(T v);\n};\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class T> void S::put(T v) {}\n"
               "template <class T, typename std::enable_if<std::is_floating_point<T>::value, int>::type>\n"
               "void S::emit(T v) {}\ntemplate <class T> requires std::integral<T> void S::put(T v) {}\n"
               "template <class T, typename std::enable_if<std::is_integral<T>::value, int>::type> void S::emit(T v) {}\n"},
      {"u.cc", "#include \"t.h\"\nvoid ei(S& s) { s.emit(1); }\nvoid ed(S& s) { s.emit(1.0); }\n"
               "void pi(S& s) { s.put(1); }\nvoid pd(S& s) { s.put(1.0); }\n"}},
     {"ei(S &)@u.cc calls S::emit(T) [enable_if std::is_integral<T>::value]@t.cc",
      "ed(S &)@u.cc calls S::emit(T) [enable_if std::is_floating_point<T>::value]@t.cc",
      "pi(S &)@u.cc calls S::put(T) [requires std::integral<T>]@t.cc", "pd(S &)@u.cc calls S::put(T)@t.cc"},
     {"ei(S &)@u.cc calls S::emit(T) [enable_if std::is_floating_point<T>::value]@t.cc",
      "ed(S &)@u.cc calls S::emit(T) [enable_if std::is_integral<T>::value]@t.cc", "ei(S &)@u.cc calls S::emit(T)@t.cc",
      "pi(S &)@u.cc calls S::put(T)@t.cc", "pd(S &)@u.cc calls S::put(T) [requires std::integral<T>]@t.cc"}},
    {"twin templates that one header declares side by side, one of them defined in a file that sees it alone "
     "(its own header declares no other): the definition bears the name its condition gives it beside the other",
     {{"t.h", "#include <concepts>\n#include <type_traits>\ntemplate <class T> requires std::integral<T> int put(T v);\n"
              "template <class T> int put(T v);\n"
              "template <class T, typename std::enable_if<std::is_integral<T>::value, int>::type = 0> int emit(T v);\n"
              "template <class T, typename std::enable_if<std::is_floating_point<T>::value, int>::type = 0> int emit(T v);\n"},
      {"one.h", "#include <concepts>\n#include <type_traits>\ntemplate <class T> requires std::integral<T> int put(T v);\n"
                "template <class T, typename std::enable_if<std::is_integral<T>::value, int>::type = 0> int emit(T v);\n"},
      {"a.cc", "#include \"one.h\"\ntemplate <class T> requires std::integral<T> int put(T v) { return 0; }\n"
               "template <class T, typename std::enable_if<std::is_integral<T>::value, int>::type> int emit(T v) { return 0; }\n"},
      {"b.cc", "#include \"t.h\"\ntemplate <class T> int put(T v) { return 1; }\n"
               "template <class T, typename std::enable_if<std::is_floating_point<T>::value, int>::type> int emit(T v) {\n"
               "  return 1;\n}\n"},
      {"u.cc", "#include \"t.h\"\nvoid pi() { put(1); }\nvoid pd() { put(1.0); }\n"
               "void ei() { emit(1); }\nvoid ed() { emit(1.0); }\n"}},
     {"pi@u.cc calls put(T) [requires std::integral<T>]@a.cc", "pd@u.cc calls put(T)@b.cc",
      "ei@u.cc calls emit(T) [enable_if std::is_integral<T>::value]@a.cc",
      "ed@u.cc calls emit(T) [enable_if std::is_floating_point<T>::value]@b.cc"},
     {"pi@u.cc calls put(T)@a.cc", "pi@u.cc calls put(T) [requires std::integral<T>]@t.h", "pi@u.cc calls put(T)@b.cc",
      "pd@u.cc calls put(T)@a.cc", "ei@u.cc calls emit(T)@a.cc",
      "ei@u.cc calls emit(T) [enable_if std::is_integral<T>::value]@t.h"}},
    {"a template parameter of an alias template's type (typename A<T>::type = nullptr) whose target is a "
     "std::enable_if takes the alias's condition, read through the project's aliases of standard traits and "
     "transforms in another header: a string literal and a char* reach the template of character strings, numbers "
     "the one of numbers; an alias of the name in another namespace is another alias",
     {{"a.h", "#include <cstddef>\n#include <type_traits>\nnamespace fc {\n"
              "template <typename T>\nusing remove_ptr_t = typename std::remove_pointer<T>::type;\n"
              "template <typename T>\nusing remove_ptr_cv_t = typename std::remove_cv<remove_ptr_t<T>>::type;\n"
              "template <typename T>\nusing is_char_ptr = typename std::is_same<char, remove_ptr_cv_t<T>>;\n"
              "template <typename T>\nusing remove_ref_t = typename std::remove_reference<T>::type;\n"
              "template <typename T>\nusing is_char_array = std::is_same<char, typename std::remove_cv<\n"
              "    typename std::remove_extent<remove_ref_t<T>>::type>::type>;\n"
              "template <typename T>\nusing CString = typename std::enable_if<\n"
              "    (std::is_pointer<T>::value && is_char_ptr<T>::value)\n"
              "    || (std::is_array<remove_ref_t<T>>::value && is_char_array<T>::value), std::nullptr_t>;\n"
              "template <typename N>\nusing arith_no_char = typename std::enable_if<\n"
              "    std::is_arithmetic<N>::value && !std::is_same<char, N>::value, std::nullptr_t>;\n}\n"
              "namespace other {\ntemplate <typename T>\n"
              "using CString = std::enable_if<std::is_integral<T>::value, std::nullptr_t>;\n}\n"},
      {"t.h", "#include \"a.h\"\nnamespace fc {\nstruct Out {\n"
              "  template <typename N, typename arith_no_char<N>::type = nullptr>\n  Out& operator<<(const N& n);\n"
              "  template <typename C, typename CString<C>::type = nullptr>\n  Out& operator<<(const C& s);\n"
              "  Out& operator<<(char c);\n};\n}\n"
              "namespace other {\ntemplate <typename T, typename CString<T>::type = nullptr>\nint pick(const T& v);\n"
              "int pick(double v);\n}\n"},
      {"t.cc", "#include \"t.h\"\nnamespace fc {\ntemplate <typename N, typename arith_no_char<N>::type>\n"
               "Out& Out::operator<<(const N& n) { return *this; }\n"
               "template <typename C, typename CString<C>::type>\nOut& Out::operator<<(const C& s) { return *this; }\n"
               "Out& Out::operator<<(char c) { return *this; }\n}\n"
               "namespace other {\ntemplate <typename T, typename CString<T>::type>\nint pick(const T& v) { return 0; }\n"
               "int pick(double v) { return 1; }\n}\n"},
      {"u.cc", "#include \"t.h\"\nvoid lit(fc::Out& o) { o << \"Key \"; }\nvoid ptr(fc::Out& o, char* p) { o << p; }\n"
               "void num(fc::Out& o, int i) { o << i; }\nvoid dbl(fc::Out& o, double d) { o << d; }\n"
               "void chr(fc::Out& o) { o << 'c'; }\n"
               "void whole() { other::pick(2); }\nvoid real() { other::pick(2.5); }\n"}},
     {"lit(fc::Out &)@u.cc calls fc::Out::operator<<(const C &)@t.cc",
      "ptr(fc::Out &,char *)@u.cc calls fc::Out::operator<<(const C &)@t.cc",
      "num(fc::Out &,int)@u.cc calls fc::Out::operator<<(const N &)@t.cc",
      "dbl(fc::Out &,double)@u.cc calls fc::Out::operator<<(const N &)@t.cc",
      "chr(fc::Out &)@u.cc calls fc::Out::operator<<(char)@t.cc", "whole@u.cc calls pick(const T &)@t.cc",
      "real@u.cc calls pick(double)@t.cc"},
     {"lit(fc::Out &)@u.cc calls fc::Out::operator<<(const N &)@t.cc",
      "ptr(fc::Out &,char *)@u.cc calls fc::Out::operator<<(const N &)@t.cc",
      "num(fc::Out &,int)@u.cc calls fc::Out::operator<<(const C &)@t.cc",
      "dbl(fc::Out &,double)@u.cc calls fc::Out::operator<<(const C &)@t.cc",
      "whole@u.cc calls pick(double)@t.cc"}},
    {"an alias template of std::enable_if_t, and an alias of that alias, named as a template parameter's type "
     "(A<T> = 0), drop the template where the deduced type makes the condition false; an alias of another kind "
     "(typename A<T>::type of a transform) sets no condition",
     {{"a.h", "#include <type_traits>\nnamespace num {\n"
              "template <class T>\nusing if_float = std::enable_if_t<std::is_floating_point<T>::value, int>;\n"
              "template <class T>\nusing if_real = if_float<T>;\n"
              "template <class T>\nusing bare_t = typename std::remove_reference<T>::type;\n}\n"},
      {"t.h", "#include \"a.h\"\nnamespace num {\ntemplate <class T, if_real<T> = 0>\nint scale(T v);\n"
              "int scale(long v);\ntemplate <class T, typename bare_t<T>::type* = nullptr>\nint keep(const T& v);\n"
              "int keep(double v);\n}\n"},
      {"t.cc", "#include \"t.h\"\nnamespace num {\ntemplate <class T, if_real<T>>\nint scale(T v) { return 0; }\n"
               "int scale(long v) { return 1; }\ntemplate <class T, typename bare_t<T>::type*>\n"
               "int keep(const T& v) { return 0; }\nint keep(double v) { return 1; }\n}\n"},
      {"u.cc", "#include \"t.h\"\nvoid whole() { num::scale(2); }\nvoid real() { num::scale(2.5); }\n"
               "void text() { num::keep(\"s\"); }\n"}},
     {"whole@u.cc calls scale(long)@t.cc", "real@u.cc calls scale(T)@t.cc", "text@u.cc calls keep(const T &)@t.cc"},
     {"whole@u.cc calls scale(T)@t.cc", "real@u.cc calls scale(long)@t.cc"}},
};

// Overload sets that mix function templates and plain functions, or hold
// several templates: deduction decides viability, then conversions, then a
// plain function before a template, then the more specialised template.
const FactsFixture kTemplateRankFixtures[] = {
    {"of two templates that both take the call the more specialised wins: T* before T for a pointer, "
     "const Box<T>& before const T& for a Box; a pointer-less or Box-less argument takes the general one",
     {{"t.h", "template <class T> struct Box { T v; };\ntemplate <class T> int f(T v);\ntemplate <class T> int f(T* p);\n"
              "template <class T> int h(const T& v);\ntemplate <class T> int h(const Box<T>& b);\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class T> int f(T v) { return 0; }\ntemplate <class T> int f(T* p) { return 1; }\n"
               "template <class T> int h(const T& v) { return 0; }\n"
               "template <class T> int h(const Box<T>& b) { return 1; }\n"},
      {"u.cc", "#include \"t.h\"\nvoid ptr(int* p) { f(p); }\nvoid val(int i) { f(i); }\n"
               "void box(const Box<int>& b) { h(b); }\nvoid plain(long l) { h(l); }\n"}},
     {"ptr(int *)@u.cc calls f(T *)@t.cc", "val(int)@u.cc calls f(T)@t.cc",
      "box(const Box<int> &)@u.cc calls h(const Box<T> &)@t.cc", "plain(long)@u.cc calls h(const T &)@t.cc"},
     {"ptr(int *)@u.cc calls f(T)@t.cc", "val(int)@u.cc calls f(T *)@t.cc",
      "box(const Box<int> &)@u.cc calls h(const T &)@t.cc", "plain(long)@u.cc calls h(const Box<T> &)@t.cc"}},
    {"a parameter pack takes no argument or any number, each as its parameter would: it ranks after a plain "
     "function and after a template of a fixed list where conversions tie, wins where its forwarding reference "
     "binds better (an rvalue, a non-const lvalue), and beats a conversion or a C ellipsis by its exact matches",
     {{"t.h", "template <class... A> void log(const char* f, A&&... a);\nvoid log(const char* f);\n"
              "template <class T> void log(const char* f, const T& v);\nvoid log(const char* f, int a, int b);\n"
              "template <class... A> int only(const char* f, A&&... a);\nint only(int n);\n"
              "void say(const char* f, ...);\ntemplate <class... A> void say(const char* f, A&&... a);\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class... A> void log(const char* f, A&&... a) {}\nvoid log(const char* f) {}\n"
               "template <class T> void log(const char* f, const T& v) {}\nvoid log(const char* f, int a, int b) {}\n"
               "template <class... A> int only(const char* f, A&&... a) { return 0; }\nint only(int n) { return n; }\n"
               "void say(const char* f, ...) {}\ntemplate <class... A> void say(const char* f, A&&... a) {}\n"},
      {"u.cc", "#include \"t.h\"\nvoid none() { log(\"x\"); }\nvoid konst() { const int c = 1; log(\"x\", c); }\n"
               "void lv() { int i = 0; log(\"x\", i); }\nvoid moved() { log(\"x\", 1); }\n"
               "void ints() { log(\"x\", 1, 2); }\nvoid reals() { log(\"x\", 1.0, 2.0); }\n"
               "void alone() { only(\"x\"); }\nvoid ellipsis() { say(\"x\", 1.0); }\n"}},
     {"none@u.cc calls log(const char *)@t.cc", "konst@u.cc calls log(const char *,const T &)@t.cc",
      "lv@u.cc calls log(const char *,A &&,...)@t.cc", "moved@u.cc calls log(const char *,A &&,...)@t.cc",
      "ints@u.cc calls log(const char *,int,int)@t.cc", "reals@u.cc calls log(const char *,A &&,...)@t.cc",
      "alone@u.cc calls only(const char *,A &&,...)@t.cc", "ellipsis@u.cc calls say(const char *,A &&,...)@t.cc"},
     {"none@u.cc calls log(const char *,A &&,...)@t.cc", "konst@u.cc calls log(const char *,A &&,...)@t.cc",
      "lv@u.cc calls log(const char *,const T &)@t.cc", "moved@u.cc calls log(const char *,const T &)@t.cc",
      "ints@u.cc calls log(const char *,A &&,...)@t.cc", "reals@u.cc calls log(const char *,int,int)@t.cc",
      "ellipsis@u.cc calls say(const char *,...)@t.cc"}},
    {"member function templates are ranked alike: deduction, a plain member before a template, the more "
     "specialised template, a pack last",
     {{"t.h", "template <class T> struct Box { T v; };\nstruct S {\n  template <class T> int g(T a, T b);\n"
              "  int g(double a, double b);\n  void put(int v);\n  template <class T> void put(T v);\n"
              "  template <class T> int f(T v);\n  template <class T> int f(T* p);\n"
              "  template <class T> int h(const T& v);\n  template <class T> int h(const Box<T>& b);\n"
              "  template <class... A> void log(const char* f, A&&... a);\n  void log(const char* f);\n};\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class T> int S::g(T a, T b) { return 0; }\n"
               "int S::g(double a, double b) { return 1; }\nvoid S::put(int v) {}\n"
               "template <class T> void S::put(T v) {}\ntemplate <class T> int S::f(T v) { return 0; }\n"
               "template <class T> int S::f(T* p) { return 1; }\ntemplate <class T> int S::h(const T& v) { return 0; }\n"
               "template <class T> int S::h(const Box<T>& b) { return 1; }\n"
               "template <class... A> void S::log(const char* f, A&&... a) {}\nvoid S::log(const char* f) {}\n"},
      {"u.cc", "#include \"t.h\"\nvoid mixed(S& s) { s.g(1, 2.0); }\nvoid same(S& s) { s.g(1, 2); }\n"
               "void pi(S& s) { s.put(1); }\nvoid pd(S* s) { s->put(1.0); }\nvoid ptr(S& s, int* p) { s.f(p); }\n"
               "void box(S& s, const Box<int>& b) { s.h(b); }\nvoid none(S& s) { s.log(\"x\"); }\n"}},
     {"mixed(S &)@u.cc calls S::g(double,double)@t.cc", "same(S &)@u.cc calls S::g(T,T)@t.cc",
      "pi(S &)@u.cc calls S::put(int)@t.cc", "pd(S *)@u.cc calls S::put(T)@t.cc",
      "ptr(S &,int *)@u.cc calls S::f(T *)@t.cc", "box(S &,const Box<int> &)@u.cc calls S::h(const Box<T> &)@t.cc",
      "none(S &)@u.cc calls S::log(const char *)@t.cc"},
     {"mixed(S &)@u.cc calls S::g(T,T)@t.cc", "same(S &)@u.cc calls S::g(double,double)@t.cc",
      "pi(S &)@u.cc calls S::put(T)@t.cc", "pd(S *)@u.cc calls S::put(int)@t.cc", "ptr(S &,int *)@u.cc calls S::f(T)@t.cc",
      "box(S &,const Box<int> &)@u.cc calls S::h(const T &)@t.cc",
      "none(S &)@u.cc calls S::log(const char *,A &&,...)@t.cc"}},
    {"a template whose viability rests on a trait of the project the resolver cannot evaluate, and which would "
     "win if viable, takes the call nowhere: nothing is recorded rather than a guess",
     {{"t.h", "#include <type_traits>\ntemplate <class T> struct Wide { static const bool value = false; };\n"
              "template <> struct Wide<long> { static const bool value = true; };\n"
              "template <class T, class = typename std::enable_if<Wide<T>::value>::type> int z(T v);\nint z(double v);\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class T, class> int z(T v) { return 0; }\nint z(double v) { return 1; }\n"},
      {"u.cc", "#include \"t.h\"\nvoid zi(int i) { z(i); }\nvoid zd(double d) { z(d); }\n"}},
     {"zd(double)@u.cc calls z(double)@t.cc"},
     {"zi(int)@u.cc calls z(T)@t.cc", "zi(int)@u.cc calls z(double)@t.cc"}},
    {"an array argument binds const T& as itself and const char* by a conversion of the same rank, so the more "
     "specialised template wins (const char* before const T&, T* before T, const T (&)[N] before const T&); a "
     "reference to an array of a written element type and const char* take it alike where the lengths agree, "
     "which the facts do not keep: neither is recorded",
     {{"t.h", "template <class T> int log(const T& v);\ntemplate <class... A> int log(const char* f, A&&... a);\n"
              "int same(const char (&s)[4]);\nint same(const char* s);\n"
              "template <class T> int val(T v);\ntemplate <class T> int val(T* p);\n"
              "template <class T> int arr(const T& v);\ntemplate <class T, int N> int arr(const T (&v)[N]);\n"},
      {"t.cc", "#include \"t.h\"\ntemplate <class T> int log(const T& v) { return 0; }\n"
               "template <class... A> int log(const char* f, A&&... a) { return 1; }\n"
               "int same(const char (&s)[4]) { return 0; }\nint same(const char* s) { return 1; }\n"
               "template <class T> int val(T v) { return 0; }\ntemplate <class T> int val(T* p) { return 1; }\n"
               "template <class T> int arr(const T& v) { return 0; }\n"
               "template <class T, int N> int arr(const T (&v)[N]) { return 1; }\n"},
      {"u.cc", "#include \"t.h\"\nconst char buf[4] = \"abc\";\nvoid one() { log(buf); }\n"
               "void tie() { same(buf); }\nvoid ptr() { val(buf); }\nvoid whole() { arr(buf); }\n"}},
     {"one@u.cc calls log(const char *,A &&,...)@t.cc", "ptr@u.cc calls val(T *)@t.cc",
      "whole@u.cc calls arr(const T ( & ) [ N ])@t.cc"},
     {"one@u.cc calls log(const T &)@t.cc", "tie@u.cc calls same(const char *)@t.cc",
      "tie@u.cc calls same(const char ( & ) [ 4 ])@t.cc", "ptr@u.cc calls val(T)@t.cc",
      "whole@u.cc calls arr(const T &)@t.cc"}},
    {"a requires clause, written after the template header or after the declarator, and a constrained type "
     "parameter make two templates of one parameter list two: a call reaches the one whose constraint holds, "
     "the constrained one before the unconstrained, and none where the constraint is not known",
     {{"t.h", "#include <concepts>\n#include <type_traits>\nstruct Item {};\n"
              "template <class T> concept Small = sizeof(T) < 4;\n"
              "template <class T> requires std::integral<T> int put(T v);\n"
              "template <class T> requires std::floating_point<T> int put(T v);\n"
              "template <std::integral T> int emit(T v);\ntemplate <class T> int emit(T v);\n"
              "template <class T> int take(T v) requires std::is_integral_v<T>;\ntemplate <class T> int take(T v);\n"
              "template <class T> requires Small<T> int z(T v);\nint z(double v);\n"},
      {"t.cc", "#include \"t.h\"\n"
               "template <class T> requires std::floating_point<T> int put(T v) { return 1; }\n"
               "template <class T> requires std::integral<T> int put(T v) { return 0; }\n"
               "template <class T> int emit(T v) { return 1; }\ntemplate <std::integral T> int emit(T v) { return 0; }\n"
               "template <class T> int take(T v) { return 1; }\n"
               "template <class T> int take(T v) requires std::is_integral_v<T> { return 0; }\n"
               "template <class T> requires Small<T> int z(T v) { return 0; }\nint z(double v) { return 1; }\n"},
      {"u.cc", "#include \"t.h\"\nvoid pi() { put(1); }\nvoid pd() { put(1.0); }\nvoid ei() { emit(1); }\n"
               "void ed() { emit(1.0); }\nvoid ti() { take(1); }\nvoid tc(const Item& i) { take(i); }\n"
               "void zi() { z(1); }\nvoid zd() { z(1.0); }\n"}},
     {"pi@u.cc calls put(T) [requires std::integral<T>]@t.cc",
      "pd@u.cc calls put(T) [requires std::floating_point<T>]@t.cc",
      "ei@u.cc calls emit(T) [requires std::integral<T>]@t.cc", "ed@u.cc calls emit(T)@t.cc",
      "ti@u.cc calls take(T) [requires std::is_integral_v<T>]@t.cc", "tc(const Item &)@u.cc calls take(T)@t.cc",
      "zd@u.cc calls z(double)@t.cc"},
     {"pi@u.cc calls put(T) [requires std::floating_point<T>]@t.cc",
      "pd@u.cc calls put(T) [requires std::integral<T>]@t.cc", "ei@u.cc calls emit(T)@t.cc",
      "ed@u.cc calls emit(T) [requires std::integral<T>]@t.cc", "ti@u.cc calls take(T)@t.cc",
      "tc(const Item &)@u.cc calls take(T) [requires std::is_integral_v<T>]@t.cc", "zi@u.cc calls z(T)@t.cc",
      "zi@u.cc calls z(double)@t.cc", "pi@u.cc calls put(T)@t.cc", "ei@u.cc calls emit(T)@t.h"}},
    {"a call in a template whose argument is of the template's own type parameter, which overloads take alike, "
     "is left to the instance",
     {{"v.h", "namespace ar {\nclass Big {\n public:\n  Big(long a);\n};\nclass Mod {\n public:\n  Mod(long a);\n};\n"
              "void add(Big& x, long a, const Big& b);\nvoid add(Mod& x, const Mod& a, const Mod& b);\n"
              "template <class T> class Vec {\n public:\n  T& operator[](long i);\n};\n"
              "template <class T> void add(Vec<T>& x, const Vec<T>& a, const Vec<T>& b, long i) {\n"
              "  add(x[i], a[i], b[i]);\n}\ntemplate <class T> void twice(T& x, const T& a) { add(x, a, a); }\n}\n"},
      {"v.cc", "#include \"v.h\"\nnamespace ar {\nvoid add(Big& x, long a, const Big& b) {}\n"
               "void add(Mod& x, const Mod& a, const Mod& b) {}\nvoid use(Big& b, Mod& m) {\n  add(b, 1, b);\n"
               "  add(m, m, m);\n}\n}\n"}},
     {"use(Big &,Mod &)@v.cc calls add(Big &,long,const Big &)@v.cc",
      "use(Big &,Mod &)@v.cc calls add(Mod &,const Mod &,const Mod &)@v.cc", "twice(T &,const T &)@v.h calls ?add@?"},
     {"twice(T &,const T &)@v.h calls add(Big &,long,const Big &)@v.cc",
      "add(Vec<T> &,const Vec<T> &,const Vec<T> &,long)@v.h calls add(Big &,long,const Big &)@v.cc",
      "add(Vec<T> &,const Vec<T> &,const Vec<T> &,long)@v.h calls add(Mod &,const Mod &,const Mod &)@v.cc"}},
};

// A chain of classes each deriving from the one before, the first
// declaring get() const.
std::string baseChain(int depth)
{
    // K0 alone declares get, in two overloads told apart by their number of arguments, so a call
    // must be both traced to the first class and resolved there. Both are const because the caller
    // holds a const reference, on which a non-const member could not be called. The "public:" is
    // needed since members of a class are private by default. This text is there whatever the
    // depth: for a depth of 1 or less the loop adds nothing and the result is K0 by itself.
    std::string text = "class K0 {\n public:\n  int get() const;\n  int get(int v) const;\n};\n";
    // Counts from 1 because K0 is already written, and upwards because a class must be complete
    // before another can derive from it. For i = 1 it appends "class K1 : public K0 {};", and the
    // last class is K(depth - 1). The bodies stay empty on purpose of the lookup: a get declared
    // in a class along the way would hide both overloads of K0, and the search would end there
    // instead of at the far end of the chain.
    for (int i = 1; i < depth; i++)
        text += "class K" + std::to_string(i) + " : public K" + std::to_string(i - 1) + " {};\n";
    // For a depth of 3 the text declares K0 with its two members, then K1 deriving from K0 and K2
    // deriving from K1: three classes, two steps of inheritance. It carries no include guard, so a
    // fixture file should include it once, as k.cc and use.cc do.
    return text;
}

// Runs the general table. The sources are analysed as text and need not compile: some rows name a
// class in a file that includes nothing, to check that the type is still found from the project's
// other files. Not every expected choice is a rule of C++ either. In the row on added defaults,
// more.h gives Tie(int a, int b) the default b = 1, so Tie(1) fits both Tie(int) and Tie(int,int)
// exactly. A compiler would call that ambiguous; the row fixes Tie(int,int) as the answer, so that
// it stays the same in whatever order the files come.
TEST(OverloadBinding, CallsReachTheOverloadTheyCallInEveryFileOrder)
{
    // The title goes along with the row so that a failure can be traced to its fixture. The list
    // of facts shows that the right overload is reached, and the list of forbidden ones that the
    // tempting wrong one is not reached as well: a result holding both Load(std::istream &) and
    // Load(const std::string &) for the first row's call must fail. The number of orders grows as
    // a factorial: two files give 2, three give 6, and the four of the Tie row give 24, so an
    // extra file in a row costs far more than an extra function in one of its files.
    for (const FactsFixture& f : kFixtures) expectFactsInEveryOrder(f.title, f.files, f.facts, f.never, constCallsOf);
}

// The rows lean on the exact type of an argument, so their overload sets are dense enough for a
// small error to show. One declares o for int, long, unsigned, char, Color, Mode, bool, float and
// double, giving each of nine calls an exact match: 1L must reach long, 1u unsigned, (char)65
// char, Red the enumeration, 5 > 3 bool and 2.0f float. If the suffix of 1L were lost, the call
// would land on o(int), which that row forbids. Other rows do the same for value categories:
// Item() has to be known as a temporary to reach Add(Item &&) and not Add(const Item &).
TEST(OverloadBinding, StatedArgumentFactsReachTheirOverloadInEveryFileOrder)
{
    // Some rows forbid a fact without asking for another in its place. In info(const M& message)
    // the right operand has the template's own type M, so whether the std::enable_if on
    // operator<<(const NumT) holds depends on the instance; the row demands that this overload is
    // not recorded there, while s << 3 elsewhere must reach it, as NumT is then int. When adding
    // such a row, keep a decidable call beside the undecided one, or an analysis that records
    // nothing would pass. The row on a member function named like a class has five files, which
    // makes 120 orders.
    for (const FactsFixture& f : kStatedFactFixtures)
        expectFactsInEveryOrder(f.title, f.files, f.facts, f.never, constCallsOf);
}

// The integer rows assume a 32-bit int and a 64-bit long. 2147483647 is the largest int and stays
// one. 0x80000000 is one more: a hexadecimal literal may be unsigned, so it is an unsigned int.
// 3000000000 is decimal without a suffix, can never be unsigned, and so goes to long.
// 0x1'0000'0000 is 2 to the power 32, too large for either 32-bit type, and is a long as well; its
// quote marks are digit separators and must not be read as the start of a character literal. The
// 64-bit value with the suffix U fits none but unsigned long.
TEST(OverloadBinding, ConversionsAreRankedAsTheLanguageRanksThemInEveryFileOrder)
{
    // Operators and conditionals must give the type the language computes, not that of one
    // operand. b ? 1 : 2u is unsigned, b ? s : c of a short and a char is int by promotion, and i
    // == 1 is bool. For unsigned long + long long the result is unsigned long long: long long has
    // the higher rank but, at the same 64 bits, cannot hold every unsigned long. In the row of
    // three classes Bin is one step from Expr and two from Node, so show(bp) takes Expr *. In the
    // enumeration row o != OWNERSHIP_NONE is the built-in comparison, so a call of QueryQuark's
    // operator is forbidden and none is expected instead.
    for (const FactsFixture& f : kConversionRankFixtures)
        expectFactsInEveryOrder(f.title, f.files, f.facts, f.never, constCallsOf);
}

// The same short name has to mean different classes in different places. One row declares ::Val,
// b::Val and b::Outer::Val with an overload of k for each, and writes the identical call k(v)
// three times with a parameter spelled just Val. In b::Outer::m it is the nested class, in b::f
// the namespace's, and in the global g the outermost one. Matching by the last part of the name
// would send all three to one overload. Typedefs follow the same rule: with x::Num an int and
// y::Num a double, g(n) takes g(int) for the first and g(double) for the second.
TEST(OverloadBinding, TypesAreTheClassesTheCodeDeclaresInEveryFileOrder)
{
    // Rows whose callees end in "@?" are the strictest about scope: with no definition to lean on,
    // h(const a::Opt &) and h(const b::Opt &) are kept apart by their parameter types alone. The
    // macro row depends on position. window.h defines WindowGTK as Window before it includes
    // gtk.h, so the class declared there is Window for that file, though its fact keeps the
    // written name WindowGTK. PanelGTK is defined after the include and renames nothing, so
    // p->Fit() on a Panel must not reach PanelGTK::Fit. The fact with "->" in that row is of
    // another form than the calls: it links the class Frame to its base.
    for (const FactsFixture& f : kScopedTypeFixtures)
        expectFactsInEveryOrder(f.title, f.files, f.facts, f.never, constCallsOf);
}

// Deduction has to succeed before ranking starts. For eq(i, d) the template eq(const T&, const T&)
// would need T to be int and double at once, so it drops out and eq(double,double) is taken. For
// eq(i, j) T is int both times, and that exact match beats two conversions to double. big(i, s)
// with an int and a short fails in the same way, since by-value parameters of one T allow no
// promotion during deduction, and big(long,long) remains. In mul(w, v, 2) the two vectors give T
// as Big and the literal gives int, which leaves the overload taking a long.
TEST(OverloadBinding, FunctionTemplatesAreDeducedInEveryFileOrder)
{
    // Once a template is viable, its deduced parameters are compared with the plain function's.
    // h(s) with a short makes T short, an exact match that beats the promotion to int, while h(i)
    // with an int is exact both ways and goes to the plain function. g(c) with a const int makes T
    // const int, so T& binds directly where g(long) needs a conversion. A braced list deduces
    // nothing for a plain T, hence tags({...}) reaches the overload for Pairs. In the queue row
    // the queue makes T Buf while current_exception() makes it std::exception_ptr; the two
    // disagree and the T&& template is no candidate.
    for (const FactsFixture& f : kDeductionFixtures)
        expectFactsInEveryOrder(f.title, f.files, f.facts, f.never, constCallsOf);
}

// The order of the tests matters: conversions first, then plain before template, then the more
// specialised template, with a pack after a fixed list. Take log("x", ...). A const int makes A&&
// a const int&, the same binding as const T&, so the fixed list wins. A non-const int makes A&& an
// int&, less const than const T&, so the pack wins. With 1, 2 the plain log(const char *,int,int)
// is as exact as the pack and goes first; with 1.0, 2.0 it would need conversions to int, and the
// pack takes the call. Ranking plain functions first outright would break that last case.
TEST(OverloadBinding, FunctionTemplatesAndPlainFunctionsAreRankedInEveryFileOrder)
{
    // Several rows demand silence. Whether Wide<int>::value holds is not evaluated, and if it did,
    // z(T) would beat z(double) for an int, so neither may be recorded for zi. For zd the answer
    // is known all the same: z(double) matches a double exactly and a plain function wins that tie
    // whether or not the template is viable. same(buf) is left open too, as a reference to the
    // array and a pointer to its first element rank alike. In twice the arguments are of type T,
    // and there the unbound callee "?add@?" is itself a required fact: the call is kept without
    // naming an overload.
    for (const FactsFixture& f : kTemplateRankFixtures)
        expectFactsInEveryOrder(f.title, f.files, f.facts, f.never, constCallsOf);
}

// A call with angle brackets leaves plain functions out even where they would win otherwise: f(1)
// reaches f(int), but f<>(1) reaches the template. Parameters fixed by a written argument take
// conversions again, since nothing is deduced for them: conv<long>(i, s) accepts an int and a
// short, where conv(i, s) would fail to deduce one T. save<Item>(&it) shows the written type
// ruling out an overload: const T& would be const Item&, which no Item* converts to, so const T*
// is left. cast<long, int>(i) writes two arguments, more than the template with a single parameter
// has, so it takes cast(From).
TEST(OverloadBinding, WrittenTemplateArgumentsFixTheTemplatesLeadingParametersInEveryFileOrder)
{
    // The kind and the number of the written arguments are checked before conversions. slot<2>(x)
    // needs a template whose first parameter is a value, slot<long>(x) one whose first parameter
    // is a type. many<int, long, char>(1L) has three arguments: the template with one type
    // parameter cannot take them, so the pack is chosen although its int parameter needs a
    // conversion from long and the other's long would match exactly. Written types are looked up
    // in the caller's scope, so put<Val>(1) differs between namespaces: a::Val has a constructor
    // from int, while b::Val has none and falls to put(...).
    for (const FactsFixture& f : kWrittenTemplateArgumentFixtures)
        expectFactsInEveryOrder(f.title, f.files, f.facts, f.never, constCallsOf);
}

// Here a candidate that would match perfectly must still be turned away. std::max<double>(a, b)
// names the library's namespace, so the project's own global max is forbidden and no fact is
// expected in its place, while std::swap is reached because the project declares one in that
// namespace itself. In the probe row the argument 0 favours probe(int), but its default template
// arguments need begin() and a member const_iterator. int, Plain and Box* lack them and fall back
// to probe(long). Half has begin() without the typedef and falls back as well; Box has both, and
// Sub inherits them.
TEST(OverloadBinding, WrittenScopesAndTemplateArgumentsRuleCandidatesOutInEveryFileOrder)
{
    // Conditions are evaluated on deduced types: put(i) makes T int, so
    // !std::is_integral<T>::value is false and put(long) remains, while a double keeps the
    // template. Where two templates share name and parameter list, the fact carries the condition
    // in brackets, such as "[enable_if std::is_integral<T>::value]"; that text is all that keeps
    // emit's two definitions apart, and it must be matched when a row is edited. No callee is
    // expected for sign(2), whose conditions are left undecided. The friend rows rest on
    // argument-dependent lookup: mix(1, 2) has no argument of class V and cannot see the friend
    // defined inside V.
    for (const FactsFixture& f : kRuledOutFixtures)
        expectFactsInEveryOrder(f.title, f.files, f.facts, f.never, constCallsOf);
}

// Guards the walk through base classes against a limit on its depth. The object is of the last
// class, both members are declared in the first, and no class between them declares anything, so a
// search that stopped part of the way would bind neither call and the required facts would be
// missing. It is a test of its own, outside the tables, because its header is generated; writing
// 66 nearly identical classes by hand would hide the point.
TEST(OverloadBinding, AMemberIsFoundThroughAnyDepthOfBasesInEveryFileOrder)
{
    // baseChain(66) gives K0 to K65, so the call climbs 65 steps. The depth appears in three
    // places that must change together: the title, the argument and the K65 in use.cc with its
    // expected facts. k.get(1) and k.get() are called in one function to show that the number of
    // arguments still decides once the declaring class is found. The empty braces before the last
    // argument are the list of forbidden facts: both overloads are meant to be reached here, so
    // there is no wrong one to name. Three files make six orders, including those in which use.cc
    // is analysed before the classes it relies on.
    expectFactsInEveryOrder("a member of the first of 66 classes deriving one from another, called through the last",
                            {{"k.h", baseChain(66)},
                             {"k.cc", "#include \"k.h\"\nint K0::get() const { return 0; }\n"
                                      "int K0::get(int v) const { return v; }\n"},
                             {"use.cc", "#include \"k.h\"\nint c0(const K65& k) { return k.get(1) + k.get(); }\n"}},
                            {"c0(const K65 &)@use.cc calls K0::get(int)@k.cc", "c0(const K65 &)@use.cc calls K0::get@k.cc"},
                            {}, constCallsOf);
}

}  // namespace
