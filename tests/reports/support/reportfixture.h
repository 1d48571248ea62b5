// A small project database written by the database writer, with metric
// values from the metrics module, for the report tests:
//
//   /src/proj/main.c  includes util.h; macro MAX; function main (parameter
//                     argc, local i) calls helper twice and printf once,
//                     sets and uses counter, uses MAX.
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

namespace reporttest {

// Writes the fixture database to path; false when the writer failed.
bool writeFixtureDatabase(const std::string &path);

// Writes a database of one code file holding the given number of functions
// named f0001, f0002, ... (for progress counts); false on failure.
bool writeFunctionsDatabase(const std::string &path, int functions);

}  // namespace reporttest

#endif
