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

class ProjectObject {
public:
    // A new project for a working directory and a project file name.
    ProjectObject(const std::string& workingDirectory, const std::string& projectFile);

    // Opens the project file through the project model and reads the fields
    // below from it; false when the file cannot be opened.
    bool Open(const std::string& projectFile);
    // Writes the project model's settings to the project file; shows
    // "Saving project failed" titled "Warning" when that fails. A save that
    // changes no byte of the file keeps the file's old time, so the database
    // does not look older than the project. Re-reads projectTime.
    bool Save();
    // Reads the fields below again from the project model (after a window
    // changed its settings there).
    void Reload() { ReadFromModel(); }

    // Rebuilds modifiedFiles: the sources newer than the database, and those
    // that cannot be read. Then CheckDatabase.
    void CheckSources(FreshTime databaseTime);
    // Recomputes databaseFresh from the project file's time, the database
    // time and modifiedFiles.
    bool CheckDatabase(FreshTime databaseTime);
    // Recomputes reportsFresh from the selected reports' files.
    bool CheckReports(FreshTime databaseTime);

    std::string name;                        // the project file's name without folder and ".kdc"
    std::string directory;                   // the project file's folder
    std::string projectFile;                 // as given
    std::string databaseFile;                // resolved, ".kdb" forced
    std::string textReportFile;              // resolved; empty when none
    std::string htmlIndexFile;               // resolved HTML folder + "/index.html"; empty when none
    std::vector<std::string> sources;        // resolved source paths
    std::vector<std::string> searchDirs;     // folders searched for files by name
    std::vector<std::string> modifiedFiles;  // filled by the freshness check
    std::string separatePrefix;              // resolved prefix of the one-file-per-report output
    bool html = true, reportText = false, textOneFile = true, textSeparate = false;
    FreshTime projectTime = -1;  // the project file's time; -1 when unreadable
    bool databaseFresh = false, reportsFresh = false;

private:
    void ReadFromModel();
};

#endif
