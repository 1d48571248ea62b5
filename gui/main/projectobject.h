// ProjectObject: the open project as the main window holds it. The project
// model (project/cpars.h) keeps the settings; this object keeps what the
// windows read of them with paths resolved against the project file's folder.
// It also keeps the project file's time and decides, from file times alone,
// whether the database and the selected reports are up to date.
#ifndef KENWISE_GUI_MAIN_PROJECTOBJECT_H
#define KENWISE_GUI_MAIN_PROJECTOBJECT_H

#include "gui/main/freshness.h"

#include <string>
#include <vector>

// A path of the project model as the run uses it: a relative path is taken
// from the project file's folder; "" for null or "".
std::string projectPathResolved(const char* path);

// Where a Browse button's selector starts: the folder the field's text
// names (a relative one taken from the project's folder), else that path's
// folder, else the project's folder.
std::string projectBrowseStart(const std::string& projectDir, const std::string& given);
// The name to put in a field after a selector chose `chosen`: the field's
// own text when it names that same file, else the path relative to the
// project's folder when the file lies below it, else the chosen path.
std::string projectChosenName(const std::string& projectDir, const std::string& current, const std::string& chosen);

class ProjectObject {
public:
    // A new project for a working directory and a project file name.
    ProjectObject(const std::string& workingDirectory, const std::string& projectFile);

    // Opens the project file through the project model and reads the fields
    // below from it; false when the file cannot be opened.
    bool Open(const std::string& projectFile);
    // Makes the project model a new project for this object's project file
    // with the defaults of a new project (database, text report and report
    // prefix named after the project file, HTML reports in the folder
    // "<name>_html" beside it, the analysis options on, the filter
    // "*.c,*.cpp,*.h", the given compiler: empty for the model's default,
    // "[ None ]" for none) and reads the fields from it. The caller saves.
    void CreateNew(const std::string& compiler);
    // Hands the include folders to the project model and writes the model's
    // settings to the project file; shows
    // "Saving project failed" titled "Warning" when that fails. When no
    // setting changed since the file was opened or last saved, the file is
    // not written at all (it keeps its bytes and time, so the database does
    // not look older than the project); a save that changes no byte of the
    // file keeps its old time too. Re-reads projectTime.
    // When the file was changed on disk since it was read or last written
    // here (an editor added a line), nothing is written before the user has
    // chosen through the prompt service: keep the file's version (it is
    // read again and the edit waiting here is dropped; answers true) or
    // write this one over it. A question ended unanswered writes nothing.
    bool Save();
    // Whether the project file's bytes differ from those read or written
    // here last (a file that went away or cannot be read has no version
    // to keep: false).
    bool ChangedOnDisk() const;
    // Reads the project file again into the project model and the fields
    // below, then judges the freshness anew; false when it cannot be read
    // (then no save writes the file until a read again succeeds).
    bool ReloadFromDisk();
    // Reads the fields below again from the project model (after a window
    // changed its settings there).
    void Reload() { ReadFromModel(); }
    // Every setting of the project model in one text, to tell whether any
    // changed.
    static std::string ModelSettings();

    // Reads the sources again: the project's own, then its list file's (the
    // list may have changed since the project was opened).
    void ReloadSources();
    // Rebuilds modifiedFiles and missingFiles: the sources newer than the
    // database, then the changes to the set of sources the database does not
    // have (the list file when newer than the database, sources it lacks,
    // missing sources it still holds, files it holds that are no source any
    // more); the sources that cannot be read go to missingFiles. Then
    // CheckDatabase.
    void CheckSources(FreshTime databaseTime);
    // Appends to modifiedFiles the changes to the set of sources that it
    // does not name yet, judging missingFiles as freshSourceSetChanges does;
    // answers them.
    std::vector<std::string> AddSourceSetChanges(FreshTime databaseTime);
    // Recomputes databaseFresh from the project file's time, the database
    // time and modifiedFiles.
    bool CheckDatabase(FreshTime databaseTime);
    // Recomputes reportsFresh from the selected reports' files.
    bool CheckReports(FreshTime databaseTime);
    // CheckDatabase and CheckReports with the main frame's database time
    // (the last one checked when this is not the main frame's project), and
    // the status panel's pictures set from them. Save runs it after every
    // write, so a write never leaves a freshness shown that the files on
    // disk do not give.
    void JudgeFreshness();

    std::string name;          // the project file's name without folder and ".kdc"
    std::string directory;     // the project file's folder
    std::string projectFile;   // as given
    std::string databaseFile;  // resolved, ".kdb" forced
    // The outputs as project/cpars.h's cparsOutputsGet reads them: the names
    // (defaults where the project sets none) also while their output is off.
    std::string textReportFile;              // resolved; empty when none
    std::string htmlDirectory;               // resolved HTML folder; empty when none
    std::string htmlIndexFile;               // htmlDirectory + "/index.html"; empty when none
    std::vector<std::string> sources;        // resolved source paths: the project's own, then its list file's
    size_t ownSources = 0;                   // how many of sources the project names itself
    std::string sourceListFile;              // the source list file, resolved; empty when none
    std::vector<std::string> searchDirs;     // folders searched for files by name
    std::vector<std::string> modifiedFiles;  // filled by the freshness check
    // Sources that cannot be read (gone, or a list line for a file that is
    // not there), filled by the same check. None of them makes the database
    // stale unless the database still holds it.
    std::vector<std::string> missingFiles;
    std::string separatePrefix;              // resolved prefix of the one-file-per-report output
    std::string wildcards;                   // the Sources tab's file filter
    bool html = true, reportText = false;
    bool textSeparate = false;  // text reports one file per report, else all in one file
    FreshTime projectTime = -1;  // the project file's time; -1 when unreadable
    bool databaseFresh = false, reportsFresh = false;

    // ---- what the project option tabs edit ----------------------------------
    // Sets the database name: the model keeps the text as given (relative to
    // the project file's folder), databaseFile the resolved file.
    void SetDatabaseName(const std::string& name);
    // The name as the project file keeps it (databaseFile when none).
    std::string DatabaseName() const;
    bool localObjects = true, parameterRefs = true, includeCache = true;
    bool hasCompiler = false;  // false: no compiler definition
    std::string compiler;      // its display name
    int language = 0;          // 0 C++, 1 C, 2 mixed
    std::string cExtensions, cppExtensions;
    std::vector<std::string> defines;   // "NAME=value" or a bare "NAME"
    std::vector<std::string> includes;  // include folders as written; handed to the model by Save
    // searchDirs without repeats: an empty or listed folder is not added.
    // SaveSearchList hands the list to the model, then saves the project.
    void AddSearchDirectory(const std::string& dir);
    void RemoveSearchDirectory(size_t index);
    bool SaveSearchList();

private:
    // The project file's bytes as read or written here last, by size and
    // hash, to tell an edit made from outside.
    struct DiskVersion {
        bool present = false;
        size_t size = 0, hash = 0;
        bool operator==(const DiskVersion& o) const
        {
            return present == o.present && size == o.size && hash == o.hash;
        }
    };
    static DiskVersion ReadDiskVersion(const std::string& path);
    DiskVersion diskVersion_;
    bool modelLost_ = false;  // a read again failed part way: the model holds no project
    std::string savedSettings_;    // ModelSettings when the file was last read or written
    FreshTime databaseTime_ = -1;  // the database time of the last check
    void ReadFromModel();
    void ReadOptionsFromModel();
};

#endif
