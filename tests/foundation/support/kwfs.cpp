#include "foundation/support/kwfs.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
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
    std::string templ = base + "/fXXXXXX";
    if (!mkdtemp(templ.data()))
        throw std::runtime_error("mkdtemp failed in " + base);
    // Canonical form, so that tests can compare with paths the code derives.
    path_ = std::filesystem::canonical(templ).string();
}

ScratchDir::~ScratchDir()
{
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace kwfs
