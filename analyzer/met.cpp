// Metrics module.
//
// Every line and control token of every analysed file passes through here,
// so the per-line state lives in flat vectors that grow geometrically and are
// cleared (not released) between files: after the first few files nothing is
// allocated any more.
#include "analyzer/met.h"

#include "database/kdbw.h"
#include "foundation/debug.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <vector>

namespace {

// Number of slots in a record's value array; metValue checks ids against it before it indexes.
const int metIds = KDB_METRIC_COUNT;

// Separate bits, because a line can hold code and a comment at once and then counts in both
// totals. No bit set means a blank line.
enum : unsigned char { MET_FLAG_CODE = 1, MET_FLAG_COMMENT = 2 };

struct MetLine {
    unsigned char flags;
    uint32_t lastControl;  // head of the line's control records, 0 = none
};

struct MetControlRec {
    int kind;
    uint32_t next;  // next control record of the same line, 0 = none
};

// One record is either a file, a file's companion or a function, all indexed by the same metric
// ids. In a file record the averaged ids hold running sums over its functions until metFileEnd
// divides them.
struct MetValues {
    uint32_t value[metIds];
    uint32_t companion;  // file records only: the record of per-function maxima
};

// Initial sizes; the arrays then double as needed.
const size_t metLineStep = 1000;
const size_t metControlStep = 500;
const size_t metValuesStep = 100;

int metEnabled = 1;
int metTraceClass = 0;
int metTraceFunction = 0;
int metTraceFile = 0;

std::vector<MetLine> metLines;           // index = line number
std::vector<MetControlRec> metControls;  // index 0 unused
std::vector<MetValues> metRecords;       // index 0 unused
// Also tells met_clearFile how far to wipe metLines, so whatever writes an entry there must raise
// it.
uint32_t metHighest = 0;                 // highest line given since metFile
// Record index of the current file, 0 before the first metFile. It stays set after metFileEnd, so
// the finished file's values can still be read.
uint32_t metCurrentFile = 0;

// The project totals outlive metFile and metReset; metBegin sets them back to zero.
uint32_t metProjectClasses = 0;
uint32_t metProjectFiles = 0;
uint32_t metProjectFunctions = 0;
uint32_t metProjectLines = 0;

inline void met_linesGrow(uint32_t line)
{
    size_t need = static_cast<size_t>(line) + 1;
    if (need <= metLines.size()) return;
    size_t size = std::max({need, metLines.size() * 2, metLineStep});
    metLines.resize(size, MetLine{0, 0});
}

inline void met_raiseHighest(uint32_t line)
{
    if (line > metHighest) metHighest = line;
}

// Appends a zeroed record and returns its index. The vector may move, so references into
// metRecords taken before the call must be taken again.
uint32_t met_valuesAlloc()
{
    if (metRecords.capacity() == 0) metRecords.reserve(metValuesStep);
    metRecords.push_back(MetValues{});
    return static_cast<uint32_t>(metRecords.size() - 1);
}

// Wipes only the entries up to metHighest, as no later one was written. Shrinking the other two
// vectors to one element keeps their capacity and the placeholder at index 0. Record ids of the
// previous file lose their meaning here, because the next file reuses them.
void met_clearFile()
{
    size_t used = std::min(metLines.size(), static_cast<size_t>(metHighest) + 1);
    std::fill(metLines.begin(), metLines.begin() + static_cast<std::ptrdiff_t>(used), MetLine{0, 0});
    metHighest = 0;
    metControls.resize(1);
    metRecords.resize(1);
    metCurrentFile = 0;
}

// Swapping with an empty temporary gives the memory back, which clear() would not do.
template <typename T> void met_release(std::vector<T>& v) { std::vector<T>().swap(v); }

// Rounds to nearest, halves upward: sum 7 over 2 functions gives (14 + 2) / 4 = 4. The 64-bit
// steps keep the doubling from overflowing. The count must not be zero, which metFileEnd checks
// before calling.
uint32_t met_roundedAverage(uint32_t sum, uint32_t count)
{
    return static_cast<uint32_t>((2 * static_cast<uint64_t>(sum) + count) / (2 * static_cast<uint64_t>(count)));
}

}  // namespace

