// The main frame's side of client commands: an action with its project,
// file and class texts, and an entity selection in the entity locator.
#include "gui/guipch.h"

#include "gui/main/mainframe.h"

#include "client/clientprotocol.h"
#include "foundation/str.h"
#include "gui/main/engine.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/guiplatform.h"
#include "gui/main/locatorgrid.h"
#include "gui/main/mainlogic.h"
#include "gui/main/prompt.h"
#include "gui/main/windowservices.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace CCP = ClientCommandProtocol;
using CA = CCP::Action;

}  // namespace

// While a client's command runs: every box on its path that asks nothing is
// its failure, said in a note (and the status line) that holds nothing up,
// and a search for a file that the user cancelled is kept. When the command
// returns, the client hears the outcome: the cancelled search, else the
// first failure; success comes from the command queue. Commands never nest
// (the queue runs one at a time), so the state is simply the running
// command's.
struct MainFrame::ClientScope {
    MainFrame* frame;
    PromptFailureSink before;
    ClientReply reply;
    ClientScope(MainFrame* f, const ClientReply& r) : frame(f), reply(r)
    {
        f->clientServing_ = true;
        f->clientFailure_.clear();
        f->clientCancelled_.clear();
        before = promptSetFailureSink([f](const wxString& text, const wxString& title, long style) {
            if (theMainFrame != f) return;
            f->ClientFail(OneLine(text, title));
            // The user who cancelled a search needs no word of what it then
            // could not show.
            if (!f->clientCancelled_.empty()) return;
            f->SetStatusText(text.BeforeFirst('\n'));
            promptNote(text, title, style, f);
        });
    }
    ~ClientScope()
    {
        promptSetFailureSink(std::move(before));
        if (theMainFrame != frame) return;  // the program ended meanwhile
        std::string failure = frame->ClientFailure();
        frame->clientServing_ = false;
        frame->clientFailure_.clear();
        frame->clientCancelled_.clear();
        if (!failure.empty() && reply) reply(failure);
    }
    // The client's reason is one line: the box's lines, trimmed, joined.
    static std::string OneLine(const wxString& text, const wxString& title)
    {
        std::string reason;
        for (const wxString& line : wxSplit(text, '\n', '\0')) {
            wxString part = line;
            part.Trim(true).Trim(false);
            if (part.empty()) continue;
            if (!reason.empty()) reason += ' ';
            reason += part.utf8_str().data();
        }
        return reason.empty() ? std::string(title.utf8_str()) : reason;
    }
};

void MainFrame::ClientFail(const std::string& reason)
{
    if (clientServing_ && clientFailure_.empty()) clientFailure_ = reason;
}

void MainFrame::ClientCancelled(const std::string& path)
{
    if (clientServing_ && clientCancelled_.empty()) clientCancelled_ = path;
}

std::string MainFrame::ClientFailure() const
{
    if (!clientCancelled_.empty())
        return "The source file \"" + clientCancelled_ + "\" was not found; the search for it was cancelled";
    return clientFailure_;
}

void MainFrame::ClientMessage(const wxString& text, const wxString& title)
{
    ClientFail(std::string(text.utf8_str()));
    Show();
    Raise();
    // A note, never a box: the command ends now, so the next command (the
    // editor's key pressed again) is served without anyone's OK.
    Tell(text, title, wxOK | wxICON_INFORMATION);
}

wxWindow* MainFrame::ClientViewOpen(EntityHandle handle, const char* viewName, const wxString& missing)
{
    int view = engine::viewByName(viewName ? viewName : "");
    if (view > 0 && engine::viewApplies(handle, view) && windowServices().openDrawing)
        return windowServices().openDrawing(view, handle);
    ClientMessage(missing, "Drawing Not Available");
    return nullptr;
}

wxWindow* MainFrame::ClientViewSource(EntityHandle handle, const char* name)
{
    // The File Browser goes again by itself when it cannot show the file.
    size_t before = fileBrowsers_.Windows().size();
    if (!windowServices().openEntitySource || !windowServices().openEntitySource(handle, name ? name : "")) {
        // A box on the way, or the search the user cancelled, has said why
        // already; what is left is an entity without a file.
        std::string file;
        engine::entityFile(handle, &file);
        if (file.empty())
            ClientFail("\"" + mainClientShort(name) + "\" has no source file in the database");
        else
            ClientFail("The source file \"" + file + "\" could not be shown");
        return nullptr;
    }
    UpdateWindowsMenu();
    // The new File Browser is the last listed.
    const auto& shown = fileBrowsers_.Windows();
    return shown.size() > before ? shown.back() : nullptr;
}

wxWindow* MainFrame::ClientClassBrowser(ClassBrowserPage page, EntityHandle cls)
{
    return windowServices().openClassBrowser ? windowServices().openClassBrowser(page, cls) : nullptr;
}

