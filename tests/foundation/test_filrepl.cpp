// The write helper's own rules: the inputs each module names stay named
// until that module drops them, and only the module that read a file may
// write it back.
#include "foundation/filrepl.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "common/testfs.h"

using testfs::readFile;
using testfs::writeFile;

namespace {

// Writes text to path through the helper; the reason of a refusal, "" when
// it was written.
std::string replaceWith(const std::string& path, const std::string& text, const char* owner = nullptr)
{
    std::string why;
    FilreplFile* file = filreplBegin(path.c_str(), &why, 0666, owner);
    if (!file) return why.empty() ? "refused" : why;
    FILE* out = filreplStream(file);
    fputs(text.c_str(), out);
    if (!filreplCommit(file, &why)) return why.empty() ? "failed" : why;
    return "";
}

// Inputs are named per owner: another module's writer is refused, also by a
// second name; the owner writes its own input back and it stays named on
// the new file; dropping one owner leaves the others' names.
TEST(FilreplInputs, NamedPerOwnerUntilDropped)
{
    testfs::TempFolder dir("filrepl");
    std::string project = dir.file("p.kdc"), list = dir.file("list.lst");
    writeFile(project, "old project\n");
    writeFile(list, "old list\n");
    ASSERT_EQ(0, link(list.c_str(), dir.file("second").c_str()));
    filreplInput(kFilreplOwnerProject, project.c_str(), "project file");
    filreplInput(kFilreplOwnerProjectSources, list.c_str(), "source list");
    filreplInput(kFilreplOwnerDatabaseSources, list.c_str(), "source file");

    EXPECT_EQ("is the project file \"" + project + "\" read by this run", replaceWith(project, "report"));
    EXPECT_EQ("is the source list \"" + list + "\" read by this run", replaceWith(dir.file("second"), "report"));
    EXPECT_NE("", replaceWith(list, "x", kFilreplOwnerProjectSources));  // another owner names it too
    EXPECT_EQ("old project\n", readFile(project));
    EXPECT_EQ("old list\n", readFile(list));

    // The project saved by its own module: written, and still an input.
    EXPECT_EQ("", replaceWith(project, "saved\n", kFilreplOwnerProject));
    EXPECT_EQ("saved\n", readFile(project));
    EXPECT_NE("", replaceWith(project, "report"));
    EXPECT_EQ("saved\n", readFile(project));

    filreplInputsDrop(kFilreplOwnerProjectSources);
    EXPECT_EQ("is the source file \"" + list + "\" read by this run", replaceWith(list, "report"));
    filreplInputsDrop(kFilreplOwnerDatabaseSources);
    filreplInputsDrop(kFilreplOwnerProject);
    EXPECT_EQ("", replaceWith(list, "report"));
    EXPECT_EQ("", replaceWith(project, "report"));
    EXPECT_EQ("", filreplInputAt(project.c_str()));
}

}  // namespace
