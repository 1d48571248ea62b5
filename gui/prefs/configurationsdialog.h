// ConfigurationsDialog: the "Configurations" dialog of the Options menu, with
// a "Tools" tab that edits the user's external tools and a "Popup Menu" tab
// that chooses which of them the entity popup menus offer.
//
// Tools live in the settings file as numbered entries without gaps: sections
// "TOOL_MENU" (menu text), "TOOL_COMMAND" (program) and "TOOL_PARAMETER"
// (parameter template), keys "1", "2", ...; a reader stops at the first
// missing "TOOL_MENU" key. "POPUP_TOOL_MENU" keys "1", "2", ... hold the
// numbers of the popup tools in menu order. Every change the dialog makes is
// written at once and followed by the main frame's settings reload, so the
// file on disk is current and every popup built afterwards follows it.
// Unsaved edits of the tool on show are lost on Cancel.
#ifndef KENWISE_GUI_PREFS_CONFIGURATIONSDIALOG_H
#define KENWISE_GUI_PREFS_CONFIGURATIONSDIALOG_H

#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

class SettingsFile;
class wxButton;
class wxCheckBox;
class wxListBox;
class wxNotebook;
class wxTextCtrl;
class ToolParametersFrame;

// ---- the tool store (no window needed) ---------------------------------------

// The menu texts of tools 1, 2, ... up to the first missing "TOOL_MENU" key.
std::vector<std::string> toolMenuTexts(const SettingsFile& settings);
// The tool numbers of "POPUP_TOOL_MENU" 1, 2, ... up to the first missing
// key; a value that is not a number reads as 0.
std::vector<int> toolPopupNumbers(const SettingsFile& settings);
// Writes tool n's three keys.
void toolWrite(SettingsFile& settings, int n, const std::string& menu, const std::string& command,
               const std::string& parameters);
// Removes tool n: the later tools move down by one so the numbers stay
// without gaps, and the popup entries follow them (entries of tool n go,
// those of later tools name their new numbers, keys stay without gaps).
void toolDelete(SettingsFile& settings, int n);
// Rewrites "POPUP_TOOL_MENU" from the texts shown in the popup list: every
// key of the section is removed, then entry i (from 1) names the first
// available tool whose menu text equals it; texts that name no tool are
// dropped without leaving a gap.
void toolPopupStore(SettingsFile& settings, const std::vector<std::string>& popupTexts,
                    const std::vector<std::string>& available);

class ConfigurationsDialog;

// The "Popup Menu" tab.
class PopupMenuPanel : public wxPanel {
public:
    explicit PopupMenuPanel(wxWindow* parent);

    // Both lists again from the settings.
    void Refill();
    // The popup list into the settings, then the settings reload.
    void Store();

    void OnSelectAvailable();
    void OnSelectPopup();
    void OnAdd();
    void OnRemove();
    void OnMoveUp();
    void OnMoveDown();

    wxListBox *popupList, *availableList;
    wxButton *addButton, *removeButton, *upButton, *downButton;

private:
    void Move(int by);
};

// The "Tools" tab.
class ToolsPanel : public wxPanel {
public:
    ToolsPanel(wxWindow* parent, PopupMenuPanel* popup);
    ~ToolsPanel() override;

    // Writes the tool on show (when there is one) and reloads the settings.
    void SaveCurrent();
    // Adds or removes the current tool's menu text in the popup tab by the
    // check box, then stores the popup tab.
    void SyncPopupEntry();

    void OnSelectTool(int position);
    void OnNew();
    void OnApply();
    void OnDelete();
    void OnBrowse();
    void OnFieldChanged();
    void OnPopupCheck();
    void OnHelp();

    int CurrentTool() const { return current_; }
    ToolParametersFrame* HelpFrame() { return help_; }

    wxListBox* toolList;
    wxTextCtrl *menuField, *commandField, *parameterField;
    wxButton *newButton, *deleteButton, *applyButton, *browseButton, *helpButton;
    wxCheckBox* popupBox;

private:
    void EnableFields(bool on);
    PopupMenuPanel* popup_;
    int current_ = 0;
    int busy_ = 0;
    ToolParametersFrame* help_ = nullptr;
};

class ConfigurationsDialog : public wxDialog {
public:
    explicit ConfigurationsDialog(wxWindow* parent);

    // Saves the tool on show with its popup choice, then closes.
    void OnOkay();
    // Closes; what was stored stays.
    void OnCancel();

    wxNotebook* tabs;
    ToolsPanel* tools;
    PopupMenuPanel* popup;
    wxButton *okayButton, *cancelButton;
};

#endif