void MainFrame::ExecuteClientAction(const char* actionText, const char* projectText, const char* fileText,
                                    const char* clsText, const ClientReply& reply)
{
    // The client hears of a failure when this returns; of success from the
    // command queue.
    ClientScope clientScope(this, reply);
    // Own copies before anything here can run an event loop: the caller's
    // texts may go with their conversation meanwhile.
    const std::string actionCopy(actionText ? actionText : ""), projectCopy(projectText ? projectText : ""),
        fileCopy(fileText ? fileText : ""), clsCopy(clsText ? clsText : "");
    const char* action = actionText ? actionCopy.c_str() : nullptr;
    const char* project = projectText ? projectCopy.c_str() : nullptr;
    const char* file = fileText ? fileCopy.c_str() : nullptr;
    const char* cls = clsText ? clsCopy.c_str() : nullptr;
    // A command that cannot be carried out does nothing at all: nothing
    // after its failure runs. The action is the protocol table's entry:
    // what it needs and what it is.
    const CCP::ActionWord* word = CCP::actionFind(action);
    CCP::ActionNeeds needs = word ? word->needs : CCP::ActionNeeds::Nothing;
    const std::string named = "The action \"" + mainClientShort(action) + "\"";
    if (action && !word) return ClientFail("Unknown action \"" + mainClientShort(action) + "\"");
    if (needs == CCP::ActionNeeds::ProjectText && !project) return ClientFail(named + " needs a project (-p)");
    if (needs == CCP::ActionNeeds::Class && !cls) return ClientFail(named + " needs a class (-c)");
    if (needs == CCP::ActionNeeds::File && !file) return ClientFail(named + " needs a file (-f)");
    if (needs == CCP::ActionNeeds::ClassOrFile && !cls && !file)
        return ClientFail(named + " needs a class (-c) or a file (-f)");
    const bool has = word != nullptr;
    const CA act = has ? word->action : CA::Open;
    // The project first, so that everything after acts on it: opened unless
    // it is the one open already. Paths keep their "/" (the only separator).
    // ".kdc" is added to a name that holds none; a project that cannot be
    // found is named as it was given.
    if (project) {
        std::string path = mainClientProjectPath(project);
        bool same = !openFileName_.empty() && strICmp(openFileName_.c_str(), path.c_str()) == 0;
        if (!Project() || !same || (has && act == CA::Open)) {
            // A stale database is loaded and shown stale: the command is
            // carried out on it rather than waiting on the updated-files window.
            struct OpeningScope {
                bool& flag;
                explicit OpeningScope(bool& f) : flag(f) { flag = true; }
                ~OpeningScope() { flag = false; }
            } opening(clientOpening);
            OpenFile(path, project);
            if (theMainFrame != this) return;
            if (!Project() && !IsDatabaseOpen())
                return ClientFail("The project \"" + mainClientShort(project) + "\" could not be opened");
        }
    }
    if (!has) return;
    // Actions on the main window itself.
    switch (act) {
    case CA::Exit:
        Close();
        return;
    case CA::Iconize:
        return Iconize(true);
    case CA::Close:
        if (Project() || IsDatabaseOpen()) CloseProject();
        if (locator_) locator_->Clear();
        CloseAllWindows();
        UpdateWindowsMenu();
        UpdateMenus();
        return;
    case CA::HyperGrep:
        return RunCommand(MENU_HYPER_GREP);
    case CA::Open:
        return;
    default:
        break;
    }
    // Everything below acts on a project or a database.
    if (!Project() && !IsDatabaseOpen()) return ClientFail("No project or database is open");
    const char* noDatabase = IsDatabaseOpen() ? "" : " (the project's database is not loaded)";
    if (needs == CCP::ActionNeeds::Project) {
        if (!Project()) return ClientFail(named + " needs a project; a database alone is open");
        if (act == CA::Configure) {
            RunCommand(MENU_CONFIGURE_PROJECT);
            Show();
            Raise();
        } else {
            RunCommand(MENU_ANALYZE);
        }
        return;
    }
    if (needs == CCP::ActionNeeds::Database) {
        // findclass: the class it shows first is nobody's choice, so its
        // source never fails the command: the browser's pane says why.
        if (!IsDatabaseOpen()) return ClientFail("The project's database is not loaded");
        wxWindow* browser = ClientClassBrowser(ClassBrowserPage::Members, -1);
        if (browser && theMainFrame == this && !ClientFailure().empty()) browser->Close(true);
        return;
    }
    // The class and the file named, looked up before any window opens.
    int classIndex = IsDatabaseOpen() && cls ? engine::classFind(cls) : -1;
    int fileIndex = IsDatabaseOpen() && file ? engine::fileIndexByPathEnd(file) : -1;
    // The user hears of a class or file the database does not have; the
    // client also of a database that is not loaded.
    if (cls && classIndex < 0) {
        ClientFail("Class \"" + mainClientShort(cls) + "\" was not found in the current project" + noDatabase);
        return ClientMessage("Class \"" + guiString(mainClientShort(cls)) + "\" was not found in the current project",
                             "Client Command Not fully processed");
    }
    if (file && fileIndex < 0) {
        ClientFail("File \"" + mainClientShort(file) + "\" was not found in the current project" + noDatabase);
        return ClientMessage("File \"" + guiString(mainClientShort(file)) + "\" was not found in the current project",
                             "Client Command Not fully processed");
    }
    // The window asked for; one that could not show what it was opened for
    // (its source could not be read, or its search was cancelled) goes
    // again: a failed command leaves no window of its own. An action on a
    // class or a file acts on each one named.
    std::vector<wxWindow*> opened;
    auto keep = [&opened](wxWindow* w) {
        if (w) opened.push_back(w);
    };
    if (classIndex >= 0) {
        EntityHandle handle = engine::rememberClass(classIndex);
        if (handle <= 0)
            return ClientFail("Class \"" + mainClientShort(cls) + "\" could not be read from the database");
        switch (act) {
        case CA::BrowseClass:
            keep(ClientClassBrowser(ClassBrowserPage::Members, handle));
            break;
        case CA::ViewDerived:
            keep(ClientClassBrowser(ClassBrowserPage::Derived, handle));
            break;
        case CA::ViewBase:
            keep(ClientClassBrowser(ClassBrowserPage::Base, handle));
            break;
        case CA::ViewSourceDecl:
            keep(ClientClassBrowser(ClassBrowserPage::Source, handle));
            break;
        case CA::HyperGrepFor:
            OpenHyperGrep(cls);
            break;
        case CA::ViewSource:
            keep(ClientViewSource(handle, cls));
            break;
        case CA::Xref:
            keep(ClientViewOpen(handle, "XRef", "There is no XRef for the given class"));
            break;
        default:
            break;
        }
        if (theMainFrame != this) return;
    }
    if (fileIndex >= 0 && ClientFailure().empty()) {
        EntityHandle handle = engine::rememberFile(fileIndex);
        if (handle <= 0)
            return ClientFail("File \"" + mainClientShort(file) + "\" could not be read from the database");
        switch (act) {
        case CA::ViewSource:
            keep(ClientViewSource(handle, cls));
            break;
        case CA::ViewDeclaration:
            keep(ClientViewOpen(handle, "Declaration", "There is no Declaration for the given file"));
            break;
        case CA::ViewInclude:
            keep(ClientViewOpen(handle, "Include", "File does not include anything, no drawing to show"));
            break;
        case CA::ViewIncludeBy:
            keep(ClientViewOpen(handle, "Includeby",
                                "File is not included by any files in the project, no drawing to show"));
            break;
        case CA::Xref:
            keep(ClientViewOpen(handle, "XRef", "There is no XRef for the given file"));
            break;
        default:
            break;
        }
        if (theMainFrame != this) return;
    }
    if (ClientFailure().empty()) return;
    for (wxWindow* w : opened) w->Close(true);
    if (!opened.empty()) UpdateWindowsMenu();
}

