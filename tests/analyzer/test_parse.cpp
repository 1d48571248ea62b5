// Golden tests of what the parser and recorder hand to the database writer:
// the recorder's "Decl: KDB" trace (entity kind and name, then references
// with their line and column).
#include "foundation/debug.h"
#include "test_parse_util.h"

using namespace parsetest;

namespace {
// One input and the whole trace it must give. The file name is what the source is analysed under,
// and it also appears in the expected text as the start of file-level references. The expected
// text lists the entities first, then the references grouped by the entity they start from, with
// the file's own group ahead of the others. Lines count from 1 and columns from 0: in "extern int
// x;" the x stands at [1,11].
struct Golden {
    const char* title;
    const char* file;
    const char* source;
    // References print short names, so two entities with the same name look alike there; the
    // entity lines, the reference kinds and the positions tell them apart. The entity line of a
    // function may carry its parameter types, as in f(int), where the references say just f.
    const char* expected;
};

// Compares the text as a whole, so a missing, extra or reordered line fails the case. EXPECT_EQ
// does not leave the test, so the loops below go on to the remaining cases after a mismatch, and
// the title and source printed with it show which input failed.
void check(const Golden& g) { EXPECT_EQ(kdb(g.source, g.file), g.expected) << g.title << "\n" << g.source; }
}  // namespace

// Covers file-level declarations. A declaration and a later definition share one entity and differ
// only in the reference, Declare or Define. An initializer adds a Set at the position of the name,
// so "static int count = 0;" gives Define and Set both at [1,11], where count starts, not at the
// "=".
TEST(ParseGolden, Declarations)
{
    // Parentheses decide what a declarator is: "(*handler)(int)" is an object, while signal, which
    // has its own parameter list inside the parentheses, is a function. Since signal is only
    // declared, its parameters sig and func become no entities. A macro is defined at the column
    // of its directive, [1,0], and used where its name stands, [2,6].
    const Golden cases[] = {
        {"declaration then definition", "t.c", "extern int x;\nint x;\n",
         "Global Object 'x'\n"
         "Declare 't.c' -> 'x'  [1,11]\n"
         "Define 't.c' -> 'x'  [2,4]\n"},
        {"static with initializer", "t.c", "static int count = 0;\n",
         "Global Object 'count'\n"
         "Define 't.c' -> 'count'  [1,11]\n"
         "Set 't.c' -> 'count'  [1,11]\n"},
        {"prototype then definition", "t.c", "int f(int);\nint f(int a) { }\n",
         "Function 'f(int)'\n"
         "Parameter 'a'\n"
         "Declare 't.c' -> 'f'  [1,4]\n"
         "Define 't.c' -> 'f'  [2,4]\n"
         "Define 'f' -> 'a'  [2,10]\n"},
        {"pointer to function is an object", "t.c", "int (*handler)(int);\n",
         "Global Object 'handler'\n"
         "Define 't.c' -> 'handler'  [1,6]\n"},
        {"function returning a function pointer", "t.c", "void (*signal(int sig, void (*func)(int)))(int);\n",
         "Unresolved Function 'signal(int,void ( * ) ( ))'\n"
         "Declare 't.c' -> 'signal'  [1,7]\n"},
        {"several declarators", "t.c", "static int a = 1, *b, c[10];\n",
         "Global Object 'a'\n"
         "Global Object 'b'\n"
         "Global Object 'c'\n"
         "Define 't.c' -> 'a'  [1,11]\n"
         "Set 't.c' -> 'a'  [1,11]\n"
         "Define 't.c' -> 'b'  [1,19]\n"
         "Define 't.c' -> 'c'  [1,22]\n"},
        {"macro and its use", "t.c", "#define MAX 10\nint a[MAX];\n",
         "Macro 'MAX'\n"
         "Global Object 'a'\n"
         "Define 't.c' -> 'MAX'  [1,0]\n"
         "Define 't.c' -> 'a'  [2,4]\n"
         "Use 't.c' -> 'MAX'  [2,6]\n"},
        {"unknown includes", "t.c", "#include \"nothere.h\"\n#include <alsonot.h>\nint q;\n",
         "Unknown File 'nothere.h'\n"
         "Unknown File 'alsonot.h'\n"
         "Global Object 'q'\n"
         "Include 't.c' -> 'nothere.h'  [1,0]\n"
         "Include 't.c' -> 'alsonot.h'  [2,0]\n"
         "Define 't.c' -> 'q'  [3,4]\n"},
        {"enum and enumerators", "t.c", "enum E { RED, GREEN = RED };\nint c = RED;\n",
         "Enum Type 'E'\n"
         "Enumerator Object 'RED'\n"
         "Enumerator Object 'GREEN'\n"
         "Global Object 'c'\n"
         "Define 't.c' -> 'E'  [1,5]\n"
         "Use 't.c' -> 'RED'  [2,8]\n"
         "Define 't.c' -> 'c'  [2,4]\n"
         "Set 't.c' -> 'c'  [2,4]\n"
         "Define 'E' -> 'RED'  [1,9]\n"
         "Use 'E' -> 'RED'  [1,22]\n"
         "Define 'E' -> 'GREEN'  [1,14]\n"},
        {"enum tag used as a type", "t.c", "enum color { R };\nenum color c;\n",
         "Enum Type 'color'\n"
         "Enumerator Object 'R'\n"
         "Global Object 'c'\n"
         "Define 't.c' -> 'color'  [1,5]\n"
         "Define 't.c' -> 'c'  [2,11]\n"
         "Define 'color' -> 'R'  [1,13]\n"
         "Typed 'c' -> 'color'  [2,5]\n"},
        {"namespace bodies are read as file level", "t.cpp", "namespace N { int x; }\nint y;\n",
         "Global Object 'N::x'\n"
         "Global Object 'y'\n"
         "Define 't.cpp' -> 'x'  [1,18]\n"
         "Define 't.cpp' -> 'y'  [2,4]\n"},
        {"linkage block", "t.cpp", "extern \"C\" { int a; int b(void); }\nint c;\n",
         "Unresolved Object 'a'\n"
         "Unresolved Function 'b(void)'\n"
         "Global Object 'c'\n"
         "Declare 't.cpp' -> 'a'  [1,17]\n"
         "Declare 't.cpp' -> 'b'  [1,24]\n"
         "Define 't.cpp' -> 'c'  [2,4]\n"},
    };
    // Initializers are recorded ahead of the name they belong to. In "enum E { RED, GREEN = RED
    // };" the Use of RED at [1,22] therefore comes before the Define of GREEN at [1,14], and in
    // "int c = RED;" the Use at [2,8] comes before the Define of c at [2,4]. A reorder of those
    // lines is a change in recording order, not in position.
    for (const Golden& g : cases) check(g);
}

// In C a struct tag and a typedef live in different name spaces, so "typedef struct node { ... }
// node;" must give two entities called node. The struct is recorded with Declare at its tag,
// [1,15], and the typedef with Define at its own name, [1,50].
TEST(ParseGolden, TypedefsAndTagsAreSeparateEntities)
{
    // In the second case the line "Typed 'node' -> 'node'" runs from the typedef to the struct.
    // The member next, written with the struct keyword, is typed by the tag at [1,29]; head,
    // written with the bare name, is typed at [2,0]. The third case has the typedef first, so the
    // tag is met before its body, and the later body must complete that same struct.
    const Golden cases[] = {
        {"typedef of an unnamed struct", "t.c", "typedef struct { int a; } T;\n",
         "Unnamed Struct Type '[unnamed]'\n"
         "Public Member Object 'a'\n"
         "Typedef Type 'T'\n"
         "Declare 't.c' -> '[unnamed]'  [1,15]\n"
         "Define 't.c' -> 'T'  [1,26]\n"
         "Class Define '[unnamed]' -> 'a'  [1,21]\n"
         "Typed 'T' -> '[unnamed]'  [1,15]\n"},
        {"typedef and struct of one name", "t.c",
         "typedef struct node { struct node *next; int v; } node;\nnode *head;\n",
         "Struct Type 'node'\n"
         "Public Member Object 'next'\n"
         "Public Member Object 'v'\n"
         "Typedef Type 'node'\n"
         "Global Object 'head'\n"
         "Declare 't.c' -> 'node'  [1,15]\n"
         "Define 't.c' -> 'node'  [1,50]\n"
         "Define 't.c' -> 'head'  [2,6]\n"
         "Class Define 'node' -> 'next'  [1,35]\n"
         "Class Define 'node' -> 'v'  [1,45]\n"
         "Typed 'next' -> 'node'  [1,29]\n"
         "Typed 'node' -> 'node'  [1,15]\n"
         "Typed 'head' -> 'node'  [2,0]\n"},
        {"typedef before the struct", "t.c", "typedef struct s s;\nstruct s { int x; };\ns *p;\n",
         "Typedef Type 's'\n"
         "Struct Type 's'\n"
         "Public Member Object 'x'\n"
         "Global Object 'p'\n"
         "Define 't.c' -> 's'  [1,17]\n"
         "Declare 't.c' -> 's'  [2,7]\n"
         "Define 't.c' -> 'p'  [3,3]\n"
         "Typed 's' -> 's'  [1,15]\n"
         "Class Define 's' -> 'x'  [2,15]\n"
         "Typed 'p' -> 's'  [3,0]\n"},
    };
    for (const Golden& g : cases) check(g);
    // The typedef's Typed reference goes to the struct, not to itself, and
    // head is typed by the typedef: the struct keeps its members.
    std::string out = analyze("typedef struct s s;\nstruct s { int x; };\ns *p;\n");
    // Searches the whole trace. An unknown struct here would mean that the tag met in the typedef
    // stayed a separate placeholder when the struct's body was read in the next declaration.
    EXPECT_EQ(out.find("Unknown Struct"), std::string::npos);
}

