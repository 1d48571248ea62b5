// UpdatedSourceFilesFrame: the "Updated Project Source Files" window. It
// lists the open project's source files modified after its database was
// built, so that the user can analyse again instead of browsing stale
// results. Opening a project runs the check first (unless the settings key
// ONPROJECTOPEN verify_files is 0) and shows the window only when a file
// changed; the main frame's "Check for Updated Files" and the Analyze
// window's "Files Status" show it on request.
//
// While it is open every other window is disabled. It refuses to close while
// a check runs. "Close" (or closing the window) goes on to load the database
// when an opened project waits for it; "Analyze" starts a new analysis
// instead, whose window loads the new database when it is closed.
#ifndef KENWISE_GUI_PROJECT_UPDATEDFILESFRAME_H
#define KENWISE_GUI_PROJECT_UPDATEDFILESFRAME_H

#include "gui/main/freshness.h"

#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

class wxButton;
class wxCheckBox;
class wxListBox;
class wxStaticText;
class wxWindowDisabler;
class OpenQuestionHold;

class UpdatedSourceFilesFrame : public wxFrame {
public:
    explicit UpdatedSourceFilesFrame(wxWindow* parent);
    ~UpdatedSourceFilesFrame() override;

    // Reads the database's time afresh (and shows it) and lists the
    // project's sources modified since, into the project's modifiedFiles. A
    // source is modified when it is a readable regular file later than the
    // database; one that the analysis passes by (gone, a folder or FIFO,
    // unreadable) is listed with its reason (MissingEntry) into
    // missingFiles, and makes the database stale only while the database
    // still holds it. Lines under the list then say what to do about them.
    void CheckFiles();
    // The list's entry for a source that cannot be analysed.
    static wxString MissingEntry(const std::string& path, const FreshSource& state);
    // The line about missing sources; empty when none is missing.
    wxString MissingLine() const;

    wxListBox* List() { return list_; }
    wxString ListLabel() const;
    // The database line above the list (empty without a project).
    wxString DatabaseLine() const;
    wxCheckBox* VerifyBox() { return verifyBox_; }
    wxButton* CloseButton() { return closeButton_; }
    wxButton* AnalyzeButton() { return analyzeButton_; }
    bool Checking() const { return busy_; }
    // The window asks opening's question: client commands wait for its
    // answer, and for the analysis that Analyze starts until that one's
    // window has gone.
    void HoldCommands();

private:
    void OnVerify(wxCommandEvent& event);
    void OnCloseButton(wxCommandEvent& event);
    void OnAnalyzeButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void SetListLabel(const wxString& text);
    void SetDatabaseLine(FreshTime time);

    bool busy_ = false;
    bool closed_ = false;
    std::shared_ptr<OpenQuestionHold> commandsWait_;
    wxStaticText* databaseLine_ = nullptr;
    wxStaticText* listLabel_ = nullptr;
    wxStaticText* missingLine_ = nullptr;
    wxListBox* list_ = nullptr;
    wxCheckBox* verifyBox_ = nullptr;
    wxButton* closeButton_ = nullptr;
    wxButton* analyzeButton_ = nullptr;
    std::unique_ptr<wxWindowDisabler> disabler_;
};

#endif
