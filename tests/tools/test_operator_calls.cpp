// Operators written as such (m << x, a = b, ++it) are calls of the operator
// functions they reach, read back after a real kenc run: the member operator
// of the left operand's class (or a base's) or the free operator function
// of the name, the overload chosen by the operands as for a named call;
// where no operator function of the project takes them (a built-in
// operator, a library class's), nothing is listed or called. Every fixture
// is analysed in every order of its files, and the facts of every order
// must be the same set.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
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

// The one text has two jobs: unknownOperators puts it in its result when it meets an unknown
// operator, and a row puts it in its last list to forbid that. The name speaks of the wanted state
// and the text of the unwanted one, so finding the text means the rule is broken. Both sides use
// this constant because the match is on the wording; a second spelling of the sentence in a row
// would forbid something that is never produced.
const char* const kNoUnknownOperator = "an unknown operator is listed or called";
// Stands in the forbidden list of two rows of kFixtures, the ones with a function whose operators
// all end in built-in or library code: Numbers, which streams an int, a literal and a std::string,
// and Sum, which works on ints, strings and plain structs. For such a function no call may be
// recorded, and this text covers the other half, that the function is not marked as calling
// either. As with the constant above, unknownOperators produces the very same wording.
const char* const kCallsNothingShown = "a function that calls nothing listed says it calls";

// Three rows of kFixtures share this header, and each must name it message.h, since the sources
// include it so. Its overloads are picked to compete: for m << b the bool member and the template
// with T = bool both fit exactly and the plain function wins over the template; for m << n with an
// int the template fits exactly while bool needs a conversion; L"wide" decays to const wchar_t *,
// again a plain function ahead of the template. The template's body stands here, so facts about it
// end in @message.h.
const char* const kMessageHeader = "#include <ostream>\n#include <string>\nnamespace testing {\nclass Message {\n public:\n"
                                   "  Message& operator<<(bool b);\n  Message& operator<<(const wchar_t* s);\n"
                                   "  template <typename T> Message& operator<<(const T& val) { return *this; }\n"
                                   "  Message& operator=(const Message& other);\n};\n"
                                   "std::ostream& operator<<(std::ostream& os, const Message& m);\n}\n";

// Holds the bodies of what the header only declares, which is why facts about the bool and wchar_t
// members, operator= and the free operator end in @message.cc. Keeping them apart from the caller
// matters for the test: in some file orders use.cc comes before the file with the definition, and
// the call must still end at the definition. The parameter lists have to repeat those of the
// header exactly, or a body would belong to another overload than the one the facts name.
const char* const kMessageSource = "#include \"message.h\"\nnamespace testing {\n"
                                   "Message& Message::operator<<(bool b) { return *this; }\n"
                                   "Message& Message::operator<<(const wchar_t* s) { return *this; }\n"
                                   "Message& Message::operator=(const Message& other) { return *this; }\n"
                                   "std::ostream& operator<<(std::ostream& os, const Message& m) { return os; }\n}\n";

// A row holds a title, the files as name and text, the facts that must be there and those that
// must not. In a fact, members carry their full scope, a namespace's own functions come without
// it, and a function without parameters has no parentheses, so prefix Counter::operator++ differs
// from postfix Counter::operator++(int). Template parameters stay as written, const T & and not
// const int &, and brackets are spelled operator[ ] and operator( ) with a space. A callee that
// the row declares but gives no body, such as Queue::operator=(Queue &&), has ? for its file.
const FactsFixture kFixtures[] = {
    {"the right operand's type chooses among the member operators, in a chain too",
     {{"message.h", kMessageHeader},
      {"message.cc", kMessageSource},
      {"use.cc", "#include \"message.h\"\nnamespace testing {\nvoid Use(bool b, int n) {\n  Message m;\n"
                 "  m << b;\n  m << L\"wide\";\n  m << n;\n}\nvoid Chain(int n, bool b) {\n  Message m;\n"
                 "  m << n << b;\n}\n}\n"}},
     {"Use(bool,int)@use.cc calls testing::Message::operator<<(bool)@message.cc",
      "Use(bool,int)@use.cc calls testing::Message::operator<<(const wchar_t *)@message.cc",
      "Use(bool,int)@use.cc calls testing::Message::operator<<(const T &)@message.h",
      "Chain(int,bool)@use.cc calls testing::Message::operator<<(const T &)@message.h",
      "Chain(int,bool)@use.cc calls testing::Message::operator<<(bool)@message.cc"},
     {kNoUnknownOperator}},
    {"a free operator takes a library stream and a project class; assignment and *this reach operator=",
     {{"message.h", kMessageHeader},
      {"message.cc", kMessageSource},
      {"use.cc", "#include \"message.h\"\nnamespace testing {\nvoid Print(std::ostream& os) {\n  Message m;\n"
                 "  os << m;\n}\nvoid Copy(const Message& from) {\n  Message to;\n  to = from;\n}\n"
                 "struct Holder {\n  Message kept;\n  void Reset(const Message& m) { kept = m; }\n};\n}\n"}},
     {"Print(std::ostream &)@use.cc calls operator<<(std::ostream &,const Message &)@message.cc",
      "Copy(const Message &)@use.cc calls testing::Message::operator=(const Message &)@message.cc",
      "testing::Holder::Reset(const Message &)@use.cc calls testing::Message::operator=(const Message &)@message.cc"},
     {kNoUnknownOperator}},
    {"prefix and postfix ++, compound assignment and comparison reach the operators of the class or a base",
     {{"counter.h", "class Base {\n public:\n  bool operator==(const Base& o) const;\n};\n"
                    "class Counter : public Base {\n public:\n  Counter& operator++();\n  Counter operator++(int);\n"
                    "  Counter& operator+=(int n);\n  void Twice() { ++*this; }\n};\n"},
      {"counter.cc", "#include \"counter.h\"\nbool Base::operator==(const Base& o) const { return true; }\n"
                     "Counter& Counter::operator++() { return *this; }\n"
                     "Counter Counter::operator++(int) { return *this; }\n"
                     "Counter& Counter::operator+=(int n) { return *this; }\n"},
      {"use.cc", "#include \"counter.h\"\nvoid Step(Counter& c, const Counter& d, int n) {\n  ++c;\n  c++;\n  c += n;\n"
                 "  if (c == d) return;\n}\n"}},
     {"Step(Counter &,const Counter &,int)@use.cc calls Counter::operator++@counter.cc",
      "Step(Counter &,const Counter &,int)@use.cc calls Counter::operator++(int)@counter.cc",
      "Step(Counter &,const Counter &,int)@use.cc calls Counter::operator+=(int)@counter.cc",
      "Step(Counter &,const Counter &,int)@use.cc calls Base::operator==(const Base &)@counter.cc",
      "Counter::Twice@counter.h calls Counter::operator++@counter.cc"},
     {kNoUnknownOperator}},
    {"an object made by naming its class and a function's result are left operands; a pointer takes the pointer template, a string literal the reference",
     {{"assert.h", "namespace testing {\nclass Message {\n public:\n  Message();\n  Message& operator<<(bool b) { return *this; }\n"
                   "  template <typename T> Message& operator<<(const T& val) { return *this; }\n"
                   "  template <typename T> Message& operator<<(T* const& pointer) { return *this; }\n};\n"
                   "class AssertionResult {\n public:\n"
                   "  template <typename T> AssertionResult& operator<<(const T& value) { return *this; }\n};\n"
                   "AssertionResult AssertionFailure();\nnamespace internal {\nclass AssertHelper {\n public:\n"
                   "  AssertHelper(int line);\n  void operator=(const Message& message) const;\n};\n}\n}\n"},
      {"use.cc", "#include \"assert.h\"\nnamespace testing {\nvoid Check(bool ok, const char* text) {\n"
                 "  ::testing::internal::AssertHelper(3) = ::testing::Message() << text << ok;\n}\n"
                 "AssertionResult Fail(const Message& msg) { return AssertionFailure() << msg; }\n"
                 "void Literal() { Message() << \"an array\"; }\n}\n"}},
     {"Check(bool,const char *)@use.cc calls testing::Message::operator<<(T * const &)@assert.h",
      "Check(bool,const char *)@use.cc calls testing::Message::operator<<(bool)@assert.h",
      "Fail(const Message &)@use.cc calls testing::AssertionResult::operator<<(const T &)@assert.h",
      "Literal@use.cc calls testing::Message::operator<<(const T &)@assert.h"},
     {kNoUnknownOperator, "Check(bool,const char *)@use.cc calls testing::Message::operator<<(const T &)@assert.h"}},
    {"a left operand of unknown type streams a project class through the free operator lookup and its class's namespace find",
     {{"message.h", kMessageHeader},
      {"message.cc", kMessageSource},
      {"shape.h", "#include <ostream>\nnamespace geo {\nclass Shape {\n public:\n  int sides;\n};\n"
                  "std::ostream& operator<<(std::ostream& os, const Shape& s);\n}\n"},
      {"shape.cc", "#include \"shape.h\"\nnamespace geo {\n"
                   "std::ostream& operator<<(std::ostream& os, const Shape& s) { return os; }\n}\n"},
      {"use.cc", "#include <iostream>\n#include \"message.h\"\n#include \"shape.h\"\n"
                 "namespace testing {\nclass Matcher {\n public:\n  static Message Elements(int n);\n"
                 "  void Describe(std::ostream* os) const { *os << \"has \" << Elements(1) << \" and\"; }\n};\n"
                 "void Show(const Message& m) { std::cout << m; }\n"
                 "void Numbers(std::ostream* os, int n, std::string s) { *os << n << 2 << s; }\n}\n"
                 "void Draw(std::ostream* os, const geo::Shape& shape) { *os << shape; }\n"}},
     {"testing::Matcher::Describe(std::ostream *)@use.cc calls operator<<(std::ostream &,const Message &)@message.cc",
      "Show(const Message &)@use.cc calls operator<<(std::ostream &,const Message &)@message.cc",
      "Draw(std::ostream *,const geo::Shape &)@use.cc calls operator<<(std::ostream &,const Shape &)@shape.cc",
      "fn Numbers(std::ostream *,int,std::string)@use.cc"},
     {kNoUnknownOperator, kCallsNothingShown}},
    {"an assignment to a target of unknown type reaches the operator= of the value's class, a temporary the moving one",
     {{"counting.h", "struct Counting {\n  Counting();\n  Counting& operator=(const Counting& o);\n"
                     "  Counting& operator=(Counting&& o);\n};\n"
                     "class Expectation {\n public:\n  Expectation& operator=(const Expectation& o);\n};\n"
                     "template <typename T> class Tuple {\n public:\n  template <int I> T& Get();\n};\n"},
      {"counting.cc", "#include \"counting.h\"\nCounting& Counting::operator=(const Counting& o) { return *this; }\n"
                      "Counting& Counting::operator=(Counting&& o) { return *this; }\n"
                      "Expectation& Expectation::operator=(const Expectation& o) { return *this; }\n"},
      {"use.cc", "#include <memory>\n#include \"counting.h\"\nclass CopyTest : public testing::Test {\n  void Copy();\n};\n"
                 "void CopyTest::Copy() {\n  Tuple<Counting> tuple;\n  Counting elem;\n"
                 "  tuple.Get<0>() = elem;\n}\nvoid Move() {\n  Tuple<Counting> tuple;\n  tuple.Get<0>() = Counting{};\n}\n"
                 "void Made() {\n  Tuple<Counting> tuple;\n  tuple.Get<0>() = Counting();\n}\n"
                 "void Keep(std::shared_ptr<Expectation> last, const Expectation& e) { *last = e; }\n"
                 "struct Local {\n  Local& operator=(const Local& o) { return *this; }\n};\n"
                 "void Here(std::shared_ptr<Local> p, const Local& l) { *p = l; }\n"
                 "struct Point {\n  int x;\n};\nbool operator==(const Point& a, const Point& b) { return true; }\n"
                 "Point Origin();\nbool AtOrigin(const Point& p) { return p == Origin(); }\n"}},
     {"CopyTest::Copy@use.cc calls Counting::operator=(const Counting &)@counting.cc",
      "Move@use.cc calls Counting::operator=(Counting &&)@counting.cc",
      "Made@use.cc calls Counting::operator=(Counting &&)@counting.cc",
      "Keep(std::shared_ptr<Expectation>,const Expectation &)@use.cc calls Expectation::operator=(const Expectation &)@counting.cc",
      "Here(std::shared_ptr<Local>,const Local &)@use.cc calls Local::operator=(const Local &)@use.cc",
      "AtOrigin(const Point &)@use.cc calls operator==(const Point &,const Point &)@use.cc"},
     {kNoUnknownOperator, "CopyTest::Copy@use.cc calls Counting::operator=(Counting &&)@counting.cc",
      "Move@use.cc calls Counting::operator=(const Counting &)@counting.cc"}},
    {"a manipulator, a function's name and an object declared as a function pointer take a function pointer parameter, a typedef of one too",
     {{"manip.h", "#include <ostream>\nnamespace testing {\nclass Message {\n public:\n  Message();\n"
                  "  typedef std::ostream& (*BasicNarrowIoManip)(std::ostream&);\n"
                  "  template <typename T> Message& operator<<(const T& val) { return *this; }\n"
                  "  template <typename T> Message& operator<<(T* const& pointer) { return *this; }\n"
                  "  Message& operator<<(BasicNarrowIoManip val) { return *this; }\n};\n"
                  "class AssertionResult {\n public:\n"
                  "  template <typename T> AssertionResult& operator<<(const T& value) { return *this; }\n"
                  "  AssertionResult& operator<<(::std::ostream& (*basic_manipulator)(::std::ostream& stream)) {\n"
                  "    AppendMessage(Message() << basic_manipulator);\n    return *this;\n  }\n"
                  "  void AppendMessage(const Message& m);\n};\n}\n"},
      {"use.cc", "#include \"manip.h\"\nstd::ostream& Tab(std::ostream& os) { return os; }\nnamespace testing {\n"
                 "void Stream(AssertionResult& r) {\n  r << \"Data\" << std::endl << std::flush;\n}\n"
                 "void Fail() {\n  Message() << \"Line\" << std::endl;\n}\nvoid Own() {\n  Message() << Tab;\n}\n}\n"}},
     {"testing::AssertionResult::operator<<(::std::ostream & ( * ) ( ))@manip.h calls testing::Message::operator<<(BasicNarrowIoManip)@manip.h",
      "Stream(AssertionResult &)@use.cc calls testing::AssertionResult::operator<<(::std::ostream & ( * ) ( ))@manip.h",
      "Stream(AssertionResult &)@use.cc calls testing::AssertionResult::operator<<(const T &)@manip.h",
      "Fail@use.cc calls testing::Message::operator<<(BasicNarrowIoManip)@manip.h",
      "Fail@use.cc calls testing::Message::operator<<(const T &)@manip.h",
      "Own@use.cc calls testing::Message::operator<<(BasicNarrowIoManip)@manip.h"},
     {kNoUnknownOperator,
      "testing::AssertionResult::operator<<(::std::ostream & ( * ) ( ))@manip.h calls testing::Message::operator<<(T * const &)@manip.h",
      "Own@use.cc calls testing::Message::operator<<(T * const &)@manip.h",
      "Own@use.cc calls testing::Message::operator<<(const T &)@manip.h"}},
    {"a call's result as the right operand is typed as a named call's argument: a pointer takes the pointer template, a string the reference one",
     {{"message.h", "#include <string>\nnamespace testing {\nclass Message {\n public:\n"
                    "  template <typename T> Message& operator<<(const T& val) { return *this; }\n"
                    "  template <typename T> Message& operator<<(T* const& pointer) { return *this; }\n"
                    "  Message& operator<<(const wchar_t* wide);\n};\n"
                    "class Death {\n public:\n  const char* statement() const { return text_; }\n"
                    "  std::string name() const { return std::string(); }\n  void Passed(Message& buffer);\n"
                    " private:\n  const char* text_;\n};\n}\n"},
      {"message.cc", "#include \"message.h\"\nnamespace testing {\n"
                     "void Death::Passed(Message& buffer) { buffer << \"Death test: \" << statement() << \"\\n\"; }\n"
                     "void Name(Message& m, const Death& d) { m << d.name(); }\n}\n"}},
     {"testing::Death::Passed(Message &)@message.cc calls testing::Message::operator<<(T * const &)@message.h",
      "Name(Message &,const Death &)@message.cc calls testing::Message::operator<<(const T &)@message.h"},
     {kNoUnknownOperator, "Name(Message &,const Death &)@message.cc calls testing::Message::operator<<(const wchar_t *)@message.h"}},
    {"built-in operators on numbers and a library class's operators call nothing",
     {{"plain.h", "#include <string>\nstruct Plain {\n  int a;\n};\nclass Named {\n public:\n  std::string name;\n};\n"},
      {"use.cc", "#include \"plain.h\"\nint Sum(int a, int b, std::string s, const std::string& t) {\n"
                 "  int x = a + b;\n  x = a << b;\n  ++x;\n  s += \"x\";\n  s = s + t;\n  if (s == t) return 0;\n"
                 "  Plain p, q;\n  p = q;\n  Named n, m;\n  n = m;\n  return x;\n}\n"}},
     {"fn Sum(int,int,std::string,const std::string &)@use.cc"},
     {kNoUnknownOperator, kCallsNothingShown}},
    {"a prefix operator on an object of a class calls its operator function; on a number or a pointer nothing",
     {{"num.h", "struct Num {\n  Num operator-() const;\n  Num operator-(const Num& o) const;\n  bool operator!() const;\n};\n"
                "struct Flag {\n  int v;\n};\nFlag operator~(const Flag& f);\nFlag operator+(const Flag& f);\n"},
      {"num.cc", "#include \"num.h\"\nNum Num::operator-() const { return *this; }\n"
                 "Num Num::operator-(const Num& o) const { return o; }\nbool Num::operator!() const { return false; }\n"
                 "Flag operator~(const Flag& f) { return f; }\nFlag operator+(const Flag& f) { return f; }\n"},
      {"use.cc", "#include \"num.h\"\nint Use(Num n, Flag f, int k, Num* p) {\n  Num m = -n;\n  if (!n) return 1;\n"
                 "  ~f;\n  +f;\n  return -k + !k + ~k + !p;\n}\n"}},
     {"Use(Num,Flag,int,Num *)@use.cc calls Num::operator-@num.cc",
      "Use(Num,Flag,int,Num *)@use.cc calls Num::operator!@num.cc",
      "Use(Num,Flag,int,Num *)@use.cc calls operator~(const Flag &)@num.cc",
      "Use(Num,Flag,int,Num *)@use.cc calls operator+(const Flag &)@num.cc"},
     {kNoUnknownOperator, "Use(Num,Flag,int,Num *)@use.cc calls Num::operator-(const Num &)@num.cc"}},
    {"indexing and calling an object of a class call its operator[] and operator(), the arguments choosing",
     {{"table.h", "#include <vector>\nstruct Table {\n  int operator[](int i) const;\n  int operator[](const char* key) const;\n"
                  "  int operator()(int a, int b) const;\n  int operator()() const;\n};\nint Twice(int v);\n"},
      {"table.cc", "#include \"table.h\"\nint Table::operator[](int i) const { return i; }\n"
                   "int Table::operator[](const char* key) const { return 0; }\n"
                   "int Table::operator()(int a, int b) const { return a + b; }\nint Table::operator()() const { return 0; }\n"
                   "int Twice(int v) { return 2 * v; }\n"},
      {"use.cc", "#include \"table.h\"\nint Use(const Table& t, Table* p, std::vector<int> v) {\n"
                 "  return t[2] + t(1, 2) + p[0][1] + v[0] + Twice(3);\n}\n"}},
     {"Use(const Table &,Table *,std::vector<int>)@use.cc calls Table::operator[ ](int)@table.cc",
      "Use(const Table &,Table *,std::vector<int>)@use.cc calls Table::operator( )(int,int)@table.cc",
      "Use(const Table &,Table *,std::vector<int>)@use.cc calls Twice(int)@table.cc"},
     {kNoUnknownOperator, "Use(const Table &,Table *,std::vector<int>)@use.cc calls Table::operator[ ](const char *)@table.cc",
      "Use(const Table &,Table *,std::vector<int>)@use.cc calls Table::operator( )@table.cc"}},
    {"a member of a class type reached through an object or this is an operator's object",
     {{"num.h", "struct Num {\n  bool operator==(const Num& o) const;\n  Num& operator<<(int v);\n};\n"
                "struct Holder {\n  Num num;\n  int k;\n  bool Same(const Holder& o) const;\n  void Run(int i);\n};\n"},
      {"num.cc", "#include \"num.h\"\nbool Num::operator==(const Num& o) const { return true; }\n"
                 "Num& Num::operator<<(int v) { return *this; }\n"},
      {"use.cc", "#include \"num.h\"\nbool Holder::Same(const Holder& o) const {\n  return this->num == o.num;\n}\n"
                 "void Holder::Run(int i) {\n  Holder h;\n  h.num << i;\n  bool x = h.k == i;\n}\n"}},
     {"Holder::Same(const Holder &)@use.cc calls Num::operator==(const Num &)@num.cc",
      "Holder::Run(int)@use.cc calls Num::operator<<(int)@num.cc"},
     {kNoUnknownOperator}},
    {"a comparison on a call's result calls the operator of the result's class; on a number nothing",
     {{"num.h", "struct Num {\n  bool operator==(const Num& o) const;\n  Num operator+(int v) const;\n};\n"
                "Num Make();\nint Count();\n"},
      {"num.cc", "#include \"num.h\"\nbool Num::operator==(const Num& o) const { return true; }\n"
                 "Num Num::operator+(int v) const { return *this; }\nNum Make() { return Num(); }\n"
                 "int Count() { return 0; }\n"},
      {"use.cc", "#include \"num.h\"\nbool Use(const Num& n) {\n  Make() + 1;\n  return Make() == n && Count() == 3;\n}\n"}},
     {"Use(const Num &)@use.cc calls Num::operator==(const Num &)@num.cc",
      "Use(const Num &)@use.cc calls Num::operator+(int)@num.cc", "Use(const Num &)@use.cc calls Make@num.cc",
      "Use(const Num &)@use.cc calls Count@num.cc"},
     {kNoUnknownOperator}},
    {"a free operator of the calling file is chosen without the resolver walking the call's references forever",
     {{"use.cc", "#include <ostream>\nstruct Box {\n  int v;\n};\n"
                 "std::ostream& operator<<(std::ostream& os, const Box& b) { return os; }\n"
                 "void Show(std::ostream& os, const Box& b) {\n  os << b;\n}\nvoid Put(const Box& b) {\n  Get() << b;\n}\n"}},
     {"Show(std::ostream &,const Box &)@use.cc calls operator<<(std::ostream &,const Box &)@use.cc"},
     {kNoUnknownOperator}},
    {"a C struct assignment adds nothing",
     {{"s.h", "struct S {\n  int a;\n};\n"},
      {"use.c", "#include \"s.h\"\nvoid Copy(struct S* to, struct S s) {\n  struct S t;\n  t = s;\n  *to = t;\n}\n"}},
     {"fn Copy(struct S *,struct S)@use.c"},
     {kNoUnknownOperator}},
    {"an assignment from a moved object reaches the move assignment, from a named one the copy",
     {{"result.h", "#include <utility>\nclass Result {\n public:\n  Result& operator=(const Result& o);\n"
                   "  Result& operator=(Result&& o);\n  int v;\n};\n"},
      {"result.cc", "#include \"result.h\"\nResult& Result::operator=(const Result& o) { return *this; }\n"
                    "Result& Result::operator=(Result&& o) { return *this; }\n"},
      {"use.cc", "#include \"result.h\"\nvoid moved() {\n  Result r, o;\n  r = std::move(o);\n}\n"
                 "void copy() {\n  Result r, o;\n  r = o;\n}\n"}},
     {"moved@use.cc calls Result::operator=(Result &&)@result.cc", "copy@use.cc calls Result::operator=(const Result &)@result.cc"},
     {"moved@use.cc calls Result::operator=(const Result &)@result.cc", "copy@use.cc calls Result::operator=(Result &&)@result.cc"}},
    {"(*p)[i] and (*p).f() through a pointer to a class template's instance or a class reach what p-> reaches",
     {{"a.h", "class Item {\n public:\n  void tick();\n  void tock() const;\n};\n"
              "template <class T> class Array {\n public:\n  T& operator[](int i) { return *data; }\n"
              "  T& getReference(int i) { return *data; }\n  T* data;\n};\n"
              "class Box {\n public:\n  Item& operator[](int i);\n  void open();\n};\n"},
      {"a.cc", "#include \"a.h\"\nvoid Item::tick() {}\nvoid Item::tock() const {}\n"
               "Item& Box::operator[](int i) { static Item it; return it; }\nvoid Box::open() {}\n"},
      {"u.cc", "#include \"a.h\"\n"
               "void deref(Array<Item>* p, Box* b) {\n  (*p)[0].tick();\n  (*p).getReference(1).tock();\n"
               "  (*b)[2].tick();\n  (*b).open();\n}\n"}},
     {"deref(Array<Item> *,Box *)@u.cc calls Array::operator[ ](int)@a.h",
      "deref(Array<Item> *,Box *)@u.cc calls Array::getReference(int)@a.h",
      "deref(Array<Item> *,Box *)@u.cc calls Item::tick@a.cc", "deref(Array<Item> *,Box *)@u.cc calls Item::tock@a.cc",
      "deref(Array<Item> *,Box *)@u.cc calls Box::operator[ ](int)@a.cc",
      "deref(Array<Item> *,Box *)@u.cc calls Box::open@a.cc"},
     {"deref(Array<Item> *,Box *)@u.cc calls ?tick@?", "deref(Array<Item> *,Box *)@u.cc calls ?getReference@?",
      "deref(Array<Item> *,Box *)@u.cc calls ?open@?", kNoUnknownOperator}},
    {"assigning a temporary of the class's own type reaches the move assignment",
     {{"q.h", "#include <cstddef>\ntemplate <typename T>\nclass Queue {\n public:\n  Queue() = default;\n"
              "  explicit Queue(size_t n);\n  Queue& operator=(const Queue& o);\n  Queue& operator=(Queue&& o);\n};\n"
              "struct Tracer {\n  Queue<int> kept;\n  void Enable(size_t n);\n  void Braced(size_t n);\n};\n"},
      {"q.cc", "#include \"q.h\"\nvoid Tracer::Enable(size_t n) { kept = Queue<int>(n); }\n"
               "void Tracer::Braced(size_t n) { kept = Queue<int>{n}; }\n"}},
     {"Tracer::Enable(size_t)@q.cc calls Queue::operator=(Queue &&)@?",
      "Tracer::Braced(size_t)@q.cc calls Queue::operator=(Queue &&)@?"},
     {"Tracer::Enable(size_t)@q.cc calls Queue::operator=(const Queue &)@?",
      "Tracer::Braced(size_t)@q.cc calls Queue::operator=(const Queue &)@?"}},
    {"a function template operator deduces its type parameter from the instance on the left, named through a "
     "typedef, and the right operand a member of that instance agrees with it",
     {{"v.h", "template <class T> struct Vec3 {\n  T x, y, z;\n};\ntypedef Vec3<float> Vec3f;\n"
              "template <class T> Vec3<T>& operator/=(Vec3<T>& l, T r);\n"
              "template <class T> Vec3<T>& operator*=(Vec3<T>& l, T r);\n"},
      {"v.cc", "#include \"v.h\"\ntemplate <class T> Vec3<T>& operator/=(Vec3<T>& l, T r) { return l; }\n"
               "template <class T> Vec3<T>& operator*=(Vec3<T>& l, T r) { return l; }\n"},
      {"u.cc", "#include \"v.h\"\nvoid unit(Vec3f& v) { v /= v.z; }\n"
               "void local() {\n  Vec3f n;\n  n *= n.x;\n}\n"}},
     {"unit(Vec3f &)@u.cc calls operator/=(Vec3<T> &,T)@v.cc", "local@u.cc calls operator*=(Vec3<T> &,T)@v.cc"},
     {kNoUnknownOperator}},
    {"an operand of an enumeration the file declares, a parameter by reference too, reaches the free operator "
     "function of the project that takes both operands, else the built-in one; an enumeration of the name in "
     "another namespace is another type",
     {{"k.h", "#include <cstdint>\nnamespace ui {\nenum class Key : unsigned { None, A };\n"
              "bool operator<(const Key& k, unsigned n);\nKey operator+(const Key& k, unsigned n);\n"
              "inline Key operator+(const Key& a, const Key& b) { return a + unsigned(b); }\n"
              "inline Key& operator+=(Key& k, unsigned n) {\n  k = (k < 100u - n) ? Key(unsigned(k) + n) : Key::None;\n"
              "  return k;\n}\nenum class Color : unsigned short { Black, White };\nColor& operator++(Color& c);\n"
              "inline Color operator++(Color& c, int) {\n  Color old = c;\n  ++c;\n  return old;\n}\n"
              "enum class Button : int { None, Left };\nButton operator|(const Button& a, const Button& b);\n"
              "inline Button& operator|=(Button& a, const Button& b) {\n  a = a | b;\n  return a;\n}\n}\n"},
      {"k.cc", "#include \"k.h\"\nnamespace ui {\nbool operator<(const Key& k, unsigned n) { return unsigned(k) < n; }\n"
               "Key operator+(const Key& k, unsigned n) { return (k < UINT32_MAX - n) ? Key(unsigned(k) + n) : Key::None; }\n"
               "Color& operator++(Color& c) { return c; }\n"
               "Button operator|(const Button& a, const Button& b) { return Button(int(a) | int(b)); }\n}\n"},
      {"u.cc", "#include \"k.h\"\nnamespace app {\nenum class Key { X, Y };\nenum Level { Low, High };\n"
               "Key& operator++(Key& k);\nKey& operator++(Key& k) { return k; }\n"
               "bool below(Key a, const Key& b) { return a < b; }\nbool low(Level a) { return a < 1u; }\n"
               "void next(Key& k, ui::Color& c) {\n  ++k;\n  c++;\n}\n}\n"}},
     {"operator+(const Key &,const Key &)@k.h calls operator+(const Key &,unsigned)@k.cc",
      "operator+=(Key &,unsigned)@k.h calls operator<(const Key &,unsigned)@k.cc",
      "operator+(const Key &,unsigned)@k.cc calls operator<(const Key &,unsigned)@k.cc",
      "operator++(Color &,int)@k.h calls operator++(Color &)@k.cc",
      "operator|=(Button &,const Button &)@k.h calls operator|(const Button &,const Button &)@k.cc",
      "next(Key &,ui::Color &)@u.cc calls operator++(Key &)@u.cc",
      "next(Key &,ui::Color &)@u.cc calls operator++(Color &,int)@k.h"},
     {kNoUnknownOperator, "below(Key,const Key &)@u.cc calls operator<(const Key &,unsigned)@k.cc",
      "low(Level)@u.cc calls operator<(const Key &,unsigned)@k.cc", "next(Key &,ui::Color &)@u.cc calls operator++(Color &)@k.cc"}},
    {"a class of the project derived from a library stream converts to the stream's reference along the library's "
     "own hierarchy, a wide one never to a narrow one's, and each operator of its chain goes on on that stream",
     {{"s.h", "#include <iostream>\n#include <sstream>\nnamespace fc {\nclass Str {\n public:\n  Str(const char* s);\n"
              "  Str left(int n) const;\n  friend std::ostream& operator<<(std::ostream& os, const Str& s);\n"
              "  friend std::wostream& operator<<(std::wostream& os, const Str& s);\n};\n"
              "struct Tag {\n  int n;\n};\nstd::wostream& operator<<(std::wostream& os, const Tag& t);\n"
              "class WStream : public std::wiostream {\n public:\n  WStream();\n};\n"
              "class NStream : public std::ostringstream {\n public:\n  NStream();\n};\n}\n"},
      {"s.cc", "#include \"s.h\"\nnamespace fc {\nstd::ostream& operator<<(std::ostream& os, const Str& s) { return os; }\n"
               "std::wostream& operator<<(std::wostream& os, const Str& s) { return os; }\n"
               "std::wostream& operator<<(std::wostream& os, const Tag& t) { return os; }\n}\n"},
      {"u.cc", "#include <iomanip>\n#include \"s.h\"\nusing fc::Str;\n"
               "void report(fc::WStream& rep, const Str& a, const fc::Tag& b) {\n  rep << a << \"\\n\"\n"
               "      << std::setw(8) << b;\n}\nvoid narrow(fc::NStream& out, const Str& a) { out << 1 << a; }\n"}},
     {"report(fc::WStream &,const Str &,const fc::Tag &)@u.cc calls operator<<(std::wostream &,const Str &)@s.cc",
      "report(fc::WStream &,const Str &,const fc::Tag &)@u.cc calls operator<<(std::wostream &,const Tag &)@s.cc",
      "narrow(fc::NStream &,const Str &)@u.cc calls operator<<(std::ostream &,const Str &)@s.cc"},
     {kNoUnknownOperator, "report(fc::WStream &,const Str &,const fc::Tag &)@u.cc calls operator<<(std::ostream &,const Str &)@s.cc",
      "narrow(fc::NStream &,const Str &)@u.cc calls operator<<(std::wostream &,const Str &)@s.cc"}},
    {"an element of a library map of a class, assigned a literal, reaches that class's operator=: the moving one, "
     "through the temporary its converting constructor makes",
     {{"s.h", "#include <map>\n#include <vector>\nnamespace fc {\nclass Str {\n public:\n  Str(const char s[]);\n"
              "  Str& operator=(const Str& s);\n  Str& operator=(Str&& s) noexcept;\n};\n}\n"},
      {"s.cc", "#include \"s.h\"\nnamespace fc {\nStr& Str::operator=(const Str& s) { return *this; }\n"
               "Str& Str::operator=(Str&& s) noexcept { return *this; }\n}\n"},
      {"u.cc", "#include \"s.h\"\nusing fc::Str;\nvoid fill(std::vector<int>& v) {\n  std::map<Str, Str> tld;\n"
               "  tld[\"com\"] = \"Commercial\";\n  v[0] = 1;\n}\n"}},
     {"fill(std::vector<int> &)@u.cc calls fc::Str::operator=(Str &&)@s.cc"},
     {kNoUnknownOperator, "fill(std::vector<int> &)@u.cc calls fc::Str::operator=(const Str &)@s.cc"}},
    {"a null pointer is no instance of a class template: p == nullptr reaches the member taking decltype(nullptr), "
     "never a friend deducing the template's instance through its converting constructor",
     {{"o.h", "template <class T>\nclass Optional {\n public:\n  Optional();\n  template <class H>\n  Optional(H&& h);\n"
              "  template <class A, class U>\n  friend bool operator==(const A& a, const Optional<U>& b);\n};\n"
              "template <class E>\nclass Ptr {\n public:\n  bool operator==(decltype(nullptr)) const;\n"
              "  bool operator==(const E* other) const;\n};\nstruct Term {};\n"},
      {"use.cc", "#include \"o.h\"\nstruct Helpers {\n  using TermPtr = Ptr<Term>;\n  static TermPtr make();\n"
                 "  static bool empty() {\n    auto e = make();\n    return e == nullptr;\n  }\n};\n"
                 "bool some(const Optional<int>& o, int x) { return x == o; }\n"}},
     {"Helpers::empty@use.cc calls Ptr::operator==(std::nullptr_t)@?",
      "some(const Optional<int> &,int)@use.cc calls operator==(const A &,const Optional<U> &)@?"},
     {kNoUnknownOperator, "Helpers::empty@use.cc calls operator==(const A &,const Optional<U> &)@?"}},
};