// Covers class members and their access. Class members start out private and struct members
// public. A member function without a body and a static data member are Unresolved and get a Class
// Declare, because their definition stands elsewhere; a plain data member or an inline body gets a
// Class Define.
TEST(ParseGolden, Classes)
{
    // A member defined outside its class is an entity besides the unresolved one declared inside.
    // Its Define starts from the class, not the file, and its column is that of the qualifier: in
    // "void A::f() { }" it is 5, where A stands, not 8, where f stands. For "O::~O() { }" it is 0
    // for the same reason.
    const Golden cases[] = {
        {"members and access", "t.cpp", "class A { int x; void f(); static int n; };\n",
         "Class Type 'A'\n"
         "Private Member Object 'x'\n"
         "Unresolved Private Member Function 'f'\n"
         "Unresolved Private Member Object 'n'\n"
         "Declare 't.cpp' -> 'A'  [1,6]\n"
         "Class Define 'A' -> 'x'  [1,14]\n"
         "Class Declare 'A' -> 'f'  [1,22]\n"
         "Class Declare 'A' -> 'n'  [1,38]\n"},
        {"struct members are public", "t.c", "struct S { int x; };\n",
         "Struct Type 'S'\n"
         "Public Member Object 'x'\n"
         "Declare 't.c' -> 'S'  [1,7]\n"
         "Class Define 'S' -> 'x'  [1,15]\n"},
        {"member defined outside", "t.cpp", "class A { void f(); };\nvoid A::f() { }\n",
         "Class Type 'A'\n"
         "Unresolved Private Member Function 'f'\n"
         "Public Member Function 'f'\n"
         "Declare 't.cpp' -> 'A'  [1,6]\n"
         "Class Declare 'A' -> 'f'  [1,15]\n"
         "Define 'A' -> 'f'  [2,5]\n"},
        {"bases and access sections", "t.cpp", "class A : public B, virtual C { int x; public: void f() const; };\n",
         "Class Type 'A'\n"
         "Unknown Class Type 'B'\n"
         "Unknown Class Type 'C'\n"
         "Private Member Object 'x'\n"
         "Unresolved Public Member Const Function 'f'\n"
         "Declare 't.cpp' -> 'A'  [1,6]\n"
         "Public Base 'A' -> 'B'  [1,17]\n"
         "Virtual Public Base 'A' -> 'C'  [1,28]\n"
         "Class Define 'A' -> 'x'  [1,36]\n"
         "Class Declare 'A' -> 'f'  [1,52]\n"},
        {"pure member makes the class abstract", "t.cpp", "class P { virtual void f() = 0; };\n",
         "Abstract Class Type 'P'\n"
         "Unresolved Private Member Function Pure 'f'\n"
         "Declare 't.cpp' -> 'P'  [1,6]\n"
         "Class Declare 'P' -> 'f'  [1,23]\n"},
        {"operators, conversion and destructor", "t.cpp",
         "class O { O& operator=(const O&); operator int(); ~O(); };\nO::~O() { }\n",
         "Class Type 'O'\n"
         "Unresolved Private Member Function 'operator=(const O &)'\n"
         "Unresolved Private Member Function 'operator int'\n"
         "Unresolved Private Member Function '~O'\n"
         "Public Member Function '~O'\n"
         "Declare 't.cpp' -> 'O'  [1,6]\n"
         "Class Declare 'O' -> 'operator='  [1,13]\n"
         "Class Declare 'O' -> 'operator int'  [1,34]\n"
         "Class Declare 'O' -> '~O'  [1,50]\n"
         "Define 'O' -> '~O'  [2,0]\n"
         "Typed 'operator=' -> 'O'  [1,10]\n"},
        {"friends", "t.cpp", "class F { friend class G; friend int h(F&); };\n",
         "Class Type 'F'\n"
         "Unresolved Class Type 'G'\n"
         "Unresolved Function 'h(F &)'\n"
         "Declare 't.cpp' -> 'F'  [1,6]\n"
         "Friend 'F' -> 'G'  [1,23]\n"
         "Friend 'F' -> 'h'  [1,37]\n"},
        {"unexpanded export word before the name", "t.cpp",
         "class API_EXPORT W : public B { public: int x; };\nint after;\n",
         "Class Type 'W'\n"
         "Unknown Class Type 'B'\n"
         "Public Member Object 'x'\n"
         "Global Object 'after'\n"
         "Declare 't.cpp' -> 'W'  [1,17]\n"
         "Define 't.cpp' -> 'after'  [2,4]\n"
         "Public Base 'W' -> 'B'  [1,28]\n"
         "Class Define 'W' -> 'x'  [1,44]\n"},
        {"template header skipped", "t.cpp", "template <class T> class V { T v; };\n",
         "Class Type 'V'\n"
         "Private Member Object 'v'\n"
         "Unknown Type 'T'\n"
         "Declare 't.cpp' -> 'V'  [1,25]\n"
         "Class Define 'V' -> 'v'  [1,31]\n"
         "Typed 'v' -> 'T'  [1,29]\n"},
        {"function try block", "t.cpp", "void A::f() try { g(); } catch (...) { h(); }\n",
         "Unknown Class Type 'A'\n"
         "Public Member Function 'f'\n"
         "Unknown Member 'g'\n"
         "Unknown Member 'h'\n"
         "Define 'A' -> 'f'  [1,5]\n"
         "Call 'f' -> 'g'  [1,18]\n"
         "Call 'f' -> 'h'  [1,39]\n"},
    };
    // Some cases hinge on text that comes later. The "= 0" stands inside the body of P, yet the
    // class line already says Abstract, so the class is written out only once its body has been
    // read. In the export case, W at [1,17] is the name because the unexpanded word before it is
    // stepped over; the declaration of after shows that the parser is back at file level.
    for (const Golden& g : cases) check(g);
}

// Old-style definitions put declarations between the parameter list and the body. The hard part is
// telling them from a macro call without a semicolon, which also looks like a name with
// parentheses followed by declarations.
TEST(ParseGolden, KnrDefinitions)
{
    // Each K&R parameter is defined twice, once in the name list and once in its declaration: a at
    // [1,6] and again at [1,16]. The signature has an empty slot for each listed name followed by
    // the declared types, hence "f(,,int,char *)". In the second case y must stay a global: read
    // as a K&R parameter of EXPORT_SYMBOL, it would lose its file-level Define and g would have no
    // global to use.
    const Golden cases[] = {
        {"K&R definition", "t.c", "int f(a, b) int a; char *b; { return a; }\n",
         "Function 'f(,,int,char *)'\n"
         "Parameter 'a'\n"
         "Parameter 'b'\n"
         "Define 't.c' -> 'f'  [1,4]\n"
         "Define 'f' -> 'a'  [1,6]\n"
         "Define 'f' -> 'b'  [1,9]\n"
         "Define 'f' -> 'a'  [1,16]\n"
         "Define 'f' -> 'b'  [1,25]\n"
         "Use 'f' -> 'a'  [1,37]\n"},
        {"file-level macro call is not a K&R head", "t.c",
         "int x;\nEXPORT_SYMBOL(x)\nint y;\nstatic int g(void) { return y; }\n",
         "Global Object 'x'\n"
         "Unresolved Function 'EXPORT_SYMBOL()'\n"
         "Global Object 'y'\n"
         "Static Function 'g(void)'\n"
         "Define 't.c' -> 'x'  [1,4]\n"
         "Declare 't.c' -> 'EXPORT_SYMBOL'  [2,0]\n"
         "Define 't.c' -> 'y'  [3,4]\n"
         "Define 't.c' -> 'g'  [4,11]\n"
         "Use 'g' -> 'y'  [4,28]\n"},
    };
    for (const Golden& g : cases) check(g);
}

