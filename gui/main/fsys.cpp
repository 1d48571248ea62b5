/*
 * Lists folders, walks folder trees and answers questions about paths, through the foundation's
 * directory reader and stat. File and sub-folder listings both start from one list of names
 * without dot entries, then use stat to tell folders from the rest, so a link to a folder counts
 * as a folder. The tree walk recurses over the one-level sub-folder listing and shares one set of
 * visited folders across its levels. No state is kept between calls; failures come back as empty
 * lists or return codes.
 */
#include "gui/main/fsys.h"

#include "foundation/dir.h"
#include "foundation/fil.h"

#include <cstring>
#include <set>
#include <utility>

#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes off a single slash: "a//" becomes "a/", and "/" stays whole because of the size test.
void dropTrailingSlash(std::string& dir)
{
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
}

std::string joinPath(const std::string& dir, const char* name)
{
    // The root already ends in its separator; the general form would give "//name".
    if (dir == "/") return "/" + std::string(name);
    return dir + "/" + name;
}

bool isDir(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The sorted names of a folder's entries that don't begin with ".".
std::vector<std::string> listNames(const std::string& dir)
{
    std::vector<std::string> names;
    DIRLIST* list = dirOpen(dir.empty() ? "." : dir.c_str());
    if (!list) return names;
    while (const char* name = dirNext(list, false))
        if (name[0] != '.') names.emplace_back(name);
    dirClose(list);
    return names;
}

// False when visit asked to stop.
bool walk(const std::string& dir, const std::function<bool(const std::string&, bool)>& visit,
          std::set<std::pair<dev_t, ino_t>>& seen)
{
    // The listing may shorten the text it is given, so it gets a copy.
    std::string d = dir;
    std::vector<std::string> children;
    fsysListSubdirs(d, children);
    for (const std::string& child : children) {
        struct stat st;
        // An entry can vanish between the listing and this call; it is then skipped without ending
        // the walk.
        if (stat(child.c_str(), &st) != 0) continue;
        // Device and inode together identify a folder whatever path led to it; an inode number
        // alone is unique only within one file system.
        bool first = seen.insert({st.st_dev, st.st_ino}).second;
        if (!visit(child, first)) return false;
        // A stop passes up through every level of the recursion, so no later sibling is visited.
        if (first && !walk(child, visit, seen)) return false;
    }
    return true;
}

}  // namespace

void fsysListFiles(std::string& dir, std::vector<std::string>& out, const std::vector<std::string>& patterns)
{
    dropTrailingSlash(dir);
    std::vector<std::string> names = listNames(dir);
    for (const std::string& pattern : patterns) {
        // Handed to fnmatch, "*.*" would miss names without a dot, such as "Makefile".
        bool any = pattern == "*.*";
        for (const std::string& name : names) {
            if (!any && fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
            std::string path = joinPath(dir, name.c_str());
            struct stat st;
            // Only a proven folder is left out: a dangling link, whose stat fails, is still
            // listed.
            if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
            out.push_back(path);
        }
    }
}

void fsysListSubdirs(std::string& dir, std::vector<std::string>& out)
{
    dropTrailingSlash(dir);
    for (const std::string& name : listNames(dir)) {
        std::string path = joinPath(dir, name.c_str());
        if (isDir(path)) out.push_back(path);
    }
}

void fsysWalkSubdirs(const std::string& dir, const std::function<bool(const std::string&, bool)>& visit)
{
    std::set<std::pair<dev_t, ino_t>> seen;
    struct stat st;
    // The starting folder counts as seen, so a link back to it is reported with first false and
    // not entered.
    if (stat(dir.c_str(), &st) == 0) seen.insert({st.st_dev, st.st_ino});
    walk(dir, visit, seen);
}

void fsysListSubdirsRecursive(const std::string& dir, std::vector<std::string>& out)
{
    fsysWalkSubdirs(dir, [&out](const std::string& path, bool) {
        out.push_back(path);
        return true;
    });
}

std::string fsysStoredName(const std::string& path, int* differs)
{
    if (differs) *differs = 0;
    struct stat st;
    // Uses lstat so that a link whose target is gone still has a name.
    if (path.empty() || lstat(path.c_str(), &st) != 0) return "";
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

int fsysTrueCasePath(const std::string& path, std::string* result)
{
    if (result) result->clear();
    std::string r = !path.empty() && path[0] == '/' ? "/" : "";
    // Holds the path as given, for lookups, while r collects the stored names.
    std::string sofar = r;
    bool first = true;
    size_t i = 0;
    while (i < path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string comp = path.substr(i, j - i);
        i = j + 1;
        // Empty components come from doubled or trailing slashes: "a//b/" is rebuilt as "a/b" and
        // the answer is 1.
        if (comp.empty()) continue;
        if (!first) {
            r += '/';
            sofar += '/';
        }
        first = false;
        sofar += comp;
        std::string stored = fsysStoredName(sofar, nullptr);
        // A component that can't be looked up keeps its given spelling.
        r += stored.empty() ? comp : stored;
    }
    if (r == path) return 0;
    if (result) *result = r;
    return 1;
}

int fsysDirWritable(const std::string& dir)
{
    struct stat st;
    if (stat(dir.c_str(), &st) != 0) return 1;
    // Any one write bit is enough, be it the owner's, the group's or the others'; whether this
    // process may write is not tested.
    return (st.st_mode & 0222) ? 1 : 0;
}

int fsysDirExists(std::string& dir)
{
    if (dir.empty()) return 0;
    dropTrailingSlash(dir);
    if (!isDir(dir)) return 0;
    // Opening the folder proves that it can be read, which its status alone does not show.
    DIRLIST* list = dirOpen(dir.c_str());
    if (!list) return 0;
    dirClose(list);
    return 1;
}

int fsysCreateDirPath(const std::string& dir)
{
    if (dir.empty()) return 0;
    if (isDir(dir)) return 1;
    return filCreateDirPath(dir.c_str()) == 0 && isDir(dir) ? 1 : 0;
}

int fsysModTime(const std::string& path, time_t* out)
{
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0) return 0;
    if (out) *out = st.st_mtime;
    return 1;
}

const char* fsysTimeText(const time_t* t, std::string* out)
{
    // The text lies in the C library's static buffer, which a later ctime call overwrites; the
    // copy in *out lasts.
    const char* text = t ? ctime(t) : nullptr;
    if (!text) text = "";
    if (out) *out = text;
    return text;
}
