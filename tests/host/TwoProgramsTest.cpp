// One project open in two programs at once: the second to save meets a file the first changed since
// it was read, and nothing either wrote is lost without a question.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CoreThroughHostSupport.h"
#include "HostTestSupport.h"
#include "SecondProgram.h"
#include "tests/support/SqliteShell.h"

namespace {

using host_test::Has;
using host_test::HostRun;
using host_test::NewLog;
using host_test::Project;
using host_test::ReadBytes;
using host_test::RunScript;
using host_test::SampleCopy;
using host_test::SecondProgram;

namespace fs = std::filesystem;

// A edits modMain and saves while B, which opened the project before, has its own edit of modMain;
// then B saves.  B is asked; No keeps A's file and B's change unsaved, Yes writes B's text.
TEST(TwoPrograms, TheSecondSaveOfAChangedFileAsksFirst) {
    struct Case {
        const char* answer;
        const char* onDisk;     // whose edit modMain.bas holds at the end
        const char* notOnDisk;
        const char* saveSays;
        bool stillChanged;      // B ends with modMain not saved
    };
    const Case cases[] = {
        {"No", "' edited by A", "' edited by B", "not saved (another program changed it): ", true},
        {"Yes", "' edited by B", "' edited by A", "saved\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const auto dir = SampleCopy(std::string("two-programs-") + c.answer);
        const fs::path modMain = dir / "modMain.bas";

        SecondProgram b({"--script", "-", Project(dir)}, host_test::TestSuite(NewLog()));
        b.Run("code modMain 3\ntype \"' edited by B\"\n", "B-has-edited");

        const HostRun a = RunScript("code modMain 3\ntype \"' edited by A\"\nsave\nexpect saved\n", {Project(dir)}, NewLog());
        ASSERT_EQ(a.status, 0) << a.err;
        ASSERT_TRUE(Has(ReadBytes(modMain), "' edited by A"));

        const int status = b.Finish(std::string("answer msgbox ") + c.answer + "\nsave\n");
        // B's change left unsaved fails B's script, and says why on standard error.
        EXPECT_EQ(status, c.stillChanged ? 1 : 0) << b.Output();
        const std::string& out = b.Output();
        // The file as the user's system names it.
        EXPECT_TRUE(Has(out, modMain.string() + " has changed on disk since it was opened. Overwrite it?")) << out;
        EXPECT_TRUE(Has(out, c.saveSays)) << out;
        const std::string disk = ReadBytes(modMain);
        EXPECT_TRUE(Has(disk, c.onDisk)) << disk;
        EXPECT_FALSE(Has(disk, c.notOnDisk)) << disk;
        // At its end the program lists what it did not save.
        EXPECT_EQ(Has(out, "were not saved") && Has(out, "  " + modMain.string() + "\n"), c.stillChanged) << out;
    }
}

// A buffer copied into in this run that another program (the stock sqlite3 tool) changed meanwhile
// asks at the end of the run; the script's answer, given anywhere in it, decides which is stored.
TEST(TwoPrograms, TheScriptAnswersTheEndOfRunQuestionAboutABuffer) {
    struct Case {
        const char* answer;
        const char* stored;
    } cases[] = {{"Yes", "    Dim a As Long"}, {"No", "theirs"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        corehost::CoreFolder folder(std::string("end-question-") + c.answer);
        test_support::SqliteShell other(folder.Path("db/Ziruduzoda.dov"));
        EXPECT_EQ(other.Run("INSERT INTO CPBuffers (Key, Code) VALUES (2, 'stored');"), "");
        SecondProgram q({"--settings", folder.Path("settings.ini"), "--script", "-", folder.Vbp()},
                        host::QuorvaneSuite());
        q.Run("code modMain " + std::to_string(corehost::kAlphaLine) + " 1\nwait 300ms\nkey End Shift+Home\n"
              "key Ctrl+Shift+2\n", "copied");
        EXPECT_EQ(other.Run("UPDATE CPBuffers SET Code = 'theirs' WHERE Key = 2;"), "");
        const int status = q.Finish(std::string("answer msgbox ") + c.answer + "\n");
        EXPECT_EQ(status, 0) << q.Output();
        EXPECT_TRUE(Has(q.Output(), "Store the copy made here?")) << q.Output();
        EXPECT_EQ(other.Run("SELECT Code FROM CPBuffers WHERE Key = 2;"), std::string(c.stored) + "\n");
    }
}

// Another program (the stock sqlite3 tool) holds the code database for writing the whole run: each
// write it keeps out is told where it happens or listed at the end, and the script's status says so.
TEST(TwoPrograms, WritesTheCodeDatabaseRefusesAreToldAndFailTheScript) {
    corehost::CoreFolder folder("held-database");
    test_support::SqliteShell other(folder.Path("db/Ziruduzoda.dov"));
    EXPECT_EQ(other.Run("BEGIN IMMEDIATE;"), "");
    const auto r = folder.Quorvane("code modMain " + std::to_string(corehost::kAlphaLine) +
                                   " 1\nwait 300ms\nkey End Shift+Home\nkey Ctrl+Shift+2\n"
                                   "menu \"Quorvane > Code Database Manager\"\n"
                                   "click \"Code Database Manager\" Toolbar3 \"Add a new folder\"\n"
                                   "show window \"Code Database Manager\"\n");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(Has(r.out, "The category could not be added: Could not update; currently locked.")) << r.out;
    EXPECT_TRUE(Has(r.out, "    (empty)\n")) << r.out;
    EXPECT_TRUE(Has(r.out, "Copy-and-paste buffers not stored: 2. The code database '" +
                               folder.Path("db/Ziruduzoda.dov") + "' did not take them: Could not update; currently locked."))
        << r.out;
    EXPECT_TRUE(Has(r.err, "quorvane: The category could not be added: ")) << r.err;
    EXPECT_TRUE(Has(r.err, "quorvane: Copy-and-paste buffers not stored: 2. ")) << r.err;
    EXPECT_EQ(other.Run("ROLLBACK; SELECT count(*) FROM CPBuffers;"), "0\n");
}

// `save --all` writes each file, then every project once more, as one save: another program's
// change to the project file is asked about once, and that answer holds for the whole save.
TEST(TwoPrograms, SaveAllAsksOnceAboutAFileChangedOnDisk) {
    struct Case {
        const char* answer;
        const char* saveSays;
        bool kept;  // the other program's file stays
    };
    const Case cases[] = {
        {"No", "not saved (another program changed it): ", true},
        {"Yes", "saved\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const auto dir = SampleCopy(std::string("save-all-asks-once-") + c.answer);
        const fs::path vbp = dir / "StockList.vbp";
        SecondProgram b({"--script", "-", Project(dir)}, host_test::TestSuite(NewLog()));
        b.Run("", "B-has-opened");
        const std::string theirs = ReadBytes(vbp) + "[Another Program]\r\nKey=1\r\n";
        {
            std::ofstream(vbp, std::ios::binary) << theirs;
        }
        const int status = b.Finish(std::string("answer msgbox ") + c.answer + "\nsave --all\n");
        const std::string& out = b.Output();
        EXPECT_EQ(status, c.kept ? 1 : 0) << out;
        const auto count = [&](const std::string& part) {
            std::size_t n = 0;
            for (auto at = out.find(part); at != std::string::npos; at = out.find(part, at + 1)) ++n;
            return n;
        };
        EXPECT_EQ(count(vbp.string() + " has changed on disk since it was opened. Overwrite it?"), 1u) << out;
        EXPECT_EQ(count(c.saveSays), 1u) << out;
        EXPECT_EQ(ReadBytes(vbp) == theirs, c.kept);
    }
}

// No to "changed on disk" leaves the user's change unsaved, whichever command saved: each says on
// standard error which file was not saved and why, and the script fails, as `save` does.
TEST(TwoPrograms, EveryMenuSaveSaysAFileKeptAsAnotherProgramSavedIt) {
    struct Way {
        const char* name;
        const char* script;
        const char* settings = "";
    };
    const Way ways[] = {
        {"file_menu", "menu \"File > Save Project\"\n"},
        {"standard_toolbar", "toolbar Standard \"Save Project\"\n"},
        {"explorer_save_project", "answer popup \"Save Billing [Billing.vbp]\"\nrightclick \"Project Explorer\" Billing\n"},
        {"explorer_save_project_as",
         "answer popup \"Save Billing As...\"\nanswer file BILLING2\nrightclick \"Project Explorer\" Billing\n"},
        {"explorer_save_component",
         "answer popup \"Save modMain [modMain.bas]\"\nrightclick \"Project Explorer\" \"Billing/Modules/modMain\"\n"},
        {"autosave", "wait 61s\n", "[AutoSave]\nInterval=1\nConfirmation=0\n"},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        corehost::CoreFolder folder(std::string("menu-save-kept-") + w.name);
        folder.Settings(w.settings);
        const std::string modMain = folder.Path("modMain.bas");
        SecondProgram q({"--settings", folder.Path("settings.ini"), "--script", "-", folder.Vbp()}, host::QuorvaneSuite());
        q.Run("code modMain " + std::to_string(corehost::kAlphaLine) + " 1\ntype \"' mine\"\n", "typed");
        const std::string theirs = folder.Read("modMain.bas") + "' theirs\r\n";
        folder.Write("modMain.bas", theirs);
        // Save As names a file of the test's own folder.
        std::string script = w.script;
        if (const auto at = script.find("BILLING2"); at != std::string::npos) script.replace(at, 8, folder.Path("Billing2.vbp"));
        const int status = q.Finish("answer msgbox No\n" + script);
        const std::string& out = q.Output();
        EXPECT_TRUE(Has(out, modMain + " has changed on disk since it was opened. Overwrite it?")) << out;
        EXPECT_EQ(status, 1) << out;
        EXPECT_TRUE(Has(out, "quorvane: '" + modMain + "' was not saved: another program changed it")) << out;
        EXPECT_EQ(folder.Read("modMain.bas"), theirs);
    }
}

}  // namespace