// Pins which reference kinds an expression gives and in what order. The right side of an
// assignment comes before its target, so "i = j = 0" sets j at [1,30] before i at [1,26]. An
// assignment through members sets each part of the path: "a.b.c = d" uses d, then sets a, b and c.
TEST(ParseGolden, Expressions)
{
    // Increments give both a Use and a Modify, in the order the operator implies: "x++" is Use
    // then Modify, "++x" is Modify then Use. A compound assignment such as "s += i" uses only the
    // right side and modifies the target, without a Use of s. Postfix and prefix forms must
    // therefore not be folded into one path without changing these lines.
    const Golden cases[] = {
        {"set, modify, call", "t.c", "void f(void) { a.b.c = d; i = j = 0; x++; ++x; f(a); p->next = q; }\n",
         "Function 'f(void)'\n"
         "Unknown Object 'd'\n"
         "Unknown Object 'a'\n"
         "Unknown Member 'b'\n"
         "Unknown Object 'b'\n"
         "Unknown Member 'c'\n"
         "Unknown Object 'j'\n"
         "Unknown Object 'i'\n"
         "Unknown Object 'x'\n"
         "Unknown Object 'q'\n"
         "Unknown Object 'p'\n"
         "Unknown Member 'next'\n"
         "Define 't.c' -> 'f'  [1,5]\n"
         "Use 'f' -> 'd'  [1,23]\n"
         "Set 'f' -> 'a'  [1,15]\n"
         "Set 'f' -> 'b'  [1,17]\n"
         "Set 'f' -> 'c'  [1,19]\n"
         "Set 'f' -> 'j'  [1,30]\n"
         "Set 'f' -> 'i'  [1,26]\n"
         "Use 'f' -> 'x'  [1,37]\n"
         "Modify 'f' -> 'x'  [1,37]\n"
         "Modify 'f' -> 'x'  [1,44]\n"
         "Use 'f' -> 'x'  [1,44]\n"
         "Call 'f' -> 'f'  [1,47]\n"
         "Use 'f' -> 'a'  [1,49]\n"
         "Use 'f' -> 'q'  [1,63]\n"
         "Set 'f' -> 'p'  [1,53]\n"
         "Set 'f' -> 'next'  [1,56]\n"},
        {"unknown function per calling function", "t.c", "void g(void) { foo(); foo(); }\nvoid h(void) { foo(); }\n",
         "Function 'g(void)'\n"
         "Unknown Function 'foo'\n"
         "Function 'h(void)'\n"
         "Unknown Function 'foo'\n"
         "Define 't.c' -> 'g'  [1,5]\n"
         "Define 't.c' -> 'h'  [2,5]\n"
         "Call 'g' -> 'foo'  [1,15]\n"
         "Call 'g' -> 'foo'  [1,22]\n"
         "Call 'h' -> 'foo'  [2,15]\n"},
        {"declarations in a body", "t.c", "void f(void) { x * y; a b; }\n",
         "Function 'f(void)'\n"
         "Local Object 'y'\n"
         "Unknown Type 'x'\n"
         "Local Object 'b'\n"
         "Unknown Type 'a'\n"
         "Define 't.c' -> 'f'  [1,5]\n"
         "Define 'f' -> 'y'  [1,19]\n"
         "Define 'f' -> 'b'  [1,24]\n"
         "Typed 'y' -> 'x'  [1,15]\n"
         "Typed 'b' -> 'a'  [1,22]\n"},
        {"designated initializers", "t.c", "struct pt o = { .x = A, .y = B };\n",
         "Unknown Struct Type 'pt'\n"
         "Unknown Member 'x'\n"
         "Unknown Member 'y'\n"
         "Unknown Object 'A'\n"
         "Unknown Object 'B'\n"
         "Global Object 'o'\n"
         "Set 't.c' -> 'x'  [1,17]\n"
         "Set 't.c' -> 'y'  [1,25]\n"
         "Use 't.c' -> 'A'  [1,21]\n"
         "Use 't.c' -> 'B'  [1,29]\n"
         "Define 't.c' -> 'o'  [1,10]\n"
         "Set 't.c' -> 'o'  [1,10]\n"
         "Typed 'o' -> 'pt'  [1,7]\n"},
        {"statements", "t.c",
         "int g(int n) {\n  int i, s = 0;\n  for (i = 0; i < n; i++) { s += i; }\n"
         "  switch (n) { case 1: s = 2; break; default: s--; }\n  while (s > 0) s -= 2;\n"
         "  do { s++; } while (s < 3);\n  if (n) return s; else return -s;\n}\n",
         "Function 'g(int)'\n"
         "Parameter 'n'\n"
         "Local Object 'i'\n"
         "Local Object 's'\n"
         "Define 't.c' -> 'g'  [1,4]\n"
         "Define 'g' -> 'n'  [1,10]\n"
         "Define 'g' -> 'i'  [2,6]\n"
         "Define 'g' -> 's'  [2,9]\n"
         "Set 'g' -> 's'  [2,9]\n"
         "Set 'g' -> 'i'  [3,7]\n"
         "Use 'g' -> 'i'  [3,14]\n"
         "Use 'g' -> 'n'  [3,18]\n"
         "Use 'g' -> 'i'  [3,21]\n"
         "Modify 'g' -> 'i'  [3,21]\n"
         "Use 'g' -> 'i'  [3,33]\n"
         "Modify 'g' -> 's'  [3,28]\n"
         "Use 'g' -> 'n'  [4,10]\n"
         "Set 'g' -> 's'  [4,23]\n"
         "Use 'g' -> 's'  [4,46]\n"
         "Modify 'g' -> 's'  [4,46]\n"
         "Use 'g' -> 's'  [5,9]\n"
         "Modify 'g' -> 's'  [5,16]\n"
         "Use 'g' -> 's'  [6,7]\n"
         "Modify 'g' -> 's'  [6,7]\n"
         "Use 'g' -> 's'  [6,21]\n"
         "Use 'g' -> 'n'  [7,6]\n"
         "Use 'g' -> 's'  [7,16]\n"
         "Use 'g' -> 's'  [7,32]\n"},
        {"global-scope names", "t.cpp", "int x;\nvoid f(int *p) { ::x = 1; ::delete p; }\n",
         "Global Object 'x'\n"
         "Function 'f(int *)'\n"
         "Parameter 'p'\n"
         "Define 't.cpp' -> 'x'  [1,4]\n"
         "Define 't.cpp' -> 'f'  [2,5]\n"
         "Define 'f' -> 'p'  [2,12]\n"
         "Set 'f' -> 'x'  [2,17]\n"
         "Use 'f' -> 'p'  [2,35]\n"},
    };
    // An undeclared function gets one entity per calling function: the two calls in g share a foo
    // and h has its own. In a body, "x * y;" with neither name known is read as a declaration, so
    // y becomes a local of unknown type x, not a multiplication. For a name with a leading "::"
    // the column is that of the "::", [2,17] for "::x = 1".
    for (const Golden& g : cases) check(g);
}

// These inputs cannot be read from their tokens alone: the parser has to know whether a name was
// declared as a type or as an object. A parenthesis after a typedef name opens a declarator, and a
// parenthesised name is a cast only if it names a type.
TEST(ParseGolden, WhatRealCCodeWrites)
{
    // Function pointers declared with a typedef name, casts to typedef names,
    // comma operands, parenthesised assignment targets as macro bodies write
    // them, and block-scope externs.
    const Golden cases[] = {
        {"a typedef name before a parenthesised declarator is the type", "t.c",
         "typedef int bs;\ntypedef bs (*fn)(st_t *s, int flush);\nbs (*hook)(void) = 0;\nint use(bs (name)(int), int "
         "(*cmp)(const void *));\nint h(bs (*hash)(const void *)) { return hash(0); }\n",
         "Typedef Type 'bs'\n"
         "Typedef Type 'fn'\n"
         "Global Object 'hook'\n"
         "Unresolved Function 'use(bs ( ) ( ),int ( * ) ( ))'\n"
         "Function 'h(bs ( * ) ( ))'\n"
         "Parameter 'hash'\n"
         "Define 't.c' -> 'bs'  [1,12]\n"
         "Define 't.c' -> 'fn'  [2,13]\n"
         "Define 't.c' -> 'hook'  [3,5]\n"
         "Set 't.c' -> 'hook'  [3,5]\n"
         "Declare 't.c' -> 'use'  [4,4]\n"
         "Define 't.c' -> 'h'  [5,4]\n"
         "Typed 'fn' -> 'bs'  [2,8]\n"
         "Typed 'hook' -> 'bs'  [3,0]\n"
         "Define 'h' -> 'hash'  [5,11]\n"
         "Call 'h' -> 'hash'  [5,41]\n"
         "Typed 'hash' -> 'bs'  [5,6]\n"},
        {"a parenthesised known type before an operand is a cast", "t.c",
         "typedef void *voidpf;\nint q;\nvoid f(int c) { voidpf p = (voidpf)0; q = (voidpf *)p + sizeof(voidpf) + "
         "(q)/2 + (c)-1; }\n",
         "Typedef Type 'voidpf'\n"
         "Global Object 'q'\n"
         "Function 'f(int)'\n"
         "Parameter 'c'\n"
         "Local Object 'p'\n"
         "Define 't.c' -> 'voidpf'  [1,14]\n"
         "Define 't.c' -> 'q'  [2,4]\n"
         "Define 't.c' -> 'f'  [3,5]\n"
         "Define 'f' -> 'c'  [3,11]\n"
         "Use 'f' -> 'voidpf'  [3,28]\n"
         "Define 'f' -> 'p'  [3,23]\n"
         "Set 'f' -> 'p'  [3,23]\n"
         "Use 'f' -> 'voidpf'  [3,43]\n"
         "Use 'f' -> 'p'  [3,52]\n"
         "Use 'f' -> 'voidpf'  [3,63]\n"
         "Use 'f' -> 'q'  [3,74]\n"
         "Use 'f' -> 'c'  [3,82]\n"
         "Set 'f' -> 'q'  [3,38]\n"
         "Typed 'p' -> 'voidpf'  [3,16]\n"},
        {"comma operands and parenthesised targets", "t.c",
         "struct lst { int free; };\nvoid f(int *x, struct lst *l, int m) {\n  int a, b, c;\n  a = b, c = 1;\n  (x)[0] "
         "= 2;\n  ((l)->free = m);\n}\n",
         "Struct Type 'lst'\n"
         "Public Member Object 'free'\n"
         "Function 'f(int *,struct lst *,int)'\n"
         "Parameter 'x'\n"
         "Parameter 'l'\n"
         "Parameter 'm'\n"
         "Local Object 'a'\n"
         "Local Object 'b'\n"
         "Local Object 'c'\n"
         "Unknown Member 'free'\n"
         "Declare 't.c' -> 'lst'  [1,7]\n"
         "Define 't.c' -> 'f'  [2,5]\n"
         "Class Define 'lst' -> 'free'  [1,17]\n"
         "Define 'f' -> 'x'  [2,12]\n"
         "Define 'f' -> 'l'  [2,27]\n"
         "Define 'f' -> 'm'  [2,34]\n"
         "Define 'f' -> 'a'  [3,6]\n"
         "Define 'f' -> 'b'  [3,9]\n"
         "Define 'f' -> 'c'  [3,12]\n"
         "Use 'f' -> 'b'  [4,6]\n"
         "Set 'f' -> 'a'  [4,2]\n"
         "Set 'f' -> 'c'  [4,9]\n"
         "Set 'f' -> 'x'  [5,3]\n"
         "Use 'f' -> 'm'  [6,15]\n"
         "Set 'f' -> 'l'  [6,4]\n"
         "Set 'f' -> 'free'  [6,8]\n"
         "Typed 'l' -> 'lst'  [2,22]\n"},
        {"a block-scope extern declares the global", "t.c",
         "void f(void) { extern int v; v = 3; }\nint v;\nint g(void) { return v; }\n",
         "Function 'f(void)'\n"
         "Global Object 'v'\n"
         "Function 'g(void)'\n"
         "Define 't.c' -> 'f'  [1,5]\n"
         "Define 't.c' -> 'v'  [2,4]\n"
         "Define 't.c' -> 'g'  [3,4]\n"
         "Declare 'f' -> 'v'  [1,26]\n"
         "Set 'f' -> 'v'  [1,29]\n"
         "Use 'g' -> 'v'  [3,21]\n"},
    };
    // In the cast case "(voidpf)0" uses the type, while "(q)/2" and "(c)-1" use q and c as
    // operands; taking "(c)-1" for a cast of -1 would change what is recorded. In "a = b, c = 1"
    // each comma operand has its own target, so b is used, then a set, then c set. With
    // "((l)->free = m)" the parentheses do not hide the target: m is used, then l and free are
    // set.
    for (const Golden& g : cases) check(g);
}

