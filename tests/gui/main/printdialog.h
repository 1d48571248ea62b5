// Printing through GTK's own print dialog to its "Print to File" printer, as
// the user does: the main window open on a database, File > Print Entities,
// and in the dialog the file printer chosen, a file named and Print pressed
// (GTK's own "replace?" question answered). A driver does the user's part
// from a timer that runs inside the dialog's loop, reaching the dialog's
// widgets through GTK.
//
// GTK's print dialog opened a second time in one process reads freed memory
// inside GTK, which the sanitizers stop: each program that includes this
// prints once.
#ifndef KENWISE_TESTS_GUI_MAIN_PRINTDIALOG_H
#define KENWISE_TESTS_GUI_MAIN_PRINTDIALOG_H

#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <string>
#include <vector>

// Plays the user in GTK's print dialog. Everything runs from main-loop
// sources, so it goes on inside the dialog's nested loops; pressing Print
// is a source of its own, because GTK's replace question runs a loop of
// its own inside that press, and a source is not run again while it runs.
class PrintDialogUser {
public:
    std::string uri;  // the file named in the dialog
    bool sawDialog = false;
    bool pressedPrint = false;
    std::string replaceQuestion;   // GTK's question, when it asked one
    std::string failure;           // why the driver gave up, if it did
    std::string picture;           // saves the dialog as it prints under this name
    int button = GTK_RESPONSE_OK;  // Print (GTK_RESPONSE_APPLY: Preview)
    bool pictureSaved = false;

    explicit PrintDialogUser(const std::string& file)
    {
        gchar* u = g_filename_to_uri(file.c_str(), nullptr, nullptr);
        uri = u ? u : "";
        g_free(u);
        timer_ = g_timeout_add(20, &PrintDialogUser::Tick, this);
    }
    ~PrintDialogUser()
    {
        if (timer_) g_source_remove(timer_);
        if (press_) g_source_remove(press_);
    }
    PrintDialogUser(const PrintDialogUser&) = delete;
    PrintDialogUser& operator=(const PrintDialogUser&) = delete;

    // A print dialog is still shown.
    static GtkPrintUnixDialog* ShownDialog()
    {
        GtkPrintUnixDialog* found = nullptr;
        GList* all = gtk_window_list_toplevels();
        for (GList* l = all; l; l = l->next)
            if (GTK_IS_PRINT_UNIX_DIALOG(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data)))
                found = GTK_PRINT_UNIX_DIALOG(l->data);
        g_list_free(all);
        return found;
    }

    // Saves a shown GTK window as <build>/screens/<name>.png.
    static bool SavePicture(GtkWidget* widget, const std::string& name)
    {
        GdkWindow* window = gtk_widget_get_window(widget);
        GdkPixbuf* pixels = window ? gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window),
                                                                gdk_window_get_height(window))
                                   : nullptr;
        if (!pixels) return false;
        bool saved = gdk_pixbuf_save(pixels, (guiScreensDir() + "/" + name + ".png").c_str(), "png", nullptr, nullptr);
        g_object_unref(pixels);
        return saved;
    }

