// The Options tab of the Project Configuration window.
#include "gui/guipch.h"

#include "gui/project/projectoptionspanel.h"

#include "gui/main/engine.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/project/pathlisteditor.h"
#include "gui/main/projectobject.h"
#include "gui/main/prompt.h"
#include "gui/main/settingsfile.h"
#include "gui/main/fsys.h"
#include "project/cpars.h"

// Holds a project's database name, three analysis switches and compiler in editable controls. The
// constructor copies the project's values into them once, and the panel then leaves the project
// alone until Store runs. Store checks the name and its folder first and writes only when both
// pass; the switches and the compiler then go both to the ProjectObject and, through the cpars
// setters, to the project model. Browse changes only the text field, so its choice reaches the
// project by way of Store as well.
const char* const projectNoCompiler = "[ None ]";

namespace {

// Shared by two refusals: an empty name, and a missing folder the user does not want created.
const char* const needDatabaseName = "Need to enter a valid database file name";

// Copies the text out, because the buffer utf8_str() returns may not outlive the expression.
std::string utf8(const wxString& text) { return std::string(text.utf8_str()); }

// The folder a database name lies in: the project file's folder for a bare
// relative name, as the analysis will take it.
std::string databaseFolder(const std::string& name) { return pathListFolder(engine::projectPath(name)); }

}  // namespace