// Gathers C++ forms whose reading depends on context. Qualified names keep the full name in the
// entity line, as in outer::Shape, and the short one in references. The namespace alias and the
// using directive make no entities, while "using Fn = ..." makes a typedef. Depth is found in area
// through the using declaration, and its Use at [10,43] starts from the member function.
TEST(ParseGolden, CppAsRealCodeWritesIt)
{
    // Namespace bodies read as file level (an anonymous one's functions
    // static), C++11 words, local objects of qualified and template types,
    // out-of-line members of namespaced classes, explicit template arguments
    // and the operands of the named casts.
    const Golden cases[] = {
        {"namespaces, aliases and using declarations", "t.cpp",
         "namespace outer {\nclass Shape { public: virtual double area() const; };\nnamespace inner { int depth; "
         "}\n}\nnamespace { int hidden; int helper(int x) { return x + hidden; } }\nnamespace al = "
         "outer::inner;\nusing namespace outer;\nusing outer::inner::depth;\nusing Fn = void (*)(int);\ndouble "
         "outer::Shape::area() const { return depth; }\nint y;\n",
         "Class Type 'outer::Shape'\n"
         "Unresolved Public Member Const Function 'area'\n"
         "Global Object 'outer::inner::depth'\n"
         "Global Object 'hidden'\n"
         "Static Function 'helper(int)'\n"
         "Parameter 'x'\n"
         "Typedef Type 'Fn'\n"
         "Public Member Const Function 'area'\n"
         "Global Object 'y'\n"
         "Declare 't.cpp' -> 'Shape'  [2,6]\n"
         "Define 't.cpp' -> 'depth'  [3,22]\n"
         "Define 't.cpp' -> 'hidden'  [5,16]\n"
         "Define 't.cpp' -> 'helper'  [5,28]\n"
         "Define 't.cpp' -> 'Fn'  [9,6]\n"
         "Define 't.cpp' -> 'y'  [11,4]\n"
         "Class Declare 'Shape' -> 'area'  [2,37]\n"
         "Define 'Shape' -> 'area'  [10,7]\n"
         "Define 'helper' -> 'x'  [5,39]\n"
         "Use 'helper' -> 'x'  [5,51]\n"
         "Use 'helper' -> 'hidden'  [5,55]\n"
         "Use 'area' -> 'depth'  [10,43]\n"},
        {"C++11 words and forms", "t.cpp",
         "struct B { virtual ~B(); };\nclass X final : public B {\n public:\n  X(X&&) noexcept = default;\n  X& "
         "operator=(const X&) = delete;\n  auto size() const -> int { return n_; }\n  void run() override;\n  "
         "alignas(16) char buf[64];\n  static constexpr int k = 3;\n  mutable int n_{0};\n  X() : n_{1}, buf{} { "
         "init(); }\n};\nenum class E : unsigned char { A, C = A };\nstatic_assert(alignof(X) == 16, "
         "\"X\");\nthread_local int tl = 0;\nint *p = nullptr;\ndecltype(tl) copy = tl;\n",
         "Struct Type 'B'\n"
         "Unresolved Public Member Function '~B'\n"
         "Class Type 'X'\n"
         "Unresolved Public Member Function 'X(X &&)'\n"
         "Unresolved Public Member Function 'operator=(const X &)'\n"
         "Public Member Const Function 'size'\n"
         "Unknown Object 'n_'\n"
         "Unresolved Public Member Function 'run'\n"
         "Public Member Object 'buf'\n"
         "Unresolved Public Member Object 'k'\n"
         "Public Member Object 'n_'\n"
         "Public Member Function 'X'\n"
         "Unknown Function 'init'\n"
         "Enum Type 'E'\n"
         "Enumerator Object 'A'\n"
         "Enumerator Object 'C'\n"
         "Global Object 'tl'\n"
         "Global Object 'p'\n"
         "Global Object 'copy'\n"
         "Declare 't.cpp' -> 'B'  [1,7]\n"
         "Declare 't.cpp' -> 'X'  [2,6]\n"
         "Define 't.cpp' -> 'E'  [13,11]\n"
         "Define 't.cpp' -> 'tl'  [15,17]\n"
         "Set 't.cpp' -> 'tl'  [15,17]\n"
         "Define 't.cpp' -> 'p'  [16,5]\n"
         "Set 't.cpp' -> 'p'  [16,5]\n"
         "Use 't.cpp' -> 'tl'  [17,20]\n"
         "Define 't.cpp' -> 'copy'  [17,13]\n"
         "Set 't.cpp' -> 'copy'  [17,13]\n"
         "Class Declare 'B' -> '~B'  [1,19]\n"
         "Public Base 'X' -> 'B'  [2,23]\n"
         "Class Declare 'X' -> 'X'  [4,2]\n"
         "Class Declare 'X' -> 'operator='  [5,5]\n"
         "Class Define 'X' -> 'size'  [6,7]\n"
         "Class Declare 'X' -> 'run'  [7,7]\n"
         "Class Define 'X' -> 'buf'  [8,19]\n"
         "Class Declare 'X' -> 'k'  [9,23]\n"
         "Set 'X' -> 'k'  [9,23]\n"
         "Class Define 'X' -> 'n_'  [10,14]\n"
         "Set 'X' -> 'n_'  [10,14]\n"
         "Class Define 'X' -> 'X'  [11,2]\n"
         "Typed 'operator=' -> 'X'  [5,2]\n"
         "Use 'size' -> 'n_'  [6,36]\n"
         "Call 'X' -> 'init'  [11,23]\n"
         "Define 'E' -> 'A'  [13,31]\n"
         "Use 'E' -> 'A'  [13,38]\n"
         "Define 'E' -> 'C'  [13,34]\n"},
        {"local declarations with qualified and template types", "t.cpp",
         "class Other { };\nclass T { };\nvoid f(int n) {\n  std::vector<const char *> keys(n);\n  log::Reader "
         "reader(n, &keys);\n  T name(Other());\n  T g(Other);\n}\n",
         "Class Type 'Other'\n"
         "Class Type 'T'\n"
         "Function 'f(int)'\n"
         "Parameter 'n'\n"
         "Local Object 'keys'\n"
         "Unknown Type 'std'\n"
         "Unknown Type 'vector'\n"
         "Unknown Function 'Reader'\n"
         "Local Object 'reader'\n"
         "Unknown Type 'log'\n"
         "Unknown Type 'Reader'\n"
         "Unknown Function 'operator #'\n"
         "Local Object 'name'\n"
         "Unresolved Function 'g(Other)'\n"
         "Declare 't.cpp' -> 'Other'  [1,6]\n"
         "Declare 't.cpp' -> 'T'  [2,6]\n"
         "Define 't.cpp' -> 'f'  [3,5]\n"
         "Define 'f' -> 'n'  [3,11]\n"
         "Use 'f' -> 'n'  [4,33]\n"
         "Define 'f' -> 'keys'  [4,28]\n"
         "Set 'f' -> 'keys'  [4,28]\n"
         "Call 'f' -> 'Reader'  [5,2]\n"
         "Use 'f' -> 'n'  [5,21]\n"
         "Use 'f' -> 'keys'  [5,25]\n"
         "Define 'f' -> 'reader'  [5,14]\n"
         "Set 'f' -> 'reader'  [5,14]\n"
         "Call 'f' -> 'operator #'  [6,9]\n"
         "Use 'f' -> 'T'  [6,2]\n"
         "Use 'f' -> 'Other'  [6,9]\n"
         "Define 'f' -> 'name'  [6,4]\n"
         "Set 'f' -> 'name'  [6,4]\n"
         "Declare 'f' -> 'g'  [7,4]\n"
         "Typed 'keys' -> 'std'  [4,2]\n"
         "Typed 'keys' -> 'vector'  [4,7]\n"
         "Typed 'reader' -> 'log'  [5,2]\n"
         "Typed 'reader' -> 'Reader'  [5,7]\n"
         "Typed 'name' -> 'T'  [6,2]\n"
         "Typed 'g' -> 'T'  [7,2]\n"},
        {"out-of-line members and nested forward declarations", "t.cpp",
         "namespace n {\nclass Foo { public: Foo(); void bar(); struct State; State *s; };\n}\nn::Foo "
         "*make();\nn::Foo::Foo() { bar(); }\nnamespace n { void Foo::bar() { } }\n",
         "Class Type 'n::Foo'\n"
         "Unresolved Public Member Function 'Foo'\n"
         "Unresolved Public Member Function 'bar'\n"
         "Unresolved Struct Type 'State'\n"
         "Public Member Object 's'\n"
         "Unresolved Function 'make'\n"
         "Public Member Function 'Foo'\n"
         "Public Member Function 'bar'\n"
         "Declare 't.cpp' -> 'Foo'  [2,6]\n"
         "Declare 't.cpp' -> 'make'  [4,8]\n"
         "Class Declare 'Foo' -> 'Foo'  [2,20]\n"
         "Class Declare 'Foo' -> 'bar'  [2,32]\n"
         "Class Declare 'Foo' -> 'State'  [2,46]\n"
         "Class Define 'Foo' -> 's'  [2,60]\n"
         "Define 'Foo' -> 'Foo'  [5,0]\n"
         "Define 'Foo' -> 'bar'  [6,19]\n"
         "Typed 's' -> 'State'  [2,53]\n"
         "Typed 'make' -> 'Foo'  [4,3]\n"
         "Call 'Foo' -> 'bar'  [5,16]\n"},
        {"out-of-line members of a class only seen used as a type", "t.cpp",
         "Foo *make();\nFoo::Foo(int n) { }\nvoid Foo::bar() { }\n",
         "Unresolved Function 'make'\n"
         "Unknown Class Type 'Foo'\n"
         "Public Member Function 'Foo(int)'\n"
         "Parameter 'n'\n"
         "Public Member Function 'bar'\n"
         "Declare 't.cpp' -> 'make'  [1,5]\n"
         "Typed 'make' -> 'Foo'  [1,0]\n"
         "Define 'Foo' -> 'Foo'  [2,0]\n"
         "Define 'Foo' -> 'bar'  [3,5]\n"
         "Define 'Foo' -> 'n'  [2,13]\n"},
        {"enum names as types and qualifiers, template arguments before ::", "t.cpp",
         "enum class Color { kRed, kGreen };\nColor c = Color::kGreen;\nvoid f(int x) {\n  ns::Impl *const impl = "
         "ns::get();\n  x = std::numeric_limits<int>::max() + x;\n}\n",
         "Enum Type 'Color'\n"
         "Enumerator Object 'kRed'\n"
         "Enumerator Object 'kGreen'\n"
         "Unknown Function 'operator #'\n"
         "Global Object 'c'\n"
         "Function 'f(int)'\n"
         "Parameter 'x'\n"
         "Unknown Function 'operator #'\n"
         "Unknown Class Type 'ns'\n"
         "Unknown Member 'get'\n"
         "Local Object 'impl'\n"
         "Unknown Type 'Impl'\n"
         "Unknown Class Type 'std'\n"
         "Unknown Class Type 'numeric_limits'\n"
         "Unknown Member 'max'\n"
         "Define 't.cpp' -> 'Color'  [1,11]\n"
         "Call 't.cpp' -> 'operator #'  [2,10]\n"
         "Use 't.cpp' -> 'kGreen'  [2,10]\n"
         "Define 't.cpp' -> 'c'  [2,6]\n"
         "Set 't.cpp' -> 'c'  [2,6]\n"
         "Define 't.cpp' -> 'f'  [3,5]\n"
         "Define 'Color' -> 'kRed'  [1,19]\n"
         "Define 'Color' -> 'kGreen'  [1,25]\n"
         "Typed 'c' -> 'Color'  [2,0]\n"
         "Define 'f' -> 'x'  [3,11]\n"
         "Call 'f' -> 'operator #'  [4,25]\n"
         "Call 'f' -> 'get'  [4,25]\n"
         "Define 'f' -> 'impl'  [4,18]\n"
         "Set 'f' -> 'impl'  [4,18]\n"
         "Call 'f' -> 'max'  [5,6]\n"
         "Use 'f' -> 'x'  [5,40]\n"
         "Set 'f' -> 'x'  [5,2]\n"
         "Typed 'impl' -> 'ns'  [4,2]\n"
         "Typed 'impl' -> 'Impl'  [4,6]\n"},
        {"template calls and the operands of casts", "t.cpp",
         "template <int N> int RoundUp(int *p);\nvoid f(int *p, const void *q) {\n  int a = RoundUp<4>(p);\n  int b = "
         "static_cast<int>(count(p)) + reinterpret_cast<const int *>(q)[0];\n  (static_cast<bool>(check(a)) ? void(0) "
         ": fail());\n  if (a < b && b > (a)) a = b;\n}\n",
         "Unresolved Function 'RoundUp(int *)'\n"
         "Function 'f(int *,const void *)'\n"
         "Parameter 'p'\n"
         "Parameter 'q'\n"
         "Unknown Function 'operator #'\n"
         "Unknown Function 'RoundUp'\n"
         "Local Object 'a'\n"
         "Unknown Function 'count'\n"
         "Local Object 'b'\n"
         "Unknown Function 'check'\n"
         "Unknown Function 'fail'\n"
         "Declare 't.cpp' -> 'RoundUp'  [1,21]\n"
         "Define 't.cpp' -> 'f'  [2,5]\n"
         "Define 'f' -> 'p'  [2,12]\n"
         "Define 'f' -> 'q'  [2,27]\n"
         "Call 'f' -> 'operator #'  [3,10]\n"
         "Call 'f' -> 'RoundUp'  [3,10]\n"
         "Use 'f' -> 'p'  [3,21]\n"
         "Define 'f' -> 'a'  [3,6]\n"
         "Set 'f' -> 'a'  [3,6]\n"
         "Call 'f' -> 'count'  [4,27]\n"
         "Use 'f' -> 'p'  [4,33]\n"
         "Use 'f' -> 'q'  [4,69]\n"
         "Define 'f' -> 'b'  [4,6]\n"
         "Set 'f' -> 'b'  [4,6]\n"
         "Call 'f' -> 'check'  [5,21]\n"
         "Use 'f' -> 'a'  [5,27]\n"
         "Call 'f' -> 'fail'  [5,43]\n"
         "Use 'f' -> 'a'  [6,6]\n"
         "Use 'f' -> 'b'  [6,10]\n"
         "Use 'f' -> 'b'  [6,15]\n"
         "Use 'f' -> 'a'  [6,20]\n"
         "Use 'f' -> 'b'  [6,28]\n"
         "Set 'f' -> 'a'  [6,24]\n"},
    };
    // Angle brackets need the same care. "RoundUp<4>(p)" must give a call with p as its argument,
    // and "numeric_limits<int>::max()" a call to max, while "a < b && b > (a)" must stay two
    // comparisons with four uses: a, b, b, a. In "X() : n_{1}, buf{} { init(); }" the braces of
    // the initializers must not be taken for the body, or the call to init at [11,23] would not be
    // found in the constructor.
    for (const Golden& g : cases) check(g);
}