// kNoUnknownOperator where the database lists an unknown
// function named as an operator, or a resolved function calls one;
// kCallsNothingShown where a function that calls nothing listed is still
// flagged as calling (the reports' and diagrams' test).
std::set<std::string> unknownOperators(const std::string& db)
{
    // A set, because one database can show the same fault at many entities and the answer is only
    // whether it occurs. Ten unknown operators leave one entry here. The result is therefore empty
    // for a database with neither fault, and the loop below can add at most the two texts declared
    // at the top.
    std::set<std::string> out;
    // The library is started before the database is opened and finished after it is closed, so the
    // calls below nest: init, open, read, close, finish. All reading of entities and references
    // has to stay between the open and the close.
    pwInit();
    // Any result but PW_OK ends the pass with this text in place of the two fault texts, so the
    // loop never reads entities from a database that did not open. The text is none of the facts a
    // row in this file asks for or forbids; it can be recognised only by its wording.
    if (pwDbOpen(db.c_str(), nullptr, nullptr) != PW_OK) return {"database not readable"};
    // Shared by the two checks of the loop, which ask the same question of different entities:
    // first of the entity being visited, then of the entity at the far end of one of its call
    // references. It captures nothing and depends on its argument alone, so both uses follow one
    // definition of an unknown operator.
    auto unknownOperator = [](KdbrEntity* e) {
        const char* name = kdbrEntityName(e);
        // The order of the conditions matters: strncmp may read the name only once both the entity
        // and the name are known not to be null. The 8 is the length of the word operator, so only
        // the beginning is compared: operator<<, operator[ ] and operator bool all pass, while a
        // name with a class written in front, such as Message::operator<<, would not. The last
        // condition leaves out the operators the project itself declares, which are wanted in the
        // database; just the unknown ones count.
        return e && name && std::strncmp(name, "operator", 8) == 0 && kdbEntityIsUnknown(e);
    };
    // Starts at zero so that the loop below has a defined bound whatever the count call does: if
    // it leaves the variable alone, the loop runs zero times and the result stays empty.
    uint32_t n = 0;
    kdbrEntityCount(&n);
    // Entities are numbered from 1, so the loop starts there and includes n itself. With a count
    // of 3 it visits 1, 2 and 3; the usual loop from 0 to below n would ask for an entity 0 and
    // leave out the last one.
    for (uint32_t i = 1; i <= n; ++i) {
        KdbrEntity* e = kdbrEntityGet(i);
        // Runs before the line that skips unresolved entities, because it is about entities merely
        // being listed. An unknown operator that nothing refers to any more would still show up in
        // reports as an entity, and moving this check below the skip could hide it. The second
        // check, further down, looks at the same kind of entity from the side of its callers.
        if (unknownOperator(e)) out.insert(kNoUnknownOperator);
        // From here on the loop is about what an entity calls, and only resolved ones are asked.
        // The skip also comes before the reference list is fetched, so an iteration that leaves
        // here has nothing to free.
        if (!kdbEntityIsResolved(e)) continue;
        // Filled in by the call on the next line and owned by this iteration, which frees it once
        // the references have been read. It is declared inside the loop so that each entity starts
        // with a null list and cannot see the list of the one before.
        KdbrReferenceList* list = nullptr;
        // The return value is the number of references and the list itself comes back through the
        // second argument. An entity without references gives 0, the inner loop is then passed
        // over, and the flag check after it still runs, which is needed: an entity with no
        // references at all but with the calling flag set is just the case that check looks for.
        uint32_t refs = kdbrReferenceList(e, &list, nullptr);
        // Collects over all references of the entity whether at least one is a call. It has to be
        // reset for each entity; carried over, one calling function would hide each function after
        // it that is flagged without a call.
        bool calls = false;
        // References are counted from 1 up to and including refs, in the same way as the entities.
        // The loop does not stop at the first call it finds, since a later reference may be the
        // one that leads to an unknown operator: a function that calls a known function first and
        // an unknown operator second must still be reported.
        for (uint32_t k = 1; k <= refs; k++) {
            KdbrReference* r = kdbrReferenceGet(list, k);
            // Tests against a set of kinds and not one kind, so that whatever the set counts as a
            // call is enough to justify the calling flag tested after the loop. Once the variable
            // is true the || keeps it so and skips the lookup for the remaining references.
            calls = calls || kdbKindInSet(KDB_SET_CALL_REF, kdbrReferenceKind(r));
            // Asks for the one kind KDB_REF_CALL, unlike the line above with its set, and then
            // looks at the entity the reference leads to. This catches an operator left unknown at
            // the end of a call, where the earlier check catches one in the list of entities; both
            // give the same text, so a row's single entry forbids the two together.
            if (kdbrReferenceKind(r) == KDB_REF_CALL && unknownOperator(kdbrReferenceEntity(r)))
                out.insert(kNoUnknownOperator);
        }
        // The list is freed in the same iteration that fetched it, after the last use of a
        // reference taken from it. No reference pointer may be used past this line; the check that
        // follows needs only the collected bool and the entity, which do not come from the list.
        kdbrReferenceListFree(list);
        // Compares two statements the database makes about one entity: the references say what it
        // calls, the flag says whether it calls. Only one mismatch is reported, a flag without any
        // call. For Sum in the row about built-in operators, int x = a + b and s += "x" must leave
        // no call reference, and if the flag were still set this line would add the text that row
        // forbids. The reverse, a call reference without the flag, is not looked at.
        if (!calls && kdbrEntityFlagTest(e, KDBR_TEST_CALLS)) out.insert(kCallsNothingShown);
    }
    // Comes after the last entity has been read, as the entity pointers of the loop belong to the
    // open database. The result is not affected by the close: the set holds std::string copies of
    // the constants and no pointer into the database.
    pwDbClose();
    // Ends what pwInit began, after the close and not before it. The pass thereby leaves nothing
    // open when it returns, so the next database, from another file order or another row, is met
    // by a fresh init and open.
    pwFinish();
    return out;
}

// Operators whose choice rests on facts the analyzer states (a temporary's
// or a call result's rvalue mark, the type of std::cout); the resolver's
// side is also proven on hand-written facts in
// tests/database/test_overload.cpp.
// Classes of numeric code: a vector with member and free operators, a matrix
// of vectors, a big number that a long converts to.
const char* const kNumbersHeader =
    "struct Vec {\n  double x;\n  Vec operator-() const;\n  double& operator[](int i);\n};\n"
    "Vec operator+(const Vec& a, const Vec& b);\nVec operator*(const Vec& a, double s);\n"
    "Vec operator*(double s, const Vec& a);\n"
    "struct Mat {\n  Vec rows[2];\n  Vec& operator[](int i);\n  Mat operator*(const Mat& o) const;\n"
    "  Vec operator*(const Vec& v) const;\n};\n"
    "struct Big {\n  Big(long v);\n  Big operator+(const Big& o) const;\n};\n";
// Has a body for each function the header above declares, so the facts of the rows using it end in
// @m.cc; those rows must call the header m.h. The results steer the next operator: in (m * n) * v
// the first * gives a Mat, so the second is Mat::operator*(const Vec &) and not the free one with
// a double on the left. In v[0] + 1 the element is a Big, and the int 1 becomes a long and then a
// Big through the constructor, which lets Big::operator+ take it.
const char* const kNumbersSource =
    "#include \"m.h\"\nVec Vec::operator-() const { return *this; }\ndouble& Vec::operator[](int i) { return x; }\n"
    "Vec operator+(const Vec& a, const Vec& b) { return a; }\nVec operator*(const Vec& a, double s) { return a; }\n"
    "Vec operator*(double s, const Vec& a) { return a; }\nVec& Mat::operator[](int i) { return rows[i]; }\n"
    "Mat Mat::operator*(const Mat& o) const { return *this; }\nVec Mat::operator*(const Vec& v) const { return v; }\n"
    "Big::Big(long v) {}\nBig Big::operator+(const Big& o) const { return *this; }\n";