// The database writer reads the values through this table, so that the
// database layer needs nothing of the analyzer.
static void met_connectWriter()
{
    // Static, so that the address handed over stays valid after this function returns.
    static const KdbwMetrics metrics = {metValue, metMaxValue, metProjectValue};
    kdbwMetricsSet(&metrics);
}

void metInit(void)
{
    static bool registered = false;
    if (registered) return;
    registered = true;
    met_connectWriter();
    debugRegister("met", "class", DEBUG_TYPE_BOOL, &metTraceClass);
    debugRegister("met", "function", DEBUG_TYPE_BOOL, &metTraceFunction);
    debugRegister("met", "file", DEBUG_TYPE_BOOL, &metTraceFile);
}

void metBegin(void)
{
    if (!metEnabled) return;
    metProjectClasses = 0;
    metProjectFiles = 0;
    metProjectFunctions = 0;
    metProjectLines = 0;
}

void metEnd(void) {}

// Connects the writer even while metrics are disabled. Once the records are released, metValue
// answers 0 for ids handed out earlier, and metFile or metControl sets up the placeholders again.
void metReset(void)
{
    met_connectWriter();
    if (!metEnabled) return;
    metCurrentFile = 0;
    metHighest = 0;
    met_release(metLines);
    met_release(metControls);
    met_release(metRecords);
}

void metSetEnabled(int enabled) { metEnabled = enabled ? 1 : 0; }

// Flags accumulate over several calls for one line. A call with neither flag still raises the
// highest line, so trailing blank lines are counted.
void metLine(uint32_t line, int comment, int code)
{
    if (!metEnabled) return;
    met_linesGrow(line);
    unsigned char flags = 0;
    if (code) flags |= MET_FLAG_CODE;
    if (comment) flags |= MET_FLAG_COMMENT;
    metLines[line].flags |= flags;
    met_raiseHighest(line);
}

void metControl(uint32_t line, int kind)
{
    if (!metEnabled) return;
    met_linesGrow(line);
    // Index 0 must be occupied before a real record is added, since 0 ends a chain.
    if (metControls.empty()) {
        metControls.reserve(metControlStep);
        metControls.push_back(MetControlRec{0, 0});
    }
    uint32_t index = static_cast<uint32_t>(metControls.size());
    metControls.push_back(MetControlRec{kind, metLines[line].lastControl});
    metLines[line].lastControl = index;
    met_raiseHighest(line);
}

void metClass(const char* name)
{
    ++metProjectClasses;
    if (metTraceClass) printf("Met: Class '%s'\n", name ? name : "");
}

// Must come before the file's lines, controls and functions, as it discards the state they are
// kept in. After clearing, the file gets record 1 and its companion record 2, so functions start
// at 3.
uint32_t metFile(void)
{
    if (!metEnabled) return 0;
    if (metControls.empty()) metControls.push_back(MetControlRec{0, 0});
    if (metRecords.empty()) met_valuesAlloc();
    met_clearFile();
    uint32_t file = met_valuesAlloc();
    uint32_t companion = met_valuesAlloc();
    metRecords[file].companion = companion;
    metCurrentFile = file;
    ++metProjectFiles;
    return file;
}

