// The standard library templates whose objects C++ code reaches others
// through: the analyzer, which records what a file shows, and the
// resolver, which decides once every file is read, must agree on them.
#ifndef KENWISE_DATABASE_CPPLIB_H
#define KENWISE_DATABASE_CPPLIB_H

#include <string_view>

// Containers of one element type, their first argument: "[]" reaches one
// (a range-for's element stands for range[i] alike), "." their own members.
inline bool cppIsElementContainer(std::string_view name)
{
    static const char* const kNames[] = {"vector", "deque", "array",    "list",          "forward_list",
                                         "set",    "multiset", "unordered_set", "unordered_multiset"};
    for (const char* n : kNames)
        if (name == n) return true;
    return false;
}

// Templates whose "->" reaches an object of their first argument's type.
inline bool cppIsSmartPointer(std::string_view name)
{
    static const char* const kNames[] = {"unique_ptr",    "shared_ptr", "auto_ptr",     "scoped_ptr",
                                         "intrusive_ptr", "linked_ptr", "scoped_refptr"};
    for (const char* n : kNames)
        if (name == n) return true;
    return false;
}

#endif
