// The prompt service: the real dialogs, or the handler a test installed.
#include "gui/guipch.h"

#include "gui/main/prompt.h"

#include "gui/main/notewindow.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <utility>

namespace {

// A local static is built at the first call, so a handler can be installed at any point of
// start-up. The reference lets callers test, call and exchange the one handler in place.
PromptHandler& handlerSlot()
{
    static PromptHandler handler;
    return handler;
}

PromptFailureSink& failureSinkSlot()
{
    static PromptFailureSink sink;
    return sink;
}

}  // namespace

wxString promptReplaceQuestion(const wxString& path)
{
    return "A file named \"" + wxFileName(path).GetFullName() + "\" already exists. Do you want to replace it?\n\n\"" +
           path + "\"";
}

PromptFailureSink promptSetFailureSink(PromptFailureSink sink)
{
    // Hands the old sink back, so the caller can restore it by passing it in again.
    return std::exchange(failureSinkSlot(), std::move(sink));
}

PromptHandler promptSetHandler(PromptHandler handler) { return std::exchange(handlerSlot(), std::move(handler)); }

int promptMessage(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    // The sink comes before the handler. A style of wxOK | wxICON_ERROR goes to it, while wxYES_NO
    // or wxOK | wxCANCEL needs a real answer and falls through to the handler or the box.
    if (failureSinkSlot() && !(style & (wxCANCEL | wxYES_NO))) {
        // A copy: the sink may end the command, and the slot with it.
        PromptFailureSink sink = failureSinkSlot();
        sink(message, caption, style);
        return wxOK;
    }
    if (handlerSlot()) {
        PromptRequest r{PROMPT_MESSAGE, message, caption, style, {}, {}, {}, {}, parent};
        return handlerSlot()(r).button;
    }
    return wxMessageBox(message, caption, style, parent);
}

void promptNote(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    // The failure sink is not consulted here: a note holds nobody up, so it is shown even while a
    // command runs.
    if (handlerSlot()) {
        PromptRequest r{PROMPT_NOTE, message, caption, style, {}, {}, {}, {}, parent};
        handlerSlot()(r);
        return;
    }
    NoteWindow::Say(parent, message, caption, style);
}

wxString promptFileSelector(const wxString& title, const wxString& defaultDir, const wxString& defaultFile,
                            const wxString& defaultExt, const wxString& wildcard, long flags, wxWindow* parent)
{
    // A save selector never replaces a file unasked, whichever writer
    // opened it.
    if (flags & wxFD_SAVE) flags |= wxFD_OVERWRITE_PROMPT;
    if (handlerSlot()) {
        // The title travels in message and caption stays empty. For a save, flags already holds
        // wxFD_OVERWRITE_PROMPT, so a handler sees the flags the real selector would get.
        PromptRequest r{PROMPT_FILE, title, {}, flags, defaultDir, defaultFile, defaultExt, wildcard, parent};
        // For a save the handler may be called a second time below, with a PROMPT_MESSAGE request;
        // its wxYES_NO style keeps that question away from the failure sink.
        wxString path = handlerSlot()(r).path;
        // The toolkit's selector asks this itself; a handler is asked the
        // same question, and anything but Yes chooses nothing.
        if ((flags & wxFD_SAVE) && !path.empty() && wxFileName::Exists(path) &&
            promptMessage(promptReplaceQuestion(path), "Confirm", wxYES_NO | wxICON_QUESTION, parent) != wxYES)
            return wxString();
        return path;
    }
    return wxFileSelector(title, defaultDir, defaultFile, defaultExt,
                          wildcard.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : wildcard, int(flags), parent);
}

wxString promptDirSelector(const wxString& title, const wxString& defaultDir, wxWindow* parent)
{
    if (handlerSlot()) {
        PromptRequest r{PROMPT_DIRECTORY, title, {}, 0, defaultDir, {}, {}, {}, parent};
        return handlerSlot()(r).path;
    }
    return wxDirSelector(title, defaultDir, wxDD_DEFAULT_STYLE, wxDefaultPosition, parent);
}
