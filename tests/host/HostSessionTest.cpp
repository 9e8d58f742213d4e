// How a run of the host begins and ends for its user: questions at start-up answered by a script,
// changed files never dropped without a word, the end of the input never taken for a Yes, and the
// user's own code database made from the one the build ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "HostTestSupport.h"
#include "host/HostProgram.h"
#include "host/QuorvaneSuite.h"
#include "platform/fso/FileSystem.h"
#include "tests/support/BuildPaths.h"

namespace {

using host_test::Has;
using host_test::HostRun;
using host_test::Log;
using host_test::NewLog;
using host_test::Project;
using host_test::ReadBytes;
using host_test::RunScript;
using host_test::SampleCopy;

namespace fs = std::filesystem;

// The prompt read from `typed`, as a person at a terminal would type it.
HostRun Prompt(const std::string& typed, const fs::path& dir, const Log& log) {
    // Unlike RunScript, no "--script" option is given, so the host reads `typed` at its
    // interactive prompt; when the stream runs dry the prompt meets the end of input, which
    // several tests below rely on.
    std::istringstream in(typed);
    std::ostringstream out, err;
    HostRun r;
    r.status = host::RunHostProgram({Project(dir)}, host_test::TestSuite(log), in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// An environment variable for the length of a test.
class EnvScope {
public:
    EnvScope(const char* name, const std::string& value) : name_(name) {
        // The value getenv returns is copied into old_ before setenv runs, since a later setenv
        // may overwrite the string that pointer refers to.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvScope() {
        // A variable that was unset before and one that held an empty value are both removed here;
        // any other old value is set again.
        if (old_.empty()) ::unsetenv(name_);
        else ::setenv(name_, old_.c_str(), 1);
    }
    // Copies are deleted so the variable is restored once, by one destructor.
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    // Only the pointer is kept, so `name` must outlive the scope; every caller here passes a
    // string literal.
    const char* name_;
    std::string old_;
};

constexpr const char* kEdit = "code modMain 1 1\ntype \"' edited\"\n";

TEST(HostSession, QuitAtThePromptAsksBeforeChangedFilesAreLeft) {
    struct Case {
        const char* name;
        const char* afterQuit;  // what the user types at the question and after it
        bool saved;
        const char* shown;
    };
    // Each case quits after kEdit and answers the save question. With "cancel" the prompt goes on,
    // the echo runs, and the second quit is answered "no". With nothing typed the question meets
    // the end of input, which counts as Cancel; the session then ends anyway and lists the file
    // under "Not saved:".
    const Case cases[] = {
        {"no_leaves_the_files", "n\n", false, "-> No"},
        {"yes_saves_them", "y\n", true, "-> Yes"},
        {"cancel_stays_at_the_prompt", "cancel\necho still here\nquit\nno\n", false, "still here"},
        {"end_of_input_is_cancel_and_lists_them", "", false, "Not saved:"},
    };
    for (const auto& c : cases) {
        auto log = NewLog();
        // SampleCopy clears and recopies the folder, and each case has its own name, so a save in
        // one case cannot show up in the next.
        const auto dir = SampleCopy(std::string("quit-") + c.name);
        const std::string before = ReadBytes(dir / "modMain.bas");
        const HostRun r = Prompt(std::string(kEdit) + "quit\n" + c.afterQuit, dir, log);
        EXPECT_EQ(r.status, 0) << c.name << r.err;
        EXPECT_TRUE(Has(r.out, "Save changes to the following files?")) << c.name << r.out;
        EXPECT_TRUE(Has(r.out, (dir / "modMain.bas").string())) << c.name << r.out;
        EXPECT_TRUE(Has(r.out, c.shown)) << c.name << r.out;
        // The file's bytes differ from the copy read before the run exactly when the answer saved
        // them.
        EXPECT_EQ(ReadBytes(dir / "modMain.bas") != before, c.saved) << c.name;
        // Whatever the answer, Cancel and end of input included, the disconnect is the last event
        // the test add-in logs.
        EXPECT_EQ(log->back(), "disconnect 0") << c.name;
    }
}

// Ctrl-C pressed twice while a command goes on without listening ends the program as SIGTERM does:
// the suite stores its state (it disconnects), each changed file is kept as a recovery copy named on
// standard error, the file itself as it was, nothing more is run, and the status is 130.
TEST(HostSession, ASecondCtrlCInACommandEndsTheRunKeepingRecoveryCopies) {
    auto log = NewLog();
    const auto dir = SampleCopy("second-ctrl-c");
    const std::string before = ReadBytes(dir / "modMain.bas");
    // The echo and the quit after the busy menu command show that nothing queued after it runs
    // once the run is ended.
    const HostRun r = Prompt(std::string(kEdit) + "menu \"Tools > Busy\"\necho not reached\nquit\nn\n", dir, log);
    EXPECT_EQ(r.status, 130) << r.err;
    EXPECT_TRUE(Has(r.err, "Ctrl-C")) << r.err;
    EXPECT_FALSE(Has(r.out, "not reached")) << r.out;
    // Ending this way skips the save question a normal quit would ask.
    EXPECT_FALSE(Has(r.out, "Save changes")) << r.out;
    EXPECT_EQ(ReadBytes(dir / "modMain.bas"), before);
    // The recovery copy sits beside the changed file, named after it with ".recovered" appended.
    const fs::path copy = dir / "modMain.bas.recovered";
    ASSERT_TRUE(fs::exists(copy)) << r.err;
    // The copy holds the edited text, so it must differ from the untouched original.
    EXPECT_NE(ReadBytes(copy), before);
    // Each changed file is named on an indented line, with its recovery copy on a further-indented
    // line after "->".
    EXPECT_TRUE(Has(r.err, "ended by a second Ctrl-C; these files have changes that were not saved, kept as recovery "
                           "copies (1 file; the files themselves are as they were):\n  " +
                           (dir / "modMain.bas").string() + "\n    -> " + copy.string() + "\n"))
        << r.err;
    EXPECT_FALSE(Has(r.err, "lost")) << r.err;
    // The "busy" entry shows the menu command had started before the run was ended.
    EXPECT_NE(std::find(log->begin(), log->end(), "busy"), log->end());
    EXPECT_EQ(log->back(), "disconnect 0");
}

TEST(HostSession, TheEndOfInputAtAQuestionIsNeverYes) {
    auto log = NewLog();
    // The Yes/No box is asked with no more input: No (7), and the prompt ends.
    const HostRun r = Prompt("menu \"Tools > Greet\"\n", SampleCopy("eof-question"), log);
    EXPECT_EQ(r.status, 0) << r.err;
    // The log must be exactly this sequence: the greeting got the No answer, and nothing else ran
    // before the disconnect.
    const std::vector<std::string> want = {"connect 1", "startup complete", "greet 7", "disconnect 0"};
    EXPECT_EQ(*log, want);
}

TEST(HostSession, AFailedCommandAtThePromptIsReportedAndTheSessionStillEndsWell) {
    auto log = NewLog();
    // "shwo" is no known command; at the prompt it is reported on standard error and the next
    // command still runs.
    const HostRun prompt = Prompt("shwo windows\necho still here\nquit\n", SampleCopy("prompt-typo"), log);
    EXPECT_EQ(prompt.status, 0) << prompt.err;
    EXPECT_TRUE(Has(prompt.err, "unknown command \"shwo\"")) << prompt.err;
    EXPECT_TRUE(Has(prompt.out, "still here")) << prompt.out;

    // A script is a check: the same typo fails it.
    const HostRun script = RunScript("shwo windows\n", {Project(SampleCopy("script-typo"))}, log);
    // The same unknown command in a script fails the run with status 1, where the prompt above
    // ended with 0.
    EXPECT_EQ(script.status, 1);
}

TEST(HostSession, AnAddWithARefusedNameLeavesTheProjectAsItWas) {
    auto log = NewLog();
    // A name already in the project, that name in other letter case, and a name starting with a
    // digit are each refused with error 5.
    for (const char* name : {"modMain", "MODMAIN", "2bad"}) {
        // Each add is typed twice, so a second attempt after a refusal is checked too; "show
        // project" then shows whether any component such as Module1 was made in place of the
        // refused one.
        const HostRun r =
            Prompt(std::string("add module ") + name + "\nadd module " + name + "\nshow project\nquit\n",
                   SampleCopy("add-refused"), log);
        EXPECT_EQ(r.status, 0) << name << r.err;
        EXPECT_TRUE(Has(r.err, "error 5:")) << name << r.err;
        EXPECT_FALSE(Has(r.out, "Module1")) << name << r.out;
        // No save question at quit shows the refused adds changed nothing.
        EXPECT_FALSE(Has(r.out, "Save changes")) << name << r.out;
    }
}

TEST(HostSession, AScriptEndingWithChangedFilesListsThem) {
    auto log = NewLog();
    const auto dir = SampleCopy("script-unsaved");
    // quit ends the script before "echo not reached"; a script quitting with changed files still
    // ends with status 0 and lists them on standard error.
    const HostRun r = RunScript(std::string(kEdit) + "quit\necho not reached\n", {Project(dir)}, log);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(Has(r.out, "not reached"));
    EXPECT_TRUE(Has(r.err, "not saved")) << r.err;
    EXPECT_TRUE(Has(r.err, "  " + (dir / "modMain.bas").string())) << r.err;
    // Only changed files are listed; the untouched form file is not.
    EXPECT_FALSE(Has(r.err, "frmMain.frm")) << r.err;

    // After an explicit save no file is left to list.
    const HostRun saved = RunScript(std::string(kEdit) + "save\n", {Project(SampleCopy("script-saved"))}, log);
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_FALSE(Has(saved.err, "not saved")) << saved.err;
}

// Project > Remove of a component with typed, unsaved text asks first, as the IDE does for a changed
// file: Yes keeps the text in the file, No drops it, Cancel keeps the component; without an answer
// the script fails and nothing is removed.
TEST(HostSession, RemovingAComponentWithUnsavedTextAsksFirst) {
    struct Case {
        const char* answer;  // "" for none
        int status;
        bool removed;
        bool textInFile;
    };
    // The empty answer gives no "answer msgbox" line, so the Yes/No/Cancel box has nothing
    // scripted; the script then fails with status 1 and the component stays.
    const Case cases[] = {
        {"Yes", 0, true, true},
        {"No", 0, true, false},
        {"Cancel", 0, false, false},
        {"", 1, false, false},
    };
    auto log = NewLog();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const auto dir = SampleCopy(std::string("remove-unsaved-") + c.answer);
        // A non-empty answer becomes an "answer msgbox" line placed before the remove command it
        // answers.
        const std::string answer = *c.answer ? std::string("answer msgbox ") + c.answer + "\n" : "";
        const HostRun r = RunScript(std::string(kEdit) + answer + "remove component modMain\nshow project\n",
                                    {Project(dir)}, log);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (*c.answer) {
            EXPECT_TRUE(Has(r.out, "MsgBox [Microsoft Visual Basic] (Yes/No/Cancel): Save changes to the following "
                                   "files?"))
                << r.out;
            EXPECT_TRUE(Has(r.out, "modMain.bas")) << r.out;
            // The project listing still shows modMain with its file only when the component was
            // kept.
            EXPECT_EQ(Has(r.out, "    modMain (modMain.bas)\n"), !c.removed) << r.out;
        }
        // Only Yes writes the typed comment into the file; No drops it, and Cancel leaves it
        // unsaved in the component.
        EXPECT_EQ(Has(ReadBytes(dir / "modMain.bas"), "' edited"), c.textInFile);
        // A component kept with its text is listed at the end with the other unsaved files.
        EXPECT_EQ(Has(r.err, (dir / "modMain.bas").string()), !c.removed) << r.err;
    }
    // Without typed text nothing is asked.
    const HostRun quiet = RunScript("remove component modMain\nshow project\n", {Project(SampleCopy("remove-clean"))},
                                    log);
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_FALSE(Has(quiet.out, "Save changes")) << quiet.out;
}

TEST(HostSession, SaveOptionTakesTheScriptsAnswersForNewFiles) {
    auto log = NewLog();
    const auto dir = SampleCopy("save-new");
    const std::string file = (dir / "modNew.bas").string();
    // With --save the script's changes are saved when it ends; the "answer file" line gives the
    // path the new module's file dialog takes.
    const HostRun r = RunScript("add module modNew\nanswer file " + file + "\n", {"--save", Project(dir)}, log);
    EXPECT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_TRUE(Has(ReadBytes(file), "Attribute VB_Name = \"modNew\"")) << r.out;
    // The new module's file holds its VB_Name attribute, and the project file lists it.
    EXPECT_TRUE(Has(ReadBytes(dir / "StockList.vbp"), "modNew.bas")) << r.out;

    // Unanswered, the save says where the answer goes.
    const HostRun unanswered = RunScript("add module modNew\n", {"--save", Project(SampleCopy("save-new-2"))}, log);
    // Without an answer the save fails the run with status 1, and the message says the answer must
    // come before the script's end.
    EXPECT_EQ(unanswered.status, 1);
    EXPECT_TRUE(Has(unanswered.err, "quorvane: save: a file dialog needs an answer")) << unanswered.err;
    EXPECT_TRUE(Has(unanswered.err, "before its end")) << unanswered.err;
}

// Runs the real suite with its own settings file and data folder under `dir`.
HostRun Suite(const fs::path& dir, const std::string& script, const std::string& shippedFolder) {
    // XDG_DATA_HOME points the data folder at dir/data for this run only; EnvScope restores the
    // old value when Suite returns.
    EnvScope data("XDG_DATA_HOME", (dir / "data").string());
    // The app path names the folder holding the shipped database; it is reset to an empty string
    // after the run so later tests start without it.
    fso::SetAppPath(shippedFolder);
    std::istringstream in(script);
    std::ostringstream out, err;
    HostRun r;
    // "--settings" keeps settings in a file of the test's folder and "--script -" reads `script`
    // from `in`; unlike Prompt and RunScript this runs QuorvaneSuite, not the test add-in.
    r.status = host::RunHostProgram({"--settings", (dir / "settings.ini").string(), "--script", "-", Project(dir)},
                                    host::QuorvaneSuite(), in, out, err);
    fso::SetAppPath("");
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(HostSession, TheUsersCodeDatabaseIsMadeInTheDataFolderAndTheShippedOneStaysEmpty) {
    // The shipped database sits beside the test binaries; its bytes are read first so the test's
    // end can show they did not change.
    const std::string shipped = std::string(test_support::BinaryDir()) + "/Ziruduzoda.dov";
    const std::string shippedBytes = ReadBytes(shipped);
    struct Case {
        const char* name;
        std::string shippedFolder;
    };
    // In the first case the shipped folder holds the database, so the user's copy is made from it;
    // the second names a folder under the build tree with no database, so the copy must be made
    // afresh.
    const Case cases[] = {{"from_the_shipped_copy", test_support::BinaryDir()}, {"made_afresh", (fs::path(test_support::BinaryDir()) / "nothing-here").string()}};
    for (const auto& c : cases) {
        const auto dir = SampleCopy(std::string("userdb-") + c.name);
        const HostRun r = Suite(dir, "show settings Assistants\n", c.shippedFolder);
        EXPECT_EQ(r.status, 0) << c.name << r.err;
        const fs::path mine = dir / "data" / "quorvane" / "Ziruduzoda.dov";
        EXPECT_TRUE(fs::exists(mine)) << c.name;
        // The user's copy must be writable by its owner, whatever the shipped file's permissions.
        EXPECT_NE(fs::status(mine).permissions() & fs::perms::owner_write, fs::perms::none) << c.name;
        // "show settings Assistants" prints the stored CodeDbPath, which must name the data
        // folder's quorvane subfolder.
        EXPECT_TRUE(Has(r.out, "CodeDbPath=" + (dir / "data" / "quorvane").string())) << c.name << r.out;
    }
    EXPECT_EQ(ReadBytes(shipped), shippedBytes);
    // No write bit at all may be set on the shipped file after both runs.
    EXPECT_EQ(fs::status(shipped).permissions() & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write),
              fs::perms::none)
        << "the shipped database must stay read-only";
}

// The data folder gets its copy only when the suite looks for its database there: not when the
// settings store another folder, nor in a run whose add-ins never open a database.
TEST(HostSession, TheDataFolderIsLeftAloneWhenNothingLooksForTheDatabaseThere) {
    struct Case {
        const char* name;
        bool suite;          // the real suite (else the test add-in, which opens no database)
        bool storedFolder;   // CodeDbPath names a folder of the test's own
    };
    const Case cases[] = {{"another_folder_stored", true, true}, {"no_add_in_uses_it", false, false}};
    for (const auto& c : cases) {
        const auto dir = SampleCopy(std::string("userdb-unused-") + c.name);
        if (c.storedFolder) {
            fs::create_directories(dir / "db");
            // A copy of the shipped database, made writable by its owner, so the stored CodeDbPath
            // names a folder that really holds one.
            fs::copy_file(fs::path(test_support::BinaryDir()) / "Ziruduzoda.dov", dir / "db" / "Ziruduzoda.dov");
            fs::permissions(dir / "db" / "Ziruduzoda.dov", fs::perms::owner_write, fs::perm_options::add);
            std::ofstream(dir / "settings.ini") << "[Quorvane\\Assistants]\nCodeDbPath=" << (dir / "db").string() << "\n";
        }
        HostRun r;
        if (c.suite) {
            r = Suite(dir, "show settings Assistants\n", test_support::BinaryDir());
            // The stored folder is kept, not replaced by the data folder.
            EXPECT_TRUE(Has(r.out, "CodeDbPath=" + (dir / "db").string())) << c.name << r.out;
        } else {
            // The environment and app path are set as Suite sets them, so a data folder, if one
            // were made, would appear under dir/data; RunScript runs the test add-in, not the
            // suite.
            const EnvScope data("XDG_DATA_HOME", (dir / "data").string());
            fso::SetAppPath(test_support::BinaryDir());
            r = RunScript("show project\n", {"--settings", (dir / "settings.ini").string(), Project(dir)}, NewLog());
            fso::SetAppPath("");
        }
        EXPECT_EQ(r.status, 0) << c.name << r.err;
        EXPECT_FALSE(fs::exists(dir / "data")) << c.name;
    }
}

TEST(HostSession, QuestionsAtStartUpTakeTheScriptsLeadingAnswers) {
    const auto dir = SampleCopy("startup-answers");
    // The stored folder no longer holds the database: the suite asks for it as it connects.
    fs::create_directories(dir / "db");
    fs::copy_file(fs::path(test_support::BinaryDir()) / "Ziruduzoda.dov", dir / "db" / "Ziruduzoda.dov");
    fs::permissions(dir / "db" / "Ziruduzoda.dov", fs::perms::owner_write, fs::perm_options::add);
    // Settings whose CodeDbPath names dir/gone, a folder never created, while the database sits in
    // dir/db.
    const std::string gone = "[Quorvane\\Assistants]\nCodeDbPath=" + (dir / "gone").string() + "\n";

    // The settings are written before each run, so the second run starts from the missing folder
    // whatever the first run stored.
    std::ofstream(dir / "settings.ini") << gone;
    const HostRun unanswered = Suite(dir, "show project\n", test_support::BinaryDir());
    EXPECT_EQ(unanswered.status, 1);
    EXPECT_TRUE(Has(unanswered.err, "quorvane: start: a file dialog needs an answer: put \"answer file ...\" at the top "
                                    "of the script"))
        << unanswered.err;

    std::ofstream(dir / "settings.ini") << gone;
    const std::string answer = (dir / "db" / "Ziruduzoda.dov").string();
    // A comment line and a blank line before the answer still leave it among the script's leading
    // answers.
    const HostRun answered =
        Suite(dir, "# the database moved\nanswer file " + answer + "\n\nshow settings Assistants\n", test_support::BinaryDir());
    EXPECT_EQ(answered.status, 0) << answered.err;
    EXPECT_TRUE(Has(answered.out, "Locate the Code Database")) << answered.out;
    // After the answer the stored CodeDbPath names dir/db, the folder holding the answered file.
    EXPECT_TRUE(Has(answered.out, "CodeDbPath=" + (dir / "db").string())) << answered.out;
}

}  // namespace

namespace {

TEST(HostMessages, SayWhatIsWrongAndNamePathsAsWritten) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Each script must fail with status 1 and its message need only appear within standard error;
    // a relative path stays relative, and an index of twenty digits is reported as no control.
    const Case cases[] = {
        {"open /home/me/nothere.vbp\n", "cannot open \"/home/me/nothere.vbp\": there is no such file"},
        {"open nothere/x.vbp\n", "cannot open \"nothere/x.vbp\": "},
        {"code frmMain 999\n", "frmMain has 57 lines: line 999 is past its end"},
        {"code frmMain 1 1\nselect-text 58 1 200 1\n", "frmMain has 57 lines: line 200 is past its end"},
        {"focus \"Project - StockList\"\ntype x\n", "the project window has the focus, and typing there does nothing"},
        {"activate frmMain\ntype x\n", "a form designer has the focus"},
        {"rename control frmMain.txtName(99999999999999999999) x\n",
         "\"frmMain.txtName(99999999999999999999)\" is not a control"},
    };
    for (const auto& c : cases) {
        auto log = NewLog();
        const HostRun r = RunScript(c.script, {Project(SampleCopy("messages"))}, log);
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_TRUE(Has(r.err, c.message)) << c.script << "\n" << r.err;
        // No backslash may appear in any message, so each path is shown as it was written.
        EXPECT_FALSE(Has(r.err, "\\")) << c.script << "\n" << r.err;
    }
}

TEST(HostMessages, FilesThatDidNotLoadAreNamedAsWritten) {
    auto log = NewLog();
    const auto dir = SampleCopy("not-loaded");
    // With modFormat.bas deleted, that component does not load and the run fails with status 1.
    fs::remove(dir / "modFormat.bas");
    const HostRun r = RunScript("show project\n", {Project(dir)}, log);
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string missing = "File not found: '" + (dir / "modFormat.bas").string() + "'";
    // The error names the project, the project file's Module entry and the missing file's full
    // path.
    EXPECT_TRUE(Has(r.err, "not loaded: StockList: Module=modFormat; modFormat.bas: " + missing)) << r.err;
    EXPECT_FALSE(Has(r.err, "\\")) << r.err;
    // "show project" lists the same entry under an indented "Not loaded" heading.
    EXPECT_TRUE(Has(r.out, "  Not loaded\n    Module=modFormat; modFormat.bas: " + missing)) << r.out;
    EXPECT_FALSE(Has(r.out, "\\")) << r.out;
}

TEST(HostMessages, CommandsThatFindNothingToDoSaySo) {
    auto log = NewLog();
    const HostRun r = RunScript(
        "show code frmMain 500 600\n"
        "expect \"(no lines to show: frmMain has 57 lines)\"\n"
        "code frmMain 58 1\n"  // the empty line after the last is where the caret may go
        "menu \"Tools > Later\"\n"
        "expect \"(\"\"Tools > Later\"\" does nothing yet)\"\n",
        {Project(SampleCopy("nothing-to-do"))}, log);
    EXPECT_EQ(r.status, 0) << r.err << r.out;
}

TEST(HostCommandLine, OptionsTakeTheirValueEitherWayAndUnwritableSettingsStopTheStart) {
    auto log = NewLog();
    const auto dir = SampleCopy("options");
    std::ofstream(dir / "hello.qvs") << "echo hello\n";
    std::ofstream(dir / "linked.ini") << "[Quorvane\\Settings]\nBackup=1\n";
    // The hard link gives linked.ini a second name, which the settings option refuses.
    fs::create_hard_link(dir / "linked.ini", dir / "dotfiles.ini");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* out;
        const char* err;
    };
    // Option errors end with status 2 before any script runs; a value may follow "=" or come as
    // the next argument, and a settings file that does not yet exist, such as s.ini, is accepted.
    const Case cases[] = {
        {{"--version"}, 0, "quorvane 3.0\n", ""},
        {{"--help"}, 0, "usage: quorvane [options] [PROJECT.vbp|GROUP.vbg ...]", ""},
        {{"--script=" + (dir / "hello.qvs").string(), Project(dir)}, 0, "hello\n", ""},
        {{"--script", (dir / "hello.qvs").string()}, 0, "hello\n", ""},
        {{"--settings=" + (dir / "s.ini").string(), "--script", (dir / "hello.qvs").string()}, 0, "hello\n", ""},
        {{"--settings", (dir / "ReadMe.txt" / "s.ini").string()}, 2, "", "cannot be written"},
        {{"--settings", dir.string()}, 2, "", "is a folder; name a regular file"},
        {{"--settings", (dir / "linked.ini").string()}, 2, "", "has other names (hard links)"},
        {{"--save=yes"}, 2, "", "--save takes no value"},
        {{"--script="}, 2, "", "--script needs a file name"},
    };
    for (const auto& c : cases) {
        // The input is empty; these runs take no commands from it.
        std::istringstream in;
        std::ostringstream out, err;
        const int status = host::RunHostProgram(c.args, host_test::TestSuite(log), in, out, err);
        EXPECT_EQ(status, c.status) << c.args[0] << err.str();
        EXPECT_TRUE(Has(out.str(), c.out)) << c.args[0] << out.str();
        EXPECT_TRUE(Has(err.str(), c.err)) << c.args[0] << err.str();
    }
}

TEST(HostCommandLine, QuitIsACommandScriptsMayUseAndHelpLists) {
    auto log = NewLog();
    // "help" must list quit, "help quit" must describe it with "leave", and quit stops the script
    // before the echo.
    const HostRun r = RunScript("help\nexpect \"  quit \"\nhelp quit\nexpect \"leave\"\nquit\necho not reached\n",
                                {Project(SampleCopy("quit"))}, log);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(Has(r.out, "not reached"));
}

}  // namespace
