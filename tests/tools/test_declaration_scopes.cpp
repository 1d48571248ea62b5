// Whether a name is a class or a namespace, and which scope a declaration
// belongs to, read back after a real kenc run: the keywords and qualifiers
// the code wrote decide, so every order of a fixture's files gives the same
// entities and references.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/dbfacts.h"
#include "support/kenctest.h"

namespace {

struct Fixture {
    const char* title;
    std::map<std::string, std::string> files;
    // Facts (entityFactsOf and factsOf) that must hold, and facts that must not.
    std::vector<std::string> facts;
    std::vector<std::string> never;
};

const Fixture kFixtures[] = {
    {"an alias that shares another file's class name is no definition of that class",
     {{"base.h", "struct Base {\n  int size;\n};\nstruct Legacy {\n  int n;\n};\n"},
      {"alias.h", "namespace lib {\nstruct Impl {\n  int n;\n};\n}\nusing Base = lib::Impl;\n"},
      {"old.h", "namespace lib {\nstruct Impl;\n}\ntypedef lib::Impl Legacy;\n"}},
     {"Typedef Type Base@alias.h", "alias.h Define Base@alias.h", "Typedef Type Legacy@old.h",
      "old.h Define Legacy@old.h", "Struct Type Base@base.h", "Struct Type Legacy@base.h"},
     {"alias.h Define Base@base.h", "old.h Define Legacy@base.h"}},
    {"nested enums of one name in two classes are two enums, each with its own enumerators",
     {{"a.h", "class A {\n public:\n  enum Mode { a1 };\n};\n"},
      {"b.h", "class B {\n public:\n  enum Mode { b1 };\n};\n"}},
     {"Public Member Enum Type A::Mode@a.h", "Public Member Enum Type B::Mode@b.h", "A@a.h Class Define A::Mode@a.h",
      "B@b.h Class Define B::Mode@b.h", "A::Mode@a.h Define a1@a.h", "B::Mode@b.h Define b1@b.h"},
     {"A::Mode@a.h Define b1@b.h", "B::Mode@b.h Define a1@a.h"}},
};

std::string joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& x : v) s += (s.empty() ? "" : " ") + x;
    return s;
}

TEST(DeclarationScopes, KeywordsAndQualifiersDecideInEveryFileOrder)
{
    for (const Fixture& f : kFixtures) {
        std::vector<std::string> names;
        for (const auto& file : f.files) names.push_back(file.first);
        std::set<std::string> first;
        std::string firstOrder;
        for (const std::vector<std::string>& order : ordersOf(names)) {
            std::string title = std::string(f.title) + " (files " + joined(order) + ")";
            TempDir dir;
            for (const auto& file : f.files) spit(dir.file(file.first), file.second);
            std::vector<std::string> args = {"-q", "-db", "facts"};
            args.insert(args.end(), order.begin(), order.end());
            RunResult r = runProgram("kenc", args, dir.path());
            ASSERT_EQ(r.status, 0) << title << "\n" << r.out;
            std::set<std::string> facts = entityFactsOf(dir.file("facts.kdb"));
            for (const std::string& s : factsOf(dir.file("facts.kdb"))) facts.insert(s);
            std::string all;
            for (const std::string& s : facts) all += "  " + s + "\n";
            for (const std::string& want : f.facts) EXPECT_TRUE(facts.count(want)) << title << ": " << want << "\n" << all;
            for (const std::string& bad : f.never) EXPECT_FALSE(facts.count(bad)) << title << ": " << bad << "\n" << all;
            if (firstOrder.empty()) {
                first = facts;
                firstOrder = joined(order);
                continue;
            }
            std::string diff;
            for (const std::string& s : facts)
                if (!first.count(s)) diff += "  only here: " + s + "\n";
            for (const std::string& s : first)
                if (!facts.count(s)) diff += "  only in " + firstOrder + ": " + s + "\n";
            EXPECT_TRUE(diff.empty()) << title << ": facts differ\n" << diff;
        }
    }
}

}  // namespace
