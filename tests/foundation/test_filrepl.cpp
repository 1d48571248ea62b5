// The write helper's own rules: the inputs each module names stay named
// until that module drops them, and only the module that read a file may
// write it back.
#include "foundation/filrepl.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/testfs.h"

using testfs::readFile;
using testfs::writeFile;

namespace {

// Writes text to path through the helper; the reason of a refusal, "" when
// it was written.
std::string replaceWith(const std::string& path, const std::string& text, const char* owner = nullptr)
{
    std::string why;
    FilreplFile* file = filreplBegin(path.c_str(), &why, 0666, owner);
    if (!file) return why.empty() ? "refused" : why;
    FILE* out = filreplStream(file);
    fputs(text.c_str(), out);
    if (!filreplCommit(file, &why)) return why.empty() ? "failed" : why;
    return "";
}

// Inputs are named per owner: another module's writer is refused, also by a
// second name; the owner writes its own input back and it stays named on
// the new file; dropping one owner leaves the others' names.
TEST(FilreplInputs, NamedPerOwnerUntilDropped)
{
    testfs::TempFolder dir("filrepl");
    std::string project = dir.file("p.kdc"), list = dir.file("list.lst");
    writeFile(project, "old project\n");
    writeFile(list, "old list\n");
    ASSERT_EQ(0, link(list.c_str(), dir.file("second").c_str()));
    filreplInput(kFilreplOwnerProject, project.c_str(), "project file");
    filreplInput(kFilreplOwnerProjectSources, list.c_str(), "source list");
    filreplInput(kFilreplOwnerDatabaseSources, list.c_str(), "source file");

    EXPECT_EQ("is the project file \"" + project + "\" read by this run", replaceWith(project, "report"));
    EXPECT_EQ("is the source list \"" + list + "\" read by this run", replaceWith(dir.file("second"), "report"));
    EXPECT_NE("", replaceWith(list, "x", kFilreplOwnerProjectSources));  // another owner names it too
    EXPECT_EQ("old project\n", readFile(project));
    EXPECT_EQ("old list\n", readFile(list));

    // The project saved by its own module: written, and still an input.
    EXPECT_EQ("", replaceWith(project, "saved\n", kFilreplOwnerProject));
    EXPECT_EQ("saved\n", readFile(project));
    EXPECT_NE("", replaceWith(project, "report"));
    EXPECT_EQ("saved\n", readFile(project));

    filreplInputsDrop(kFilreplOwnerProjectSources);
    EXPECT_EQ("is the source file \"" + list + "\" read by this run", replaceWith(list, "report"));
    filreplInputsDrop(kFilreplOwnerDatabaseSources);
    filreplInputsDrop(kFilreplOwnerProject);
    EXPECT_EQ("", replaceWith(list, "report"));
    EXPECT_EQ("", replaceWith(project, "report"));
    EXPECT_EQ("", filreplInputAt(project.c_str()));
}

// An input is what its name is when a file is written, not what it was
// when it was named: a file put at the name by a rename (an editor's save,
// a database built again by another program) is refused, so is a name that
// did not exist when it was named, one that is still missing, and the file
// a name that is a symbolic link leads to; a refusal names the input whose
// name is on the file now, even when that file took the identity another
// input's name had.
TEST(FilreplInputs, NamedByWhatTheNameIsNow)
{
    testfs::TempFolder dir("filrepl");
    std::string database = dir.file("p.kdb"), source = dir.file("src/a.c"), later = dir.file("src/later.c");
    std::string missing = dir.file("src/missing.c"), alias = dir.file("src/alias.c");
    writeFile(database, "old database\n");
    testfs::writeFileMakingFolders(source, "old source\n");
    writeFile(dir.file("real.c"), "real\n");
    ASSERT_EQ(0, symlink("../real.c", alias.c_str()));
    filreplInput(kFilreplOwnerDatabase, database.c_str(), "database");
    filreplInput(kFilreplOwnerProjectSources, source.c_str(), "source file");
    filreplInput(kFilreplOwnerProjectSources, later.c_str(), "source file");
    filreplInput(kFilreplOwnerProjectSources, missing.c_str(), "source file");
    filreplInput(kFilreplOwnerProjectSources, alias.c_str(), "source file");

    // The source saved by rename, its old file kept by a second name; that
    // file then becomes the database, built again and put in place.
    ASSERT_EQ(0, link(source.c_str(), dir.file("old").c_str()));
    writeFile(dir.file("new"), "new source\n");
    ASSERT_EQ(0, rename(dir.file("new").c_str(), source.c_str()));
    ASSERT_EQ(0, rename(dir.file("old").c_str(), database.c_str()));
    writeFile(later, "put back\n");

    const struct {
        std::string path;
        std::string refusal;
    } cases[] = {
        {source, "is the source file \"" + source + "\" read by this run"},
        {dir.file("src/../src/a.c"), "is the source file \"" + source + "\" read by this run"},
        {database, "is the database \"" + database + "\" read by this run"},
        {later, "is the source file \"" + later + "\" read by this run"},
        {missing, "is the source file \"" + missing + "\" read by this run"},
        {dir.file("real.c"), "is the source file \"" + alias + "\" read by this run"},
    };
    for (const auto& c : cases) {
        std::string was = readFile(c.path);
        EXPECT_EQ(c.refusal, replaceWith(c.path, "report")) << c.path;
        EXPECT_EQ(was, readFile(c.path)) << c.path;
    }
    EXPECT_FALSE(testfs::fileExists(missing));

    // The database's own module writes it back; every name stays an input.
    EXPECT_EQ("", replaceWith(database, "built again\n", kFilreplOwnerDatabase));
    EXPECT_NE("", replaceWith(database, "report"));
    EXPECT_EQ("", replaceWith(dir.file("src/other.c"), "report"));
    filreplInputsDrop(kFilreplOwnerProjectSources);
    filreplInputsDrop(kFilreplOwnerDatabase);
    EXPECT_EQ("", replaceWith(source, "report"));
    EXPECT_EQ("", replaceWith(missing, "report"));
}

// Runs body in a child process (as the ordinary user 65534 when asUser
// and the test runs as root); its exit status, 125 when it could not
// become that user, or 128 + the signal that ended it.
int inChild(const std::function<int()>& body, bool asUser = false)
{
    pid_t pid = fork();
    if (pid == 0) {
        if (asUser && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0))
            _exit(125);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// An access ACL as the kernel stores it: the owner may read and write, user
// 65534 may read, the group and mask allow reading, others nothing.
std::vector<char> aclReadForNobody()
{
    struct Entry {
        uint16_t tag, perm;
        uint32_t id;
    };
    const Entry entries[] = {{0x01, 6, 0xffffffffu},
                             {0x02, 4, 65534},
                             {0x04, 4, 0xffffffffu},
                             {0x10, 4, 0xffffffffu},
                             {0x20, 0, 0xffffffffu}};
    std::vector<char> out(4);
    uint32_t version = 2;
    memcpy(out.data(), &version, 4);
    for (const Entry& e : entries) {
        const char* at = reinterpret_cast<const char*>(&e);
        out.insert(out.end(), at, at + sizeof e);
    }
    return out;
}

std::vector<char> attribute(const std::string& path, const char* name)
{
    ssize_t n = getxattr(path.c_str(), name, nullptr, 0);
    if (n < 0) return {};
    std::vector<char> value(static_cast<size_t>(n));
    n = getxattr(path.c_str(), name, value.data(), value.size());
    value.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return value;
}

// A replaced file grants what the old one granted: its access ACL (and
// other extended attributes) and, where the process may set them, its
// owner and group.
TEST(FilreplKeeps, AclAndOwner)
{
    testfs::TempFolder dir("filrepl");
    std::string path = dir.file("shared.txt");
    writeFile(path, "old");
    std::vector<char> acl = aclReadForNobody();
    if (setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "no ACLs on this file system: " << strerror(errno);
    bool user = setxattr(path.c_str(), "user.kenwise", "kept", 4, 0) == 0;
    bool root = geteuid() == 0;
    if (root) ASSERT_EQ(0, chown(path.c_str(), 65534, 65534));
    struct stat before;
    ASSERT_EQ(0, stat(path.c_str(), &before));

    EXPECT_EQ("", replaceWith(path, "new"));
    EXPECT_EQ("new", readFile(path));
    EXPECT_EQ(acl, attribute(path, "system.posix_acl_access"));
    if (user) EXPECT_EQ(std::vector<char>({'k', 'e', 'p', 't'}), attribute(path, "user.kenwise"));
    struct stat after;
    ASSERT_EQ(0, stat(path.c_str(), &after));
    EXPECT_EQ(before.st_mode, after.st_mode);
    if (root) {
        EXPECT_EQ(65534u, after.st_uid);
        EXPECT_EQ(65534u, after.st_gid);
    }
}

// A file this user could not write in place (mode 0444, or another user's)
// is refused with the reason, though the folder would let a new file be
// renamed over it; root may, as the kernel lets it.
TEST(FilreplKeeps, AFileThisUserMayNotWriteIsRefused)
{
    testfs::TempFolder dir("filrepl");
    ASSERT_EQ(0, chmod(dir.path().c_str(), 0777));
    std::string mine = dir.file("readonly.txt"), theirs = dir.file("theirs.txt");
    writeFile(mine, "old");
    writeFile(theirs, "theirs");
    ASSERT_EQ(0, chmod(theirs.c_str(), 0644));
    bool root = geteuid() == 0;
    if (root) ASSERT_EQ(0, chown(mine.c_str(), 65534, 65534));
    ASSERT_EQ(0, chmod(mine.c_str(), 0444));
    int status = inChild(
        [&] {
            std::string a = replaceWith(mine, "new"), b = root ? replaceWith(theirs, "new")
                                                               : "cannot be written: "
                                                                 "Permission denied";
            return a == "cannot be written: Permission denied" && b == a ? 0 : 1;
        },
        true);
    if (status == 125) GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(0, status);
    EXPECT_EQ("old", readFile(mine));
    EXPECT_EQ("theirs", readFile(theirs));
    if (root) {
        // Root writes it, as it could in place, and it stays 0444.
        EXPECT_EQ("", replaceWith(mine, "new"));
        struct stat st;
        ASSERT_EQ(0, stat(mine.c_str(), &st));
        EXPECT_EQ(0444u, st.st_mode & 0777);
    }
}

// A signal ignored when the program started stays ignored; one that was not
// ends it after the pending new files are removed.
TEST(FilreplSignals, IgnoredAtStartStayIgnored)
{
    for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE})
        for (bool ignored : {true, false}) {
            int status = inChild([sig, ignored] {
                signal(sig, ignored ? SIG_IGN : SIG_DFL);
                filreplEndOnSignals();
                raise(sig);
                return 0;
            });
            EXPECT_EQ(ignored ? 0 : 128 + sig, status) << sig << " " << ignored;
        }
}

// The renames of this test program: a row may make one fail or have a
// signal come while the outputs of a run are put in place.
std::function<int(const char*, const char*)> renameHook;

}  // namespace

