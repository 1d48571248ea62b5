/*
 * Exercises the block file through real files in a temporary folder, comparing their bytes with
 * images built independently by the kdbtest helpers. The usual path is create, open, append or
 * list and read, then close; a new database can instead be built in a temporary file and put in
 * place by a commit. The in-use mark in the header ties the calls together: a writable open sets
 * it, closing clears it, and an open that finds it set is refused. Result 6 needs care, as it
 * reports a refused or failed write but also an open that succeeded for reading only.
 */
#include "database/kdbrf.h"
#include "foundation/filrepl.h"
#include "tests/database/support/kdbtest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

#include <algorithm>
#include <vector>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct BlockView {
    uint32_t size = 0, type = 0, version = 0;
    std::string key;
};

// Copies the block's fields into a value the tests can keep. A null key and an empty key both end
// up as an empty string here.
BlockView info(const KdbrfBlock* block)
{
    BlockView v;
    const char* key = nullptr;
    kdbrfBlockInfo(block, &v.size, &v.type, &v.version, &key);
    if (key) v.key = key;
    return v;
}

std::string readData(KdbrfFile* file, const KdbrfBlock* block)
{
    unsigned char* buf = nullptr;
    EXPECT_EQ(0, kdbrfBlockRead(file, block, &buf));
    // A failed read has already been recorded, and this text makes the caller's comparison fail
    // too instead of reading through null.
    if (!buf) return "<none>";
    uint32_t size = 0;
    kdbrfBlockInfo(block, &size, nullptr, nullptr, nullptr);
    // The length comes from the block, not from a terminator, so data may hold zero bytes. The
    // copy must be made before the buffer is handed back to the same file.
    std::string data(reinterpret_cast<char*>(buf), size);
    kdbrfBlockRelease(file, buf);
    return data;
}

TEST(KdbrfCodec, WidthBoundaries)
{
    // Each pair of values sits on either side of a width change: 255 still fits one byte and 256
    // needs two. Zero takes one byte, not none.
    const struct {
        uint32_t value;
        int width;
    } cases[] = {{0, 1}, {255, 1}, {256, 2}, {65535, 2}, {65536, 3}, {16777215, 3}, {16777216, 4}, {0xFFFFFFFFu, 4}};
    for (const auto& c : cases) EXPECT_EQ(c.width, kdbIntWidth(c.value)) << c.value;
}

TEST(KdbrfCodec, PutAndGetAreBigEndianAndTruncate)
{
    // The filler value 9 shows which bytes a put has touched.
    unsigned char buf[6] = {9, 9, 9, 9, 9, 9};
    kdbrfIntPut(0x01020304u, buf, 4);
    EXPECT_EQ(0, memcmp(buf, "\x01\x02\x03\x04", 4));
    EXPECT_EQ(0x01020304u, kdbrfIntGet(buf, 4));

    // A value too wide for its field keeps only its low bytes, high byte first.
    memset(buf, 9, sizeof buf);
    kdbrfIntPut(0x12345u, buf, 2);
    EXPECT_EQ(0x23, buf[0]);
    EXPECT_EQ(0x45, buf[1]);
    // Of 0x12345 only 0x2345 is stored, and the byte after the field must still hold the filler.
    EXPECT_EQ(9, buf[2]);
    EXPECT_EQ(0x12345u % 65536u, kdbrfIntGet(buf, 2));

    kdbrfIntPut(0xABCDEFu, buf, 3);
    EXPECT_EQ(0xABCDEFu, kdbrfIntGet(buf, 3));
    kdbrfIntPut(0x7Fu, buf, 1);
    EXPECT_EQ(0x7Fu, kdbrfIntGet(buf, 1));

    // Widths outside 1..4 store nothing and read 0.
    memset(buf, 9, sizeof buf);
    kdbrfIntPut(1, buf, 0);
    kdbrfIntPut(1, buf, 5);
    for (unsigned char b : buf) EXPECT_EQ(9, b);
    EXPECT_EQ(0u, kdbrfIntGet(buf, 0));
    EXPECT_EQ(0u, kdbrfIntGet(buf, 5));
}

