// The Sources tab of the Project Configuration window.
#include "gui/guipch.h"

#include "gui/project/sourcespanel.h"

#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/projectobject.h"
#include "gui/main/prompt.h"
#include "gui/project/sourcesgrid.h"
#include "gui/main/statuspanel.h"
#include "gui/main/fsys.h"
#include "project/cpars.h"

#include <wx/dnd.h>

#include <algorithm>
#include <sys/stat.h>

namespace {

// Loads the project's source and directory lists into a SourceTree, lets the user change them on
// the tab, and hands the result back on request. The constructor makes the paths absolute, fills
// the tree, puts the grid over it and then takes a snapshot with Collect. Adding by field, Browse
// or drop runs between SetAdding(true) and SetAdding(false), changes the tree and the directory
// lists, and has the grid redrawn. Store collects again and passes to the model just those lists
// that differ from the snapshot.
std::string trueCase(const std::string& path)
{
    std::string spelled;
    return fsysTrueCasePath(path, &spelled) ? spelled : path;
}

// The tree hangs every path below "/": a path that is still relative (a
// project opened by a relative name) is taken from the current directory.
std::string absolute(const std::string& path)
{
    if (path.empty() || path[0] == '/') return path;
    return guiCurrentDirectory() + "/" + path;
}

// Resolves each entry first, makes it absolute next and looks up its spelling last, so that the
// lookup gets a full path. The strings are copied, so callers hold nothing of the model's array.
std::vector<std::string> resolvedList(void (*get)(const char***, int*))
{
    const char** array = nullptr;
    int count = 0;
    get(&array, &count);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(trueCase(absolute(projectPathResolved(array[i]))));
    return out;
}

// What the project file keeps: a path below the project's folder relative
// to it (the project then works wherever its folder is moved), any other
// path as it is.
std::vector<std::string> projectRelative(const std::vector<std::string>& paths, const std::string& folder)
{
    // The closing slash keeps the match to whole folder names: with folder "/p", "/p/src/a.c"
    // becomes "src/a.c", while "/pq/a.c" and "/p" itself stay as they are.
    std::string below = folder == "/" ? folder : folder + "/";
    std::vector<std::string> out;
    for (const std::string& p : paths)
        out.push_back(p.size() > below.size() && p.compare(0, below.size(), below) == 0 ? p.substr(below.size()) : p);
    return out;
}

// "/a/b.c" gives "/a", "/b.c" gives "/" rather than an empty string, and a bare "b.c" gives an
// empty string.
std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? "/" : path.substr(0, slash);
}

// stat follows links, so a link to a folder counts as a folder; a path that cannot be examined
// does not.
bool isDirectory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void appendOnce(std::vector<std::string>& list, const std::string& s)
{
    if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
}

// The pointers lead into the strings of the list, so they hold only while that vector lives
// unchanged.
std::vector<const char*> pointers(const std::vector<std::string>& list)
{
    std::vector<const char*> out;
    for (const std::string& s : list) out.push_back(s.c_str());
    return out;
}

// Update repaints at once; the constructor loads files without returning to the event loop, so the
// text would otherwise not show in time.
void mainStatus(const wxString& text)
{
    if (!theMainFrame) return;
    theMainFrame->SetStatusText(text);
    if (theMainFrame->Status()) theMainFrame->Status()->Update();
}

class SourcesDropTarget : public wxFileDropTarget {
public:
    explicit SourcesDropTarget(SourcesPanel* panel) : panel_(panel) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override
    {
        std::vector<std::string> paths;
        for (const wxString& n : names) paths.push_back(std::string(n.utf8_str()));
        panel_->AddDropped(paths);
        return true;
    }

private:
    SourcesPanel* panel_;
};

}  // namespace

