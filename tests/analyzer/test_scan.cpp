/*
 * Checks the token scanner by walking it over short source texts. The scanner is driven through
 * free functions that share one current position, so each test opens its own source, moves through
 * it and closes it again before the next test opens another. Tests of the repeated-look guard and
 * of unbalanced pushes also capture standard output, because the scanner reports those cases
 * there.
 */
#include "test_parse_util.h"

using namespace parsetest;

namespace {
struct ScanProcess : ::testing::Test {
    static void SetUpTestSuite()
    {
        traceOn({"scan_reject", "scan_balance"});
        startOnce();
    }
};
}  // namespace

TEST_F(ScanProcess, PeekDoesNotAdvance)
{
    openSource("a b c d;");
    EXPECT_STREQ(scanLiteral(), "a");
    EXPECT_EQ(scanPeek(), LEX_IDENT);
    EXPECT_EQ(scanPeek(), LEX_IDENT);
    EXPECT_EQ(scanPeek2(), LEX_IDENT);
    EXPECT_STREQ(scanLiteral(), "a");
    // The serial still stands at 1 for the first token, so peeking does not count as progress.
    EXPECT_EQ(scanSerial(), 1u);
    scanSkip2();
    EXPECT_STREQ(scanLiteral(), "c");
    closeSource();
}

TEST_F(ScanProcess, PopReplaysFromTheSavedPosition)
{
    openSource("x = y + z;");
    scanNext();
    unsigned long serial = scanSerial();
    scanPush();
    // Three steps from "=" pass "y" and "+" and reach "z"; the pop must undo all three, serial
    // included.
    scanNext();
    scanNext();
    scanNext();
    EXPECT_STREQ(scanLiteral(), "z");
    scanPop();
    EXPECT_EQ(scanToken(), LEX_ASSIGN);
    EXPECT_EQ(scanSerial(), serial);
    // Forgetting a position keeps the progress.
    scanPush();
    scanNext();
    scanPopIgnore();
    EXPECT_STREQ(scanLiteral(), "y");
    EXPECT_EQ(scanLine(), 1u);
    closeSource();
}

TEST_F(ScanProcess, GuardDropsATokenLookedAtTooOften)
{
    openSource("first second third");
    testing::internal::CaptureStdout();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(scanToken(), LEX_IDENT);
    // Reading the literal is not counted as a look, or this call would already be the 101st.
    EXPECT_STREQ(scanLiteral(), "first");
    scanToken();  // the 101st look
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_STREQ(scanLiteral(), "second");
    EXPECT_NE(out.find("'first'  F='"), std::string::npos) << out;
    EXPECT_NE(out.find("t.c'  REJECT"), std::string::npos) << out;
    closeSource();
}

TEST_F(ScanProcess, GuardKeepsDroppingAfterABacktrack)
{
    // A token looked at past the limit and then replayed after a pop is
    // dropped again at once, so a backtracking loop cannot spin on it.
    openSource("a b c d e");
    testing::internal::CaptureStdout();
    scanPush();
    for (int i = 0; i < 101; ++i) scanToken();
    EXPECT_STREQ(scanLiteral(), "b");
    scanPop();
    // One look is enough here: the count for "a" survives the pop, whereas a fresh count would
    // take 101 looks.
    scanToken();
    EXPECT_STREQ(scanLiteral(), "b");
    testing::internal::GetCapturedStdout();
    closeSource();
}

TEST_F(ScanProcess, EndOfFileStays)
{
    openSource("a");
    EXPECT_EQ(scanNext(), LEX_EOF);
    EXPECT_EQ(scanNext(), LEX_EOF);
    EXPECT_EQ(scanPeek(), LEX_EOF);
    // 200 looks go well past the limit of 100, yet the end of file is never dropped.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(scanToken(), LEX_EOF);
    closeSource();
}

TEST_F(ScanProcess, UnbalancedPushIsReportedAndForgotten)
{
    openSource("a b");
    scanPush();
    scanNext();
    testing::internal::CaptureStdout();
    scanReset();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Scan: Unbalanced"), std::string::npos);
    closeSource();
    openSource("c d");
    EXPECT_STREQ(scanLiteral(), "c");
    scanPop();  // nothing saved: nothing moves
    EXPECT_STREQ(scanLiteral(), "c");
    closeSource();
}

TEST_F(ScanProcess, NamesAndTexts)
{
    EXPECT_STREQ(scanName(LEX_SEMI), ";");
    EXPECT_STREQ(scanName(LEX_WCHAR_T), "wchar_t");
    EXPECT_STREQ(scanName(LEX_EXTTYPE), "extension-type");
    EXPECT_STREQ(scanName(LEX_IGNORE), "");
    EXPECT_STREQ(scanName(999), "");
    openSource("while (x) 'c';");
    // A keyword has no literal, only a text, so callers must expect null here.
    EXPECT_EQ(scanLiteral(), nullptr);
    EXPECT_STREQ(scanText(), "while");
    scanSkip2();
    EXPECT_STREQ(scanText(), "x");
    scanSkip2();
    EXPECT_STREQ(scanText(), "'c'");
    closeSource();
}