// The facts a C++ call states of each argument, as the recorder writes them
// in the unknown function's type: exact literal types, enumerations, bool
// for comparisons, declared types of named objects with their qualifiers,
// and "%" before an rvalue's.
TEST(ParseGolden, CallArgumentFacts)
{
    // One argument expression, pasted into a call of the undeclared function o, and the text the
    // recorder must write for it between the parentheses of that function's type.
    struct Fact {
        const char* argument;
        const char* fact;
    };
    // Small differences in spelling matter here. "0x1e" is an int because the e is a hex digit,
    // while "1e3" is a double. Adjacent literals are joined before they are counted: "a" "b" is
    // two characters plus the terminator, 3. "++hidden" is an lvalue and gets no "%", "hidden++"
    // is a value and does. A conditional keeps the lvalue only if both sides are lvalues, so "k ?
    // i : i" is Item and "k ? i : Item()" is %Item.
    const Fact cases[] = {
        {"1", "%int"},
        {"1L", "%long"},
        {"1u", "%unsigned int"},
        {"1UL", "%unsigned long"},
        {"1LL", "%long long"},
        {"1ull", "%unsigned long long"},
        {"0x1e", "%int"},
        {"0x10u", "%unsigned int"},
        {"2.0", "%double"},
        {"1e3", "%double"},
        {"2.0f", "%float"},
        {"1.5f", "%float"},
        {"2.0L", "%long double"},
        {"'c'", "%char"},
        {"L'c'", "%wchar_t"},
        {"true", "%bool"},
        {"nullptr", "%std::nullptr_t"},
        {"\"s\"", "const char [ 2 ]"},
        {"\"a\" \"b\"", "const char [ 3 ]"},
        {"L\"s\"", "const wchar_t [ 2 ]"},
        {"u8\"s\"", "const char [ 2 ]"},
        {"u\"s\"", "const char16_t [ 2 ]"},
        {"U\"s\"", "const char32_t [ 2 ]"},
        {"(char)65", "%char"},
        {"static_cast<long>(k)", "%long"},
        {"static_cast<const Item&>(i)", "const Item &"},
        {"Red", "%Color"},
        {"Mode::B", "%Mode"},
        {"Outer::P", "%Outer::value"},
        {"5 > 3", "%bool"},
        {"k == 1 && k", "%bool"},
        {"!k", "%bool"},
        {"k ? 1 : 2", "%int"},
        {"k ? 1 : 2L", "%long"},  // the usual arithmetic conversions: their common type
        {"k ? i : i", "Item"},
        {"k ? i : Item()", "%Item"},
        {"++hidden", "int"},
        {"hidden++", "%int"},
        {"*p", "int"},
        {"*cp", "const Item"},
        {"k + 1", "%=operator+(const int,%int)"},
        {"k / 2", "%=operator/(const int,%int)"},
        {"i", "Item"},
        {"ci", "const Item &"},
        {"k", "const int"},
        {"p", "int *"},
        {"cp", "const Item *"},
        {"hidden", "int"},
        {"&i", "%Item *"},
        {"&ci", "%const Item *"},
        {"std::move(i)", "%Item"},
        {"Item()", "%Item"},
        {"Item{}", "%Item"},
        {"Node(3)", "%Node"},
        {"Node{3}", "%Node"},
        {"new Node(3)", "%Node *"},
        // What another file declares is left to the resolver: a name
        // ("@Blue", "@gfx::Blue") and a call's result, a temporary unless
        // its function returns a reference.
        {"Blue", "@Blue"},
        {"gfx::Blue", "@gfx::Blue"},
        {"make(1)", "%=make(%int)"},
        {"i.get()", "%=Item::get()"},
        // A data member through an object (const through a const one), and
        // an operator's result where an operand is of a class.
        {"it.v", "^Item::v"},
        {"cp->v", "^Item::v const"},
        {"ci.v", "^Item::v const"},
        {"(it.v)", "^Item::v"},
        {"it + 1", "%=operator+(Item,%int)"},
        {"\"x\" + ci", "%=operator+(const char [ 2 ],const Item &)"},
    };
    // The text ends in the open call "o(", so the argument and the closing text complete it. The
    // parameters and the local give one name for each kind of object the table asks about: a const
    // reference, a copy, a const int, a pointer, a pointer to const and a plain object. Blue, make
    // and gfx are left undeclared on purpose by the cases that expect "@" or a call by name;
    // declaring them here would change those facts.
    const std::string prelude =
        "enum Color { Red };\nenum class Mode { A, B };\nstruct Outer { enum value { P }; };\n"
        "struct Item { int v; };\nstruct Node { Node(int v); };\nnamespace { int hidden; }\n"
        "void f(const Item& ci, Item it, const int k, int* p, const Item* cp) {\n  Item i;\n  o(";
    startOnce();
    // Writable arrays, because argv holds pointers to non-const char and a string literal cannot
    // be bound to them in C++. Both argument lists end in a null pointer, as the argv given to
    // main does.
    char prog[] = "test", sw[] = "-DEBUG", on[] = "decl:type=on", off[] = "decl:type=off";
    char* argvOn[] = {prog, sw, on, nullptr};
    char* argvOff[] = {prog, sw, off, nullptr};
    int argc = 3;
    // Turns on the type text, which adds the second quoted part, such as '(%int)', to the entity
    // lines. The other tests expect lines without it, so it is turned off again at the end.
    debugArgs(&argc, argvOn);
    for (const Fact& c : cases) {
        std::string out = kdb(prelude + c.argument + ");\n}\n", "t.cpp");
        // The search text ends just after the opening parenthesis, so adding its length leaves the
        // position at the first character of the fact.
        const std::string call = "Unknown Function 'o' '(";
        size_t at = out.find(call);
        // An assertion, not an expectation: without a match the position is npos, and adding to it
        // and cutting the text from there would give nonsense or throw.
        ASSERT_NE(at, std::string::npos) << c.argument << "\n" << out;
        at += call.size();
        // The end is a parenthesis followed by a quote and a newline, not just the next
        // parenthesis, because facts may hold their own. For make(1) the line ends in
        // "(%=make(%int))'": the first closing parenthesis is followed by another one, so the
        // search passes it and the cut gives %=make(%int).
        size_t end = out.find(")'\n", at);
        EXPECT_EQ(out.substr(at, end - at), c.fact) << c.argument;
    }
    // "this" points to its class, const in a const member function.
    std::string out = kdb(
        "struct K { void m(); void c() const; };\nvoid K::m() { o(this); }\nvoid K::c() const { o(this); }\n", "t.cpp");
    // The pointer is an rvalue, hence the "%". The two member functions differ only in const, so
    // one source gives both forms, and each is looked for separately.
    EXPECT_TRUE(has(out, "Unknown Function 'o' '(%K *)'")) << out;
    // A plain call in a const member function may reach a member: " const".
    EXPECT_TRUE(has(out, "Unknown Function 'o' '(%const K *) const'")) << out;
    // A name the file does not declare, in a member body, may be a data
    // member of the class: the resolver reads the class's declaration.
    out = kdb("struct K { void m(); };\nvoid K::m() { o(later); }\nvoid K::n() { o(later.get()); }\n", "t.cpp");
    EXPECT_TRUE(has(out, "Unknown Function 'o' '(^K::later)'")) << out;
    // Facts nest: the "^K::later" of the object becomes the prefix of the call to get, and the
    // "%=" in front says that the whole is the result of a call still to be resolved.
    EXPECT_TRUE(has(out, "Unknown Function 'o' '(%=^K::later::get())'")) << out;
    // Through an auto object of a call's result: the call's fact.
    out = kdb("void g() { auto r = make(1); o(r.get()); }\n", "t.cpp");
    // The braces hold the fact of the auto object's initializer, so the text reads from the inside
    // out: the result of make with an int, then get called on it.
    EXPECT_TRUE(has(out, "Unknown Function 'o' '(%={=make(%int)}::get())'")) << out;
    // Set again because debugArgs receives the address of argc and may have changed it in the
    // first call; both argument lists have three entries before the null.
    argc = 3;
    debugArgs(&argc, argvOff);
}

