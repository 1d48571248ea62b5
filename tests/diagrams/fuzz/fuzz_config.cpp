// libFuzzer target over the view configuration scanner and parser and the
// lookups that read what it built. Built by scripts/fuzz.sh (KENWISE_FUZZ):
//   bash scripts/fuzz.sh fuzz_config -max_total_time=300
//
// The kind word table is built from the access layer's kind records (no
// database is needed for those), so kind selectors evaluate to real sets.
// After each parse every view and subview is asked for keys of every type,
// with and without options and kinds, so that anything the parser left
// half-built or freed shows up under the sanitizers. FUZZ_PARSE_ONLY=1 in the
// environment skips the lookups (parser only, several times faster).

#include "database/pw.h"
#include "diagrams/attrib.h"
#include "diagrams/config.h"
#include "diagrams/device.h"
#include "diagrams/fmt.h"
#include "diagrams/kind.h"
#include "diagrams/main.h"
#include "diagrams/option.h"
#include "diagrams/prop.h"
#include "diagrams/view.h"
#include "foundation/mem.h"

#include <cstdint>
#include <cstdlib>

namespace {

void fuzz_lookups(const ViewConfig* owner, OptionList* options)
{
    static const char* const keys[] = {"Title",
                                       "DeclName",
                                       "Shape",
                                       "Style",
                                       "Entity",
                                       "Relation",
                                       "MainEntity",
                                       "NameLength",
                                       "LocatorKinds",
                                       "LocatorKindsTitles",
                                       "ExcludeEntityList",
                                       "Level",
                                       "Orientation"};
    static const int kinds[] = {0, 57};
    for (const char* key : keys) {
        for (int code : kinds) {
            const PwKind* kind = code ? pwKind(code) : nullptr;
            const char* text = nullptr;
            int number = 0;
            LS* list = nullptr;
            propValueGet(owner, kind, key, options, &text);
            propValueGet(owner, kind, key, options, &number);
            if (propValueGet(owner, kind, key, options, &list) == PROP_OK) lsDestroy(list);
            if (text) {
                char* expanded = attribExpand(text, nullptr, nullptr);
                expanded = fmt_name(fmt_oneLine(expanded), 1, number, 3, " _");
                memFree(expanded, "fuzz");
            }
        }
    }
    LS* words = nullptr;
    if (propValueGet(owner, nullptr, "ExcludeEntityList", options, &words) == PROP_OK) {
        LS* kindsLeft = kindListExcludeKeys(kind_listEval(nullptr, nullptr), words, const_cast<ViewConfig*>(owner),
                                            options, nullptr);
        lsDestroy(kindsLeft);
        lsDestroy(words);
    }
    int spacing = 0;
    for (int n = 0; n <= 24; n++) deviceValueGet(DEVICE_SCREEN, owner, nullptr, options, n, &spacing);
    (void)deviceFontSizeGet(owner, nullptr, options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool started = false;
    if (!started) {
        started = true;
        mainInit();
        attribSignalDbOpen();
        kindSignalDbOpen();
    }
    const char* error = nullptr;
    int rc = configAnalyzeBuffer("fuzz.cfg", reinterpret_cast<const char*>(data), size, &error);
    if ((rc == CONFIG_OK) != (error == nullptr)) std::abort();

    if (std::getenv("FUZZ_PARSE_ONLY")) return 0;
    fuzz_lookups(nullptr, configFileOptions());
    // The first views and subviews are enough to reach every lookup path.
    int budget = 12;
    LS* groups = viewList(nullptr);
    for (LSNODE* g = groups->first; g; g = g->next) {
        Viewlog* group = static_cast<Viewlog*>(g->element);
        for (LSNODE* v = group->views->first; v; v = v->next) {
            ViewConfig* view = static_cast<ViewConfig*>(v->element);
            if (budget-- > 0) fuzz_lookups(view, (budget & 1) ? view->options : nullptr);
            for (LSNODE* s = view->subviews->first; s; s = s->next)
                if (budget-- > 0) fuzz_lookups(static_cast<ViewConfig*>(s->element), view->options);
            (void)viewSubviewFind(view, nullptr, view->options, nullptr);
        }
    }
    lsDestroy(groups);
    LS* mains = viewListMain(nullptr);
    lsDestroy(mains);
    return 0;
}
