#include "projtest.h"

#include "database/kdbr.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

ScratchDir::ScratchDir()
{
    const char* tmp = getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/kwproj-XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
    path_ = name.data();
}

ScratchDir::~ScratchDir()
{
    std::string cmd = "rm -rf '" + path_ + "'";
    if (system(cmd.c_str()) != 0) {
    }
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        std::string cmd = "mkdir -p '" + path.substr(0, slash) + "'";
        if (system(cmd.c_str()) != 0) throw std::runtime_error("mkdir failed");
    }
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::set<std::string> entityNames(const std::string& db)
{
    std::set<std::string> names;
    if (kdbrSetInput(db.c_str()) != KDBR_OK) return names;
    uint32_t n = 0;
    kdbrEntityCount(&n);
    for (uint32_t i = 1; i <= n; ++i)
        if (const char* name = kdbrEntityName(kdbrEntityGet(i))) names.insert(name);
    kdbrReset();
    return names;
}