// Classes held in library containers and pairs: each with its own
// comparison and stream operators, so that an operand's class decides.
const char* const kHeldHeader =
    "#include <deque>\n#include <iterator>\n#include <map>\n#include <ostream>\n#include <utility>\n#include <vector>\n"
    "namespace geo {\nclass Location {\n public:\n  int x;\n};\nclass Ring {\n public:\n  int n;\n};\n"
    "struct Slot {\n  Location location;\n};\n"
    "bool operator==(const Location& a, const Location& b);\nbool operator!=(const Location& a, const Location& b);\n"
    "bool operator==(const Ring& a, const Ring& b);\nbool operator!=(const Ring& a, const Ring& b);\n"
    "bool operator==(const Slot& a, const Slot& b);\n"
    "template <class C, class T> std::basic_ostream<C, T>& operator<<(std::basic_ostream<C, T>& out, const Location& l) "
    "{ return out; }\n"
    "template <class C, class T> std::basic_ostream<C, T>& operator<<(std::basic_ostream<C, T>& out, const Ring& r) "
    "{ return out; }\n"
    "}\n";

// Holds only the comparisons; the stream operators are templates with their bodies in the header.
// Facts of the three rows that share the pair therefore end in @held.cc for == and != and in
// @held.h for <<. The bodies compare ints with the built-in operators, apart from the one for
// Slot, whose a.location == b.location calls the operator for Location. Location and Ring have the
// same set of operators, so a callee with the wrong class in its parameters shows that an
// element's type was taken wrongly.
const char* const kHeldSource =
    "#include \"held.h\"\nnamespace geo {\n"
    "bool operator==(const Location& a, const Location& b) { return a.x == b.x; }\n"
    "bool operator!=(const Location& a, const Location& b) { return a.x != b.x; }\n"
    "bool operator==(const Ring& a, const Ring& b) { return a.n == b.n; }\n"
    "bool operator!=(const Ring& a, const Ring& b) { return a.n != b.n; }\n"
    "bool operator==(const Slot& a, const Slot& b) { return a.location == b.location; }\n}\n";

