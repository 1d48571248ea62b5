// Shared helpers of the foundation tests.
#ifndef KENWISE_TESTS_FOUNDATION_SUPPORT_KWFS_H
#define KENWISE_TESTS_FOUNDATION_SUPPORT_KWFS_H

#include <string>
#include <vector>

#include "common/testfs.h"

namespace kwfs {

// Sends standard output to standard error, so that a death test can match
// the message a module prints on standard output before it ends the process.
void stdoutToStderr();

// A fresh empty folder below the build tree's scratch area, removed with
// everything in it by the destructor.
class ScratchDir : public testfs::TempFolder {
public:
    ScratchDir();
    std::string operator/(const std::string& name) const { return file(name); }
};

using testfs::readFile;
using testfs::writeFile;

// Keys for the table tests: n texts "k00000", "k00001", ... kept by the
// caller, so that their pointers stay valid and strCmp order equals numeric
// order.
std::vector<std::string> makeKeys(int n);
// A key text as the untyped pointer a table stores.
inline void* K(const std::string& s) { return const_cast<char*>(s.c_str()); }

}  // namespace kwfs

#endif