TEST(KdbrfFile, CreateWritesHeaderAndOpenMarksInUse)
{
    KdbtestDir dir;
    std::string path = dir.file("a.kdb");
    ASSERT_EQ(0, kdbrfFileCreate(path.c_str()));
    EXPECT_EQ(kdbtestHeader(0), kdbtestReadFile(path));

    KdbrfFile* file = nullptr;
    // The last argument asks for read-only when it is 1. A writable open returns 0 and marks the
    // file on disk at once, not when the first block is written.
    ASSERT_EQ(0, kdbrfFileOpen(path.c_str(), &file, 0));
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(kdbtestHeader(1), kdbtestReadFile(path));
    KdbrfBlocklist* list = nullptr;
    // Starts at a wrong value so that the zero must come from the call.
    uint32_t count = 99;
    kdbrfBlocklist(file, &list, &count);
    EXPECT_EQ(0u, count);
    EXPECT_EQ(nullptr, kdbrfBlocklistGet(list, 1));
    kdbrfBlocklistRelease(list);

    // While a writer holds the file every other open is refused.
    KdbrfFile* other = nullptr;
    // The refusal comes from the mark and applies to readers as well, and the out pointer stays
    // null. It also holds within one process, as here.
    EXPECT_EQ(1, kdbrfFileOpen(path.c_str(), &other, 1));
    EXPECT_EQ(nullptr, other);
    EXPECT_EQ(1, kdbrfFileOpen(path.c_str(), &other, 0));

    EXPECT_EQ(0, kdbrfFileClose(file));
    EXPECT_EQ(kdbtestHeader(0), kdbtestReadFile(path));
    // Closing a null handle is allowed and counts as success.
    EXPECT_EQ(0, kdbrfFileClose(nullptr));
}

TEST(KdbrfFile, AppendedBlocksMatchBytesAndReadBack)
{
    KdbtestDir dir;
    std::string path = dir.file("a.kdb");
    ASSERT_EQ(0, kdbrfFileCreate(path.c_str()));
    KdbrfFile* file = nullptr;
    ASSERT_EQ(0, kdbrfFileOpen(path.c_str(), &file, 0));

    KdbrfBlock* first = nullptr;
    KdbrfBlock* second = nullptr;
    ASSERT_EQ(0, kdbrfBlockCreate(file, 3, 1, 1, "src/a.c", "xyz", &first));
    // The arguments after the handle are data size, type, version, key, data and an optional place
    // for the new block. An empty key is valid.
    ASSERT_EQ(0, kdbrfBlockCreate(file, 2, 4, 1, "", "pq", &second));
    ASSERT_NE(nullptr, first);
    // A block can be read back through the handle that wrote it, without closing or reopening the
    // file.
    EXPECT_EQ("xyz", readData(file, first));
    EXPECT_EQ(0, kdbrfFileClose(file));

    // A block is four big-endian numbers of four bytes each (data size, type, version, key length
    // K), then the key with its NUL, then the data. The header carries mark 0 because the file has
    // been closed.
    KdbtestBytes expect = kdbtestHeader(0);
    kdbtestPutBlock(expect, 1, "src/a.c", KdbtestBytes{'x', 'y', 'z'});
    size_t emptyKeyStart = expect.size();
    kdbtestPutBlock(expect, 4, "", KdbtestBytes{'p', 'q'});
    KdbtestBytes got = kdbtestReadFile(path);
    EXPECT_EQ(expect, got) << kdbtestHex(got);
    // The empty key is its NUL alone: K = 1, data 17 bytes after the start.
    ASSERT_GT(got.size(), emptyKeyStart + 18);
    EXPECT_EQ(1, got[emptyKeyStart + 15]);
    EXPECT_EQ('p', got[emptyKeyStart + 17]);

    // Here 6 is the success value: the handle is valid but can only read.
    ASSERT_EQ(6, kdbrfFileOpen(path.c_str(), &file, 1));
    KdbrfBlocklist* list = nullptr;
    uint32_t count = 0;
    kdbrfBlocklist(file, &list, &count);
    ASSERT_EQ(2u, count);
    // Positions count from 1, so both 0 and count + 1 give null.
    EXPECT_EQ(nullptr, kdbrfBlocklistGet(list, 0));
    EXPECT_EQ(nullptr, kdbrfBlocklistGet(list, 3));
    BlockView a = info(kdbrfBlocklistGet(list, 1));
    EXPECT_EQ(3u, a.size);
    EXPECT_EQ(1u, a.type);
    EXPECT_EQ(1u, a.version);
    EXPECT_EQ("src/a.c", a.key);
    BlockView b = info(kdbrfBlocklistGet(list, 2));
    EXPECT_EQ(4u, b.type);
    EXPECT_EQ("", b.key);
    EXPECT_EQ("pq", readData(file, kdbrfBlocklistGet(list, 2)));
    // Forgetting a block needs a writable handle.
    EXPECT_EQ(6, kdbrfBlockDelete(file, kdbrfBlocklistGet(list, 1)));
    kdbrfBlocklistRelease(list);
    kdbrfFileClose(file);
    // A reader leaves the in-use byte alone.
    EXPECT_EQ(expect, kdbtestReadFile(path));

    ASSERT_EQ(0, kdbrfFileOpen(path.c_str(), &file, 0));
    kdbrfBlocklist(file, &list, &count);
    EXPECT_EQ(0, kdbrfBlockDelete(file, kdbrfBlocklistGet(list, 1)));
    // A deleted block keeps its place in the list and its type becomes 0, so positions of other
    // blocks do not shift.
    EXPECT_EQ(0u, info(kdbrfBlocklistGet(list, 1)).type);
    kdbrfBlocklistRelease(list);
    kdbrfFileClose(file);
    // The deletion lives in the handle alone. The file's bytes are as before, so a later open
    // lists the block again.
    EXPECT_EQ(expect, kdbtestReadFile(path));
}