// Rows are laid out as in kFixtures; an empty last list forbids nothing and leaves the wanted
// facts as the only demand. Many rows turn on whether a value has a name. In r = "x" + s + "y" the
// first + takes const char * and const Str & and returns a Str, the second takes that Str and
// const char *, and its result is a temporary: operator=(Str &&) must be called and
// operator=(const Str &) must not. Adding a row can shift the middle of the table and move a row
// between the two tests that share it.
const FactsFixture kStatedFactFixtures[] = {
    {"a member class named through a typedef of a template's specialisation, the same on both sides",
     {{"v.h", "namespace N {\ntemplate <class T> class Vec {};\nclass G {};\ntemplate <> class Vec<G> {\n public:\n"
              "  class it {\n   public:\n    int r;\n  };\n};\ntypedef Vec<G> vg;\n"
              "bool operator==(const vg::it& a, const vg::it& b);\nvg::it operator+(const vg::it& a, long x);\n}\n"},
      {"v.cc", "#include \"v.h\"\nnamespace N {\nbool operator==(const vg::it& a, const vg::it& b) { return a.r == b.r; }\n"
               "vg::it operator+(const vg::it& a, long x) { return a; }\n}\n"},
      {"use.cc", "#include \"v.h\"\nnamespace N {\nbool differ(const vg::it& a, const vg::it& b) { return !(a == b); }\n"
                 "vg::it later(long x, const vg::it& a) { return a + x; }\n}\n"}},
     {"differ(const vg::it &,const vg::it &)@use.cc calls operator==(const vg::it &,const vg::it &)@v.cc",
      "later(long,const vg::it &)@use.cc calls operator+(const vg::it &,long)@v.cc"},
     {}},
    {"an enumerator of an enumeration nested in a class is found through its class, not beside it",
     {{"y.h", "namespace y {\nstruct Out {};\nstruct Kind {\n  enum value { None, Blank };\n};\nstruct BlankT {};\n"
              "extern BlankT Blank;\nOut& operator<<(Out& o, int v);\nOut& operator<<(Out& o, const BlankT& b);\n}\n"},
      {"y.cc", "#include \"y.h\"\nnamespace y {\nBlankT Blank;\nOut& operator<<(Out& o, int v) { return o; }\n"
               "Out& operator<<(Out& o, const BlankT& b) { return o; }\n}\n"},
      {"use.cc", "#include \"y.h\"\nnamespace y {\nvoid inside(Out& o) { o << Blank; }\nvoid kind(Out& o) { o << Kind::Blank; }\n}\n"
                 "void outside(y::Out& o) { o << y::Blank; }\n"}},
     {"inside(Out &)@use.cc calls operator<<(Out &,const BlankT &)@y.cc",
      "outside(y::Out &)@use.cc calls operator<<(Out &,const BlankT &)@y.cc",
      "kind(Out &)@use.cc calls operator<<(Out &,int)@y.cc"},
     {"inside(Out &)@use.cc calls operator<<(Out &,int)@y.cc", "kind(Out &)@use.cc calls operator<<(Out &,const BlankT &)@y.cc"}},
    {"*p of a pointer to another file's class, assigned a call's result through an alias of a library smart pointer",
     {{"s.h", "class var {\n public:\n  var& operator=(const var& o);\n  var& operator=(var&& o);\n};\n"},
      {"s.cc", "#include \"s.h\"\nvar& var::operator=(const var& o) { return *this; }\nvar& var::operator=(var&& o) { return *this; }\n"},
      {"use.cc", "#include <memory>\nclass var;\nstruct Root {\n  struct Expression {\n    virtual var get(int s) const;\n  };\n"
                 "  using ExpPtr = std::unique_ptr<Expression>;\n  struct Return {\n    void perform(int s, var* ret) const {\n"
                 "      *ret = value->get(s);\n    }\n    ExpPtr value;\n  };\n};\n"}},
     {"Root::Return::perform(int,var *)@use.cc calls var::operator=(var &&)@s.cc"},
     {"Root::Return::perform(int,var *)@use.cc calls var::operator=(const var &)@s.cc"}},
    {"an alias an enclosing class declares names a nested class's member function's result",
     {{"s.h", "template <class ObjectType>\nclass Ptr {\n public:\n  using ReferencedType = ObjectType;\n  Ptr();\n"
              "  Ptr& operator=(const Ptr& o);\n  Ptr& operator=(ReferencedType* o);\n  Ptr& operator=(Ptr&& o);\n};\n"
              "class Expr {\n public:\n  class Term;\n  struct Helpers;\n};\n"},
      {"use.cc", "#include \"s.h\"\nclass Expr::Term {};\nstruct Expr::Helpers {\n  using TermPtr = Ptr<Term>;\n"
                 "  class Parser {\n   public:\n    TermPtr read();\n    void go() {\n      auto param = read();\n"
                 "      param = read();\n    }\n  };\n};\n"}},
     {"Expr::Helpers::Parser::go@use.cc calls Ptr::operator=(Ptr &&)@?"},
     {"Expr::Helpers::Parser::go@use.cc calls Ptr::operator=(const Ptr &)@?"}},
    {"a parameter of a class template's member alias takes the instance's argument, a class nested where the "
     "instance is declared",
     {{"s.h", "template <class ObjectType>\nclass Ptr {\n public:\n  using ReferencedType = ObjectType;\n"
              "  Ptr& operator=(const Ptr& o);\n  template <typename C>\n  Ptr& operator=(const Ptr<C>& o);\n"
              "  Ptr& operator=(ReferencedType* o);\n  Ptr& operator=(ReferencedType& o);\n  Ptr& operator=(Ptr&& o);\n};\n"
              "class Expr {\n public:\n  Expr& operator=(const Expr& o);\n  void clear();\n  class Term;\n private:\n"
              "  Ptr<Term> term;\n};\n"},
      {"use.cc", "#include \"s.h\"\nclass Expr::Term {};\nExpr& Expr::operator=(const Expr& o) {\n  term = o.term;\n"
                 "  return *this;\n}\nvoid Expr::clear() { term = nullptr; }\n"}},
     {"Expr::operator=(const Expr &)@use.cc calls Ptr::operator=(const Ptr &)@?",
      "Expr::clear@use.cc calls Ptr::operator=(ReferencedType *)@?"},
     {"Expr::operator=(const Expr &)@use.cc calls Ptr::operator=(ReferencedType &)@?"}},
    {"a data member declared before a nested class's member body, of an alias the enclosing class declares, is an "
     "operand of the class the alias names",
     {{"s.h", "template <class T>\nclass Ptr {\n public:\n  T* get() const;\n};\n"
              "template <typename Type>\nbool operator!=(const Type* a, const Ptr<Type>& b);\n"
              "class Expr {\n public:\n  class Term;\n  struct Helpers;\n};\n"},
      {"use.cc", "#include \"s.h\"\nclass Expr::Term {};\nstruct Expr::Helpers {\n  using TermPtr = Ptr<Term>;\n"
                 "  class Bin : public Term {\n   protected:\n    const TermPtr left, right;\n   public:\n"
                 "    bool other(const Term* input) const { return input != left && input != right; }\n  };\n};\n"}},
     {"Expr::Helpers::Bin::other(const Term *)@use.cc calls operator!=(const Type *,const Ptr<Type> &)@?"},
     {}},
    {"a member of a member, or of an element, of another file's class is the left operand of a compound assignment "
     "and the operand of a prefix operator",
     {{"m.h", "struct Vec2 {\n  Vec2 operator-() const;\n  void operator+=(const Vec2& v);\n  float x, y;\n};\n"
              "struct Sweep {\n  Vec2 c0, c;\n};\nstruct Velocity {\n  Vec2 v;\n};\nclass Body {\n public:\n"
              "  void Step();\n  Sweep m_sweep;\n  Vec2 m_linearVelocity;\n};\n"},
      {"c.cc", "#include \"m.h\"\nvoid moved(Body& body, Vec2 d) { body.m_sweep.c += d; }\n"
               "void stepped(Velocity* v, Vec2 d) { v[0].v += d; }\n"
               "void Body::Step() {\n  m_sweep.c += m_linearVelocity;\n  Vec2 e = -m_linearVelocity;\n}\n"
               "void negated(Body& body, Velocity* v) {\n  Vec2 e = -body.m_sweep.c;\n  Vec2 f = -v[0].v;\n}\n"}},
     {"moved(Body &,Vec2)@c.cc calls Vec2::operator+=(const Vec2 &)@?",
      "stepped(Velocity *,Vec2)@c.cc calls Vec2::operator+=(const Vec2 &)@?",
      "Body::Step@c.cc calls Vec2::operator+=(const Vec2 &)@?", "Body::Step@c.cc calls Vec2::operator-@?",
      "negated(Body &,Velocity *)@c.cc calls Vec2::operator-@?"},
     {}},
    {"a parenthesised operator's result is a right operand beside a number on the left",
     {{"v.h", "struct Vec2 {\n  float x, y;\n};\nVec2 operator+(const Vec2& a, const Vec2& b);\n"
              "Vec2 operator*(float s, const Vec2& a);\n"},
      {"v.cc", "#include \"v.h\"\nVec2 mid(Vec2 a, Vec2 b) { return 0.5f * (a + b); }\n"
               "int twice(int a, int b) { return 2 * (a + b); }\n"}},
     {"mid(Vec2,Vec2)@v.cc calls operator*(float,const Vec2 &)@?", "mid(Vec2,Vec2)@v.cc calls operator+(const Vec2 &,const Vec2 &)@?"},
     {"twice(int,int)@v.cc calls operator*(float,const Vec2 &)@?", "twice(int,int)@v.cc calls operator+(const Vec2 &,const Vec2 &)@?"}},
    {"an element of a data member array another file's class declares is an operand in a member body",
     {{"p.h", "struct Vec2 {\n  Vec2 operator-() const;\n  void operator+=(const Vec2& v);\n  float x, y;\n};\n"
              "Vec2 operator+(const Vec2& a, const Vec2& b);\nclass Poly {\n public:\n  void Grow(Vec2 d);\n"
              "  Vec2 Centre(int n) const;\n  Vec2 m_vertices[8];\n  Vec2* m_normals;\n};\n"},
      {"p.cc", "#include \"p.h\"\nvoid Poly::Grow(Vec2 d) {\n  m_vertices[0] += d;\n  Vec2 f = -m_normals[1];\n}\n"
               "Vec2 Poly::Centre(int n) const { return m_vertices[0] + m_vertices[n]; }\n"}},
     {"Poly::Grow(Vec2)@p.cc calls Vec2::operator+=(const Vec2 &)@?", "Poly::Grow(Vec2)@p.cc calls Vec2::operator-@?",
      "Poly::Centre(int)@p.cc calls operator+(const Vec2 &,const Vec2 &)@?"},
     {}},
    {"a data member of a range-for's element over another file's data member is an operand of its declared type",
     {{"s.h", "template <typename E>\nclass Array {\n public:\n  E* begin() const;\n  E* end() const;\n};\n"
              "class Identifier {\n public:\n  bool operator==(const Identifier& o) const;\n};\n"
              "class var {\n public:\n  var(const Identifier& i);\n};\nbool operator==(const var& a, const var& b);\n"
              "struct NamedValue {\n  Identifier name;\n};\nclass Set {\n public:\n  bool has(const Identifier& n) const;\n"
              "  Array<NamedValue> values;\n};\n"},
      {"s.cc", "#include \"s.h\"\nbool Identifier::operator==(const Identifier& o) const { return true; }\n"
               "bool operator==(const var& a, const var& b) { return true; }\n"},
      {"use.cc", "#include \"s.h\"\nbool Set::has(const Identifier& n) const {\n  for (auto& i : values)\n"
                 "    if (i.name == n)\n      return true;\n  return false;\n}\n"}},
     {"Set::has(const Identifier &)@use.cc calls Identifier::operator==(const Identifier &)@s.cc"},
     {"Set::has(const Identifier &)@use.cc calls operator==(const var &,const var &)@s.cc"}},
    {"a compound assignment on a data member declared further down the class, or by another file's class",
     {{"s.h", "class Str {\n public:\n  Str& operator+=(const Str& s);\n};\nclass Log {\n public:\n  void add(const Str& s);\n"
              "  Str text;\n};\n"},
      {"s.cc", "#include \"s.h\"\nStr& Str::operator+=(const Str& s) { return *this; }\n"},
      {"use.cc", "#include \"s.h\"\nclass Pimpl {\n public:\n  void cb(const Str& h, bool b) {\n    if (b)\n      all += h;\n  }\n"
                 "  Str all;\n};\nvoid Log::add(const Str& s) { text += s; }\n"}},
     {"Pimpl::cb(const Str &,bool)@use.cc calls Str::operator+=(const Str &)@s.cc", "Log::add(const Str &)@use.cc calls Str::operator+=(const Str &)@s.cc"},
     {}},
    {"an assignment from a temporary or a call's result reaches the move assignment",
     {{"result.h", "class Result {\n public:\n  Result& operator=(const Result& o);\n"
                   "  Result& operator=(Result&& o);\n  int v;\n};\nResult make();\n"},
      {"result.cc", "#include \"result.h\"\nResult& Result::operator=(const Result& o) { return *this; }\n"
                    "Result& Result::operator=(Result&& o) { return *this; }\nResult make() { return Result(); }\n"},
      {"use.cc", "#include \"result.h\"\nvoid temp() {\n  Result r;\n  r = Result();\n}\n"
                 "void call() {\n  Result r;\n  r = make();\n}\n"}},
     {"temp@use.cc calls Result::operator=(Result &&)@result.cc", "call@use.cc calls Result::operator=(Result &&)@result.cc"},
     {"temp@use.cc calls Result::operator=(const Result &)@result.cc", "call@use.cc calls Result::operator=(const Result &)@result.cc"}},
    {"a standard stream reaches the stream operator, not one of a project class beside it",
     {{"node.h", "#include <ostream>\nclass Writer {\n public:\n  int n;\n};\nstruct Node {\n  int v;\n};\n"
                 "Writer& operator<<(Writer& w, const Node& n);\nstd::ostream& operator<<(std::ostream& os, const Node& n);\n"},
      {"node.cc", "#include \"node.h\"\nWriter& operator<<(Writer& w, const Node& n) { return w; }\n"
                  "std::ostream& operator<<(std::ostream& os, const Node& n) { return os; }\n"},
      {"use.cc", "#include <iostream>\n#include \"node.h\"\nvoid show(const Node& n) { std::cout << n; }\n"
                 "void put(Writer& w, const Node& n) { w << n; }\n"}},
     {"show(const Node &)@use.cc calls operator<<(std::ostream &,const Node &)@node.cc",
      "put(Writer &,const Node &)@use.cc calls operator<<(Writer &,const Node &)@node.cc"},
     {"show(const Node &)@use.cc calls operator<<(Writer &,const Node &)@node.cc",
      "put(Writer &,const Node &)@use.cc calls operator<<(std::ostream &,const Node &)@node.cc"}},
    {"a literal on the left, a chain of operators and an operator's result assigned reach their operator functions",
     {{"str.h", "class Str {\n public:\n  Str(const char* s);\n  Str& operator=(const Str& o);\n  Str& operator=(Str&& o);\n};\n"
                "Str operator+(const char* a, const Str& b);\nStr operator+(Str a, const char* b);\n"
                "Str operator+(Str a, const Str& b);\n"},
      {"str.cc", "#include \"str.h\"\nStr::Str(const char* s) {}\nStr& Str::operator=(const Str& o) { return *this; }\n"
                 "Str& Str::operator=(Str&& o) { return *this; }\nStr operator+(const char* a, const Str& b) { return b; }\n"
                 "Str operator+(Str a, const char* b) { return a; }\nStr operator+(Str a, const Str& b) { return a; }\n"},
      {"use.cc", "#include \"str.h\"\nvoid lead(const Str& s) {\n  Str r(\"\");\n  r = \"x\" + s;\n}\n"
                 "void chain(const Str& s) {\n  Str r(\"\");\n  r = \"x\" + s + \"y\";\n}\n"
                 "void both(const Str& s) {\n  Str r(\"\");\n  r = s + s;\n}\n"}},
     {"lead(const Str &)@use.cc calls operator+(const char *,const Str &)@str.cc",
      "lead(const Str &)@use.cc calls Str::operator=(Str &&)@str.cc",
      "chain(const Str &)@use.cc calls operator+(const char *,const Str &)@str.cc",
      "chain(const Str &)@use.cc calls operator+(Str,const char *)@str.cc",
      "chain(const Str &)@use.cc calls Str::operator=(Str &&)@str.cc",
      "both(const Str &)@use.cc calls operator+(Str,const Str &)@str.cc", "both(const Str &)@use.cc calls Str::operator=(Str &&)@str.cc"},
     {"lead(const Str &)@use.cc calls Str::operator=(const Str &)@str.cc",
      "chain(const Str &)@use.cc calls Str::operator=(const Str &)@str.cc",
      "both(const Str &)@use.cc calls Str::operator=(const Str &)@str.cc"}},
    {"a chain goes on from what its first operator returns; a class operand takes the other by a converting constructor",
     {{"io.h", "class Str {\n public:\n  Str(const char* s);\n};\nclass Out {\n public:\n  int n;\n};\n"
               "class Ref {\n public:\n  Ref(const Str& s);\n};\n"
               "Str& operator<<(Str& a, const char* b);\nStr& operator<<(Str& a, const Str& b);\n"
               "Out& operator<<(Out& a, const char* b);\nOut& operator<<(Out& a, const Str& b);\n"
               "bool operator<(const Str& a, Ref b);\n"},
      {"io.cc", "#include \"io.h\"\nStr& operator<<(Str& a, const char* b) { return a; }\n"
                "Str& operator<<(Str& a, const Str& b) { return a; }\nOut& operator<<(Out& a, const char* b) { return a; }\n"
                "Out& operator<<(Out& a, const Str& b) { return a; }\nbool operator<(const Str& a, Ref b) { return true; }\n"},
      {"use.cc", "#include \"io.h\"\nvoid text(Str& a, const Str& b) { a << \"x\" << b; }\n"
                 "void out(Out& a, const Str& b) { a << \"x\" << b; }\n"
                 "bool less(const Str& a, const Str& b) { return a < b; }\nbool numbers(int a, int b) { return a < b; }\n"}},
     {"text(Str &,const Str &)@use.cc calls operator<<(Str &,const Str &)@io.cc",
      "out(Out &,const Str &)@use.cc calls operator<<(Out &,const Str &)@io.cc",
      "less(const Str &,const Str &)@use.cc calls operator<(const Str &,Ref)@io.cc"},
     {"text(Str &,const Str &)@use.cc calls operator<<(Out &,const Str &)@io.cc",
      "out(Out &,const Str &)@use.cc calls operator<<(Str &,const Str &)@io.cc",
      "numbers(int,int)@use.cc calls operator<(const Str &,Ref)@io.cc"}},
    {"in a file that includes no header: an object a header declares, and a sum of numbers, reach their operators",
     {{"io.h", "class Out {\n public:\n  int n;\n};\nclass NewLine {\n public:\n  int n;\n};\nextern NewLine newLine;\n"
               "struct R {\n  int a;\n  int b;\n};\nOut& operator<<(Out& o, const NewLine& n);\nOut& operator<<(Out& o, int v);\n"
               "Out& operator<<(Out& o, double v);\n"},
      {"io.cc", "#include \"io.h\"\nNewLine newLine;\nOut& operator<<(Out& o, const NewLine& n) { return o; }\n"
                "Out& operator<<(Out& o, int v) { return o; }\nOut& operator<<(Out& o, double v) { return o; }\n"},
      {"use.cc", "void line(Out& o) { o << newLine; }\nvoid sum(Out& o, R* r) { o << (r->a + r->b); }\n"}},
     {"line(Out &)@use.cc calls operator<<(Out &,const NewLine &)@io.cc", "sum(Out &,R *)@use.cc calls operator<<(Out &,int)@io.cc"},
     {"sum(Out &,R *)@use.cc calls operator<<(Out &,double)@io.cc"}},
    {"in a member body of a class the file does not show: its data members, and calls through them, are typed",
     {{"file.h", "class Str {\n public:\n  Str(const char* s);\n  Str& operator=(const Str& o);\n  Str& operator=(Str&& o);\n"
                 "  Str part(int n) const;\n};\nclass Out {\n public:\n  int n;\n};\n"
                 "Out& operator<<(Out& o, const Str& s);\nOut& operator<<(Out& o, const char* s);\n"
                 "class File {\n public:\n  void trim();\n  void fresh();\n  void put(Out& o);\n  Str path;\n  const char* raw;\n};\n"
                 "Str make();\n"},
      {"file.cc", "#include \"file.h\"\nStr& Str::operator=(const Str& o) { return *this; }\n"
                  "Str& Str::operator=(Str&& o) { return *this; }\nStr Str::part(int n) const { return *this; }\n"
                  "Out& operator<<(Out& o, const Str& s) { return o; }\nOut& operator<<(Out& o, const char* s) { return o; }\n"
                  "Str make() { return Str(\"\"); }\n"},
      {"body.cc", "void File::trim() {\n  auto copy = path;\n  copy = copy.part(1);\n  path = path.part(2);\n}\n"
                  "void File::fresh() {\n  auto made = make();\n  made = made.part(1);\n}\n"
                  "void File::put(Out& o) {\n  o << path;\n  o << raw;\n}\n"}},
     {"File::trim@body.cc calls Str::operator=(Str &&)@file.cc", "File::fresh@body.cc calls Str::operator=(Str &&)@file.cc",
      "File::put(Out &)@body.cc calls operator<<(Out &,const Str &)@file.cc",
      "File::put(Out &)@body.cc calls operator<<(Out &,const char *)@file.cc"},
     {"File::trim@body.cc calls Str::operator=(const Str &)@file.cc",
      "File::fresh@body.cc calls Str::operator=(const Str &)@file.cc"}},
    {"an auto copy is an lvalue of its own constness; ++n is n; a literal converts to a temporary, which && takes",
     {{"file.h", "class Str {\n public:\n  Str(const char* s);\n  Str& operator=(const Str& o);\n  Str& operator=(Str&& o);\n"
                 "  Str part(int n) const;\n};\nStr& operator<<(Str& s, char c);\nStr& operator<<(Str& s, int n);\n"
                 "Str& operator<<(Str& s, long n);\n"
                 "class File {\n public:\n  void cut() const;\n  Str name() const;\n  void tag() const;\n  void count(int n);\n"
                 "  void reset();\n  Str path;\n};\n"},
      {"file.cc", "#include \"file.h\"\nStr& Str::operator=(const Str& o) { return *this; }\n"
                  "Str& Str::operator=(Str&& o) { return *this; }\nStr Str::part(int n) const { return *this; }\n"
                  "Str& operator<<(Str& s, char c) { return s; }\nStr& operator<<(Str& s, int n) { return s; }\n"
                  "Str& operator<<(Str& s, long n) { return s; }\n"},
      {"body.cc", "void File::cut() const {\n  auto copy = path;\n  copy = copy.part(1);\n}\n"
                  "void File::tag() const {\n  auto made = name();\n  made << '.';\n}\n"
                  "void File::count(int n) {\n  path << ++n;\n}\n"
                  "void File::reset() {\n  path = \"x\";\n}\n"}},
     {"File::cut@body.cc calls Str::operator=(Str &&)@file.cc", "File::tag@body.cc calls operator<<(Str &,char)@file.cc",
      "File::count(int)@body.cc calls operator<<(Str &,int)@file.cc",
      "File::reset@body.cc calls Str::operator=(Str &&)@file.cc"},
     {"File::reset@body.cc calls Str::operator=(const Str &)@file.cc",
      "File::count(int)@body.cc calls operator<<(Str &,long)@file.cc"}},
    {"a conditional of one type, a chain of calls on either side, and a template parameter's result reach their operators",
     {{"str.h", "class Str {\n public:\n  Str(const char* s);\n  Str& operator=(const Str& o);\n  Str& operator=(Str&& o);\n"
                "  Str part(int n) const;\n  Str trim() const;\n};\nStr& operator<<(Str& s, const char* c);\n"
                "Str& operator<<(Str& s, const Str& c);\nbool operator==(const Str& a, const Str& b);\n"
                "bool operator==(const Str& a, const char* b);\nclass Box {\n public:\n  Str label() const;\n};\n"
                "template <class T> struct Slot {\n  T& get();\n};\n"},
      {"str.cc", "#include \"str.h\"\nStr& Str::operator=(const Str& o) { return *this; }\n"
                 "Str& Str::operator=(Str&& o) { return *this; }\nStr& operator<<(Str& s, const char* c) { return s; }\n"
                 "Str& operator<<(Str& s, const Str& c) { return s; }\n"
                 "bool operator==(const Str& a, const Str& b) { return true; }\n"
                 "bool operator==(const Str& a, const char* b) { return true; }\n"},
      {"use.cc", "#include \"str.h\"\nvoid pick(Str& s, bool b) { s << (b ? \"a\" : \"bb\"); }\n"
                 "void cut(Str& s, const Str& a) { s = a.part(1).trim(); }\n"
                 "bool same(const Box& x) { return x.label().trim() == \"a\"; }\n"
                 "void put(Slot<Str>& slot, const Str& a) { slot.get() = a; }\n"}},
     {"pick(Str &,bool)@use.cc calls operator<<(Str &,const char *)@str.cc",
      "cut(Str &,const Str &)@use.cc calls Str::operator=(Str &&)@str.cc",
      "same(const Box &)@use.cc calls operator==(const Str &,const char *)@str.cc",
      "put(Slot<Str> &,const Str &)@use.cc calls Str::operator=(const Str &)@str.cc"},
     {"pick(Str &,bool)@use.cc calls operator<<(Str &,const Str &)@str.cc",
      "same(const Box &)@use.cc calls operator==(const Str &,const Str &)@str.cc"}},
    {"a data member of a call's result on the left reaches its class's member operator",
     {{"id.h", "class Id {\n public:\n  bool operator==(const Id& o) const;\n  bool operator==(int n) const;\n};\n"
               "struct Tag {\n  int v;\n};\nbool operator==(const Tag& a, const Tag& b);\nbool operator==(const Tag& a, int b);\n"
               "struct Entry {\n  Id name;\n  Tag tag;\n};\nclass Set {\n public:\n  Entry& at(int i);\n};\n"},
      {"id.cc", "#include \"id.h\"\nbool Id::operator==(const Id& o) const { return true; }\n"
                "bool Id::operator==(int n) const { return true; }\nbool operator==(const Tag& a, const Tag& b) { return true; }\n"
                "bool operator==(const Tag& a, int b) { return true; }\n"},
      {"use.cc", "#include \"id.h\"\nbool has(Set& s, const Id& n) { return s.at(0).name == n; }\n"
                 "bool tagged(Set& s, const Tag& g) { return s.at(1).tag == g; }\n"}},
     {"has(Set &,const Id &)@use.cc calls Id::operator==(const Id &)@id.cc",
      "tagged(Set &,const Tag &)@use.cc calls operator==(const Tag &,const Tag &)@id.cc"},
     {"has(Set &,const Id &)@use.cc calls Id::operator==(int)@id.cc"}},
    {"in a nested class's member body, a call of the enclosing class's function is typed by it; a class named in a member body makes an object of it",
     {{"str.h", "class Str {\n public:\n  Str(const char* s);\n};\nStr operator+(const char* a, const Str& b);\n"
                "struct Outer {\n  static Str name(int t);\n  struct Inner {\n    void run();\n  };\n};\n"},
      {"str.cc", "#include \"str.h\"\nStr operator+(const char* a, const Str& b) { return b; }\n"
                 "Str Outer::name(int t) { return Str(\"\"); }\n"},
      {"use.cc", "#include \"str.h\"\nvoid Outer::Inner::run() {\n  \"a\" + name(1);\n}\n"}},
     {"Outer::Inner::run@use.cc calls operator+(const char *,const Str &)@str.cc",
      "Outer::Inner::run@use.cc calls Outer::name(int)@str.cc", "Outer::name(int)@str.cc calls Str::Str(const char *)@?"},
     {"Outer::Inner::run@use.cc calls ?Outer::Inner::name@?", "Outer::name(int)@str.cc calls ?Outer::Str@?"}},
    {"an auto object of an operator's or a call's result (a class's alias) reaches its class's operators",
     {{"ptr.h", "class Ptr {\n public:\n  Ptr operator+(int n) const;\n  Ptr operator-(int n) const;\n  Ptr& operator++();\n"
                "  Ptr& operator=(Ptr o);\n  bool operator!=(Ptr o) const;\n};\n"
                "class Str {\n public:\n  using CharPointerType = Ptr;\n  Str(const char* s);\n  Str(Ptr p);\n"
                "  CharPointerType chars() const;\n  int length() const;\n};\n"
                "Str operator+(Str a, const Str& b);\nStr operator+(Str a, char b);\nbool operator!=(const Str& a, const Str& b);\n"},
      {"ptr.cc", "#include \"ptr.h\"\nPtr Ptr::operator+(int n) const { return *this; }\n"
                 "Ptr Ptr::operator-(int n) const { return *this; }\nPtr& Ptr::operator++() { return *this; }\n"
                 "Ptr& Ptr::operator=(Ptr o) { return *this; }\nbool Ptr::operator!=(Ptr o) const { return true; }\n"
                 "Str operator+(Str a, const Str& b) { return a; }\nStr operator+(Str a, char b) { return a; }\n"
                 "bool operator!=(const Str& a, const Str& b) { return true; }\n"},
      {"use.cc", "#include \"ptr.h\"\nvoid trim(const Str& s) {\n  const auto start = s.chars();\n"
                 "  const auto end = start + (int) s.length();\n  auto last = end;\n"
                 "  for (auto c = end - 1; c != start; ++c)\n    last = c;\n}\n"}},
     {"trim(const Str &)@use.cc calls Ptr::operator+(int)@ptr.cc", "trim(const Str &)@use.cc calls Ptr::operator-(int)@ptr.cc",
      "trim(const Str &)@use.cc calls Ptr::operator++@ptr.cc", "trim(const Str &)@use.cc calls Ptr::operator=(Ptr)@ptr.cc",
      "trim(const Str &)@use.cc calls Ptr::operator!=(Ptr)@ptr.cc"},
     {"trim(const Str &)@use.cc calls operator+(Str,char)@ptr.cc",
      "trim(const Str &)@use.cc calls operator!=(const Str &,const Str &)@ptr.cc"}},
    {"through an auto pointer to a call's result, a data member and a call's result reach their operators",
     {{"n.h", "class Str {\n public:\n  Str(const char* s);\n  Str& operator=(const Str& o);\n  Str& operator=(Str&& o);\n};\n"
              "Str operator+(const char* a, const Str& b);\nstruct Node {\n  Str name;\n  Str get() const;\n};\nNode* first();\n"},
      {"n.cc", "#include \"n.h\"\nStr& Str::operator=(const Str& o) { return *this; }\nStr& Str::operator=(Str&& o) { return *this; }\n"
               "Str operator+(const char* a, const Str& b) { return b; }\n"},
      {"u.cc", "#include \"n.h\"\nvoid set(const Str& s) {\n  auto* q = first();\n  q->name = s;\n}\n"
               "void join(Str& out) {\n  auto* q = first();\n  out = \"x\" + q->get();\n}\n"}},
     {"set(const Str &)@u.cc calls Str::operator=(const Str &)@n.cc", "join(Str &)@u.cc calls operator+(const char *,const Str &)@n.cc",
      "join(Str &)@u.cc calls Str::operator=(Str &&)@n.cc"},
     {"set(const Str &)@u.cc calls Str::operator=(Str &&)@n.cc", "join(Str &)@u.cc calls Str::operator=(const Str &)@n.cc"}},
    {"an auto object of a call's result, and an element of a call's result, are operands of their classes",
     {{"u.h", "class Str {\n public:\n  Str(const char* s);\n  Str& operator=(const Str& o);\n  Str& operator=(Str&& o);\n"
              "  bool operator==(const Str& o) const;\n};\nStr operator+(const char* a, const Str& b);\n"
              "class Strs {\n public:\n  static Strs split(const char* s);\n  Str* begin();\n  Str* end();\n};\n"
              "class Url {\n public:\n  Str toString(bool b) const;\n  void open() const;\n  bool has(const Str& t) const;\n};\n"},
      {"u.cc", "#include \"u.h\"\nStr& Str::operator=(const Str& o) { return *this; }\nStr& Str::operator=(Str&& o) { return *this; }\n"
               "bool Str::operator==(const Str& o) const { return true; }\nStr operator+(const char* a, const Str& b) { return b; }\n"},
      {"url.cc", "#include \"u.h\"\nvoid Url::open() const {\n  auto u = toString(true);\n  u = \"mailto:\" + u;\n}\n"
                 "bool Url::has(const Str& t) const {\n  for (auto& o : Strs::split(\"a|b\"))\n    if (t == o) return true;\n"
                 "  return false;\n}\n"}},
     {"Url::open@url.cc calls operator+(const char *,const Str &)@u.cc", "Url::open@url.cc calls Str::operator=(Str &&)@u.cc",
      "Url::has(const Str &)@url.cc calls Str::operator==(const Str &)@u.cc"},
     {"Url::open@url.cc calls Str::operator=(const Str &)@u.cc"}},
    {"the object a data member points to, through a pointer or a library's smart pointer, reaches its class's operator",
     {{"exp.h", "#include <memory>\nclass Exp {\n public:\n  Exp& operator=(const Exp& o);\n  bool operator!=(const Exp& o) const;\n};\n"
                "class Seq {\n public:\n  void add(const Exp& e);\n  std::shared_ptr<Exp> last_;\n  Exp* raw_;\n};\n"},
      {"exp.cc", "#include \"exp.h\"\nExp& Exp::operator=(const Exp& o) { return *this; }\n"
                 "bool Exp::operator!=(const Exp& o) const { return false; }\n"},
      {"seq.cc", "#include \"exp.h\"\nvoid Seq::add(const Exp& e) {\n  if (*last_ != e) *last_ = e;\n  *raw_ = e;\n}\n"}},
     {"Seq::add(const Exp &)@seq.cc calls Exp::operator=(const Exp &)@exp.cc",
      "Seq::add(const Exp &)@seq.cc calls Exp::operator!=(const Exp &)@exp.cc"},
     {}},
    {"a standard stream is the specialisation its typedef names: a template over the stream's traits takes it",
     {{"str.h", "#include <iostream>\nclass Str {\n public:\n  Str(const char* s);\n};\nStr& operator<<(Str& s, const Str& t);\n"
                "template <class traits>\nstd::basic_ostream<char, traits>& operator<<(std::basic_ostream<char, traits>& o, const Str& t);\n"},
      {"str.cc", "#include \"str.h\"\nStr& operator<<(Str& s, const Str& t) { return s; }\n"},
      {"use.cc", "#include \"str.h\"\nvoid show(const Str& s) { std::cout << s << std::endl; }\n"
                 "void put(std::ostream& o, const Str& s) { o << s; }\n"
                 "void both(const Str& s) { std::cerr << 1 << s; }\n"}},
     {"show(const Str &)@use.cc calls operator<<(std::basic_ostream<char,traits> &,const Str &)@?",
      "both(const Str &)@use.cc calls operator<<(std::basic_ostream<char,traits> &,const Str &)@?",
      "put(std::ostream &,const Str &)@use.cc calls operator<<(std::basic_ostream<char,traits> &,const Str &)@?"},
     {"show(const Str &)@use.cc calls operator<<(Str &,const Str &)@str.cc",
      "put(std::ostream &,const Str &)@use.cc calls operator<<(Str &,const Str &)@str.cc"}},
    {"the object a pointer points to is an operand of its class: *p streamed by a template over any stream, *p == *q "
     "of const pointers, *s->ring() of a call's result",
     {{"seg.h", "#include <ostream>\nnamespace geo {\nclass Ring;\nclass Seg {\n public:\n  Ring* ring() const;\n};\n"
                "template <typename C, typename T>\nstd::basic_ostream<C, T>& operator<<(std::basic_ostream<C, T>& o, const Seg& s)"
                " { return o; }\ntemplate <typename C, typename T>\n"
                "std::basic_ostream<C, T>& operator<<(std::basic_ostream<C, T>& o, const Ring& r) { return o; }\n"
                "bool operator==(const Seg& a, const Seg& b);\n}\n"},
      {"seg.cc", "#include \"seg.h\"\nnamespace geo {\nRing* Seg::ring() const { return nullptr; }\n"
                 "bool operator==(const Seg& a, const Seg& b) { return true; }\n}\n"},
      {"use.cc", "#include <iostream>\n#include \"seg.h\"\nnamespace geo {\nstruct Walk {\n"
                 "  void show(Seg* s) { std::cerr << \"at \" << *s << \"\\n\"; }\n"
                 "  void ring(const Seg* s) { std::cerr << *s->ring(); }\n};\n"
                 "bool same(const Seg* a, const Seg* b) { return *a == *b; }\n}\n"}},
     {"geo::Walk::show(Seg *)@use.cc calls operator<<(std::basic_ostream<C,T> &,const Seg &)@seg.h",
      "geo::Walk::ring(const Seg *)@use.cc calls operator<<(std::basic_ostream<C,T> &,const Ring &)@seg.h",
      "same(const Seg *,const Seg *)@use.cc calls operator==(const Seg &,const Seg &)@seg.cc"},
     {kNoUnknownOperator}},
    {"a lambda's body is a block: each statement its own expression, a stream on the left of each; std::cout is no "
     "data member in a member body",
     {{"str.h", "#include <iostream>\n#include <functional>\nclass Str {\n public:\n  Str(const char* s);\n};\n"
                "Str& operator<<(Str& s, const Str& t);\n"
                "template <class traits>\nstd::basic_ostream<char, traits>& operator<<(std::basic_ostream<char, traits>& o, const Str& t);\n"
                "struct Command {\n  std::function<void(int)> run;\n};\nvoid later(Command c);\n"},
      {"str.cc", "#include \"str.h\"\nStr& operator<<(Str& s, const Str& t) { return s; }\n"},
      {"use.cc", "#include \"str.h\"\nvoid shown(Str s) {\n  Command c{[s](int n) {\n    std::cout << s << std::endl;\n  }};\n"
                 "  later(c);\n}\nvoid kept(Str s, Str& out) {\n  auto f = [&out, s](int n) mutable {\n    int k = n;\n"
                 "    std::cerr << s;\n    out << s;\n  };\n}\n"
                 "struct App {\n  void run(Str s) { std::cout << s; }\n};\n"}},
     {"shown(Str)@use.cc calls operator<<(std::basic_ostream<char,traits> &,const Str &)@?",
      "kept(Str,Str &)@use.cc calls operator<<(std::basic_ostream<char,traits> &,const Str &)@?",
      "kept(Str,Str &)@use.cc calls operator<<(Str &,const Str &)@str.cc",
      "App::run(Str)@use.cc calls operator<<(std::basic_ostream<char,traits> &,const Str &)@?"},
     {"shown(Str)@use.cc calls operator<<(Str &,const Str &)@str.cc"}},
    {"an element of an array of a class's objects, a local of a member alias of the class, and a data member of a "
     "file-scope object named in a member body each reach their class's operator",
     {{"s.h", "class Ptr {\n public:\n  Ptr(const char* p);\n  Ptr& operator++();\n  Ptr operator++(int);\n"
              "  Ptr& operator=(const char* p);\n  Ptr& operator=(Ptr o);\n  bool isEmpty() const;\n};\n"
              "class Str {\n public:\n  Str();\n  Str(const char* p);\n  Str& operator=(const Str& o);\n  Str& operator=(Str&& o);\n"
              "  using CharPointerType = Ptr;\n  void pad();\n  void clear();\n  void name(int i);\n  CharPointerType text;\n};\n"},
      {"p.cc", "#include \"s.h\"\nPtr::Ptr(const char* p) {}\nPtr& Ptr::operator++() { return *this; }\n"
               "Ptr Ptr::operator++(int) { return *this; }\nPtr& Ptr::operator=(const char* p) { return *this; }\n"
               "Ptr& Ptr::operator=(Ptr o) { return *this; }\nStr::Str(const char* p) {}\n"
               "Str& Str::operator=(const Str& o) { return *this; }\nStr& Str::operator=(Str&& o) { return *this; }\n"},
      {"use.cc", "#include \"s.h\"\nvoid zones(const char** names) {\n  Str zone[2];\n  zone[0] = names[0];\n"
                 "  zone[1] = zone[0];\n}\nvoid Str::pad() {\n  CharPointerType end(text);\n  while (!end.isEmpty()) ++end;\n}\n"
                 "struct Empty {\n  Ptr text;\n};\nstatic Empty emptyString;\nvoid Str::clear() { text = emptyString.text; }\n"}},
     {"zones(const char * *)@use.cc calls Str::operator=(Str &&)@p.cc",
      "zones(const char * *)@use.cc calls Str::operator=(const Str &)@p.cc", "Str::pad@use.cc calls Ptr::operator++@p.cc",
      "Str::clear@use.cc calls Ptr::operator=(Ptr)@p.cc"},
     {"Str::pad@use.cc calls Ptr::operator++(int)@p.cc", "Str::clear@use.cc calls Ptr::operator=(const char *)@p.cc"}},
    {"a call of a lambda an auto object holds is of the result type the lambda states: an operand, an auto object's "
     "initializer, the left operand of a chain",
     {{"s.h", "class Str {\n public:\n  Str();\n  Str(const char* p);\n  Str& operator=(const Str& o);\n"
              "  Str& operator=(Str&& o);\n  Str& operator+=(const Str& o);\n  Str& operator+=(char c);\n"
              "  bool isEmpty() const;\n};\nStr operator+(Str a, const Str& b);\nStr operator+(Str a, const char* b);\n"},
      {"s.cc", "#include \"s.h\"\nStr& Str::operator=(const Str& o) { return *this; }\n"
               "Str& Str::operator=(Str&& o) { return *this; }\nStr& Str::operator+=(const Str& o) { return *this; }\n"
               "Str& Str::operator+=(char c) { return *this; }\nStr operator+(Str a, const Str& b) { return a; }\n"
               "Str operator+(Str a, const char* b) { return a; }\n"},
      {"use.cc", "#include \"s.h\"\nStr id() {\n  const auto call = [](auto command) -> Str { return {}; };\n"
                 "  auto data = call(\"x\");\n  if (data.isEmpty()) data = call(\"a\") + call(\"b\");\n"
                 "  auto get = [&data](auto key) -> Str { return data; };\n  data += get(\"y\");\n  return data;\n}\n"}},
     {"id@use.cc calls Str::operator=(Str &&)@s.cc", "id@use.cc calls operator+(Str,const Str &)@s.cc",
      "id@use.cc calls Str::operator+=(const Str &)@s.cc", "id@use.cc calls Str::isEmpty@?"},
     {"id@use.cc calls Str::operator=(const Str &)@s.cc", "id@use.cc calls Str::operator+=(char)@s.cc",
      "id@use.cc calls operator+(Str,const char *)@s.cc"}},
    {"a class template's name in its own members is the instance: an object of it, moved or cast, takes the move "
     "assignment",
     {{"l.h", "template <class ObjectType>\nclass Link {\n public:\n  Link& operator=(ObjectType* const item);\n"
              "  Link& operator=(Link&& other);\n};\nstruct Item {\n  int v;\n};\n"},
      {"use.cc", "#include \"l.h\"\n#include <utility>\nvoid moved(Link<Item>& a, Link<Item>& b) { a = std::move(b); }\n"
                 "void cast(Link<Item>& a, Link<Item>& b) { a = static_cast<Link<Item>&&>(b); }\n"
                 "void raw(Link<Item>& a, Item* i) { a = i; }\n"}},
     {"moved(Link<Item> &,Link<Item> &)@use.cc calls Link::operator=(Link &&)@?",
      "cast(Link<Item> &,Link<Item> &)@use.cc calls Link::operator=(Link &&)@?",
      "raw(Link<Item> &,Item *)@use.cc calls Link::operator=(ObjectType * const)@?"},
     {"cast(Link<Item> &,Link<Item> &)@use.cc calls Link::operator=(ObjectType * const)@?"}},
    {"a friend class named with its template arguments is the template, no class of the befriending one: data "
     "members of its instances reach its operators",
     {{"link.h", "namespace lib {\ntemplate <class ObjectType>\nclass Link {\n public:\n"
                 "  Link& operator=(ObjectType* const item);\n  Link& operator=(Link&& other);\n"
                 "  Link& operator[](int index);\n  ObjectType* get() const;\n};\n}\n"},
      {"xml.h", "#include \"link.h\"\nnamespace lib {\nclass Xml {\n public:\n  Xml& operator=(Xml&& o);\n"
                "  Xml* child(int i);\n\n private:\n  friend class Link<Xml>;\n  Link<Xml> next, first;\n};\n}\n"},
      {"xml.cc", "#include \"xml.h\"\n#include <utility>\nnamespace lib {\nXml& Xml::operator=(Xml&& o) {\n"
                 "  next = std::move(o.next);\n  return *this;\n}\nXml* Xml::child(int i) { return first[i].get(); }\n}\n"}},
     {"lib::Xml::operator=(Xml &&)@xml.cc calls lib::Link::operator=(Link &&)@?",
      "lib::Xml::child(int)@xml.cc calls lib::Link::operator[ ](int)@?", "lib::Xml::child(int)@xml.cc calls lib::Link::get@?"},
     {"listed lib::Xml::Link@?"}},
    {"an array member of a type named through an alias of an alias (Str::CharPointerType::CharType) is a pointer to "
     "what the last alias names",
     {{"s.h", "class CP {\n public:\n  using CharType = char;\n  CP& operator=(CP o);\n  CP& operator=(const CharType* p);\n};\n"
              "class Str {\n public:\n  using CharPointerType = CP;\n  void clear();\n  CharPointerType text;\n};\n"},
      {"use.cc", "#include \"s.h\"\nstruct Holder {\n  using CharType = Str::CharPointerType::CharType;\n  int refs;\n"
                 "  CharType text[1]{0};\n};\nconstexpr Holder emptyString;\nvoid Str::clear() { text = emptyString.text; }\n"
                 "void reset(CP& p) { p = emptyString.text; }\n"}},
     {"Str::clear@use.cc calls CP::operator=(const CharType *)@?", "reset(CP &)@use.cc calls CP::operator=(const CharType *)@?"},
     {"Str::clear@use.cc calls CP::operator=(CP)@?", "reset(CP &)@use.cc calls CP::operator=(CP)@?"}},
    {"a data member named through its class, an object through its namespace, and a mutable member named in a const "
     "member body declared below it reach the operator their instance takes",
     {{"at.h", "template <typename Type>\nstruct Atomic {\n  Atomic& operator=(const Atomic& other);\n"
               "  Atomic& operator=(Type value);\n};\n"},
      {"sl.h", "#include \"at.h\"\nclass Lock {\n public:\n  void exit() const { held = 0; }\n\n private:\n"
               "  mutable Atomic<int> held;\n};\nstruct Clock {\n  static Atomic<unsigned> last;\n  void tuck(unsigned now);\n};\n"},
      {"use.cc", "#include \"sl.h\"\nstruct Count {\n  static Atomic<unsigned> total;\n};\n"
                 "void tick(unsigned now) {\n  Clock::last = now;\n  Count::total = now;\n}\n"
                 "namespace Helpers {\nstatic Atomic<unsigned> last{0};\n}\nvoid Clock::tuck(unsigned now) { Helpers::last = now; }\n"}},
     {"Lock::exit@sl.h calls Atomic::operator=(Type)@?", "tick(unsigned)@use.cc calls Atomic::operator=(Type)@?",
      "Clock::tuck(unsigned)@use.cc calls Atomic::operator=(Type)@?"},
     {"tick(unsigned)@use.cc calls Atomic::operator=(const Atomic &)@?"}},
    {"*new C(x) is the object made, an lvalue of C; new C(x) a pointer to it",
     {{"rp.h", "template <class O>\nclass Ptr {\n public:\n  using ReferencedType = O;\n  Ptr& operator=(ReferencedType* p);\n"
               "  Ptr& operator=(ReferencedType& o);\n  Ptr& operator=(Ptr&& o);\n};\nstruct Term {\n  virtual ~Term();\n};\n"
               "struct Add : Term {\n  Add(int a, int b);\n};\n"},
      {"use.cc", "#include \"rp.h\"\nvoid build(Ptr<Term>& lhs, int a, int b) { lhs = *new Add(a, b); }\n"
                 "void make(Ptr<Term>& lhs, int a, int b) { lhs = new Add(a, b); }\n"}},
     {"build(Ptr<Term> &,int,int)@use.cc calls Ptr::operator=(ReferencedType &)@?",
      "make(Ptr<Term> &,int,int)@use.cc calls Ptr::operator=(ReferencedType *)@?"},
     {"build(Ptr<Term> &,int,int)@use.cc calls Ptr::operator=(ReferencedType *)@?"}},
    {"T x(C::f()) with C::f no type the file shows declares an object, whose operators are recorded",
     {{"s.h", "class String {\n public:\n  String();\n  String(const String& s);\n};\n"
              "String operator+(String a, const String& b);\nString operator+(String a, const char* b);\n"},
      {"use.cc", "#include \"s.h\"\nclass File {\n public:\n  static String separator();\n};\n"
                 "String twice() {\n  String one(File::separator());\n  String two(one + one);\n  return two;\n}\n"}},
     {"twice@use.cc calls operator+(String,const String &)@?"},
     {"twice@use.cc calls operator+(String,const char *)@?"}},
    {"T x (*this); declares an object initialised with *this, no declarator in parentheses",
     {{"s.h", "class String {\n public:\n  String();\n  String(const String& s);\n  String quoted(wchar_t q) const;\n"
              "  static String charToString(wchar_t c);\n  String& operator=(String&& o);\n  String& operator=(const String& o);\n"
              "};\nString operator+(String a, const String& b);\nString operator+(String a, wchar_t b);\n"},
      {"use.cc", "#include \"s.h\"\nString String::quoted(wchar_t q) const {\n  String t (*this);\n"
                 "  t = charToString(q) + t;\n  return t;\n}\n"}},
     {"String::quoted(wchar_t)@use.cc calls String::operator=(String &&)@?",
      "String::quoted(wchar_t)@use.cc calls operator+(String,const String &)@?"},
     {"String::quoted(wchar_t)@use.cc calls operator+(String,wchar_t)@?"}},
    {"an operator's candidates are the left operand's class's members and the free operators together: the best "
     "conversion of the operands chooses; a parameter of decltype (nullptr) takes a null pointer",
     {{"os.h", "class OS {\n public:\n  OS& operator<<(int v);\n  bool operator==(decltype(nullptr)) const;\n"
               "  bool operator==(const OS* p) const;\n};\nOS& operator<<(OS& o, const char* s);\nOS& operator<<(OS& o, char c);\n"},
      {"use.cc", "#include \"os.h\"\nbool esc(OS& out, int c) {\n  out << (char) c;\n  out << \"&#\" << c << ';';\n"
                 "  return out == nullptr;\n}\n"}},
     {"esc(OS &,int)@use.cc calls operator<<(OS &,char)@?", "esc(OS &,int)@use.cc calls operator<<(OS &,const char *)@?",
      "esc(OS &,int)@use.cc calls OS::operator<<(int)@?", "esc(OS &,int)@use.cc calls OS::operator==(std::nullptr_t)@?"},
     {"esc(OS &,int)@use.cc calls OS::operator==(const OS *)@?"}},
    {"an auto * element over an instance holding pointers points to the instance's argument: its data members are "
     "operands of their declared types",
     {{"a.h", "template <class ObjectClass>\nclass Refs {\n public:\n  ObjectClass** begin() const;\n"
              "  ObjectClass** end() const;\n};\nclass Str {\n public:\n  bool isEmpty() const;\n};\n"
              "bool operator==(const Str& a, const Str& b);\nbool operator==(const Str& a, const char* b);\n"
              "struct Upload {\n  Str name;\n  Str file;\n};\nclass Url {\n public:\n  bool post();\n  Refs<Upload> uploads;\n};\n"},
      {"use.cc", "#include \"a.h\"\nbool Url::post() {\n  for (auto* f : uploads)\n    if (f->name == f->file) return true;\n"
                 "  return false;\n}\n"}},
     {"Url::post@use.cc calls operator==(const Str &,const Str &)@?"},
     {"Url::post@use.cc calls operator==(const Str &,const char *)@?"}},
    {"what a smart pointer data member of an auto * element over an instance points to (*f->data) is an operand of "
     "its pointee's class",
     {{"a.h", "#include <memory>\ntemplate <class ObjectClass>\nclass Refs {\n public:\n  ObjectClass** begin() const;\n"
              "  ObjectClass** end() const;\n};\nclass Block {};\nclass Str {};\nclass Out {};\n"
              "Out& operator<<(Out& o, const Block& b);\nOut& operator<<(Out& o, const Str& s);\n"
              "struct Upload {\n  std::unique_ptr<Block> data;\n};\nclass Url {\n public:\n  void post(Out& out);\n"
              "  Refs<Upload> uploads;\n};\n"},
      {"use.cc", "#include \"a.h\"\nvoid Url::post(Out& out) {\n  for (auto* f : uploads)\n    out << *f->data;\n}\n"}},
     {"Url::post(Out &)@use.cc calls operator<<(Out &,const Block &)@?"},
     {"Url::post(Out &)@use.cc calls operator<<(Out &,const Str &)@?"}},
    {"++ and -- on an object in parentheses, on *this, and under a prefix operator (*it++) reach its class's operator",
     {{"it.h", "class It {\n public:\n  It& operator++();\n  It operator++(int);\n  It& operator--();\n"
               "  It operator--(int);\n  char operator*() const;\n  It step();\n};\n"},
      {"use.cc", "#include \"it.h\"\nIt It::step() {\n  ++(*this);\n  (*this)--;\n  return *this;\n}\n"
                 "bool zeros(It c) {\n  while (*c++ == '0') --(c);\n  return true;\n}\n"}},
     {"It::step@use.cc calls It::operator++@?", "It::step@use.cc calls It::operator--(int)@?",
      "zeros(It)@use.cc calls It::operator++(int)@?", "zeros(It)@use.cc calls It::operator--@?"},
     {kNoUnknownOperator}},
    {"a right operand of unknown type reaches the one member operator that takes one operand",
     {{"big.h", "class Big {\n public:\n  Big operator*(const Big& o) const;\n  Big operator-(const Big& o) const;\n"
                "  Big operator-() const;\n  int compare(const Big& o) const;\n};\n"},
      {"use.cc", "#include \"big.h\"\nint gcd(Big& y, Big& x, Big a, Big b) {\n  return y.compare(y * b - x * a);\n}\n"}},
     {"gcd(Big &,Big &,Big,Big)@use.cc calls Big::operator-(const Big &)@?",
      "gcd(Big &,Big &,Big,Big)@use.cc calls Big::operator*(const Big &)@?"},
     {"gcd(Big &,Big &,Big,Big)@use.cc calls Big::operator-@?", kNoUnknownOperator}},
    {"\"->\" on an object of a class calls its operator->, the const one through a const object, and reaches "
     "the members of the class it returns; through a pointer, or a typedef of one, it calls nothing",
     {{"o.h", "struct Opts {\n  int priority;\n  void go();\n};\ntypedef Opts* OptsPtr;\ntemplate <class V>\n"
              "class Optional {\n public:\n  V* operator->();\n  const V* operator->() const;\n};\n"
              "class Holder {\n public:\n  Opts* operator->() const;\n};\nint use(int p);\n"},
      {"use.cc", "#include \"o.h\"\nint f(const Optional<Opts>& rt, Optional<Opts> w, Holder h) {\n  rt->go();\n"
                 "  h->go();\n  return use(rt->priority) + use(w->priority);\n}\n"
                 "void g(OptsPtr p, Opts* q) {\n  p->go();\n  q->go();\n}\n"}},
     {"f(const Optional<Opts> &,Optional<Opts>,Holder)@use.cc calls Optional::operator->@?",
      "f(const Optional<Opts> &,Optional<Opts>,Holder)@use.cc calls Holder::operator->@?",
      "f(const Optional<Opts> &,Optional<Opts>,Holder)@use.cc calls Opts::go@?",
      "g(OptsPtr,Opts *)@use.cc calls Opts::go@?"},
     {kNoUnknownOperator, "g(OptsPtr,Opts *)@use.cc calls Holder::operator->@?"}},
    {"a conditional of calls' results, as either operand, is of the type both branches give",
     {{"t.h", "class Str {\n public:\n  Str(const char* s);\n};\nStr& operator<<(Str& s, int v);\n"
              "Str& operator<<(Str& s, const char* c);\nStr operator+(Str a, const char* b);\n"
              "Str operator+(const char* a, const Str& b);\nclass Clock {\n public:\n  int hours() const;\n"
              "  int ampm() const;\n  Str name() const;\n  Str show(bool b) const;\n};\n"},
      {"t.cc", "#include \"t.h\"\nStr& operator<<(Str& s, int v) { return s; }\n"
               "Str& operator<<(Str& s, const char* c) { return s; }\nStr operator+(Str a, const char* b) { return a; }\n"
               "Str operator+(const char* a, const Str& b) { return b; }\n"},
      {"use.cc", "#include \"t.h\"\nStr Clock::show(bool b) const {\n  Str r(\"\");\n"
                 "  r << (b ? hours() : ampm()) << \":\";\n  return (b ? Str(\"a\") : name()) + \"s\";\n}\n"}},
     {"Clock::show(bool)@use.cc calls operator<<(Str &,int)@t.cc",
      "Clock::show(bool)@use.cc calls operator<<(Str &,const char *)@t.cc",
      "Clock::show(bool)@use.cc calls operator+(Str,const char *)@t.cc"},
     {"Clock::show(bool)@use.cc calls operator+(const char *,const Str &)@t.cc", kNoUnknownOperator}},
    {"a data member reached through a class's operator-> (an alias of its instance too) is an operand of its class",
     {{"p.h", "template <class T>\nclass Ptr {\n public:\n  T* operator->() const;\n};\ntemplate <class V>\n"
              "class Slot {\n public:\n  Slot& operator=(const V& v) { return *this; }\n  bool operator==(int n) const;\n};\n"
              "class Th;\nstruct Holder {\n  using P = Ptr<Holder>;\n  Slot<Th*> cur;\n  Slot<int> n;\n};\n"
              "class Th {\n public:\n  void enter();\n};\nvoid take(Slot<int>& s);\n"},
      {"use.cc", "#include \"p.h\"\nvoid Th::enter() {\n  static Holder::P h;\n  h->cur = this;\n"
                 "  Ptr<Holder> g;\n  take(g->n);\n  if (g->n == 1) return;\n}\n"}},
     {"Th::enter@use.cc calls Slot::operator=(const V &)@p.h", "Th::enter@use.cc calls Slot::operator==(int)@?",
      "Th::enter@use.cc calls take(Slot<int> &)@?", "Th::enter@use.cc calls Ptr::operator->@?"},
     {kNoUnknownOperator}},
    {"++ on a data member of another class's alias type, and an assignment of ++x to an auto copy of such, "
     "reach the class's operators",
     {{"p.h", "class Ptr {\n public:\n  Ptr& operator++();\n  Ptr& operator=(Ptr o);\n};\n"
              "class Str {\n public:\n  using CharPointerType = Ptr;\n  CharPointerType chars() const;\n};\n"},
      {"u.cc", "#include \"p.h\"\nstruct Helper {\n  Helper(const Str& s);\n  Str::CharPointerType source;\n};\n"
               "void up(const Str& s) {\n  Helper b(s);\n  ++(b.source);\n}\n"
               "void skip(const Str& s) {\n  Str::CharPointerType p = s.chars();\n  auto t = ++p;\n  t = ++p;\n}\n"}},
     {"up(const Str &)@u.cc calls Ptr::operator++@?", "skip(const Str &)@u.cc calls Ptr::operator++@?",
      "skip(const Str &)@u.cc calls Ptr::operator=(Ptr)@?"},
     {kNoUnknownOperator}},
    {"a chain of << on a class's object is of what its operator<< returns: an assignment of it chooses by that",
     {{"m.h", "class Msg {\n public:\n  Msg();\n  template <typename T>\n  Msg& operator<<(const T& v);\n"
              "  Msg& operator<<(bool b);\n};\nclass Helper {\n public:\n  Helper(int line);\n"
              "  void operator=(const Msg& m) const;\n  Helper& operator=(const Helper&) = delete;\n};\n"},
      {"u.cc", "#include \"m.h\"\nvoid fail(int n) {\n  Helper(1) = Msg() << \"failed \" << n;\n}\n"
               "void note(Msg& m) {\n  Helper(2) = m << 3;\n}\n"}},
     {"fail(int)@u.cc calls Helper::operator=(const Msg &)@?", "note(Msg &)@u.cc calls Helper::operator=(const Msg &)@?"},
     {"fail(int)@u.cc calls Helper::operator=(const Helper &)@?", kNoUnknownOperator}},
    {"a function template returning the type its parameter deduces is of its argument's type",
     {{"p.h", "class Ptr {\n public:\n  explicit Ptr(const char* s);\n  Ptr& operator=(Ptr o);\n"
              "  Ptr& operator=(const char* s);\n  Ptr operator+(int n) const;\n};\nstruct Fn {\n"
              "  template <class P>\n  static P find(P text, char c);\n};\n"},
      {"u.cc", "#include \"p.h\"\nvoid scan(Ptr p) {\n  p = Fn::find(p + 2, 'x');\n  p = Fn::find(p, 'y');\n}\n"}},
     {"scan(Ptr)@u.cc calls Ptr::operator=(Ptr)@?"},
     {"scan(Ptr)@u.cc calls Ptr::operator=(const char *)@?", kNoUnknownOperator}},
    {"*this, and * on a data member that is a pointer, are operands of the class they point to",
     {{"s.h", "class Block {\n public:\n  int n;\n};\nclass In {\n public:\n  In();\n};\nclass Out {\n public:\n"
              "  Out();\n};\nOut& operator<<(Out& o, const Block& b);\nOut& operator<<(Out& o, In& i);\n"
              "Out& operator<<(Out& o, int v);\nunion Val {\n  Block* bin;\n  double d;\n};\nstruct Var {\n"
              "  Val data;\n  void write(Out& o) const;\n};\nstruct Src : In {\n  void copy(Out& o);\n};\n"
              "struct File {\n  Block* data;\n};\n"},
      {"u.cc", "#include \"s.h\"\nvoid Var::write(Out& o) const { o << *data.bin; }\n"
               "void Src::copy(Out& o) { o << *this; }\nvoid send(Out& o, File* f) { o << *f->data; }\n"}},
     {"Var::write(Out &)@u.cc calls operator<<(Out &,const Block &)@?", "Src::copy(Out &)@u.cc calls operator<<(Out &,In &)@?",
      "send(Out &,File *)@u.cc calls operator<<(Out &,const Block &)@?"},
     {"Src::copy(Out &)@u.cc calls operator<<(Out &,int)@?"}},
    {"a chain of member calls on the right of a literal (\"-\" + Rel(n).describe()) is an operand of its result's class",
     {{"s.h", "class String {\n public:\n  String(const char* s);\n  String trim() const;\n};\n"
              "String operator+(const char* a, const String& b);\nString operator+(String a, const char* b);\n"
              "class Rel {\n public:\n  Rel(double s);\n  String describe() const;\n};\nclass File {\n public:\n"
              "  File parent() const;\n  const String& path() const;\n};\nstruct Named {\n  String name;\n};\n"},
      {"u.cc", "#include \"s.h\"\nString neg(double n) { return \"-\" + Rel(-n).describe(); }\n"
               "String fail(const File& f) { return \"at \" + f.parent().path(); }\n"
               "String key(const Named& i) { return \"k:\" + i.name.trim(); }\n"}},
     {"neg(double)@u.cc calls operator+(const char *,const String &)@?",
      "fail(const File &)@u.cc calls operator+(const char *,const String &)@?",
      "key(const Named &)@u.cc calls operator+(const char *,const String &)@?"},
     {kNoUnknownOperator}},
    {"*this is a left operand as a name is: *this + s adds the two, it applies no prefix + to s",
     {{"s.h", "class Ref;\nclass Str {\n public:\n  Str(const char* s);\n  Str(const Ref& r);\n"
              "  Str with(const Ref& r) const;\n  Str twice() const { return *this + *this; }\n};\n"
              "class Ref {\n public:\n  Ref(const Str& s);\n};\nStr operator+(Str a, const Str& b);\n"
              "Str operator+(Str a, const Ref& b);\nStr operator+(const Ref& a);\n"},
      {"u.cc", "#include \"s.h\"\nStr Str::with(const Ref& r) const { return *this + r; }\n"}},
     {"Str::with(const Ref &)@u.cc calls operator+(Str,const Ref &)@?", "Str::twice@s.h calls operator+(Str,const Str &)@?"},
     {"Str::with(const Ref &)@u.cc calls operator+(const Ref &)@?", "Str::with(const Ref &)@u.cc calls operator+(Str,const Str &)@?",
      kNoUnknownOperator}},
    {"a constant declared static constexpr auto, of a namespace or of a class the file shows, is of its initializer's type",
     {{"s.h", "class Str {\n public:\n  Str(const char* s);\n};\nbool operator==(const Str& a, const Str& b);\n"
              "bool operator==(const Str& a, const char* b);\n"},
      {"u.cc", "#include \"s.h\"\nnamespace kinds {\nstatic constexpr auto dir = \"d\";\n}\n"
               "struct Detail {\n  static constexpr auto file = \"f\";\n  static const char* link;\n};\n"
               "bool isDir(const Str& t) { return t == kinds::dir; }\nbool isFile(const Str& t) { return t == Detail::file; }\n"
               "bool isLink(const Str& t) { return t == Detail::link; }\n"}},
     {"isDir(const Str &)@u.cc calls operator==(const Str &,const char *)@?",
      "isFile(const Str &)@u.cc calls operator==(const Str &,const char *)@?",
      "isLink(const Str &)@u.cc calls operator==(const Str &,const char *)@?"},
     {"isDir(const Str &)@u.cc calls operator==(const Str &,const Str &)@?", kNoUnknownOperator}},
    {"a string stream's str() is the library's string: a member operator template takes it, and a chain goes on",
     {{"r.h", "#include <sstream>\n#include <string>\nclass Result {\n public:\n"
              "  template <typename T> Result& operator<<(const T& v) { return *this; }\n  Result& operator<<(bool b);\n"
              "  Result& operator<<(int n);\n};\nResult Failure();\n"},
      {"u.cc", "#include \"r.h\"\nResult fail(std::stringstream& ss) { return Failure() << ss.str(); }\n"
               "Result more(int n) {\n  std::ostringstream os;\n  return Failure() << os.str() << n;\n}\n"}},
     {"fail(std::stringstream &)@u.cc calls Result::operator<<(const T &)@r.h",
      "more(int)@u.cc calls Result::operator<<(const T &)@r.h", "more(int)@u.cc calls Result::operator<<(int)@?"},
     {"fail(std::stringstream &)@u.cc calls Result::operator<<(bool)@?", kNoUnknownOperator}},
    {"a call through a data member that is a library's smart pointer (it->get()) is of what the call returns",
     {{"s.h", "#include <memory>\nclass File {\n public:\n  File();\n  File& operator=(const File& o);\n"
              "  File& operator=(File&& o);\n};\nclass Dir {\n public:\n  const File& get() const;\n  File next();\n};\n"
              "struct Entry {\n  File file;\n};\nclass Walk {\n public:\n  void step();\n\n private:\n"
              "  std::shared_ptr<Dir> it;\n  std::unique_ptr<Dir> own;\n  Entry entry;\n  File target;\n};\n"},
      {"u.cc", "#include \"s.h\"\nvoid Walk::step() {\n  entry.file = it->get();\n  target = own->next();\n}\n"}},
     {"Walk::step@u.cc calls File::operator=(const File &)@?", "Walk::step@u.cc calls File::operator=(File &&)@?"},
     {kNoUnknownOperator}},
    {"a data member reached through a call's result by \"->\" and then \".\" is an operand of its declared type",
     {{"s.h", "class String {\n public:\n  String(const char* s);\n};\n"
              "class Var {\n public:\n  Var(const String& s);\n};\nbool operator==(const Var& a, const String& b);\n"
              "bool operator==(const String& a, const String& b);\nstruct Entry {\n  String filename;\n};\nstruct Holder {\n  Entry entry;\n};\ntemplate <class T>\n"
              "class Owned {\n public:\n  T* getUnchecked(int i) const;\n};\nclass Zip {\n public:\n"
              "  int find(const String& name) const;\n\n private:\n  Owned<Holder> entries;\n};\n"},
      {"u.cc", "#include \"s.h\"\nint Zip::find(const String& name) const {\n"
               "  auto& fn = entries.getUnchecked(0)->entry.filename;\n  if (fn == name) return 0;\n"
               "  return entries.getUnchecked(1)->entry.filename == name ? 1 : -1;\n}\n"}},
     {"Zip::find(const String &)@u.cc calls operator==(const String &,const String &)@?"},
     {"Zip::find(const String &)@u.cc calls operator==(const Var &,const String &)@?", kNoUnknownOperator}},
    {"an element of a call's result (all()[i]) is an operand of what its class's operator[] returns",
     {{"s.h", "class String {\n public:\n  String(const char* s);\n};\nclass Var {\n public:\n"
              "  Var(const String& s);\n};\nbool operator!=(const Var& a, const String& b);\n"
              "bool operator!=(const String& a, const String& b);\nclass Strings {\n public:\n"
              "  String operator[](int i) const;\n};\nclass Props {\n public:\n  Strings& all();\n"
              "  bool differs(const String& v, int i);\n};\n"},
      {"u.cc", "#include \"s.h\"\nbool Props::differs(const String& v, int i) { return all()[i] != v; }\n"}},
     {"Props::differs(const String &,int)@u.cc calls operator!=(const String &,const String &)@?"},
     {"Props::differs(const String &,int)@u.cc calls operator!=(const Var &,const String &)@?"}},
    {"an inherited data member is an operator's left operand where base and derived class are declared in the source",
     {{"o.h", "struct Begin_t {};\nextern Begin_t Begin;\nclass Out {\n public:\n  Out& operator<<(int v);\n"
              "  Out& operator<<(const char* s);\n  Out& operator<<(const Begin_t& b);\n};\n"},
      {"o.cc", "#include \"o.h\"\nBegin_t Begin;\nOut& Out::operator<<(int v) { return *this; }\n"
               "Out& Out::operator<<(const char* s) { return *this; }\nOut& Out::operator<<(const Begin_t& b) { return *this; }\n"},
      {"t.cc", "#include \"o.h\"\nclass Base {\n protected:\n  Out out;\n};\nclass Der : public Base {\n public:\n  void f();\n};\n"
               "void Der::f() {\n  out << 1;\n  out << \"x\";\n  out << Begin;\n}\n"}},
     {"Der::f@t.cc calls Out::operator<<(int)@o.cc", "Der::f@t.cc calls Out::operator<<(const char *)@o.cc",
      "Der::f@t.cc calls Out::operator<<(const Begin_t &)@o.cc"},
     {kNoUnknownOperator}},
    {"a long chain of operators is typed from its first operand: a message of many parts assigned",
     {{"m.h", "class Msg {\n public:\n  Msg();\n  Msg& operator<<(int v);\n  Msg& operator<<(const char* s);\n};\n"
              "class Helper {\n public:\n  Helper(int kind);\n  void operator=(const Msg& m);\n  void operator=(int v);\n};\n"},
      {"m.cc", "#include \"m.h\"\nMsg::Msg() {}\nMsg& Msg::operator<<(int v) { return *this; }\n"
               "Msg& Msg::operator<<(const char* s) { return *this; }\nHelper::Helper(int kind) {}\n"
               "void Helper::operator=(const Msg& m) {}\nvoid Helper::operator=(int v) {}\n"},
      {"u.cc", "#include \"m.h\"\nvoid fail(int n) {\n  Helper(1) = Msg() << \"a\" << n << \"b\" << n << \"c\" << n << \"d\" << n;\n}\n"}},
     {"fail(int)@u.cc calls Helper::operator=(const Msg &)@m.cc"},
     {"fail(int)@u.cc calls Helper::operator=(int)@m.cc", kNoUnknownOperator}},
    {"a fall-through macro the file does not define, alone before a label, is no part of the statement the label marks",
     {{"o.h", "class Out {\n public:\n  void flush();\n};\nOut& operator<<(Out& s, int v);\nOut& operator<<(Out& s, char c);\n"
              "Out& operator<<(Out& s, const char* t);\n"},
      {"o.cc", "#include \"o.h\"\nOut& operator<<(Out& s, int v) { return s; }\nOut& operator<<(Out& s, char c) { return s; }\n"
               "Out& operator<<(Out& s, const char* t) { return s; }\n"},
      {"u.cc", "#include \"o.h\"\nvoid esc(Out& out, unsigned c, bool b) {\n  switch (c) {\n    case 1:\n"
               "      if (!b) break;\n      LIB_FALLTHROUGH\n    default:\n      out << \"&#\" << ((int) c) << ';';\n"
               "      break;\n  }\n}\n"}},
     {"esc(Out &,unsigned,bool)@u.cc calls operator<<(Out &,const char *)@o.cc",
      "esc(Out &,unsigned,bool)@u.cc calls operator<<(Out &,int)@o.cc", "esc(Out &,unsigned,bool)@u.cc calls operator<<(Out &,char)@o.cc"},
     {kNoUnknownOperator}},
    {"*p of an object declared a library's smart pointer is the object of the class it points to",
     {{"o.h", "#include <memory>\nclass Input {\n public:\n  virtual ~Input();\n};\nclass Block {\n public:\n  int size() const;\n};\n"
              "class Out {\n public:\n  void flush();\n};\nOut& operator<<(Out& s, Input& in);\nOut& operator<<(Out& s, const Block& b);\n"
              "Out& operator<<(Out& s, int v);\n"},
      {"o.cc", "#include \"o.h\"\nOut& operator<<(Out& s, Input& in) { return s; }\n"
               "Out& operator<<(Out& s, const Block& b) { return s; }\nOut& operator<<(Out& s, int v) { return s; }\n"},
      {"u.cc", "#include \"o.h\"\nInput* open();\nvoid copy(Out& out) {\n  std::unique_ptr<Input> in(open());\n  out << *in;\n}\n"
               "void put(Out& out, const std::shared_ptr<Block>& b) {\n  out << *b;\n}\n"}},
     {"copy(Out &)@u.cc calls operator<<(Out &,Input &)@o.cc", "put(Out &,const std::shared_ptr<Block> &)@u.cc calls operator<<(Out &,const Block &)@o.cc"},
     {"copy(Out &)@u.cc calls operator<<(Out &,int)@o.cc", "put(Out &,const std::shared_ptr<Block> &)@u.cc calls operator<<(Out &,int)@o.cc",
      kNoUnknownOperator}},
    {"the result of a binary * is an operand of its class; so are an element of a standard vector of a class, "
     "m[i][j] through each operator[], and a parenthesised sum under a prefix operator",
     {{"m.h", kNumbersHeader},
      {"m.cc", kNumbersSource},
      {"u.cc", "#include <vector>\n#include \"m.h\"\nVec times(Mat m, Mat n, Vec v) { return (m * n) * v; }\n"
               "Big first(std::vector<Big> v) { return v[0] + 1; }\n"
               "double cell(Mat m) { return m[0][1]; }\nVec neg(Vec a) { return -(a + a); }\n"}},
     {"times(Mat,Mat,Vec)@u.cc calls Mat::operator*(const Mat &)@m.cc", "times(Mat,Mat,Vec)@u.cc calls Mat::operator*(const Vec &)@m.cc",
      "first(std::vector<Big>)@u.cc calls Big::operator+(const Big &)@m.cc", "cell(Mat)@u.cc calls Mat::operator[ ](int)@m.cc",
      "cell(Mat)@u.cc calls Vec::operator[ ](int)@m.cc", "neg(Vec)@u.cc calls Vec::operator-@m.cc",
      "neg(Vec)@u.cc calls operator+(const Vec &,const Vec &)@m.cc"},
     {"times(Mat,Mat,Vec)@u.cc calls operator*(double,const Vec &)@m.cc", kNoUnknownOperator}},
    {"(*this).m, (*this).f() and (*this)[i] reach the object's own member: an operand of its type, a call of its "
     "function, of its operator[] whose result is the operand",
     {{"m.h", kNumbersHeader},
      {"m.cc", kNumbersSource},
      {"u.cc", "#include \"m.h\"\nstruct Holder {\n  Vec v;\n  Vec at(int i) const { return v; }\n"
               "  Vec twice() { return (*this).v * 2.0; }\n  Vec sum(int i) { return (*this).at(i) + v; }\n"
               "  Vec scaled(int i) { return (*this).at(i) * 2.0; }\n};\n"
               "struct Row {\n  Vec cells[2];\n  Vec& operator[](int i) { return cells[i]; }\n"
               "  Vec pair() { return (*this)[0] + (*this)[1]; }\n};\n"
               "struct Str {\n  Str(const char* s);\n  Str(int n);\n};\nStr operator+(const char* a, const Str& b);\n"
               "Str operator+(Str a, const Str& b);\n"
               "struct Strs {\n  Str& operator[](int i);\n  Str join(int i) { return (*this)[i] + Str(2); }\n};\n"}},
     {"Holder::twice@u.cc calls operator*(const Vec &,double)@m.cc", "Holder::sum(int)@u.cc calls Holder::at(int)@u.cc",
      "Holder::sum(int)@u.cc calls operator+(const Vec &,const Vec &)@m.cc",
      "Holder::scaled(int)@u.cc calls operator*(const Vec &,double)@m.cc", "Row::pair@u.cc calls Row::operator[ ](int)@u.cc",
      "Row::pair@u.cc calls operator+(const Vec &,const Vec &)@m.cc", "Strs::join(int)@u.cc calls Strs::operator[ ](int)@?",
      "Strs::join(int)@u.cc calls operator+(Str,const Str &)@?"},
     {"Holder::sum(int)@u.cc calls ?at@?", "Strs::join(int)@u.cc calls operator+(const char *,const Str &)@?",
      kNoUnknownOperator}},
    {"a definition's result type after a line holding a word written as a macro is its own: a data member "
     "assigned a call's result through a smart pointer reaches the class's operator=",
     {{"t.h", "#include <memory>\nclass File {\n public:\n  File& operator=(const File& o);\n"
              "  File& operator=(File&& o);\n};\nclass Dir {\n public:\n  const File& getFile() const;\n};\n"
              "class Entry {\n public:\n  File file;\n};\nclass Ranged {\n public:\n  bool next();\n private:\n"
              "  std::shared_ptr<Dir> iterator;\n  Entry entry;\n};\n"},
      {"t.cc", "#include \"t.h\"\nFile& File::operator=(const File& o) { return *this; }\n"
               "File& File::operator=(File&& o) { return *this; }\n\nLIB_END_WARNINGS\n"
               "const File& Dir::getFile() const { static File f; return f; }\n"},
      {"u.cc", "#include \"t.h\"\nbool Ranged::next() {\n  entry.file = iterator->getFile();\n  return true;\n}\n"}},
     {"Ranged::next@u.cc calls Dir::getFile@t.cc", "Ranged::next@u.cc calls File::operator=(const File &)@t.cc"},
     {"Ranged::next@u.cc calls File::operator=(File &&)@t.cc", kNoUnknownOperator}},
    {"an operator on a parenthesised operand, on a prefix operator's result or on another operator's result is a call "
     "through that result, whatever its right operand; a friend defined in its class is a free function",
     {{"t.h", "namespace ar {\nclass M {\n public:\n  M();\n  M(long a);\n"
              "  friend bool operator==(const M& a, const M& b) { return true; }\n  friend bool operator==(const M& a, long b);\n"
              "  friend void swap(M& a, M& b) {}\n};\nM operator+(const M& a, const M& b);\nM operator*(const M& a, const M& b);\n"
              "M operator*(long a, const M& b);\nM operator*(const M& a, long b);\nM operator-(const M& a);\n"
              "bool operator!=(const M& a, const M& b);\nM inv(const M& a);\n}\n"},
      {"t.cc", "#include \"t.h\"\nnamespace ar {\nM::M() {}\nM::M(long a) {}\nbool operator==(const M& a, long b) { return a == M(b); }\n"
               "M operator+(const M& a, const M& b) { return a; }\nM operator*(const M& a, const M& b) { return a; }\n"
               "M operator*(long a, const M& b) { return b; }\nM operator*(const M& a, long b) { return a; }\n"
               "M operator-(const M& a) { return a; }\nbool operator!=(const M& a, const M& b) { return !(a == b); }\n"
               "M inv(const M& a) { return a; }\n}\n"},
      {"u.cc", "#include \"t.h\"\nusing namespace ar;\nvoid check(bool ok);\n"
               "void eq(const M& x, const M& y) { check(x != y || x == y); }\n"
               "void dist(const M& a, const M& b, const M& c) { check((a + b) * c == a * c + b * c); }\n"
               "void neg(const M& a, const M& b) { check(-(a * b) == (-a) * b); }\n"
               "void mix(const M& a, const M& b) { check(a * 2 + b == inv(a) * a); }\n"
               "void swapped(M& a, M& t) { swap(a, t); }\n"}},
     {"eq(const M &,const M &)@u.cc calls ar::M::operator==(const M &,const M &)@t.h",
      "eq(const M &,const M &)@u.cc calls operator!=(const M &,const M &)@t.cc",
      "operator!=(const M &,const M &)@t.cc calls ar::M::operator==(const M &,const M &)@t.h",
      "operator==(const M &,long)@t.cc calls ar::M::operator==(const M &,const M &)@t.h",
      "dist(const M &,const M &,const M &)@u.cc calls ar::M::operator==(const M &,const M &)@t.h",
      "dist(const M &,const M &,const M &)@u.cc calls operator*(const M &,const M &)@t.cc",
      "dist(const M &,const M &,const M &)@u.cc calls operator+(const M &,const M &)@t.cc",
      "neg(const M &,const M &)@u.cc calls ar::M::operator==(const M &,const M &)@t.h",
      "neg(const M &,const M &)@u.cc calls operator-(const M &)@t.cc",
      "neg(const M &,const M &)@u.cc calls operator*(const M &,const M &)@t.cc",
      "mix(const M &,const M &)@u.cc calls ar::M::operator==(const M &,const M &)@t.h",
      "mix(const M &,const M &)@u.cc calls operator*(const M &,long)@t.cc",
      "mix(const M &,const M &)@u.cc calls operator+(const M &,const M &)@t.cc",
      "swapped(M &,M &)@u.cc calls ar::M::swap(M &,M &)@t.h"},
     {"dist(const M &,const M &,const M &)@u.cc calls operator==(const M &,long)@t.cc",
      "neg(const M &,const M &)@u.cc calls operator==(const M &,long)@t.cc", kNoUnknownOperator}},
    {"an operator on an element of a class template's instance, or with one on the right, reaches the element "
     "class's operator: m[i][j] = x, d = a[0][0], v(i) += 1, r(i, j) == d, s += a[i][k] * b[k][j], x.rep[i] = a",
     {{"t.h", kInstanceHeader},
      {"t.cc", kInstanceSource},
      {"ops.cc", "#include \"t.h\"\nusing namespace ar;\nvoid copy(const mat_Big& a, Big d) { d = a[0][0]; }\n"
                 "void set(mat_Big& m, long i) {\n  m[i][i] = 3;\n  m[0][1] = m[1][0];\n}\n"
                 "void ones(vec_Big& v) {\n  v(1) = 2L;\n  v(2) += 1;\n}\nvoid cmp(mat_Big& r, Big d) {\n"
                 "  bool b = r(1, 2) == d;\n  bool c = r(1, 2) != 0;\n}\n"
                 "void dot(Big s, const mat_Big& a, const mat_Big& b) { s += a[1][2] * b[2][1]; }\n"
                 "void put(Poly& x, const Big& a) { x.rep[1] = a; }\n"}},
     {"copy(const mat_Big &,Big)@ops.cc calls ar::Big::operator=(const Big &)@t.h",
      "set(mat_Big &,long)@ops.cc calls ar::Big::operator=(long)@t.h",
      "set(mat_Big &,long)@ops.cc calls ar::Big::operator=(const Big &)@t.h",
      "ones(vec_Big &)@ops.cc calls ar::Big::operator=(long)@t.h",
      "ones(vec_Big &)@ops.cc calls ar::Big::operator+=(long)@t.h",
      "cmp(mat_Big &,Big)@ops.cc calls operator==(const Big &,const Big &)@t.cc",
      "cmp(mat_Big &,Big)@ops.cc calls operator!=(const Big &,long)@t.cc",
      "dot(Big,const mat_Big &,const mat_Big &)@ops.cc calls ar::Big::operator+=(const Big &)@t.h",
      "dot(Big,const mat_Big &,const mat_Big &)@ops.cc calls operator*(const Big &,const Big &)@t.cc",
      "put(Poly &,const Big &)@ops.cc calls ar::Big::operator=(const Big &)@t.h"},
     {"ones(vec_Big &)@ops.cc calls ar::Big::operator=(const Big &)@t.h",
      "dot(Big,const mat_Big &,const mat_Big &)@ops.cc calls ar::Big::operator+=(long)@t.h"}},
    {"an element of an instance is assigned a computed value, a member's parameter-typed result and a function "
     "template's T of Vec<T> are compared, and a number or a stream on the left takes a typedef of an instance: "
     "m[i][j] = (s * i) % 7 - 3, c.get(i, i) == d.get(i, i), ip == v * w, x = 2L * v, std::cout << a << v, x.rep[i]",
     {{"t.h", kInstanceHeader},
      {"t.cc", kInstanceSource},
      {"v.h", "#include \"t.h\"\n#include <ostream>\nnamespace ar {\nbool operator==(const Big& a, long b);\n"
              "template <class T> T operator*(const Vec<T>& a, const Vec<T>& b);\n"
              "vec_Big operator*(const Big& a, const vec_Big& b);\n"
              "template <class T> std::ostream& operator<<(std::ostream& s, const Vec<T>& a);\n"
              "template <class T> std::ostream& operator<<(std::ostream& s, const Mat<T>& a);\n}\n"},
      {"use.cc", "#include \"v.h\"\n#include <iostream>\nusing namespace ar;\n"
                 "void fill(mat_Big& m, long i, long s) { m[i][i] = (s * (i + 1) + i) % 7 - 3; }\n"
                 "void sevens(vec_Big& v, long i) { v[i] = i * 7; }\nvoid square(vec_Big& v) { v[1] = v[0] * v[0]; }\n"
                 "bool got(mat_Big& c, mat_Big& d, long i) { return c.get(i, i) == d.get(i, i); }\n"
                 "void scaled(vec_Big& x, const vec_Big& v) { x = 2L * v; }\n"
                 "bool inner(Big ip, const vec_Big& v, const vec_Big& w) { return ip == v * w; }\n"
                 "void shown(const mat_Big& a, const vec_Big& v) { std::cout << a << v << '\\n'; }\n"
                 "void coeff(Poly& x, const Poly& f, long i) { x.rep[i] = f.rep[i]; }\n"}},
     {"fill(mat_Big &,long,long)@use.cc calls ar::Big::operator=(long)@t.h",
      "sevens(vec_Big &,long)@use.cc calls ar::Big::operator=(long)@t.h",
      "square(vec_Big &)@use.cc calls ar::Big::operator=(const Big &)@t.h",
      "got(mat_Big &,mat_Big &,long)@use.cc calls operator==(const Big &,const Big &)@t.cc",
      "scaled(vec_Big &,const vec_Big &)@use.cc calls operator*(const Big &,const vec_Big &)@?",
      "inner(Big,const vec_Big &,const vec_Big &)@use.cc calls operator==(const Big &,const Big &)@t.cc",
      "shown(const mat_Big &,const vec_Big &)@use.cc calls operator<<(std::ostream &,const Mat<T> &)@?",
      "shown(const mat_Big &,const vec_Big &)@use.cc calls operator<<(std::ostream &,const Vec<T> &)@?",
      "coeff(Poly &,const Poly &,long)@use.cc calls ar::Vec::operator[ ](long)@?"},
     {"sevens(vec_Big &,long)@use.cc calls ar::Big::operator=(const Big &)@t.h",
      "inner(Big,const vec_Big &,const vec_Big &)@use.cc calls operator==(const Big &,long)@?", kNoUnknownOperator}},
    {"a function template's result of an instance over its parameter is the instance its arguments deduce: unary "
     "minus of a parenthesised sum of a typedef's instances is that template's, and so is one of a local: -(v + w), -v - w",
     {{"t.h", kInstanceHeader},
      {"t.cc", kInstanceSource},
      {"v.h", "#include \"t.h\"\nnamespace ar {\ntemplate <class T> Vec<T> operator+(const Vec<T>& a, const Vec<T>& b);\n"
              "template <class T> Vec<T> operator-(const Vec<T>& a, const Vec<T>& b);\n"
              "template <class T> Vec<T> operator-(const Vec<T>& a);\n"
              "template <class T> bool operator==(const Vec<T>& a, const Vec<T>& b);\nBig operator-(const Big& a);\n}\n"},
      {"use.cc", "#include \"v.h\"\nusing namespace ar;\nvoid check(bool ok);\n"
                 "void sum(const vec_Big& v, const vec_Big& w) { check(-(v + w) == w); }\n"
                 "void diff() {\n  vec_Big v, w;\n  check(v == -v - w);\n}\n"}},
     {"sum(const vec_Big &,const vec_Big &)@use.cc calls operator+(const Vec<T> &,const Vec<T> &)@?",
      "sum(const vec_Big &,const vec_Big &)@use.cc calls operator-(const Vec<T> &)@?",
      "sum(const vec_Big &,const vec_Big &)@use.cc calls operator==(const Vec<T> &,const Vec<T> &)@?",
      "diff@use.cc calls operator-(const Vec<T> &)@?", "diff@use.cc calls operator-(const Vec<T> &,const Vec<T> &)@?",
      "diff@use.cc calls operator==(const Vec<T> &,const Vec<T> &)@?"},
     {"sum(const vec_Big &,const vec_Big &)@use.cc calls operator-(const Vec<T> &,const Vec<T> &)@?",
      "sum(const vec_Big &,const vec_Big &)@use.cc calls operator==(const Big &,const Big &)@t.cc", kNoUnknownOperator}},
    {"a static data member named through its class, which another file shows, is of the type the class declares it",
     {{"s.h", "class Str {\n public:\n  Str(const char* s);\n  bool operator==(const Str& o) const;\n"
              "  bool operator==(const char* o) const;\n};\n"
              "namespace io {\nstruct Detail {\n  static const char* const dirMime;\n  static const Str none;\n};\n}\n"
              "class Info {\n public:\n  bool isDirectory() const;\n  Str type;\n};\n"},
      {"s.cc", "#include \"s.h\"\nbool Str::operator==(const Str& o) const { return true; }\n"
               "bool Str::operator==(const char* o) const { return true; }\n"},
      {"use.cc", "#include \"s.h\"\nbool Info::isDirectory() const { return type == io::Detail::dirMime; }\n"
                 "bool dir(const Str& type) { return type == io::Detail::dirMime; }\n"
                 "bool none(const Str& type) { return type == io::Detail::none; }\n"}},
     {"Info::isDirectory@use.cc calls Str::operator==(const char *)@s.cc",
      "dir(const Str &)@use.cc calls Str::operator==(const char *)@s.cc",
      "none(const Str &)@use.cc calls Str::operator==(const Str &)@s.cc"},
     {"Info::isDirectory@use.cc calls Str::operator==(const Str &)@s.cc",
      "dir(const Str &)@use.cc calls Str::operator==(const Str &)@s.cc",
      "none(const Str &)@use.cc calls Str::operator==(const char *)@s.cc", kNoUnknownOperator}},
    {"a static data member named through a nested or namespace-qualified class is the member of the class the whole "
     "qualifier names, beside classes of the same last name elsewhere",
     {{"s.h", "class Str {\n public:\n  Str(const char* s);\n  bool operator==(const Str& o) const;\n"
              "  bool operator==(const char* o) const;\n};\n"
              "namespace io {\nstruct Detail {\n  static const char* const mime;\n};\n}\n"
              "namespace net {\nstruct Detail {\n  static const Str mime;\n};\n}\n"
              "namespace a {\nnamespace b {\nstruct C {\n  static const char* const m;\n  struct D {\n"
              "    static const Str m;\n  };\n};\n}\n}\n"
              "struct C {\n  static const Str m;\n};\nstruct D {\n  static const char* const m;\n};\n"},
      {"s.cc", "#include \"s.h\"\nbool Str::operator==(const Str& o) const { return true; }\n"
               "bool Str::operator==(const char* o) const { return true; }\n"},
      {"use.cc", "#include \"s.h\"\nbool n1(const Str& s) { return s == io::Detail::mime; }\n"
                 "bool n2(const Str& s) { return s == net::Detail::mime; }\n"
                 "bool n3(const Str& s) { return s == a::b::C::m; }\n"
                 "bool n4(const Str& s) { return s == a::b::C::D::m; }\n"
                 "bool n5(const Str& s) { return s == C::m; }\nbool n6(const Str& s) { return s == D::m; }\n"
                 "namespace a {\nbool n7(const Str& s) { return s == b::C::D::m; }\n"
                 "bool n8(const Str& s) { return s == b::C::m; }\n}\n"},
      {"own.cc", "#include \"s.h\"\nnamespace p {\nstruct Info {\n  static const char* const mime;\n};\n}\n"
                 "namespace q {\nstruct Info {\n  static const Str mime;\n};\n"
                 "bool o1(const Str& s) { return s == ::p::Info::mime; }\n"
                 "bool o2(const Str& s) { return s == Info::mime; }\n}\n"
                 "bool o3(const Str& s) { return s == p::Info::mime; }\n"}},
     {"n1(const Str &)@use.cc calls Str::operator==(const char *)@s.cc",
      "n2(const Str &)@use.cc calls Str::operator==(const Str &)@s.cc",
      "n3(const Str &)@use.cc calls Str::operator==(const char *)@s.cc",
      "n4(const Str &)@use.cc calls Str::operator==(const Str &)@s.cc",
      "n5(const Str &)@use.cc calls Str::operator==(const Str &)@s.cc",
      "n6(const Str &)@use.cc calls Str::operator==(const char *)@s.cc",
      "n7(const Str &)@use.cc calls Str::operator==(const Str &)@s.cc",
      "n8(const Str &)@use.cc calls Str::operator==(const char *)@s.cc",
      "o1(const Str &)@own.cc calls Str::operator==(const char *)@s.cc",
      "o2(const Str &)@own.cc calls Str::operator==(const Str &)@s.cc",
      "o3(const Str &)@own.cc calls Str::operator==(const char *)@s.cc"},
     {"n1(const Str &)@use.cc calls Str::operator==(const Str &)@s.cc",
      "n2(const Str &)@use.cc calls Str::operator==(const char *)@s.cc",
      "n3(const Str &)@use.cc calls Str::operator==(const Str &)@s.cc",
      "n4(const Str &)@use.cc calls Str::operator==(const char *)@s.cc",
      "n7(const Str &)@use.cc calls Str::operator==(const char *)@s.cc",
      "n8(const Str &)@use.cc calls Str::operator==(const Str &)@s.cc",
      "o1(const Str &)@own.cc calls Str::operator==(const Str &)@s.cc", kNoUnknownOperator}},
    {"an operator's friend defined only in its class is found through an operand of its class alone: another "
     "class's operand reaches the namespace's operator",
     {{"t.h", "namespace ns {\nstruct W {\n  int y;\n};\nstruct V {\n  V(const W& w) : x(w.y) {}\n  int x;\n"
              "  friend bool operator==(const V& a, int b) { return a.x == b; }\n};\n"
              "bool operator==(const W& a, double b);\n}\n"},
      {"t.cc", "#include \"t.h\"\nnamespace ns {\nbool operator==(const W& a, double b) { return true; }\n}\n"},
      {"u.cc", "#include \"t.h\"\nnamespace ns {\nbool ws(W a) { return a == 3; }\nbool vs(V a) { return a == 3; }\n}\n"}},
     {"ws(W)@u.cc calls operator==(const W &,double)@t.cc", "vs(V)@u.cc calls ns::V::operator==(const V &,int)@t.h"},
     {"ws(W)@u.cc calls ns::V::operator==(const V &,int)@t.h"}},
    {"a data member named through an object is its class's, where the class around the use has one of the name",
     {{"s.h", "struct Ptr {\n  Ptr& operator=(const Ptr& o);\n};\nstruct Str {\n  using PT = Ptr;\n};\n"},
      {"s.cc", "#include \"s.h\"\nPtr& Ptr::operator=(const Ptr& o) { return *this; }\n"},
      {"use.cc", "#include \"s.h\"\nstruct Loc {\n  Str program;\n  Str::PT location;\n};\nstruct It {\n"
                 "  Loc location;\n  Str::PT p;\n  void skip() { location.location = p; }\n};\n"}},
     {"It::skip@use.cc calls Ptr::operator=(const Ptr &)@s.cc"},
     {kNoUnknownOperator}},
    {"an operand of a namespace's typedef of a number, named through its namespace, is that number: never bool's "
     "operator nor a pointer's",
     {{"pk.h", "namespace net {\ntypedef unsigned char Uint8;\nclass Packet {\n public:\n  Packet& operator<<(bool b);\n"
               "  Packet& operator<<(Uint8 v);\n  Packet& operator>>(Uint8& v);\n  Packet& operator>>(char* s);\n};\n}\n"},
      {"pk.cc", "#include \"pk.h\"\nnamespace net {\nPacket& Packet::operator<<(bool b) { return *this; }\n"
                "Packet& Packet::operator<<(Uint8 v) { return *this; }\nPacket& Packet::operator>>(Uint8& v) { return *this; }\n"
                "Packet& Packet::operator>>(char* s) { return *this; }\n}\n"},
      {"use.cc", "#include \"pk.h\"\nconst net::Uint8 tag = 1;\nvoid put(net::Packet& p) { p << tag; }\n"
                 "void get(net::Packet& p) {\n  net::Uint8 id;\n  p >> id;\n}\n"}},
     {"put(net::Packet &)@use.cc calls net::Packet::operator<<(Uint8)@pk.cc",
      "get(net::Packet &)@use.cc calls net::Packet::operator>>(Uint8 &)@pk.cc"},
     {"put(net::Packet &)@use.cc calls net::Packet::operator<<(bool)@pk.cc",
      "get(net::Packet &)@use.cc calls net::Packet::operator>>(char *)@pk.cc"}},
    {"a static data member declared alone and named through its class is of its declared type, beside an "
     "enumerator of its name in another namespace",
     {{"ip.h", "namespace net {\nclass Address {\n public:\n  static const Address None;\n};\n"
               "bool operator==(const Address& a, const Address& b);\n}\n"},
      {"style.h", "namespace net {\nnamespace Style {\nenum { None = 0, Full = 1 };\n}\n}\n"},
      {"ip.cc", "#include \"ip.h\"\nnamespace net {\nbool operator==(const Address& a, const Address& b) { return true; }\n}\n"},
      {"use.cc", "#include \"ip.h\"\n#include \"style.h\"\n"
                 "bool none(const net::Address& a) { return a == net::Address::None; }\n"}},
     {"none(const net::Address &)@use.cc calls operator==(const Address &,const Address &)@ip.cc"},
     {kNoUnknownOperator}},
    {"an element a library container's member gives (back(), front(), at(i)), of a vector, a deque or the "
     "file's alias of one, is an operand (*v.front() of pointers the object pointed to) of the class its template argument names",
     {{"held.h", kHeldHeader},
      {"held.cc", kHeldSource},
      {"use.cc", "#include <iostream>\n#include \"held.h\"\nnamespace geo {\n"
                 "bool ends(std::vector<Location> done, std::deque<Ring> d, Location l, Ring r) {\n"
                 "  return done.back() == l || d.front() != r;\n}\n"
                 "using Rings = std::deque<Ring>;\n"
                 "void show(const std::vector<Location>& v, std::deque<Location> w, Rings r) {\n"
                 "  std::cerr << \"at \" << v.at(1) << r.back() << \"\\n\";\n  if (w.front() != v.back()) return;\n}\n"
                 "void first(std::ostream& out, const std::vector<Ring*>& rings) { out << *rings.front(); }\n}\n"}},
     {"ends(std::vector<Location>,std::deque<Ring>,Location,Ring)@use.cc calls operator==(const Location &,const Location &)@held.cc",
      "ends(std::vector<Location>,std::deque<Ring>,Location,Ring)@use.cc calls operator!=(const Ring &,const Ring &)@held.cc",
      "show(const std::vector<Location> &,std::deque<Location>,Rings)@use.cc calls operator<<(std::basic_ostream<C,T> &,const Location &)@held.h",
      "show(const std::vector<Location> &,std::deque<Location>,Rings)@use.cc calls operator<<(std::basic_ostream<C,T> &,const Ring &)@held.h",
      "show(const std::vector<Location> &,std::deque<Location>,Rings)@use.cc calls operator!=(const Location &,const Location &)@held.cc",
      "first(std::ostream &,const std::vector<Ring *> &)@use.cc calls operator<<(std::basic_ostream<C,T> &,const Ring &)@held.h"},
     {kNoUnknownOperator, "ends(std::vector<Location>,std::deque<Ring>,Location,Ring)@use.cc calls operator==(const Ring &,const Ring &)@held.cc",
      "show(const std::vector<Location> &,std::deque<Location>,Rings)@use.cc calls operator!=(const Ring &,const Ring &)@held.cc"}},
    {"an iterator of a library container (begin(), find(k), std::next(it), it + n) points to an element of the "
     "class its template argument names: *it and it->m are operands, a map's it->second the mapped class, a pair's first its first argument",
     {{"held.h", kHeldHeader},
      {"held.cc", kHeldSource},
      {"use.cc", "#include \"held.h\"\nnamespace geo {\n"
                 "bool walk(const std::vector<Slot>& xs) {\n  auto it = xs.begin();\n  auto after = std::next(it);\n"
                 "  if (it->location != after->location) return false;\n  return *it == *(it + 2);\n}\n"
                 "void found(std::ostream& out, std::map<int, Ring> m, std::pair<Location, Ring> p) {\n"
                 "  auto it = m.find(1);\n  out << it->second;\n  out << p.first;\n}\n}\n"}},
     {"walk(const std::vector<Slot> &)@use.cc calls operator!=(const Location &,const Location &)@held.cc",
      "walk(const std::vector<Slot> &)@use.cc calls operator==(const Slot &,const Slot &)@held.cc",
      "found(std::ostream &,std::map<int,Ring>,std::pair<Location,Ring>)@use.cc calls operator<<(std::basic_ostream<C,T> &,const Ring &)@held.h",
      "found(std::ostream &,std::map<int,Ring>,std::pair<Location,Ring>)@use.cc calls operator<<(std::basic_ostream<C,T> &,const Location &)@held.h"},
     {kNoUnknownOperator, "walk(const std::vector<Slot> &)@use.cc calls operator!=(const Ring &,const Ring &)@held.cc"}},
    {"**it of an iterator over pointers or over iterators is the class they point to, *((*it)->f()) what the "
     "member called through one returns points to, and *it of one a library algorithm gives "
     "(std::adjacent_find(v.begin(), v.end())) an element, for data members of the class",
     {{"held.h", kHeldHeader},
      {"held.cc", kHeldSource},
      {"use.cc", "#include <algorithm>\n#include <iostream>\n#include <list>\n#include \"held.h\"\nnamespace geo {\n"
                 "struct Node {\n  const Location* at() const;\n};\n"
                 "class Walk {\n public:\n  void show() const;\n  bool same();\n\n private:\n"
                 "  std::vector<Ring*> m_rings;\n  std::list<std::list<Ring>::iterator> m_open;\n  std::vector<Slot> m_slots;\n"
                 "  std::vector<Node*> m_nodes;\n};\n"
                 "void Walk::show() const {\n  for (auto it = m_rings.begin(); it != m_rings.end(); ++it) std::cerr << **it;\n"
                 "  for (auto it = m_open.begin(); it != m_open.end(); ++it) std::cerr << **it;\n"
                 "  for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it) std::cerr << *((*it)->at());\n}\n"
                 "bool Walk::same() {\n  auto it = std::adjacent_find(m_slots.begin(), m_slots.end());\n"
                 "  return *it == *(it + 2);\n}\n}\n"}},
     {"geo::Walk::show@use.cc calls operator<<(std::basic_ostream<C,T> &,const Ring &)@held.h",
      "geo::Walk::show@use.cc calls operator<<(std::basic_ostream<C,T> &,const Location &)@held.h",
      "geo::Walk::same@use.cc calls operator==(const Slot &,const Slot &)@held.cc"},
     {kNoUnknownOperator}},
};

