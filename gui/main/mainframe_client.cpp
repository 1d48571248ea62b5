// The main frame's side of client commands: an action with its project,
// file and class texts, and an entity selection in the entity locator.
#include "gui/guipch.h"

#include "gui/main/mainframe.h"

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

bool isAction(const char* action, const char* word) { return action && strICmp(action, word) == 0; }

// What an action word needs to be carried out.
enum ActionNeeds {
    NEEDS_NOTHING,
    NEEDS_PROJECT_TEXT,
    NEEDS_PROJECT,
    NEEDS_DATABASE,
    NEEDS_CLASS,
    NEEDS_FILE,
    NEEDS_CLASS_OR_FILE
};

// The action words; -1 for a word outside them.
int actionNeeds(const char* action)
{
    static const struct {
        const char* word;
        ActionNeeds needs;
    } actions[] = {{"exit", NEEDS_NOTHING},       {"iconize", NEEDS_NOTHING},          {"close", NEEDS_NOTHING},
                   {"hypergrep", NEEDS_NOTHING},  {"open", NEEDS_PROJECT_TEXT},        {"findclass", NEEDS_DATABASE},
                   {"configure", NEEDS_PROJECT},  {"analyze", NEEDS_PROJECT},          {"browseclass", NEEDS_CLASS},
                   {"viewderived", NEEDS_CLASS},  {"viewbase", NEEDS_CLASS},           {"viewsourcedecl", NEEDS_CLASS},
                   {"hypergrepfor", NEEDS_CLASS}, {"viewdeclaration", NEEDS_FILE},     {"viewinclude", NEEDS_FILE},
                   {"viewincludeby", NEEDS_FILE}, {"viewsource", NEEDS_CLASS_OR_FILE}, {"xref", NEEDS_CLASS_OR_FILE}};
    for (const auto& a : actions)
        if (isAction(action, a.word)) return a.needs;
    return -1;
}

}  // namespace

