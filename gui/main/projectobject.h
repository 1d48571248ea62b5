// ProjectObject: the open project as the main window holds it. The project
// model (project/cpars.h) keeps the settings; this object keeps what the
// windows read of them with paths resolved against the project file's folder.
// Freshness checks and the configuration windows build on it later.
#ifndef KENWISE_GUI_MAIN_PROJECTOBJECT_H
#define KENWISE_GUI_MAIN_PROJECTOBJECT_H

#include <string>
#include <vector>

class ProjectObject {
public:
    // A new project for a working directory and a project file name.
    ProjectObject(const std::string &workingDirectory, const std::string &projectFile);

    // Opens the project file through the project model and reads the fields
    // below from it; false when the file cannot be opened.
    bool Open(const std::string &projectFile);
    // Writes the project model's settings to the project file; shows
    // "Saving project failed" titled "Warning" when that fails.
    bool Save();

    std::string name;            // the project file's name without folder and ".kdc"
    std::string directory;       // the project file's folder
    std::string projectFile;     // as given
    std::string databaseFile;    // resolved, ".kdb" forced
    std::string textReportFile;  // resolved; empty when none
    std::string htmlIndexFile;   // resolved HTML folder + "/index.html"; empty when none
    std::vector<std::string> sources;        // resolved source paths
    std::vector<std::string> searchDirs;     // folders searched for files by name
    std::vector<std::string> modifiedFiles;  // filled by the freshness check

private:
    void ReadFromModel();
};

#endif