extern "C" int rename(const char* from, const char* to) noexcept
{
    if (renameHook) {
        int rc = renameHook(from, to);
        if (rc != 0) return rc;
    }
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

// A run writes a.txt over an old one and new/b.txt in a folder it makes;
// what comes between its files and their place decides what is left: the
// old a.txt and no folder, or both new files. Each row runs in a child
// process, its standard error in a file.
TEST(FilreplRun, OutputsArePutInPlaceTogetherOrNotAtAll)
{
    struct Row {
        const char* title;
        std::function<void()> before;  // after both files are finished
        int status;                     // the child's: 0 or 128 + the signal
        bool putInPlace;
        const char* says;               // on standard error
    };
    const Row rows[] = {
        {"a run that ends", [] {}, 0, true, ""},
        {"a signal before the end", [] { raise(SIGINT); }, 128 + SIGINT, false, ""},
        {"a failure before the end", [] { filreplRunEnd(false); }, 0, false, ""},
        {"an exit before the end", [] { exit(1); }, 1, false, ""},
        {"the second rename fails",
         [] {
             static int renames = 0;
             renameHook = [](const char*, const char*) {
                 if (++renames != 2) return 0;
                 errno = ENOSPC;
                 return -1;
             };
         },
         3, false, ""},
        {"a signal while they are put in place",
         [] {
             renameHook = [](const char*, const char*) {
                 raise(SIGTERM);
                 return 0;
             };
         },
         128 + SIGTERM, true, ": stopped by SIGTERM, which came while the outputs were put in place: every output is new\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        testfs::TempFolder dir("filrepl-run");
        writeFile(dir.file("a.txt"), "old a\n");
        int status = inChild([&] {
            int err = open(dir.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            dup2(err, 2);
            filreplEndOnSignals();
            filreplRunBegin();
            std::string why;
            if (!filreplMakeFolders(dir.file("new/b.txt").c_str(), &why)) return 10;
            if (!replaceWith(dir.file("a.txt"), "new a\n").empty()) return 11;
            if (!replaceWith(dir.file("new/b.txt"), "new b\n").empty()) return 12;
            if (readFile(dir.file("a.txt")) != "old a\n" || testfs::fileExists(dir.file("new/b.txt"))) return 13;
            row.before();
            std::string failed;
            if (!filreplRunOpen()) return 0;
            if (!filreplRunEnd(true, &why, &failed))
                return failed == dir.file("new/b.txt") && why == strerror(ENOSPC) ? 3 : 14;
            return 0;
        });
        EXPECT_EQ(row.status, status);
        std::vector<std::string> left = testfs::listDir(dir.path());
        std::string err = readFile(dir.file("err"));
        if (row.putInPlace) {
            EXPECT_EQ("new a\n", readFile(dir.file("a.txt")));
            EXPECT_EQ("new b\n", readFile(dir.file("new/b.txt")));
            EXPECT_EQ((std::vector<std::string>{"a.txt", "err", "new"}), left);
        } else {
            EXPECT_EQ("old a\n", readFile(dir.file("a.txt")));
            EXPECT_EQ((std::vector<std::string>{"a.txt", "err"}), left);
        }
        if (*row.says) {
            EXPECT_NE(std::string::npos, err.find(row.says)) << err;
        } else {
            EXPECT_EQ("", err);
        }
    }
}

// A name that climbs out of a folder not there yet is checked as the file
// the system finds once the folder is made; nothing is made by the check.
TEST(FilreplRun, ANameClimbingOutOfAMissingFolderIsCheckedAsTheSystemFindsIt)
{
    testfs::TempFolder dir("filrepl-climb");
    writeFile(dir.file("db"), "database\n");
    ASSERT_EQ(0, link(dir.file("db").c_str(), dir.file("hard").c_str()));
    writeFile(dir.file("plain"), "plain\n");
    ASSERT_EQ(0, symlink("plain", dir.file("link").c_str()));
    filreplInput(kFilreplOwnerDatabase, dir.file("db").c_str(), "database");
    struct Row {
        std::string name, refusal;
    };
    const Row rows[] = {
        {"nq/../hard", "is the database \"" + dir.file("db") + "\" read by this run"},
        {"nq/a/../../link", "is a symbolic link"},
        {"x/../plain/index.html", "\"" + dir.file("x/../plain") + "\" is not a folder"},
        {"nq/../new", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string path = dir.file(row.name);
        EXPECT_EQ(row.refusal, filreplCheck(path.c_str()));
        std::string why;
        EXPECT_EQ(row.refusal.empty(), filreplPrepare(path.c_str(), &why)) << why;
        if (!row.refusal.empty()) EXPECT_EQ(row.refusal, why);
        EXPECT_FALSE(testfs::fileExists(dir.file("nq")) && !row.refusal.empty());
        EXPECT_FALSE(testfs::fileExists(dir.file("x")));
        testfs::removeTree(dir.file("nq"));
    }
    filreplInputsDrop(kFilreplOwnerDatabase);
}

}  // namespace
