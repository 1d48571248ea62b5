// The open project as the main window holds it.
#include "gui/guipch.h"

#include "gui/main/projectobject.h"

#include "gui/main/engine.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/prompt.h"
#include "gui/main/statuspanel.h"
#include "foundation/filrepl.h"
#include "foundation/filsafe.h"
#include "project/cpars.h"

#include <cstring>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <unordered_set>

std::string projectPathResolved(const char* path)
{
    if (!path || !*path) return std::string();
    return engine::projectPath(path);
}

namespace {

bool isFolder(const std::string& path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string projectBrowseStart(const std::string& projectDir, const std::string& given)
{
    std::string path = projectPathResolved(given.c_str());
    if (isFolder(path)) return path;
    size_t slash = path.rfind('/');
    if (slash != std::string::npos) {
        std::string folder = slash == 0 ? "/" : path.substr(0, slash);
        if (isFolder(folder)) return folder;
    }
    return projectDir;
}

std::string projectChosenName(const std::string& projectDir, const std::string& current, const std::string& chosen)
{
    if (!current.empty() && projectPathResolved(current.c_str()) == chosen) return current;
    std::string prefix = projectDir.empty() || projectDir.back() == '/' ? projectDir : projectDir + "/";
    if (!prefix.empty() && chosen.size() > prefix.size() && chosen.compare(0, prefix.size(), prefix) == 0)
        return chosen.substr(prefix.size());
    return chosen;
}

namespace {

std::string resolved(const char* path) { return projectPathResolved(path); }

// The name with ".kdb" forced as its extension (as the database layer does).
std::string withKdb(const std::string& name)
{
    size_t slash = name.rfind('/');
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return name.substr(0, dot) + ".kdb";
    return name + ".kdb";
}

}  // namespace

ProjectObject::ProjectObject(const std::string& workingDirectory, const std::string& file) : projectFile(file)
{
    projectTime = freshFileTime(file);
    size_t slash = file.rfind('/');
    directory = slash == std::string::npos ? workingDirectory : file.substr(0, slash);
    name = slash == std::string::npos ? file : file.substr(slash + 1);
    size_t dot = name.rfind(".kdc");
    if (dot != std::string::npos && dot + 4 == name.size()) name.erase(dot);
}

ProjectObject::DiskVersion ProjectObject::ReadDiskVersion(const std::string& path)
{
    DiskVersion v;
    std::string bytes;
    // As large as the project model reads.
    if (!filsafeReadWhole(path.c_str(), size_t(64) << 20, bytes, nullptr)) return v;
    v.present = true;
    v.size = bytes.size();
    v.hash = std::hash<std::string>()(bytes);
    return v;
}

bool ProjectObject::ChangedOnDisk() const
{
    DiskVersion now = ReadDiskVersion(projectFile);
    return now.present && !(now == diskVersion_);
}

bool ProjectObject::Open(const std::string& file)
{
    projectFile = file;
    projectTime = freshFileTime(file);
    savedSettings_.clear();
    // Taken before the read: an edit landing in between is then seen as
    // one at the next save, never missed.
    diskVersion_ = ReadDiskVersion(file);
    if (cparsProjectOpen(file.c_str()) != 0) return false;
    ReadFromModel();
    savedSettings_ = ModelSettings();
    return true;
}

std::string ProjectObject::ModelSettings()
{
    // Each value is written with its length, so no two settings can run
    // into one another.
    std::string out;
    auto text = [&out](const char* t) {
        if (!t) {
            out += "-;";
            return;
        }
        out += std::to_string(strlen(t)) + ":" + t + ";";
    };
    auto number = [&out](void (*get)(int*)) {
        int v = 0;
        get(&v);
        out += std::to_string(v) + ";";
    };
    for (auto get : {cparsAnalyzeIncludecacheGet, cparsAnalyzeLocalobjGet, cparsAnalyzeParameterGet, cparsHtmlGet,
                     cparsMemoryGet, cparsMetricsTitlesGet, cparsReportGet, cparsSepGet, cparsTextGet,
                     cparsHtmlOptionGet, cparsHtmlOptionSplitsizeGet, cparsLanguageGet})
        number(get);
    for (auto get : {cparsCompilerGet, cparsDbFilenameGet, cparsHtmlDirnameGet, cparsLanguageExtensionsCGet,
                     cparsLanguageExtensionsCppGet, cparsMetricsFilenameGet, cparsSepPrefixGet, cparsSourceListfileGet,
                     cparsTextFilenameGet, cparsWildCardsGet}) {
        const char* t = nullptr;
        get(&t);
        text(t);
    }
    for (auto get : {cparsDefinelistGet, cparsDirectoriesDisabledlistGet, cparsDirectoriesEnabledlistGet,
                     cparsIncludelistGet, cparsSearchlistGet, cparsSourcelistGet, cparsSourcelistDisabledGet}) {
        const char** array = nullptr;
        int count = 0;
        get(&array, &count);
        out += "[" + std::to_string(count) + "]";
        for (int i = 0; i < count; ++i) text(array[i]);
    }
    CparsReportOption* rows = nullptr;
    int count = 0;
    cparsReportListGet(&rows, &count);
    for (int i = 0; rows && i < count; ++i) out += std::to_string(rows[i].value) + ",";
    return out;
}

void ProjectObject::ReadFromModel()
{
    const char* text = nullptr;
    cparsDbFilenameGet(&text);
    databaseFile = text && *text ? withKdb(resolved(text)) : std::string();
    // The outputs as every program reads them (project/cpars.h).
    CparsOutputs outputs;
    cparsOutputsGet(&outputs);
    textReportFile = outputs.textFile;
    htmlDirectory = outputs.htmlDir;
    htmlIndexFile = htmlDirectory.empty() ? std::string() : htmlDirectory + "/index.html";
    separatePrefix = outputs.sepPrefix;
    cparsWildCardsGet(&text);
    wildcards = text ? text : "*.c, *.cpp, *.h";
    html = outputs.html;
    reportText = outputs.text || outputs.separate;
    int flag = 0;
    cparsSepGet(&flag);
    // Text reports go to one file unless Sep asks for one per report.
    textSeparate = flag != 0;

    ReloadSources();
    const char** array = nullptr;
    int count = 0;
    searchDirs.clear();
    cparsSearchlistGet(&array, &count);
    for (int i = 0; i < count; ++i) searchDirs.push_back(resolved(array[i]));
    ReadOptionsFromModel();
}

void ProjectObject::ReloadSources()
{
    const char** array = nullptr;
    int count = 0;
    sources.clear();
    cparsSourcelistGet(&array, &count);
    for (int i = 0; i < count; ++i) sources.push_back(resolved(array[i]));
    ownSources = sources.size();
    // The list file's sources are the project's as much as its own: the
    // analysis takes both, so the windows and the freshness checks do too.
    const char* text = nullptr;
    cparsSourceListfileGet(&text);
    sourceListFile = resolved(text);
    if (!sourceListFile.empty()) {
        std::vector<std::string> listed;
        cparsListfileRead(sourceListFile.c_str(), &listed);
        std::unordered_set<std::string> seen(sources.begin(), sources.end());
        for (std::string& s : listed)
            if (seen.insert(s).second) sources.push_back(std::move(s));
    }
}

void ProjectObject::ReadOptionsFromModel()
{
    int flag = 0;
    cparsAnalyzeLocalobjGet(&flag);
    localObjects = flag != 0;
    cparsAnalyzeParameterGet(&flag);
    parameterRefs = flag != 0;
    cparsAnalyzeIncludecacheGet(&flag);
    includeCache = flag != 0;
    cparsLanguageGet(&language);
    const char* text = nullptr;
    cparsCompilerGet(&text);
    hasCompiler = text != nullptr;
    compiler = text ? text : "";
    cparsLanguageExtensionsCGet(&text);
    cExtensions = text ? text : "";
    cparsLanguageExtensionsCppGet(&text);
    cppExtensions = text ? text : "";
    const char** array = nullptr;
    int count = 0;
    cparsDefinelistGet(&array, &count);
    defines.assign(array, array + count);
    cparsIncludelistGet(&array, &count);
    includes.assign(array, array + count);
}

void ProjectObject::SetDatabaseName(const std::string& name)
{
    cparsDbFilenameSet(name.c_str());
    databaseFile = withKdb(resolved(name.c_str()));
}

void ProjectObject::AddSearchDirectory(const std::string& dir)
{
    if (!dir.empty() && std::find(searchDirs.begin(), searchDirs.end(), dir) == searchDirs.end())
        searchDirs.push_back(dir);
}

void ProjectObject::RemoveSearchDirectory(size_t index)
{
    if (index < searchDirs.size()) searchDirs.erase(searchDirs.begin() + index);
}

bool ProjectObject::SaveSearchList()
{
    std::vector<const char*> texts;
    for (const std::string& dir : searchDirs) texts.push_back(dir.c_str());
    cparsSearchlistSet(texts.data(), int(texts.size()));
    return Save();
}

std::string ProjectObject::DatabaseName() const
{
    const char* text = nullptr;
    cparsDbFilenameGet(&text);
    return text && *text ? std::string(text) : databaseFile;
}

void ProjectObject::CreateNew(const std::string& compiler)
{
    savedSettings_.clear();
    // The user has agreed to replace a file at the name.
    diskVersion_ = ReadDiskVersion(projectFile);
    cparsProjectClose();
    std::string base = directory + "/" + name;
    cparsDbFilenameSet((base + ".kdb").c_str());
    cparsTextFilenameSet((base + ".txt").c_str());
    cparsSepPrefixSet(base.c_str());
    cparsHtmlDirnameSet((base + "_html").c_str());
    cparsMemorySet(0);
    cparsAnalyzeLocalobjSet(1);
    cparsAnalyzeParameterSet(1);
    cparsAnalyzeIncludecacheSet(1);
    const char* text = nullptr;
    cparsLanguageExtensionsCGet(&text);
    if (!text || !*text) cparsLanguageExtensionsCSet("c");
    cparsLanguageExtensionsCppGet(&text);
    if (!text || !*text) cparsLanguageExtensionsCppSet("cpp");
    if (compiler == "[ None ]")
        cparsCompilerSet(nullptr);
    else if (!compiler.empty())
        cparsCompilerSet(compiler.c_str());
    cparsReportSet(0);
    cparsTextSet(1);
    cparsSepSet(0);
    cparsHtmlSet(1);
    cparsHtmlOptionSet(1);
    cparsHtmlOptionSplitsizeSet(250);
    cparsWildCardsSet("*.c,*.cpp,*.h");
    ReadFromModel();
    searchDirs = {directory};
    modifiedFiles.clear();
    databaseFresh = reportsFresh = false;
}

bool ProjectObject::Save()
{
    if (modelLost_ && !ReloadFromDisk()) {
        promptMessage(guiWriteFailure("Saving project failed", projectFile,
                                      "could not be read again, so there is no project to save"),
                      "Warning", wxOK | wxICON_EXCLAMATION);
        return false;
    }
    std::vector<const char*> includeTexts;
    for (const std::string& dir : includes) includeTexts.push_back(dir.c_str());
    cparsIncludelistSet(includeTexts.data(), int(includeTexts.size()));
    // Nothing changed since the file was read or written: it stays as it
    // is, bytes and time (a rewrite would add the keys it lacks and make
    // the database look older than the project).
    std::string settings = ModelSettings();
    if (!savedSettings_.empty() && settings == savedSettings_ && freshFileTime(projectFile) >= 0) {
        projectTime = freshFileTime(projectFile);
        return true;
    }
    // An edit made to the file from outside is never written over unasked.
    if (ChangedOnDisk()) {
        wxString message = "The project file\n" + wxString::FromUTF8(projectFile) +
                           "\nhas been changed on disk since it was read.\n\n"
                           "Keep the version on disk?\n"
                           "Yes: read it again; the changes made here are dropped.\n"
                           "No: save the changes made here over it.";
        int answer = promptMessage(message, "Project File Changed", wxYES_NO | wxICON_QUESTION);
        if (answer == wxYES) {
            if (ReloadFromDisk()) return true;
            promptMessage("The project file\n" + wxString::FromUTF8(projectFile) + "\ncould not be read again.",
                          "Warning", wxOK | wxICON_EXCLAMATION);
            return false;
        }
        // Only a No writes: a question ended unanswered (the program is
        // exiting) leaves the file as the other program wrote it.
        if (answer != wxNO) return false;
    }
    FreshSnapshot before = freshSnapshot(projectFile);
    bool saved = cparsProjectSave(projectFile.c_str()) == 0;
    std::string why = saved ? std::string() : filreplWhy();
    if (saved) freshRestoreTimeIfUnchanged(projectFile, before);
    if (saved) diskVersion_ = ReadDiskVersion(projectFile);
    // The save fills the version (and an unset compiler): what was written
    // is what the model holds now.
    savedSettings_ = saved ? ModelSettings() : std::string();
    projectTime = freshFileTime(projectFile);
    // What was written is what the freshness pictures judge, now as after
    // a restart.
    JudgeFreshness();
    if (!saved)
        promptMessage(guiWriteFailure("Saving project failed", projectFile, why), "Warning", wxOK | wxICON_EXCLAMATION);
    return saved;
}

bool ProjectObject::ReloadFromDisk()
{
    // The model is replaced only by a file that opens: a failed read must
    // not leave a project of defaults to be saved over the file later.
    DiskVersion version = ReadDiskVersion(projectFile);
    if (!version.present) return false;
    if (cparsProjectOpen(projectFile.c_str()) != 0) {
        // The file vanished or turned unreadable in between, and the model
        // was reset on the way: it must never be saved over the file.
        modelLost_ = true;
        return false;
    }
    modelLost_ = false;
    diskVersion_ = version;
    const std::string previousDatabase = databaseFile;
    ReadFromModel();
    savedSettings_ = ModelSettings();
    projectTime = freshFileTime(projectFile);
    MainFrame* mf = theMainFrame;
    if (mf && mf->Project() == this) {
        mf->SetSearchPaths(searchDirs);
        if (databaseFile != previousDatabase) {
            // The project names another database now: the main window
            // browses that one. Loading closes the browsing windows, among
            // them perhaps the one whose save got here, so it waits for the
            // main loop.
            mf->CallAfter([] {
                if (!theMainFrame) return;
                theMainFrame->ReloadDatabase();
                theMainFrame->RefreshAnalyzeStatus();
            });
            return true;
        }
        CheckSources(mf->DatabaseTime());
        JudgeFreshness();
        mf->RefreshAnalyzeStatus();
    } else {
        JudgeFreshness();
    }
    return true;
}

void ProjectObject::CheckSources(FreshTime databaseTime)
{
    ReloadSources();
    missingFiles.clear();
    if (databaseTime < 0) {
        modifiedFiles.clear();
    } else {
        modifiedFiles = freshModifiedSources(sources, databaseTime, &missingFiles);
        AddSourceSetChanges(databaseTime);
    }
    CheckDatabase(databaseTime);
}

std::vector<std::string> ProjectObject::AddSourceSetChanges(FreshTime databaseTime)
{
    std::vector<std::string> added;
    std::unordered_set<std::string> named(modifiedFiles.begin(), modifiedFiles.end());
    // The open database says which files its analysis read; it may have
    // been found under another name than databaseFile.
    MainFrame* mf = theMainFrame;
    std::vector<std::string> changes;
    if (mf && mf->Project() == this && mf->IsDatabaseOpen()) {
        std::vector<std::string> held = engine::analysedFiles();
        changes = freshSourceSetChanges(sources, missingFiles, sourceListFile, &held, databaseTime);
    } else {
        changes = freshSourceSetChanges(sources, missingFiles, sourceListFile, databaseFile, databaseTime);
    }
    for (std::string& name : changes)
        if (named.insert(name).second) {
            modifiedFiles.push_back(name);
            added.push_back(std::move(name));
        }
    return added;
}

bool ProjectObject::CheckDatabase(FreshTime databaseTime)
{
    databaseTime_ = databaseTime;
    databaseFresh = freshDatabase(projectTime, databaseTime, modifiedFiles.size());
    return databaseFresh;
}

bool ProjectObject::CheckReports(FreshTime databaseTime)
{
    databaseTime_ = databaseTime;
    FreshReports r;
    r.html = html;
    r.htmlIndex = htmlIndexFile;
    r.text = reportText;
    r.textOneFile = !textSeparate;
    r.textFile = textReportFile;
    r.textSeparate = textSeparate;
    r.separatePrefix = separatePrefix;
    reportsFresh = freshReports(r, databaseTime);
    return reportsFresh;
}

void ProjectObject::JudgeFreshness()
{
    MainFrame* mf = theMainFrame;
    bool shown = mf && mf->Project() == this;
    FreshTime databaseTime = shown ? mf->DatabaseTime() : databaseTime_;
    CheckDatabase(databaseTime);
    CheckReports(databaseTime);
    if (shown && mf->Status())
        mf->Status()->SetFreshness(databaseFresh, reportsFresh, databaseTime, modifiedFiles.size());
}
