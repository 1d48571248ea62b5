// libFuzzer target over the project file reader: every input is written as a
// project file and opened by the project model, every setting is read back,
// and the same bytes are read again as a compiler definition. Built by
// scripts/fuzz.sh (KENWISE_FUZZ); run: bash scripts/fuzz.sh fuzz_project
#include "foundation/mem.h"
#include "project/comp.h"
#include "project/cpars.h"
#include "project/proj.h"
#include "tests/analyzer/fuzz/fuzz_scratch.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// A null text is accepted because an unset setting is handed out as null, so only a non-null
// pointer has to reach readable memory.
void fuzz_touch(const char* text)
{
    // Reads every byte of a setting, so that a dangling text shows.
    if (text) (void)std::strlen(text);
}

void fuzz_touchList(const char** array, int count)
{
    // A negative count, or entries without an array, breaks what a list getter promises, and abort
    // makes libFuzzer record the input as a crash. A null array with a count of 0 passes, since
    // the loop below then reads nothing.
    if (count < 0 || (count && !array)) std::abort();
    for (int i = 0; i < count; ++i) fuzz_touch(array[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The project model is initialised only on calls where begin returns true; on the others it
    // goes on with the state left by the previous input.
    if (fuzzscratch::begin("kwfuzzproj")) cparsInit("fuzz");
    std::string path = fuzzscratch::write("p.kdc", data, size);

    // A file the model refuses is a normal outcome, not a finding: the getters are skipped, but
    // the close and the compiler definition load below still run.
    if (cparsProjectOpen(path.c_str()) == 0) {
        const char* text = nullptr;
        // The getters are grouped by signature so that one loop serves each group. A new setting
        // is covered here once its getter joins the table that fits it.
        void (*texts[])(const char**) = {cparsCompilerGet,
                                         cparsDbFilenameGet,
                                         cparsHtmlDirnameGet,
                                         cparsLanguageExtensionsCGet,
                                         cparsLanguageExtensionsCppGet,
                                         cparsMetricsFilenameGet,
                                         cparsSepPrefixGet,
                                         cparsSourceListfileGet,
                                         cparsTextFilenameGet,
                                         cparsWildCardsGet,
                                         cparsVersionGet};
        for (auto get : texts) {
            get(&text);
            fuzz_touch(text);
            // Unlike text, which stays with the model, the resolved path belongs to the caller and
            // is released on every pass. A null text resolves to null, which fuzz_touch skips.
            char* resolved = cparsPathResolve(text);
            fuzz_touch(resolved);
            memFree(resolved, "fuzz_project");
        }
        int value = 0;
        void (*ints[])(int*) = {cparsAnalyzeIncludecacheGet,
                                cparsAnalyzeLocalobjGet,
                                cparsAnalyzeParameterGet,
                                cparsHtmlGet,
                                cparsMemoryGet,
                                cparsMetricsTitlesGet,
                                cparsReportGet,
                                cparsSepGet,
                                cparsTextGet,
                                cparsHtmlOptionGet,
                                cparsHtmlOptionSplitsizeGet,
                                cparsLanguageGet};
        // The numbers are not judged, so this loop finds a fault only if a getter itself
        // misbehaves.
        for (auto get : ints) get(&value);
        const char** array = nullptr;
        int count = 0;
        void (*lists[])(const char***, int*) = {cparsDefinelistGet,
                                                cparsDirectoriesDisabledlistGet,
                                                cparsDirectoriesEnabledlistGet,
                                                cparsIncludelistGet,
                                                cparsSearchlistGet,
                                                cparsSourcelistGet,
                                                cparsSourcelistDisabledGet};
        for (auto get : lists) {
            get(&array, &count);
            fuzz_touchList(array, count);
        }
        // What was read must save and read back.
        std::string saved = fuzzscratch::dir() + "/saved.kdc";
        // A failed save is tolerated, but a file that was saved must open again. Only the return
        // codes are compared, not the settings. The second open replaces the settings, so text and
        // array must not be read after this line.
        if (cparsProjectSave(saved.c_str()) == 0 && cparsProjectOpen(saved.c_str()) != 0) std::abort();
    }
    // Closing here covers accepted and refused files alike, so the settings of one input do not
    // carry over into the next.
    cparsProjectClose();

    CompDefn* defn = nullptr;
    if (comp_defnLoad(path.c_str(), &defn) == 0) comp_defnFree(defn);
    return 0;
}