SourcesPanel::SourcesPanel(wxWindow* parent, ProjectObject& project)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"),
      projectDir_(project.directory)
{
    // The window owns the drop target and deletes it, so the target's pointer back to the panel
    // needs no clearing.
    SetDropTarget(new SourcesDropTarget(this));
    // The same face as the other tabs of the window.
    SetFont(wxFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));

    // Must run before the sort, because the position tells whose source it is: with ownSources 3,
    // entries 0 to 2 are the project's own and those from 3 on go into tree.listed.
    for (size_t i = 0; i < project.sources.size(); ++i) {
        sourceList.push_back(absolute(project.sources[i]));
        // The list file's sources are shown with the project's own, marked;
        // the list file keeps them, so Store never writes them as Sources.
        if (i >= project.ownSources) tree.listed.insert(sourceList.back());
    }
    std::sort(sourceList.begin(), sourceList.end());
    for (const std::string& s : sourceList) appendOnce(enabledDirectories, folderOf(s));

    filterField_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(project.wildcards), wxDefaultPosition,
                                  wxSize(180, -1), wxTE_PROCESS_ENTER);
    subdirectoriesBox_ = new wxCheckBox(this, wxID_ANY, "Add All Files in Sub-Directories");
    subdirectoriesBox_->SetValue(true);
    directoryField_ =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    addButton_ = new wxButton(this, wxID_ANY, "Add");
    browseButton_ = new wxButton(this, wxID_ANY, "Browse");
    // Reads filterField_ and must come before the grid is made, which draws the tree with these
    // patterns.
    ParseFilter();

    // Verifying every file shows progress in the main window's status line;
    // it is repainted at most ten times a second so a large project does
    // not wait on its own progress.
    wxStopWatch since;
    // Lets the first file show at once: at time 0 the difference is 1000, well past the limit of
    // 100.
    long shownAt = -1000;
    tree.verifying = true;
    // Holds the stopwatch and shownAt by reference, so it has to be cleared before the constructor
    // returns.
    tree.onVerify = [&](const std::string& path) {
        if (since.Time() - shownAt < 100) return;
        shownAt = since.Time();
        mainStatus(wxString::Format("Verifying File: %s ", wxString::FromUTF8(path)));
    };
    int verified = tree.AddFiles(sourceList, true, false, true);

    for (const std::string& dir : resolvedList(cparsDirectoriesEnabledlistGet)) {
        // A folder already in the list came from a source or an earlier entry, and its files were
        // read then.
        if (std::find(enabledDirectories.begin(), enabledDirectories.end(), dir) != enabledDirectories.end()) continue;
        enabledDirectories.push_back(dir);
        std::vector<std::string> files;
        std::string d = dir;
        fsysListFiles(d, files, {"*"});
        // Entered as files outside the project: the folder shows its contents, but none of them
        // becomes a source by this.
        tree.AddFiles(files, false, false, true);
    }
    std::vector<std::string> disabledSources = resolvedList(cparsSourcelistDisabledGet);
    // These are project files like the others; whether they count as disabled depends on
    // parseEnabled of their directory and of those above it.
    verified += tree.AddFiles(disabledSources, true, false, true);
    for (const std::string& dir : resolvedList(cparsDirectoriesDisabledlistGet)) {
        if (std::find(disabledDirectories.begin(), disabledDirectories.end(), dir) != disabledDirectories.end())
            continue;
        disabledDirectories.push_back(dir);
        std::vector<std::string> files;
        std::string d = dir;
        fsysListFiles(d, files, {"*"});
        // The last argument switches parsing off for the directory the files lie in.
        tree.AddFiles(files, false, false, false);
    }
    tree.verifying = false;
    tree.onVerify = nullptr;
    mainStatus(wxString::Format("%d files verified. ", verified));

    mainStatus("Creating File Display...");
    // Made once the tree is full, because its constructor applies disabledDirectories to the
    // nodes; the count on the next line depends on that.
    grid_ = new SourcesGrid(this, tree);
    loadedCount_ = SourceCount();

    const char** array = nullptr;
    int enabledCount = 0;
    cparsDirectoriesEnabledlistGet(&array, &enabledCount);
    // Sources from the list file do not count here, so a project with nothing of its own is
    // offered its own folder. Otherwise the last enabled directory is offered, and without one the
    // field stays empty.
    if (project.ownSources == 0 && disabledSources.empty() && enabledCount == 0)
        directoryField_->SetValue(wxString::FromUTF8(absolute(project.directory)));
    else if (enabledCount > 0)
        directoryField_->SetValue(wxString::FromUTF8(trueCase(absolute(projectPathResolved(array[enabledCount - 1])))));
    mainStatus(wxEmptyString);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Directory:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    top->Add(directoryField_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    top->Add(addButton_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    top->Add(browseButton_, 0, wxALIGN_CENTER_VERTICAL);
    auto* filter = new wxBoxSizer(wxHORIZONTAL);
    filter->Add(new wxStaticText(this, wxID_ANY, "Files Filter:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    filter->Add(filterField_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 15);
    filter->Add(subdirectoriesBox_, 0, wxALIGN_CENTER_VERTICAL);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(top, 0, wxEXPAND | wxALL, 10);
    box->Add(filter, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    box->Add(grid_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(box);

    // The baseline for Store, taken last so that the folders added and switched off while loading
    // do not look like changes by the user.
    built_ = Collect();

    // Serves the button and the Enter key; the field sends wxEVT_TEXT_ENTER because it was made
    // with wxTE_PROCESS_ENTER.
    auto add = [this](wxCommandEvent&) { AddSourceDirectory(std::string(directoryField_->GetValue().utf8_str())); };
    addButton_->Bind(wxEVT_BUTTON, add);
    directoryField_->Bind(wxEVT_TEXT_ENTER, add);
    browseButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); });
    filterField_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { grid_->Rebuild(); });
}

void SourcesPanel::ParseFilter() { filterPatterns = sourceFilterPatterns(std::string(FilterText().utf8_str())); }

wxString SourcesPanel::FilterText() const { return filterField_ ? filterField_->GetValue() : wxString(); }

bool SourcesPanel::AddSubdirectories() const { return subdirectoriesBox_->GetValue(); }

// Collects the enabled files afresh on each call, so files below a disabled directory are left out
// and a path counts once.
int SourcesPanel::SourceCount() const
{
    std::vector<std::string> enabled;
    tree.CollectEnabledFiles(enabled);
    return int(enabled.size());
}

void SourcesPanel::SourcesChanged()
{
    if (onSourcesChanged) onSourcesChanged();
}

// Blocks the controls that could start another adding, then tells the listener. A call with true
// needs a later one with false, or the controls stay disabled.
void SourcesPanel::SetAdding(bool adding)
{
    addButton_->Enable(!adding);
    directoryField_->Enable(!adding);
    browseButton_->Enable(!adding);
    if (onAdding) onAdding(adding);
}

void SourcesPanel::AddSourceDirectory(const std::string& given)
{
    std::string directory = given;
    // "/a/" becomes "/a", but "/" alone is kept.
    if (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    std::string probe = directory;
    if (!fsysDirExists(probe)) {
        promptMessage("Directory Does Not Exist", "Invalid Directory", wxOK, wxGetTopLevelParent(this));
        return;
    }
    wxBusyCursor wait;
    // The list and the tree compare names exactly, so the spelling is settled before the path
    // enters either; otherwise one folder could appear twice.
    directory = trueCase(directory);
    SetAdding(true);
    appendOnce(enabledDirectories, directory);
    grid_->AddDirectory(directory, AddSubdirectories());
    // Comes after the files are entered, since ExpandPath does nothing for a directory the tree
    // does not hold, and before the redraw, which shows the opened rows.
    tree.ExpandPath(directory);
    grid_->Rebuild();
    SetAdding(false);
}

void SourcesPanel::AddDropped(const std::vector<std::string>& paths)
{
    wxBusyCursor wait;
    SetAdding(true);
    for (const std::string& given : paths) {
        std::string path = trueCase(given);
        std::string directory = path;
        if (isDirectory(path)) {
            grid_->AddDirectory(path, AddSubdirectories());
        } else {
            // A single file joins whatever the filter says. It goes past the grid, whose
            // AddDirectory reports the change itself, so the panel reports it here.
            tree.AddFile(path, true, false, true);
            directory = folderOf(path);
            SourcesChanged();
        }
        appendOnce(enabledDirectories, directory);
        tree.ExpandPath(directory);
    }
    // One redraw serves the whole batch of paths.
    grid_->Rebuild();
    SetAdding(false);
    if (wxWindow* top = wxGetTopLevelParent(this)) top->Raise();
}

void SourcesPanel::Browse()
{
    wxString chosen = promptDirSelector(
        "Select New Directory",
        wxString::FromUTF8(projectBrowseStart(projectDir_, std::string(directoryField_->GetValue().utf8_str()))),
        wxGetTopLevelParent(this));
    // An empty answer means the selection was cancelled; field and tree stay as they are.
    if (chosen.empty()) return;
    std::string folder = std::string(chosen.utf8_str());
    directoryField_->SetValue(wxString::FromUTF8(folder));
    AddSourceDirectory(folder);
}

SourcesPanel::Lists SourcesPanel::Collect() const
{
    Lists l;
    tree.CollectEnabledFiles(l.enabled);
    tree.CollectDisabledFiles(l.disabled);
    // Sorting makes snapshots comparable: a file taken out and put back gives the same list, and
    // Store sees no change.
    std::sort(l.enabled.begin(), l.enabled.end());
    std::sort(l.disabled.begin(), l.disabled.end());
    // Leaves the project's own files in the vector and moves those of the list file to l.listed,
    // which thus gets the enabled ones first and then the disabled ones.
    auto own = [this, &l](std::vector<std::string>& files) {
        std::vector<std::string> kept;
        for (std::string& f : files)
            if (!tree.listed.count(f))
                kept.push_back(std::move(f));
            else
                l.listed.push_back(std::move(f));
        files.swap(kept);
    };
    own(l.enabled);
    own(l.disabled);
    l.enabledDirectories = enabledDirectories;
    l.disabledDirectories = disabledDirectories;
    l.filter = std::string(FilterText().utf8_str());
    return l;
}

bool SourcesPanel::Store(ProjectObject& project)
{
    Lists now = Collect();
    project.sources = now.enabled;
    // Keeps the layout the constructor reads: the project's own sources first, ownSources of them,
    // then those of the list file.
    project.ownSources = now.enabled.size();
    project.sources.insert(project.sources.end(), now.listed.begin(), now.listed.end());
    project.wildcards = now.filter;
    // Only what the user changed reaches the model: the tab's own view of
    // an unchanged project (its folders, the sorted sources) must not
    // rewrite a project file nobody edited.
    std::string folder = absolute(project.directory);
    auto put = [&folder](const std::vector<std::string>& list, const std::vector<std::string>& before,
                         void (*set)(const char* const*, int)) {
        // Both sides are still absolute here; paths are shortened only for the model.
        if (list == before) return;
        std::vector<std::string> kept = projectRelative(list, folder);
        // Points into kept, which therefore has to live until the set call returns.
        std::vector<const char*> p = pointers(kept);
        set(p.data(), int(p.size()));
    };
    put(now.enabled, built_.enabled, cparsSourcelistSet);
    put(now.disabled, built_.disabled, cparsSourcelistDisabledSet);
    put(now.enabledDirectories, built_.enabledDirectories, cparsDirectoriesEnabledlistSet);
    put(now.disabledDirectories, built_.disabledDirectories, cparsDirectoriesDisabledlistSet);
    if (now.filter != built_.filter) cparsWildCardsSet(now.filter.c_str());
    return true;
}
