// MacrosPanel: the Macros tab of the Project Configuration window. It edits a
// private copy of the project's macro definitions, each "NAME=value" or a
// bare "NAME", handed to the analysis as if defined before every source.
// The list is drawn by the panel itself, two columns (Macro, Definition) with
// a scroll bar; a click on a row selects it and copies it into the fields.
// The list keeps the project's order until the first addition, which sorts
// it by the whole definition text (byte order); a name added again replaces
// its old definition. Store hands the list to the project record and the
// project model and never refuses.
#ifndef KENWISE_GUI_PROJECT_MACROSPANEL_H
#define KENWISE_GUI_PROJECT_MACROSPANEL_H

#include <wx/panel.h>

#include <string>
#include <vector>

class ProjectObject;
class wxButton;
class wxScrollBar;
class wxTextCtrl;

class MacrosPanel : public wxPanel {
public:
    MacrosPanel(wxWindow* parent, ProjectObject& project);

    // The record's defines and the model's Defines := the panel's list, in
    // the panel's order. Always true.
    bool Store(ProjectObject& project);

    void OnMacroAdd(wxCommandEvent& event);
    void OnMacroRemove(wxCommandEvent& event);
    void OnMacroScroll(wxScrollEvent& event);
    // A left press on a row of the list selects it; elsewhere in the list
    // it clears the selection.
    void OnMouse(wxMouseEvent& event);

    const std::vector<std::string>& Definitions() const { return definitions_; }
    const std::vector<std::string>& Names() const { return names_; }
    int SelectedRow() const { return selectedRow_; }
    int VisibleRows() const { return visibleRows_; }
    // The top of the first row, the height of a row and the left edge of
    // the list, for pointing at a row.
    int ListTop() const { return nameColumn_.y; }
    int LineHeight() const { return lineHeight_; }
    int ListLeft() const { return nameColumn_.x; }
    wxTextCtrl* MacroField() const { return macroField_; }
    wxTextCtrl* DefinitionField() const { return definitionField_; }
    wxButton* AddButton() const { return addButton_; }
    wxButton* RemoveButton() const { return removeButton_; }
    wxScrollBar* ScrollBar() const { return scrollBar_; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void UpdateScrollBar();
    void Place();
    void Changed();

    wxButton *addButton_ = nullptr, *removeButton_ = nullptr;
    wxTextCtrl *macroField_ = nullptr, *definitionField_ = nullptr;
    int lineHeight_ = 0;  // one row: the height of "Definition: "
    wxRect nameColumn_, definitionColumn_;
    wxScrollBar* scrollBar_ = nullptr;
    std::vector<std::string> names_;
    std::vector<std::string> definitions_;
    int visibleRows_ = 1;
    int selectedRow_ = -1;
    wxSizerItem* listArea_ = nullptr;  // where the list is drawn, header row included
};

#endif
