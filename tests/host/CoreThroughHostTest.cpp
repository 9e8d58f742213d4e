// The whole suite run by `quorvane` as a user runs it: scripts on a small project, with the virtual
// clock, and what the files show afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CoreThroughHostSupport.h"
#include "HostTestSupport.h"
#include "holdings/ColoredItem.h"
#include "holdings/ListViewItem.h"
#include "holdings/TaskItem.h"
#include "host/HostProgram.h"
#include "host/QuorvaneSuite.h"
#include "tests/support/BuildPaths.h"

namespace {

using corehost::kAlphaLine;
using corehost::kBetaLine;
using corehost::kGammaLine;
using corehost::RunResult;
using corehost::CoreFolder;
using host_test::Has;
namespace fs = std::filesystem;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string CaretIn(int line) {
    return "code modMain " + std::to_string(line) + " 5\n";
}

// --- Autosave ---

struct AutoSaveCase {
    const char* name;
    const char* settings;
    // MOD stands for modMain.bas; "' changed" is what the script types into it.
    const char* script;
};

const char* const kChange = "code modMain 1 1\nwait 500ms\ntype \"' changed\"\nkey Enter\n";

TEST(CoreThroughHost, AutoSaveKeepsItsScheduleAndAsksWhenConfigured) {
    const AutoSaveCase cases[] = {
        {"every five minutes, no question", "[AutoSave]\nInterval=5\nConfirmation=0\n",
         "CHANGE"
         "wait 4m\nshow file MOD\nexpect-not \"' changed\"\n"
         "wait 1m\nshow file MOD\nexpect \"' changed\"\n"
         "code modMain 1 1\ntype \"' again\"\nkey Enter\n"
         "wait 4m\nshow file MOD\nexpect-not \"' again\"\n"
         "wait 1m\nshow file MOD\nexpect \"' again\"\n"},
        {"a point missed is not made up", "[AutoSave]\nInterval=5\nConfirmation=0\n",
         "wait 6m\n"
         "CHANGE"
         "wait 3m\nshow file MOD\nexpect-not \"' changed\"\n"
         "wait 1m\nshow file MOD\nexpect \"' changed\"\n"},
        {"declined, asked again at the next point", "[AutoSave]\nInterval=2\n",
         "CHANGE"
         "answer msgbox No\nwait 2m\nexpect \"Save the active project now?\"\n"
         "show file MOD\nexpect-not \"' changed\"\n"
         "answer msgbox Yes\nwait 2m\nexpect \"Save the active project now?\"\n"
         "show file MOD\nexpect \"' changed\"\n"},
        // Nothing changed: nothing is asked (a question without an answer fails the script).
        {"an unchanged project", "[AutoSave]\nInterval=1\nConfirmation=1\n", "wait 5m\n"},
        {"switched off", "[AutoSave]\nEnabled=0\nInterval=1\n", "CHANGE" "wait 10m\nshow file MOD\nexpect-not \"' changed\"\n"},
        {"interval 0", "[AutoSave]\nInterval=0\n", "CHANGE" "wait 10m\nshow file MOD\nexpect-not \"' changed\"\n"},
        // The IDE's Start command is disabled while the program runs.
        {"run mode", "[AutoSave]\nInterval=1\nConfirmation=0\n",
         "CHANGE"
         "run\nwait 3m\nshow file MOD\nexpect-not \"' changed\"\n"
         "end\nwait 1m\nshow file MOD\nexpect \"' changed\"\n"},
    };
    for (const auto& c : cases) {
        CoreFolder folder("autosave");
        folder.Settings(c.settings);
        std::string script = Replaced(c.script, "CHANGE", kChange);
        std::string quotedModule = "\"";  // appended, not "+": GCC 12 at -O3 warns falsely on the latter
        quotedModule.append(folder.Path("modMain.bas")).append("\"");
        script = Replaced(script, "MOD", quotedModule);
        const RunResult r = folder.Quorvane(script);
        EXPECT_EQ(r.status, 0) << c.name << "\n" << r.err << r.out;
    }
}

// --- History and the companion file ---

struct HistoryCase {
    const char* name;
    const char* updateInterval;
    int secondsInAlpha;
    int secondsInBeta;
    // The back history the companion file keeps at disconnection ("" for no file).
    const char* history;
};

TEST(CoreThroughHost, HistoryRecordsAMemberAfterTheConfiguredTicks) {
    const HistoryCase cases[] = {
        // The first tick in a member names it, the configured number of further ticks record it.
        {"both recorded", "2", 3, 3, "B0=Billing/modMain/Alpha"},
        {"the second one too briefly", "2", 3, 2, ""},
        {"the first one too briefly", "2", 2, 3, ""},
        {"interval 1", "1", 2, 2, "B0=Billing/modMain/Alpha"},
        {"default interval", nullptr, 11, 11, "B0=Billing/modMain/Alpha"},
        {"default interval, too briefly", nullptr, 10, 11, ""},
    };
    for (const auto& c : cases) {
        CoreFolder folder("history");
        folder.Settings(std::string("[AutoSave]\nEnabled=0\n") +
                        (c.updateInterval ? std::string("[History]\nUpdateInterval=") + c.updateInterval + "\n" : ""));
        const RunResult r = folder.Quorvane(CaretIn(kAlphaLine) + "wait " + std::to_string(c.secondsInAlpha) + "s\n" +
                                      CaretIn(kBetaLine) + "wait " + std::to_string(c.secondsInBeta) + "s\n");
        ASSERT_EQ(r.status, 0) << c.name << "\n" << r.err;
        if (*c.history == '\0') {
            EXPECT_FALSE(folder.Exists("Billing.qvi")) << c.name << "\n" << folder.Read("Billing.qvi");
        } else {
            EXPECT_TRUE(Has(folder.Read("Billing.qvi"), c.history)) << c.name << "\n" << folder.Read("Billing.qvi");
        }
    }
}

TEST(CoreThroughHost, CompanionFileWrittenAtDisconnectionIsReadAtTheNextConnection) {
    CoreFolder folder("companion");
    folder.Settings("[AutoSave]\nEnabled=0\n[History]\nUpdateInterval=1\n");
    const std::string stay = "wait 2s\n";

    const RunResult first = folder.Quorvane(CaretIn(kAlphaLine) + stay + CaretIn(kBetaLine) + stay);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string afterFirst = folder.Read("Billing.qvi");
    ASSERT_TRUE(Has(afterFirst, "B0=Billing/modMain/Alpha")) << afterFirst;

    // A task of the task list, kept in the same file.
    holdings::TaskItem task;
    task.SetName("Check the totals");
    task.SetDescription("Rounding of the VAT");
    folder.Write("Billing.qvi", afterFirst + "[Agenda]\r\n0=" + task.StoreToString() + "\r\n");

    // The second run starts with an empty current item: Gamma goes in front of what the file kept.
    const RunResult second = folder.Quorvane(CaretIn(kGammaLine) + stay + CaretIn(kBetaLine) + stay);
    ASSERT_EQ(second.status, 0) << second.err;
    const std::string afterSecond = folder.Read("Billing.qvi");
    EXPECT_TRUE(Has(afterSecond, "B0=Billing/modMain/Gamma")) << afterSecond;
    EXPECT_TRUE(Has(afterSecond, "B1=Billing/modMain/Alpha")) << afterSecond;
    EXPECT_TRUE(Has(afterSecond, "Check the totals")) << afterSecond;
    EXPECT_TRUE(Has(afterSecond, "Rounding of the VAT")) << afterSecond;

    // Renamed with no explorer to show it, the project keeps its state under its new name.
    const RunResult third = folder.Quorvane("rename project Billing Invoices\n");
    ASSERT_EQ(third.status, 0) << third.err;
    const std::string afterThird = folder.Read("Billing.qvi");
    EXPECT_TRUE(Has(afterThird, "B0=Invoices/modMain/Gamma")) << afterThird;
    EXPECT_TRUE(Has(afterThird, "B1=Invoices/modMain/Alpha")) << afterThird;
    EXPECT_TRUE(Has(afterThird, "Check the totals")) << afterThird;
}

// A companion file that cannot take the project's state is an error of the run, on standard error:
// the script's status says so.
TEST(CoreThroughHost, ACompanionFileThatCannotBeWrittenFailsTheScript) {
    CoreFolder folder("companion-read-only");
    folder.Settings("[AutoSave]\nEnabled=0\n[History]\nUpdateInterval=1\n");
    folder.Write("Billing.qvi", "[History]\r\nB0=Billing/modMain/Beta\r\n");
    fs::permissions(folder.Path("Billing.qvi"), fs::perms::owner_read);
    const RunResult r = folder.Quorvane(CaretIn(kAlphaLine) + "wait 2s\n" + CaretIn(kGammaLine) + "wait 2s\n");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(Has(r.err, "Billing.qvi is read-only")) << r.err;
    EXPECT_FALSE(Has(r.out, "Billing.qvi is read-only")) << r.out;
    EXPECT_EQ(folder.Read("Billing.qvi"), "[History]\r\nB0=Billing/modMain/Beta\r\n");
    fs::permissions(folder.Path("Billing.qvi"), fs::perms::owner_all);
}

// --- Backups ---

TEST(CoreThroughHost, BackupsHoldThePreviousContentWhenSwitchedOn) {
    struct Case {
        const char* setting;
        bool on;
    };
    const Case cases[] = {{nullptr, false}, {"0", false}, {"False", false}, {"1", true}, {"True", true}};
    for (const auto& c : cases) {
        const std::string name = c.setting ? c.setting : "default";
        CoreFolder folder("backup");
        folder.Settings(std::string("[AutoSave]\nEnabled=0\n") +
                        (c.setting ? std::string("[Settings]\nBackup=") + c.setting + "\n" : ""));
        // A backup of a file that no longer exists, left by some earlier save.
        folder.Write("modNew.bas.bak", "stale");
        const std::string vbpBefore = folder.Read("Billing.vbp");
        // A second in, the suite has hooked the code window; the keys still reach it.
        const RunResult r = folder.Quorvane("code modMain 1 1\nwait 1s\ntype \"' one\"\nkey Enter\nsave\n"
                                      "code modMain 1 1\ntype \"' two\"\nkey Enter\n"
                                      "add module modNew\nanswer file \"" + folder.Path("modNew.bas") + "\"\nsave\n");
        ASSERT_EQ(r.status, 0) << name << "\n" << r.err << r.out;
        ASSERT_TRUE(Has(folder.Read("modMain.bas"), "' two\r\n' one\r\nOption Explicit")) << name;
        ASSERT_TRUE(folder.Exists("modNew.bas")) << name;
        EXPECT_FALSE(folder.Exists("frmMain.frm.bak")) << name << ": an unchanged file is not written";
        if (c.on) {
            // Each write keeps what the file held just before it.
            EXPECT_EQ(folder.Read("modMain.bas.bak"),
                      Replaced(corehost::kModMain, "Option Explicit", "' one\r\nOption Explicit"))
                << name;
            EXPECT_EQ(folder.Read("Billing.vbp.bak"), vbpBefore) << name;
            // A file written for the first time has nothing to keep, and an old backup of that name goes.
            EXPECT_FALSE(folder.Exists("modNew.bas.bak")) << name;
        } else {
            EXPECT_FALSE(folder.Exists("modMain.bas.bak")) << name;
            EXPECT_FALSE(folder.Exists("Billing.vbp.bak")) << name;
            EXPECT_EQ(folder.Read("modNew.bas.bak"), "stale") << name;
        }
    }
}

// A backup that cannot be written is a failure of the run, named with its reason; the save itself
// goes on.
TEST(CoreThroughHost, ABackupThatCannotBeWrittenIsToldWithItsReason) {
    CoreFolder folder("backup-refused");
    folder.Settings("[AutoSave]\nEnabled=0\n[Settings]\nBackup=1\n");
    fs::create_directories(folder.Path("modMain.bas.bak"));
    const RunResult r = folder.Quorvane("code modMain 1 1\nwait 1s\ntype \"' one\"\nkey Enter\nsave\n");
    EXPECT_NE(r.status, 0) << r.err << r.out;
    EXPECT_TRUE(Has(r.err, "modMain.bas.bak' cannot be written: it is not a regular file")) << r.err << r.out;
    EXPECT_TRUE(Has(folder.Read("modMain.bas"), "' one\r\nOption Explicit")) << r.err;
    EXPECT_TRUE(fs::is_directory(folder.Path("modMain.bas.bak")));
}

// --- Control rename ---

TEST(CoreThroughHost, RenamingAControlRenamesItInItsFormsCodeWhenTheUserAgrees) {
    CoreFolder folder("rename");
    // A second project with a form of the same name, not the active one.
    folder.Write("Stock/Stock.vbp", Replaced(corehost::kBillingVbp, "Billing", "Stock"));
    folder.Write("Stock/frmMain.frm",
                 corehost::FormFile("frmMain", "Private Sub Text1_Change()\r\n    Text1.SetFocus\r\nEnd Sub\r\n"));
    folder.Write("Stock/modMain.bas", corehost::kModMain);
    const RunResult r = folder.Quorvane(
        "activate project Billing\n"
        "answer msgbox Yes\n"
        "rename control frmMain.Text1 txtName\n"
        "expect \"Replace \"\"Text1\"\" with \"\"txtName\"\" in the code?\"\n"
        "answer msgbox No\n"
        "rename control frmMain.Text10 txtTotal\n"
        "expect \"Replace \"\"Text10\"\" with \"\"txtTotal\"\" in the code?\"\n"
        "answer msgbox Yes\n"
        "rename control Stock.frmMain.Text1 txtCount\n"
        "show code Stock.frmMain\n"
        "expect \"Private Sub txtCount_Change()\"\n"
        "expect \"txtCount.SetFocus\"\n"
        "save Billing\n"
        "save Stock\n",
        {folder.Vbp(), folder.Path("Stock/Stock.vbp")});
    ASSERT_EQ(r.status, 0) << r.err << r.out;

    const std::string billing = folder.Read("frmMain.frm");
    EXPECT_TRUE(Has(billing, "   Begin VB.TextBox txtName \r\n")) << billing;
    EXPECT_TRUE(Has(billing, "   Begin VB.TextBox txtTotal \r\n")) << billing;
    EXPECT_TRUE(Has(billing,
                    "Private Sub txtName_Change()\r\n"
                    "    txtName.Text = UCase$(txtName.Text)\r\n"
                    "    MyText1_Change\r\n"
                    "    Text10.Text = txtName\r\n"
                    "End Sub\r\n"
                    "\r\n"
                    "Private Sub MyText1_Change()\r\n"))
        << billing;
    EXPECT_TRUE(Has(folder.Read("Stock/frmMain.frm"), "Private Sub txtCount_Change()\r\n    txtCount.SetFocus\r\n"))
        << folder.Read("Stock/frmMain.frm");
}

// --- Renames ---

// A component renamed keeps what the user stored for it: its shortcut opens it, its colour and its
// history entries stay, and the companion file keeps them under the new name.
TEST(CoreThroughHost, ARenamedComponentKeepsItsShortcutColourAndHistory) {
    CoreFolder folder("component-rename");
    folder.Settings("[AutoSave]\nEnabled=0\n");
    folder.Write("Billing.qvi", corehost::ModMainState("[History]\r\nB0=Billing/modMain/Alpha\r\nB1=Billing/frmMain\r\n"));

    const RunResult r = folder.Quorvane("rename component modMain modCore\n"
                                        "menu \"Quorvane > Workbench\"\n"
                                        "show window Workbench\n"
                                        "dblclick Workbench Billing/modCore\n"
                                        "expand \"Project Explorer\" --all\n"
                                        "show window \"Project Explorer\"\n"
                                        "answer dialog FHistory show ; key Esc\n"
                                        "menu \"Quorvane > History\"\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_FALSE(Has(r.out, "inexistent")) << r.out;
    EXPECT_TRUE(Has(r.out, "modCore | Billing | Billing/modCore")) << r.out;
    EXPECT_TRUE(Has(r.out, "- modCore  {Bright Red}")) << r.out;
    EXPECT_TRUE(Has(r.out, "        - modCore\n            Alpha {bold}")) << r.out;  // the history dialog
    const std::string qvi = folder.Read("Billing.qvi");
    EXPECT_TRUE(Has(qvi, "B0=Billing/modCore/Alpha")) << qvi;
    EXPECT_TRUE(Has(qvi, "B1=Billing/frmMain")) << qvi;
    EXPECT_FALSE(Has(qvi, "Billing/modMain")) << qvi;
    EXPECT_TRUE(Has(qvi, "Check the totals")) << qvi;
}

// The project renamed outside the suite (its Name changed by hand): the companion file beside it
// still names the old project.  It is the project's own: the load says it is taken over under the
// new name, and a task added then is stored and there at the next start, with the old ones.
TEST(CoreThroughHost, AProjectRenamedOutsideTakesItsCompanionFileAlong) {
    CoreFolder folder("renamed-outside");
    folder.Settings("[AutoSave]\nEnabled=0\n");
    folder.Write("Billing.qvi", corehost::ModMainState("[History]\r\nB0=Billing/modMain/Alpha\r\n"));
    std::string vbp = corehost::kBillingVbp;
    vbp.replace(vbp.find("Name=\"Billing\""), 14, "Name=\"Invoices\"");
    folder.Write("Billing.vbp", vbp);

    const RunResult first = folder.Quorvane("menu \"Quorvane > Task List\"\n"
                                            "show window \"Task List\"\n"
                                            "answer popup \"New Task\"\n"
                                            "answer dialog FTaskEdit set txtName \"Print report\" ; click cmdStart\n"
                                            "rightclick \"Task List\" --empty\n"
                                            "save\n");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_TRUE(Has(first.out + first.err, "holds the state of project 'Billing'")) << first.out << first.err;
    EXPECT_TRUE(Has(first.out + first.err, "taken over under the project's name 'Invoices'")) << first.out;
    EXPECT_TRUE(Has(first.out, "Check the totals | Invoices")) << first.out;
    const std::string qvi = folder.Read("Billing.qvi");
    EXPECT_TRUE(Has(qvi, "Print report")) << qvi;
    EXPECT_TRUE(Has(qvi, "B0=Invoices/modMain/Alpha")) << qvi;
    EXPECT_TRUE(Has(qvi, "Invoices/modMain")) << qvi;
    EXPECT_FALSE(Has(qvi, "Billing/")) << qvi;

    const RunResult second = folder.Quorvane("menu \"Quorvane > Task List\"\nshow window \"Task List\"\n");
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_TRUE(Has(second.out, "Print report | Invoices")) << second.out;
    EXPECT_TRUE(Has(second.out, "Check the totals | Invoices")) << second.out;
    EXPECT_FALSE(Has(second.out + second.err, "taken over")) << second.out;
}

// A file that names the old project only in its colour marks, with tasks or without, is taken over
// as well: the marks are stored under the project's new name, none is dropped.
TEST(CoreThroughHost, AFileNamingTheOldProjectOnlyInItsMarksIsTakenOverToo) {
    holdings::ColoredItem mark;
    mark.SetKey("Billing/modMain");
    mark.SetColor(255);
    holdings::TaskItem task;
    task.SetName("Check the totals");
    const std::string marks = "[ColoredItems]\r\n0=" + mark.StoreToString() + "\r\n";
    for (const std::string& file : {marks, marks + "[Agenda]\r\n0=" + task.StoreToString() + "\r\n"}) {
        SCOPED_TRACE(file);
        CoreFolder folder("renamed-outside-marks");
        folder.Settings("[AutoSave]\nEnabled=0\n");
        folder.Write("Billing.qvi", file);
        std::string vbp = corehost::kBillingVbp;
        vbp.replace(vbp.find("Name=\"Billing\""), 14, "Name=\"Invoices\"");
        folder.Write("Billing.vbp", vbp);
        const RunResult run = folder.Quorvane("code modMain 1 1\ntype \"' x\"\nsave\n");
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_TRUE(Has(run.out + run.err, "taken over under the project's name 'Invoices'")) << run.out << run.err;
        const std::string qvi = folder.Read("Billing.qvi");
        EXPECT_TRUE(Has(qvi, "Invoices/modMain")) << qvi;
        EXPECT_FALSE(Has(qvi, "Billing/")) << qvi;
    }
}

}  // namespace

namespace {

// The suite's keys in a code window work on the window it has seen have the focus, at a tick of a
// quarter second: a script's key right after the command that moved the focus there reaches it, as
// the user's key would.  Ctrl+Shift+1 copies the selected line into buffer 1, Ctrl+1 pastes it.
TEST(CoreThroughHost, AKeyRightAfterTheFocusMovesReachesTheWindowTheUserSees) {
    struct Case {
        const char* name;
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"the_first_code_window",
         "code modMain 1 1\nselect-text 1 1 2 1\nkey Ctrl+Shift+1\ncode modMain 3 1\nkey Ctrl+1\nshow code modMain 3 3\n",
         "   3| Option Explicit"},
        {"another_code_window",
         "code modMain 1 1\nwait 1s\nselect-text 1 1 2 1\nkey Ctrl+Shift+1\ncode frmMain 2 1\nkey Ctrl+1\n"
         "show code frmMain 2 2\n",
         "   2| Option Explicit"},
    };
    for (const auto& c : cases) {
        const CoreFolder folder(std::string("keys-after-focus-") + c.name);
        const RunResult r = folder.Quorvane(c.script);
        EXPECT_EQ(r.status, 0) << c.name << r.err;
        EXPECT_TRUE(Has(r.out, c.expected)) << c.name << "\n" << r.out;
    }
}

// A run stores where the caret was, and the next start goes back there (a code window opened and
// focused before the script's first command).  The script's keys right after `code` still reach the
// window the user sees, on that run as on the first: the same script on a fresh copy of the sample
// does the same whatever earlier runs stored in the one settings file.
TEST(CoreThroughHost, AScriptDoesTheSameOnEveryRunWhateverEarlierRunsStored) {
    struct Case {
        const char* name;
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"paste", "code modMain 11 5\nselect-text 11 5 11 14\nkey Ctrl+Shift+1\nkey End\nkey Ctrl+1\n"
                  "show code modMain 11 11\n",
         "StockFile = App.Path & \"\\stock.txt\"StockFile"},
        // The wait after the key lets the history note the caret's member, for the next run to go back to.
        {"dialog", "code modMain 11 5\nanswer dialog FEHInsert key Esc\nkey Ctrl+F11\nwait 15s\n",
         "Dialog FEHInsert opens"},
    };
    for (const auto& c : cases) {
        const fs::path kept =
            fs::path(test_support::BinaryDir()) / "host-test-files" / (std::string("same-every-run-") + c.name);
        fs::remove_all(kept);
        fs::create_directories(kept / "db");
        const std::string settings = (kept / "settings.ini").string();
        std::ofstream(settings) << "[Quorvane\\Assistants]\nCodeDbPath=" << (kept / "db").string() << "\n";
        std::string first;
        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE(std::string(c.name) + ", run " + std::to_string(run));
            // Buffers reach the code database at the end of a run: each run gets an empty one, so
            // that a paste shows this run's copy.
            fs::remove(kept / "db" / "Ziruduzoda.dov");
            fs::copy_file(fs::path(test_support::BinaryDir()) / "Ziruduzoda.dov", kept / "db" / "Ziruduzoda.dov");
            fs::permissions(kept / "db" / "Ziruduzoda.dov", fs::perms::owner_write, fs::perm_options::add);
            const fs::path sample = host_test::SampleCopy(std::string("same-every-run-sample-") + c.name);
            std::istringstream in(c.script);
            std::ostringstream out, err;
            const std::vector<std::string> args{"--settings", settings, "--script", "-",
                                                host_test::Project(sample)};
            const int status = host::RunHostProgram(args, host::QuorvaneSuite(), in, out, err);
            EXPECT_EQ(status, 0) << err.str() << out.str();
            EXPECT_TRUE(Has(out.str(), c.expected)) << out.str();
            if (run == 1) {
                first = out.str();
            } else {
                EXPECT_EQ(out.str(), first);
            }
        }
        // The place the runs went back to: without one the test would show nothing.
        std::ifstream stored(settings);
        std::ostringstream text;
        text << stored.rdbuf();
        EXPECT_TRUE(Has(text.str(), "CurrentHistItem=StockList/modMain/")) << text.str();
    }
}

