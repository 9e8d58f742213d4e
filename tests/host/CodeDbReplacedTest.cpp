// A copy put in the code database's place while Quorvane runs (a backup restored with `mv`): the
// windows say so and read the new file, and what is written next goes into it, never "read-only".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CoreThroughHostSupport.h"
#include "HostTestSupport.h"
#include "SecondProgram.h"
#include "tests/support/SqliteShell.h"

namespace {

using host_test::Has;
using host_test::SecondProgram;
namespace fs = std::filesystem;

// A backup beside the folder's database, to be put in its place: `restored` written into the
// backup, `old` into the database the program opens.  Returns the backup's path.
std::string Backup(const corehost::CoreFolder& folder, const std::string& restored, const std::string& old) {
    const std::string backup = folder.Path("db/backup.dov");
    fs::copy_file(folder.Path("db/Ziruduzoda.dov"), backup);
    EXPECT_EQ(test_support::SqliteShell(backup).Run(restored), "");
    EXPECT_EQ(test_support::SqliteShell(folder.Path("db/Ziruduzoda.dov")).Run(old), "");
    return backup;
}

TEST(CodeDbReplaced, ACopyRestoredOverTheDatabaseIsReadAndWritten) {
    corehost::CoreFolder folder("db-replaced");
    const std::string file = folder.Path("db/Ziruduzoda.dov");
    const std::string backup = Backup(folder,
                                      "INSERT INTO Categories (Categ, Name) VALUES (1, 'Restored');"
                                      "INSERT INTO MacroDefs (Key, Code, Enabled) VALUES (65, 'restored A', 1);",
                                      "INSERT INTO Categories (Categ, Name) VALUES (1, 'Old');"
                                      "INSERT INTO MacroDefs (Key, Code, Enabled) VALUES (65, 'old A', 1);");
    SecondProgram q({"--settings", folder.Path("settings.ini"), "--script", "-", folder.Vbp()}, host::QuorvaneSuite());
    q.Run("menu \"Quorvane > Code Database Manager\"\nmenu \"Quorvane > Macrodefinitions Manager\"\n"
          "click \"Macrodefinitions Manager\" lstHotKeys Ctrl+Shift+A\nshow window \"Code Database Manager\"\n",
          "shown");
    ASSERT_TRUE(Has(q.Output(), "Old")) << q.Output();
    fs::rename(backup, file);
    const int status = q.Finish(
        // The macro typed over the old file's text meets the new file's row: asked, and kept.
        "answer msgbox No\n"
        "click \"Macrodefinitions Manager\" txtCode\nkey Ctrl+End\ntype \" typed\"\nwait 200ms\nkey Ctrl+S\n"
        "click \"Code Database Manager\" Toolbar2 btnRefresh\nshow window \"Code Database Manager\"\n"
        "focus \"Code Database Manager\" TreeView1\nkey Ctrl+F\ntype Added\nkey Enter\n");
    const std::string& out = q.Output();
    // The macro kept unsaved is named at the script's end, which fails.
    EXPECT_EQ(status, 1) << out;
    EXPECT_TRUE(Has(out, "  Macrodefinitions Manager: the macro of Ctrl+Shift+A\n")) << out;
    EXPECT_TRUE(Has(out, "The code database '" + file + "' was replaced by another program since it was opened"))
        << out;
    EXPECT_TRUE(Has(out, "The macro of Ctrl+Shift+A was changed by another program since it was shown.")) << out;
    const auto tree = out.rfind("  tree");
    ASSERT_NE(tree, std::string::npos) << out;
    EXPECT_TRUE(Has(out.substr(tree), "Restored\n")) << out;
    EXPECT_FALSE(Has(out.substr(tree), "Old\n")) << out;
    EXPECT_FALSE(Has(out, "read-only")) << out;
    test_support::SqliteShell now(file);
    EXPECT_EQ(now.Run("SELECT Name FROM Categories ORDER BY Categ; SELECT Code FROM MacroDefs;"),
              "Restored\nAdded\nrestored A\n");
}

// An edit of a piece under way when the file is replaced goes on over the new file's piece: its save
// asks, since the new file's code is not what the box showed; so does a save that comes before any
// other step has looked at the file.
TEST(CodeDbReplaced, AnUnsavedPieceIsKeptAndComparedWithTheNewFile) {
    const struct {
        const char* name;
        const char* beforeSave;
    } cases[] = {
        {"noticed first", "wait 300ms\nshow window \"Code Database Manager\"\n"},
        {"saved at once", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        corehost::CoreFolder folder(std::string("db-replaced-edit-") + (*c.beforeSave ? "wait" : "at-once"));
        const std::string file = folder.Path("db/Ziruduzoda.dov");
        const std::string backup =
            Backup(folder,
                   "INSERT INTO Categories (Categ, Name) VALUES (1, 'Loops');"
                   "INSERT INTO CodeChunks (CodeId, Categ, Name, Code) VALUES (1, 1, 'One', 'restored');",
                   "INSERT INTO Categories (Categ, Name) VALUES (1, 'Loops');"
                   "INSERT INTO CodeChunks (CodeId, Categ, Name, Code) VALUES (1, 1, 'One', 'old');");
        SecondProgram q({"--settings", folder.Path("settings.ini"), "--script", "-", folder.Vbp()},
                        host::QuorvaneSuite());
        q.Run("menu \"Quorvane > Code Database Manager\"\nexpand \"Code Database Manager\" Loops\n"
              "click \"Code Database Manager\" TreeView1 One\nclick \"Code Database Manager\" txtCode\n"
              "key Ctrl+End\ntype \" typed\"\nwait 200ms\n",
              "typed");
        fs::rename(backup, file);
        const int status = q.Finish(std::string("answer msgbox Yes\n") + c.beforeSave +
                                    "key Ctrl+S\nshow window \"Code Database Manager\"\n");
        const std::string& out = q.Output();
        EXPECT_EQ(status, 0) << out;
        EXPECT_TRUE(Has(out, "was replaced by another program since it was opened")) << out;
        EXPECT_TRUE(Has(out, "The code piece 'One' was changed by another program since it was shown.")) << out;
        EXPECT_FALSE(Has(out, "could not be saved")) << out;
        if (*c.beforeSave) {
            EXPECT_TRUE(Has(out, "(unsaved change)")) << out;
        }
        EXPECT_FALSE(Has(out.substr(out.rfind("Code Database Manager")), "(unsaved change)")) << out;
        test_support::SqliteShell now(file);
        EXPECT_EQ(now.Run("SELECT Code FROM CodeChunks;"), "old typed\n");
    }
}

// A piece added and typed into, and then the shipped empty database put in the file's place: the new
// file has no such piece, so the typed code stays in the window as an unsaved change, and the save
// asks whether to store it as a piece of the new file.  Kept unsaved, it is said on standard error,
// listed at the script's end, and the script fails.
TEST(CodeDbReplaced, TextOfAPieceTheNewFileLacksIsKeptAndAskedAbout) {
    const struct {
        const char* name;
        const char* answer;
        const char* beforeSave;
        int status;
        const char* stored;  // the new file's folders and pieces afterwards
        const char* inNewFile = "";
    } cases[] = {
        {"stored", "Yes", "", 0, "Loops|One|x = 1 typed\n"},
        {"kept", "No", "", 1, ""},
        {"noticed first, stored", "Yes", "wait 300ms\nshow window \"Code Database Manager\"\n", 0,
         "Loops|One|x = 1 typed\n"},
        // The new file's folder of that name (in any letter case) takes the piece.
        {"into the new file's folder", "Yes", "", 0, "loops|One|x = 1 typed\n",
         "INSERT INTO Categories (Categ, Name) VALUES (7, 'loops');"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        corehost::CoreFolder folder("db-replaced-lacking-" + std::to_string(++n));
        const std::string file = folder.Path("db/Ziruduzoda.dov");
        const std::string empty = folder.Path("db/empty.dov");
        fs::copy_file(file, empty);
        EXPECT_EQ(test_support::SqliteShell(empty).Run(c.inNewFile), "");
        SecondProgram q({"--settings", folder.Path("settings.ini"), "--script", "-", folder.Vbp()},
                        host::QuorvaneSuite());
        q.Run("menu \"Quorvane > Code Database Manager\"\nfocus \"Code Database Manager\" TreeView1\n"
              "key Ctrl+F\ntype Loops\nkey Enter\nkey Ctrl+N\ntype One\nkey Enter\n"
              "click \"Code Database Manager\" txtCode\ntype \"x = 1\"\nkey Ctrl+S\nwait 200ms\n"
              "type \" typed\"\nwait 200ms\n",
              "typed");
        fs::rename(empty, file);
        const int status = q.Finish(std::string("answer msgbox ") + c.answer + "\n" + c.beforeSave +
                                    "key Ctrl+S\nshow window \"Code Database Manager\"\n");
        const std::string& out = q.Output();
        EXPECT_EQ(status, c.status) << out;
        EXPECT_TRUE(Has(out, "The code piece 'Loops\\One' is not in the code database '" + file + "' now in use"))
            << out;
        EXPECT_FALSE(Has(out, "could not be stored")) << out;
        const std::string last = out.substr(out.rfind("Code Database Manager  ["));
        if (c.status == 0) {
            EXPECT_FALSE(Has(last, "(unsaved change)")) << out;
            EXPECT_TRUE(Has(last, "  > " "  One\n")) << out;
        } else {
            // Still in the window, and said why on standard error and at the end.
            EXPECT_TRUE(Has(last, "    | x = 1 typed\n")) << out;
            EXPECT_TRUE(Has(last, "(unsaved change)")) << out;
            EXPECT_TRUE(Has(out, "The code piece 'Loops\\One' was not stored")) << out;
            EXPECT_TRUE(Has(out, "  Code Database Manager: the code piece Loops\\One\n")) << out;
        }
        test_support::SqliteShell now(file);
        EXPECT_EQ(now.Run("SELECT c.Name, p.Name, p.Code FROM CodeChunks p JOIN Categories c ON c.Categ = p.Categ;"),
                  c.stored);
        EXPECT_EQ(now.Run("SELECT count(*) FROM Categories;"), c.status == 0 ? "1\n" : "0\n");
    }
}

}  // namespace
