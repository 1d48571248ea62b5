// The Static and Virtual marks of class members, read from a declaration's
// own tokens in its class body: a table of declarations. The class-body
// place itself is tested on a database that kenc builds (tests/tools).
#include "database/pwclass.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The analyzer's column of the n-th (from 1) occurrence of needle on a line
// of text: tabs advance to the next multiple of 8.
uint32_t columnOf(const std::string& text, uint32_t line, const std::string& needle, int nth = 1)
{
    size_t start = 0;
    for (uint32_t l = 1; l < line; l++) start = text.find('\n', start) + 1;
    size_t at = start - 1;
    for (int k = 0; k < nth; k++) at = text.find(needle, at + 1);
    uint32_t column = 0;
    for (size_t i = start; i < at; i++) column = text[i] == '\t' ? (column / 8 + 1) * 8 : column + 1;
    return column;
}

const int S = PWCLASS_DECL_STATIC, V = PWCLASS_DECL_VIRTUAL;

TEST(ClassMarks, ReadFromTheDeclarationsOwnTokens)
{
    const struct {
        const char* title;
        const char* text;  // a class body, or a part of one
        uint32_t line;     // of the member's name
        const char* name;
        int nth;  // which occurrence of the name on the line is the declarator
        int bits;
    } cases[] = {
        {"plain", "class C {\n  static int n;\n};\n", 2, "n", 1, S},
        {"virtual destructor", "class C {\n  virtual ~C();\n};\n", 2, "~C", 1, V},
        {"neither", "class C {\n  int f();\n};\n", 2, "f", 1, 0},
        {"both words on an earlier line", "class C {\n  virtual\n      void f();\n};\n", 3, "f", 1, V},
        {"static inline on the line before", "class C {\n  static inline\n  int g();\n};\n", 3, "g", 1, S},
        {"word in a line comment before", "class C {\n  // virtual, static\n  void f();\n};\n", 3, "f", 1, 0},
        {"word in a block comment on the line", "class C {\n  /* virtual */ void f();\n};\n", 2, "f", 1, 0},
        {"comment after the name", "class C {\n  int id; // virtual in a comment\n};\n", 2, "id", 1, 0},
        {"comment spanning lines", "class C {\n  /* static\n     virtual */ int f();\n};\n", 3, "f", 1, 0},
        {"second of two declarations", "class C {\n  int a; static int b;\n};\n", 2, "b", 1, S},
        {"first of two declarations", "class C {\n  int a; static int b;\n};\n", 2, "a", 1, 0},
        {"after a static one", "class C {\n  static int a; int b;\n};\n", 2, "b", 1, 0},
        {"after an inline body", "class C {\n  virtual int f() { return 0; } int g();\n};\n", 2, "g", 1, 0},
        {"access label on the line", "class C {\npublic: static int n;\n};\n", 2, "n", 1, S},
        {"after an access label", "class C {\n  static int a;\npublic:\n  int b;\n};\n", 4, "b", 1, 0},
        {"second declarator", "class C {\n  static int x, y;\n};\n", 2, "y", 1, S},
        {"word in a string of the previous declaration",
         "class C {\n  void f(const char* s = \";virtual\");\n  int g();\n};\n", 3, "g", 1, 0},
        {"word in a default argument after the name", "class C {\n  void f(const char* s = \"static\");\n};\n", 2,
         "f", 1, 0},
        {"word in a directive", "class C {\n#define VIRT virtual\n  int f();\n};\n", 3, "f", 1, 0},
        {"name also earlier on the line", "class C {\n  static f_t f();\n};\n", 2, "f", 1, S},
        {"operator", "class C {\n  virtual bool operator==(const C&) const;\n};\n", 2, "operator==", 1, V},
        {"tabs", "class C {\n\tvirtual\tint f();\n};\n", 2, "f", 1, V},
        {"CR LF line ends", "class C {\r\n  int a;\r\n  static int b;\r\n};\r\n", 3, "b", 1, S},
        {"template member", "class C {\n  template <class T> static T make();\n};\n", 2, "make", 1, S},
        {"static in a template argument list", "class C {\n  A<static_cast<int>(1)> f();\n};\n", 2, "f", 1, 0},
        {"raw string holding a brace", "class C {\n  const char* s = R\"(;})\"; virtual void f();\n};\n", 2, "f", 1,
         V},
        {"character literal", "class C {\n  char c = ';'; static int n;\n};\n", 2, "n", 1, S},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        PwclassSource source;
        pwclassSourceScan(c.text, &source);
        std::string name = c.name;
        std::string needle = name == "operator==" ? "operator" : name;
        uint32_t column = columnOf(c.text, c.line, needle, c.nth);
        EXPECT_EQ(c.bits, pwclassDeclarationSpecifiers(source, c.line, column, c.name));
    }
}

TEST(ClassMarks, APlaceWithoutTheNameTakesItsFirstOccurrenceOnTheLine)
{
    PwclassSource source;
    pwclassSourceScan("class C {\n  virtual void f();\n};\n", &source);
    EXPECT_EQ(V, pwclassDeclarationSpecifiers(source, 2, 0, "f"));
    EXPECT_EQ(0, pwclassDeclarationSpecifiers(source, 2, 0, "g"));   // not on the line
    EXPECT_EQ(0, pwclassDeclarationSpecifiers(source, 9, 0, "f"));   // no such line
    EXPECT_EQ(0, pwclassDeclarationSpecifiers(source, 2, 15, ""));   // no name
    PwclassSource empty;
    pwclassSourceScan("", &empty);
    EXPECT_EQ(0, pwclassDeclarationSpecifiers(empty, 1, 0, "f"));
}

}  // namespace
