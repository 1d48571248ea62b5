// GTK's print dialog, its "Print to File" printer aimed at a file that is
// no input of the run: the file printer writes it, as before.
#include "gui/guipch.h"

#include "tests/gui/main/printdialog.h"

namespace {

TEST_F(PrintDialogTest, TheFilePrinterWritesAFileThatIsNoInput)
{
    std::string target = dir + "/entities.pdf";
    PrintDialogUser user(target);
    PrintEntitiesTo(user);
    EXPECT_EQ("", user.replaceQuestion);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(0u, testfs::readFile(target).find("%PDF-"));
}

}  // namespace
