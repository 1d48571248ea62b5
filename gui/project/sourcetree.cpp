// The project's source files as a tree of directories.
#include "gui/project/sourcetree.h"

#include "gui/main/fsys.h"

#include <algorithm>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unordered_set>

namespace {

// Keeps the project's files in a tree of directories and works out from it which files are enabled
// or disabled and which rows to draw. AddFiles splits each path, has Walk find or create the
// directory's node and enters the full path in that node's lists. A node's name is a single
// component, so PathOf joins names while climbing through parent. The collecting methods read the
// lists back, and Rows flattens the opened part of the tree. Children must stay sorted by name,
// because Walk finds them by binary search.
bool contains(const std::vector<std::string>& list, const std::string& s)
{
    return std::find(list.begin(), list.end(), s) != list.end();
}

bool erase(std::vector<std::string>& list, const std::string& s)
{
    auto it = std::find(list.begin(), list.end(), s);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// The result tells a new entry from a duplicate; AddFiles counts by it.
bool appendOnce(std::vector<std::string>& list, const std::string& s)
{
    if (contains(list, s)) return false;
    list.push_back(s);
    return true;
}

// "/a/b/x.c" -> "/", "a", "b", "x.c"; "a/b" -> "a", "b". Empty components
// (doubled or trailing separators) are dropped.
std::vector<std::string> components(const std::string& path)
{
    std::vector<std::string> out;
    if (!path.empty() && path[0] == '/') out.push_back("/");
    size_t i = 0;
    while (i < path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        if (j > i) out.push_back(path.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

// A directory with that name does not count as the file, so AddFiles marks such a source as
// missing.
bool fileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// A path ending in a slash gives an empty name, which AddFiles checks before listing a file
// outside the project.
std::string baseName(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void collectAll(const SourceDirectoryNode* node, std::vector<std::string>& list)
{
    for (const std::string& f : node->projectFiles) list.push_back(f);
    for (const auto& child : node->children) collectAll(child.get(), list);
}

// `seen` holds what the list has, so a large project is collected in one
// pass rather than with a search of the list per file.
void collectEnabled(const SourceDirectoryNode* node, std::vector<std::string>& list,
                    std::unordered_set<std::string>& seen)
{
    // Ends the walk for the whole subtree: a directory below a disabled one gives no files even if
    // its own parseEnabled is set.
    if (!node->parseEnabled) return;
    std::vector<std::string> files = node->projectFiles;
    std::sort(files.begin(), files.end());
    for (const std::string& f : files)
        if (seen.insert(f).second) list.push_back(f);
    for (const auto& child : node->children) collectEnabled(child.get(), list, seen);
}

// Writes the directory's row and, if it is open, its files and then its children, depth first.
// rows and throughs must grow together, because Rows pairs them by index.
void emitRows(const SourceDirectoryNode* node, int depth, const std::vector<bool>& through, bool isLast,
              const std::vector<std::string>& patterns, const std::unordered_set<std::string>& listed,
              std::vector<SourceTreeRow>& rows, std::vector<std::vector<bool>>& throughs)
{
    // The tree is const here, but a row carries a node its user may change.
    auto* mutableNode = const_cast<SourceDirectoryNode*>(node);
    rows.push_back(
        {SourceTreeRow::DIRECTORY, depth, mutableNode, SourceTree::PathOf(node), node->name, false, isLast, {}});
    throughs.push_back(through);
    if (!node->expanded) return;
    std::vector<std::string> files;
    // Project files show whatever the filter says; other files need showAll or a matching pattern.
    for (const std::string& f : node->allFiles)
        if (node->showAll || contains(node->projectFiles, f) || sourceFilterMatches(patterns, f)) files.push_back(f);
    std::sort(files.begin(), files.end());
    for (size_t i = 0; i < files.size(); ++i) {
        // Missing is tested first, because a missing source stands in projectFiles as well.
        SourceTreeRow::Kind kind = contains(node->missingFiles, files[i])   ? SourceTreeRow::MISSING_FILE
                                   : contains(node->projectFiles, files[i]) ? SourceTreeRow::PROJECT_FILE
                                                                            : SourceTreeRow::OTHER_FILE;
        // Children are drawn below the files, so the last file ends the branch only when no child
        // follows.
        bool last = i + 1 == files.size() && node->children.empty();
        bool fromList = kind != SourceTreeRow::OTHER_FILE && listed.count(files[i]) != 0;
        rows.push_back({kind,
                        depth,
                        mutableNode,
                        files[i],
                        baseName(files[i]) + (fromList ? SourceTree::SOURCE_LIST_MARK : ""),
                        fromList,
                        last,
                        {}});
        throughs.push_back(through);
    }
    for (size_t i = 0; i < node->children.size(); ++i) {
        bool childLast = i + 1 == node->children.size();
        std::vector<bool> childThrough = through;
        // One flag per level below the root, true while a sibling follows further down: with
        // children a and b, the rows of a get true and those of b get false.
        childThrough.push_back(!childLast);
        emitRows(node->children[i].get(), depth + 1, childThrough, childLast, patterns, listed, rows, throughs);
    }
}

}  // namespace

// Splits at commas and drops leading blanks: "*.c, *.h" gives "*.c" and "*.h". A blank text gives
// no patterns at all.
std::vector<std::string> sourceFilterPatterns(const std::string& text)
{
    std::vector<std::string> out;
    if (text.find_first_not_of(" \t") == std::string::npos) return out;
    size_t i = 0;
    for (bool first = true;; first = false) {
        size_t j = text.find(',', i);
        std::string piece = text.substr(i, j == std::string::npos ? std::string::npos : j - i);
        size_t lead = piece.find_first_not_of(" \t");
        piece = lead == std::string::npos ? std::string() : piece.substr(lead);
        // An empty first piece is kept, a later one is not: ",*.c" gives an empty string and
        // "*.c". sourceFilterMatches passes over the empty one.
        if (first || !piece.empty()) out.push_back(piece);
        if (j == std::string::npos) break;
        i = j + 1;
    }
    return out;
}

bool sourceFilterMatches(const std::vector<std::string>& patterns, const std::string& path)
{
    // Without flags fnmatch lets "*" match slashes too, so "*.c" fits the full path "/a/b/x.c". An
    // empty pattern list matches nothing.
    for (const std::string& p : patterns)
        if (!p.empty() && fnmatch(p.c_str(), path.c_str(), 0) == 0) return true;
    return false;
}

// Follows the components down from a root. Without create it changes nothing and returns null at
// the first one not found, which is why Find may call it on a const tree.
SourceDirectoryNode* SourceTree::Walk(const std::vector<std::string>& parts, bool create)
{
    if (parts.empty()) return nullptr;
    SourceDirectoryNode* node = nullptr;
    // Roots stand in order of arrival, so they are searched one by one, unlike the sorted
    // children.
    for (const auto& root : roots_)
        if (root->name == parts[0]) node = root.get();
    if (!node) {
        if (!create) return nullptr;
        roots_.push_back(std::make_unique<SourceDirectoryNode>());
        node = roots_.back().get();
        node->name = parts[0];
    }
    for (size_t k = 1; k < parts.size(); ++k) {
        auto& kids = node->children;
        // The place found is also where a new node has to go to keep the children sorted.
        auto it = std::lower_bound(
            kids.begin(), kids.end(), parts[k],
            [](const std::unique_ptr<SourceDirectoryNode>& n, const std::string& name) { return n->name < name; });
        if (it == kids.end() || (*it)->name != parts[k]) {
            if (!create) return nullptr;
            auto fresh = std::make_unique<SourceDirectoryNode>();
            fresh->name = parts[k];
            fresh->parent = node;
            // Inserting can move the vector's storage, so the iterator is taken anew from the
            // result before it is used below.
            it = kids.insert(it, std::move(fresh));
        }
        node = it->get();
    }
    return node;
}

int SourceTree::AddFiles(const std::vector<std::string>& paths, bool inProject, bool remove, bool enabled)
{
    int added = 0;
    for (const std::string& path : paths) {
        if (verifying && onVerify) onVerify(path);
        std::vector<std::string> parts = components(path);
        // "x.c" has one part and is skipped; "/x.c" has two and lands in the node "/".
        if (parts.size() < 2) continue;  // no folder and file name
        parts.pop_back();
        SourceDirectoryNode* target = Walk(parts, true);
        if (inProject) {
            // The first project file of a directory brings in the directory's other files, so they
            // can be shown beside it. Once allFiles is filled, the disk is not listed again.
            if (target->allFiles.empty()) {
                std::string dir = PathOf(target);
                fsysListFiles(dir, target->allFiles, {"*"});
                std::sort(target->allFiles.begin(), target->allFiles.end());
            }
            if (appendOnce(target->projectFiles, path)) ++added;
            // Needed for a source the listing did not find, such as a missing one: file rows are
            // made from allFiles alone.
            appendOnce(target->allFiles, path);
            if (!fileExists(path)) appendOnce(target->missingFiles, path);
        } else if (!baseName(path).empty()) {
            // For "/a/b/" the node of "/a" has been made by now, but no file is entered.
            appendOnce(target->allFiles, path);
        }
        // Works one way: adding with enabled true leaves a disabled directory disabled.
        if (!enabled) target->parseEnabled = false;
        if (remove) {
            erase(target->projectFiles, path);
            // A missing file has nothing on disk to show, so it leaves allFiles too; an existing
            // one stays there as a file outside the project.
            if (erase(target->missingFiles, path)) erase(target->allFiles, path);
        }
    }
    return added;
}

SourceDirectoryNode* SourceTree::Find(const std::string& directory) const
{
    return const_cast<SourceTree*>(this)->Walk(components(directory), false);
}

void SourceTree::ExpandPath(const std::string& directory)
{
    // Climbs to the root, because a directory's row appears only when every directory above it is
    // open.
    for (SourceDirectoryNode* node = Find(directory); node; node = node->parent) node->expanded = true;
}

void SourceTree::DisablePath(const std::string& directory)
{
    if (SourceDirectoryNode* node = Find(directory)) node->parseEnabled = false;
}

void SourceTree::OpenSingleChains()
{
    for (const auto& root : roots_) {
        SourceDirectoryNode* node = root.get();
        // A root has no siblings of its own; each further step needs a node
        // that is its parent's only child.
        while (node->parseEnabled && node->children.size() == 1 && node->projectFiles.empty()) {
            // The node where the chain ends stays closed: if "/" holds only "home" and "home"
            // holds two folders, "/" is opened and "home" is not.
            node->expanded = true;
            node = node->children[0].get();
        }
    }
}

void SourceTree::CollectEnabledFiles(std::vector<std::string>& list) const
{
    // Starts with what the caller's list already holds, so those paths are not appended again.
    std::unordered_set<std::string> seen(list.begin(), list.end());
    for (const auto& root : roots_) collectEnabled(root.get(), list, seen);
}

// Takes every project file and leaves out the enabled ones, so the rule for what counts as enabled
// stands in collectEnabled alone.
void SourceTree::CollectDisabledFiles(std::vector<std::string>& list) const
{
    std::vector<std::string> all, enabled;
    for (const auto& root : roots_) collectAll(root.get(), all);
    CollectEnabledFiles(enabled);
    std::unordered_set<std::string> skip(enabled.begin(), enabled.end());
    skip.insert(list.begin(), list.end());
    std::sort(all.begin(), all.end());
    for (const std::string& f : all)
        if (skip.insert(f).second) list.push_back(f);
}

std::string SourceTree::PathOf(const SourceDirectoryNode* node)
{
    std::string path;
    for (; node; node = node->parent) {
        // Handled apart to avoid a doubled slash: climbing over "b", "a" and "/" gives "/a/b".
        if (node->name == "/") return "/" + path;
        path = path.empty() ? node->name : node->name + "/" + path;
    }
    return path;
}

int SourceTree::SubtreeFileCount(const SourceDirectoryNode* node)
{
    if (!node) return 0;
    int n = int(node->projectFiles.size());
    for (const auto& child : node->children) n += SubtreeFileCount(child.get());
    return n;
}

int SourceTree::Remove(SourceDirectoryNode* node)
{
    if (!node) return 0;
    // Counted first, because the erase below destroys the node and its subtree; pointers to them,
    // also those in rows made earlier, are invalid afterwards.
    int n = SubtreeFileCount(node);
    auto& owner = node->parent ? node->parent->children : roots_;
    for (auto it = owner.begin(); it != owner.end(); ++it)
        if (it->get() == node) {
            owner.erase(it);
            break;
        }
    return n;
}

void SourceTree::SetSubtreeEnabled(SourceDirectoryNode* node, bool enabled, std::vector<std::string>& enabledDirs,
                                   std::vector<std::string>& disabledDirs)
{
    if (!node) return;
    node->parseEnabled = enabled;
    // A directory without files of its own, such as one that only leads to others, is switched but
    // not listed.
    if (!node->allFiles.empty()) {
        std::string dir = PathOf(node);
        erase(enabled ? disabledDirs : enabledDirs, dir);
        appendOnce(enabled ? enabledDirs : disabledDirs, dir);
    }
    for (const auto& child : node->children) SetSubtreeEnabled(child.get(), enabled, enabledDirs, disabledDirs);
}

std::vector<SourceTreeRow> SourceTree::Rows(const std::vector<std::string>& patterns) const
{
    std::vector<SourceTreeRow> rows;
    std::vector<std::vector<bool>> throughs;
    for (size_t i = 0; i < roots_.size(); ++i)
        emitRows(roots_[i].get(), 0, {}, i + 1 == roots_.size(), patterns, listed, rows, throughs);
    // Entry i of both vectors was pushed for the same row.
    for (size_t i = 0; i < rows.size(); ++i) rows[i].through = throughs[i];
    return rows;
}