// In the first input, "if (int k = n)" uses n, then defines and sets k, and the braces after it
// belong to f. The final "gv = 2" is the proof: its Set at [5,2] still starts from f, which it
// could not do if a brace had closed the function early. The range over the int n adds no begin or
// end calls, while the range over a call adds five calls, all at [4,14], where the ":" stands.
TEST(ParseGolden, ConditionDeclarationsEndAtTheirParenthesis)
{
    // The declaration of a condition neither runs into the statement it
    // controls nor turns that statement's braces into a function body.
    check({"if and range for", "t.cpp",
           "int gv;\nvoid f(int n) {\n  if (int k = n) { gv = k; }\n"
           "  for (auto x : n) { gv = x; }\n  gv = 2;\n}\n",
           "Global Object 'gv'\n"
           "Function 'f(int)'\n"
           "Parameter 'n'\n"
           "Local Object 'k'\n"
           "Local Object 'x'\n"
           "Define 't.cpp' -> 'gv'  [1,4]\n"
           "Define 't.cpp' -> 'f'  [2,5]\n"
           "Define 'f' -> 'n'  [2,11]\n"
           "Use 'f' -> 'n'  [3,14]\n"
           "Define 'f' -> 'k'  [3,10]\n"
           "Set 'f' -> 'k'  [3,10]\n"
           "Use 'f' -> 'k'  [3,24]\n"
           "Set 'f' -> 'gv'  [3,19]\n"
           "Use 'f' -> 'n'  [4,16]\n"
           "Define 'f' -> 'x'  [4,12]\n"
           "Use 'f' -> 'x'  [4,26]\n"
           "Set 'f' -> 'gv'  [4,21]\n"
           "Set 'f' -> 'gv'  [5,2]\n"});
    // The range after the ":" is read: what it calls and uses is recorded,
    // and so are the calls the loop makes of what the call's result is, at
    // the ":", which the resolver binds once every file is read (or hides).
    check({"range for over a call", "r.cpp",
           "int items(int);\nint g;\nvoid f() {\n  for (auto x : items(g)) { }\n}\n",
           "Unresolved Function 'items(int)'\n"
           "Global Object 'g'\n"
           "Function 'f'\n"
           "Unknown Function 'items'\n"
           "Unknown Member 'begin'\n"
           "Unknown Member 'end'\n"
           "Unknown Function 'operator!='\n"
           "Unknown Function 'operator++'\n"
           "Unknown Function 'operator*'\n"
           "Local Object 'x'\n"
           "Declare 'r.cpp' -> 'items'  [1,4]\n"
           "Define 'r.cpp' -> 'g'  [2,4]\n"
           "Define 'r.cpp' -> 'f'  [3,5]\n"
           "Call 'f' -> 'items'  [4,16]\n"
           "Use 'f' -> 'g'  [4,22]\n"
           "Call 'f' -> 'begin'  [4,14]\n"
           "Call 'f' -> 'end'  [4,14]\n"
           "Call 'f' -> 'operator!='  [4,14]\n"
           "Call 'f' -> 'operator++'  [4,14]\n"
           "Call 'f' -> 'operator*'  [4,14]\n"
           "Define 'f' -> 'x'  [4,12]\n"});
}

