// GTK's print dialog, its "Print to File" printer aimed at the open
// database: the print is cancelled before anything is written, the
// dialog goes, and a message names the file and why; the database stays
// as it was, and nothing is left beside it.
#include "gui/guipch.h"

#include "tests/gui/main/printdialog.h"

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace {

std::vector<std::string> folderNames(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Takes the picture of the message box that is shown, then presses its OK.
struct MessageBoxPicture {
    std::string name;
    bool saved = false;
    int ticks = 0;
    int shownTicks = 0;
    guint timer = 0;

    explicit MessageBoxPicture(const std::string& pictureName) : name(pictureName)
    {
        timer = g_timeout_add(20, &MessageBoxPicture::Tick, this);
    }
    ~MessageBoxPicture()
    {
        if (timer) g_source_remove(timer);
    }
    static gboolean Tick(gpointer data)
    {
        auto* self = static_cast<MessageBoxPicture*>(data);
        GtkWidget* box = nullptr;
        GList* all = gtk_window_list_toplevels();
        for (GList* l = all; l; l = l->next)
            if (GTK_IS_MESSAGE_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data))) box = GTK_WIDGET(l->data);
        g_list_free(all);
        if (++self->ticks > 500) {
            self->timer = 0;
            if (box) gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
            return G_SOURCE_REMOVE;
        }
        // Drawn a few ticks after it is mapped.
        if (!box || ++self->shownTicks < 10) return G_SOURCE_CONTINUE;
        self->saved = PrintDialogUser::SavePicture(box, self->name);
        self->timer = 0;
        gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
        return G_SOURCE_REMOVE;
    }
};

TEST_F(PrintDialogTest, TheFilePrinterIsRefusedTheOpenDatabase)
{
    std::string database = dir + "/sample.kdb";
    std::string saved = guiTempDir() + "/sample.kdb";
    ASSERT_EQ(0, system(("cp -p '" + database + "' '" + saved + "'").c_str()));
    struct stat before;
    ASSERT_EQ(0, stat(database.c_str(), &before));
    std::vector<std::string> names = folderNames(dir);

    PrintDialogUser user(database);
    user.picture = "printdialog_file_printer";
    PrintEntitiesTo(user);
    EXPECT_TRUE(user.pictureSaved);
    // GTK asked whether to replace the file, and was told yes.
    EXPECT_NE(std::string::npos, user.replaceQuestion.find("sample.kdb")) << user.replaceQuestion;

    struct stat after;
    ASSERT_EQ(0, stat(database.c_str(), &after));
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
    EXPECT_EQ(0, system(("cmp '" + saved + "' '" + database + "'").c_str())) << "the database changed";
    EXPECT_EQ(names, folderNames(dir));

    std::vector<wxString> said = Messages();
    ASSERT_EQ(2u, said.size());
    wxString named = wxString::FromUTF8(database);
    EXPECT_EQ("Could Not Print To File\n\n\"" + named + "\":\nis the database \"" + named + "\" read by this run",
              said[0]);
    EXPECT_EQ("Printing Aborted", prompts.asked[0].caption);
    EXPECT_EQ("Entities not Printed.", said[1]);

    // The refusal as the user sees it: the same request to the real box.
    PromptHandler answering = promptSetHandler(PromptHandler());
    {
        MessageBoxPicture picture("printdialog_refusal");
        guiAllowNextModal("wxMessageDialog");
        promptMessage(said[0], prompts.asked[0].caption, prompts.asked[0].style, frame);
        EXPECT_TRUE(picture.saved);
    }
    promptSetHandler(answering);
}

// A source saved by an editor (a new file renamed over it) after the
// project was opened is still the source: the file printer is refused it.
TEST_F(PrintDialogTest, TheFilePrinterIsRefusedASourceSavedSinceOpening)
{
    std::string source = dir + "/src/util.c";
    ASSERT_EQ(0, system(("sed -i 's/$/ /' '" + source + "'").c_str()));
    std::string saved = guiTempDir() + "/util.c";
    ASSERT_EQ(0, system(("cp -p '" + source + "' '" + saved + "'").c_str()));

    PrintDialogUser user(source);
    PrintEntitiesTo(user);
    EXPECT_EQ(0, system(("cmp '" + saved + "' '" + source + "'").c_str())) << "the source changed";
    std::vector<wxString> said = Messages();
    ASSERT_FALSE(said.empty());
    wxString named = wxString::FromUTF8(source);
    EXPECT_EQ("Could Not Print To File\n\n\"" + named + "\":\nis the source file \"" + named + "\" read by this run",
              said[0]);
}

}  // namespace
