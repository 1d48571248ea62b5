/*
 * Writes small databases with hand-chosen metrics, entities and references, without analysing any
 * source, and opens databases for reading. Each writer starts with beginWrite and finishes with
 * endWrite. For each source file it first feeds the line and function metrics, then adds the
 * entities and references, because the entities take the record numbers that the metrics calls
 * return. The metrics and database modules are called without a handle, so one database has to be
 * finished before the next is begun.
 */
#include "reports/support/reportfixture.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "analyzer/met.h"
#include "database/kdbkind.h"
#include "database/kdbw.h"
#include "database/pw.h"
#include "foundation/mem.h"

namespace reporttest {

// Line make-up of a file: 'c' code, 'm' comment, 'b' code and comment,
// ' ' blank.
void feedLines(const char* layout)
{
    for (uint32_t i = 0; layout[i]; i++) {
        char c = layout[i];
        metLine(i + 1, c == 'm' || c == 'b', c == 'c' || c == 'b');
    }
}

// The reverse kind is derived from the forward one, so callers name a single kind and the two
// directions cannot disagree.
void ref(KdbwEntity* a, int kind, KdbwEntity* b, uint32_t line, uint32_t col)
{
    kdbwReferenceAdd(a, kind, kdbKindReverse(kind), b, line, col);
}

bool beginWrite(const std::string& path)
{
    // The two init calls run once per process, while the metrics are reset for every database.
    static bool initialised = false;
    if (!initialised) {
        kdbInit();
        kdbfInit();
        initialised = true;
    }
    metReset();
    metBegin();
    // On false a writer returns at once without endWrite. The next beginWrite starts from metReset
    // again.
    return kdbwSetOutput(path.c_str()) == KDBW_OK;
}

bool endWrite(void)
{
    metEnd();
    // The result is kept aside so that the writer is reset whether or not closing succeeded.
    int rc = kdbwClose();
    kdbwReset();
    return rc == KDBW_OK;
}

bool writeFixtureDatabase(const std::string& path)
{
    if (!beginWrite(path)) return false;

    // main.c: 12 lines.
    {
        // The file's metrics record is held until kdbwFileEnd, which ties it to the entities added
        // in between.
        uint32_t rec = metFile();
        feedLines("cc  mcccbcc c");
        metControl(6, MET_CONTROL_IF);
        metControl(7, MET_CONTROL_AND);
        metControl(8, MET_CONTROL_WHILE);
        uint32_t fmain = metFunction(4, 12, "main");
        metFileEnd("/src/proj/main.c");
        KdbwEntity* file = kdbwFileBegin("/src/proj/main.c", KDB_ENT_CODE_FILE);
        // The last argument is the metrics record. Entities without metrics of their own pass 0.
        KdbwEntity* hdr = kdbwEntityAdd("util.h", "util.h", nullptr, KDB_ENT_UNRESOLVED_HEADER_FILE, nullptr, 0);
        KdbwEntity* stdio = kdbwEntityAdd("stdio.h", "stdio.h", nullptr, KDB_ENT_UNRESOLVED_HEADER_FILE, nullptr, 0);
        KdbwEntity* max = kdbwEntityAdd("MAX", "MAX", "10", KDB_ENT_MACRO, nullptr, 0);
        KdbwEntity* mainFn = kdbwEntityAdd("main", "main", "int main(int argc)", KDB_ENT_FUNCTION, nullptr, fmain);
        // Parameters and locals name their function as parent, so mainFn has to be added before
        // them.
        KdbwEntity* argc = kdbwEntityAdd("argc", "main::argc", "int", KDB_ENT_PARAMETER, mainFn, 0);
        KdbwEntity* i = kdbwEntityAdd("i", "main::i", "int", KDB_ENT_LOCAL_OBJECT, mainFn, 0);
        // Unresolved here but defined under the same name in util.c below, as is counter. printf
        // gets no definition in any of the three files.
        KdbwEntity* helper = kdbwEntityAdd("helper", "helper", nullptr, KDB_ENT_UNRESOLVED_FUNCTION, nullptr, 0);
        KdbwEntity* printfFn = kdbwEntityAdd("printf", "printf", nullptr, KDB_ENT_UNRESOLVED_FUNCTION, nullptr, 0);
        KdbwEntity* counter = kdbwEntityAdd("counter", "counter", nullptr, KDB_ENT_UNRESOLVED_OBJECT, nullptr, 0);
        ref(file, KDB_REF_INCLUDE, stdio, 1);
        ref(file, KDB_REF_INCLUDE, hdr, 1, 20);
        ref(file, KDB_REF_DEFINE, max, 2);
        ref(file, KDB_REF_DEFINE, mainFn, 4);
        ref(mainFn, KDB_REF_DEFINE, argc, 4);
        ref(mainFn, KDB_REF_DEFINE, i, 5);
        ref(mainFn, KDB_REF_USE, max, 6);
        ref(mainFn, KDB_REF_CALL, helper, 6);
        ref(mainFn, KDB_REF_CALL, printfFn, 7);
        ref(mainFn, KDB_REF_CALL, helper, 8);
        ref(mainFn, KDB_REF_SET, counter, 9);
        ref(mainFn, KDB_REF_USE, counter, 10);
        ref(mainFn, KDB_REF_USE, argc, 10);
        ref(mainFn, KDB_REF_USE, i, 11);
        // A range of one line, the first of the two blank lines in the layout above.
        kdbwInactiveAdd(3, 3);
        kdbwFileEnd(rec);
    }

    // util.c: 20 lines.
    {
        uint32_t rec = metFile();
        feedLines("c cc cccmc cc cc c cc");
        metControl(7, MET_CONTROL_IF);
        uint32_t fhelper = metFunction(6, 10, "helper");
        uint32_t fabc = metFunction(12, 13, "abc");
        uint32_t fspare = metFunction(15, 16, "spare");
        // The names are exactly 25 and 30 characters long, so a change to either alters what a
        // report has to fit into a column. This function also starts and ends on the same line.
        uint32_t f25 = metFunction(18, 18, "a_function_name_of_25_chr");
        uint32_t f30 = metFunction(20, 21, "an_even_longer_function_name_x");
        metFileEnd("/src/proj/util.c");
        KdbwEntity* file = kdbwFileBegin("/src/proj/util.c", KDB_ENT_CODE_FILE);
        KdbwEntity* hdr = kdbwEntityAdd("util.h", "util.h", nullptr, KDB_ENT_UNRESOLVED_HEADER_FILE, nullptr, 0);
        KdbwEntity* counter = kdbwEntityAdd("counter", "counter", "int", KDB_ENT_GLOBAL_OBJECT, nullptr, 0);
        // Apart from its definition this object gets no reference. The same goes for the static
        // function spare.
        KdbwEntity* unused = kdbwEntityAdd("unused_obj", "unused_obj", "long", KDB_ENT_GLOBAL_OBJECT, nullptr, 0);
        KdbwEntity* helper = kdbwEntityAdd("helper", "helper", "int helper(int n)", KDB_ENT_FUNCTION, nullptr, fhelper);
        KdbwEntity* n = kdbwEntityAdd("n", "helper::n", "int", KDB_ENT_PARAMETER, helper, 0);
        KdbwEntity* abc = kdbwEntityAdd("abc", "abc", "void abc(void)", KDB_ENT_FUNCTION, nullptr, fabc);
        KdbwEntity* spare =
            kdbwEntityAdd("spare", "spare", "static void spare(void)", KDB_ENT_STATIC_FUNCTION, nullptr, fspare);
        KdbwEntity* g25 = kdbwEntityAdd("a_function_name_of_25_chr", "a_function_name_of_25_chr", nullptr,
                                        KDB_ENT_FUNCTION, nullptr, f25);
        KdbwEntity* g30 = kdbwEntityAdd("an_even_longer_function_name_x", "an_even_longer_function_name_x", nullptr,
                                        KDB_ENT_FUNCTION, nullptr, f30);
        ref(file, KDB_REF_INCLUDE, hdr, 1);
        ref(file, KDB_REF_DEFINE, counter, 3);
        ref(file, KDB_REF_DEFINE, unused, 4);
        ref(file, KDB_REF_DEFINE, helper, 6);
        ref(helper, KDB_REF_DEFINE, n, 6);
        ref(helper, KDB_REF_USE, n, 7);
        ref(helper, KDB_REF_USE, counter, 8);
        ref(helper, KDB_REF_MODIFY, counter, 8);
        ref(file, KDB_REF_DEFINE, abc, 12);
        ref(file, KDB_REF_DEFINE, spare, 15);
        ref(file, KDB_REF_DEFINE, g25, 18);
        ref(file, KDB_REF_DEFINE, g30, 20);
        kdbwFileEnd(rec);
    }

    // util.h: 4 lines.
    {
        uint32_t rec = metFile();
        feedLines("mcc c");
        metClass("point");
        metFileEnd("/src/proj/util.h");
        KdbwEntity* file = kdbwFileBegin("/src/proj/util.h", KDB_ENT_CODE_FILE);
        // Differs from the function abc in util.c only by letter case, so the two must stay
        // separate entries.
        KdbwEntity* abcType = kdbwEntityAdd("ABC", "ABC", "int", KDB_ENT_TYPEDEF_TYPE, nullptr, 0);
        KdbwEntity* point = kdbwEntityAdd("point", "point", "struct point", KDB_ENT_STRUCT_TYPE, nullptr, 0);
        KdbwEntity* counter = kdbwEntityAdd("counter", "counter", "extern int", KDB_ENT_UNRESOLVED_OBJECT, nullptr, 0);
        ref(file, KDB_REF_DEFINE, abcType, 2);
        ref(file, KDB_REF_DEFINE, point, 3);
        ref(file, KDB_REF_DECLARE, counter, 5);
        kdbwFileEnd(rec);
    }
    return endWrite();
}

bool writeFunctionsDatabase(const std::string& path, int functions)
{
    std::vector<std::string> names;
    for (int i = 0; i < functions; i++) {
        char name[16];
        // Zero padding makes text order equal to number order up to f9999. Larger numbers get
        // wider, but even the largest int needs only 12 bytes with the "f" and the terminator.
        std::snprintf(name, sizeof name, "f%04d", i + 1);
        names.push_back(name);
    }
    return writeFunctionsDatabase(path, names);
}

bool writeFunctionsDatabase(const std::string& path, const std::vector<std::string>& names)
{
    if (!beginWrite(path)) return false;
    uint32_t rec = metFile();
    // Runs parallel to names: records[i] is the metrics record of names[i].
    std::vector<uint32_t> records;
    uint32_t count = (uint32_t)names.size();
    for (uint32_t i = 0; i < count; i++) {
        metLine(2 * i + 1, 0, 1);
        metLine(2 * i + 2, 0, 1);
    }
    for (uint32_t i = 0; i < count; i++) records.push_back(metFunction(2 * i + 1, 2 * i + 2, names[i].c_str()));
    metFileEnd("/src/many.c");
    KdbwEntity* file = kdbwFileBegin("/src/many.c", KDB_ENT_CODE_FILE);
    for (uint32_t i = 0; i < count; i++) {
        KdbwEntity* f =
            kdbwEntityAdd(names[i].c_str(), names[i].c_str(), nullptr, KDB_ENT_FUNCTION, nullptr, records[i]);
        ref(file, KDB_REF_DEFINE, f, 2 * i + 1);
    }
    kdbwFileEnd(rec);
    return endWrite();
}

// endWrite runs only when beginWrite succeeded. No file is begun in between, so the database
// closes without entities.
bool writeEmptyDatabase(const std::string& path) { return beginWrite(path) && endWrite(); }

bool writeSplitDefinitionDatabase(const std::string& path, const std::string& folder)
{
    if (!beginWrite(path)) return false;
    // The paths are built from the caller's folder, so they can match real files there.
    const std::string impl = folder + "/impl.c", api = folder + "/api.h";
    {
        uint32_t rec = metFile();
        for (uint32_t i = 1; i <= 9; i++) metLine(i, 1, 0);
        metFileEnd(impl.c_str());
        KdbwEntity* file = kdbwFileBegin(impl.c_str(), KDB_ENT_CODE_FILE);
        // Recorded under their unresolved kinds, so that the resolver links
        // them to the header's entities.
        KdbwEntity* counter = kdbwEntityAdd("counter", "counter", "int", KDB_ENT_UNRESOLVED_OBJECT, nullptr, 0);
        KdbwEntity* helper =
            kdbwEntityAdd("helper", "helper", "int helper(void)", KDB_ENT_UNRESOLVED_FUNCTION, nullptr, 0);
        ref(file, KDB_REF_DEFINE, counter, 7);
        ref(file, KDB_REF_DEFINE, helper, 8);
        kdbwFileEnd(rec);
    }
    {
        uint32_t rec = metFile();
        for (uint32_t i = 1; i <= 4; i++) metLine(i, 1, 0);
        metFileEnd(api.c_str());
        KdbwEntity* file = kdbwFileBegin(api.c_str(), KDB_ENT_HEADER_FILE);
        KdbwEntity* counter = kdbwEntityAdd("counter", "counter", "extern int", KDB_ENT_GLOBAL_OBJECT, nullptr, 0);
        KdbwEntity* helper = kdbwEntityAdd("helper", "helper", "int helper(void)", KDB_ENT_FUNCTION, nullptr, 0);
        ref(file, KDB_REF_DECLARE, counter, 3);
        ref(file, KDB_REF_DECLARE, helper, 4);
        kdbwFileEnd(rec);
    }
    return endWrite();
}

bool openDatabase(const std::string& path)
{
    pwInit();
    int language = 0;
    // The language is required as an output argument but not passed on. A result of 0 means the
    // database is open, and closeDatabase ends that.
    return pwDbOpen(path.c_str(), &language, nullptr) == 0;
}

void closeDatabase(void) { pwDbClose(); }

}  // namespace reporttest