// Conversions to bool the language makes where the code writes no call: a
// condition, an operand of "!", "&&" and "||", the first operand of "?:"
// and an object a condition declares call the conversion function of the
// operand's class that the language chooses (explicit ones too, the
// conversion being contextual), and nothing where the operand is a
// number, a pointer or a class without one.
const char* const kConversionHeader =
    "class Result {\n public:\n  operator bool() const;\n  bool failed() const;\n};\n"
    "class Handle {\n public:\n  explicit operator bool() const;\n  operator int() const;\n};\n"
    "class Block {\n public:\n  operator void*() const;\n};\n"
    "class Both {\n public:\n  operator int() const;\n  operator long() const;\n};\n"
    "class Status {\n public:\n  operator bool() const;\n  bool operator!() const;\n};\n"
    "Result check(int n);\n";
// Every conversion function of the header has its body here, so a chosen one appears as a callee
// in r.cc, the header being r.h in both rows. The classes cover the cases apart: Result has one
// conversion, to bool; Handle has an explicit bool beside an int; Block reaches bool only by way
// of void *; Both has int and long, each needing the same further step to bool; Status has a
// conversion and its own operator!. The word explicit belongs to the declaration alone and so is
// not repeated here.
const char* const kConversionSource =
    "#include \"r.h\"\nResult::operator bool() const { return true; }\nbool Result::failed() const { return false; }\n"
    "Handle::operator bool() const { return true; }\nHandle::operator int() const { return 1; }\n"
    "Block::operator void*() const { return nullptr; }\nBoth::operator int() const { return 1; }\n"
    "Both::operator long() const { return 1; }\nResult check(int n) { return Result(); }\n"
    "Status::operator bool() const { return true; }\nbool Status::operator!() const { return false; }\n";