TEST(KdbrfFile, AppendWithoutHandle)
{
    // A pointer that is neither null nor valid proves that a failing call resets its out argument.
    // The other failure tests use the same trick.
    KdbrfBlock* block = reinterpret_cast<KdbrfBlock*>(1);
    EXPECT_EQ(2, kdbrfBlockCreate(nullptr, 1, 1, 1, "k", "x", &block));
    EXPECT_EQ(nullptr, block);
    KdbrfBlocklist* list = nullptr;
    uint32_t count = 7;
    // Without a file the list is empty, yet it is released like any other.
    kdbrfBlocklist(nullptr, &list, &count);
    EXPECT_EQ(0u, count);
    kdbrfBlocklistRelease(list);
}

TEST(KdbrfFile, OpenFailures)
{
    KdbtestDir dir;
    KdbrfFile* file = reinterpret_cast<KdbrfFile*>(1);
    EXPECT_EQ(4, kdbrfFileOpen(dir.file("missing.kdb").c_str(), &file, 1));
    EXPECT_EQ(nullptr, file);
    // Neither a folder nor a FIFO is a database, and the FIFO must not block.
    EXPECT_EQ(5, kdbrfFileOpen(dir.path().c_str(), &file, 0));
    std::string fifo = dir.file("fifo.kdb");
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    EXPECT_EQ(5, kdbrfFileOpen(fifo.c_str(), &file, 1));

    struct Case {
        const char* what;
        KdbtestBytes bytes;
        int result;
    };
    KdbtestBytes good = kdbtestHeader(0);
    std::vector<Case> cases;
    // Not a database at all (8) against a database cut or broken (3).
    cases.push_back({"empty", {}, 8});
    // A prefix of the right header counts as a cut database, while two foreign bytes do not. The
    // full header is 9 bytes, so this one lacks only its last.
    cases.push_back({"short header", KdbtestBytes(good.begin(), good.begin() + 8), 3});
    cases.push_back({"three bytes of the header", KdbtestBytes(good.begin(), good.begin() + 3), 3});
    cases.push_back({"short and not a header", KdbtestBytes{'x', 'y'}, 8});
    for (int at : {0, 2, 3, 4, 5, 6, 7}) {
        KdbtestBytes bad = good;
        // Flipping a single bit is enough to make the file count as foreign rather than damaged.
        bad[at] ^= 0x01;
        cases.push_back({"byte changed", bad, 8});
    }
    cases.push_back({"in use", kdbtestHeader(1), 1});
    KdbtestBytes withBlock = kdbtestHeader(0);
    kdbtestPutBlock(withBlock, 1, "a.c", KdbtestBytes{1, 2, 3});
    // The file header takes 9 bytes and a block header 16, so this stops 10 bytes into the block
    // header. The next case stops one byte into the four-byte key "a.c" plus NUL.
    cases.push_back({"cut in block header", KdbtestBytes(withBlock.begin(), withBlock.begin() + 9 + 10), 3});
    cases.push_back({"cut in key", KdbtestBytes(withBlock.begin(), withBlock.begin() + 9 + 17), 3});
    KdbtestBytes hugeKey = kdbtestHeader(0);
    kdbtestPut(hugeKey, 0, 4);
    kdbtestPut(hugeKey, 1, 4);
    kdbtestPut(hugeKey, 1, 4);
    // Chosen to wrap in 32 bits: the key starts at 25, and 25 + 0xFFFFFFF0 would come out as 9,
    // which is inside the file. The length has to be judged without such a wrap.
    kdbtestPut(hugeKey, 0xFFFFFFF0u, 4);
    cases.push_back({"key length past the end", hugeKey, 3});

    std::string path = dir.file("bad.kdb");
    for (const Case& c : cases) {
        // Both modes must give the same result. The file is rewritten for each, so neither sees
        // what the other left.
        for (int readOnly : {0, 1}) {
            ASSERT_TRUE(kdbtestWriteFile(path, c.bytes));
            file = reinterpret_cast<KdbrfFile*>(1);
            EXPECT_EQ(c.result, kdbrfFileOpen(path.c_str(), &file, readOnly)) << c.what << " ro=" << readOnly;
            EXPECT_EQ(nullptr, file) << c.what;
            // A failed scan of a writable open leaves the in-use byte as it was.
            EXPECT_EQ(c.bytes, kdbtestReadFile(path)) << c.what;
        }
    }
}

