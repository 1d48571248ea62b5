#include "foundation/support/kwfs.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

#include <filesystem>

namespace kwfs {

void stdoutToStderr()
{
    fflush(stdout);
    dup2(2, 1);
}

ScratchDir::ScratchDir()
{
    std::string base = std::string(KENWISE_BUILD_DIR) + "/scratch";
    std::filesystem::create_directories(base);
    std::string made = testfs::makeTempDir(base, "f");
    if (made.empty()) throw std::runtime_error("mkdtemp failed in " + base);
    // Canonical form, so that tests can compare with paths the code derives.
    path_ = std::filesystem::canonical(made).string();
}

ScratchDir::~ScratchDir()
{
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> makeKeys(int n)
{
    std::vector<std::string> keys;
    char buf[16];
    for (int i = 0; i < n; i++) {
        snprintf(buf, sizeof buf, "k%05d", i);
        keys.push_back(buf);
    }
    return keys;
}

}  // namespace kwfs
