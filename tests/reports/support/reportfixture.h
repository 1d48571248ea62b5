// A small project database written by the database writer, with metric
// values from the metrics module, for the report tests:
//
//   /src/proj/main.c  includes stdio.h (not in the project) and util.h;
//                     macro MAX; function main (parameter argc, local i)
//                     calls helper twice and printf once, sets and uses
//                     counter, uses MAX.
//   /src/proj/util.c  includes util.h; globals counter (used) and
//                     unused_obj; functions helper (parameter n; uses and
//                     modifies counter), abc, a_function_name_of_25_chr and
//                     an_even_longer_function_name_x (never called), static
//                     function spare (never called).
//   /src/proj/util.h  typedef ABC (type "int"), struct point, a declaration
//                     of counter.
#ifndef KENWISE_TESTS_REPORTS_REPORTFIXTURE_H
#define KENWISE_TESTS_REPORTS_REPORTFIXTURE_H

#include <string>
#include <vector>

namespace reporttest {

// Writes the fixture database to path; false when the writer failed.
bool writeFixtureDatabase(const std::string &path);

// Writes a database of one code file holding the given number of functions
// named f0001, f0002, ... (for progress counts); false on failure.
bool writeFunctionsDatabase(const std::string &path, int functions);
// The same with the given function names, in this order.
bool writeFunctionsDatabase(const std::string &path, const std::vector<std::string> &names);
// A database without files.
bool writeEmptyDatabase(const std::string &path);

// Opens a database through the access layer for the report modules, and
// closes it; false when it cannot be opened.
bool openDatabase(const std::string &path);
void closeDatabase(void);

}  // namespace reporttest

#endif
