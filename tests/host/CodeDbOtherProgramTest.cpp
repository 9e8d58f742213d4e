// The code database and macro windows while another program (the stock sqlite3 tool) changes or
// deletes the rows they show: nothing the other program stored is overwritten without a question,
// a row it deleted comes back only when the user says so, and nothing the user typed is dropped
// without a word.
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

constexpr const char* kMacros = "Macrodefinitions Manager";
constexpr const char* kPieces = "Code Database Manager";

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The window's program, the suite's own, on the folder's project and settings.
SecondProgram Program(const corehost::CoreFolder& folder) {
    return SecondProgram({"--settings", folder.Path("settings.ini"), "--script", "-", folder.Vbp()},
                         host::QuorvaneSuite());
}

// The macro window shows "old A"; sqlite3 stores other code for the key; the user types into the
// window's stale text and saves.  The question comes; Yes stores the user's text, No keeps theirs
// (and the user's, unsaved, which the script's end names and fails on).
TEST(CodeDbOtherProgram, TheMacroWindowAsksBeforeItOverwritesAnotherProgramsMacro) {
    struct Case {
        const char* answer;
        const char* stored;
    } cases[] = {{"Yes", "old A typed\n"}, {"No", "new A\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        corehost::CoreFolder folder(std::string("macro-changed-") + c.answer);
        test_support::SqliteShell other(folder.Path("db/Ziruduzoda.dov"));
        EXPECT_EQ(other.Run("INSERT INTO MacroDefs (Key, Code, Enabled) VALUES (65, 'old A', 1);"), "");
        auto q = Program(folder);
        q.Run(std::string("menu \"Quorvane > Macrodefinitions Manager\"\nclick ") + Quoted(kMacros) +
                  " lstHotKeys Ctrl+Shift+A\n",
              "shown");
        EXPECT_EQ(other.Run("UPDATE MacroDefs SET Code = 'new A' WHERE Key = 65;"), "");
        const int status = q.Finish(std::string("answer msgbox ") + c.answer + "\nclick " + Quoted(kMacros) +
                                    " txtCode\nkey Ctrl+End\ntype \" typed\"\nwait 200ms\nkey Ctrl+S\n");
        const bool kept = std::string(c.answer) == "No";
        EXPECT_EQ(status, kept ? 1 : 0) << q.Output();
        EXPECT_TRUE(Has(q.Output(), "The macro of Ctrl+Shift+A was changed by another program since it was shown. "
                                    "Overwrite it?"))
            << q.Output();
        EXPECT_EQ(Has(q.Output(), "  Macrodefinitions Manager: the macro of Ctrl+Shift+A\n"), kept) << q.Output();
        EXPECT_EQ(other.Run("SELECT Code FROM MacroDefs WHERE Key = 65;"), c.stored);
    }
}

// A key another program deleted: a check mark switched off alone never brings the row back (the save
// says so and fails the script); code typed into it is offered to be stored again.
TEST(CodeDbOtherProgram, AMacroAnotherProgramDeletedComesBackOnlyWithTheUsersCode) {
    struct Case {
        const char* name;
        const char* edit;
        const char* answer;  // "" for none
        const char* says;
        int status;
        const char* rows;
    } cases[] = {
        {"check mark", "focus \"Macrodefinitions Manager\" lstHotKeys\nkey Space\n", "",
         "The check marks of Ctrl+Shift+A were not stored: another program deleted their macros", 1, "0\n"},
        {"code, stored again", "click \"Macrodefinitions Manager\" txtCode\nkey Ctrl+End\ntype \" typed\"\n", "Yes",
         "The macro of Ctrl+Shift+A was deleted by another program since it was shown.", 0, "1|old A typed\n"},
        {"code, left deleted", "click \"Macrodefinitions Manager\" txtCode\nkey Ctrl+End\ntype \" typed\"\n", "No",
         "The macro of Ctrl+Shift+A was deleted by another program since it was shown.", 1, "0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        corehost::CoreFolder folder(std::string("macro-deleted-") + c.answer + std::to_string(c.status));
        test_support::SqliteShell other(folder.Path("db/Ziruduzoda.dov"));
        EXPECT_EQ(other.Run("INSERT INTO MacroDefs (Key, Code, Enabled) VALUES (65, 'old A', 1);"), "");
        auto q = Program(folder);
        q.Run(std::string("menu \"Quorvane > Macrodefinitions Manager\"\nclick ") + Quoted(kMacros) +
                  " lstHotKeys Ctrl+Shift+A\n",
              "shown");
        EXPECT_EQ(other.Run("DELETE FROM MacroDefs WHERE Key = 65;"), "");
        const std::string answer = *c.answer ? std::string("answer msgbox ") + c.answer + "\n" : "";
        const int status = q.Finish(answer + c.edit + "wait 200ms\nkey Ctrl+S\n");
        EXPECT_EQ(status, c.status) << q.Output();
        EXPECT_TRUE(Has(q.Output(), c.says)) << q.Output();
        const std::string rows =
            std::string(c.rows) == "0\n" ? "SELECT count(*) FROM MacroDefs;" : "SELECT count(*), Code FROM MacroDefs;";
        EXPECT_EQ(other.Run(rows), c.rows);
    }
}

// The options dialog changes the code database's folder while the macro window holds an edit of a
// key another program changed meanwhile: the user saves (Yes) but will not overwrite the other
// program's macro (No).  The edit stays in the window and so does the old folder, and the user is
// told; nothing typed goes without a word.
TEST(CodeDbOtherProgram, AMacroNotPutOverAnotherProgramsStaysThroughAChangeOfFolder) {
    corehost::CoreFolder folder("macro-swap");
    std::filesystem::create_directories(folder.Path("other"));
    std::filesystem::copy_file(folder.Path("db/Ziruduzoda.dov"), folder.Path("other/Ziruduzoda.dov"));
    test_support::SqliteShell other(folder.Path("db/Ziruduzoda.dov"));
    EXPECT_EQ(other.Run("INSERT INTO MacroDefs (Key, Code, Enabled) VALUES (65, 'old A', 1);"), "");
    auto q = Program(folder);
    q.Run(std::string("menu \"Quorvane > Macrodefinitions Manager\"\nclick ") + Quoted(kMacros) +
              " lstHotKeys Ctrl+Shift+A\n",
          "shown");
    EXPECT_EQ(other.Run("UPDATE MacroDefs SET Code = 'new A' WHERE Key = 65;"), "");
    const int status = q.Finish(
        "click " + Quoted(kMacros) + " txtCode\nkey Ctrl+End\ntype \" typed\"\nwait 200ms\n"
        "answer msgbox Yes\nanswer msgbox No\n"
        "answer dialog FOptions click CtlOptionsSelector1 \"Other\\Code Database\" ; set txtDbPath " +
        Quoted(folder.Path("other")) + " ; click cmdMain(0)\nmenu \"Quorvane > Configure Quorvane\"\n"
        "show window " + Quoted(kMacros) + "\nanswer msgbox No\nclick " + Quoted(kMacros) + " txtCode\nkey Ctrl+S\n");
    const std::string& out = q.Output();
    EXPECT_EQ(status, 1) << out;
    EXPECT_TRUE(Has(out, "The code database was not changed: the macros not saved are kept in the macro window"))
        << out;
    EXPECT_TRUE(Has(out, "  Macrodefinitions Manager: the macro of Ctrl+Shift+A\n")) << out;
    const auto window = out.rfind("  code");
    ASSERT_NE(window, std::string::npos) << out;
    EXPECT_TRUE(Has(out.substr(window), "old A typed")) << out;
    EXPECT_TRUE(Has(folder.Read("settings.ini"), "CodeDbPath=" + folder.Path("db") + "\n"))
        << folder.Read("settings.ini");
    // The next save asks again, over the other program's macro.
    const auto again = out.find("Overwrite it?", out.find("Overwrite it?") + 1);
    EXPECT_NE(again, std::string::npos) << out;
    EXPECT_EQ(other.Run("SELECT Code FROM MacroDefs WHERE Key = 65;"), "new A\n");
}

// Text typed into the prompt of a key without code, wherever the click put the caret, is the code;
// the prompt is never part of it.  A single key typed over the prompt is the whole code.
TEST(CodeDbOtherProgram, ThePromptIsNeverPartOfTheStoredMacro) {
    struct Case {
        const char* caret;
        const char* typing;
        const char* stored;
    } cases[] = {
        {"", "type Q\ntype R\n", "QR"},
        {"key Home\n", "type Q\ntype R\n", "QR"},
        {"key Ctrl+End\n", "type Q\ntype R\n", "QR"},
        {"key End Shift+Home\n", "type Q\n", "Q"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.caret) + c.typing);
        corehost::CoreFolder folder("macro-prompt");
        const auto r = folder.Quorvane(std::string("menu \"Quorvane > Macrodefinitions Manager\"\n"
                                                   "click \"Macrodefinitions Manager\" lstHotKeys Ctrl+Shift+Q\n"
                                                   "click \"Macrodefinitions Manager\" txtCode\n") +
                                       c.caret + c.typing + "wait 200ms\nkey Ctrl+S\nshow database " +
                                       folder.Path("db/Ziruduzoda.dov") + "\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(Has(r.out, std::string("MacroDefs (1 row)\n  81 (Ctrl+Shift+Q)  off  \"") + c.stored + "\"\n"))
            << r.out;
        EXPECT_FALSE(Has(r.out, "Type VB code here\"")) << r.out;
    }
}

