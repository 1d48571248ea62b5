// How the main window opens the preferences and tool dialogs.
#include "gui/guipch.h"

#include "gui/prefs/prefswindows.h"

#include "gui/main/dialoghelpers.h"
#include "gui/main/mainframe.h"
#include "gui/main/windowservices.h"
#include "gui/prefs/bannersdialog.h"
#include "gui/prefs/configurationsdialog.h"
#include "gui/prefs/librarydialog.h"
#include "gui/prefs/softwareprefs.h"
#include "gui/prefs/sourceprefs.h"

// Fills the service table with functions that build a window only when called. Four create a
// dialog with the main frame of that moment as parent and pass it to RunDialogOnce. The last
// returns a new, parentless frame that is not yet shown.
void prefsWindowsRegister(WindowServices& s)
{
    s.softwarePreferences = [] { RunDialogOnce(new SoftwarePreferencesDialog(theMainFrame)); };
    s.configurations = [] { RunDialogOnce(new ConfigurationsDialog(theMainFrame)); };
    s.bannerOptions = [] { RunDialogOnce(new BannerDialog(theMainFrame)); };
    s.librarySelection = [] { RunDialogOnce(new LibrarySelectionDialog(theMainFrame)); };
    s.makeSourceFilePreferences = []() -> wxWindow* { return new SourceFilePreferencesFrame; };
}