TEST(KdbrfFile, BlockDataPastTheEndOpensButDoesNotRead)
{
    KdbtestDir dir;
    std::string path = dir.file("cut.kdb");
    KdbtestBytes bytes = kdbtestHeader(0);
    kdbtestPutBlock(bytes, 1, "a.c", KdbtestBytes{1, 2, 3});
    kdbtestPutBlock(bytes, 2, "a.c", KdbtestBytes(100, 7));
    // The last block announces 100 bytes of data and only 60 remain. Opening checks headers and
    // keys but leaves this shortage to the read, so the blocks before it stay usable.
    bytes.resize(bytes.size() - 40);
    ASSERT_TRUE(kdbtestWriteFile(path, bytes));

    KdbrfFile* file = nullptr;
    ASSERT_EQ(0, kdbrfFileOpen(path.c_str(), &file, 0));
    KdbrfBlocklist* list = nullptr;
    uint32_t count = 0;
    kdbrfBlocklist(file, &list, &count);
    ASSERT_EQ(2u, count);
    EXPECT_EQ(std::string("\x01\x02\x03", 3), readData(file, kdbrfBlocklistGet(list, 1)));
    unsigned char* buf = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(3, kdbrfBlockRead(file, kdbrfBlocklistGet(list, 2), &buf));
    EXPECT_EQ(nullptr, buf);
    kdbrfBlocklistRelease(list);
    kdbrfFileClose(file);
}