// While a client's command runs: its reply, and every box on its path that
// asks nothing is its failure, said in a note (and the status line) that
// holds nothing up. Commands never nest (the queue runs one at a time), so
// the reply is simply the running command's.
struct MainFrame::ClientScope {
    MainFrame* frame;
    PromptFailureSink before;
    ClientScope(MainFrame* f, const ClientReply& r) : frame(f)
    {
        f->clientReply_ = r;
        f->clientServing_ = true;
        before = promptSetFailureSink([f](const wxString& text, const wxString& title, long style) {
            if (theMainFrame != f) return;
            f->ClientFail(OneLine(text, title));
            f->SetStatusText(text.BeforeFirst('\n'));
            promptNote(text, title, style, f);
        });
    }
    ~ClientScope()
    {
        promptSetFailureSink(std::move(before));
        if (theMainFrame != frame) return;  // the program ended meanwhile
        frame->clientReply_ = nullptr;
        frame->clientServing_ = false;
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
    if (!clientReply_) return;
    ClientReply reply = std::move(clientReply_);
    clientReply_ = nullptr;
    reply(reason);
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

void MainFrame::ClientViewOpen(EntityHandle handle, const char* viewName, const wxString& missing)
{
    int view = engine::viewByName(viewName ? viewName : "");
    if (view > 0 && engine::viewApplies(handle, view) && windowServices().openDrawing)
        windowServices().openDrawing(view, handle);
    else
        ClientMessage(missing, "Drawing Not Available");
}

void MainFrame::ClientViewSource(EntityHandle handle, const char* name)
{
    if (!windowServices().openEntitySource || !windowServices().openEntitySource(handle, name ? name : "")) {
        // A box on the way has told the client why already; what is left
        // is an entity without a file, or a search the user cancelled.
        std::string file;
        engine::entityFile(handle, &file);
        if (file.empty())
            ClientFail("\"" + mainClientShort(name) + "\" has no source file in the database");
        else if (!guiFileExists(file))
            ClientFail("The source file \"" + file + "\" was not found; the search for it was cancelled");
        else
            ClientFail("The source file \"" + file + "\" could not be shown");
        return;
    }
    UpdateWindowsMenu();
}

void MainFrame::ClientClassBrowser(ClassBrowserPage page, EntityHandle cls)
{
    if (windowServices().openClassBrowser) windowServices().openClassBrowser(page, cls);
}

void MainFrame::ExecuteClientAction(const char* actionText, const char* projectText, const char* fileText,
                                    const char* clsText, const ClientReply& reply)
{
    // The client hears of the first failure from here; of success from the
    // command queue once this returns.
    ClientScope clientScope(this, reply);
    // Own copies before anything here can run an event loop: the caller's
    // texts may go with their conversation meanwhile.
    const std::string actionCopy(actionText ? actionText : ""), projectCopy(projectText ? projectText : ""),
        fileCopy(fileText ? fileText : ""), clsCopy(clsText ? clsText : "");
    const char* action = actionText ? actionCopy.c_str() : nullptr;
    const char* project = projectText ? projectCopy.c_str() : nullptr;
    const char* file = fileText ? fileCopy.c_str() : nullptr;
    const char* cls = clsText ? clsCopy.c_str() : nullptr;
    // A word outside the vocabulary, or one without what it acts on, still
    // opens the project and names a class or file that is not there.
    int needs = action ? actionNeeds(action) : NEEDS_NOTHING;
    if (needs < 0)
        ClientFail("Unknown action \"" + mainClientShort(action) + "\"");
    else if (needs == NEEDS_PROJECT_TEXT && !project)
        ClientFail("The action \"" + mainClientShort(action) + "\" needs a project (-p)");
    else if (needs == NEEDS_CLASS && !cls)
        ClientFail("The action \"" + mainClientShort(action) + "\" needs a class (-c)");
    else if (needs == NEEDS_FILE && !file)
        ClientFail("The action \"" + mainClientShort(action) + "\" needs a file (-f)");
    else if (needs == NEEDS_CLASS_OR_FILE && !cls && !file)
        ClientFail("The action \"" + mainClientShort(action) + "\" needs a class (-c) or a file (-f)");
    // The project first, so that everything after acts on it: opened unless
    // it is the one open already. Paths keep their "/" (the only separator).
    if (project) {
        bool same = !openFileName_.empty() && strICmp(openFileName_.c_str(), project) == 0;
        if (!Project() || !same || isAction(action, "open")) {
            // A stale database is loaded and shown stale: the command is
            // carried out on it rather than waiting on the updated-files window.
            struct OpeningScope {
                bool& flag;
                explicit OpeningScope(bool& f) : flag(f) { flag = true; }
                ~OpeningScope() { flag = false; }
            } opening(clientOpening);
            OpenFile(project);
            if (!Project() && !IsDatabaseOpen())
                ClientFail("The project \"" + mainClientShort(project) + "\" could not be opened");
        }
    }
    // The class and file named are looked up before any window action can
    // close the database.
    int classIndex = -1, fileIndex = -1;
    if (IsDatabaseOpen()) {
        if (cls) classIndex = engine::classFind(cls);
        if (file) fileIndex = engine::fileIndex(file);
    }
    // Actions on the main window itself.
    if (isAction(action, "exit")) {
        Close();
        return;
    }
    if (isAction(action, "iconize")) {
        Iconize(true);
    } else if (isAction(action, "close")) {
        if (Project() || IsDatabaseOpen()) CloseProject();
        if (locator_) locator_->Clear();
        CloseAllWindows();
        UpdateWindowsMenu();
        UpdateMenus();
    } else if (isAction(action, "hypergrep")) {
        RunCommand(MENU_HYPER_GREP);
    }
    // Everything below acts on a project or a database.
    if (!Project() && !IsDatabaseOpen()) {
        if (needs != NEEDS_NOTHING || cls || file) ClientFail("No project or database is open");
        return;
    }
    // Actions on the open project.
    if (isAction(action, "findclass")) {
        if (IsDatabaseOpen())
            ClientClassBrowser(ClassBrowserPage::Members, -1);
        else
            ClientFail("The project's database is not loaded");
    } else if (isAction(action, "configure")) {
        RunCommand(MENU_CONFIGURE_PROJECT);
        Show();
        Raise();
    } else if (isAction(action, "analyze")) {
        RunCommand(MENU_ANALYZE);
    }
    // Actions on the class named, when the database has it.
    EntityHandle handle;
    if (classIndex >= 0 && (handle = engine::rememberClass(classIndex)) > 0) {
        if (isAction(action, "browseclass"))
            ClientClassBrowser(ClassBrowserPage::Members, handle);
        else if (isAction(action, "viewderived"))
            ClientClassBrowser(ClassBrowserPage::Derived, handle);
        else if (isAction(action, "viewbase"))
            ClientClassBrowser(ClassBrowserPage::Base, handle);
        else if (isAction(action, "viewsourcedecl"))
            ClientClassBrowser(ClassBrowserPage::Source, handle);
        else if (isAction(action, "viewsource"))
            ClientViewSource(handle, cls);
        else if (isAction(action, "xref"))
            ClientViewOpen(handle, "XRef", "There is no XRef for the given class");
        else if (isAction(action, "hypergrepfor"))
            OpenHyperGrep(cls);
    }
    // Actions on the file named, when the database has it.
    if (fileIndex >= 0 && (handle = engine::rememberFile(fileIndex)) > 0) {
        if (isAction(action, "viewsource"))
            ClientViewSource(handle, cls);
        else if (isAction(action, "viewdeclaration"))
            ClientViewOpen(handle, "Declaration", "There is no Declaration for the given file");
        else if (isAction(action, "viewinclude"))
            ClientViewOpen(handle, "Include", "File does not include anything, no drawing to show");
        else if (isAction(action, "viewincludeby"))
            ClientViewOpen(handle, "Includeby", "File is not included by any files in the project, no drawing to show");
        else if (isAction(action, "xref"))
            ClientViewOpen(handle, "XRef", "There is no XRef for the given file");
    }
    // The user hears of a class or file the database does not have; the
    // client also of a database that is not loaded.
    const char* noDatabase = IsDatabaseOpen() ? "" : " (the project's database is not loaded)";
    if (cls && classIndex < 0) {
        ClientFail("Class \"" + mainClientShort(cls) + "\" was not found in the current project" + noDatabase);
        ClientMessage("Class \"" + guiString(mainClientShort(cls)) + "\" was not found in the current project",
                      "Client Command Not fully processed");
    } else if (file && fileIndex < 0) {
        ClientFail("File \"" + mainClientShort(file) + "\" was not found in the current project" + noDatabase);
        ClientMessage("File \"" + guiString(mainClientShort(file)) + "\" was not found in the current project",
                      "Client Command Not fully processed");
    }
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
    locator_->SetSearchText(guiString(words[0]));
    locator_->ChooseListBy(0);
    locator_->ChooseSet(0);
    locator_->Search();
    const LocatorList& list = locator_->List();
    if (list.shown.empty()) {
        tell(IsDatabaseOpen() ? "No entity \"" + mainClientShort(words[0].c_str()) + "\" was found in the entity locator"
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
