// GTK's print dialog, its "Print to File" printer aimed at the open
// database: the print is cancelled before anything is written, the
// dialog goes, and a message names the file and why; the database stays
// as it was, and nothing is left beside it.
#include "gui/guipch.h"

#include "tests/gui/main/printdialog.h"

#include <algorithm>

#include <dirent.h>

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

TEST_F(PrintDialogTest, TheFilePrinterIsRefusedTheOpenDatabase)
{
    std::string database = dir + "/sample.kdb";
    std::string saved = guiTempDir() + "/sample.kdb";
    ASSERT_EQ(0, system(("cp -p '" + database + "' '" + saved + "'").c_str()));
    struct stat before;
    ASSERT_EQ(0, stat(database.c_str(), &before));
    std::vector<std::string> names = folderNames(dir);

    PrintDialogUser user(database);
    PrintEntitiesTo(user);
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
}

}  // namespace
