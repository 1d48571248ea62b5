// GTK's print dialog, its "Print to File" printer aimed at the open
// database, and Preview pressed: a preview writes no file there, so it is
// shown as before (the previewer gets GTK's own temporary file), nothing
// is refused, and the database stays as it was.
#include "gui/guipch.h"

#include "tests/gui/main/printdialog.h"

namespace {

TEST_F(PrintDialogTest, APreviewIsNoPrintToTheFile)
{
    std::string database = dir + "/sample.kdb";
    std::string saved = guiTempDir() + "/sample.kdb";
    ASSERT_EQ(0, system(("cp -p '" + database + "' '" + saved + "'").c_str()));
    // The previewer: takes the file GTK hands it.
    std::string previewed = dir + "/previewed.pdf";
    g_object_set(gtk_settings_get_default(), "gtk-print-preview-command", ("mv %f '" + previewed + "'").c_str(),
                 nullptr);

    PrintDialogUser user(database);
    user.button = GTK_RESPONSE_APPLY;
    PrintEntitiesTo(user);
    EXPECT_TRUE(guiPumpUntil([&] { return testfs::readFile(previewed).find("%PDF-") == 0; }, 10000));
    EXPECT_EQ(0, system(("cmp '" + saved + "' '" + database + "'").c_str())) << "the database changed";
    for (const wxString& said : Messages()) EXPECT_FALSE(said.Contains("read by this run")) << said;
}

}  // namespace
