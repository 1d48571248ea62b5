// Scratch files of the fuzz targets: one fresh folder per process under
// TMPDIR (else /tmp), made by mkdtemp, removed with the files it holds when
// the process ends, so that no run leaves fixed names behind.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzzscratch {

inline std::string& dir()
{
    static std::string d;
    return d;
}

inline std::vector<std::string>& names()
{
    static std::vector<std::string> n;
    return n;
}

inline void cleanup()
{
    for (const std::string& n : names()) std::remove((dir() + "/" + n).c_str());
    ::rmdir(dir().c_str());
}

// The folder, made on the first call; true on that call only. `files` are
// the names the target writes in it (removed at exit).
inline bool begin(const char* prefix, std::vector<std::string> files)
{
    if (!dir().empty()) return false;
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + ".XXXXXX";
    if (!::mkdtemp(&tmpl[0])) std::abort();
    dir() = tmpl;
    names() = std::move(files);
    std::atexit(cleanup);
    return true;
}

// Writes size bytes as the file `name` of the folder; returns its path.
inline std::string write(const char* name, const uint8_t* data, size_t size)
{
    std::string path = dir() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}

}  // namespace fuzzscratch