private:
    guint timer_ = 0;
    guint press_ = 0;
    int ticks_ = 0;
    bool settingsGiven_ = false;
    int readyTicks_ = 0;

    static bool IsFilePrinter(GtkPrinter* printer)
    {
        GtkPrintBackend* backend = printer ? gtk_printer_get_backend(printer) : nullptr;
        return backend && std::string(G_OBJECT_TYPE_NAME(backend)) == "GtkPrintBackendFile";
    }

    // The file printer's row in the dialog's printer list (a tree view
    // whose rows hold the printers as objects); false while there is none.
    struct PrinterRow {
        GtkTreeView* list = nullptr;
        GtkTreeIter iter;
    };
    static void FindFilePrinter(GtkWidget* widget, gpointer data)
    {
        auto* found = static_cast<PrinterRow*>(data);
        if (found->list) return;
        if (GTK_IS_TREE_VIEW(widget)) {
            GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(widget));
            GtkTreeIter iter;
            for (int c = 0; model && c < gtk_tree_model_get_n_columns(model); ++c) {
                if (!g_type_is_a(gtk_tree_model_get_column_type(model, c), G_TYPE_OBJECT)) continue;
                for (bool row = gtk_tree_model_get_iter_first(model, &iter); row;
                     row = gtk_tree_model_iter_next(model, &iter)) {
                    GObject* object = nullptr;
                    gtk_tree_model_get(model, &iter, c, &object, -1);
                    bool file = object && GTK_IS_PRINTER(object) && IsFilePrinter(GTK_PRINTER(object));
                    if (object) g_object_unref(object);
                    if (!file) continue;
                    found->list = GTK_TREE_VIEW(widget);
                    found->iter = iter;
                    return;
                }
            }
            return;
        }
        if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), &FindFilePrinter, data);
    }

    // Selects the file printer in the list; false while the list lacks it.
    static bool SelectFilePrinter(GtkPrintUnixDialog* dialog)
    {
        PrinterRow row;
        FindFilePrinter(GTK_WIDGET(dialog), &row);
        if (!row.list) return false;
        // Away and back, so that the printer's options are made anew from
        // the settings given (the file name among them).
        GtkTreeSelection* selection = gtk_tree_view_get_selection(row.list);
        gtk_tree_selection_unselect_all(selection);
        gtk_tree_selection_select_iter(selection, &row.iter);
        return true;
    }

    // The file printer is chosen and the dialog would print to the file.
    bool Ready(GtkPrintUnixDialog* dialog) const
    {
        if (!IsFilePrinter(gtk_print_unix_dialog_get_selected_printer(dialog))) return false;
        GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
        const gchar* chosen = settings ? gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI) : nullptr;
        bool ready = chosen && uri == chosen;
        if (settings) g_object_unref(settings);
        return ready;
    }

    static gboolean Press(gpointer data)
    {
        auto* self = static_cast<PrintDialogUser*>(data);
        self->press_ = 0;
        if (GtkPrintUnixDialog* dialog = ShownDialog()) gtk_dialog_response(GTK_DIALOG(dialog), self->button);
        return G_SOURCE_REMOVE;
    }

    static gboolean Tick(gpointer data)
    {
        auto* self = static_cast<PrintDialogUser*>(data);
        GtkPrintUnixDialog* dialog = ShownDialog();
        // GTK asks before its file printer replaces a file that exists.
        GList* all = gtk_window_list_toplevels();
        for (GList* l = all; l && self->pressedPrint; l = l->next)
            if (GTK_IS_MESSAGE_DIALOG(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data)) && dialog &&
                gtk_window_get_transient_for(GTK_WINDOW(l->data)) == GTK_WINDOW(dialog)) {
                gchar* text = nullptr;
                g_object_get(l->data, "text", &text, nullptr);
                self->replaceQuestion = text ? text : "?";
                g_free(text);
                gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_ACCEPT);
            }
        g_list_free(all);
        if (++self->ticks_ > 1500) {  // 30 s
            self->failure = self->sawDialog ? "the file printer could not be chosen" : "no print dialog was shown";
            if (dialog) gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
            self->timer_ = 0;
            return G_SOURCE_REMOVE;
        }
        if (!dialog) {
            if (!self->pressedPrint) return G_SOURCE_CONTINUE;
            self->timer_ = 0;
            return G_SOURCE_REMOVE;
        }
        self->sawDialog = true;
        if (self->pressedPrint) return G_SOURCE_CONTINUE;
        if (!self->settingsGiven_) {
            GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
            gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, self->uri.c_str());
            gtk_print_unix_dialog_set_settings(dialog, settings);
            g_object_unref(settings);
            self->settingsGiven_ = true;
        }
        if (!self->Ready(dialog)) {
            SelectFilePrinter(dialog);
            return G_SOURCE_CONTINUE;
        }
        if (!self->picture.empty() && self->readyTicks_++ < 10) return G_SOURCE_CONTINUE;  // drawn
        if (!self->picture.empty()) self->pictureSaved = SavePicture(GTK_WIDGET(dialog), self->picture);
        self->pressedPrint = true;
        self->press_ = g_idle_add(&PrintDialogUser::Press, self);
        return G_SOURCE_CONTINUE;
    }
};

struct PrintDialogTest : testing::Test {
    std::string settingsDir = guiTempDir();
    PromptLog prompts;
    MainFrame* frame = nullptr;
    std::string dir;

    void SetUp() override
    {
        dir = guiSampleCopy(true);
        ASSERT_FALSE(dir.empty());
        testfs::writeFile(settingsDir + "/kenwise_c.ini", "");
        setenv("windir", settingsDir.c_str(), 1);
        frame = new MainFrame(nullptr, 0, 0, 640, 560, 0);
        frame->Show();
        ASSERT_TRUE(guiPumpUntil([&] { return frame->IsShownOnScreen(); }));
        frame->OpenFile(dir + "/sample.kdc");
        guiPump(100);
        ASSERT_TRUE(frame->IsDatabaseOpen());
    }
    void TearDown() override
    {
        if (frame) {
            frame->Close(true);
            EXPECT_TRUE(guiPumpUntil([] { return theMainFrame == nullptr; }));
        }
        unsetenv("windir");
    }
    // File > Print Entities with the print dialog shown, the user choosing
    // the file printer and the file in it; returns when the print is over.
    void PrintEntitiesTo(PrintDialogUser& user)
    {
        guiAllowNextModal("wxGtkPrintDialog");
        wxCommandEvent event(wxEVT_MENU, MENU_PRINT_ENTITIES);
        frame->ProcessWindowEvent(event);
        guiPump(50);
        EXPECT_EQ("", user.failure);
        EXPECT_TRUE(user.sawDialog);
        EXPECT_TRUE(user.pressedPrint);
        EXPECT_EQ(nullptr, PrintDialogUser::ShownDialog());
    }
    std::vector<wxString> Messages() const
    {
        std::vector<wxString> out;
        for (const PromptRequest& r : prompts.asked)
            if (r.kind == PROMPT_MESSAGE) out.push_back(r.message);
        return out;
    }
};

#endif
