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

#include <cstdint>
#include <string>
#include <vector>

#include "database/kdbw.h"

namespace reporttest {

// Writes the fixture database to path; false when the writer failed.
bool writeFixtureDatabase(const std::string& path);

// Writes a database of one code file holding the given number of functions
// named f0001, f0002, ... (for progress counts); false on failure.
bool writeFunctionsDatabase(const std::string& path, int functions);
// The same with the given function names, in this order.
bool writeFunctionsDatabase(const std::string& path, const std::vector<std::string>& names);
// A global object counter and a function helper, each declared in
// folder/api.h (lines 3 and 4), whose block holds them, and defined in
// folder/impl.c (lines 7 and 8), whose entities of the same names are
// linked to them; nothing uses either.
bool writeSplitDefinitionDatabase(const std::string& path, const std::string& folder);
// A database without files.
bool writeEmptyDatabase(const std::string& path);

// The steps the writers above are made of, for tests that build databases
// of their own. beginWrite readies the writer and the metrics for a new
// database at path (false when it cannot be created); endWrite closes it
// (false when the writer failed). Per file, feedLines gives the metrics the
// make-up of its lines, one letter a line: 'c' code, 'm' comment, 'b' code
// and comment, ' ' blank; ref records a reference of a to b with its
// reverse.
bool beginWrite(const std::string& path);
bool endWrite(void);
void feedLines(const char* layout);
void ref(KdbwEntity* a, int kind, KdbwEntity* b, uint32_t line, uint32_t col = 1);

// Opens a database through the access layer for the report modules, and
// closes it; false when it cannot be opened.
bool openDatabase(const std::string& path);
void closeDatabase(void);

}  // namespace reporttest

#endif
