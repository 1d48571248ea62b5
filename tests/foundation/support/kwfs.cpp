/*
 * Supplies foundation tests with output redirection, self-removing scratch folders and ordered
 * keys.
 */
#include "foundation/support/kwfs.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

#include <filesystem>

namespace kwfs {

void stdoutToStderr()
{
    // Flushing first keeps text already buffered on the old standard output.
    fflush(stdout);
    dup2(2, 1);
}

namespace {

// Where the build keeps its scratch files, made when missing.
std::string scratchBase()
{
    std::string base = std::string(KENWISE_BUILD_DIR) + "/scratch";
    std::filesystem::create_directories(base);
    return base;
}

}  // namespace

ScratchDir::ScratchDir() : TempFolder("f", scratchBase()) {}

std::vector<std::string> makeKeys(int n)
{
    std::vector<std::string> keys;
    char buf[16];
    for (int i = 0; i < n; i++) {
        // Padding to five digits turns 7 into k00007; text order stays numeric through k99999.
        snprintf(buf, sizeof buf, "k%05d", i);
        keys.push_back(buf);
    }
    return keys;
}

}  // namespace kwfs
