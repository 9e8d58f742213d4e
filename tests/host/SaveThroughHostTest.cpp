// What a save keeps of the suite's state (the project's companion file), driven through `quorvane`:
// every save stores it when it changed, also one with no file to write, and says "saved" only when
// it was stored; and what a save that cannot write says of why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CoreThroughHostSupport.h"
#include "HostTestSupport.h"
#include "SecondProgram.h"
#include "host/HostProgram.h"
#include "host/QuorvaneSuite.h"

namespace {

using corehost::CoreFolder;
using corehost::RunResult;
using host_test::Has;
using host_test::SecondProgram;

namespace fs = std::filesystem;

const char* const kAddTask =
    "menu \"Quorvane > Task List\"\n"
    "answer popup \"New Task\"\n"
    "answer dialog FTaskEdit set txtName \"Print report\" ; click cmdStart\n"
    "rightclick \"Task List\" --empty\n";

// A task added, then a save with no file changed: the companion file holds the task as soon as the
// save says so, while the program still runs (a kill, a crash or a power loss then loses nothing).
TEST(SaveThroughHost, ASaveWithNothingToWriteStoresTheStateThatChanged) {
    const char* const saves[] = {"save\n", "save --all\n", "save Billing\n", "menu \"File > Save Project\"\n"};
    int n = 0;
    for (const char* save : saves) {
        SCOPED_TRACE(save);
        CoreFolder folder("save-nothing-" + std::to_string(n++));
        folder.Settings("[AutoSave]\nEnabled=0\n");
        SecondProgram q({"--settings", folder.Path("settings.ini"), "--script", "-", folder.Vbp()},
                        host::QuorvaneSuite());
        q.Run(std::string(kAddTask) + save, "after-the-save");
        const std::string stored = folder.Read("Billing.qvi");
        EXPECT_TRUE(Has(stored, "Print report")) << stored << q.Output();
        EXPECT_EQ(q.Finish(""), 0) << q.Output();
    }
}

// What stands where the companion file goes and cannot take the state (a folder, a FIFO, a link,
// which is never written through nor replaced): a save after a task was added fails on standard
// error, naming the file and why, and the script stops there.  With nothing new to store the same
// save is saved.
TEST(SaveThroughHost, ASaveThatCannotStoreTheStateFails) {
    struct Case {
        const char* name;
        void (*make)(const std::string& file);
        const char* why;
    };
    const Case cases[] = {
        {"folder", [](const std::string& f) { fs::create_directory(f); }, "is not a regular file"},
        {"fifo", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "is not a regular file"},
        {"link", [](const std::string& f) { fs::create_symlink(fs::path(f).parent_path() / "elsewhere.txt", f); },
         "is a symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFolder folder(std::string("save-unstored-") + c.name);
        folder.Settings("[AutoSave]\nEnabled=0\n");
        folder.Write("elsewhere.txt", "the user's\n");
        c.make(folder.Path("Billing.qvi"));
        const auto type = fs::symlink_status(folder.Path("Billing.qvi")).type();

        const RunResult quiet = folder.Quorvane("save\n");
        EXPECT_EQ(quiet.status, 0) << quiet.err;
        EXPECT_TRUE(Has(quiet.out, "saved\n")) << quiet.out;

        const RunResult r = folder.Quorvane(std::string(kAddTask) + "save\necho not-reached\n");
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_TRUE(Has(r.err, folder.Path("Billing.qvi") + " " + c.why)) << r.err;
        EXPECT_TRUE(Has(r.err, "not stored")) << r.err;
        EXPECT_FALSE(Has(r.out, "saved\n")) << r.out;
        EXPECT_FALSE(Has(r.out, "not-reached")) << r.out;
        EXPECT_EQ(fs::symlink_status(folder.Path("Billing.qvi")).type(), type);
        EXPECT_EQ(folder.Read("elsewhere.txt"), "the user's\n");
    }
}

// A file the system refuses to write is named with the system's reason.  (The tests may run as
// root, whom a read-only folder does not stop: a name too long for the file system is refused
// whoever runs.)
TEST(SaveThroughHost, AWriteTheSystemRefusesSaysWhy) {
    CoreFolder folder("save-refused");
    folder.Settings("[AutoSave]\nEnabled=0\n");
    const std::string tooLong = folder.Path(std::string(300, 'm') + ".bas");
    const RunResult r = folder.Quorvane("add module modNew\nanswer file \"" + tooLong + "\"\nsave\n");
    EXPECT_TRUE(Has(r.out + r.err, "Path/File access error: '")) << r.out << r.err;
    EXPECT_TRUE(Has(r.out + r.err, "' cannot be written: File name too long")) << r.out << r.err;

    // The companion file beside a project whose file's name leaves no room for a temporary name.
    CoreFolder longName("save-refused-companion");
    longName.Settings("[AutoSave]\nEnabled=0\n");
    const std::string stem = std::string(250, 'b');
    longName.Write(stem + ".vbp", corehost::kBillingVbp);
    const RunResult c = longName.Quorvane(std::string(kAddTask) + "save\n", {longName.Path(stem + ".vbp")});
    EXPECT_EQ(c.status, 1) << c.out << c.err;
    EXPECT_TRUE(Has(c.err, stem + ".qvi cannot be written: File name too long")) << c.err;
}

// Modules whose lines a plain edit (one line deleted) leaves with no choice of line ends that reads
// back as the same lines: a file of LFs whose comment holds lone CRs, one fewer than its LFs, and a
// file of CRs with as many LF ends as lone CRs.  The project lists them before the other files.
struct RefusedEnds {
    const char* name;
    const char* bytes;
    int deletedLine;  // of the code
    const char* why;  // what the refusal says after the file's name
};

const RefusedEnds kRefusedEnds[] = {
    {"LfNotes", "Attribute VB_Name = \"LfNotes\"\n' a\r b\r c\r d\r e\nPublic Sub N()\n    x = 1\nEnd Sub\n", 3,
     "': its lines end in LF or CRLF, but 4 CRs stand alone inside its lines (at line 1 of its code), no fewer than its "
     "4 LFs, so the next opening would end a line at every CR. Take out at least 1 of those CRs, or add as many lines, "
     "and save again"},
    {"CrNotes", "Attribute VB_Name = \"CrNotes\"\rPublic Sub N()\r\n    x = 1\r\n    y = 2\n    z = 3\rEnd Sub\r", 4,
     "': its lines end in CR alone, but only 2 line ends are a CR alone against 3 LFs (lines end in LF or CRLF at lines "
     "1, 2 and 3 of its code), so the next opening would split it at LF only and read each CR as part of a line. Add at "
     "least 1 line (a line added ends in CR alone), or take out as many of the lines that end in LF, and save again"},
};

std::string DeleteLine(const char* component, int line) {
    return "code " + std::string(component) + " " + std::to_string(line) + " 1\nselect-text " + std::to_string(line) +
           " 1 " + std::to_string(line + 1) + " 1\nkey Delete\n";
}

// A save refused for the file's line ends names the file, says why (the lone CRs against the line
// ends, and where they are) and what lets it be saved; the file stays as it was.
TEST(SaveThroughHost, ASaveRefusedForItsLineEndsNamesTheFileAndWhatToDo) {
    for (const RefusedEnds& c : kRefusedEnds) {
        SCOPED_TRACE(c.name);
        CoreFolder folder(std::string("save-ends-refused-") + c.name);
        folder.Settings("[AutoSave]\nEnabled=0\n");
        const std::string file = std::string(c.name) + ".bas";
        folder.Write("Billing.vbp", "Type=Exe\r\nModule=" + std::string(c.name) + "; " + file + "\r\nName=\"Billing\"\r\n");
        folder.Write(file, c.bytes);
        const RunResult r = folder.Quorvane(DeleteLine(c.name, c.deletedLine) + "save component " + c.name + "\n");
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_TRUE(Has(r.err, "error 5: Cannot save '" + folder.Path(file) + c.why)) << r.err;
        EXPECT_EQ(folder.Read(file), c.bytes);
    }
}

// `save --all` goes past a file it cannot write (its line ends, a link standing where it goes) to
// every other file, then lists those it could not save with the reason of each and their number,
// and the script fails.
TEST(SaveThroughHost, SaveAllGoesPastAFileItCannotWriteAndListsIt) {
    CoreFolder folder("save-all-past-refused");
    folder.Settings("[AutoSave]\nEnabled=0\n");
    std::string vbp = "Type=Exe\r\n";
    for (const RefusedEnds& c : kRefusedEnds) {
        folder.Write(std::string(c.name) + ".bas", c.bytes);
        vbp += "Module=" + std::string(c.name) + "; " + c.name + ".bas\r\n";
    }
    // A module whose file is a link to one elsewhere: a save never writes through a link.
    folder.Write("elsewhere/Linked.bas", "Attribute VB_Name = \"Linked\"\r\nPublic Sub L()\r\nEnd Sub\r\n");
    fs::create_symlink(folder.Path("elsewhere/Linked.bas"), folder.Path("Linked.bas"));
    vbp += "Module=Linked; Linked.bas\r\nForm=frmMain.frm\r\nModule=modMain; modMain.bas\r\nName=\"Billing\"\r\n";
    folder.Write("Billing.vbp", vbp);
    std::string script;
    for (const RefusedEnds& c : kRefusedEnds) script += DeleteLine(c.name, c.deletedLine);
    for (const char* component : {"Linked", "modMain", "frmMain"})
        script += "code " + std::string(component) + " 1 1\ntype \"' typed into " + component + "\"\nkey Enter\n";
    const RunResult r = folder.Quorvane(script + "save --all\necho not-reached\n");
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_FALSE(Has(r.out, "not-reached")) << r.out;
    // The others are saved.
    EXPECT_TRUE(Has(folder.Read("modMain.bas"), "' typed into modMain\r\n")) << folder.Read("modMain.bas");
    EXPECT_TRUE(Has(folder.Read("frmMain.frm"), "' typed into frmMain\r\n")) << folder.Read("frmMain.frm");
    EXPECT_EQ(folder.Read("Billing.vbp"), vbp);
    // Those it could not save are as they were, and listed with their reasons and their number.
    for (const RefusedEnds& c : kRefusedEnds) EXPECT_EQ(folder.Read(std::string(c.name) + ".bas"), c.bytes);
    EXPECT_FALSE(Has(folder.Read("elsewhere/Linked.bas"), "typed")) << folder.Read("elsewhere/Linked.bas");
    EXPECT_TRUE(fs::is_symlink(folder.Path("Linked.bas")));
    std::string listed = "these files could not be saved (3 files; the others are saved, these keep their changes in memory):\n";
    for (const RefusedEnds& c : kRefusedEnds) {
        const std::string file = folder.Path(std::string(c.name) + ".bas");
        listed += "  " + file + "\n    error 5: Cannot save '" + file + c.why + "\n";
    }
    listed += "  " + folder.Path("Linked.bas") + "\n    error ";
    EXPECT_TRUE(Has(r.err, listed)) << r.err;
    EXPECT_TRUE(Has(r.err, "error 75: Path/File access error: '" + folder.Path("Linked.bas") + "' is a symbolic link"))
        << r.err;
    // The end names the files it leaves changed, each once; the project file the save rewrote is not
    // among them.
    const auto at = r.err.find("these files have changes that were not saved");
    ASSERT_NE(at, std::string::npos) << r.err;
    const std::string end = r.err.substr(at);
    EXPECT_TRUE(Has(end, "(3 files; ")) << end;
    EXPECT_FALSE(Has(end, folder.Vbp())) << end;
}

// A module never saved that `save --all` cannot write (its folder is gone) leaves its project file
// unwritten too, since that would name no file for it; both are listed, and the other files saved.
TEST(SaveThroughHost, SaveAllWritesNoProjectFileForAModuleItCouldNotGiveAFile) {
    CoreFolder folder("save-all-never-saved-refused");
    folder.Settings("[AutoSave]\nEnabled=0\n");
    const std::string vbp = folder.Read("Billing.vbp");
    const RunResult r = folder.Quorvane("add module modNew\ncode modMain 1 1\ntype \"' typed\"\nkey Enter\nanswer file \"" +
                                        folder.Path("gone/modNew.bas") + "\"\nsave --all\n");
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(Has(folder.Read("modMain.bas"), "' typed\r\n")) << folder.Read("modMain.bas");
    EXPECT_EQ(folder.Read("Billing.vbp"), vbp);
    EXPECT_TRUE(Has(r.err, "these files could not be saved (2 files; the others are saved, these keep their changes in "
                           "memory):\n  modNew (never saved)\n    error 76: Path not found: '" +
                               folder.Path("gone") + "'\n  " + folder.Vbp() +
                               "\n    error 5: The project file of Billing is not written: its modNew has not been saved "
                               "yet, and it would name no file for it\n"))
        << r.err;
}

// Every save of many files goes past one it cannot write: the others are written, then those it
// could not save are listed with their reasons and number, and the run does not go on as if saved.
// Billing holds a module no line ends can save after its edit, before two others edited too.
TEST(SaveThroughHost, EverySaveOfManyFilesGoesPastOneItCannotWriteAndListsIt) {
    const RefusedEnds& bad = kRefusedEnds[0];
    const std::string vbp = std::string("Type=Exe\r\nModule=") + bad.name + "; " + bad.name +
                            ".bas\r\nForm=frmMain.frm\r\nModule=modMain; modMain.bas\r\nName=\"Billing\"\r\n";
    std::string edits = DeleteLine(bad.name, bad.deletedLine);
    for (const char* component : {"modMain", "frmMain"})
        edits += "code " + std::string(component) + " 1 1\ntype \"' typed into " + component + "\"\nkey Enter\n";
    struct Way {
        const char* name;
        std::string input;
        bool prompt;    // typed at the prompt, not run as a script
        bool saveOption;  // --save at the script's end
        int status;
        const char* after;  // what the run shows after the failed save
    };
    const Way ways[] = {
        {"save", edits + "save\necho not-reached\n", false, false, 1, nullptr},
        {"save_project", edits + "save Billing\necho not-reached\n", false, false, 1, nullptr},
        {"menu", edits + "menu \"File > Save Project\"\necho not-reached\n", false, false, 1, nullptr},
        {"toolbar", edits + "toolbar Standard \"Save Project\"\necho not-reached\n", false, false, 1, nullptr},
        // The explorer's Save runs the IDE's command, whose failure the IDE says in its box: standard
        // error says it too, and the script goes on, and fails.
        {"explorer_save",
         edits + "menu \"Quorvane > Project Explorer\"\nanswer popup \"Save Billing [Billing.vbp]\"\nanswer msgbox OK\n"
                 "rightclick \"Project Explorer\" Billing\necho after-the-box\n",
         false, false, 1, "after-the-box"},
        // The explorer says it in a message box, as it says every failure, and on standard error: the
        // script goes on, and fails.
        {"explorer_save_as",
         edits + "menu \"Quorvane > Project Explorer\"\nanswer popup \"Save Billing As...\"\nanswer file \"{vbp}\"\n"
                 "answer msgbox Yes\nanswer msgbox OK\nrightclick \"Project Explorer\" Billing\necho after-the-box\n",
         false, false, 1, "after-the-box"},
        {"save_option", edits, false, true, 1, nullptr},
        // The user who answered Yes is asked again where the save left files, and may still go.
        {"quit_yes", edits + "quit\ny\necho back-at-the-prompt\nquit\nn\n", true, false, 0, "back-at-the-prompt"},
        {"quit_yes_at_the_input_end", edits + "quit\ny\n", true, false, 0, "Not saved:"},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        CoreFolder folder(std::string("save-many-past-refused-") + w.name);
        folder.Settings("[AutoSave]\nEnabled=0\n");
        folder.Write(std::string(bad.name) + ".bas", bad.bytes);
        folder.Write("Billing.vbp", vbp);
        std::string input = w.input;
        if (const auto at = input.find("{vbp}"); at != std::string::npos) input.replace(at, 5, folder.Vbp());
        RunResult r;
        if (w.prompt) {
            std::istringstream in(input);
            std::ostringstream out, err;
            r.status = host::RunHostProgram({"--settings", folder.Path("settings.ini"), folder.Vbp()},
                                            host::QuorvaneSuite(), in, out, err);
            r.out = out.str();
            r.err = err.str();
        } else {
            r = folder.Quorvane(input, w.saveOption ? std::vector<std::string>{"--save", folder.Vbp()}
                                                    : std::vector<std::string>{});
        }
        EXPECT_EQ(r.status, w.status) << r.out << r.err;
        // The others are saved; the refused one is as it was.
        EXPECT_TRUE(Has(folder.Read("modMain.bas"), "' typed into modMain\r\n")) << folder.Read("modMain.bas");
        EXPECT_TRUE(Has(folder.Read("frmMain.frm"), "' typed into frmMain\r\n")) << folder.Read("frmMain.frm");
        EXPECT_EQ(folder.Read(std::string(bad.name) + ".bas"), bad.bytes);
        const std::string file = folder.Path(std::string(bad.name) + ".bas");
        const std::string all = r.out + r.err;
        EXPECT_TRUE(Has(all, "this file could not be saved (1 file; the others are saved, it keeps its changes in "
                             "memory):\n"))
            << all;
        EXPECT_TRUE(Has(all, "Cannot save '" + file + bad.why)) << all;
        EXPECT_FALSE(Has(all, "not-reached")) << all;
        if (w.after) {
            EXPECT_TRUE(Has(all, w.after)) << all;
        }
        // The run's end still names the file it leaves with its changes, and only that one: the
        // project file has no change of its own (whether or not the save rewrote it).
        EXPECT_TRUE(Has(all, "  " + file + "\n")) << all;
        EXPECT_FALSE(Has(all, "  " + folder.Vbp() + "\n")) << all;
        if (!w.prompt) {
            EXPECT_TRUE(Has(r.err, "these files have changes that were not saved (1 file; ")) << r.err;
        }
    }
}

}  // namespace
