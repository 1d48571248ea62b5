// The strip along the bottom of a class browser: a help line and the Back
// and Forward buttons that step through the window's browse history.
#ifndef KENWISE_GUI_DRAWING_CLASSBROWSERHISTORY_H
#define KENWISE_GUI_DRAWING_CLASSBROWSERHISTORY_H

#include <wx/bitmap.h>
#include <wx/panel.h>

class wxStaticText;
class wxBitmapButton;
class ClassBrowserFrame;

class ClassBrowserHistoryPanel : public wxPanel {
public:
    static const int kHeight = 24;
    explicit ClassBrowserHistoryPanel(ClassBrowserFrame* frame);
    // Enables the buttons for the 0-based position of the shown class in a
    // history of `count` classes.
    void UpdateButtons(int position, int count);
    bool BackEnabled() const { return backOn_; }
    bool ForwardEnabled() const { return forwardOn_; }
    wxString HelpText() const;
    // What a click on each button does.
    void ClickBack();
    void ClickForward();
    // The help line for the pointer over a button (or nothing).
    void Hover(int button);
    wxBitmapButton* BackButton() { return back_; }
    wxBitmapButton* ForwardButton() { return forward_; }

private:
    ClassBrowserFrame* frame_;
    wxStaticText* help_;
    wxBitmapButton* back_;
    wxBitmapButton* forward_;
    bool backOn_ = false, forwardOn_ = false;
};

#endif
