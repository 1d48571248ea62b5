#include "foundation/debug.h"
#include "test_pp_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

using namespace pptest;

namespace {

// The cache trace tells a fresh scan from a reused variant.
const int traceOn = (setenv("DEBUG_incl_cache", "1", 1), 0);

class Incl : public ::testing::Test {
protected:
    void SetUp() override
    {
        (void)traceOn;
        beginRun();
        inclSetCache(1);
    }
    void TearDown() override
    {
        inclSetCache(1);
        endRun();
    }
    // Analyses `text` as the source file `name` and returns its tokens,
    // joined; the include trace goes to *trace when given.
    std::string analyse(const std::string& name, const std::string& text, std::string* trace = nullptr)
    {
        std::string f = dir.write(name, text);
        testing::internal::CaptureStdout();
        EXPECT_EQ(openFile(f), 0);
        std::string toks = joined(readAll());
        std::string out = testing::internal::GetCapturedStdout();
        if (trace) *trace = out;
        macroFileEnd();
        return toks;
    }
    // One source file of a run: its text, the tokens it reads as, and
    // whether the include cache made a new variant for it.
    struct Step {
        const char* file;
        const char* text;
        const char* tokens;
        bool fresh;
    };
    void expectSteps(std::initializer_list<Step> steps)
    {
        for (const Step& st : steps) {
            std::string trace;
            EXPECT_EQ(analyse(st.file, st.text, &trace), st.tokens) << st.file;
            EXPECT_EQ(trace.find("Incl: Cache DEFN") != std::string::npos, st.fresh) << st.file << "\n" << trace;
        }
    }
    TempDir dir;
};

std::string located(const char* including, const char* name, int angle)
{
    std::string full;
    testing::internal::CaptureStdout();
    int r = inclDo(including, name, angle, &full);
    testing::internal::GetCapturedStdout();
    return r == 0 ? full : "-";
}

TEST(InclPath, Normalisation)
{
    EXPECT_EQ(inclPathStd("/a/./b//c/../d.h"), "/a/b/d.h");
    EXPECT_EQ(inclPathStd("../../inc/x.h"), "../../inc/x.h");
    EXPECT_EQ(inclPathStd("/../x.h"), "/x.h");
    EXPECT_EQ(inclPathStd("a/../../x.h"), "../x.h");
    // Paths that look normal, or nearly: a dot inside a name is no "."
    // component, while a trailing "/" or "/." and a doubled "/" go.
    const std::pair<const char*, const char*> cases[] = {
        {"/", "/"},
        {"x.h", "x.h"},
        {"/usr/include/a.b/x.h", "/usr/include/a.b/x.h"},
        {".x/..y", ".x/..y"},
        {"a/", "a"},
        {"a/.", "a"},
        {"//a", "/a"},
        {"./a", "a"},
        {"a//b", "a/b"},
        {".", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(inclPathStd(c.first), c.second) << c.first;
}

TEST_F(Incl, SearchOrder)
{
    const std::string d = dir.path();
    std::string src = dir.write("src/a.c", "\n");
    for (const char* where : {"src", "pf", "proj", "sys"}) dir.write(std::string(where) + "/x.h", "\n");
    dir.write("src/sub/y.h", "\n");
    dir.write("files/inc/Util.h", "\n");
    dir.write("files/other/Util.h", "\n");
    dir.write("files/zinc/Util.h", "\n");
    dir.write("sys/sub", "\n");  // a file named like a folder elsewhere
    ::mkdir((d + "/pf/sub").c_str(), 0700);
    inclFileAddPath((d + "/pf").c_str());
    inclProjectAddPath((d + "/proj").c_str());
    inclSystemAddPath((d + "/sys").c_str());
    inclProjectAddFile((d + "/files/zinc/Util.h").c_str());
    inclProjectAddFile((d + "/files/inc/Util.h").c_str());
    inclProjectAddFile((d + "/files/other/Util.h").c_str());

    EXPECT_EQ(located(src.c_str(), "x.h", 0), d + "/src/x.h");
    EXPECT_EQ(located(src.c_str(), "x.h", 1), d + "/pf/x.h");
    EXPECT_EQ(located(src.c_str(), "sub/y.h", 0), d + "/src/sub/y.h");
    EXPECT_EQ(located(src.c_str(), "./sub/../sub/y.h", 0), d + "/src/sub/y.h");
    EXPECT_EQ(located(src.c_str(), "inc/Util.h", 0), d + "/files/inc/Util.h");
    EXPECT_EQ(located(src.c_str(), "INC/Util.h", 0), "-");
    EXPECT_EQ(located(src.c_str(), "c/Util.h", 0), "-");
    // Among project files of one base name the first in the list is taken.
    EXPECT_EQ(located(src.c_str(), "Util.h", 0), d + "/files/zinc/Util.h");
    EXPECT_EQ(located(src.c_str(), "other/Util.h", 1), d + "/files/other/Util.h");
    EXPECT_EQ(located(src.c_str(), (d + "/proj/x.h").c_str(), 1), d + "/proj/x.h");
    EXPECT_EQ(located(src.c_str(), "missing.h", 0), "-");
    // A folder of that name is passed over.
    EXPECT_EQ(located(src.c_str(), "sub", 1), d + "/sys/sub");
    ::unlink((d + "/src/x.h").c_str());
    ::unlink((d + "/pf/x.h").c_str());
    inclFileBegin();
    EXPECT_EQ(located(src.c_str(), "x.h", 0), d + "/proj/x.h");
    ::unlink((d + "/proj/x.h").c_str());
    EXPECT_EQ(located(src.c_str(), "x.h", 0), d + "/sys/x.h");
}

TEST_F(Incl, GuardedHeaderIsScannedOnce)
{
    dir.write("g.h", "#ifndef G\n#define G\n#define V 1\n#endif\n");
    std::string trace;
    EXPECT_EQ(analyse("a.c", "#include \"g.h\"\nV\n", &trace), "1");
    EXPECT_NE(trace.find("Incl: Cache DEFN"), std::string::npos);
    EXPECT_NE(trace.find("  cond ifdef '!G'"), std::string::npos);
    EXPECT_NE(trace.find("  action define 'G'"), std::string::npos);
    // The second file reuses the variant: a changed header is not read again.
    dir.write("g.h", "#ifndef G\n#define G\n#define V 2\n#endif\n");
    EXPECT_EQ(analyse("b.c", "#include \"g.h\"\nV\n", &trace), "1");
    EXPECT_NE(trace.find("Incl: Cache '"), std::string::npos);
    EXPECT_EQ(trace.find("DEFN"), std::string::npos);
}

TEST_F(Incl, CacheOffScansEveryTime)
{
    inclSetCache(0);
    dir.write("g.h", "#define V 1\n");
    EXPECT_EQ(analyse("a.c", "#include \"g.h\"\nV\n"), "1");
    dir.write("g.h", "#define V 2\n");
    EXPECT_EQ(analyse("b.c", "#include \"g.h\"\n#include \"g.h\"\nV\n"), "2");
}

TEST_F(Incl, VariantsFollowOutsideMacros)
{
    dir.write("d.h", "#ifdef DEBUG\n#define X 1\n#endif\n#if FOO >= 2\n#define BIG 1\n#endif\n"
                     "#if defined(__cplusplus) && __cplusplus\n#define CPP 1\n#endif\n");
    expectSteps({
        {"a.c", "#define DEBUG\n#include \"d.h\"\nX BIG CPP", "1 BIG CPP", true},
        {"b.c", "#include \"d.h\"\nX BIG CPP", "X BIG CPP", true},
        {"c.c", "#define DEBUG 1\n#include \"d.h\"\nX BIG CPP", "1 BIG CPP", false},
        // An undefined macro that decides an #if is a condition of the variant.
        {"d.c", "#define FOO 3\n#include \"d.h\"\nX BIG CPP", "X 1 CPP", true},
        {"e.c", "#define FOO 1\n#include \"d.h\"\nX BIG CPP", "X BIG CPP", false},
        // The language decides too.
        {"f.cpp", "#include \"d.h\"\nX BIG CPP", "X BIG 1", true},
        {"g.c", "#include \"d.h\"\nX BIG CPP", "X BIG CPP", false},
    });
}

TEST_F(Incl, GuardedNestedHeaderDefinedOutside)
{
    dir.write("top.h", "#include \"g.h\"\n#include \"g.h\"\n#define TOP 1\n");
    dir.write("g.h", "// guard\n#ifndef G\n#define G\n#if 1\n#define V 1\n#endif\n#endif\n/* end */\n");
    expectSteps({{"a.c", "#define G\n#include \"top.h\"\nTOP V", "1 V", true},
                 {"b.c", "#include \"top.h\"\nTOP V", "1 1", true},
                 {"c.c", "#define G\n#include \"top.h\"\nTOP V", "1 V", false},
                 {"d.c", "#include \"top.h\"\nTOP V", "1 1", false}});
}

// A header's #if reads as the platform's compiler reads it, scanned fresh or
// reused from the cache: 64-bit values, and __has_include_next searching the
// folders after its own.
TEST_F(Incl, HeaderConditionsReadAsThePlatformCompiler)
{
    macroCompilerClear();
    macroCompilerHas("__has_attribute(noreturn)");
    dir.write(
        "one/w.h",
        "#if __has_include_next(<w.h>)\n#define NEXT 1\n#endif\n"
        "#if __has_include(\"w.h\") && __has_include(<x.h>) && __has_attribute(__noreturn__)\n#define HERE 1\n#endif\n"
        "#if (((0x7fffffffffffffffL * 2UL + 1UL) >> 31) >> 31) >= 3 && 1 ? 1 : 0\n#define WIDE 1\n#endif\n");
    dir.write("two/w.h", "#if __has_include_next(<w.h>)\n#define NEXT 2\n#endif\n");
    dir.write("two/x.h", "");
    inclSystemAddPath((dir.path() + "/one").c_str());
    inclSystemAddPath((dir.path() + "/two").c_str());
    for (int cache : {1, 0}) {
        inclSetCache(cache);
        for (const char* name : {"a.c", "b.c"})
            EXPECT_EQ(analyse(name, "#include <w.h>\nNEXT HERE WIDE\n"), "1 1 1") << name << " cache " << cache;
        EXPECT_EQ(analyse("c.c", "#include \"two/w.h\"\nNEXT\n"), "NEXT") << "cache " << cache;
    }
    macroCompilerClear();
}

// The macros a compiler predefines for C++ alone (exceptions, run-time type
// information) are there in a C++ file and not in a C file, also in a
// header the include cache keeps for both; one both languages have is in
// both.
TEST_F(Incl, CppOnlyCompilerMacrosFollowTheLanguage)
{
    macroCompilerClear();
    for (const char* m :
         {"__EXCEPTIONS=1", "__GXX_RTTI=1", "__GNUG__=12", "__cpp_rtti=199711L", "__GXX_ABI_VERSION=1017"})
        macroCompilerDefine(m);
    dir.write("port.h", "#if defined(__GNUC__) || __EXCEPTIONS\n#define EXC 1\n#endif\n"
                        "#ifdef __GXX_RTTI\n#define RTTI __cpp_rtti\n#endif\n");
    const char* text = "#include \"port.h\"\nEXC RTTI __GNUG__ __GXX_ABI_VERSION\n";
    for (int cache : {1, 0}) {
        inclSetCache(cache);
        EXPECT_EQ(analyse("a.cpp", text), "1 199711L 12 1017") << "cache " << cache;
        EXPECT_EQ(analyse("b.c", text), "EXC RTTI __GNUG__ 1017") << "cache " << cache;
        EXPECT_EQ(analyse("c.cc", text), "1 199711L 12 1017") << "cache " << cache;
    }
    macroCompilerClear();
}

// A header whose failed #if is no well-formed expression (an unknown
// function-like name, as glibc's IS_IN (libc) outside its own build) is
// reused like any other: "!(F (1))" evaluates to 0 as "F (1)" does, and the
// variant used to fail its own condition and be scanned afresh every time.
TEST_F(Incl, FailedMalformedConditionIsReused)
{
    dir.write("m.h", "#if F (1) || G (2)\n#define A 1\n#else\n#define B 2\n#endif\n");
    std::string trace;
    EXPECT_EQ(analyse("a.c", "#include \"m.h\"\nA B\n", &trace), "A 2");
    EXPECT_NE(trace.find("Incl: Cache DEFN"), std::string::npos) << trace;
    EXPECT_EQ(analyse("b.c", "#include \"m.h\"\nA B\n", &trace), "A 2");
    EXPECT_EQ(trace.find("Incl: Cache DEFN"), std::string::npos) << trace;
    // The same text as a condition that held is a condition of its own.
    EXPECT_EQ(analyse("c.c", "#define F(x) x\n#include \"m.h\"\nA B\n", &trace), "1 B");
    EXPECT_NE(trace.find("Incl: Cache DEFN"), std::string::npos) << trace;
    EXPECT_EQ(analyse("d.c", "#include \"m.h\"\nA B\n", &trace), "A 2");
    EXPECT_EQ(trace.find("Incl: Cache DEFN"), std::string::npos) << trace;
}

// A reused variant's #if conditions are answered again in every including
// file, also when the answer is remembered from the look-ups of an earlier
// evaluation: every macro the expansion read counts (here the one LEVEL names,
// not only LEVEL), and a text that reads the position is evaluated afresh.
TEST_F(Incl, ConditionAnswersFollowEveryMacroTheyRead)
{
    dir.write("c.h", "#if LEVEL > 1\n#define DEEP 1\n#endif\n");
    dir.write("l.h", "#if __LINE__ > 2\n#define LATE 1\n#endif\n");
    expectSteps({
        {"a.c", "#define DEPTH 2\n#define LEVEL DEPTH\n#include \"c.h\"\nDEEP", "1", true},
        {"b.c", "#define DEPTH 0\n#define LEVEL DEPTH\n#include \"c.h\"\nDEEP", "DEEP", true},
        {"c.c", "#define DEPTH 2\n#define LEVEL DEPTH\n#include \"c.h\"\nDEEP", "1", false},
        {"d.c", "#define DEPTH 3\n#define LEVEL DEPTH\n#include \"c.h\"\nDEEP", "1", false},
        {"e.c", "#define DEPTH 1\n#define LEVEL DEPTH\n#include \"c.h\"\nDEEP", "DEEP", false},
        {"f.c", "#define DEPTH 3\n#define LEVEL DEPTH\n#include \"c.h\"\nDEEP", "1", false},
        {"g.c", "#include \"l.h\"\nLATE", "LATE", true},
        {"h.c", "\n\n#include \"l.h\"\nLATE", "1", true},
        {"i.c", "\n#include \"l.h\"\nLATE", "LATE", false},
        {"j.c", "\n\n\n#include \"l.h\"\nLATE", "1", false},
    });
}

// A file macro that shadows a compiler macro decides the header's #if.
TEST_F(Incl, FileMacroShadowsTheCompilers)
{
    macroCompilerClear();
    macroCompilerDefine("LEVEL=3");
    dir.write("c.h", "#if LEVEL >= 2\n#define NEW 1\n#endif\n#if defined(LEVEL)\n#define HAS 1\n#endif\n");
    EXPECT_EQ(analyse("a.c", "#define LEVEL 1\n#include \"c.h\"\nNEW HAS\n"), "NEW 1");
    EXPECT_EQ(analyse("b.c", "#include \"c.h\"\nNEW HAS\n"), "1 1");
    EXPECT_EQ(analyse("c.c", "#define LEVEL 1\n#include \"c.h\"\nNEW HAS\n"), "NEW 1");
    macroCompilerClear();
}

// The include traces with their texts (the cache trace is on in this program).
TEST_F(Incl, Traces)
{
    const std::string d = dir.path();
    dir.write("t.h",
              "#ifndef T\n#define T\n#include \"n.h\"\n#include <gone.h>\n#if A > 1\n#endif\n#undef U\n#endif\n");
    dir.write("n.h", "#define N 1\n");
    std::string on = "incl:file", off = on + "=off", line = "incl:line", lineOff = line + "=off";
    std::string cond = "incl:cond", condOff = cond + "=off";
    for (std::string* w : {&on, &line, &cond}) {
        char prog[] = "t", flag[] = "-DEBUG";
        char* argv[] = {prog, flag, &(*w)[0], nullptr};
        int argc = 3;
        debugArgs(&argc, argv);
    }
    std::string trace;
    analyse("a.c", "#include \"t.h\"\n#include \"t.h\"\n#include \"x.h\"\n", &trace);
    for (std::string* w : {&off, &lineOff, &condOff}) {
        char prog[] = "t", flag[] = "-DEBUG";
        char* argv[] = {prog, flag, &(*w)[0], nullptr};
        int argc = 3;
        debugArgs(&argc, argv);
    }
    std::string expect = "Incl: File 't.h' -> '" + d +
                         "/t.h'\nIncl: Line #1\nIncl: Cond Ifdef '!T' [1]\n"
                         "Incl: Line #2\nIncl: Line #3\nIncl: File '" +
                         d +
                         "/n.h' [3]\nIncl: Line #1\n"
                         "Incl: EndFile '" +
                         d +
                         "/n.h' [3]\nIncl: Line #4\nIncl: File 'gone.h' -Not Found- [4]\n"
                         "Incl: Line #5\nIncl: Cond If '!(A > 1)' [5]\nIncl: Line #6\nIncl: Line #7\nIncl: Line #8\n"
                         "Incl: EndFile '" +
                         d + "/t.h'\nIncl: Cache DEFN '" + d +
                         "/t.h' 1\n  cond ifdef '!T'\n"
                         "  cond if '!(A > 1)'\n  action define 'N 1'\n  action define 'T'\n  action undef 'U'\n"
                         "Incl: File 't.h' -> '" +
                         d +
                         "/t.h'\nIncl: Line #1\nIncl: Cond Ifdef 'T' [1]\n"
                         "Incl: Line #2\nIncl: Line #3\nIncl: Line #4\nIncl: Line #5\nIncl: Line #6\nIncl: Line #7\n"
                         "Incl: Line #8\nIncl: EndFile '" +
                         d + "/t.h'\nIncl: Cache DEFN '" + d +
                         "/t.h' 2\n"
                         "  cond ifdef 'T'\nIncl: File 'x.h' [NOT FOUND]\n";
    EXPECT_EQ(trace, expect);
}

TEST_F(Incl, OwnMacrosRecordNoCondition)
{
    dir.write("o.h", "#define A 2\n#if A > 1\n#define B 1\n#endif\n#ifdef A\n#define C 1\n#endif\n"
                     "#undef A\n#ifndef A\n#define D 1\n#endif\n");
    std::string trace;
    EXPECT_EQ(analyse("a.c", "#define A 0\n#include \"o.h\"\nA B C D\n", &trace), "A 1 1 1");
    EXPECT_EQ(trace.find("cond"), std::string::npos) << trace;
    EXPECT_NE(trace.find("  action undef 'A'"), std::string::npos);
}

TEST_F(Incl, UndefinedMacroCountsAsUndefinedInTheHeader)
{
    dir.write("u.h", "#undef FOO\n#if FOO || defined(FOO)\n#define SAW 1\n#endif\n");
    EXPECT_EQ(analyse("a.c", "#define FOO 1\n#include \"u.h\"\nFOO SAW\n"), "FOO SAW");
}

TEST_F(Incl, NestedIncludesAndSelfInclusion)
{
    dir.write("inc/n1.h", "#include \"n2.h\"\n#define N1 N2\n");
    dir.write("inc/n2.h", "#define N2 2\n#include <missing.h>\n#include NOT_A_NAME\n");
    dir.write("self.h", "#include \"self.h\"\n#define SELF 1\n");
    // Unguarded and included twice by itself: a tree of scans that only the
    // bounds stop.
    dir.write("ab.h", "#if X\n#endif\n#include \"ab.h\"\n#include \"ab.h\"\n#define AB 1\n");
    EXPECT_EQ(analyse("a.c", "#include \"inc/n1.h\"\n#include \"self.h\"\n#include \"ab.h\"\nN1 SELF AB\n"), "2 1 1");
}

TEST_F(Incl, UnbalancedHeaderConditionals)
{
    dir.write("x.h", "#endif\n#define A 1\n#if 0\n#define B 1\n");
    dir.write("y.h", "#define C 1\n");
    EXPECT_EQ(analyse("a.c", "#include \"x.h\"\n#include \"y.h\"\nA B C\n"), "1 B 1");
}

TEST_F(Incl, HeaderDirectivesKeepLiterals)
{
    dir.write("l.h", "#define URL \"http://x\" /* c */\n#define SLASH '/'\n"
                     "const char* s = \"/*\";\n#define AFTER 1\n#if 0\nDon't\n#endif\n#define LAST 2\n");
    EXPECT_EQ(analyse("a.c", "#include \"l.h\"\nURL SLASH AFTER LAST\n"), "\"http://x\" '/' 1 2");
}

// The headers of this machine, with their includes, in C and in C++.
TEST_F(Incl, SystemHeaders)
{
    std::vector<std::string> paths;
    for (const char* p : {"/usr/lib/gcc/x86_64-linux-gnu/12/include", "/usr/local/include",
                          "/usr/include/x86_64-linux-gnu", "/usr/include"})
        if (::access(p, R_OK) == 0) inclSystemAddPath(p);
    if (::access("/usr/include/stdio.h", R_OK) != 0) GTEST_SKIP() << "no system headers";
    const char* use = "#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\n"
                      "int a = EOF; int b = SEEK_END; int c = EXIT_FAILURE; void* d = NULL;\n";
    EXPECT_EQ(analyse("sys.c", use), "int a = ( - 1 ) ; int b = 2 ; int c = 1 ; void * d = ( ( void * ) 0 ) ;");
    EXPECT_EQ(analyse("sys.cpp", use), "int a = ( - 1 ) ; int b = 2 ; int c = 1 ; void * d = 0 ;");
    for (const char* ext : {"c", "cpp"}) {
        for (const char* h : {"/usr/include/stdio.h", "/usr/include/stdlib.h", "/usr/include/string.h"}) {
            observed() = Observed();
            inclFileBegin();
            macroFileBegin();
            ASSERT_EQ(ppFileLanguage(h, std::string(ext) == "c" ? PP_MODE_ANSIC : PP_MODE_CPP), 0);
            testing::internal::CaptureStdout();
            std::vector<Tok> toks = readAll();
            testing::internal::GetCapturedStdout();
            EXPECT_GT(toks.size(), 100u) << h;
            for (const Ref& r : observed().refs)
                EXPECT_TRUE(r.kind != PP_REF_UNKNOWNINCLUDE && r.kind != PP_REF_UNKNOWNSYSINCLUDE)
                    << h << ": " << r.name;
            EXPECT_EQ(ppState(), PP_NOFILE);
        }
    }
}

}  // namespace

// A nested header's scan is replayed into other variants of the header around
// it when everything it reads answers alike; its outcome must stay what a
// scan gives: the outer header's own macros and undefinitions, the outside
// macros, and an outside macro whose value names a macro the outer header
// defines (not expanded by the outside table).
TEST(InclReplay, NestedHeaderOutcomeFollowsWhatItReads)
{
    beginRun();
    inclSetCache(1);
    TempDir dir;
    dir.write("n.h", "#ifdef LOCAL\n#define N_LOCAL 1\n#endif\n#if OUT > 1\n#define N_OUT 1\n#endif\n"
                     "#if A\n#define N_A 1\n#endif\n#ifndef GONE\n#define N_GONE 1\n#endif\n");
    dir.write("h1.h", "#define LOCAL\n#include \"n.h\"\n");
    dir.write("h2.h", "#ifdef EXTRA\n#define X 1\n#endif\n#define B 1\n#undef GONE\n#include \"n.h\"\n");
    const char* use = "\nN_LOCAL N_OUT N_A N_GONE B X";
    struct Step {
        const char* file;
        const char* head;
        const char* tokens;
    } steps[] = {
        {"a.c", "#define OUT 2\n#define A B\n#define GONE\n#include \"h1.h\"", "1 1 N_A N_GONE B X"},
        {"b.c", "#define OUT 2\n#define A B\n#define GONE\n#include \"h2.h\"", "N_LOCAL 1 N_A 1 1 X"},
        {"c.c", "#define A 1\n#include \"h1.h\"", "1 N_OUT 1 1 B X"},
        {"d.c", "#define OUT 2\n#define A B\n#define B 1\n#define GONE\n#include \"h1.h\"", "1 1 1 N_GONE 1 X"},
        {"e.c", "#define EXTRA\n#define OUT 2\n#define A B\n#define GONE\n#include \"h2.h\"", "N_LOCAL 1 N_A 1 1 1"},
        {"f.c", "#define EXTRA\n#define OUT 2\n#define A B\n#define GONE\n#include \"h1.h\"", "1 1 N_A N_GONE B X"},
        {"g.c", "#define OUT 2\n#define A 0\n#define GONE\n#include \"h2.h\"", "N_LOCAL 1 N_A 1 1 X"},
        {"h.c", "#define OUT 2\n#define A 7\n#define GONE\n#include \"h2.h\"", "N_LOCAL 1 1 1 1 X"},
    };
    for (const Step& st : steps) {
        std::string f = dir.write(st.file, std::string(st.head) + use);
        testing::internal::CaptureStdout();
        EXPECT_EQ(openFile(f), 0);
        std::string toks = joined(readAll());
        testing::internal::GetCapturedStdout();
        macroFileEnd();
        EXPECT_EQ(toks, st.tokens) << st.file;
    }
    endRun();
}
