// The source line tokenizer: token texts, kinds and the block-comment state
// handed from line to line, as a table of lines.
#include "gui/main/colourpalette.h"
#include "gui/main/sourcetoken.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Colours as the palette names them: from the toolkit's colour database.
wxString named(const char* name) { return wxTheColourDatabase->Find(name).GetAsString(wxC2S_HTML_SYNTAX); }
// Both helpers give a colour as the same #RRGGBB text, so a failed comparison prints readable
// values.
wxString rgb(const wxColour& c) { return c.GetAsString(wxC2S_HTML_SYNTAX); }

// One token as "text" with a kind letter: t text, k keyword, p preprocessor,
// s literal, c comment.
std::string describe(const SourceTokenLine& line)
{
    std::string out;
    int n = 0;
    // Stops at the end of the links or at tokenCount, whichever comes first, so a count that is
    // too small shows up as missing tokens.
    for (SourceToken* t = line.firstToken; t && n < line.tokenCount; t = t->next, ++n) {
        // The letter is picked by the numeric value of the kind, so the order of the enumerators
        // matters here and in the scan test below.
        char k = "tkpsc"[static_cast<int>(t->kind)];
        std::string text = t->text;
        // The table expects an empty text for a line end; a CR or LF left in a token would show as
        // a visible R or N.
        for (char& c : text)
            if (c == '\n')
                c = 'N';
            else if (c == '\r')
                c = 'R';
        // The separator adds to a token's own blanks: a blank token between two others reads "t:"
        // and then two spaces in the expected strings.
        if (!out.empty()) out += ' ';
        out += k;
        out += ':';
        out += text;
    }
    return out;
}

// One line on its own: the language and comment state it starts with, its tokens as describe()
// writes them, and the state it hands on.
struct Case {
    const char* title;
    const char* language;
    bool startsInComment;
    const char* text;
    const char* tokens;
    bool endsInComment;
};

const Case kCases[] = {
    {"line comment and newline", "", false, "a = b; // c\n", "t:a t:  t:= t:  t:b t:; t:  c:// c:  c:c t:", false},
    {"CR LF ends in two empty tokens", "", false, "x\r\n", "t:x t: t:", false},
    {"block comment stays open", "", false, "/* start\n", "c:/* c:  c:start c:", true},
    {"block comment closes on the next line", "", true, "end */ x", "c:end c:  c:*/ t:  t:x", false},
    {"a stray close recolours nothing", "", false, "x */ y", "t:x t:  t:* t:/ t:  t:y", false},
    {"pointer before a comment", "", false, "f(int*/*n*/)", "t:f t:( k:int t:* c:/* c:n c:*/ t:)", false},
    {"escaped quote stays in the string", "", false, "s = \"a\\\"b\";",
     "t:s t:  t:= t:  s:\" s:a s:\\ s:\" s:b s:\" t:;", false},
    {"doubled backslash escapes nothing", "", false, "\"a\\\\\" x", "s:\" s:a s:\\ s:\\ s:\" t:  t:x", false},
    {"escaped single quote in a character literal", "", false, "c = '\\'' ; x",
     "t:c t:  t:= t:  s:' s:\\ s:' s:' t:  t:; t:  t:x", false},
    {"stringizing # colours only itself", "", false, "#define X(a) #a", "p:# p:define t:  t:X t:( t:a t:) t:  p:# t:a",
     false},
    {"include in angle brackets is one name", "", false, "#include <sys/stat.h>\n",
     "p:# p:include t:  t:< t:sys/stat.h t:> t:", false},
    {"quoted include is one string token", "", false, "#include \"dir/x.h\"", "p:# p:include t:  s:\" s:dir/x.h s:\"",
     false},
    {"blank after # joins it, tabs expand", "", false, "#\tif X", "p:#   p:if t:  t:X", false},
    {"a lone # yields # and an empty word", "", false, "#", "p:# p:", false},
    {"C keyword without a database", "", false, "int class;", "k:int t:  t:class t:;", false},
    {"C++ keyword with a C database", "C", false, "int class;", "k:int t:  k:class t:;", false},
    {"Ada95 also colours C++ keywords", "Ada95", false, "virtual", "k:virtual", false},
    {"Ada83 does not", "Ada83", false, "virtual", "t:virtual", false},
    {"a star in a comment joins the next word", "", true, "a *b */", "c:a c:  c:*b c:  c:*/", false},
    {"words keep % ^ ~ ?", "", false, "a%b^c~d?e", "t:a%b^c~d?e", false},
    {"tool template split", "", false, "-n $CurLine $CurFile", "t:- t:n t:  t:$ t:CurLine t:  t:$ t:CurFile", false},
};

