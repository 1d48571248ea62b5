// The GUI's platform layer: settings folder, work area, tools and documents.
#include "gui/guipch.h"

#include "gui/main/guiplatform.h"
#include "foundation/filrepl.h"
#include "project/cpars.h"

#include <wx/display.h>
#include <wx/print.h>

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

int launchOpenDocument(const std::string& path) { return launchProgram({"xdg-open", path}); }

bool guiReplaceFile(const std::string& path, const std::function<bool(const std::string& temp)>& write,
                    std::string* why)
{
    FilreplFile* replacing = filreplBegin(path.c_str(), why);
    if (!replacing) return false;
    if (!write(filreplTempPath(replacing))) {
        filreplDiscard(replacing);
        if (why) *why = "could not be written";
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
