// Shared by the C++ measures against clang (cpp_*_bench.cpp): the truth
// files' rows and the source lines the listings show.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace cppgtest {

// The rows of a truth file, each split at its tabs.
inline std::vector<std::vector<std::string>> readRows(const char* path)
{
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path);
    std::string row, cell;
    while (std::getline(in, row)) {
        std::istringstream s(row);
        rows.emplace_back();
        while (std::getline(s, cell, '\t')) rows.back().push_back(cell);
    }
    return rows;
}

// Line `line` of `file` without its indentation, cut to a listing's width.
inline std::string sourceLine(const std::string& file, unsigned line)
{
    std::ifstream in(file);
    std::string text;
    for (unsigned i = 0; i < line && std::getline(in, text); ++i) {
    }
    size_t a = text.find_first_not_of(" \t");
    return a == std::string::npos ? "" : text.substr(a, 110);
}

}  // namespace cppgtest
