#include "database/kdbw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The switch is bound once per process: this program turns it on through
// the environment before the writer registers it.
TEST(KdbwTrace, FileEndPrintsCounts)
{
    setenv("DEBUG_kdbw_trace", "1", 1);
    kdbInit();
    kdbwReset();
    KdbwEntity* file = kdbwFileBegin("src/t.c", KDB_ENT_CODE_FILE);
    KdbwEntity* f = kdbwEntityAdd("f", nullptr, "", KDB_ENT_FUNCTION, nullptr, 0);
    kdbwReferenceAdd(file, KDB_REF_DEFINE, KDB_REF_DEFINEIN, f, 1, 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, kdbwFileEnd(0));
    // Pool: "t.c", "src/t.c", "f", "" with their NULs.
    EXPECT_EQ("Kdbw: ents=2  refs=2  aux=15\n", testing::internal::GetCapturedStdout());
    kdbwReset();
}

}  // namespace
