// Shared by the C++ measures against clang (cpp_*_bench.cpp): the truth
// files' rows, the source lines the listings show and where a macro's use
// ends.
#pragma once

#include <cctype>
#include <fstream>
#include <map>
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

// The line that ends a macro's use whose name stands at (line, column), both
// from 1: its closing parenthesis, past strings, characters and comments (the
// name itself where no argument list follows). The database records every
// call a use makes, in its arguments or its macro's body, there, at that
// parenthesis; clang places them at the macro's name.
class UseEnds {
public:
    unsigned end(const std::string& file, unsigned line, unsigned column)
    {
        auto& text = files_[file];
        if (text.empty()) {
            std::ifstream in(file);
            for (std::string l; std::getline(in, l);) text.push_back(l);
        }
        if (line == 0 || line > text.size()) return line;
        size_t i = line - 1, j = column ? column - 1 : 0;
        auto at = [&]() { return j < text[i].size() ? text[i][j] : '\n'; };
        auto next = [&]() {
            if (++j > text[i].size()) {
                if (i + 1 >= text.size()) return false;
                ++i, j = 0;
            }
            return true;
        };
        while ((isalnum(static_cast<unsigned char>(at())) || at() == '_') && next()) {
        }
        // Blanks and comments may stand between the name and its arguments.
        for (;;) {
            if (isspace(static_cast<unsigned char>(at()))) {
                if (!next()) return line;
            } else if (at() == '/' && j + 1 < text[i].size() && text[i][j + 1] == '*') {
                next();
                while (next() && !(at() == '*' && j + 1 < text[i].size() && text[i][j + 1] == '/')) {
                }
                next();
                next();
            } else {
                break;
            }
        }
        if (at() != '(') return line;
        int depth = 0;
        do {
            char c = at();
            if (c == '"' || c == '\'') {
                while (next() && at() != c)
                    if (at() == '\\') next();
            } else if (c == '/' && j + 1 < text[i].size() && text[i][j + 1] == '/') {
                j = text[i].size();
            } else if (c == '/' && j + 1 < text[i].size() && text[i][j + 1] == '*') {
                next();
                while (next() && !(at() == '*' && j + 1 < text[i].size() && text[i][j + 1] == '/')) {
                }
                next();
            } else if (c == '(') {
                depth++;
            } else if (c == ')' && --depth == 0) {
                return unsigned(i + 1);
            }
        } while (next());
        return line;
    }

private:
    std::map<std::string, std::vector<std::string>> files_;
};

}  // namespace cppgtest
