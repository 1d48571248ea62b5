// Stand-in for the engine's database entry: straight on the access layer.
#include "gui/main/enginestandin.h"

#include "database/pw.h"
#include "database/pwclass.h"

namespace {
// Set only once pwDbOpen returns PW_OK and cleared on close; closing and class counting do nothing
// without it.
bool g_open = false;
}

int OpentheDatabase(const char *fileName, const char **errorText)
{
    if (!fileName)
        return 0;
    // The current database goes before the new open is tried, so a failed open leaves none open. A
    // null name returns earlier and keeps the current one.
    mainDbClose();
    int language = 0;
    int rc = pwDbOpen(fileName, &language, nullptr);
    if (rc == PW_OK) {
        g_open = true;
        if (errorText)
            *errorText = nullptr;
        return 1;
    }
    if (errorText)
        *errorText = rc == PW_BADFORMAT ? "The file is not a readable Kenwise database"
                                        : "Unable to Open Given Database File";
    return 0;
}

void mainDbClose(void)
{
    if (!g_open)
        return;
    pwDbClose();
    g_open = false;
}

void mainiDbClose(void)
{
    mainDbClose();
}

int mainiClassCount(void)
{
    if (!g_open)
        return 0;
    int count = 0;
    KdbrEntity **array = nullptr;
    // The list itself is not used here, just the count, which starts at 0.
    pwclassList(&count, &array);
    return count;
}
