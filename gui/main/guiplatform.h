// The GUI's platform layer: where the settings file lies, the usable screen
// area, and starting tools and documents. Tools are started by argument
// vector, never through a shell, so a file name with blanks or ";" stays one
// argument; documents open with xdg-open.
#ifndef KENWISE_GUI_MAIN_GUIPLATFORM_H
#define KENWISE_GUI_MAIN_GUIPLATFORM_H

#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

class wxWindow;
class wxPrintout;
class wxPrintData;
class wxPrinter;
class wxFrame;

// Bytes from a file or the database as a wxString: UTF-8, or Latin-1 when the
// bytes are not valid UTF-8, so a text never turns into an empty string.
wxString guiString(const std::string& bytes);

// True when something exists at the path (an empty path: false).
bool guiFileExists(const std::string& path);

// The current working directory, whatever its length ("." when unknown).
std::string guiCurrentDirectory();

// The folder of kenwise_c.ini: the folder named by `windir` when that is set
// and not empty, else $XDG_CONFIG_HOME/kenwise when XDG_CONFIG_HOME is an
// absolute path, else $HOME/.config/kenwise. Not created here (the settings
// file creates it, mode 0700, when it first writes).
std::string settingsDirectory();

// The width and height of the usable screen area (the primary display less
// panels and task bars, as the window system reports it).
void GetWorkAreaSize(int* width, int* height);

// The narrowest a frame can be made: the width its menu bar needs (the
// window system refuses narrower frames, after the size was asked for).
int guiFrameMinimumWidth(wxFrame* frame);

// Shrinks the window to the work area where it is larger and centres it there.
void CentreOnWorkArea(wxWindow* window);

// Writes a file that the toolkit writes by name (a picture, a log, a
// printout) so that it replaces the file at path whole (foundation/filrepl.h):
// write gets the new file's own name and answers whether it wrote all of
// it. False, with the reason in *why (when given), when the name is refused
// or the file could not be written; the old file then stays.
bool guiReplaceFile(const std::string& path, const std::function<bool(const std::string& temp)>& write,
                    std::string* why = nullptr);

// What a writer says when the file the user chose was not written: its own
// first line, then that file and why (filrepl's reason, which names the
// input of the open project or database that the file is).
wxString guiWriteFailure(const wxString& firstLine, const std::string& path, const std::string& why);

// Prints pages 1 to pages of a prepared printout into a PostScript file,
// without a dialog: the generic PostScript printer writes the file itself,
// where the native one would wait for a print service. False when there are
// no pages or printing failed.
bool guiPrintToFile(wxWindow* parent, wxPrintout* printout, const std::string& psFile, int pages);
// The same, starting from the print settings base (its paper, orientation
// and the like) in place of the toolkit's defaults.
bool guiPrintToFile(wxWindow* parent, wxPrintout* printout, const std::string& psFile, int pages,
                    const wxPrintData& base);

// Prints with the toolkit's print dialog: every print command that shows
// the dialog prints through here. GTK's "Print to File" printer writes the
// file the user names in that dialog itself, not through filrepl; a name
// that filreplCheck refuses (an input of the run such as the open database,
// a link, a FIFO, a folder, a file the user could not write) cancels the
// print before anything is written there, and once the dialog is gone a
// message box names the file and why. True when the printout was printed;
// false when it was cancelled, refused or failed.
bool guiPrint(wxWindow* parent, wxPrinter& printer, wxPrintout* printout);

enum {
    LAUNCH_OK = 0,
    LAUNCH_NOT_FOUND = 1,       // the program file does not exist
    LAUNCH_PATH_NOT_FOUND = 2,  // its folder does not exist
    LAUNCH_FAILED = 3           // it exists but could not be started
};

// Splits a command or parameter line into words: blanks separate, double or
// single quotes group (and are removed), a backslash escapes the next
// character outside single quotes.
std::vector<std::string> launchSplitWords(const std::string& line);

// Finds a program: a name holding "/" as given, else along PATH. Empty when
// not found.
std::string launchFindProgram(const std::string& name);

// Starts argv[0] with the arguments argv[1..] without waiting; one of the
// LAUNCH_ codes.
int launchProgram(const std::vector<std::string>& argv);

// Paints a shown window now, without running the event loop (no yield):
// for a busy state set just before work that handles no events.
void guiPaintNow(wxWindow* window);

// Opens a document or URL with the desktop's handler (xdg-open), telling
// `ended` from the event loop, once xdg-open has ended, its exit status
// (non-zero: it could not open the document, e.g. 3 no program for its
// type, 4 the program failed). `ended` is not called when the start fails
// (the LAUNCH_ code says why).
int launchOpenDocument(const std::string& path, std::function<void(int status)> ended);

#endif