TEST(SourceTokenizer, TableOfLines)
{
    ColourPalette palette;
    // Lines take their colours from this global, so it has to be set before a line is built.
    colourPalette = &palette;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.title);
        // The language is global to the tokenizer and not an argument of the line, so each row
        // sets it before building its line.
        sourceTokenSetLanguage(c.language);
        SourceTokenLine line(nullptr, c.text, c.startsInComment);
        EXPECT_EQ(c.tokens, describe(line));
        EXPECT_EQ(c.endsInComment, line.endsInComment);
        // The function that works out the comment state without building tokens must agree with
        // the full tokenizer.
        EXPECT_EQ(c.endsInComment, sourceLineEndsInComment(c.text, std::string(c.text).size(), c.startsInComment));
        for (SourceToken* t = line.firstToken; t; t = t->next)
            EXPECT_EQ(palette.TokenColour(t->kind), t->colour) << t->text;
    }
    // Both globals are put back for the tests that follow; the palette is a local, and the pointer
    // would dangle after the return.
    sourceTokenSetLanguage("");
    colourPalette = nullptr;
}

TEST(SourceTokenizer, DefaultColoursFollowThePalette)
{
    ColourPalette palette;
    colourPalette = &palette;
    SourceTokenLine line(nullptr, "int x; /* c */ \"s\" #", false);
    EXPECT_EQ(named("BLUE"), rgb(*line.firstToken->colour));           // keyword
    EXPECT_EQ(named("BLACK"), rgb(*line.TokenAt(3)->colour));          // x
    EXPECT_EQ(named("RED"), rgb(*line.TokenAt(6)->colour));            // /*
    EXPECT_EQ(named("MAGENTA"), rgb(*line.TokenAt(12)->colour));       // "
    EXPECT_EQ(named("FOREST GREEN"), rgb(*line.TokenAt(16)->colour));  // #
    colourPalette = nullptr;
}

TEST(SourceTokenizer, LinesLinkAndUnlink)
{
    SourceTokenLine* a = new SourceTokenLine(nullptr, "/* a", false);
    // Passing the previous line links both ways; its end state has to be handed over separately.
    SourceTokenLine* b = new SourceTokenLine(a, "b */", a->endsInComment);
    SourceTokenLine* c = new SourceTokenLine(b, "c", b->endsInComment);
    EXPECT_EQ(b, a->nextLine);
    EXPECT_EQ(a, b->previousLine);
    EXPECT_EQ(SourceTokenKind::Comment, b->firstToken->kind);
    EXPECT_EQ(SourceTokenKind::Text, c->firstToken->kind);
    // Deleting the middle line joins its neighbours, which is why these lines live on the heap and
    // not on the stack.
    delete b;
    EXPECT_EQ(c, a->nextLine);
    EXPECT_EQ(a, c->previousLine);
    delete a;
    delete c;
}

TEST(SourceTokenizer, EmptyAndNullTexts)
{
    // A line without text has no tokens and passes the comment state on unchanged; a null text
    // counts as empty.
    SourceTokenLine empty(nullptr, "", true);
    EXPECT_EQ(0, empty.tokenCount);
    EXPECT_TRUE(empty.endsInComment);
    SourceTokenLine none(nullptr, nullptr, true);
    EXPECT_EQ(0, none.tokenCount);
    EXPECT_TRUE(none.endsInComment);
    // With size 0 each of the two tabs still becomes one blank, as with size 1.
    SourceTokenLine tabs(nullptr, "#\t\tx", false, 0);  // a tab size below 1 must not fail
    EXPECT_EQ("#  ", tabs.firstToken->text);
}

TEST(SourceTokenizer, NonUtf8LinesKeepTheirText)
{
    // The byte e9 followed by a blank is not valid UTF-8, so the shown text falls back to reading
    // it as Latin-1.
    const char latin1[] = "caf\xe9 = 1;";
    SourceTokenLine l1(nullptr, latin1, false);
    EXPECT_EQ(wxString(L"caf\u00e9"), l1.firstToken->shown);
    const char utf8[] = "caf\xc3\xa9 x";
    SourceTokenLine l2(nullptr, utf8, false);
    EXPECT_EQ(wxString(L"caf\u00e9"), l2.firstToken->shown);
    // Length counts characters: the word takes five bytes but is four long.
    EXPECT_EQ(4, l2.firstToken->Length());
}