// Call once per file, after its last metFunction: the sums are turned into averages in place, and
// the line count is added to the project.
void metFileEnd(const char* fileName)
{
    if (!metEnabled || metCurrentFile == 0) return;
    met_linesGrow(metHighest);
    uint32_t blank = 0, code = 0, comment = 0;
    for (uint32_t line = 1; line <= metHighest; ++line) {
        unsigned char flags = metLines[line].flags;
        if (flags == 0) ++blank;
        if (flags & MET_FLAG_CODE) ++code;
        if (flags & MET_FLAG_COMMENT) ++comment;
    }
    MetValues& file = metRecords[metCurrentFile];
    file.value[KDB_METRIC_LINES_BLANK] += blank;
    file.value[KDB_METRIC_LINES_CODE] += code;
    file.value[KDB_METRIC_LINES_COMMENT] += comment;
    file.value[KDB_METRIC_LINES] = metHighest;
    metProjectLines += metHighest;
    uint32_t functions = file.value[KDB_METRIC_COUNT_FUNCTIONS];
    if (functions > 0) {
        for (int id = KDB_METRIC_AVG_CYCLOMATIC; id <= KDB_METRIC_AVG_LINES_COMMENT; ++id)
            file.value[id] = met_roundedAverage(file.value[id], functions);
    }
    // Copying the averages and the function count lets metMaxValue answer for those ids too, next
    // to the maxima.
    MetValues& companion = metRecords[file.companion];
    for (int id = KDB_METRIC_AVG_CYCLOMATIC; id <= KDB_METRIC_AVG_LINES_COMMENT; ++id)
        companion.value[id] = file.value[id];
    companion.value[KDB_METRIC_COUNT_FUNCTIONS] = file.value[KDB_METRIC_COUNT_FUNCTIONS];

    if (metTraceFile) {
        printf("Met: File '%s'\n", fileName ? fileName : "");
        printf("Met:   Lines=%" PRIu32 "\n", file.value[KDB_METRIC_LINES]);
        printf("Met:   Avg Lines=%" PRIu32 ",%" PRIu32 ",%" PRIu32 "\n", file.value[KDB_METRIC_AVG_LINES],
               file.value[KDB_METRIC_AVG_LINES_CODE], file.value[KDB_METRIC_AVG_LINES_COMMENT]);
        printf("Met:   Avg Cyclo=%" PRIu32 ",%" PRIu32 ",%" PRIu32 "\n", file.value[KDB_METRIC_AVG_CYCLOMATIC],
               file.value[KDB_METRIC_AVG_CYCLOMATIC_MODIFIED], file.value[KDB_METRIC_AVG_CYCLOMATIC_STRICT]);
    }
}