ProjectOptionsPanel::ProjectOptionsPanel(wxWindow* parent, ProjectObject& project)
    : wxPanel(parent, wxID_ANY), projectDir_(project.directory)
{
    // Set before the children are created, so that they take the font over from the panel and
    // GetTextExtent below measures with it.
    SetFont(wxFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    databaseField_ = new wxTextCtrl(this, wxID_ANY, guiString(project.DatabaseName()));
    analyzeOptionsLabel_ = new wxStaticText(this, wxID_ANY, "Analyze Options");
    localObjectsBox_ = new wxCheckBox(this, wxID_ANY, "Record local object declarations");
    parameterRefsBox_ = new wxCheckBox(this, wxID_ANY, "Record parameter references");
    includeCacheBox_ = new wxCheckBox(this, wxID_ANY, "Include Cache");
    databaseLabel_ = new wxStaticText(this, wxID_ANY, "Database");
    compilerChoice_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(300, -1));
    browseButton_ = new wxButton(this, wxID_ANY, "Browse");
    localObjectsBox_->SetValue(project.localObjects);
    parameterRefsBox_->SetValue(project.parameterRefs);
    includeCacheBox_->SetValue(project.includeCache);

    // Added first so that it has index 0 and compiler i of the list sits at i + 1. Store depends
    // on this when it takes only a selection above 0 for a compiler.
    compilerChoice_->Append(projectNoCompiler);
    char** names = nullptr;
    int count = 0;
    cparsCompilerListGet(&names, &count);
    // Stays at the "none" entry when the project has no compiler or names one the list lacks. For
    // the second name of the list, i = 1 gives selection 2.
    int selected = 0;
    for (int i = 0; i < count; ++i) {
        compilerChoice_->Append(guiString(names[i]));
        if (project.hasCompiler && project.compiler == names[i]) selected = i + 1;
    }
    compilerChoice_->SetSelection(selected);

    auto* databaseRow = new wxBoxSizer(wxHORIZONTAL);
    databaseRow->Add(databaseField_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 20);
    databaseRow->Add(browseButton_, 0, wxALIGN_CENTER_VERTICAL);
    auto* compilerRow = new wxBoxSizer(wxHORIZONTAL);
    compilerRow->Add(new wxStaticText(this, wxID_ANY, "Compiler"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    compilerRow->Add(compilerChoice_, 0, wxALIGN_CENTER_VERTICAL);
    // The spacers are multiples of a text line's height, so the gaps between the groups follow the
    // font.
    int line = GetTextExtent("AaZzgGyY").GetHeight();
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(databaseLabel_, 0, wxLEFT | wxTOP, 10);
    column->Add(databaseRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    // "Analyze Options" heads a group of its own, well below the database.
    column->AddSpacer(line * 2);
    column->Add(analyzeOptionsLabel_, 0, wxLEFT, 10);
    for (wxCheckBox* box : {localObjectsBox_, parameterRefsBox_, includeCacheBox_}) {
        column->AddSpacer(line / 2);
        column->Add(box, 0, wxLEFT, 10);
    }
    column->AddSpacer(line * 2);
    column->Add(compilerRow, 0, wxLEFT, 10);
    SetSizer(column);

    browseButton_->Bind(wxEVT_BUTTON, &ProjectOptionsPanel::OnDatabaseBrowse, this);
}

void ProjectOptionsPanel::OnDatabaseBrowse(wxCommandEvent&)
{
    // The selector starts where the database is (the project's folder for a
    // relative name), so accepting its proposal keeps the database there.
    std::string current = utf8(databaseField_->GetValue());
    // The selector proposes only the part after the last slash: "db/my.kdb" gives "my.kdb", and a
    // name without a slash is proposed whole.
    size_t slash = current.rfind('/');
    wxString chosen =
        promptFileSelector("Choose a DataBase Location/name", guiString(projectBrowseStart(projectDir_, current)),
                           guiString(slash == std::string::npos ? current : current.substr(slash + 1)), ".kdb",
                           wxEmptyString, wxFD_SAVE, this);
    // An empty result means no file was chosen, and the field keeps its text.
    if (!chosen.empty()) databaseField_->SetValue(guiString(projectChosenName(projectDir_, current, utf8(chosen))));
}

// True when the database may go into the folder. A writable folder passes without a question, and
// for a read-only one the user's answer is the result. A missing folder passes once the user
// agrees and it has been created; its write permission is not asked about then. Both false results
// on that path come after a message.
bool ProjectOptionsPanel::CheckDatabaseFolder(const std::string& folder)
{
    std::string dir = folder;
    if (!fsysDirExists(dir)) {
        wxString shown = guiString(folder);
        if (promptMessage("Directory \"" + shown + "\" does not exist\nCreate Directory?", "Create Directory",
                          wxYES_NO | wxICON_QUESTION, this) != wxYES) {
            promptMessage(needDatabaseName, "Warning", wxOK | wxICON_INFORMATION, this);
            return false;
        }
        if (!fsysCreateDirPath(folder)) {
            promptMessage("Could not create Directory \"" + shown + "\"", "Warning, could not create directory",
                          wxOK | wxICON_INFORMATION, this);
            return false;
        }
        return true;
    }
    if (!fsysDirWritable(folder))
        return promptMessage("Directory \"" + guiString(folder) + "\" is read only.\nSave as directory anyways?",
                             "Warning", wxYES_NO | wxICON_INFORMATION, this) == wxYES;
    return true;
}

// The checks come before the first write, so a false return leaves the project and the model as
// they were. A folder created on the way stays.
bool ProjectOptionsPanel::Store(ProjectObject& project)
{
    std::string name = utf8(databaseField_->GetValue());
    // For a text of blanks alone find_first_not_of returns npos, so erase removes everything and
    // the test for an empty name catches it too.
    name.erase(0, name.find_first_not_of(" \t"));
    if (name.empty()) {
        promptMessage(needDatabaseName, "Warning", wxOK | wxICON_INFORMATION, this);
        return false;
    }
    // Checked before the suffix is added, which changes only the file part: "db/my" and
    // "db/my.kdb" lie in the same folder.
    if (!CheckDatabaseFolder(databaseFolder(name))) return false;
    if (name.find(".kdb") == std::string::npos) name += ".kdb";
    project.SetDatabaseName(name);
    time_t built = 0;
    // -1 stands for a database file whose time cannot be read; the Project Summary shows a
    // negative time as "has not been built".
    if (theMainFrame) theMainFrame->SetDatabaseTime(fsysModTime(project.databaseFile, &built) ? (long long)built : -1);

    project.localObjects = localObjectsBox_->GetValue();
    project.parameterRefs = parameterRefsBox_->GetValue();
    project.includeCache = includeCacheBox_->GetValue();
    cparsAnalyzeLocalobjSet(project.localObjects);
    cparsAnalyzeParameterSet(project.parameterRefs);
    cparsAnalyzeIncludecacheSet(project.includeCache);

    // GetSelection gives -1 when nothing is selected. The name is then read from entry 0, and
    // hasCompiler becomes false just as for the "none" entry.
    int selected = compilerChoice_->GetSelection();
    std::string chosen = utf8(compilerChoice_->GetString(selected < 0 ? 0 : selected));
    project.hasCompiler = selected > 0;
    project.compiler = project.hasCompiler ? chosen : std::string();
    // The model is given null for no compiler, while the project record holds an empty string.
    cparsCompilerSet(project.hasCompiler ? project.compiler.c_str() : nullptr);
    // Writes the entry's text as shown, so choosing no compiler is remembered as well, as the text
    // of projectNoCompiler.
    if (theMainFrame && theMainFrame->Settings())
        theMainFrame->Settings()->WriteString("LAST_COMPILER", "compiler", chosen);
    return true;
}
