// Scratch files of the fuzz targets: one fresh folder per process under
// TMPDIR (else /tmp), the tests' own kind, removed with the files it holds
// when the process ends, so that no run leaves fixed names behind.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "../../common/testfs.h"

namespace fuzzscratch {

inline std::string& dir()
{
    static std::string d;
    return d;
}

// The folder, made on the first call; true on that call only. It goes with
// all it holds when the process ends.
inline bool begin(const char* prefix)
{
    if (!dir().empty()) return false;
    static testfs::TempFolder folder(std::string(prefix) + ".");
    dir() = folder.path();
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