// References print just x, so the entity lines carry the proof. Had the lookup in a body missed
// the class, x would have been an undeclared name there and an Unknown Object would be listed; the
// exact comparison rejects that. The inline body of g and the outside body of f must both find the
// member, the second through the qualifier A.
TEST(ParseGolden, MemberFunctionBodiesFindTheirClassMembers)
{
    // x in the bodies is the member; the global x declared later is another
    // entity with its own Define.
    check({"members in bodies", "t.cpp",
           "class A { int x; void f(); int g() { return x; } };\nvoid A::f() { x = 1; }\nint x;\n",
           "Class Type 'A'\n"
           "Private Member Object 'x'\n"
           "Unresolved Private Member Function 'f'\n"
           "Private Member Function 'g'\n"
           "Public Member Function 'f'\n"
           "Global Object 'x'\n"
           "Declare 't.cpp' -> 'A'  [1,6]\n"
           "Define 't.cpp' -> 'x'  [3,4]\n"
           "Class Define 'A' -> 'x'  [1,14]\n"
           "Class Declare 'A' -> 'f'  [1,22]\n"
           "Class Define 'A' -> 'g'  [1,31]\n"
           "Define 'A' -> 'f'  [2,5]\n"
           "Use 'g' -> 'x'  [1,44]\n"
           "Set 'f' -> 'x'  [2,14]\n"});
}

// Covers extensions and keywords that must be stepped over without leaving entities behind, and
// words that are special in one language and plain names in the other, such as export as a struct
// tag in C. Several inputs end in a simple declaration whose Define shows that the skipping
// stopped at the right token.
TEST(ParseGolden, GnuAndC99Spellings)
{
    // In the asm case __volatile__ gives no entity, while the operand _x gives an Asm Call to x,
    // the name without its underscore, at [1,51], where _x begins. An asm label on a declaration
    // is dropped together with its strings, so foo keeps its own name.
    const Golden cases[] = {
        {"attributes before and after", "t.c",
         "__attribute__((noreturn)) void die(void);\n"
         "static __inline__ int g(int *__restrict p) __attribute__((unused));\n",
         "Unresolved Function 'die(void)'\n"
         "Unresolved Function 'g(int *)'\n"
         "Declare 't.c' -> 'die'  [1,31]\n"
         "Declare 't.c' -> 'g'  [2,22]\n"},
        {"C99 keywords", "t.c", "static inline _Bool ok(int * restrict p) { return *p; }\n",
         "Static Function 'ok(int *)'\n"
         "Parameter 'p'\n"
         "Define 't.c' -> 'ok'  [1,20]\n"
         "Define 'ok' -> 'p'  [1,38]\n"
         "Use 'ok' -> 'p'  [1,51]\n"},
        {"asm qualifiers name nothing", "t.c", "void f(void) { __asm__ __volatile__ (\"nop\" : : \"r\"(_x)); }\n",
         "Function 'f(void)'\n"
         "Unknown Function 'x'\n"
         "Define 't.c' -> 'f'  [1,5]\n"
         "Asm Call 'f' -> 'x'  [1,51]\n"},
        {"asm label of a declaration", "t.c", "extern int foo(void) __asm__(\"\" \"bar\");\nint after;\n",
         "Unresolved Function 'foo(void)'\n"
         "Global Object 'after'\n"
         "Declare 't.c' -> 'foo'  [1,11]\n"
         "Define 't.c' -> 'after'  [2,4]\n"},
        {"export names a C struct", "t.c", "typedef struct export { int ordinal; } export_type;\n",
         "Struct Type 'export'\n"
         "Public Member Object 'ordinal'\n"
         "Typedef Type 'export_type'\n"
         "Declare 't.c' -> 'export'  [1,15]\n"
         "Define 't.c' -> 'export_type'  [1,39]\n"
         "Class Define 'export' -> 'ordinal'  [1,28]\n"
         "Typed 'export_type' -> 'export'  [1,15]\n"},
        {"static assertion", "t.c", "_Static_assert(sizeof(int) == 4, \"int\");\nint z;\n",
         "Global Object 'z'\n"
         "Define 't.c' -> 'z'  [2,4]\n"},
        {"statement expression in a macro", "t.c",
         "#define SWAP(a,b) do { __typeof__(a) _t = (a); (a) = (b); (b) = _t; } while (0)\n"
         "void f(int x, int y) { SWAP(x, y); }\n",
         "Macro 'SWAP'\n"
         "Function 'f(int,int)'\n"
         "Parameter 'x'\n"
         "Parameter 'y'\n"
         "Local Object '_t'\n"
         "Define 't.c' -> 'SWAP'  [1,0]\n"
         "Define 't.c' -> 'f'  [2,5]\n"
         "Define 'f' -> 'x'  [2,11]\n"
         "Define 'f' -> 'y'  [2,18]\n"
         "Use 'f' -> 'SWAP'  [2,23]\n"
         "Use 'f' -> 'x'  [2,33]\n"
         "Define 'f' -> '_t'  [2,33]\n"
         "Set 'f' -> '_t'  [2,33]\n"
         "Use 'f' -> 'y'  [2,33]\n"
         "Set 'f' -> 'x'  [2,33]\n"
         "Use 'f' -> '_t'  [2,33]\n"
         "Set 'f' -> 'y'  [2,33]\n"},
    };
    // For a macro, the Use of SWAP keeps its own column, 23, while what comes out of its body gets
    // one shared position, [2,33], just past the closing parenthesis of the call. The order still
    // follows the expanded text: _t is set from x, x is set from y, and y is set from _t. A local
    // defined by the expansion belongs to f like any other.
    for (const Golden& g : cases) check(g);
}

// Macro uses must be assigned to a function by its extent, and the hard spot is the line that
// closes it.
TEST(ParseGolden, MacroUseOnTheClosingBraceLineBelongsToTheFunction)
{
    // Both uses of MAX are recorded, but with different owners: the one at [2,20] stands on the
    // same line as the closing brace and goes to f, the one at [3,8] lies after the function and
    // goes to the file. Deciding by whether the function is still open when the line has been read
    // would give the first one to the file.
    check({"closing line", "t.c", "#define MAX 3\nint f(void){ return MAX; }\nint z = MAX;\n",
           "Macro 'MAX'\n"
           "Function 'f(void)'\n"
           "Global Object 'z'\n"
           "Define 't.c' -> 'MAX'  [1,0]\n"
           "Define 't.c' -> 'f'  [2,4]\n"
           "Define 't.c' -> 'z'  [3,4]\n"
           "Set 't.c' -> 'z'  [3,4]\n"
           "Use 't.c' -> 'MAX'  [3,8]\n"
           "Use 'f' -> 'MAX'  [2,20]\n"});
    // A body that runs to the end of the file keeps what it uses.
    check({"unterminated body", "t.c", "#define MAX 3\nint f(void){ return MAX;\n g(MAX);\n",
           "Macro 'MAX'\n"
           "Function 'f(void)'\n"
           "Unknown Function 'g'\n"
           "Define 't.c' -> 'MAX'  [1,0]\n"
           "Define 't.c' -> 'f'  [2,4]\n"
           "Use 'f' -> 'MAX'  [2,20]\n"
           "Call 'f' -> 'g'  [3,1]\n"
           "Use 'f' -> 'MAX'  [3,3]\n"});
}

// After text it cannot make sense of, the parser must pick up again at file level. Each input ends
// in a declaration or call that is found only if it did.
TEST(ParseRobust, LostParsesStartAgain)
{
    // The braces of "(struct pt){1, 2}" stand inside a call's parentheses. Were the closing one
    // taken for the end of f, the call to h at [1,37] would not start from f and k could be lost
    // with it, so both lines are expected.
    const Golden cases[] = {
        {"stray closing brace", "t.c", "}\nint k;\n",
         "Global Object 'k'\n"
         "Define 't.c' -> 'k'  [2,4]\n"},
        {"export without template", "t.cpp", "export int z;\nint w;\n",
         "Global Object 'z'\n"
         "Global Object 'w'\n"
         "Define 't.cpp' -> 'z'  [1,11]\n"
         "Define 't.cpp' -> 'w'  [2,4]\n"},
        {"compound literal keeps the braces balanced", "t.c", "void f(void) { g((struct pt){1, 2}); h(); }\nint k;\n",
         "Function 'f(void)'\n"
         "Unknown Function 'g'\n"
         "Unknown Function 'h'\n"
         "Global Object 'k'\n"
         "Define 't.c' -> 'f'  [1,5]\n"
         "Define 't.c' -> 'k'  [2,4]\n"
         "Call 'f' -> 'g'  [1,15]\n"
         "Call 'f' -> 'h'  [1,37]\n"},
    };
    for (const Golden& g : cases) check(g);
}