// A line longer than a view shows becomes tokens only as far as it is shown
// (never cutting a UTF-8 character), says how much is left, and still hands
// the whole line's comment state to the next line.
TEST(SourceTokenizer, LongLinesAreCutWhereTheyAreShown)
{
    const size_t N = SOURCE_LINE_SHOWN;
    // Hides the Case above within this test; the texts are std::string because their lengths are
    // computed from N.
    struct Case {
        const char* title;
        std::string text;
        bool startsInComment;
        size_t shownBytes;   // bytes of text in the tokens
        size_t hiddenBytes;  // what the line holds beyond them, its line end not counted
        bool endsInComment;
    } cases[] = {
        {"exactly the limit and a line end: whole", std::string(N, 'a') + "\r\n", false, N + 2, 0, false},
        {"one byte more: cut", std::string(N + 1, 'a') + "\n", false, N, 1, false},
        {"cut before an e-acute the limit would split",
         "a" +
             [] {
                 // After the leading "a" each two-byte character starts at an odd offset. The even
                 // limit N falls inside one, so the cut moves back to N - 1.
                 std::string e;
                 for (size_t i = 0; i < N; ++i) e += "\xc3\xa9";
                 return e;
             }(),
         false, N - 1, 2 * N + 1 - (N - 1), false},
        {"a comment opened past the cut stays open", std::string(N + 10, 'x') + " /* open\n", false, N, 18, true},
        {"a comment closed past the cut is closed", std::string(N + 10, 'x') + " */ y\n", true, N, 15, false},
        {"a string past the cut hides no comment", std::string(N, 'x') + "\"/*\" // */\n", false, N, 10, false},
    };
    for (const Case& c : cases) {
        SourceTokenLine line(nullptr, c.text.data(), c.text.size(), c.startsInComment);
        size_t bytes = 0;
        // A line end is a token with empty text and counts as one byte: in the first row CR and LF
        // bring N to N + 2. A cut line has no line end token, so its sum stays at the cut.
        for (SourceToken* t = line.firstToken; t; t = t->next) bytes += t->text.size() + (t->text.empty() ? 1 : 0);
        EXPECT_EQ(c.shownBytes, bytes) << c.title;
        EXPECT_EQ(c.hiddenBytes, line.hiddenBytes) << c.title;
        EXPECT_EQ(c.endsInComment, line.endsInComment) << c.title;
        EXPECT_EQ(c.endsInComment, sourceLineEndsInComment(c.text.data(), c.text.size(), c.startsInComment)) << c.title;
        for (SourceToken* t = line.firstToken; t; t = t->next)
            EXPECT_FALSE(t->shown.empty() && !t->text.empty()) << c.title << ": a token lost its text";
    }
    EXPECT_EQ(" [... 1 more byte]", sourceCutMark(1));
    EXPECT_EQ(" [... 62910464 more bytes]", sourceCutMark(62910464));
}

// The tokens' places in the line, without their texts: they follow each
// other without a gap, a line end being a token of one byte.
TEST(SourceTokenizer, ScanGivesEachTokensBytesAndKind)
{
    const std::string text = "#\tif a // c /* d\r\ns = \"x\\\"/*\"; /* e";
    std::string seen;
    size_t at = 0;
    // Each token must start where the one before ended. Sizes are bytes of the source, so "#" with
    // its tab is p2, the tab not expanded.
    sourceScanTokens(text.data(), text.size(), false, [&](size_t start, size_t end, SourceTokenKind kind) {
        EXPECT_EQ(at, start);
        at = end;
        seen += "tkpsc"[static_cast<int>(kind)];
        seen += std::to_string(end - start);
        seen += ' ';
        return true;
    });
    EXPECT_EQ(text.size(), at);
    EXPECT_EQ("p2 p2 t1 t1 t1 c2 c1 c1 c1 c1 c1 c1 c1 t1 t1 t1 t1 t1 t1 s1 s1 s1 s1 s1 s1 s1 t1 t1 c2 c1 c1 ", seen);
    // The visitor may stop the walk.
    int visits = 0;
    // Returning false ends the walk: the third call does so, and no fourth follows.
    sourceScanTokens(text.data(), text.size(), false, [&](size_t, size_t, SourceTokenKind) { return ++visits < 3; });
    EXPECT_EQ(3, visits);
}

TEST(SourceTokenizer, DocumentDeletesItsCircularLines)
{
    auto* doc = new SourceTokenDocument;
    SourceTokenLine* a = new SourceTokenLine(nullptr, "a", false);
    SourceTokenLine* b = new SourceTokenLine(a, "b", false);
    // The constructor has linked a to b; these two assignments close the ring, so the document's
    // destructor has to stop after one round.
    b->nextLine = a;
    a->previousLine = b;
    doc->firstLine = a;
    doc->lineCount = 2;
    delete doc;  // ASan reports a double free or a leak here
    SourceTokenDocument empty;
}

TEST(SourceTokenizer, SplitWordsForTools)
{
    // Quotes do not hold words together: blanks, quotes and punctuation come back as items of
    // their own, and joining the items gives the original text again.
    std::vector<std::string> w = sourceSplitWords("-f \"my file;x.c\" $DeclLine");
    std::vector<std::string> expect = {"-", "f", " ", "\"", "my", " ", "file",    ";",
                                       "x", ".", "c", "\"", " ",  "$", "DeclLine"};
    EXPECT_EQ(expect, w);
}

}  // namespace
