// SourceTree: the project's source files as a tree of directories, the model
// behind the Sources tab of the Project Configuration window. Every
// directory that holds a project file or that the user added is a node; a
// node knows its project files, the project files that are missing on disk,
// and every file known in it (listed from disk or added).
//
// Paths use "/" only. An absolute path hangs below the root node "/"; a
// relative one (never produced by the window, which resolves every path)
// below a root named after its first component. Subdirectories are kept in
// byte order of their names and every file list holds a path once (exact
// compare), so the tree and its collected lists never depend on the order in
// which files were entered.
//
// Parsing can be switched off per directory: a disabled directory excludes
// its whole subtree from the enabled files, even subdirectories that are
// themselves enabled.
//
// The tree also lays itself out as rows for display (Rows): one per
// directory and per shown file, each directory one level deeper than its
// parent; the window that draws it needs nothing else.
#ifndef KENWISE_GUI_PROJECT_SOURCETREE_H
#define KENWISE_GUI_PROJECT_SOURCETREE_H

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

struct SourceDirectoryNode {
    std::string name;                                            // own name; "/" for the root of absolute paths
    std::vector<std::string> projectFiles;                       // full paths of this directory's project files
    std::vector<std::string> missingFiles;                       // project files that do not exist on disk
    std::vector<std::string> allFiles;                           // every known file of this directory
    bool expanded = false;                                       // files and subdirectories are shown
    bool parseEnabled = true;                                    // files of this directory and below are parsed
    bool showAll = false;                                        // show every known file, not only filtered ones
    SourceDirectoryNode* parent = nullptr;                       // none for a root
    std::vector<std::unique_ptr<SourceDirectoryNode>> children;  // by name, byte order
};

// One row of the tree's display.
struct SourceTreeRow {
    enum Kind { DIRECTORY, PROJECT_FILE, OTHER_FILE, MISSING_FILE } kind;
    int depth;                  // the picture's column; the name stands one to the right
    SourceDirectoryNode* node;  // the directory, or the file's directory
    std::string path;           // the file's full path; the directory's path for a directory
    std::string name;           // what the row shows beside its picture
    bool listed = false;        // a project file that the source list file names
    bool last;                  // no further row hangs from the same directory below it
    // Per column left of the row's connector: whether a vertical line of an
    // ancestor passes (that ancestor has rows below this one). A directory's
    // own connector is the column left of its picture; a file's is its
    // picture's column.
    std::vector<bool> through;
};

class SourceTree {
public:
    // Called with each path AddFiles enters while `verifying` is set (the
    // window shows it as progress while it is being built).
    std::function<void(const std::string&)> onVerify;
    bool verifying = false;
    // The project files that come from the project's source list file rather
    // than from its own source lines: their rows are marked (listed, and
    // the name followed by SOURCE_LIST_MARK).
    std::unordered_set<std::string> listed;
    static constexpr const char* SOURCE_LIST_MARK = "   (source list)";

    // Enters paths into the tree. inProject: each becomes a project file
    // (its directory's files are listed from disk the first time one of its
    // files enters the project; a path missing on disk is kept and marked
    // missing). Otherwise the path only joins the directory's known files.
    // !enabled switches the directory's parsing off; remove takes each path
    // out of the project (and forgets it when it was missing). Returns the
    // number of additions to the project (a file that is new to the project
    // counts 1, and 1 more when it is missing on disk).
    int AddFiles(const std::vector<std::string>& paths, bool inProject, bool remove, bool enabled);
    int AddFile(const std::string& path, bool inProject, bool remove, bool enabled)
    {
        return AddFiles(std::vector<std::string>{path}, inProject, remove, enabled);
    }

    // The node of a directory path (one trailing "/" allowed); null when the
    // whole path is not in the tree.
    SourceDirectoryNode* Find(const std::string& directory) const;
    // Marks every node from the root down to the directory expanded; nothing
    // when the directory is not in the tree.
    void ExpandPath(const std::string& directory);
    // Switches parsing off for the directory; nothing when it is not there.
    void DisablePath(const std::string& directory);
    // Opens each root down to the first directory that holds project files,
    // branches or is disabled.
    void OpenSingleChains();

    // Appends (once each) the project files of every directory whose
    // parsing and whose ancestors' parsing are enabled, directory by
    // directory in tree order, each directory's files sorted.
    void CollectEnabledFiles(std::vector<std::string>& list) const;
    // Appends every other project file of the tree.
    void CollectDisabledFiles(std::vector<std::string>& list) const;

    // The directory's path ("/a/b"; "/" for the root of absolute paths).
    static std::string PathOf(const SourceDirectoryNode* node);
    // Project files (with the missing ones) of a node and its whole subtree.
    static int SubtreeFileCount(const SourceDirectoryNode* node);
    // Takes a node and its subtree out of the tree (a root leaves the root
    // list); returns its SubtreeFileCount.
    int Remove(SourceDirectoryNode* node);

    // Switches parsing of a node and of every node below it on or off; the
    // path of each such node that knows files moves between the two
    // directory lists (to disabledDirs when switched off, else to
    // enabledDirs).
    static void SetSubtreeEnabled(SourceDirectoryNode* node, bool enabled, std::vector<std::string>& enabledDirs,
                                  std::vector<std::string>& disabledDirs);

    // The display rows: each root, then for an expanded directory its shown
    // files (every project file, every file matching one of the patterns,
    // or every file when showAll is set; sorted by path) and its
    // subdirectories. Patterns match the file's full path ("*" any run of
    // characters, "/" included; "?" one character).
    std::vector<SourceTreeRow> Rows(const std::vector<std::string>& patterns) const;

    const std::vector<std::unique_ptr<SourceDirectoryNode>>& Roots() const { return roots_; }
    bool Empty() const { return roots_.empty(); }

private:
    SourceDirectoryNode* Walk(const std::vector<std::string>& components, bool create);
    std::vector<std::unique_ptr<SourceDirectoryNode>> roots_;
};

// Splits a filter text into patterns: split at ",", each piece without its
// leading blanks; the first piece is always kept, later ones only when not
// empty; an empty or blank text gives no pattern.
std::vector<std::string> sourceFilterPatterns(const std::string& text);

// Whether a path matches one of the patterns (see SourceTree::Rows).
bool sourceFilterMatches(const std::vector<std::string>& patterns, const std::string& path);

#endif