// The first row asks for conversions, the second for their absence. In !a || (h && a.failed()) the
// ! converts a through Result::operator bool, the && converts h through Handle::operator bool, and
// a.failed() is a bool already. Handle's operator int would also lead to bool, but by a further
// step, so it is forbidden. In the second row the for statement has x as its condition, with two
// equally good ways to bool, and r only as its init object, so neither is converted; !s takes
// Status::operator! and leaves operator bool alone.
const FactsFixture kConversionFixtures[] = {
    {"a condition, an object a condition declares, and the operands of !, &&, || and ?: convert to bool through "
     "the conversion function the language chooses",
     {{"r.h", kConversionHeader},
      {"r.cc", kConversionSource},
      {"use.cc", "#include \"r.h\"\nvoid cond(const Result& r) {\n  if (r) {}\n}\n"
                 "void declared() {\n  if (const Result ok = check(1)) {}\n}\n"
                 "void logical(Result a, Handle h) {\n  bool x = !a || (h && a.failed());\n}\n"
                 "void pointer(Block b) {\n  while (b) {}\n}\n"
                 "int chosen(Result r) {\n  return check(2) ? 1 : 0;\n}\n"
                 "void loop(Handle h) {\n  do {} while (h);\n}\n"
                 "bool negated(Handle h) {\n  return !(h);\n}\n"}},
     {"cond(const Result &)@use.cc calls Result::operator bool@r.cc", "declared@use.cc calls Result::operator bool@r.cc",
      "logical(Result,Handle)@use.cc calls Result::operator bool@r.cc",
      "logical(Result,Handle)@use.cc calls Handle::operator bool@r.cc",
      "pointer(Block)@use.cc calls Block::operator void *@r.cc", "chosen(Result)@use.cc calls Result::operator bool@r.cc",
      "loop(Handle)@use.cc calls Handle::operator bool@r.cc", "negated(Handle)@use.cc calls Handle::operator bool@r.cc"},
     {"logical(Result,Handle)@use.cc calls Handle::operator int@r.cc",
      "loop(Handle)@use.cc calls Handle::operator int@r.cc"}},
    {"no conversion is recorded for a number, a pointer, a comparison, an init-statement's object, where two "
     "conversion functions would be as good, or under ! on a class with its own operator!",
     {{"r.h", kConversionHeader},
      {"r.cc", kConversionSource},
      {"use.cc", "#include \"r.h\"\nvoid plain(int n, const Result* p) {\n  if (n && p) {}\n  if (!p) {}\n}\n"
                 "void compared(Result a, Result b) {\n  if (a.failed() == b.failed()) {}\n}\n"
                 "void ambiguous(Both x) {\n  for (Result r = check(3); x;) {}\n}\n"
                 "bool denied(Status s) {\n  return !s;\n}\n"}},
     {"ambiguous(Both)@use.cc calls check(int)@r.cc", "denied(Status)@use.cc calls Status::operator!@r.cc"},
     {"plain(int,const Result *)@use.cc calls Result::operator bool@r.cc",
      "compared(Result,Result)@use.cc calls Result::operator bool@r.cc",
      "ambiguous(Both)@use.cc calls Result::operator bool@r.cc", "ambiguous(Both)@use.cc calls Both::operator int@r.cc",
      "ambiguous(Both)@use.cc calls Both::operator long@r.cc", "denied(Status)@use.cc calls Status::operator bool@r.cc"}},
};

