// The code database and macro definitions windows driven by scripts of `quorvane`: opened by their
// menu items and key, edited, saved to the file, and a macro saved in one session typed by its key
// in the next.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "CoreThroughHostSupport.h"
#include "tests/support/EarlierSchemaFile.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using corehost::CoreFolder;
namespace fs = std::filesystem;

TEST(CodeDbThroughHost, AMacroSavedInOneSessionIsTypedByItsKeyInTheNext) {
    CoreFolder folder("macros");
    auto r = folder.Quorvane(
        "menu \"Quorvane > Macrodefinitions Manager\"\n"
        "click \"Macrodefinitions Manager\" lstHotKeys Ctrl+Alt+D\n"
        "click \"Macrodefinitions Manager\" txtCode\n"
        "key End Shift+Home\n"
        "type \"Debug.Print \"\"{MemberName}\"\"\"\n"
        "key Enter\n"
        "focus \"Macrodefinitions Manager\" lstHotKeys\n"
        "key Space\n"
        "wait 200ms\n"
        "key Ctrl+S\n"
        "show database " + folder.Path("db/Ziruduzoda.dov") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Stored as typed: the macros expand when the key types them.
    EXPECT_THAT(
        r.out, HasSubstr("MacroDefs (1 row)\n  168 (Ctrl+Alt+D)  on  \"Debug.Print \"{MemberName}\"\" ...\n"))
        << r.out;

    r = folder.Quorvane(
        "menu \"Quorvane > Macrodefinitions Manager\"\n"
        "show window \"Macrodefinitions Manager\"\n"
        "code modMain " + std::to_string(corehost::kBetaLine + 1) + " 1\n"
        "wait 300ms\n"
        "key Ctrl+Alt+D\n"
        "show code modMain " + std::to_string(corehost::kBetaLine) + " " + std::to_string(corehost::kBetaLine + 3) +
        "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("    [x] Ctrl+Alt+D  Debug.Print \"{MemberName}\"\n")) << r.out;
    EXPECT_THAT(r.out, HasSubstr("| Debug.Print \"Beta\"\n")) << r.out;
}

TEST(CodeDbThroughHost, PiecesAreMadeSavedAndDeletedThroughTheWindow) {
    CoreFolder folder("pieces");
    const auto r = folder.Quorvane(
        "code modMain 2 1\n"
        "wait 300ms\n"
        "key Ctrl+Shift+Space\n"
        "key Ctrl+F\n"
        "type Loops\n"
        "key Enter Ctrl+N\n"
        "type \"For each\"\n"
        "key Enter\n"
        "key Tab\n"
        "type \"For i = 1 To 10\"\n"
        "wait 100ms\n"  // Ctrl+S saves once the timer has enabled Save
        "key Ctrl+S\n"
        "key F6 Ctrl+N Enter\n"
        "answer msgbox Yes\n"
        "key Del\n"
        "show window \"Code Database Manager\"\n"
        "show database " + folder.Path("db/Ziruduzoda.dov") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("  tree [focus]:\n    Loops\n  >   For each\n  code: (hidden)\n")) << r.out;
    EXPECT_THAT(r.out, HasSubstr("Categories (1 row)\n  1  \"Loops\"\nCodeChunks (1 row)\n"
                         "  1  category 1  \"For each\"  \"For i = 1 To 10\"\n"))
        << r.out;
}

// What the user typed into either window and did not save is never dropped without a word: the
// script's end names it on standard error and fails, as the IDE closes without it.
TEST(CodeDbThroughHost, AScriptsEndNamesTheWindowsUnsavedTextAndFails) {
    struct Case {
        const char* name;
        std::string script;
        const char* listed;
    };
    const std::string piece =
        "menu \"Quorvane > Code Database Manager\"\n"
        "focus \"Code Database Manager\" TreeView1\n"
        "key Ctrl+F\ntype Loops\nkey Enter Ctrl+N\ntype \"For each\"\nkey Enter Tab\n"
        "type \"For i = 1 To 10\"\n";
    const std::string macro =
        "menu \"Quorvane > Macrodefinitions Manager\"\n"
        "click \"Macrodefinitions Manager\" lstHotKeys Ctrl+Alt+D\n"
        "click \"Macrodefinitions Manager\" txtCode\n"
        "key End Shift+Home\ntype \"Debug.Print 1\"\n";
    const Case cases[] = {
        {"piece", piece, "  Code Database Manager: the code piece Loops\\For each\n"},
        {"macro", macro, "  Macrodefinitions Manager: the macro of Ctrl+Alt+D\n"},
        {"check mark", macro + "wait 200ms\nkey Ctrl+S\nfocus \"Macrodefinitions Manager\" lstHotKeys\nkey Space\n",
         "  Macrodefinitions Manager: the macro of Ctrl+Alt+D, switched on\n"},
        {"quit", piece + "quit\n", "  Code Database Manager: the code piece Loops\\For each\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFolder folder("unsaved-window-text");
        const auto r = folder.Quorvane(c.script);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_THAT(r.err, HasSubstr("these windows have changes that were not saved")) << r.err;
        EXPECT_THAT(r.err, HasSubstr(c.listed)) << r.err;
    }
    // Saved, nothing is left to name.
    CoreFolder folder("saved-window-text");
    const auto r = folder.Quorvane(piece + "wait 100ms\nkey Ctrl+S\n" + macro + "wait 200ms\nkey Ctrl+S\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.err, Not(HasSubstr("windows have changes"))) << r.err;
}

// A listing only reads: a file of an earlier version (here the copy an upgrade kept) stays as it is.
TEST(CodeDbThroughHost, ShowDatabaseReadsAnEarlierFileAsItIs) {
    CoreFolder folder("show-earlier");
    fs::create_directories(folder.Path("kept"));
    const std::string file = test_support::MakeEarlierCodeDb(folder.Path("kept"));
    const std::string before = folder.Read("kept/Ziruduzoda.dov");
    const auto r = folder.Quorvane("show database " + file + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("CPBuffers (1 row)\n  0  \"buffer zero\"\n")) << r.out;
    EXPECT_EQ(folder.Read("kept/Ziruduzoda.dov"), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path("kept")), fs::directory_iterator()), 1);
}

// While the code database tree edits a new folder's name, a click into the macro window (a hot
// key's row, the window itself) ends the edit there: the next key goes to the macro window, and
// the folder keeps the name it had.
TEST(CodeDbThroughHost, AClickIntoTheMacroWindowEndsTheFolderNameEdit) {
    for (const std::string click : {"click \"Macrodefinitions Manager\" lstHotKeys Ctrl+Shift+A",
                                    "click \"Macrodefinitions Manager\""}) {
        SCOPED_TRACE(click);
        CoreFolder folder("label-edit");
        const auto r = folder.Quorvane(
            "menu \"Quorvane > Code Database Manager\"\n"
            "menu \"Quorvane > Macrodefinitions Manager\"\n"
            "click \"Code Database Manager\" Toolbar3 btnAddFolder\n" +
            click + "\nkey Space\nshow window \"Code Database Manager\"\n"
            "show database " + folder.Path("db/Ziruduzoda.dov") + "\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("  tree:\n  > New category\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Categories (1 row)\n  1  \"New category\"\n"), std::string::npos) << r.out;
    }
}

}  // namespace
