// The preprocessor's shared identifier scan: the include cache asks it
// whether a condition still names anything, the directive references record
// each name it finds.  Literals and numbers must never yield a name.
#include "analyzer/pptext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string namesOf(const char* text)
{
    std::string out;
    pp_forEachIdentifier(text, [&](const char* b, const char* e) {
        out += std::string(b, e) + " ";
        return true;
    });
    return out;
}

TEST(PpText, IdentifierScanPassesOverLiteralsAndNumbers)
{
    struct Case {
        const char* text;
        const char* names;
    };
    const Case cases[] = {
        {"A && defined(B_1) || $x", "A defined B_1 $x "},
        {"0x1fUL + 1.5e3f + 10LL+X", "X "},  // a number's letters are part of it
        {"'a' == c && \"s t\" != d", "c d "},
        {"\"a\\\"b\" q '\\'' r", "q r "},  // escaped quotes stay inside
        {"x \"open y", "x "},              // an unterminated literal runs to the end
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(namesOf(c.text), c.names) << c.text;
}

TEST(PpText, IdentifierScanStopsWhenAsked)
{
    std::vector<std::string> seen;
    bool stopped = pp_forEachIdentifier("1 + a + b", [&](const char* b, const char* e) {
        seen.emplace_back(b, e);
        return false;
    });
    EXPECT_TRUE(stopped);
    EXPECT_EQ(seen, std::vector<std::string>{"a"});
    EXPECT_FALSE(pp_forEachIdentifier("1 + 'x' \"y\"", [](const char*, const char*) { return false; }));
}

}  // namespace