// Under another program's exclusive transaction the macro window says the file is locked by
// another program (not damaged), on standard error, and the script fails; the edit stays.
TEST(CodeDbOtherProgram, AMacroSaveUnderAnotherProgramsLockSaysItIsLocked) {
    corehost::CoreFolder folder("macro-locked");
    test_support::SqliteShell other(folder.Path("db/Ziruduzoda.dov"));
    auto q = Program(folder);
    q.Run("menu \"Quorvane > Macrodefinitions Manager\"\nclick \"Macrodefinitions Manager\" lstHotKeys Ctrl+Shift+A\n"
          "click \"Macrodefinitions Manager\" txtCode\ntype Beep\nwait 200ms\n",
          "typed");
    EXPECT_EQ(other.Run("BEGIN EXCLUSIVE;"), "");
    const int status = q.Finish("key Ctrl+S\nshow window \"Macrodefinitions Manager\"\n");
    EXPECT_EQ(status, 1) << q.Output();
    EXPECT_TRUE(Has(q.Output(), "quorvane: The macros")) << q.Output();
    EXPECT_TRUE(Has(q.Output(), "locked by another program")) << q.Output();
    EXPECT_FALSE(Has(q.Output(), "corrupted")) << q.Output();
    EXPECT_EQ(other.Run("ROLLBACK; SELECT count(*) FROM MacroDefs;"), "0\n");
}

