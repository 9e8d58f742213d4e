// The program: its command line, the import without a window, and the window run from a script.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "CarryoverFixture.h"
#include "carryover/CarryoverProgram.h"
#include "tests/support/EarlierSchemaFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FullFileSystem.h"
#include "tests/support/SqliteShell.h"

namespace {

using carryover_test::Buffers;
using dao::Value;

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
using carryover_test::Macros;

class CarryoverProgramTest : public carryover_test::CarryoverTest {
protected:
    int Run(std::vector<std::string> args, const std::string& input = "") {
        std::istringstream in(input);
        std::ostringstream o, e;
        const int status = carryover::RunCarryover(args, in, o, e);
        out = o.str();
        err = e.str();
        return status;
    }
    std::string out, err;
};

TEST_F(CarryoverProgramTest, BadCommandLinesAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"--to"},
        {"--from-settings"},
        {"--from-settings", "--from-db", "x", "--to", "y"},
        {"--to", "y"},
        {"--from-settings", "--to", "y", "--yes", "--no"},
        {"--from-settings", "--to", "y", "--script", "s"},
        {"--bogus"},
    };
    for (const auto& args : cases) EXPECT_EQ(Run(args), 2) << args[0];
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.find("--from-db FOLDER"), std::string::npos);
}

TEST_F(CarryoverProgramTest, ImportsFromTheOldSettingsWithoutAWindow) {
    const auto db = Database("db", [](test_support::CodeDbBuilder& b) { b.Macro(65, "old", true); });
    Old("65", "new");
    Old("Use65", "1");
    Old("AdditionalCPBuffer2", "two");
    EXPECT_EQ(Run({"--from-settings", "--to", db}), 0) << err;
    EXPECT_NE(out.find("  differing code of Ctrl+Shift+A: kept (no --yes)"), std::string::npos) << out;
    EXPECT_NE(out.find("  kept Ctrl+Shift+A\n"), std::string::npos);
    EXPECT_NE(out.find("  added buffer 2\n"), std::string::npos);
    EXPECT_NE(out.find("macro definitions: 0 added, 0 replaced, 0 unchanged, 1 kept, 0 skipped\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("copy-and-paste buffers: 1 added, 0 replaced"), std::string::npos) << out;
    EXPECT_NE(out.find("Finished importing\n"), std::string::npos);
    EXPECT_EQ(Macros(db).at(65).code, dao::Value("old"));
    EXPECT_EQ(Buffers(db).at(2), dao::Value("two"));

    EXPECT_EQ(Run({"--from-settings", "--to", db, "--yes"}), 0) << err;
    EXPECT_EQ(Macros(db).at(65).code, dao::Value("new"));
    EXPECT_NE(out.find("  replaced Ctrl+Shift+A\n"), std::string::npos);
}

TEST_F(CarryoverProgramTest, AnEmptyOldValueLeavesTheTargetAsItIsAndCountsNothing) {
    const auto db = Database("db", [](test_support::CodeDbBuilder& b) { b.Buffer(3, "mine"); });
    Old("AdditionalCPBuffer2", "two");
    Old("AdditionalCPBuffer3", "");
    EXPECT_EQ(Run({"--from-settings", "--to", db}), 0) << err;
    EXPECT_EQ(out.find("buffer 3"), std::string::npos) << out;
    EXPECT_NE(out.find("copy-and-paste buffers: 1 added, 0 replaced, 0 unchanged, 0 kept, 0 skipped\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("macro definitions: 0 added, 0 replaced, 0 unchanged, 0 kept, 0 skipped\n"), std::string::npos)
        << out;
    EXPECT_EQ(Buffers(db).at(3), dao::Value("mine"));
    EXPECT_EQ(Buffers(db).size(), 2u);
    EXPECT_TRUE(Macros(db).empty());
}

TEST_F(CarryoverProgramTest, NoOldSettingsIsNothingToImport) {
    const auto db = Database("db");
    registry::SaveSetting("Quorvane", "Assistants", "CodeDbPath", db);  // other settings are no old ones
    EXPECT_EQ(Run({"--from-settings", "--to", db}), 2);
    EXPECT_NE(err.find("nothing to import"), std::string::npos) << err;
    EXPECT_NE(err.find("\"" + registry::SettingsFilePath() + "\" holds no old settings"), std::string::npos) << err;
    EXPECT_EQ(out.find("Finished importing"), std::string::npos) << out;
    EXPECT_TRUE(Macros(db).empty());
    EXPECT_TRUE(Buffers(db).empty());

    Old("Use66", "1");  // one old setting is enough to import
    EXPECT_EQ(Run({"--from-settings", "--to", db}), 0) << err;
}

TEST_F(CarryoverProgramTest, TheSummarySaysWhyRowsWereSkipped) {
    const auto db = Database("db");
    const auto source = Database("source", [](test_support::CodeDbBuilder& b) {
        b.Macro(-5, "' x", true).Macro(32767, "' y", true).Macro(66, "' B", true).Buffer(99, "b");
    });
    EXPECT_EQ(Run({"--from-db", source, "--to", db}), 0) << err;
    EXPECT_NE(out.find("  skipped key -5 (key outside the hot keys)\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("added key -5"), std::string::npos) << out;
    EXPECT_NE(out.find("macro definitions: 1 added, 0 replaced, 0 unchanged, 0 kept, 2 skipped "
                       "(2: key outside the hot keys)\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("copy-and-paste buffers: 0 added, 0 replaced, 0 unchanged, 0 kept, 1 skipped "
                       "(1: buffer number outside 0 to 9)\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(Macros(db).size(), 1u);
}

// The source is only read: a file of an earlier version stays as it is (no upgrade, no copy),
// while the target, about to be written, is upgraded.
TEST_F(CarryoverProgramTest, AnEarlierSourceIsReadAsItIs) {
    const auto source = Folder("source");
    const std::string file = test_support::MakeEarlierCodeDb(source);
    const std::string before = FileBytes(file);
    const auto target = Folder("target");
    test_support::MakeEarlierCodeDb(target);
    EXPECT_EQ(Run({"--from-db", source, "--to", target}), 0) << err;
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(source), std::filesystem::directory_iterator()), 1);
    EXPECT_TRUE(std::filesystem::exists(target + "/Ziruduzoda.dov.bak"));
    EXPECT_EQ(Buffers(target).at(0), dao::Value("buffer zero"));
}

TEST_F(CarryoverProgramTest, FoldersThatMakeNoImportAndFailuresGiveTheirStatus) {
    const auto db = Database("db");
    EXPECT_EQ(Run({"--from-settings", "--to", Folder("none")}), 2);
    EXPECT_EQ(Run({"--from-settings", "--to", ""}), 2) << "an empty folder is no folder";
    EXPECT_EQ(Run({"--from-db", Folder("none"), "--to", db}), 2);
    EXPECT_EQ(Run({"--from-db", db + "/", "--to", db}), 2);
    EXPECT_NE(err.find("the same 'Ziruduzoda.dov' file"), std::string::npos);

    // A source row that cannot be read ends the import; the pass before it stays.
    const auto source = Database("source", [](test_support::CodeDbBuilder& b) {
        b.Macro(65, "A", true).Buffer(0, "b0").Buffer(1, dao::Value());
    });
    EXPECT_EQ(Run({"--from-db", source, "--to", db}), 1);
    EXPECT_NE(err.find("carryover: error 94: Invalid use of Null"), std::string::npos) << err;
    EXPECT_NE(err.find("(copy-and-paste buffers: not stored; categories: not stored; code pieces: not stored)"),
              std::string::npos)
        << err;
    EXPECT_NE(out.find("copy-and-paste buffers: 1 added, 0 replaced, 0 unchanged, 0 kept, 0 skipped - not stored"),
              std::string::npos)
        << out;
    EXPECT_EQ(Macros(db).size(), 1u);
    EXPECT_TRUE(Buffers(db).empty());
}

TEST_F(CarryoverProgramTest, AScriptDrivesTheWindowAndAnswersItsQuestions) {
    const auto db = Database("db", [](test_support::CodeDbBuilder& b) { b.Macro(66, "old B", true); });
    const auto source = Database("source", [](test_support::CodeDbBuilder& b) {
        b.Macro(66, "new B", true).Category("Strings").Piece(1, "Trim", "code");
    });
    const std::string script =
        "show\n"
        "expect optSource(0) OptionButton: (o)\n"
        "click optSource(1)\n"
        "set txtPathS \"" + source + "\"\n"
        "set txtPath \"" + db + "\"\n"
        "show\n"
        "expect \"This folder contains a 'Ziruduzoda.dov' file.\"\n"
        "answer dialog FConfirm click cmdChoice(0)\n"
        "click cmdStart\n"
        "expect corresponding to the <Ctrl+Shift+B> key with:\n"
        "expect Finished importing\n"
        "click cmdCancel\n";
    EXPECT_EQ(Run({"--script", "-"}, script), 0) << err << out;
    EXPECT_EQ(Macros(db).at(66).code, dao::Value("new B"));
    EXPECT_EQ(carryover_test::Pieces(db).at("Strings/Trim"), dao::Value("code"));
    EXPECT_EQ(registry::GetSetting("Quorvane", "Carryover", "LastOption"), "0");
}

// An import that found no row to copy (an empty source database, no old settings) says so, in the
// window and on the command line, and never that it finished importing.
TEST_F(CarryoverProgramTest, NothingToImportIsNotAFinishedImport) {
    const auto db = Database("db");
    const auto source = Database("source");
    const std::string nothing = "There was nothing to import: '" + source + "/Ziruduzoda.dov' holds no macro "
                                "definitions, copy-and-paste buffers, categories or code pieces.";
    const std::string start = "set txtPath \"" + db + "\"\nclick cmdStart\n";
    struct Case {
        const char* name;
        std::string script;
        std::string says;
    } cases[] = {
        {"window, another database", "click optSource(1)\nset txtPathS \"" + source + "\"\n" + start, nothing},
        {"window, old settings", "click optSource(0)\n" + start,
         "There was nothing to import: the settings hold no macro definitions or copy-and-paste buffers of the "
         "suite."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run({"--script", "-"}, c.script + "click cmdCancel\n"), 0) << err << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_EQ(out.find("Finished importing"), std::string::npos) << out;
    }
    EXPECT_EQ(Run({"--from-db", source, "--to", db}), 0) << err;
    EXPECT_NE(out.find(nothing), std::string::npos) << out;
    EXPECT_EQ(out.find("Finished importing"), std::string::npos) << out;
    EXPECT_TRUE(Macros(db).empty());
}

TEST_F(CarryoverProgramTest, AScriptFailsAtAnUnansweredQuestionOrAFalseExpectation) {
    const auto db = Database("db", [](test_support::CodeDbBuilder& b) { b.Macro(65, "old", true); });
    Old("65", "new");
    const std::string unanswered = "set txtPath \"" + db + "\"\nclick cmdStart\n";
    EXPECT_EQ(Run({"--script", "-"}, unanswered), 1);
    EXPECT_NE(err.find("<stdin>:2: the dialog FConfirm needs an answer"), std::string::npos) << err;
    EXPECT_EQ(Run({"--script", "-"}, "expect nothing like this\n"), 1);
    EXPECT_EQ(Run({"--script", "-"}, "answer msgbox Retry\n"), 1) << "an answer left unused";
}

TEST_F(CarryoverProgramTest, TheInteractiveWindowAsksAtThePrompt) {
    const auto db = Database("db", [](test_support::CodeDbBuilder& b) { b.Macro(65, "old", true); });
    Old("65", "new");
    const std::string typed = "set txtPath \"" + db + "\"\nclick cmdStart\nclick cmdChoice(1)\nclick cmdCancel\n";
    EXPECT_EQ(Run({}, typed), 0) << err;
    EXPECT_NE(out.find("carryover> "), std::string::npos);
    EXPECT_NE(out.find("FConfirm> "), std::string::npos);
    EXPECT_EQ(Macros(db).at(65).code, dao::Value("old"));
}

// The window asks about differing code while another program (the stock sqlite3 tool) writes into
// the same target: nothing of the target is held during the question, so the other program's write
// goes through at once, and both it and the import are stored.
TEST_F(CarryoverProgramTest, NoTransactionWaitsOnTheQuestion) {
    const auto db = Database("db", [](test_support::CodeDbBuilder& b) { b.Macro(65, "old", true); });
    Old("65", "new");
    test_support::ChildProcess window("carryover", test_support::ChildProcess::OnStreams([](std::istream& in, std::ostream& out) {
        return carryover::RunCarryover({}, in, out, out);
    }));
    window.Send("set txtPath \"" + db + "\"\nclick cmdStart\n");
    ASSERT_TRUE(window.WaitFor("FConfirm> ")) << window.Output();

    test_support::SqliteShell other(db + "/Ziruduzoda.dov");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(other.Run("INSERT INTO CPBuffers (Key, Code) VALUES (7, 'theirs');"), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "the other program waited";

    window.Send("click cmdChoice(0)\nclick cmdCancel\n");
    EXPECT_EQ(window.Finish(), 0) << window.Output();
    EXPECT_EQ(Macros(db).at(65).code, dao::Value("new"));
    EXPECT_EQ(Buffers(db).at(7), dao::Value("theirs"));
}

// Another program (the stock sqlite3 tool) holds the target for writing through the whole import:
// the window's import is refused, and the run fails as the one without the window does, whether the
// user stops at the error box or lets it go on past every box.  Its last box and standard error name
// the passes that were not stored.
TEST_F(CarryoverProgramTest, AnImportTheTargetRefusesFailsTheWindowsRun) {
    const struct {
        const char* name;
        std::string answers;
        std::vector<std::string> named;
    } cases[] = {
        {"abort", "answer msgbox Abort\n",
         {"stopped before it was finished", "macro definitions: not stored", "copy-and-paste buffers: not stored"}},
        // The macro pass has no row: without its transaction it loses nothing.  The buffer's write
        // was let go too: nothing of that pass was stored.
        {"ignore", "answer msgbox Ignore\nanswer msgbox Ignore\nanswer msgbox Ignore\n",
         {"did not store everything", "copy-and-paste buffers: not stored (1 step failed)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto db = Database(std::string("db-") + c.name);
        Old("AdditionalCPBuffer2", "two");
        test_support::SqliteShell other(db + "/Ziruduzoda.dov");
        ASSERT_EQ(other.Run("BEGIN IMMEDIATE;"), "");
        const std::string script = "click optSource(0)\nset txtPath \"" + db + "\"\n" + c.answers +
                                   "click cmdStart\nexpect Error 3218: Could not update; currently locked.\n"
                                   "click cmdCancel\n";
        EXPECT_EQ(Run({"--script", "-"}, script), 1) << err << out;
        EXPECT_EQ(out.find("Finished importing"), std::string::npos) << out;
        const std::string file = db + "/Ziruduzoda.dov";
        EXPECT_NE(err.find("carryover: The import into '" + file + "' " + c.named[0] + ": "), std::string::npos)
            << err;
        const auto lastBox = out.rfind("MsgBox [Carryover] (OK): The import into '" + file + "' " + c.named[0] + ":");
        ASSERT_NE(lastBox, std::string::npos) << out;
        for (std::size_t i = 1; i < c.named.size(); ++i) {
            EXPECT_NE(err.find(c.named[i]), std::string::npos) << err;
            EXPECT_NE(out.find("\n    " + c.named[i] + "\n", lastBox), std::string::npos) << out;
        }
        other.Run("ROLLBACK;");
        EXPECT_TRUE(Buffers(db).empty());
    }
}

// A sound code database in write-ahead-log mode on a disk with no room left for its log: as the
// source it is read as it is; as the target it is refused for what it is, a full disk.  Neither
// opening leaves anything beside the file.
TEST_F(CarryoverProgramTest, AWriteAheadLogDatabaseOnAFullDisk) {
    const auto full = Database("full", [](test_support::CodeDbBuilder& b) { b.Macro(66, "' B", true); });
    {
        test_support::SqliteShell wal(full + "/Ziruduzoda.dov");
        ASSERT_EQ(wal.Run("PRAGMA journal_mode=WAL;"), "wal\n");
    }
    const auto db = Database("db");
    Old("AdditionalCPBuffer2", "two");
    constexpr int kCannotTest = 77;
    test_support::ChildProcess child(
        "carryover on a full disk", test_support::ChildProcess::OnStreams([&](std::istream& in, std::ostream& out) {
            if (!test_support::MakeFullFileSystem(full)) return kCannotTest;
            const int from = carryover::RunCarryover({"--from-db", full, "--to", db}, in, out, out);
            const int into = carryover::RunCarryover({"--from-settings", "--to", full}, in, out, out);
            out << "statuses " << from << " " << into << "\nleft in the folder:\n"
                << test_support::FolderNames(full);
            return 0;
        }));
    const int status = child.Finish();
    const std::string& output = child.Output();
    if (status == kCannotTest) GTEST_SKIP() << "no process here may make a file system of its own";
    EXPECT_NE(output.find("statuses 0 1\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Not enough space on disk (No space left on device)."), std::string::npos) << output;
    EXPECT_EQ(output.find("Unrecognized database format"), std::string::npos) << output;
    EXPECT_NE(output.find("left in the folder:\nZiruduzoda.dov\nfiller\n"), std::string::npos) << output;
    EXPECT_EQ(Macros(db).at(66).code, dao::Value("' B"));
}

// Rows another program left in the write-ahead log would be missed by reading the file alone: the
// source is refused with the system's reason, and that log is left as it was.
TEST_F(CarryoverProgramTest, ALogWithRowsOnAFullDiskIsRefusedAndKept) {
    const auto full = Folder("full");
    const auto db = Database("db");
    {
        const auto other = Database("other");
        test_support::SqliteShell wal(other + "/Ziruduzoda.dov");
        ASSERT_EQ(wal.Run("PRAGMA journal_mode=WAL;\nPRAGMA wal_autocheckpoint=0;\n"
                          "INSERT INTO MacroDefs (Key, Code, Enabled) VALUES (66, 'logged', 1);"),
                  "wal\n0\n");
        for (const char* name : {"Ziruduzoda.dov", "Ziruduzoda.dov-wal"})
            std::filesystem::copy_file(other + "/" + name, full + "/" + name);
    }
    const std::string log = FileBytes(full + "/Ziruduzoda.dov-wal");
    ASSERT_FALSE(log.empty());
    constexpr int kCannotTest = 77;
    test_support::ChildProcess child(
        "carryover on a full disk", test_support::ChildProcess::OnStreams([&](std::istream& in, std::ostream& out) {
            if (!test_support::MakeFullFileSystem(full)) return kCannotTest;
            const int status = carryover::RunCarryover({"--from-db", full, "--to", db}, in, out, out);
            out << "status " << status << "\nthe log " << (FileBytes(full + "/Ziruduzoda.dov-wal") == log ? "kept" : "changed")
                << "\nleft in the folder:\n" << test_support::FolderNames(full);
            return 0;
        }));
    const int status = child.Finish();
    const std::string& output = child.Output();
    if (status == kCannotTest) GTEST_SKIP() << "no process here may make a file system of its own";
    EXPECT_NE(output.find("status 1\nthe log kept\n"), std::string::npos) << output;
    EXPECT_NE(output.find("error 3051: Cannot open the file '" + full +
                          "/Ziruduzoda.dov': its write-ahead log cannot be read beside it (No space left on device)."),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("left in the folder:\nZiruduzoda.dov\nZiruduzoda.dov-wal\nfiller\n"), std::string::npos)
        << output;
    EXPECT_TRUE(Macros(db).empty());
}

// A code database the user may not read, as the source and as the target: refused with the system's
// reason, never as a file that is not there, and without the import's inner step number.
TEST_F(CarryoverProgramTest, ADatabaseTheUserMayNotReadIsRefusedWithTheSystemsReason) {
    const auto source = Database("source", [](test_support::CodeDbBuilder& b) { b.Macro(66, "' B", true); });
    const auto target = Database("target");
    // Everything the test made is anyone's, but the one file, which no one may read.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.Path()))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::all, std::filesystem::perm_options::add);
    std::filesystem::permissions(dir_.Path(), std::filesystem::perms::all, std::filesystem::perm_options::add);
    for (const auto& unreadable : {source, target}) {
        SCOPED_TRACE(unreadable);
        const std::string file = unreadable + "/Ziruduzoda.dov";
        std::filesystem::permissions(file, std::filesystem::perms::none);
        constexpr int kCannotTest = 77;
        test_support::ChildProcess child(
            "carryover as a user who may not read the database",
            test_support::ChildProcess::OnStreams([&](std::istream& in, std::ostream& out) {
                // Root reads anything: as root the tool runs as the unprivileged user "nobody".
                if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                    return kCannotTest;
                if (::access(file.c_str(), R_OK) == 0) return kCannotTest;
                return carryover::RunCarryover({"--from-db", source, "--to", target}, in, out, out);
            }));
        const int status = child.Finish();
        std::filesystem::permissions(file, std::filesystem::perms::all);
        const std::string& output = child.Output();
        if (status == kCannotTest) GTEST_SKIP() << "no user here is kept from reading a file";
        EXPECT_EQ(status, 1) << output;
        EXPECT_NE(output.find("carryover: error 3051: Cannot open the file '" + file + "' (" + std::strerror(EACCES) +
                              ").\n"),
                  std::string::npos)
            << output;
        EXPECT_EQ(output.find("Could not find file"), std::string::npos) << output;
        EXPECT_EQ(output.find("(at line"), std::string::npos) << output;
    }
    EXPECT_TRUE(Macros(target).empty());
}

// Each refusal says what is true of what the user named: a file where an option belongs, a script
// that is not there, a folder that does not exist, a link whose target has gone, an emptied
// database, and an import stopped before anything was stored.
TEST_F(CarryoverProgramTest, EachRefusalSaysItsOwnReason) {
    const auto db = Database("db");
    const std::string gone = dir_.Path() + "/gone";
    const auto dangling = Folder("dangling");
    std::filesystem::create_symlink(gone + "/Ziruduzoda.dov", dangling + "/Ziruduzoda.dov");
    const auto emptied = Database("emptied");
    std::filesystem::resize_file(emptied + "/Ziruduzoda.dov", 0);
    // The first row of the first pass cannot be read: the import stops with nothing stored.
    const auto unreadable = Database("unreadable", [](test_support::CodeDbBuilder& b) { b.Macro(65, Value(), true); });
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string said;
        std::string notSaid;
    };
    const Case cases[] = {
        {{"import.cvs"}, 2, "carryover: \"import.cvs\" is no option: name a script with --script FILE", "unknown option"},
        {{"--bogus"}, 2, "carryover: unknown option \"--bogus\"", ""},
        {{"--script", gone + ".cvs"}, 2, "cannot read the script \"" + gone + ".cvs\": it does not exist\n", ""},
        {{"--from-settings", "--to", gone}, 2, "the target folder \"" + gone + "\" does not exist\n", "contain"},
        {{"--from-db", gone, "--to", db}, 2, "the source folder \"" + gone + "\" does not exist\n", "contain"},
        {{"--from-db", dangling, "--to", db}, 2,
         "holds the symbolic link " + dangling + "/Ziruduzoda.dov to " + gone + "/Ziruduzoda.dov, which does not exist",
         "contain"},
        {{"--from-settings", "--to", emptied}, 2, "holds an empty 'Ziruduzoda.dov' (0 bytes), which is no code database",
         "error"},
        {{"--from-settings", "--to", Folder("bare")}, 2, "does not contain a 'Ziruduzoda.dov' file", ""},
        {{"--from-db", unreadable, "--to", db}, 1,
         "the import stopped; nothing was stored (macro definitions: not stored; copy-and-paste buffers: not stored;",
         "reported above as stored"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        EXPECT_EQ(Run(c.args), c.status) << err;
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        if (!c.notSaid.empty()) {
            EXPECT_EQ(err.find(c.notSaid), std::string::npos) << err;
        }
    }
    EXPECT_TRUE(Macros(db).empty());
}

// As an ordinary user: a code database in a folder the user may not search is there, and is never
// called missing; the default settings folder the user may not make says so.
TEST_F(CarryoverProgramTest, WhatTheUserMayNotReachIsSaidWithTheSystemsReason) {
    const auto db = Database("db");
    const auto shut = Database("shut");
    const std::string locked = Folder("locked");
    // Everything the test made is anyone's, but the folder nobody may search and the one nobody may
    // write in.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.Path()))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::all, std::filesystem::perm_options::add);
    std::filesystem::permissions(dir_.Path(), std::filesystem::perms::all, std::filesystem::perm_options::add);
    using std::filesystem::perms;
    std::filesystem::permissions(shut, perms::owner_read | perms::owner_write | perms::group_read |
                                           perms::group_write | perms::others_read | perms::others_write);
    std::filesystem::permissions(locked, perms::owner_all | perms::group_read | perms::group_exec |
                                             perms::others_read | perms::others_exec);
    struct Case {
        std::vector<std::string> args;
        bool defaultSettings;
        int status;
        std::string said;
    };
    const Case cases[] = {
        {{"--from-db", shut, "--to", db}, false, 2,
         "the source folder \"" + shut + "\" cannot be searched by this user (" + std::strerror(EACCES) + ")"},
        {{"--from-settings", "--to", shut}, false, 2,
         "the target folder \"" + shut + "\" cannot be searched by this user (" + std::strerror(EACCES) + ")"},
        {{"--script", "-"}, true, 1,
         "The settings file " + locked + "/config/quorvane/settings.ini cannot be written: its folder " + locked +
             "/config/quorvane cannot be made (" + std::strerror(EACCES) + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        constexpr int kCannotTest = 77;
        test_support::ChildProcess child(
            "carryover as an ordinary user", test_support::ChildProcess::OnStreams([&](std::istream& in, std::ostream& out) {
                // Root reaches anything: as root the tool runs as the unprivileged user "nobody".
                if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                    return kCannotTest;
                if (::access((shut + "/Ziruduzoda.dov").c_str(), F_OK) == 0) return kCannotTest;
                if (c.defaultSettings) {
                    registry::SetSettingsFilePath("");
                    ::unsetenv("QUORVANE_SETTINGS");
                    ::setenv("XDG_CONFIG_HOME", (locked + "/config").c_str(), 1);
                    ::setenv("XDG_DATA_HOME", (locked + "/data").c_str(), 1);
                }
                return carryover::RunCarryover(c.args, in, out, out);
            }));
        if (c.defaultSettings) child.Send("set txtPath \"" + db + "\"\nanswer msgbox Ignore\nclick cmdStart\n");
        const int status = child.Finish();
        if (status == kCannotTest) {
            GTEST_SKIP() << "no user here is kept from searching a folder (not root, and no other user to run as)";
        }
        EXPECT_EQ(status, c.status) << child.Output();
        EXPECT_NE(child.Output().find(c.said), std::string::npos) << child.Output();
        EXPECT_EQ(child.Output().find("does not contain"), std::string::npos) << child.Output();
        EXPECT_EQ(child.Output().find("No such file"), std::string::npos) << child.Output();
    }
    std::filesystem::permissions(shut, perms::all);
    EXPECT_TRUE(Macros(db).empty());
}

TEST_F(CarryoverProgramTest, ThePromptTakesTheCommandsQuorvanesDoes) {
    EXPECT_EQ(Run({"--version"}), 0) << err;
    EXPECT_EQ(out.rfind("carryover ", 0), 0u) << out;

    // A typing mistake at the prompt is reported by name, and the session still ends well.
    EXPECT_EQ(Run({}, "hlep\nhelp\nhelp quit\nquit\n"), 0) << err;
    EXPECT_NE(err.find("unknown command \"hlep\" (\"help\" lists them)"), std::string::npos) << err;
    for (const char* line : {"  answer      answer the next question", "  expect-not  fail if", "  quit        leave"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    EXPECT_NE(out.find("quit\n  leave"), std::string::npos) << out;

    // A script ends at "quit"; a mistake fails it.
    EXPECT_EQ(Run({"--script", "-"}, "quit\necho not reached\n"), 0) << err;
    EXPECT_EQ(out.find("not reached"), std::string::npos) << out;
    EXPECT_EQ(Run({"--script", "-"}, "hlep\n"), 1);
    EXPECT_NE(err.find("<stdin>:1: unknown command"), std::string::npos) << err;
}

}  // namespace
