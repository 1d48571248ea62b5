/*
 * Exercises path building, file and folder operations, temporary names, directory listings and the
 * aborts for modules that are not initialized. Name functions are checked in two modes: a null
 * output with size 0 asks for a new text that the test frees, while a caller buffer receives the
 * result only if it fits. Tests that touch the disk work in a ScratchDir, whose destructor removes
 * what they leave there. The process-wide TMPDIR setting is put back after use, and the expected
 * aborts run in death-test children.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "foundation/dir.h"
#include "foundation/fil.h"
#include "foundation/mem.h"
#include "foundation/support/kwfs.h"
#include "foundation/sysfile.h"

using kwfs::ScratchDir;

namespace {

// A new text from an out-parameter operation, released after the copy.
template <class Fn> std::string fresh(Fn fn)
{
    // Starting from null with size 0 makes the operation allocate. The lambda must pass this
    // pointer's address on, because the text comes back through it.
    char* out = nullptr;
    char* got = fn(&out);
    // The return value and the out-parameter must name the same text, since only out is freed
    // below.
    EXPECT_EQ(got, out);
    std::string s = out ? out : "(null)";
    memFree(out, "test");
    return s;
}

std::string nameOf(const char* dir, const char* path, const char* ext)
{
    return fresh([&](char** out) { return filName(dir, path, ext, out, 0); });
}

std::string stdOf(const char* path, bool isFile)
{
    // Here the null buffer is passed by value, so the new text comes back only as the return value
    // and must be freed from there.
    char* s = filNameStd(path, isFile, nullptr, 0);
    std::string r = s ? s : "(null)";
    memFree(s, "test");
    return r;
}

}  // namespace

TEST(FilNames, NameRebuildsDirectoryAndExtension)
{
    // A null dir keeps the path's own folder, while an empty one drops it. Likewise a null ext
    // keeps the extension and an empty one removes it. Only the last extension counts, so x.tar.gz
    // keeps its whole name when ext is null.
    struct Case {
        const char* dir;
        const char* path;
        const char* ext;
        const char* want;
    } cases[] = {
        {nullptr, "/src/main.c", "obj", "/src/main.obj"},
        {"/out", "/src/main.c", "obj", "/out/main.obj"},
        {"/out/", "/src/main.c", nullptr, "/out/main.c"},
        {"", "/src/main.c", "obj", "main.obj"},
        {nullptr, "/src/main.c", "", "/src/main"},
        {nullptr, "a.b/readme", "obj", "a.b/readme.obj"},          // a dot in a folder is no extension
        {nullptr, "c:\\src\\main.c", "obj", "c:\\src\\main.obj"},  // "\" and ":" are ordinary
        {"", "lib/x.tar.gz", nullptr, "x.tar.gz"},
    };
    for (const Case& c : cases) EXPECT_EQ(nameOf(c.dir, c.path, c.ext), c.want) << c.path;
    EXPECT_STREQ(filNameOnly("/src/main.c"), "main.c");
    EXPECT_STREQ(filNameOnly("c:main.c"), "c:main.c");
    EXPECT_STREQ(filNameOnly("main.c"), "main.c");
    // A path ending in a slash has an empty name part.
    EXPECT_STREQ(filNameOnly("/src/"), "");
}

TEST(FilNames, BaseDirAndAbsolute)
{
    auto base = [](const char* p) { return fresh([&](char** out) { return filNameBase(p, out, 0); }); };
    EXPECT_EQ(base("/src/main.c"), "/src");
    EXPECT_EQ(base("main.c"), "");
    // The root keeps its slash, so a file in the root stays distinct from a bare name, whose
    // folder is empty.
    EXPECT_EQ(base("/main.c"), "/");
    EXPECT_EQ(base("c:main.c"), "");
    // A slash is put between the parts only when the folder is not empty and lacks one at its end.
    auto join = [](const char* d, const char* n) {
        return fresh([&](char** out) { return filNameDir(d, n, out, 0); });
    };
    EXPECT_EQ(join("/a", "b.c"), "/a/b.c");
    EXPECT_EQ(join("/a/", "b.c"), "/a/b.c");
    EXPECT_EQ(join("", "b.c"), "b.c");
    EXPECT_EQ(join(nullptr, "b.c"), "b.c");
    EXPECT_TRUE(filIsAbsolute("/x"));
    EXPECT_FALSE(filIsAbsolute("c:\\x"));
    EXPECT_FALSE(filIsAbsolute("\\x"));
    EXPECT_FALSE(filIsAbsolute(nullptr));
}

TEST(FilNames, StandardForm)
{
    // With isFile false the result ends in a slash. A ".." cancels the folder before it and is
    // kept only when a relative path has none left: in a/../../b.c the first cancels a and the
    // second stays, giving ../b.c.
    struct Case {
        const char* path;
        bool isFile;
        const char* want;
    } cases[] = {
        {"/src/./lib/../main.c", true, "/src/main.c"},
        {"../../inc", false, "../../inc/"},
        {"//host/share/x.h", true, "/host/share/x.h"},
        {"/../x.h", true, "/x.h"},  // the root's parent is the root
        {"a/../../b.c", true, "../b.c"},
        {"/", false, "/"},
        {"src", false, "src/"},
        {"src", true, "src"},
        {"./main.c", true, "main.c"},
        {"c:\\x\\y.h", true, "c:\\x\\y.h"},
        {"/usr/local/bin/linux/../..", false, "/usr/local/"},
    };
    for (const Case& c : cases) EXPECT_EQ(stdOf(c.path, c.isFile), c.want) << c.path;
    char* dir = nullptr;
    char* name = nullptr;
    // Both parts are new texts to be freed separately; the folder keeps its trailing slash, unlike
    // the result of filNameBase.
    ASSERT_EQ(filNameSplt("/src/main.c", &dir, 0, &name), 0);
    EXPECT_STREQ(dir, "/src/");
    EXPECT_STREQ(name, "main.c");
    memFree(dir, "test");
    memFree(name, "test");
    dir = nullptr;
    // A null name pointer means the caller does not want that part. The empty folder is still an
    // allocated text.
    filNameSplt("main.c", &dir, 0, nullptr);
    EXPECT_STREQ(dir, "");
    memFree(dir, "test");
}

TEST(FilNames, CallerBuffersAreNeverOverrun)
{
    // The path has 6004 characters and is used only as text, never opened.
    std::string longName = "/" + std::string(3000, 'd') + "/" + std::string(3000, 'f') + ".c";
    // A new text has no length limit.
    EXPECT_EQ(stdOf(longName.c_str(), true), longName);
    EXPECT_EQ(nameOf(nullptr, longName.c_str(), "obj"), longName.substr(0, longName.size() - 1) + "obj");
    // A caller buffer gets the result only when it fits.
    char guard[32];
    memset(guard, 'x', sizeof guard);
    // The buffer handed out is guard[8] to guard[15], so guard[7] and guard[16] are the bytes just
    // outside it and must keep their x.
    char* small = guard + 8;
    EXPECT_EQ(filNameStd(longName.c_str(), 1, small, 8), nullptr);
    // A result that does not fit leaves an empty text, not a cut one.
    EXPECT_EQ(small[0], '\0');
    EXPECT_EQ(guard[16], 'x');
    // Six characters and the NUL fill the 7 bytes exactly; one more character makes the next call
    // fail.
    EXPECT_EQ(filNameStd("/a/b.c", 1, small, 7), small);
    EXPECT_STREQ(small, "/a/b.c");
    EXPECT_EQ(filNameStd("/a/b.cc", 1, small, 7), nullptr);
    char* out = small;
    EXPECT_EQ(filName("/out", "/src/main.c", "obj", &out, 8), nullptr);
    // The joined path /a/bcdefgh needs 11 bytes with its NUL, more than the 8 given.
    EXPECT_EQ(filNameDir("/a", "bcdefgh", &out, 8), nullptr);
    EXPECT_EQ(filNameBase("/abcdefgh/x", &out, 8), nullptr);
    // Splitting reports the overflow as -1, where the other name functions return null.
    EXPECT_EQ(filNameSplt("/abcdefgh/x", &out, 8, nullptr), -1);
    EXPECT_EQ(guard[16], 'x');
    EXPECT_EQ(guard[7], 'x');
    // filNameOnly's text grows with the name.
    EXPECT_EQ(std::string(filNameOnly(longName.c_str())), std::string(3000, 'f') + ".c");
}

TEST(FilFiles, ReadWriteSeek)
{
    ScratchDir dir;
    std::string f = dir / "data.bin";
    int fd = -1;
    // Opening for reading does not create the missing file, and the failure is also kept for
    // filError.
    EXPECT_EQ(filOpen(f.c_str(), FIL_READ, &fd), FIL_ERR_OPEN);
    EXPECT_EQ(filError(), FIL_ERR_OPEN);
    EXPECT_EQ(filOpen(dir.path().c_str(), FIL_READ, &fd), FIL_ERR_OPEN);  // a folder is no file
    ASSERT_EQ(filCreate(f.c_str()), 0);
    ASSERT_EQ(filOpen(f.c_str(), FIL_READWRITE, &fd), 0);
    // Null data writes zero bytes: 16 here, which with the 4 of "tail" puts the position at 20.
    // The read below confirms the zeros.
    EXPECT_EQ(filWrite(fd, nullptr, 16), 0);
    EXPECT_EQ(filWrite(fd, "tail", 4), 0);
    EXPECT_EQ(filTell(fd), 20);
    // Negative positions are refused except -1, which means the end of the file, as used further
    // down.
    EXPECT_EQ(filSeek(fd, -2), FIL_ERR_SEEK);
    EXPECT_EQ(filSeekRel(fd, -100), FIL_ERR_SEEK);
    EXPECT_EQ(filSeek(fd, 0), 0);
    char buf[32];
    size_t got = 99;
    EXPECT_EQ(filRead(fd, buf, 16, &got), 0);
    EXPECT_EQ(got, 16u);
    EXPECT_EQ(std::string(buf, 16), std::string(16, '\0'));
    // The 16 bytes read plus 2 skipped leave the position at 18, so only "il" remains.
    EXPECT_EQ(filSeekRel(fd, 2), 0);
    // A short read counts as an error, yet got and the buffer still deliver the bytes that were
    // there.
    EXPECT_EQ(filRead(fd, buf, 10, &got), FIL_ERR_READ);
    EXPECT_EQ(got, 2u);
    EXPECT_EQ(std::string(buf, 2), "il");
    EXPECT_EQ(filSeek(fd, -1), 0);
    EXPECT_EQ(filTell(fd), 20);
    EXPECT_EQ(filSeek(fd, 5), 0);
    EXPECT_EQ(filTell(fd), 5);
    EXPECT_EQ(filClose(fd), 0);
    // Nothing is opened between the two closes, so the descriptor is still unused and the second
    // must fail.
    EXPECT_EQ(filClose(fd), FIL_ERR_CLOSE);
    long size = 0;
    EXPECT_EQ(filSize(f.c_str(), &size), 0);
    EXPECT_EQ(size, 20);
    EXPECT_EQ(filSize((dir / "none").c_str(), &size), FIL_ERR_STAT);
    uint16_t mode = 0;
    EXPECT_EQ(filMode(f.c_str(), &mode), 0);
    EXPECT_TRUE(S_ISREG(mode));
    // filCreate does not make missing parent folders.
    EXPECT_EQ(filCreate((dir / "no/such/file").c_str()), FIL_ERR_CREATE);
}

TEST(FilFiles, ExistenceDirectoriesAndDeletion)
{
    ScratchDir dir;
    std::string f = dir / "plain";
    kwfs::writeFile(f, "x");
    EXPECT_TRUE(filExists(f.c_str()));
    EXPECT_FALSE(filDirExists(f.c_str()));
    EXPECT_TRUE(filDirExists(dir.path().c_str()));
    // filExists accepts folders as well as files; filDirExists tells them apart.
    EXPECT_TRUE(filExists(dir.path().c_str()));
    EXPECT_FALSE(filExists((dir / "none").c_str()));
    EXPECT_FALSE(filExistsExe(f.c_str()));
    chmod(f.c_str(), 0755);
    EXPECT_TRUE(filExistsExe(f.c_str()));
    // Folders normally carry execute bits too, but they do not count as programs.
    EXPECT_FALSE(filExistsExe(dir.path().c_str()));

    EXPECT_EQ(filCreateDirPath((dir / "a/b/c").c_str()), 0);
    EXPECT_TRUE(filDirExists((dir / "a/b/c").c_str()));
    // An existing folder is a success here, with or without the trailing slash, whereas filMkdir
    // below fails on one.
    EXPECT_EQ(filCreateDirPath((dir / "a/b/c/").c_str()), 0);
    // A regular file in the way is no directory.
    EXPECT_EQ(filCreateDirPath((f + "/sub/deeper").c_str()), FIL_ERR_MKDIR);
    EXPECT_EQ(filCreateDirPath(f.c_str()), FIL_ERR_MKDIR);
    EXPECT_EQ(filMkdir((dir / "a").c_str()), FIL_ERR_MKDIR);
    EXPECT_EQ(filRmdir((dir / "a").c_str()), FIL_ERR_DELETE);  // not empty
    EXPECT_EQ(filRmdir(nullptr), FIL_ERR_DELETE);
    // Only the innermost folder is empty, so it can be removed where a could not.
    EXPECT_EQ(filRmdir((dir / "a/b/c").c_str()), 0);
    EXPECT_EQ(filDelete(f.c_str()), 0);
    EXPECT_EQ(filDelete(f.c_str()), FIL_ERR_DELETE);
}

TEST(FilFiles, CopyIsWholeAndNeverOntoItself)
{
    ScratchDir dir;
    std::string from = dir / "from";
    std::string text;
    // The repeating alphabet makes lost or swapped chunks show up in the comparison.
    for (int i = 0; i < 25000; i++) text += static_cast<char>('a' + i % 26);
    kwfs::writeFile(from, text);  // two full chunks and a short one
    EXPECT_EQ(filCopy(from.c_str(), (dir / "to").c_str()), 0);
    EXPECT_EQ(kwfs::readFile(dir / "to"), text);
    kwfs::writeFile(dir / "empty", "");
    EXPECT_EQ(filCopy((dir / "empty").c_str(), (dir / "to2").c_str()), 0);
    EXPECT_EQ(kwfs::readFile(dir / "to2"), "");

    // The same file is named directly, through a symbolic link and by another spelling. All three
    // must be refused before the target is truncated, since that would empty the source; the read
    // afterwards checks this.
    EXPECT_EQ(filCopy(from.c_str(), from.c_str()), FIL_ERR_CREATE);
    ASSERT_EQ(symlink(from.c_str(), (dir / "link").c_str()), 0);
    EXPECT_EQ(filCopy(from.c_str(), (dir / "link").c_str()), FIL_ERR_CREATE);
    EXPECT_EQ(filCopy(from.c_str(), (dir.path() + "/./from").c_str()), FIL_ERR_CREATE);
    EXPECT_EQ(kwfs::readFile(from), text);

    EXPECT_EQ(filCopy((dir / "none").c_str(), (dir / "x").c_str()), FIL_ERR_OPEN);
    EXPECT_EQ(filCopy(from.c_str(), (dir / "no/such").c_str()), FIL_ERR_CREATE);
    // A folder is no file to copy: the target is not even touched.
    EXPECT_EQ(filCopy(dir.path().c_str(), (dir / "to").c_str()), FIL_ERR_OPEN);
    // The target still holds the text from the first copy, so the failed one did not truncate it.
    EXPECT_EQ(kwfs::readFile(dir / "to"), text);
}

TEST(FilFiles, ChmodRenameAndCwd)
{
    ScratchDir dir;
    std::string f = dir / "f";
    kwfs::writeFile(f, "x");
    uint16_t mode = 0;
    // Mode 0 takes away write permission for owner, group and others; 0x80 is octal 0200, the
    // owner's write bit.
    EXPECT_EQ(filChmod(f.c_str(), 0), 0);
    filMode(f.c_str(), &mode);
    EXPECT_EQ(mode & 0222, 0);
    EXPECT_EQ(filChmod(f.c_str(), 0x80), 0);
    filMode(f.c_str(), &mode);
    EXPECT_NE(mode & 0200, 0);
    EXPECT_EQ(filChmod((dir / "none").c_str(), 0x80), FIL_ERR_CHMOD);
    // Cleared so that the later filError can only report what the quiet call recorded.
    filClearError();
    EXPECT_EQ(filChmodQuiet((dir / "none").c_str(), 0x80), 0);
    EXPECT_EQ(filError(), 0);
    EXPECT_EQ(filRename(f.c_str(), (dir / "g").c_str()), 0);
    // The first rename moved f away, so the second has no source. Rename failures share the code
    // FIL_ERR_CHMOD.
    EXPECT_EQ(filRename(f.c_str(), (dir / "g").c_str()), FIL_ERR_CHMOD);
    filClearError();
    // The raw variant returns -1 and leaves the recorded error alone.
    EXPECT_EQ(filRenameRaw(f.c_str(), (dir / "g").c_str()), -1);
    EXPECT_EQ(filError(), 0);

    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_STREQ(filCwd(), cwd);
    // Two bytes have room for "/" and its NUL at most.
    char small[2];
    EXPECT_EQ(filGetCwd(small, sizeof small), nullptr);
    char big[4096];
    EXPECT_STREQ(filGetCwd(big, sizeof big), cwd);
    EXPECT_EQ(filLimit(), 20);
    int seen = 0;
    // The callback gets the pointer unchanged and has run by the time filCall returns.
    EXPECT_EQ(filCall(&seen, [](void* p) { *static_cast<int*>(p) = 7; }), 0);
    EXPECT_EQ(seen, 7);
}

TEST(FilFiles, TemporaryNamesComeFromFreshFiles)
{
    ScratchDir dir;
    const char* old = getenv("TMPDIR");
    // Copied because the setenv calls below may invalidate the pointer from getenv.
    std::string saved = old ? old : "";
    // The trailing slash must not be doubled: the names are expected to start with the folder, one
    // slash and qms.
    setenv("TMPDIR", (dir.path() + "/").c_str(), 1);
    char* a = nullptr;
    char* b = nullptr;
    ASSERT_NE(sysfileTempName(&a, 0), nullptr);
    ASSERT_NE(filTempName(&b, 0), nullptr);
    EXPECT_STRNE(a, b);
    EXPECT_EQ(std::string(a).rfind(dir.path() + "/qms", 0), 0u) << a;
    struct stat st;
    // The file already exists, empty and open to its owner only, which reserves the name against a
    // later call.
    ASSERT_EQ(stat(a, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 0);
    char* c = nullptr;
    ASSERT_NE(filTempDirname(&c, 0), nullptr);
    EXPECT_EQ(std::string(c).rfind(dir.path() + "/qms", 0), 0u) << c;
    char tiny[4];
    char* t = tiny;
    // Four bytes cannot hold the name, so the call returns null.
    EXPECT_EQ(sysfileTempName(&t, sizeof tiny), nullptr);
    // An unusable TMPDIR falls back to /tmp.
    setenv("TMPDIR", (dir / "missing").c_str(), 1);
    char* d = nullptr;
    ASSERT_NE(sysfileTempName(&d, 0), nullptr);
    EXPECT_EQ(std::string(d).rfind("/tmp/qms", 0), 0u) << d;
    // This file lies in /tmp, outside the scratch folder, and has to be deleted by hand.
    unlink(d);
    for (char* p : {a, b, c, d}) memFree(p, "test");
    // An unset TMPDIR is not the same as an empty one, so it is unset again rather than set to "".
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

TEST(FilDir, ListingIsSortedAndComplete)
{
    ScratchDir dir;
    EXPECT_EQ(dirOpen((dir / "missing").c_str()), nullptr);
    // A null list reads as finished and may be closed, so callers need no check after a failed
    // open.
    EXPECT_EQ(dirNext(nullptr, true), nullptr);
    dirClose(nullptr);
    // Created out of order, so the sorted result cannot come from creation order.
    for (const char* n : {"b.c", "a.h", "Z", "sub"}) kwfs::writeFile(dir / n, "");
    DIRLIST* list = dirOpen(dir.path().c_str());
    ASSERT_NE(list, nullptr);
    std::vector<std::string> names;
    while (const char* n = dirNext(list, false)) names.push_back(n);
    // Sorting is by character code, which puts Z before the lower-case names; "." and ".." are
    // listed too.
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "Z", "a.h", "b.c", "sub"}));
    dirClose(list);
    list = dirOpen((dir.path() + "/").c_str());
    std::vector<std::string> paths;
    while (const char* p = dirNext(list, true)) paths.push_back(p);
    // Stops the test here on a wrong count, before the fixed indexes below could run past the end.
    ASSERT_EQ(paths.size(), 6u);
    EXPECT_EQ(paths[0], dir.path() + "/.");
    EXPECT_EQ(paths[1], dir.path() + "/..");
    EXPECT_EQ(paths[3], dir.path() + "/a.h");
    dirClose(list);
}

TEST(FilDeathTest, InternalErrors)
{
    // The finish happens in the child process, so this process keeps its own FIL state for later
    // tests.
    EXPECT_DEATH(
        {
            kwfs::stdoutToStderr();
            filFinish();  // from the initial 1 to 0; nothing else was started
            filLimit();
        },
        "Aborting in module FIL on internal error '1'\n<FIL not initialized>");
    EXPECT_DEATH(
        {
            kwfs::stdoutToStderr();
            sysfileFinish();
        },
        "Aborting in module SYSFILE on internal error '1'\n<SYSFILE not initialized>");
    // A balanced start and finish in this process must pass without an abort.
    filInit();
    filFinish();
}