// The code database window shows piece One; sqlite3 deletes it; the user types into it.  The edit
// is pending like any other: the save offers to store the text again, and Refresh asks before it
// would drop it.
TEST(CodeDbOtherProgram, TextTypedIntoAPieceAnotherProgramDeletedIsNeverDroppedSilently) {
    struct Case {
        const char* name;
        const char* steps;
        const char* rows;
        bool pending;
    } cases[] = {
        {"saved again", "answer msgbox Yes\nkey Ctrl+S\n", "1|Loops|One|old typed\n", false},
        {"not stored again", "answer msgbox No\nkey Ctrl+S\n", "", true},
        {"refresh asks", "answer msgbox Yes\nanswer msgbox Yes\nclick \"Code Database Manager\" Toolbar2 btnRefresh\n",
         "1|Loops|One|old typed\n", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        corehost::CoreFolder folder("piece-deleted-" + std::to_string(++n));
        test_support::SqliteShell other(folder.Path("db/Ziruduzoda.dov"));
        EXPECT_EQ(other.Run("INSERT INTO Categories (Categ, Name) VALUES (1, 'Loops');"
                            "INSERT INTO CodeChunks (CodeId, Categ, Name, Code) VALUES (1, 1, 'One', 'old');"),
                  "");
        auto q = Program(folder);
        q.Run(std::string("menu \"Quorvane > Code Database Manager\"\nexpand ") + Quoted(kPieces) +
                  " Loops\nclick " + Quoted(kPieces) + " TreeView1 One\n",
              "shown");
        EXPECT_EQ(other.Run("DELETE FROM CodeChunks WHERE CodeId = 1;"), "");
        const int status = q.Finish(std::string("click ") + Quoted(kPieces) +
                                    " txtCode\nkey Ctrl+End\ntype \" typed\"\nwait 200ms\n"
                                    "show window \"Code Database Manager\"\n" +
                                    c.steps + "show window \"Code Database Manager\"\n");
        EXPECT_EQ(status, c.pending ? 1 : 0) << q.Output();
        const std::string& out = q.Output();
        EXPECT_EQ(Has(out, "  Code Database Manager: the code piece Loops\\One\n"), c.pending) << out;
        const auto last = out.rfind("Code Database Manager  [");
        ASSERT_NE(last, std::string::npos) << out;
        EXPECT_TRUE(Has(out.substr(0, last), "(unsaved change)")) << out;
        EXPECT_TRUE(Has(out, "The code piece 'One' was deleted by another program since it was shown. Store the "
                             "text again?"))
            << out;
        EXPECT_EQ(Has(out.substr(last), "(unsaved change)"), c.pending) << out;
        EXPECT_EQ(other.Run("SELECT CodeChunks.CodeId, Categories.Name, CodeChunks.Name, Code FROM CodeChunks "
                            "JOIN Categories ON Categories.Categ = CodeChunks.Categ;"),
                  c.rows);
    }
}

// Renaming a piece or folder another program deleted is refused with that reason (the script fails)
// and brings nothing back; a new piece in a folder another program deleted is refused the same way.
TEST(CodeDbOtherProgram, RenamesAndNewPiecesOfRowsAnotherProgramDeletedAreRefused) {
    struct Case {
        const char* name;
        const char* node;
        const char* deletes;
        const char* steps;
        const char* says;
    } cases[] = {
        {"rename piece", "One", "DELETE FROM CodeChunks WHERE CodeId = 1;",
         "key F2\ntype Renamed\nkey Enter\n",
         "The new name could not be stored: another program deleted the code piece 'One' since it was shown"},
        {"rename folder", "Loops", "DELETE FROM CodeChunks; DELETE FROM Categories;",
         "key F2\ntype Renamed\nkey Enter\n",
         "The new name could not be stored: another program deleted the folder 'Loops' since it was shown"},
        {"new piece", "Loops", "DELETE FROM CodeChunks; DELETE FROM Categories;", "key Ctrl+N\n",
         "The code piece could not be added: another program deleted the folder 'Loops' since it was shown"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        corehost::CoreFolder folder("row-deleted-" + std::to_string(++n));
        test_support::SqliteShell other(folder.Path("db/Ziruduzoda.dov"));
        EXPECT_EQ(other.Run("INSERT INTO Categories (Categ, Name) VALUES (1, 'Loops');"
                            "INSERT INTO CodeChunks (CodeId, Categ, Name, Code) VALUES (1, 1, 'One', 'old');"),
                  "");
        auto q = Program(folder);
        q.Run(std::string("menu \"Quorvane > Code Database Manager\"\nexpand ") + Quoted(kPieces) +
                  " Loops\nclick " + Quoted(kPieces) + " TreeView1 " + c.node + "\nfocus " + Quoted(kPieces) +
                  " TreeView1\n",
              "shown");
        EXPECT_EQ(other.Run(c.deletes), "");
        const int status = q.Finish(c.steps);
        EXPECT_EQ(status, 1) << q.Output();
        EXPECT_TRUE(Has(q.Output(), std::string("quorvane: ") + c.says)) << q.Output();
        EXPECT_EQ(other.Run("SELECT (SELECT count(*) FROM Categories) || ' ' || (SELECT count(*) FROM CodeChunks) "
                            "|| ' ' || ((SELECT count(*) FROM Categories WHERE Name = 'Renamed') + "
                            "(SELECT count(*) FROM CodeChunks WHERE Name = 'Renamed'));"),
                  std::string(c.deletes).find("Categories") != std::string::npos ? "0 0 0\n" : "1 0 0\n");
    }
}

}  // namespace