TEST(KdbrfFile, CreateTruncatesAndNeverFollowsALink)
{
    KdbtestDir dir;
    std::string path = dir.file("a.kdb");
    // The old file is marked in use and holds a block. Creating does not look at either and leaves
    // a bare header, so a caller must know that the file may be discarded.
    KdbtestBytes old = kdbtestHeader(1);
    kdbtestPutBlock(old, 1, "x.c", KdbtestBytes{1});
    ASSERT_TRUE(kdbtestWriteFile(path, old));
    ASSERT_EQ(0, kdbrfFileCreate(path.c_str()));
    EXPECT_EQ(kdbtestHeader(0), kdbtestReadFile(path));

    std::string target = dir.file("precious.txt");
    ASSERT_TRUE(kdbtestWriteFile(target, KdbtestBytes{'k', 'e', 'e', 'p'}));
    std::string link = dir.file("link.kdb");
    ASSERT_EQ(0, symlink(target.c_str(), link.c_str()));
    // The link is refused before its target is opened for truncation, which the next line confirms
    // by the target's contents.
    EXPECT_EQ(6, kdbrfFileCreate(link.c_str()));
    EXPECT_EQ((KdbtestBytes{'k', 'e', 'e', 'p'}), kdbtestReadFile(target));

    EXPECT_EQ(6, kdbrfFileCreate(dir.file("no/such/folder.kdb").c_str()));
}

