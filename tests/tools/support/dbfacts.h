// What a C++ project's database says of its classes and functions, as a set
// of texts that tests compare: the facts of one fixture analysed in several
// file orders must be the same set.
#ifndef KENWISE_TESTS_TOOLS_DBFACTS_H
#define KENWISE_TESTS_TOOLS_DBFACTS_H

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

struct KdbrEntity;

// A class-like or function entity as "ns::Outer::Name@file" (a function by
// its long name, with its parameter list), the file being the one of the
// block that holds it ("?" for an unknown or unresolved entity).
std::string label(KdbrEntity* e);

// "A -> B" for every base of a resolved class (through the class browser's
// query), "A <- B" for every class derived from one (its Derive references),
// "fn F" for every function entity of the list, "F calls G" for every call a
// resolved function makes, "listed C" for every class the class browser
// lists.
std::set<std::string> factsOf(const std::string& db);

// One case of a fixture table: a few files, the facts that must hold once
// they are analysed, and the facts that must not.
struct FactsFixture {
    const char* title;
    std::map<std::string, std::string> files;
    std::vector<std::string> facts;
    std::vector<std::string> never;
};

// Analyses the files (name -> text) with kenc in every order of their names
// (all of them up to four files, else the name order and its reverse) and
// expects, in each order, the facts wanted and none of those never wanted,
// and the same facts in every order. extra, if given, adds facts of its own
// read from the database.
void expectFactsInEveryOrder(const std::string& title, const std::map<std::string, std::string>& files,
                             const std::vector<std::string>& wanted, const std::vector<std::string>& never,
                             std::set<std::string> (*extra)(const std::string& db) = nullptr);

// "<kind> <label>" for every entity that is no file, macro, local object or
// parameter, and "<label> <reference kind> <label>" for every forward
// reference of such an entity or of a file: what the locator lists and
// where each declaration was recorded.
std::set<std::string> entityFactsOf(const std::string& db);

// "F calls G const" for each call a resolved function makes of a const
// member function, so that the facts tell a member's const overload from
// the other.
std::set<std::string> constCallsOf(const std::string& db);

// Every order of the names (all of them up to four names, else the sorted
// order and its reverse): the orders in which a fixture's files are analysed.
std::vector<std::vector<std::string>> ordersOf(std::vector<std::string> names);

// Writes the files (name -> text) into a new folder for every order of their
// names (ordersOf) and analyses them with kenc into "facts.kdb" there, the
// files named in unlisted left on disk but out of the sources; then calls
// check with the folder and a title naming the order.
void inEveryFileOrder(const std::string& title, const std::map<std::string, std::string>& files,
                      const std::vector<std::string>& unlisted,
                      const std::function<void(const std::string& dir, const std::string& where)>& check);

#endif
