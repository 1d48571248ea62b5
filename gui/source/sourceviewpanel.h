// SourceViewPanel: the strip above a source view's text that names the file
// shown ("File:" and the path). A right press on it offers the file's view
// entries and the user tools.
#ifndef KENWISE_GUI_SOURCE_SOURCEVIEWPANEL_H
#define KENWISE_GUI_SOURCE_SOURCEVIEWPANEL_H

#include <wx/panel.h>

class SourceTextView;
class wxStaticText;

class SourceViewPanel : public wxPanel {
public:
    explicit SourceViewPanel(SourceTextView* view);

    // Shows the path (converted from the file system's bytes).
    void SetFileName(const std::string& path);
    wxString FileNameText() const;
    // Height the strip needs for its labels.
    int StripHeight() const;

private:
    void OnRightDown(wxMouseEvent& event);

    SourceTextView* view_;
    wxStaticText* fileLabel_;
    wxStaticText* nameLabel_;
};

#endif