// Looks at survival, not at exact output: a parser that recurses without a bound would run out of
// stack here, and one that does not advance on an unexpected token would never return.
TEST(ParseRobust, MalformedInputFinishes)
{
    // Deep nesting, unbalanced brackets and noise: every run ends, and the
    // declaration after the damage is still found where the file is sane.
    std::string deep(5000, '(');
    std::string braces(3000, '{');
    // The inputs mix unclosed and surplus brackets, repeated keywords, nested macro calls, text
    // that stops in the middle of a statement and control bytes. In the last one "\\0" is a
    // backslash and a zero in the analysed text, not a null byte. The space after "\xff" is needed
    // in front of int, since a hex escape goes on for as long as hex digits follow.
    const std::string inputs[] = {
        "int a = " + deep + "1;\nint after;\n",
        "void f(void) " + braces + "\nint after;\n",
        "int f( { ; } ) ) ] [ <<< >>> :: :: ~ operator operator\nint after;\n",
        "struct { struct { struct { int a; ",
        "class C : public : public , , { public: : private } } };\nint after;\n",
        "typedef typedef typedef int;;; enum { = , = } ; int after;\n",
        "#define X(a) a a a a\nX(X(X(X(int)))) after;\n",
        "int main() { for (;;) { if ( } } } while do ; ; return",
        std::string("int x = '\\0';\n\x01\x02\xff int after;\n"),
    };
    // The least each run must do is reach the recorder and leave its trace line. The message shows
    // only the first 80 characters because two of the inputs hold thousands of brackets.
    for (const std::string& src : inputs) {
        std::string out = analyze(src, "bad.cpp");
        EXPECT_NE(out.find("Decl: KDB"), std::string::npos) << src.substr(0, 80);
    }
    // These two are held to more: after 5000 open parentheses, or four closing braces with nothing
    // open, the declaration on the next line must still be found.
    EXPECT_NE(analyze("int a = " + deep + "1;\nint after;\n").find("'after'"), std::string::npos);
    EXPECT_NE(analyze("}}}}\nint after;\n").find("'after'"), std::string::npos);
}

// Goes beyond the previous test by checking exact references after the damage, so it is not enough
// to survive: the function that follows must be read with its parameter, its call and the right
// positions.
TEST(ParseRobust, DeepBlocksAndLoopsEndAndTheNextFunctionIsRead)
{
    // Past the nesting bound the closing braces come back one by one at file
    // level, each starting a declaration of its own; what follows them is read
    // as usual.
    const int n = 20000;
    // The outer braces belong to f and the 20000 pairs lie within them, so the text is balanced.
    // Whatever is left over at file level comes from the parser's own bound, not from the input.
    std::string blocks = "int f(void) {" + std::string(n, '{') + std::string(n, '}') + "}\n";
    std::string loops = "void f(int a) { ";
    // The same depth built from loops, which goes through statement parsing with a condition at
    // each level instead of plain blocks.
    for (int i = 0; i < n; ++i) loops += "while (a) {";
    loops += "a--;" + std::string(n, '}') + " }\n";
    for (const std::string& deep : {blocks, loops}) {
        std::string out = kdb(deep + "int *g(int x) { return h(x); }\n}}} struct S s;\n");
        EXPECT_TRUE(has(out, "Function 'g(int)'")) << out.substr(0, 400);
        EXPECT_TRUE(has(out, "Define 't.c' -> 'g'  [2,5]"));
        EXPECT_TRUE(has(out, "Call 'g' -> 'h'  [2,23]"));
        EXPECT_TRUE(has(out, "Use 'g' -> 'x'  [2,25]"));
        EXPECT_TRUE(has(out, "Define 't.c' -> 's'  [3,13]"));
        EXPECT_TRUE(has(out, "Typed 's' -> 'S'  [3,11]"));
    }
}

// A chain of assignments is right-associative, so a parser that calls itself for each right side
// would go 300000 levels deep here. It must neither run out of stack nor hit the nesting bound and
// drop the rest.
TEST(ParseRobust, LongAssignmentChainsAreNotNesting)
{
    // Every "=" cuts the expression into one more target part.
    std::string body = "int a, b;\nvoid f(void) { ";
    // Each round adds four characters after the 15 that open the line. The first target is at
    // column 15, the last at 15+4*299999=1200011, and b at 15+4*300000=1200015. These are the
    // three positions checked below, so both ends of the chain must be recorded; a change to the
    // opening text shifts all of them.
    for (int i = 0; i < 300000; ++i) body += "a = ";
    body += "b; }\nint after;\n";
    std::string out = kdb(body);
    EXPECT_TRUE(has(out, "Use 'f' -> 'b'  [2,1200015]")) << out.substr(0, 400);
    EXPECT_TRUE(has(out, "Set 'f' -> 'a'  [2,1200011]"));
    EXPECT_TRUE(has(out, "Set 'f' -> 'a'  [2,15]"));
    EXPECT_TRUE(has(out, "Global Object 'after'"));
}

// By the grammar each else-if is a statement inside the one before, and each case label holds the
// next as its statement, so 600 of either would count as 600 levels if read by plain recursion.
// The nesting bound must not cut them off.
TEST(ParseRobust, LongElseIfChainsAndCaseListsAreNotNesting)
{
    std::string body = "void f(int x) {\n";
    for (int i = 0; i < 600; ++i) body += (i ? "  else if (x == " : "  if (x == ") + std::to_string(i) + ") a();\n";
    body += "  else last();\n  switch (x) {\n";
    for (int i = 0; i < 600; ++i) body += "  case " + std::to_string(i) + ":\n";
    body += "    inswitch();\n  }\n}\nint after;\n";
    std::string out = kdb(body);
    EXPECT_TRUE(has(out, "Call 'f' -> 'last'  [602,7]")) << out.substr(0, 400);
    EXPECT_TRUE(has(out, "Call 'f' -> 'inswitch'  [1204,4]"));
    EXPECT_TRUE(has(out, "Global Object 'after'"));
}

TEST(ParseRobust, TokenSoupFinishes)
{
    // Seeded random sequences of C and C++ tokens: every one is read to its
    // end (under the sanitizers, without a fault), and each leaves nothing
    // behind: the next file is read as if it came first.
    const char* words[] = {"int",
                           "struct",
                           "class",
                           "{",
                           "}",
                           "(",
                           ")",
                           "[",
                           "]",
                           ";",
                           ",",
                           "=",
                           "*",
                           "&",
                           "::",
                           "<",
                           ">",
                           "x",
                           "y",
                           "f",
                           "typedef",
                           "enum",
                           "extern",
                           "\"C\"",
                           "template",
                           "operator",
                           "~",
                           "if",
                           "else",
                           "for",
                           "while",
                           "do",
                           "switch",
                           "case",
                           ":",
                           "return",
                           "asm",
                           "__attribute__",
                           "1",
                           "'c'",
                           "public",
                           "private",
                           "virtual",
                           "new",
                           "delete",
                           "sizeof",
                           "namespace",
                           "using",
                           "try",
                           "catch",
                           "->",
                           ".",
                           "++",
                           "...",
                           "#define M(a) a\n",
                           "M(",
                           "\n#if 0\n",
                           "\n#endif\n"};
    const size_t n = sizeof words / sizeof words[0];
    // A fixed seed makes the sequence the same on each run, so a failure can be repeated. The
    // generator relies on unsigned arithmetic wrapping around, and takes the high bits because the
    // low bits of such a generator repeat after short cycles.
    unsigned long state = 12345;
    auto rnd = [&state]() {
        state = state * 6364136223846793005UL + 1442695040888963407UL;
        return static_cast<size_t>(state >> 33);
    };
    for (int round = 0; round < 60; ++round) {
        std::string src;
        // Gives 20 to 319 words, so short inputs that stop early and longer ones with deeper
        // disorder both occur.
        size_t len = 20 + rnd() % 300;
        for (size_t i = 0; i < len; ++i) {
            // The space added after each word keeps neighbours from joining into one token. The
            // conditional directives bring their own newlines, since a directive counts only at
            // the start of a line; "M(" often leaves a macro call open.
            src += words[rnd() % n];
            src += ' ';
        }
        // Odd rounds use the C++ name and even rounds the C name. The result is dropped on
        // purpose: random text has no expected trace, and the demand on this call is that it
        // returns.
        analyze(src, round % 2 ? "soup.cpp" : "soup.c");
        std::string next;
        // Reads a second file straight after the random one and joins its trace lines again for
        // one comparison. The random text may end inside an open "#if 0", a macro call or a block,
        // and may have defined M.
        for (const std::string& l : kdbLines(analyzeNext("int ok;\n", "clean.c"))) next += l + "\n";
        // Exactly one entity and one reference, at [1,4], may appear. An "#if 0" carried over
        // would hide the declaration, and a leftover block or class would change its kind or
        // owner. The random source is printed on failure because it is needed to repeat the case
        // by hand.
        EXPECT_EQ(next, "Global Object 'ok'\nDefine 'clean.c' -> 'ok'  [1,4]\n") << src;
    }
}