// A code box of a dialog that the suite's key opened (Ctrl+F12, Ctrl+F11) takes one line break for
// one Enter, as when the menu opens it: the key that opened it is let go before the user types.
TEST(CoreThroughHost, OneEnterInTheCodeBoxOfADialogAKeyOpenedIsOneLineBreak) {
    struct Case {
        const char* name;
        const char* answer;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {"custom_code", "answer dialog FCCInsert click txtCode ; type A ; key Enter ; type B ; show ; click cmdCancel",
         "Ctrl+F12", "txtCode TextBox: \"A\\r\\nB\" focused"},
        {"error_handler",
         "answer dialog FEHInsert click oEHInsert.txtEHCode ; type A ; key Enter ; type B ; show ; click cmdCancel",
         "Ctrl+F11", "txtEHCode TextBox: \"A\\r\\nB\" focused"},
    };
    for (const auto& c : cases) {
        const CoreFolder folder(std::string("one-enter-") + c.name);
        const RunResult r = folder.Quorvane("code modMain " + std::to_string(kAlphaLine + 1) + " 1\nwait 1s\n" +
                                                c.answer + "\nkey " + c.key + "\n",
                                            {"--detail", folder.Vbp()});
        EXPECT_EQ(r.status, 0) << c.name << r.err;
        EXPECT_TRUE(Has(r.out, c.shown)) << c.name << "\n" << r.out;
    }
}

}  // namespace
