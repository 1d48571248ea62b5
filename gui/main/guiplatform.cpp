// The GUI's platform layer: settings folder, work area, tools and documents.
#include "gui/guipch.h"

#include "gui/main/guiplatform.h"
#include "foundation/filrepl.h"
#include "gui/main/prompt.h"
#include "project/cpars.h"

#include <wx/display.h>
#include <wx/print.h>
#include <wx/process.h>
#include <wx/weakref.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include <algorithm>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

wxString guiString(const std::string& bytes)
{
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty() && !bytes.empty()) text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return text;
}

bool guiFileExists(const std::string& path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0;
}

std::string guiCurrentDirectory()
{
    std::vector<char> buf(4096);
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE || buf.size() > (1u << 20)) return ".";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

std::string settingsDirectory()
{
    const char* windir = getenv("windir");
    if (windir && *windir) return windir;
    const char* xdg = getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/kenwise";
    const char* home = getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.config/kenwise";
}

void GetWorkAreaSize(int* width, int* height)
{
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    int n = top ? wxDisplay::GetFromWindow(top) : wxNOT_FOUND;
    wxDisplay display(n == wxNOT_FOUND ? 0u : unsigned(n));
    wxRect area = display.GetClientArea();
    if (area.width <= 0 || area.height <= 0) area = display.GetGeometry();
    *width = area.width;
    *height = area.height;
}

void CentreOnWorkArea(wxWindow* window)
{
    if (!window) return;
    int n = wxDisplay::GetFromWindow(window);
    wxDisplay display(n == wxNOT_FOUND ? 0u : unsigned(n));
    wxRect area = display.GetClientArea();
    wxSize size = window->GetSize();
    size.x = std::min(size.x, area.width);
    size.y = std::min(size.y, area.height);
    window->SetSize(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2, size.x, size.y);
}

