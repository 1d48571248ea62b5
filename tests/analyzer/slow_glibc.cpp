// Corpus run: every .c file of the glibc sources goes through the whole
// analyzer chain (preprocessor, lexer, scanner, parser, recorder, writer).
// Each file must finish; the run prints files per second and how many files
// made the scanner's guard drop a token ("REJECT").
//
// One command: bench/glibc-corpus.sh (needs `apt-get install glibc-source`;
// the script unpacks /usr/src/glibc/glibc-*.tar.xz and points
// KENWISE_GLIBC_DIR at the tree).
#include "analyzer/asm.h"
#include "analyzer/decl.h"
#include "analyzer/eval.h"
#include "analyzer/incl.h"
#include "analyzer/lex.h"
#include "analyzer/macro.h"
#include "analyzer/met.h"
#include "analyzer/pars.h"
#include "analyzer/pp.h"
#include "analyzer/pphooks.h"
#include "analyzer/scan.h"
#include "analyzer/type.h"
#include "database/kdbw.h"
#include "test_parse_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(GlibcCorpus, EveryCFileFinishes)
{
    const char* dir = std::getenv("KENWISE_GLIBC_DIR");
    if (!dir || !fs::is_directory(dir))
        GTEST_SKIP() << "KENWISE_GLIBC_DIR is not set to an unpacked glibc tree; run "
                        "bench/glibc-corpus.sh";
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file() && e.path().extension() == ".c") files.push_back(e.path().string());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    ::setenv("DEBUG_scan_reject", "1", 1);
    parsetest::startModules();

    std::string db = std::string(KENWISE_BUILD_DIR) + "/glibc-corpus.kdb";
    ASSERT_EQ(kdbwSetOutput(db.c_str()), 0);
    ppSetProgress(0, nullptr);
    inclBegin();
    const std::string root(dir);
    for (const char* sub : {"include", "", "sysdeps/unix/sysv/linux", "sysdeps/generic"})
        inclProjectAddPath((root + (*sub ? "/" : "") + sub).c_str());
    macroGlobalBegin();
    macroGlobalDefine("_LIBC 1");
    metBegin();

    size_t rejected = 0, unreadable = 0;
    std::vector<std::string> rejectedFiles;
    auto start = std::chrono::steady_clock::now();
    for (const std::string& path : files) {
        testing::internal::CaptureStdout();
        inclFileBegin();
        macroFileBegin();
        if (ppFile(path.c_str()) == 0) {
            declContextEnter(declFile(path.c_str()));
            parsFile();
            declContextExit(0);
        } else {
            ++unreadable;
        }
        inclFileEnd();
        macroFileEnd();
        scanReset();
        std::string out = testing::internal::GetCapturedStdout();
        if (out.find("REJECT") != std::string::npos) {
            ++rejected;
            if (rejectedFiles.size() < 20) rejectedFiles.push_back(path);
        }
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    inclEnd();
    macroGlobalEnd();
    kdbwClose();
    std::printf("glibc corpus: %zu files in %.1f s (%.1f files/s), %zu with REJECT, %zu unreadable\n", files.size(),
                secs, files.size() / (secs > 0 ? secs : 1), rejected, unreadable);
    for (const std::string& f : rejectedFiles) std::printf("  REJECT in %s\n", f.c_str());
    EXPECT_EQ(unreadable, 0u);
}
