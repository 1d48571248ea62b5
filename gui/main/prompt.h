// The prompt service: every message box, note and file or folder selector
// of the GUI goes through these functions. Normally they show the toolkit's
// modal dialogs (a note: a window of ours that is not modal); a test
// installs a handler that answers instead, so no test ever waits on a modal
// dialog, and can check what would have been asked.
#ifndef KENWISE_GUI_MAIN_PROMPT_H
#define KENWISE_GUI_MAIN_PROMPT_H

#include <wx/filedlg.h>
#include <wx/string.h>

#include <functional>

class wxWindow;

enum PromptKind { PROMPT_MESSAGE, PROMPT_FILE, PROMPT_DIRECTORY, PROMPT_NOTE };

struct PromptRequest {
    PromptKind kind;
    wxString message;      // the message text, or the selector's title
    wxString caption;      // message boxes: the title
    long style;            // message boxes and notes: wxOK, wxYES_NO, wxOK | wxCANCEL, icon flags;
                           // file selectors: wxFD_OPEN / wxFD_SAVE flags
    wxString defaultDir;   // selectors
    wxString defaultFile;  // file selectors
    wxString defaultExt;   // file selectors
    wxString wildcard;     // file selectors
    wxWindow* parent;
};

struct PromptAnswer {
    int button;     // message boxes: wxOK, wxYES, wxNO or wxCANCEL
    wxString path;  // selectors: the chosen path, empty when cancelled
};

using PromptHandler = std::function<PromptAnswer(const PromptRequest&)>;

// Installs the handler that answers every prompt from now on (an empty one
// brings the real dialogs back). Returns the previous handler.
PromptHandler promptSetHandler(PromptHandler handler);

// While a client's command runs, the command layer installs a sink: a
// message box that asks nothing (wxOK alone) on the command's path is then
// the command's failure. The sink hears it in place of the box (the client
// is told the text; the user sees it in a note), so nobody's OK holds the
// next command up. A question (Yes/No, OK/Cancel) stays a box, and the
// client waits for its answer. Returns the previous sink.
using PromptFailureSink = std::function<void(const wxString& message, const wxString& caption, long style)>;
PromptFailureSink promptSetFailureSink(PromptFailureSink sink);

// A message box: answers wxOK, wxYES, wxNO or wxCANCEL (wxOK at once when a
// failure sink took it).
int promptMessage(const wxString& message, const wxString& caption, long style = wxOK, wxWindow* parent = nullptr);

// A note: the message in a window that is not modal (gui/main/notewindow.h);
// returns at once, asks nothing. A test's handler sees it as a request of
// the kind PROMPT_NOTE (its answer is not used).
void promptNote(const wxString& message, const wxString& caption, long style = wxOK | wxICON_INFORMATION,
                wxWindow* parent = nullptr);

// A file selector: the chosen path, empty when cancelled. A save selector
// (wxFD_SAVE) asks before it chooses a file that exists: the toolkit's
// selector asks in its own dialog; under a test's handler the question is
// a message box (promptReplaceQuestion, wxYES_NO) after the selector's
// answer, and anything but wxYES chooses nothing.
wxString promptFileSelector(const wxString& title, const wxString& defaultDir, const wxString& defaultFile,
                            const wxString& defaultExt, const wxString& wildcard, long flags = wxFD_OPEN,
                            wxWindow* parent = nullptr);

// The question a save selector asks before it chooses a file that exists.
wxString promptReplaceQuestion(const wxString& path);

// A folder selector: the chosen folder, empty when cancelled.
wxString promptDirSelector(const wxString& title, const wxString& defaultDir, wxWindow* parent = nullptr);

#endif