// Other conversions the language makes unwritten: an argument to its
// parameter's type, a returned value to the result type, an initialiser to
// its object's type and a switch's condition to an integer or an
// enumeration call the conversion function that makes them, and nothing
// where the object is of the type already, a constructor of the target's
// class takes it, or two conversions would be as good.
const char* const kConvertingHeader =
    "class Other {\n public:\n  void f();\n};\n"
    "class Text {\n public:\n  operator const char*() const;\n};\n"
    "class Number {\n public:\n  operator double() const;\n};\n"
    "class Wrap {\n public:\n  operator Other&();\n};\n"
    "class Pair {\n public:\n  operator int() const;\n  operator long() const;\n};\n"
    "class Key {\n public:\n  operator bool() const;\n  operator int() const;\n};\n"
    "class Flag {\n public:\n  operator bool() const;\n};\n"
    "class Made {\n public:\n  Made(const Text& t);\n};\n"
    "class Plain {\n public:\n  int n;\n};\n"
    "class Giver {\n public:\n  operator Plain() const;\n};\n"
    "class Sink {\n public:\n  void put(double d);\n  void put(const Other& o);\n};\n"
    "void take(const char* s);\nvoid scale(double d);\nvoid touch(Other& o);\n"
    "void pick(const char* s);\nvoid pick(Other& o);\nvoid keep(const Text& t);\nvoid make(Made m);\n"
    "void wide(long long x);\n"
    "class Chars {\n public:\n  const char* p;\n};\n"
    "class Str {\n public:\n  typedef Chars Pointer;\n};\n"
    "class Name {\n public:\n  operator Str::Pointer() const;\n  operator Text() const;\n};\n"
    "void spell(Chars c);\n";