// Names in a folder, sorted.
std::vector<std::string> listing(const std::string& folder)
{
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list. Sorting matters because readdir promises
    // no order and callers index the result.
    if (DIR* d = opendir(folder.c_str())) {
        while (struct dirent* e = readdir(d))
            if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..")) names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A new database is written beside the old one, which stays whole and
// readable until the new one is committed over it; one dropped before its
// commit leaves no trace.
TEST(KdbrfFile, NewDatabaseReplacesTheOldOnlyWhenCommitted)
{
    KdbtestDir dir;
    std::string path = dir.file("w.kdb");
    // The old content is not a database at all, so replacing a file does not depend on being able
    // to read it.
    KdbtestBytes old(50, 'x');
    ASSERT_TRUE(kdbtestWriteFile(path, old));
    KdbrfFile* file = nullptr;
    ASSERT_EQ(0, kdbrfFileCreateOpen(path.c_str(), &file));
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(old, kdbtestReadFile(path));
    std::vector<std::string> names = listing(dir.path());
    ASSERT_EQ(2u, names.size());
    // A string sorts before any longer one that starts with it, so the old file comes first and
    // the temporary one, named after it with a suffix, second.
    EXPECT_EQ("w.kdb", names[0]);
    EXPECT_EQ(0u, names[1].rfind("w.kdb.", 0)) << names[1];
    EXPECT_EQ(kdbtestHeader(1), kdbtestReadFile(dir.file(names[1])));
    KdbrfBlocklist* list = nullptr;
    uint32_t count = 9;
    kdbrfBlocklist(file, &list, &count);
    EXPECT_EQ(0u, count);
    kdbrfBlocklistRelease(list);
    ASSERT_EQ(0, kdbrfBlockCreate(file, 1, 3, 1, "m.c", "v", nullptr));
    EXPECT_EQ(old, kdbtestReadFile(path));
    // Commit finishes with the handle: none of the tests closes it afterwards, whether the commit
    // succeeded or failed.
    EXPECT_EQ(0, kdbrfFileCommit(file));
    KdbtestBytes expect = kdbtestHeader(0);
    kdbtestPutBlock(expect, 3, "m.c", KdbtestBytes{'v'});
    EXPECT_EQ(expect, kdbtestReadFile(path));
    EXPECT_EQ(std::vector<std::string>{"w.kdb"}, listing(dir.path()));
    struct stat st;
    ASSERT_EQ(0, stat(path.c_str(), &st));
    // The mask can only be read by setting it, so it is set and put back at once. The new file
    // must have the permissions of an ordinarily created one, not narrower ones from its time as a
    // temporary file.
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(0666 & ~mask, st.st_mode & 0777);

    // Dropped before its commit: the old database stays, the temporary goes.
    ASSERT_EQ(0, kdbrfFileCreateOpen(path.c_str(), &file));
    ASSERT_EQ(0, kdbrfBlockCreate(file, 1, 1, 1, "n.c", "w", nullptr));
    EXPECT_EQ(0, kdbrfFileClose(file));
    EXPECT_EQ(expect, kdbtestReadFile(path));
    EXPECT_EQ(std::vector<std::string>{"w.kdb"}, listing(dir.path()));

    // So does the temporary of a writer ended by a signal.
    ASSERT_EQ(0, kdbrfFileCreateOpen(path.c_str(), &file));
    EXPECT_EQ(2u, listing(dir.path()).size());
    // Removes the temporary file while the handle is still open. The handle itself must still be
    // closed below, even though its file has no name any more.
    filreplRemovePending();
    EXPECT_EQ(std::vector<std::string>{"w.kdb"}, listing(dir.path()));
    kdbrfFileClose(file);
}

// A symbolic link at the name is refused, as by every writer: neither it nor
// its target is touched. A folder, FIFO or device at the name is no database
// to replace.
TEST(KdbrfFile, NewDatabaseRefusesALinkAndOtherFiles)
{
    KdbtestDir dir;
    std::string target = dir.file("precious.txt");
    ASSERT_TRUE(kdbtestWriteFile(target, KdbtestBytes{'k', 'e', 'e', 'p'}));
    std::string link = dir.file("link.kdb");
    ASSERT_EQ(0, symlink(target.c_str(), link.c_str()));
    KdbrfFile* file = nullptr;
    EXPECT_EQ(6, kdbrfFileCreateOpen(link.c_str(), &file));
    EXPECT_STREQ("is a symbolic link", filreplWhy());
    EXPECT_EQ((KdbtestBytes{'k', 'e', 'e', 'p'}), kdbtestReadFile(target));
    struct stat st;
    // lstat looks at the link itself; stat would follow it and could not tell whether the link had
    // been replaced by a file.
    ASSERT_EQ(0, lstat(link.c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    ASSERT_EQ(0, mkdir(dir.file("folder.kdb").c_str(), 0700));
    ASSERT_EQ(0, mkfifo(dir.file("fifo.kdb").c_str(), 0600));
    for (const std::string& name : {dir.file("folder.kdb"), dir.file("fifo.kdb"), std::string("/dev/null"),
                                    dir.file("no/such/folder.kdb"), std::string()}) {
        file = reinterpret_cast<KdbrfFile*>(1);
        EXPECT_EQ(6, kdbrfFileCreateOpen(name.c_str(), &file)) << name;
        EXPECT_EQ(nullptr, file) << name;
    }
    ASSERT_EQ(0, lstat(dir.file("fifo.kdb").c_str(), &st));
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // The target, the link, the folder and the FIFO: no refused attempt has left a temporary file.
    EXPECT_EQ(4u, listing(dir.path()).size());

    // A name that turns into a folder before the commit: the commit fails
    // and takes its temporary file away.
    std::string late = dir.file("late.kdb");
    ASSERT_EQ(0, kdbrfFileCreateOpen(late.c_str(), &file));
    ASSERT_EQ(0, mkdir(late.c_str(), 0700));
    // With something inside, the folder can neither be replaced by renaming a file over it nor
    // removed by a plain rmdir, so the commit cannot succeed.
    ASSERT_EQ(0, mkdir((late + "/inside").c_str(), 0700));
    EXPECT_EQ(6, kdbrfFileCommit(file));
    // The four earlier names and the late folder, without a temporary file.
    EXPECT_EQ(5u, listing(dir.path()).size());
}

TEST(KdbrfFile, ReadOnlyFileFallsBackToReading)
{
    if (geteuid() == 0) GTEST_SKIP() << "permission bits do not bind the superuser";
    KdbtestDir dir;
    std::string path = dir.file("ro.kdb");
    ASSERT_EQ(0, kdbrfFileCreate(path.c_str()));
    ASSERT_EQ(0, chmod(path.c_str(), 0444));
    KdbrfFile* file = nullptr;
    // A writable open was asked for, and the file permits only reading. The result is 6 together
    // with a valid handle, so callers must look at the result before writing. The file cannot be
    // marked in use, as the next check shows.
    EXPECT_EQ(6, kdbrfFileOpen(path.c_str(), &file, 0));
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(kdbtestHeader(0), kdbtestReadFile(path));
    EXPECT_EQ(6, kdbrfBlockCreate(file, 1, 1, 1, "k", "x", nullptr));
    kdbrfFileClose(file);
    EXPECT_EQ(kdbtestHeader(0), kdbtestReadFile(path));
}

// A write that fails half way must not leave a partial block behind, or
// every later open of the database would fail its scan.
TEST(KdbrfFile, FailedAppendLeavesNoPartialBlock)
{
    KdbtestDir dir;
    std::string path = dir.file("full.kdb");
    ASSERT_EQ(0, kdbrfFileCreate(path.c_str()));
    KdbrfFile* file = nullptr;
    ASSERT_EQ(0, kdbrfFileOpen(path.c_str(), &file, 0));
    ASSERT_EQ(0, kdbrfBlockCreate(file, 3, 1, 1, "a.c", "abc", nullptr));
    KdbtestBytes before = kdbtestReadFile(path);

    struct rlimit saved;
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
    // Exceeding the size limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that the code under test can handle.
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // The block header and key take 16 + 4 bytes, which leaves 20 for the 200 bytes of data, so
    // the write stops in the middle of the block.
    limited.rlim_cur = before.size() + 40;  // room for the header and key, not the data
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limited));
    std::string data(200, 'd');
    KdbrfBlock* block = reinterpret_cast<KdbrfBlock*>(1);
    int rc = kdbrfBlockCreate(file, static_cast<uint32_t>(data.size()), 2, 1, "a.c", data.data(), &block);
    // The limit covers the whole process, so it is lifted before anything else is checked, and the
    // signal handler is restored only after that.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(6, rc);
    EXPECT_EQ(nullptr, block);
    KdbtestBytes after = kdbtestReadFile(path);
    EXPECT_EQ(before, after);
    KdbrfBlocklist* list = nullptr;
    uint32_t count = 0;
    kdbrfBlocklist(file, &list, &count);
    EXPECT_EQ(1u, count);
    kdbrfBlocklistRelease(list);
    // The handle stays usable.
    EXPECT_EQ(0, kdbrfBlockCreate(file, 1, 6, 1, "a.c", "z", nullptr));
    kdbrfFileClose(file);

    // A fresh scan finds exactly the first and the last block, which shows that the second append
    // began where the first block ended.
    ASSERT_EQ(6, kdbrfFileOpen(path.c_str(), &file, 1));
    kdbrfBlocklist(file, &list, &count);
    EXPECT_EQ(2u, count);
    kdbrfBlocklistRelease(list);
    kdbrfFileClose(file);
}

}  // namespace

namespace {

// A batch writes what the same appends write one by one; a batch whose
// write fails leaves the file and the handle's blocks as they were before it,
// and a commit writes a batch still open.
TEST(KdbrfFile, BatchWritesAtOnceOrNotAtAll)
{
    KdbtestDir dir;
    std::string single = dir.file("single.kdb"), batched = dir.file("batched.kdb");
    const std::string big(300, 'd');
    auto append = [&](KdbrfFile* file) {
        EXPECT_EQ(0, kdbrfBlockCreate(file, 3, 1, 1, "a.c", "abc", nullptr));
        // An empty block may pass null as its data. It also has an empty key, which makes it the
        // shortest block a writer produces here: 17 bytes.
        EXPECT_EQ(0, kdbrfBlockCreate(file, 0, 6, 1, "", nullptr, nullptr));
        EXPECT_EQ(0, kdbrfBlockCreate(file, uint32_t(big.size()), 2, 1, "b.c", big.data(), nullptr));
    };
    KdbrfFile* file = nullptr;
    ASSERT_EQ(0, kdbrfFileCreateOpen(single.c_str(), &file));
    append(file);
    ASSERT_EQ(0, kdbrfFileCommit(file));
    ASSERT_EQ(0, kdbrfFileCreateOpen(batched.c_str(), &file));
    ASSERT_EQ(0, kdbrfBatchBegin(file));
    append(file);
    ASSERT_EQ(0, kdbrfBatchEnd(file));
    ASSERT_EQ(0, kdbrfFileCommit(file));
    EXPECT_EQ(kdbtestReadFile(single), kdbtestReadFile(batched));

    ASSERT_EQ(0, kdbrfFileOpen(batched.c_str(), &file, 0));
    KdbtestBytes before = kdbtestReadFile(batched);
    struct rlimit saved;
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // The three blocks take 23, 17 and 320 bytes. A limit of 100 lets the first two and part of
    // the third through, yet none of them may remain.
    limited.rlim_cur = before.size() + 100;  // only part of the batch fits
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limited));
    ASSERT_EQ(0, kdbrfBatchBegin(file));
    // Each append within the batch still returns 0 under the limit. The failure appears only at
    // the end of the batch, so that result must be checked.
    append(file);
    int rc = kdbrfBatchEnd(file);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(6, rc);
    EXPECT_EQ(before, kdbtestReadFile(batched));
    KdbrfBlocklist* list = nullptr;
    uint32_t count = 0;
    kdbrfBlocklist(file, &list, &count);
    // These are the blocks from before the batch; the three that failed have left the list too.
    EXPECT_EQ(3u, count);
    kdbrfBlocklistRelease(list);
    // The handle goes on appending where the file ends.
    KdbrfBlock* block = nullptr;
    ASSERT_EQ(0, kdbrfBlockCreate(file, 1, 6, 1, "c.c", "z", &block));
    // Reading the block back checks that the handle's idea of the file's end was rolled back
    // together with the file.
    EXPECT_EQ("z", readData(file, block));
    kdbrfFileClose(file);

    ASSERT_EQ(0, kdbrfFileCreateOpen(batched.c_str(), &file));
    ASSERT_EQ(0, kdbrfBatchBegin(file));
    append(file);
    // The batch is deliberately not ended: the commit has to write the pending blocks before it
    // puts the file in place.
    ASSERT_EQ(0, kdbrfFileCommit(file));
    EXPECT_EQ(kdbtestReadFile(single), kdbtestReadFile(batched));
}

