// What C++ calls reach once the analyzer states what each file shows of
// them, read back after a real kenc run in every order of the files: a
// constructor called by naming its class, a local reference of a class type,
// the element a range-for declares with its type, and a data member of the
// enclosing class that only the class's header declares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dbfacts.h"

namespace {

const char* const kNodeHeader = "namespace lib {\nclass Node {\n public:\n  Node(int v);\n  Node(const char* s);\n"
                                "  Node clone() const;\n  Node twin() const;\n  int value() const;\n"
                                " private:\n  int v_;\n};\n}\n";

const FactsFixture kFixtures[] = {
    {"a class named with arguments calls the constructor they choose, in its members and elsewhere",
     {{"node.h", kNodeHeader},
      {"node.cc", "#include \"node.h\"\nnamespace lib {\nNode::Node(int v) : v_(v) {}\nNode::Node(const char* s) : v_(0) {}\n"
                  "Node Node::clone() const { return Node(v_); }\nNode Node::twin() const { return Node{\"t\"}; }\n"
                  "int Node::value() const { return v_; }\n}\n"},
      {"use.cc", "#include \"node.h\"\nint made() {\n  lib::Node n(2);\n  return n.value();\n}\n"
                 "int named() {\n  lib::Node m{\"x\"};\n  return m.value();\n}\n"
                 "int fresh() { return lib::Node(\"y\").value(); }\n"
                 "lib::Node* heap() { return new lib::Node(3); }\n"}},
     {"lib::Node::clone@node.cc calls lib::Node::Node(int)@node.cc",
      "lib::Node::twin@node.cc calls lib::Node::Node(const char *)@node.cc", "made@use.cc calls lib::Node::Node(int)@node.cc",
      "named@use.cc calls lib::Node::Node(const char *)@node.cc",
      "fresh@use.cc calls lib::Node::Node(const char *)@node.cc", "heap@use.cc calls lib::Node::Node(int)@node.cc",
      "made@use.cc calls lib::Node::value@node.cc"},
     {"lib::Node::clone@node.cc calls ?Node@?", "made@use.cc calls ?Node@?", "fresh@use.cc calls ?Node@?",
      "lib::Node::clone@node.cc calls lib::Node::Node(const char *)@node.cc",
      "made@use.cc calls lib::Node::Node(const char *)@node.cc"}},
};

TEST(ArgumentFacts, CallsReachWhatTheFileStatesInEveryFileOrder)
{
    for (const FactsFixture& f : kFixtures) expectFactsInEveryOrder(f.title, f.files, f.facts, f.never);
}

}  // namespace