// Bodies are given for the conversion functions and for the constructor of Made, the callees the
// facts of these rows place in c.cc; take, scale, pick and the other receiving functions are only
// declared, as the rows are not about them. The static object exists because Wrap's conversion
// returns a reference and needs something that outlives the call. Name::operator Str::Pointer
// returns a Chars, the class that typedef stands for, while the fact keeps the name as the code
// writes it.
const char* const kConvertingSource =
    "#include \"c.h\"\nText::operator const char*() const { return \"\"; }\n"
    "Number::operator double() const { return 1.0; }\nstatic Other other;\nWrap::operator Other&() { return other; }\n"
    "Pair::operator int() const { return 1; }\nPair::operator long() const { return 1; }\n"
    "Key::operator bool() const { return true; }\nKey::operator int() const { return 1; }\n"
    "Flag::operator bool() const { return true; }\nMade::Made(const Text& t) {}\n"
    "Giver::operator Plain() const { return Plain(); }\nName::operator Str::Pointer() const { return Chars(); }\n"
    "Name::operator Text() const { return Text(); }\n";

// Each row uses the same header as c.h. pick(t) shows a conversion deciding the overload: a Text
// can become const char * but has no way to Other &, so only pick(const char *) fits. In spell(n)
// the parameter is Chars, which Str::Pointer names, so that conversion is wanted and the one to
// Text is not. For Pair and a long long, int and long are equally far away and neither may be
// recorded. In the last row return n sits in a lambda, whose result is a Number, so the int result
// of the function around it converts nothing.
const FactsFixture kConvertingFixtures[] = {
    {"an argument converts to its parameter's type through the conversion function that makes it, also where it "
     "chooses the overload",
     {{"c.h", kConvertingHeader},
      {"c.cc", kConvertingSource},
      {"use.cc", "#include \"c.h\"\nvoid text(const Text& t) {\n  take(t);\n}\n"
                 "void number(Number n, Sink& s) {\n  scale(n);\n  s.put(n);\n}\n"
                 "void wrapped(Wrap w) {\n  touch(w);\n}\n"
                 "void chosen(const Text& t) {\n  pick(t);\n}\n"
                 "void spelled(const Name& n) {\n  spell(n);\n}\n"}},
     {"text(const Text &)@use.cc calls Text::operator const char *@c.cc",
      "number(Number,Sink &)@use.cc calls Number::operator double@c.cc",
      "wrapped(Wrap)@use.cc calls Wrap::operator Other &@c.cc",
      "chosen(const Text &)@use.cc calls Text::operator const char *@c.cc",
      "spelled(const Name &)@use.cc calls Name::operator Str::Pointer@c.cc"},
     {"spelled(const Name &)@use.cc calls Name::operator Text@c.cc"}},
    {"a returned value and an initialiser convert to their type, a switch's condition to an integer before bool",
     {{"c.h", kConvertingHeader},
      {"c.cc", kConvertingSource},
      {"use.cc", "#include \"c.h\"\nconst char* named(const Text& t) {\n  return t;\n}\n"
                 "void copied(const Text& t) {\n  const char* p = t;\n}\n"
                 "void direct(Number n) {\n  double d(n);\n}\n"
                 "void braced(Number n) {\n  double d{n};\n}\n"
                 "void given(const Giver& g) {\n  Plain p = g;\n}\n"
                 "int keyed(Key k) {\n  switch (k) {\n  case 1: return 1;\n  }\n  return 0;\n}\n"
                 "int flagged(Flag f) {\n  switch (f) {\n  case true: return 1;\n  }\n  return 0;\n}\n"}},
     {"named(const Text &)@use.cc calls Text::operator const char *@c.cc",
      "copied(const Text &)@use.cc calls Text::operator const char *@c.cc",
      "direct(Number)@use.cc calls Number::operator double@c.cc",
      "braced(Number)@use.cc calls Number::operator double@c.cc",
      "given(const Giver &)@use.cc calls Giver::operator Plain@c.cc", "keyed(Key)@use.cc calls Key::operator int@c.cc",
      "flagged(Flag)@use.cc calls Flag::operator bool@c.cc"},
     {"keyed(Key)@use.cc calls Key::operator bool@c.cc"}},
    {"only the condition after an init-statement converts, a switch's to an integer; the init-statement's value "
     "and initialiser convert nothing",
     {{"c.h", kConvertingHeader},
      {"c.cc", kConvertingSource},
      {"use.cc", "#include \"c.h\"\nKey nextKey();\n"
                 "void ahead(Flag f) {\n  if (nextKey(); f) {}\n  switch (nextKey(); f) {\n  case true: break;\n  }\n}\n"
                 "int switched() {\n  switch (Key s = nextKey(); s) {\n  case 1: return 1;\n  }\n  return 0;\n}\n"
                 "int tested() {\n  if (Key k = nextKey(); k) return 1;\n  return 0;\n}\n"}},
     {"ahead(Flag)@use.cc calls Flag::operator bool@c.cc", "switched@use.cc calls Key::operator int@c.cc",
      "tested@use.cc calls Key::operator bool@c.cc"},
     {"ahead(Flag)@use.cc calls Key::operator bool@c.cc", "ahead(Flag)@use.cc calls Key::operator int@c.cc",
      "switched@use.cc calls Key::operator bool@c.cc", "tested@use.cc calls Key::operator int@c.cc"}},
    {"no conversion function is called where the object is of the type, a constructor converts it, two would be as "
     "good, or the value returned is a lambda's",
     {{"c.h", kConvertingHeader},
      {"c.cc", kConvertingSource},
      {"use.cc", "#include \"c.h\"\nvoid same(const Text& t) {\n  keep(t);\n  Text u = t;\n}\n"
                 "void constructed(const Text& t) {\n  make(t);\n  Made m = t;\n}\n"
                 "void tied(Pair p) {\n  wide(p);\n  long long x = p;\n}\n"
                 "int inner(Number n) {\n  auto f = [&]() { return n; };\n  return 0;\n}\n"}},
     {"constructed(const Text &)@use.cc calls Made::Made(const Text &)@c.cc"},
     {"same(const Text &)@use.cc calls Text::operator const char *@c.cc",
      "constructed(const Text &)@use.cc calls Text::operator const char *@c.cc",
      "tied(Pair)@use.cc calls Pair::operator int@c.cc", "tied(Pair)@use.cc calls Pair::operator long@c.cc",
      "inner(Number)@use.cc calls Number::operator double@c.cc"}},
};

// Runs the table of operators whose operands can be typed from the code of the row. A new case for
// it is a new row, with no change here; an entry in the last list is worth adding where a second
// overload could be taken by mistake, since the wanted fact alone does not show that the wrong one
// is absent as well.
TEST(OperatorCalls, OperatorsWrittenAsSuchCallTheOperatorFunctionsTheyReachInEveryFileOrder)
{
    // Each row goes through the same call with its four parts and unknownOperators as the reader
    // of extra facts. The function is handed over and not called here; it takes the path of a
    // database and returns texts, which is why the constants at the top can stand among a row's
    // facts. The row is bound by reference, so its lists of strings are not copied for the loop.
    for (const FactsFixture& f : kFixtures)
        expectFactsInEveryOrder(f.title, f.files, f.facts, f.never, unknownOperators);
}

// The stated-fact table is the longest: it runs as two tests of half its
// rows each, so that neither comes near a test's time limit on a loaded
// machine.
const size_t kStatedHalf = std::size(kStatedFactFixtures) / 2;

// Takes the rows from the first up to, but not including, the middle one. The division that gives
// the middle rounds down, so with an odd number of rows this test has one fewer than its partner:
// of 7 rows it runs 3 and the other 4. The two loops share the one constant as end and start, and
// so no row is run twice or left out when the table grows.
TEST(OperatorCalls, StatedOperandFactsReachTheirOperatorInEveryFileOrder)
{
    // An index loop and not a loop over the table as in the other tests, because only part of the
    // array is wanted. The bound is exclusive: the row at kStatedHalf is the first of the next
    // test.
    for (size_t i = 0; i < kStatedHalf; i++) {
        // A reference into the table, so the row's title, files and fact lists are used in place.
        // The table is a constant of this file and outlives the call that gets the references.
        const FactsFixture& f = kStatedFactFixtures[i];
        // The same reader of extra facts is used for rows that do not forbid its texts, such as
        // those with an empty last list. For a row that does list kNoUnknownOperator, the entry
        // has its effect only because unknownOperators is passed here; with another reader the
        // text would never be produced and the entry would check nothing.
        expectFactsInEveryOrder(f.title, f.files, f.facts, f.never, unknownOperators);
    }
}

// The second part of the same table. Which rows fall to it depends only on their place, not on
// their subject, so a row inserted near the top can push another one over the middle into this
// test. When a row fails, its title is a better guide than the name of the test it ran in.
TEST(OperatorCalls, StatedOperandFactsOfTheTablesLaterRowsReachTheirOperatorInEveryFileOrder)
{
    // Begins at the index where the other loop stops and goes to the real end of the array. The
    // end is taken from the table itself and not as twice the half, which for 7 rows would be 6
    // and would leave out the last row.
    for (size_t i = kStatedHalf; i < std::size(kStatedFactFixtures); i++) {
        // Bound by reference, as in the test for the first half, so that the row is read in place.
        const FactsFixture& f = kStatedFactFixtures[i];
        // The arguments must stay the same as in the test for the first half: a row may change
        // sides when the table grows, and it has to be checked in the same way on either one.
        expectFactsInEveryOrder(f.title, f.files, f.facts, f.never, unknownOperators);
    }
}

// Covers calls for which the source has no call syntax at all, so the caller's text gives nothing
// but a condition such as if (r) to go by. Both directions matter: a missing conversion hides a
// caller of the conversion function, and an extra one, for instance on a pointer in if (!p), would
// invent a caller.
TEST(OperatorCalls, ConversionsToBoolCallTheConversionFunctionInEveryFileOrder)
{
    // The rows forbid particular conversion functions by name and do not use the two texts at the
    // top. The forbidden names are those of functions that exist in r.cc, so an entry fails to
    // match only if that call is truly absent, provided it is spelled as the facts spell it, with
    // the type after the word operator: Block::operator void *, with a space before the star.
    for (const FactsFixture& f : kConversionFixtures)
        expectFactsInEveryOrder(f.title, f.files, f.facts, f.never, unknownOperators);
}

// Here the type to reach comes from the place the object is used in: a parameter, a result type, a
// declared object or a switch. That is the difference from the test above, where the target is
// bool each time. Key shows it: with both operator bool and operator int, the rows want bool for
// if (Key k = nextKey(); k) and int for switch (Key s = nextKey(); s).
TEST(OperatorCalls, ArgumentsResultsInitialisersAndSwitchesCallTheConversionFunctionInEveryFileOrder)
{
    // As in the other tables the row's two fact lists work as a pair. The row on cases without a
    // conversion needs the last list most: its only wanted fact is the call of Made's constructor,
    // and the five entries it forbids carry the rest of what its title says.
    for (const FactsFixture& f : kConvertingFixtures)
        expectFactsInEveryOrder(f.title, f.files, f.facts, f.never, unknownOperators);
}

// m[i][j]: the second operator[] is chosen by what the first returns, its
// const overload through the const reference a const object's gives; x.m[i]
// by the data member x.m is, its const overload through a const object.
TEST(OperatorCalls, AnIndexOfAnIndexTakesTheConstOverloadThroughAConstResult)
{
    // Uses constCallsOf and not unknownOperators, since both overloads of an operator[] here read
    // the same, M::operator[ ](int)@c.cc, and only the word const at the end of the fact tells
    // them apart. In get, m is const, so m[1] takes the const overload and gives a const V &, and
    // [0] on that takes V's const overload. In set, m[1] gives a V &, so [0] takes the overload
    // returning double &, which is what lets 2 be assigned. For set, the const forms are
    // forbidden.
    expectFactsInEveryOrder(
        "m[i][j] through the const operator[] of a const object, and of a non-const one",
        {{"c.h", "struct V {\n  double& operator[](int i);\n  double operator[](int i) const;\n};\n"
                 "struct M {\n  V& operator[](int i);\n  const V& operator[](int i) const;\n};\n"},
         {"c.cc", "#include \"c.h\"\nstatic V v;\nstatic double d;\ndouble& V::operator[](int i) { return d; }\n"
                  "double V::operator[](int i) const { return d; }\nV& M::operator[](int i) { return v; }\n"
                  "const V& M::operator[](int i) const { return v; }\n"},
         {"u.cc", "#include \"c.h\"\ndouble get(const M& m) { return m[1][0]; }\nvoid set(M& m) { m[1][0] = 2; }\n"}},
        {"get(const M &)@u.cc calls M::operator[ ](int)@c.cc const", "get(const M &)@u.cc calls V::operator[ ](int)@c.cc const",
         "set(M &)@u.cc calls M::operator[ ](int)@c.cc", "set(M &)@u.cc calls V::operator[ ](int)@c.cc"},
        {"set(M &)@u.cc calls V::operator[ ](int)@c.cc const", "set(M &)@u.cc calls M::operator[ ](int)@c.cc const"},
        constCallsOf);
    // One statement holds both cases: x is a plain reference, so x.rep is not const and its index
    // takes the plain operator[]; f is a const reference, which makes f.rep const too and leads to
    // the const overload. The two facts differ only in the const at the end, so both must be found
    // for the test to show that the left and the right side were judged separately. The last list
    // is empty, as each overload is rightly called once by this function.
    expectFactsInEveryOrder(
        "x.rep[i] = f.rep[i] of a data member another file declares: its class's operator[], the const one through "
        "a const object",
        {{"t.h", kInstanceHeader},
         {"t.cc", kInstanceSource},
         {"u.cc", "#include \"t.h\"\nusing namespace ar;\n"
                  "void coeff(Poly& x, const Poly& f, long i) { x.rep[i] = f.rep[i]; }\n"}},
        {"coeff(Poly &,const Poly &,long)@u.cc calls ar::Vec::operator[ ](long)@?",
         "coeff(Poly &,const Poly &,long)@u.cc calls ar::Vec::operator[ ](long)@? const"},
        {}, constCallsOf);
}


// m[x] with an index the resolver cannot type (a member of a library
// container's element): the operator[] overloads of m's class that differ
// only in the object's constness take it alike, the object chooses.
TEST(OperatorCalls, AnIndexOfUnknownTypeTakesTheOverloadTheObjectsConstnessChooses)
{
    // A const on a by-value parameter is no part of a function's type, so std::size_t and const
    // std::size_t do not make the overloads differ; only the constness of the object does. The
    // facts keep the parameters as written, so the two read differently here even before the const
    // at the end. any is not a const member, so m_list is not const and the overload giving Seg &
    // is called; seen is const, so m_list is const within it and the other one is called. Each
    // caller forbids the overload of the other.
    expectFactsInEveryOrder(
        "m_list[s.item] of an element of a vector, in a const and a non-const member",
        {{"l.h", "#include <cstddef>\n#include <vector>\nstruct Seg {\n  bool done() const;\n};\n"
                 "class List {\n public:\n  const Seg& operator[](std::size_t n) const;\n"
                 "  Seg& operator[](const std::size_t n);\n};\nstruct Slot {\n  unsigned item : 31;\n};\n"
                 "class Walk {\n  List m_list;\n  std::vector<Slot> m_slots;\n public:\n  bool any();\n"
                 "  bool seen() const;\n};\n"},
         {"l.cc", "#include \"l.h\"\nstatic Seg seg;\nconst Seg& List::operator[](std::size_t n) const { return seg; }\n"
                  "Seg& List::operator[](const std::size_t n) { return seg; }\n"},
         {"u.cc", "#include \"l.h\"\nbool Walk::any() {\n  for (auto& s : m_slots)\n"
                  "    if (m_list[s.item].done()) return true;\n  return false;\n}\n"
                  "bool Walk::seen() const { return m_list[m_slots.front().item].done(); }\n"}},
        {"Walk::any@u.cc calls List::operator[ ](const std::size_t)@l.cc",
         "Walk::seen@u.cc calls List::operator[ ](std::size_t)@l.cc const"},
        {"Walk::any@u.cc calls List::operator[ ](std::size_t)@l.cc const",
         "Walk::seen@u.cc calls List::operator[ ](const std::size_t)@l.cc"},
        constCallsOf);
}

}  // namespace