std::vector<std::string> launchSplitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else if (c == '\\' && quote == '"' && i + 1 < line.size())
                word += line[++i];
            else
                word += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            inWord = true;
        } else if (c == '\\' && i + 1 < line.size()) {
            word += line[++i];
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

namespace {

bool isExecutableFile(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// wxExecute with an argument vector: no shell, and the toolkit reaps the
// child when it ends, so no zombie is left behind.
int spawnDetached(const std::string& program, const std::vector<std::string>& argv)
{
    std::vector<const char*> args;
    args.push_back(program.c_str());
    for (size_t i = 1; i < argv.size(); ++i) args.push_back(argv[i].c_str());
    args.push_back(nullptr);
    long pid = wxExecute(args.data(), wxEXEC_ASYNC);
    return pid > 0 ? LAUNCH_OK : LAUNCH_FAILED;
}

}  // namespace

std::string launchFindProgram(const std::string& name)
{
    if (name.empty()) return std::string();
    if (name.find('/') != std::string::npos) return isExecutableFile(name) ? name : std::string();
    const char* path = getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        size_t colon = dirs.find(':', start);
        std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        if (isExecutableFile(candidate)) return candidate;
        if (colon == std::string::npos) return std::string();
        start = colon + 1;
    }
}

int launchProgram(const std::vector<std::string>& argv)
{
    if (argv.empty() || argv[0].empty()) return LAUNCH_NOT_FOUND;
    std::string program = launchFindProgram(argv[0]);
    if (program.empty()) {
        size_t slash = argv[0].rfind('/');
        if (slash != std::string::npos && slash > 0) {
            struct stat st;
            std::string dir = argv[0].substr(0, slash);
            if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return LAUNCH_PATH_NOT_FOUND;
        }
        return LAUNCH_NOT_FOUND;
    }
    return spawnDetached(program, argv);
}

void guiPaintNow(wxWindow* window)
{
    if (!window || !window->IsShownOnScreen()) return;
    window->Refresh(false);
    window->Update();
#ifdef __WXGTK__
    // The drawing and the cursor reach the X server before the caller
    // goes on without handling events.
    if (GdkDisplay* display = gdk_display_get_default()) gdk_display_flush(display);
#endif
}

namespace {

// The opener's end, handed to its caller once, from the event loop.
class OpenerProcess : public wxProcess {
public:
    explicit OpenerProcess(std::function<void(int status)> ended) : ended_(std::move(ended)) {}
    void OnTerminate(int, int status) override
    {
        std::function<void(int)> ended = std::move(ended_);
        delete this;
        if (ended) ended(status);
    }

private:
    std::function<void(int status)> ended_;
};

}  // namespace

int launchOpenDocument(const std::string& path, std::function<void(int status)> ended)
{
    std::string program = launchFindProgram("xdg-open");
    if (program.empty()) return LAUNCH_NOT_FOUND;
    const char* args[] = {program.c_str(), path.c_str(), nullptr};
    auto* process = new OpenerProcess(std::move(ended));
    // The process object is the toolkit's until the child ends (it then
    // deletes itself); one that never started is ours to free.
    if (wxExecute(args, wxEXEC_ASYNC, process) <= 0) {
        delete process;
        return LAUNCH_FAILED;
    }
    return LAUNCH_OK;
}

bool guiReplaceFile(const std::string& path, const std::function<bool(const std::string& temp)>& write,
                    std::string* why)
{
    FilreplFile* replacing = filreplBegin(path.c_str(), why);
    if (!replacing) return false;
    // The toolkit's writers log a failure in a message box of their own:
    // the caller's message, with the system's reason, says it once.
    bool written;
    int error;
    {
        wxLogNull quiet;
        errno = 0;
        written = write(filreplTempPath(replacing));
        error = errno;
    }
    if (!written) {
        filreplDiscard(replacing);
        if (why) *why = error ? strerror(error) : "could not be written";
        return false;
    }
    return filreplCommit(replacing, why);
}

wxString guiWriteFailure(const wxString& firstLine, const std::string& path, const std::string& why)
{
    wxString text = firstLine + "\n\n\"" + guiString(path) + "\"";
    return why.empty() ? text : text + ":\n" + guiString(why);
}

bool guiPrintToFile(wxWindow* parent, wxPrintout* printout, const std::string& psFile, int pages)
{
    return guiPrintToFile(parent, printout, psFile, pages, wxPrintData());
}

bool guiPrintToFile(wxWindow* parent, wxPrintout* printout, const std::string& psFile, int pages,
                    const wxPrintData& base)
{
    if (!printout || pages <= 0) return false;
    // No printout over an input: the project file, the database or a source
    // (the modules that read them keep them named while they are open).
    bool ok = guiReplaceFile(psFile, [&](const std::string& temp) {
        wxPrintData data(base);
        data.SetPrintMode(wxPRINT_MODE_FILE);
        data.SetFilename(wxString::FromUTF8(temp.c_str()));
        wxPrintDialogData dialogData(data);
        dialogData.SetMinPage(1);
        dialogData.SetMaxPage(pages);
        dialogData.SetFromPage(1);
        dialogData.SetToPage(pages);
        wxPostScriptPrinter printer(&dialogData);
        return printer.Print(parent, printout, false);
    });
    return ok;
}

namespace {

#ifdef __WXGTK__
// While the dialog's print runs: the print operation's "begin-print" comes
// after the dialog has closed and before the first page is drawn, and
// GTK's file printer opens the file it was given only when the job is
// sent, after the last page. Its settings then hold that file's URI (no
// other printer's settings carry one), so a refused name is caught there
// and the operation cancelled with nothing written. A preview, announced
// by "preview" before its "begin-print", writes to a file of GTK's own and
// is let be whatever file the dialog names. Hooks are the toolkit's only
// way in: wxPrinter makes the operation and runs it inside.
class PrintFileCheck {
public:
    PrintFileCheck()
    {
        // The class is made on first use, and its signals with it.
        gpointer cls = g_type_class_ref(GTK_TYPE_PRINT_OPERATION);
        beginPrint_.Add("begin-print", &PrintFileCheck::OnBeginPrint, this);
        preview_.Add("preview", &PrintFileCheck::OnPreview, this);
        g_type_class_unref(cls);
    }
    PrintFileCheck(const PrintFileCheck&) = delete;
    PrintFileCheck& operator=(const PrintFileCheck&) = delete;

    std::string path;  // the refused file (its URI when it is none of this computer's)
    std::string why;   // empty: nothing was refused

private:
    // One emission hook, removed with its owner on every way out.
    struct Hook {
        guint signal = 0;
        gulong id = 0;
        void Add(const char* name, GSignalEmissionHook hook, gpointer data)
        {
            signal = g_signal_lookup(name, GTK_TYPE_PRINT_OPERATION);
            if (signal) id = g_signal_add_emission_hook(signal, 0, hook, data, nullptr);
        }
        Hook() = default;
        Hook(const Hook&) = delete;
        Hook& operator=(const Hook&) = delete;
        ~Hook()
        {
            if (id) g_signal_remove_emission_hook(signal, id);
        }
    };

    static GtkPrintOperation* Operation(guint count, const GValue* params)
    {
        GObject* object =
            count > 0 && G_VALUE_HOLDS_OBJECT(&params[0]) ? G_OBJECT(g_value_get_object(&params[0])) : nullptr;
        return object && GTK_IS_PRINT_OPERATION(object) ? GTK_PRINT_OPERATION(object) : nullptr;
    }

    static gboolean OnPreview(GSignalInvocationHint*, guint count, const GValue* params, gpointer data)
    {
        static_cast<PrintFileCheck*>(data)->previewing_ = Operation(count, params);
        return TRUE;  // stays until the print is over
    }

    static gboolean OnBeginPrint(GSignalInvocationHint*, guint count, const GValue* params, gpointer data)
    {
        auto* self = static_cast<PrintFileCheck*>(data);
        GtkPrintOperation* op = Operation(count, params);
        if (!op || op == self->previewing_) return TRUE;
        GtkPrintSettings* settings = gtk_print_operation_get_print_settings(op);
        const gchar* uri = settings ? gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI) : nullptr;
        if (!uri || !*uri) return TRUE;
        std::string why;
        std::string path;
        if (gchar* local = g_filename_from_uri(uri, nullptr, nullptr)) {
            path = local;
            g_free(local);
            why = filreplCheck(path.c_str());
        } else {
            // GTK could write it through a remote file system, where
            // nothing here can check what stands at the name.
            path = uri;
            why = "is not a file on this computer";
        }
        if (!why.empty()) {
            self->path = path;
            self->why = why;
            gtk_print_operation_cancel(op);
        }
        return TRUE;
    }

    GtkPrintOperation* previewing_ = nullptr;  // compared, never used
    Hook beginPrint_;
    Hook preview_;
};
#endif

}  // namespace

bool guiPrint(wxWindow* parent, wxPrinter& printer, wxPrintout* printout)
{
    // The dialog runs a loop of its own, in which the parent may be closed.
    wxWeakRef<wxWindow> owner(parent);
    std::string refused, why;
    bool ok = false;
    {
#ifdef __WXGTK__
        PrintFileCheck check;
#endif
        ok = printer.Print(parent, printout, true);
#ifdef __WXGTK__
        refused = check.path;
        why = check.why;
#endif
    }
    if (why.empty()) return ok;
    promptMessage(guiWriteFailure("Could Not Print To File", refused, why), "Printing Aborted",
                  wxOK | wxICON_EXCLAMATION, owner.get());
    return false;
}

int guiFrameMinimumWidth(wxFrame* frame)
{
    int width = frame->GetMinSize().GetWidth();
#ifdef __WXGTK__
    if (wxMenuBar* bar = frame->GetMenuBar()) {
        gint minimum = 0, natural = 0;
        gtk_widget_get_preferred_width(GTK_WIDGET(bar->GetHandle()), &minimum, &natural);
        width = std::max(width, int(minimum));
    }
#endif
    return width;
}