// Reads the lines and controls recorded so far, so they must be reported before this call. Returns
// 0 when disabled or before any metFile.
uint32_t metFunction(uint32_t first, uint32_t last, const char* name)
{
    if (!metEnabled || metCurrentFile == 0) return 0;
    // An end before the start stands for an unknown end: the function then runs to the highest
    // line seen, or covers just its first line.
    if (last < first) last = metHighest >= first ? metHighest : first;
    met_linesGrow(last);
    met_raiseHighest(last);

    uint32_t index = met_valuesAlloc();
    MetValues& fn = metRecords[index];
    uint32_t blank = 0, code = 0, comment = 0;
    // Each count starts at 1 for the path without branches. One IF, one AND, one SWITCH and three
    // CASE controls give cyclo 5, modified 3 and strict 6: modified counts the switch once in
    // place of its cases, and strict adds the logical operators.
    uint32_t cyclo = 1, modified = 1, strict = 1;
    for (uint32_t line = first;; ++line) {
        const MetLine& entry = metLines[line];
        if (entry.flags == 0) ++blank;
        if (entry.flags & MET_FLAG_CODE) ++code;
        if (entry.flags & MET_FLAG_COMMENT) ++comment;
        for (uint32_t c = entry.lastControl; c != 0; c = metControls[c].next) {
            switch (metControls[c].kind) {
            case MET_CONTROL_AND:
            case MET_CONTROL_OR: ++strict; break;
            case MET_CONTROL_CASE:
                ++cyclo;
                ++strict;
                break;
            case MET_CONTROL_SWITCH: ++modified; break;
            case MET_CONTROL_FOR:
            case MET_CONTROL_IF:
            case MET_CONTROL_WHILE:
                ++cyclo;
                ++modified;
                ++strict;
                break;
            default: break;
            }
        }
        // Leaving on equality, not with a <= condition, ends the loop even if last is the largest
        // uint32_t.
        if (line == last) break;
    }
    fn.value[KDB_METRIC_CYCLOMATIC] = cyclo;
    fn.value[KDB_METRIC_CYCLOMATIC_MODIFIED] = modified;
    fn.value[KDB_METRIC_CYCLOMATIC_STRICT] = strict;
    fn.value[KDB_METRIC_LINES] = last - first + 1;
    fn.value[KDB_METRIC_LINES_BLANK] = blank;
    fn.value[KDB_METRIC_LINES_CODE] = code;
    fn.value[KDB_METRIC_LINES_COMMENT] = comment;

    // The function's ids 10..16 add into the file's 0..6 and raise the
    // companion's maxima. (References into metRecords are taken again: the
    // allocation above may have moved the vector.)
    MetValues& file = metRecords[metCurrentFile];
    MetValues& companion = metRecords[file.companion];
    const MetValues& f = metRecords[index];
    ++file.value[KDB_METRIC_COUNT_FUNCTIONS];
    // Relies on the averaged ids and the function ids running in the same order. Cyclomatic values
    // 3 and 8 leave the sum 11 in the file and the maximum 8 in the companion; metFileEnd later
    // makes the 11 an average of 6.
    for (int k = 0; k <= KDB_METRIC_LINES_COMMENT - KDB_METRIC_CYCLOMATIC; ++k) {
        uint32_t v = f.value[KDB_METRIC_CYCLOMATIC + k];
        file.value[KDB_METRIC_AVG_CYCLOMATIC + k] += v;
        companion.value[KDB_METRIC_CYCLOMATIC + k] = std::max(companion.value[KDB_METRIC_CYCLOMATIC + k], v);
    }
    ++metProjectFunctions;

    if (metTraceFunction) {
        printf("Met: Function '%s' (%" PRIu32 "-%" PRIu32 ")\n", name ? name : "", first, last);
        printf("Met:   Lines=%" PRIu32 ",%" PRIu32 ",%" PRIu32 "\n", f.value[KDB_METRIC_LINES],
               f.value[KDB_METRIC_LINES_CODE], f.value[KDB_METRIC_LINES_COMMENT]);
        printf("Met:   Cyclo=%" PRIu32 ",%" PRIu32 ",%" PRIu32 "\n", f.value[KDB_METRIC_CYCLOMATIC],
               f.value[KDB_METRIC_CYCLOMATIC_MODIFIED], f.value[KDB_METRIC_CYCLOMATIC_STRICT]);
    }
    return index;
}

// Record 0 is what metFile and metFunction return when they record nothing, so it reads as 0, as
// do ids and records out of range.
uint32_t metValue(uint32_t record, int id)
{
    if (!metEnabled || record == 0 || record >= metRecords.size() || id < 0 || id >= metIds) return 0;
    return metRecords[record].value[id];
}

// A function's record has companion 0, so asking for its maximum gives 0. The id is checked by
// metValue.
uint32_t metMaxValue(uint32_t fileRecord, int id)
{
    if (!metEnabled || fileRecord == 0 || fileRecord >= metRecords.size()) return 0;
    return metValue(metRecords[fileRecord].companion, id);
}

// A file is counted at metFile but its lines only at metFileEnd, so the line total is complete
// after the last file has ended.
uint32_t metProjectValue(int id)
{
    if (!metEnabled) return 0;
    switch (id) {
    case KDB_METRIC_COUNT_CLASSES: return metProjectClasses;
    case KDB_METRIC_COUNT_FILES: return metProjectFiles;
    case KDB_METRIC_COUNT_FUNCTIONS: return metProjectFunctions;
    case KDB_METRIC_LINES: return metProjectLines;
    default: return 0;
    }
}
