/*
 * Drives the host program end to end: each test copies a sample project with SampleCopy, runs a
 * script through RunScript or host::RunHostProgram, and checks the exit status, standard output,
 * standard error and the log the test suite fills with the add-in's events. Status 0 means the
 * whole script ran. Status 1 means a command failed or a named file did not load. Status 2 means a
 * bad option or an unusable --script or --settings file. A run that reaches the IDE logs "connect
 * 1" and "startup complete" first and "disconnect 0" last, which the failure cases check even
 * after a command failed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "HostTestSupport.h"
#include "platform/vbide/lang/IdeText.h"

namespace {

using host_test::Has;
using host_test::HostRun;
using host_test::Log;
using host_test::NewLog;
using host_test::Project;
using host_test::RunScript;
using host_test::SampleCopy;

namespace fs = std::filesystem;

// The shortest run: one command that passes, so the log holds only the connection, the end of
// start-up and the disconnection, in that order.
TEST(HostProgram, ConnectsAtStartupAndDisconnectsAtTheEnd) {
    auto log = NewLog();
    const auto dir = SampleCopy("lifecycle");
    const HostRun r = RunScript("show project\nexpect \"StockList (StockList.vbp)  [active]\"\n", {Project(dir)}, log);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(*log, (std::vector<std::string>{"connect 1", "startup complete", "disconnect 0"}));
}

// A file the project names but that cannot be loaded is never dropped silently: the host says so at
// load, on standard error, with the file and the reason; the project view lists it as not loaded,
// the script runs on what did load, and fails.
TEST(HostProgram, FilesThatDidNotLoadAreReportedAndShown) {
    auto log = NewLog();
    const auto dir = SampleCopy("not-loaded");
    // Two ways a named file fails: modFormat.bas is removed outright, and frmItem.frm is cut to
    // two lines that leave the form's Begin block without its End.
    fs::remove(dir / "modFormat.bas");
    std::ofstream(dir / "frmItem.frm", std::ios::binary) << "VERSION 5.00\r\nBegin VB.Form frmItem \r\n";
    const HostRun r = RunScript("show project\nexpect \"Not loaded\"\n", {Project(dir)}, log);
    // Status 1 although the script's own expect passed: a file that did not load fails the run by
    // itself.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(Has(r.err, "quorvane: not loaded: StockList: Module=modFormat; modFormat.bas: File not found")) << r.err;
    EXPECT_TRUE(Has(r.err, "quorvane: not loaded: StockList: Form=frmItem.frm: ")) << r.err;
    // The notice goes to standard error only; standard output has just the project view's "Not
    // loaded" section, indented under the project.
    EXPECT_FALSE(Has(r.out, "not loaded: ")) << r.out;
    EXPECT_TRUE(Has(r.out, "  Not loaded\n    Form=frmItem.frm: ")) << r.out;
    EXPECT_TRUE(Has(r.out, "\n    Module=modFormat; modFormat.bas: File not found")) << r.out;
}

// A damaged line of a group or project file (10 MB where a path goes) is told once, cut to a
// readable length with its full length said, on standard error and in the project view alike; the
// reason, which names the path the line gives, is cut the same way.
TEST(HostProgram, AnOverlongLineThatDidNotLoadIsShownOnceAndCut) {
    auto log = NewLog();
    const auto dir = SampleCopy("overlong-line");
    // With a 10 MB name, "Project=" (8 characters) plus the name plus ".vbp" (4) gives name.size()
    // + 12, the length the first case expects to be told.
    const std::string name(10 * 1024 * 1024, 'A');
    std::ofstream(dir / "Damaged.vbg", std::ios::binary)
        << "VBGROUP 5.0\r\nStartupProject=StockList.vbp\r\nProject=" << name << ".vbp\r\n";
    std::ofstream(dir / "Damaged.vbp", std::ios::binary)
        << "Type=Exe\r\nModule=modLong; " << name << ".bas\r\nName=\"Damaged\"\r\n";
    struct Case {
        const char* file;
        std::string line;  // how the line begins and how long it is
        std::size_t length;
    };
    // "Module=modLong; " is 16 characters and ".bas" 4, so the second line is name.size() + 20
    // long.
    const Case cases[] = {
        {"Damaged.vbg", "Project=AAAA", name.size() + 12},
        {"Damaged.vbp", "Module=modLong; AAAA", name.size() + 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each damaged file is opened alone as the command line's group or project, so only its
        // own overlong line is at fault.
        const HostRun r = RunScript("show project\n", {(dir / c.file).string()}, log);
        EXPECT_EQ(r.status, 1) << r.err.substr(0, 2000);
        // Standard error and the project view are held to the same rules: under 4000 characters,
        // the full length said once, the line's start kept, and the system's reason given.
        for (const std::string& shown : {r.err, r.out}) {
            EXPECT_LT(shown.size(), 4000u) << shown.substr(0, 2000);
            const std::string told = "(" + std::to_string(c.length) + " characters)";
            const std::size_t at = shown.find(told);
            EXPECT_NE(at, std::string::npos) << shown.substr(0, 2000);
            // A second search from just past the first hit must fail, so the reason's copy of the
            // path must not repeat the length.
            EXPECT_EQ(shown.find(told, at + 1), std::string::npos) << shown.substr(0, 2000);
            EXPECT_TRUE(Has(shown, c.line)) << shown.substr(0, 2000);
            EXPECT_TRUE(Has(shown, "File name too long")) << shown.substr(0, 2000);
        }
    }
}

TEST(HostProgram, FailuresNameTheScriptLineAndStopTheScript) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"show windows\nfrobnicate\n", "<stdin>:2: unknown command \"frobnicate\""},
        {"\nshow window \"No Such Window\"\n", "<stdin>:2: no window \"No Such Window\" is open"},
        {"click \"Test Tool\" tvwItems Gamma\n", "<stdin>:1: the tree tvwItems has no node \"Gamma\""},
        {"click \"Test Tool\" lstNothing\n", "<stdin>:1: the window \"Test Tool\" has no control lstNothing"},
        {"show project\nexpect \"NoSuchProject\"\n", "<stdin>:2: expected \"NoSuchProject\""},
        {"show project\nexpect-not StockList\n", "<stdin>:2: did not expect \"StockList\""},
        {"menu \"Tools > Greet\"\n", "<stdin>:1: a message box (Yes/No) needs an answer"},
        {"menu \"Tools > Ask...\"\n", "<stdin>:1: the dialog frmAsk needs an answer"},
        {"answer msgbox OK\nmenu \"Tools > Greet\"\n", "<stdin>:2: the message box has no OK button"},
        {"answer dialog frmAsk set txtName Zoe\nmenu \"Tools > Ask...\"\n", "<stdin>:2: the dialog frmAsk was left open"},
        {"menu \"Tools > Nothing\"\n", "<stdin>:1: the bar \"Menu Bar\" has no enabled item \"Tools > Nothing\""},
        {"rename component modNothing modX\n", "<stdin>:1: no open project has a component \"modNothing\""},
        {"code modMain 99999999999\n", "is not a line number"},
        {"select-text 1 1\n", "no code window is active"},
        {"wait 5 seconds\n", "usage: wait"},
        {"wait 5parsecs\n", "is not a duration"},
        {"key Hyper+X\n", "is not a key"},
        {"run\nrun\n", "<stdin>:2: error 5"},
        {"answer dialog frmAsk\n", "<stdin>:1: the dialog answer has no steps"},
        {"answer dialog frmAsk wiggle txtName\n", "<stdin>:1: \"wiggle\" is not a dialog step"},
        {"answer dialog frmAsk click\n", "wrong number of words for the dialog step \"click\""},
        {"answer dialog frmOther click cmdOK\nmenu \"Tools > Ask...\"\n", "the dialog answer was for frmOther"},
        {"answer popup Nothing\nanswer msgbox Maybe\n", "<stdin>:2: \"Maybe\" is no answer"},
    };
    for (const auto& c : cases) {
        auto log = NewLog();
        // "echo not reached" is appended to every script, so a failed command must end the script
        // at once; had the script gone on, the echo would print.
        const HostRun r = RunScript(std::string(c.script) + "echo not reached\n", {Project(SampleCopy("failures"))}, log);
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_TRUE(Has(r.err, c.message)) << c.script << "\n" << r.err;
        EXPECT_FALSE(Has(r.out, "not reached")) << c.script;
        // The IDE still closes properly after a failure.
        EXPECT_EQ(log->back(), "disconnect 0") << c.script;
    }
}

TEST(HostProgram, AnswersLeftUnusedFailTheScript) {
    auto log = NewLog();
    const HostRun r = RunScript("answer msgbox Yes\nanswer file --cancel\nshow project\n", {Project(SampleCopy("unused"))}, log);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, "<stdin>:3: the script ended with 1 message box answer(s), 1 file dialog answer(s) not used"))
        << r.err;
}

TEST(HostProgram, MenuClicksWithAnsweredMessageBoxesAndDialogs) {
    auto log = NewLog();
    // Menu paths match without regard to case or "&" accelerators, so "&Tools > &Greet" and "tools
    // > greet" reach one item, and the answer "yes" counts as "Yes".
    const HostRun r = RunScript(
        "show menu\n"
        "expect \"Tools >\"\n"
        "answer msgbox No\n"
        "menu \"&Tools > &Greet\"\n"
        "expect \"MsgBox [Test] (Yes/No): Greet everyone?\"\n"
        "expect \"-> No\"\n"
        "answer msgbox yes\n"
        "menu \"tools > greet\"\n"
        "answer dialog frmAsk set txtName \"Zoë Ann\" ; click cmdOK\n"
        "menu \"Tools > Ask...\"\n"
        "expect \"Dialog frmAsk opens:\"\n"
        "expect \"Dialog frmAsk closed\"\n",
        {Project(SampleCopy("menus"))}, log);
    EXPECT_EQ(r.status, 0) << r.err;
    // Greet logs the box's result in the order answered, No then yes, as 7 then 6 (VB's vbNo and
    // vbYes). The dialog's name is logged with the single byte \xEB where the script typed ë.
    const std::vector<std::string> want = {"connect 1", "startup complete", "greet 7", "greet 6", "asked Zo\xEB Ann",
                                           "disconnect 0"};
    EXPECT_EQ(*log, want);
    // Terminal output is UTF-8.
    EXPECT_FALSE(Has(r.out, "\xEB"));
}

TEST(HostProgram, WhatIsPrintedIsForPeopleAndTheDetailIsThereWhenAsked) {
    auto log = NewLog();
    // Plain "show menu" leaves out the bracketed detail; "--detail" adds it after two spaces, as
    // "{face 186}" after Start.
    const HostRun r = RunScript(
        "show menu\n"
        "expect \"    Start\"\n"
        "expect-not \"{face\"\n"
        "show menu --detail\n"
        "expect \"    Start  {face 186}\"\n"
        "help\n",
        {Project(SampleCopy("readable"))}, log);
    EXPECT_EQ(r.status, 0) << r.err;
    // Every command's name stands apart from its summary, the longest too.
    const std::string help = r.out.substr(r.out.find("Commands ("));
    // Names are padded to the width of the longest: "close-window" has 12 characters, so "echo" is
    // followed by 10 spaces and both summaries start at the same column.
    EXPECT_TRUE(Has(help, "  close-window  close a window")) << help;
    EXPECT_TRUE(Has(help, "  echo          print a line")) << help;
}

TEST(HostProgram, ClicksReachToolWindowControlsAndTreeNodes) {
    auto log = NewLog();
    // A click names a tool window by caption, matched without regard to case ("test tool"), then a
    // control, then a tree node by its text; a right or double click with no control goes to the
    // window itself.
    const HostRun r = RunScript(
        "show window \"Test Tool\"\n"
        "expect tvwItems\n"
        "click \"Test Tool\" tvwItems Beta\n"
        "dblclick \"test tool\" tvwItems Alpha\n"
        "click \"Test Tool\" cmdRefresh\n"
        "rightclick \"Test Tool\"\n"
        "dblclick \"Test Tool\"\n",
        {Project(SampleCopy("clicks"))}, log);
    EXPECT_EQ(r.status, 0) << r.err;
    // The events follow the script's order; the double-click on Alpha logs the node's click before
    // the tree's own double-click event.
    const std::vector<std::string> want = {"connect 1", "startup complete", "node Beta", "node Alpha", "tree dblclick",
                                           "refresh",   "tool window right-clicked", "tool window double-clicked",
                                           "disconnect 0"};
    EXPECT_EQ(*log, want);
}

TEST(HostProgram, WaitMovesTheVirtualClock) {
    auto log = NewLog();
    const HostRun r = RunScript("wait 999ms\nwait 1ms\nwait 2s\n", {Project(SampleCopy("wait"))}, log);
    EXPECT_EQ(r.status, 0) << r.err;
    // Three waits, three seconds of virtual time in all, must leave exactly three "tick" entries.
    EXPECT_EQ(std::count(log->begin(), log->end(), "tick"), 3);
}

TEST(HostProgram, TypingInACodeWindowEditsTheModule) {
    auto log = NewLog();
    const HostRun r = RunScript(
        "code modFormat 3 1\n"
        "type \"' Amounts are shown with two decimals.\"\n"
        "key Enter\n"
        "show code modFormat 1 5\n"
        "expect \"   3| ' Amounts are shown with two decimals.\"\n"
        "expect \"   4| \"\n"
        "select-text 3 3 3 10\n"
        "type \"Sums\"\n"
        "show window \"modFormat (Code)\"\n"
        "expect \"' Sums are shown\"\n"
        "expect \">   3|\"\n",
        {Project(SampleCopy("typing"))}, log);
    EXPECT_EQ(r.status, 0) << r.err << r.out;
}

TEST(HostProgram, SaveAllRewritesEveryFileByteForByteWithFileEvents) {
    auto log = NewLog();
    const auto dir = SampleCopy("saveall");
    std::map<std::string, std::string> before;
    // Each file of the copy is read before saving, keyed by its name, so the save can be checked
    // to leave every one byte for byte as it was.
    for (const auto& e : fs::directory_iterator(dir)) before[e.path().filename().string()] = host_test::ReadBytes(e.path());
    const HostRun r = RunScript("save --all\nexpect saved\n", {Project(dir)}, log);
    EXPECT_EQ(r.status, 0) << r.err;
    for (const auto& [name, bytes] : before) EXPECT_EQ(host_test::ReadBytes(dir / name), bytes) << name;
    // In the IDE's order, each with its file type, in the IDE's form of the path.
    std::vector<std::string> written;
    for (const auto& line : *log) {
        // The two characters after "wrote " are the file type and its space, joined with what
        // vbide::FileNameOf makes of the logged path.
        if (line.rfind("wrote ", 0) == 0) written.push_back(line.substr(6, 2) + vbide::FileNameOf(line));
    }
    // Forms first, then modules, the class and lastly the project file, their types running 0 to
    // 3.
    const std::vector<std::string> want = {"0 frmMain.frm 0",  "0 frmItem.frm 0",       "1 modMain.bas 0",
                                           "1 modFormat.bas 0", "2 CStockItem.cls 0", "3 StockList.vbp 0"};
    EXPECT_EQ(written, want);
}

TEST(HostProgram, SaveOptionWritesChangedProjectsOnly) {
    auto log = NewLog();
    const auto dir = SampleCopy("saveoption");
    const std::string formBefore = host_test::ReadBytes(dir / "frmMain.frm");
    const HostRun r = RunScript("code modMain 1 1\ntype \"'\"\n", {"--save", Project(dir)}, log);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(host_test::ReadBytes(dir / "frmMain.frm"), formBefore);
    EXPECT_TRUE(Has(host_test::ReadBytes(dir / "modMain.bas"), "Attribute VB_Name = \"modMain\"\r\n'Option Explicit\r\n"));
    EXPECT_TRUE(std::any_of(log->begin(), log->end(), [](const std::string& s) { return Has(s, "modMain.bas"); }));
    EXPECT_FALSE(std::any_of(log->begin(), log->end(), [](const std::string& s) { return Has(s, "frmMain.frm"); }));
}

TEST(HostProgram, ProjectAndComponentCommandsAct) {
    auto log = NewLog();
    // The commands act in turn on one project. The renamed component keeps its file,
    // modFormat.bas, and the renamed project keeps its .vbp; close --all must leave none open.
    const HostRun r = RunScript(
        "add class CSupplier\n"
        "rename component modFormat modDisplay\n"
        "remove component frmItem\n"
        "select StockList.modMain\n"
        "rename project StockList Inventory\n"
        "show project\n"
        "expect \"Inventory (StockList.vbp)  [active]\"\n"
        "expect \"modMain (modMain.bas)  [selected]\"\n"
        "expect \"    CSupplier\"\n"
        "expect \"modDisplay (modFormat.bas)\"\n"
        "expect-not frmItem\n"
        "activate Inventory.frmMain\n"
        "show windows\n"
        "expect \"Inventory - frmMain (Form)  [designer, shown]\"\n"
        "add project\n"
        "close Inventory\n"
        "show project\n"
        "expect-not Inventory\n"
        "close --all\n"
        "show project\n"
        "expect \"(no project is open)\"\n",
        {Project(SampleCopy("projects"))}, log);
    EXPECT_EQ(r.status, 0) << r.err << r.out;
}

TEST(HostProgram, RunModeStartsAndEnds) {
    auto log = NewLog();
    const HostRun r = RunScript("run\nshow windows\nexpect \"[run]\"\nend\nshow windows\nexpect \"[design]\"\n",
                                {Project(SampleCopy("runmode"))}, log);
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(HostProgram, ShowsSettingsAndFiles) {
    auto log = NewLog();
    const auto dir = SampleCopy("settings");
    const fs::path settings = dir / "settings.ini";
    // Only sections under the named application are listed, so "[Other\X]" must not appear; show
    // file prints the ReadMe's line with its non-ASCII character as the expected UTF-8 bytes.
    std::ofstream(settings) << "[Quorvane\\General]\nAutoSave=1\n[Other\\X]\nA=b\n";
    const HostRun r = RunScript(
        "show settings Quorvane\n"
        "expect \"[Quorvane\\General]\"\n"
        "expect \"  AutoSave=1\"\n"
        "expect-not Other\n"
        "show file " + (dir / "ReadMe.txt").string() + "\n"
        "expect \"total value of the stock in \xE2\x82\xAC.\"\n",
        {"--settings", settings.string(), Project(dir)}, log);
    EXPECT_EQ(r.status, 0) << r.err << r.out;
}

TEST(HostProgram, ThePromptAsksTheTerminalAndGoesOnAfterAFailure) {
    auto log = NewLog();
    std::istringstream in(
        "show nothing\n"
        "menu \"Tools > Greet\"\n"
        "maybe\n"
        "yes\n"
        "menu \"Tools > Ask...\"\n"
        "set txtName Bo ; wiggle\n"
        "set txtName Bo ; click cmdOK\n"
        "history\n"
        "quit\n"
        "echo not reached\n");
    std::ostringstream out, err;
    // With no --script the commands come from the stream as if typed at a prompt: a failure is
    // told with the command's number, and the next command is read.
    const int status = host::RunHostProgram({Project(SampleCopy("prompt"))}, host_test::TestSuite(log), in, out, err);
    EXPECT_EQ(status, 0);  // "show nothing" failed, and the prompt went on
    EXPECT_TRUE(Has(err.str(), "command 1: usage: show")) << err.str();
    // "maybe" is not an answer: the question stands, and the user is told it comes first.
    EXPECT_TRUE(Has(out.str(), "  the question must be answered first: the box has Yes/No\n")) << out.str();
    EXPECT_TRUE(Has(out.str(), "\"wiggle\" is not a dialog step")) << out.str();
    // Only commands are numbered: "show nothing" is 1, the two menu commands are 2 and 3, and
    // history is 4; the answers "maybe", "yes" and the dialog steps are not counted.
    EXPECT_TRUE(Has(out.str(), "  4  history")) << out.str();
    // quit ends the reading, so the line after it never runs.
    EXPECT_FALSE(Has(out.str(), "not reached"));
    const std::vector<std::string> want = {"connect 1", "startup complete", "greet 6", "asked Bo", "disconnect 0"};
    EXPECT_EQ(*log, want);
}

TEST(HostProgram, BadCommandLinesAndMissingFilesFailBeforeTheIdeStarts) {
    auto log = NewLog();
    // A bad option gives status 2 and a project that cannot be opened status 1, both before the
    // IDE starts.
    EXPECT_EQ(RunScript("", {"--frobnicate"}, log).status, 2);
    const HostRun missing = RunScript("", {"/nonexistent/Nothing.vbp"}, log);
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(Has(missing.err, "cannot open \"/nonexistent/Nothing.vbp\"")) << missing.err;
}

}  // namespace

namespace {

// What may be handed to the host that is no file to read or write: each is a clear error at once,
// never a hang, an endless read or an abort.
TEST(HostProgram, HostileFilesAndDurationsGiveClearErrors) {
    namespace fs = std::filesystem;
    auto log = NewLog();
    const auto dir = SampleCopy("hostile");
    // A FIFO, which can block whoever opens it, and a link to a file that does not exist, made to
    // be handed to the host in place of a script, settings file or project.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_symlink(dir / "nowhere.ini", dir / "dangling.ini");
    struct Case {
        std::vector<std::string> args;
        std::string script;
        int status;
        std::string told;
    } cases[] = {
        {{"--script", dir.string(), Project(dir)}, "", 2, "not a regular file"},
        {{"--script", "/dev/zero", Project(dir)}, "", 2, "not a regular file"},
        {{"--script", (dir / "fifo").string(), Project(dir)}, "", 2, "not a regular file"},
        {{"--settings", (dir / "fifo").string(), Project(dir)}, "", 2, "not a regular file"},
        {{"--settings", "/dev/null", Project(dir)}, "", 2, "not a regular file"},
        {{"--settings", (dir / "dangling.ini").string(), Project(dir)}, "", 2, "symbolic link"},
        {{"/dev/zero"}, "", 1, "not a regular file"},
        {{Project(dir)}, "open /dev/zero\n", 1, "not a regular file"},
        {{Project(dir)}, "open " + (dir / "fifo").string() + "\n", 1, "not a regular file"},
        {{Project(dir)}, "show file " + dir.string() + "\n", 1, "not a regular file"},
        {{Project(dir)}, "wait 999999999h\n", 1, "past the year 9999"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.script);
        std::ostringstream out, err;
        std::vector<std::string> args = c.args;
        // A case with a script feeds it on the stream, with "--script -" put first; the others
        // give the path to be refused on the command line.
        if (c.script.size()) args.insert(args.begin(), {"--script", "-"});
        const int status = host::RunHostProgram(args, host_test::TestSuite(log), in, out, err);
        // The --script and --settings cases end with status 2; a bad project or a command inside
        // the script ends with status 1.
        EXPECT_EQ(status, c.status) << c.script << err.str();
        EXPECT_TRUE(Has(err.str(), c.told)) << c.script << " " << err.str();
    }
    // The dangling link was refused, not followed: its target was never created.
    EXPECT_FALSE(fs::exists(dir / "nowhere.ini"));
}

// A settings file named in folders that do not exist: they are made (the run goes on and stores
// its settings there), and standard error names the folder made, so that a mistyped path is seen at
// once rather than as settings missing at the next run.  Folders that exist are made without a word.
TEST(HostProgram, SettingsInFoldersThatDoNotExistSayTheyAreMade) {
    namespace fs = std::filesystem;
    auto log = NewLog();
    const auto dir = SampleCopy("settings-folders");
    const fs::path nested = dir / "made" / "here" / "settings.ini";
    // The same path is used twice: the first run makes both folders and names the innermost, and
    // the second finds them there and says nothing.
    for (const bool exists : {false, true}) {
        std::istringstream in("");
        std::ostringstream out, err;
        const int status = host::RunHostProgram({"--settings", nested.string(), "--script", "-", Project(dir)},
                                                host_test::TestSuite(log), in, out, err);
        EXPECT_EQ(status, 0) << err.str();
        EXPECT_EQ(Has(err.str(), "the folder \"" + (dir / "made" / "here").string() + "\""), !exists) << err.str();
        EXPECT_TRUE(fs::is_directory(dir / "made" / "here"));
    }
}

TEST(HostProgram, AFaultOfOursEndsTheRunWithAMessageNotAnAbort) {
    std::istringstream in("");
    std::ostringstream out, err;
    // The suite's installer throws while the IDE session is set up; the exception must be caught,
    // told as "internal error:" with its text, and turned into a failed status.
    const host::SuiteInstaller faulty = [](vbide::IdeSession&) { throw std::logic_error("a fault"); };
    const int status = host::RunHostProgram({"--script", "-", Project(SampleCopy("fault"))}, faulty, in, out, err);
    EXPECT_NE(status, 0);
    EXPECT_TRUE(Has(err.str(), "internal error: a fault")) << err.str();
}

}  // namespace