void MainFrame::ApplyFileSelection(const std::string& text, const ClientReply& reply)
{
    ClientScope clientScope(this, reply);
    auto tell = [&reply](const std::string& failure) {
        if (reply) reply(failure);
    };
    // Up to four words: name, file (quoted when it holds blanks), line, column.
    std::vector<std::string> words = mainSelectionWords(text);
    if (!locator_) {
        tell("kenwise_c is busy with a running operation; the selection was not made");
        return;
    }
    // A file the database does not hold selects nothing, and changes
    // nothing: the entity of that name elsewhere is not the one the editor
    // points at.
    if (words.size() >= 2 && IsDatabaseOpen() && !engine::fileKnown(words[1])) {
        tell("File \"" + mainClientShort(words[1].c_str()) + "\" was not found in the current project");
        return;
    }
    locator_->SetSearchText(guiString(words[0]));
    locator_->ChooseListBy(0);
    locator_->ChooseSet(0);
    locator_->Search();
    const LocatorList& list = locator_->List();
    if (list.shown.empty()) {
        tell(IsDatabaseOpen()
                 ? "No entity \"" + mainClientShort(words[0].c_str()) + "\" was found in the entity locator"
                 : std::string("No database is open"));
        return;
    }
    int row = 0;
    if (words.size() >= 2) {
        int line = words.size() >= 3 ? int(strtol(words[2].c_str(), nullptr, 10)) : 0;
        int column = words.size() >= 4 ? int(strtol(words[3].c_str(), nullptr, 10)) : 0;
        row = engine::locatorFindRow(list.shown, words[0], words[1], line, column, false, nullptr);
        if (row < 0 || size_t(row) >= list.shown.size()) row = 0;
    }
    ClearSelections();
    locator_->currentRow = row;
    if (locator_->Grid()) {
        locator_->Grid()->SelectRow(row);
        locator_->Grid()->MakeCellVisible(row, 0);
    }
    locator_->Refresh();
    // The selections were cleared above: syncing must not clear the row
    // just selected.
    if (EntityHandle selected = engine::rememberLocatorRow(int(list.shown[size_t(row)]))) SyncWindowsTo(selected);
}