// A damaged key length (0, or a key that lacks its NUL) still opens: the key
// ends where its bytes end, and the data starts right after K bytes.
TEST(KdbrfFile, KeysWithoutTheirNulOpen)
{
    KdbtestDir dir;
    std::string path = dir.file("keys.kdb");
    KdbtestBytes bytes = kdbtestHeader(0);
    for (const char* key : {"", "ab"}) {
        kdbtestPut(bytes, 2, 4);                      // D
        kdbtestPut(bytes, 1, 4);                      // type
        kdbtestPut(bytes, 1, 4);                      // version
        kdbtestPut(bytes, uint32_t(strlen(key)), 4);  // K without the NUL
        bytes.insert(bytes.end(), key, key + strlen(key));
        bytes.push_back('x');
        bytes.push_back('y');
    }
    ASSERT_TRUE(kdbtestWriteFile(path, bytes));

    KdbrfFile* file = nullptr;
    ASSERT_EQ(6, kdbrfFileOpen(path.c_str(), &file, 1));
    KdbrfBlocklist* list = nullptr;
    uint32_t count = 0;
    kdbrfBlocklist(file, &list, &count);
    ASSERT_EQ(2u, count);
    EXPECT_EQ("", info(kdbrfBlocklistGet(list, 1)).key);
    EXPECT_EQ("xy", readData(file, kdbrfBlocklistGet(list, 1)));
    // K is 2 and the data follows directly, so a reader that looked for a NUL in the file would
    // run on and get "abxy".
    EXPECT_EQ("ab", info(kdbrfBlocklistGet(list, 2)).key);
    EXPECT_EQ("xy", readData(file, kdbrfBlocklistGet(list, 2)));
    kdbrfBlocklistRelease(list);
    kdbrfFileClose(file);
}

}  // namespace
