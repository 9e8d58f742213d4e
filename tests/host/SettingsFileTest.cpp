// The settings file as a text the user edits, beside a running `quorvane`: what an editor wrote
// (comments, blank lines, line ends, a key with blanks around it, a key removed) stays when the
// program writes a key of its own; a write the file refuses fails the script; and state that
// changes at every caret move is not written at every move, yet is in the file at the end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CoreThroughHostSupport.h"
#include "HostTestSupport.h"
#include "SecondProgram.h"
#include "host/QuorvaneSuite.h"
#include "platform/fso/FileSystem.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using corehost::CoreFolder;
using host_test::Has;
using host_test::SecondProgram;

// The file as a person keeps it: comments everywhere, blank lines, CRLF ends.
std::string Edited(const CoreFolder& folder, const std::string& autoSave) {
    return "; my settings for Billing\r\n"
           "\r\n"
           "[Quorvane\\Assistants]\r\n"
           "CodeDbPath=" + folder.Path("db") + "\r\n"
           "\r\n"
           "; autosave\r\n"
           "[Quorvane\\AutoSave]\r\n" +
           autoSave +
           "\r\n"
           "[Quorvane\\Settings]\r\n"
           "; no backups for now\r\n"
           "Backup=False\r\n"
           "\r\n"
           "; the end\r\n";
}

// A has its options dialog open when an editor changes the file (by a new file renamed over it, or
// in place): it removes Confirmation (back to its default) and writes Interval with blanks.  A's OK
// turns backups on: only the Backup line changes, the editor's text stays as it was.
TEST(SettingsFile, AnEditorsTextStaysWhenTheOptionsDialogWritesAnotherKey) {
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "edited in place" : "edited by rename");
        CoreFolder folder(std::string("settings-edited-") + (inPlace ? "in-place" : "renamed"));
        folder.Settings("[AutoSave]\nInterval=1\nConfirmation=0\n[Settings]\nBackup=False\n");

        SecondProgram a({"--settings", folder.Path("settings.ini"), folder.Vbp()}, host::QuorvaneSuite(), true);
        ASSERT_TRUE(a.Type("", "quorvane> ")) << a.Output();
        ASSERT_TRUE(a.Type("menu \"Quorvane > Configure Quorvane\"\n", "FOptions> ")) << a.Output();

        const std::string edited = Edited(folder, "Interval = 9\r\n");
        if (inPlace) {
            std::ofstream(folder.Path("settings.ini"), std::ios::binary | std::ios::trunc) << edited;
        } else {
            folder.Write("settings.ini.new", edited);
            fs::rename(folder.Path("settings.ini.new"), folder.Path("settings.ini"));
        }

        const int status =
            a.Finish("click CtlOptionsSelector1 \"Other\\Saving\" ; set chkBackup on ; click cmdMain(0)\n");
        ASSERT_EQ(status, 0) << a.Output();
        EXPECT_TRUE(Has(a.Output(), "Dialog FOptions closed")) << a.Output();
        // The run's end adds what changed in it (the windows shown) as sections of their own after it.
        std::string expect = edited;
        expect.replace(expect.find("Backup=False"), 12, "Backup=1");
        const std::string stored = folder.Read("settings.ini");
        EXPECT_EQ(stored.substr(0, expect.size()), expect);
        const std::string added = stored.substr(std::min(stored.size(), expect.size()));
        for (const char* key : {"Interval", "Confirmation", "Backup", "; Quorvane"}) {
            EXPECT_FALSE(Has(added, key)) << added;
        }
    }
}

// Waits until another process opens `path` (inotify's IN_OPEN); false after 10 seconds.
bool WaitForOpen(int watch) {
    pollfd ready{watch, POLLIN, 0};
    if (::poll(&ready, 1, 10000) != 1) return false;
    alignas(inotify_event) char events[4096];
    return ::read(watch, events, sizeof events) > 0;
}

// An editor saves by truncating the file and then writing into it.  The options dialog is opened,
// and OK given, between the two: the test writes the editor's text once `quorvane` has opened the
// emptied file.  The file ends as the editor's text with Backup changed.  A file left empty (the
// user emptied it) is not written over with Quorvane's keys alone after a short wait: the text it
// held, with the change, is kept as settings.ini.recovered, standard error says so, and the script
// fails.
TEST(SettingsFile, AnEditorsTruncateThenWriteIsNotTakenForAnEmptiedFile) {
    for (const bool editorWrites : {true, false}) {
        SCOPED_TRACE(editorWrites ? "the editor writes" : "the file stays empty");
        CoreFolder folder(std::string("settings-truncated-") + (editorWrites ? "written" : "empty"));
        const std::string edited = Edited(folder, "Interval=9\r\nConfirmation=0\r\n");
        folder.Write("settings.ini", edited);
        SecondProgram a({"--settings", folder.Path("settings.ini"), "--script", "-", folder.Vbp()},
                        host::QuorvaneSuite());
        a.Run("answer dialog FOptions click CtlOptionsSelector1 \"Other\\Saving\" ; set chkBackup on ; "
              "click cmdMain(0)\n",
              "answered");

        const int editor = ::open(folder.Path("settings.ini").c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        ASSERT_GE(editor, 0);
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, folder.Path("settings.ini").c_str(), IN_OPEN), 0);
        a.Send("menu \"Quorvane > Configure Quorvane\"\n");
        const bool opened = WaitForOpen(watch);
        ::close(watch);
        if (editorWrites) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ASSERT_EQ(::write(editor, edited.data(), edited.size()), static_cast<ssize_t>(edited.size()));
        }
        ::close(editor);
        ASSERT_TRUE(opened) << a.Output();
        ASSERT_EQ(a.Finish(""), editorWrites ? 0 : 1) << a.Output();
        const std::string stored = folder.Read("settings.ini");
        if (editorWrites) {
            std::string expect = edited;
            expect.replace(expect.find("Backup=False"), 12, "Backup=1");
            EXPECT_EQ(stored.substr(0, expect.size()), expect);
            EXPECT_FALSE(Has(a.Output(), "is empty")) << a.Output();
        } else {
            const std::string path = folder.Path("settings.ini");
            EXPECT_TRUE(Has(a.Output(), "quorvane: The settings file " + path +
                                            " is empty, where it held settings when last read; the settings are "
                                            "not stored in it, they are kept with the change as " +
                                            path + ".recovered.")) << a.Output();
            std::string expect = edited;
            expect.replace(expect.find("Backup=False"), 12, "Backup=1");
            EXPECT_EQ(folder.Read("settings.ini.recovered"), expect);
            EXPECT_FALSE(Has(stored, "Interval")) << stored;
        }
    }
}

// An editor's save, with the pauses a real one makes between its steps: in place (the file
// truncated, then written) or as vim with 'backupcopy=no' saves (the file renamed away, a new one
// written, the old one removed).
void EditorSave(const std::string& path, const std::string& text, bool inPlace) {
    using std::chrono::milliseconds;
    if (!inPlace) ::rename(path.c_str(), (path + "~").c_str());
    std::this_thread::sleep_for(milliseconds(1));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::this_thread::sleep_for(milliseconds(2));
    const ssize_t written = ::write(fd, text.data(), text.size());
    ::close(fd);
    if (written == static_cast<ssize_t>(text.size()) && !inPlace) ::unlink((path + "~").c_str());
}

// An editor saves the file again and again (every 20 ms), both ways editors do, while OK in the
// options dialog stores a setting 150 times.  Between the editor's saves the file is read back at every step: each
// key the editor wrote is there at every step and at the end, nothing is kept aside, and the run ends
// with status 0.
TEST(SettingsFile, AnEditorSavingAgainAndAgainLosesNoKeyToTheOptionsDialog) {
    constexpr int kStores = 150;
    for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "saved in place" : "saved by renaming the file away");
        CoreFolder folder(std::string("settings-editor-saving-") + (inPlace ? "in-place" : "renamed"));
        const std::string path = folder.Path("settings.ini");
        std::vector<std::string> keys;
        std::string edited = "; kept by hand\n[Quorvane\\Assistants]\nCodeDbPath=" + folder.Path("db") +
                             "\n\n[Quorvane\\Editor]\n";
        for (int k = 1; k <= 8; ++k) keys.push_back("Key" + std::to_string(k) + "=value " + std::to_string(k));
        for (const auto& key : keys) edited += key + "\n";
        folder.Write("settings.ini", edited);

        SecondProgram a({"--settings", path, "--script", "-", folder.Vbp()}, host::QuorvaneSuite());
        a.Run("", "started");
        std::mutex saving;  // held by the editor for a whole save, by the test while it reads
        std::atomic<bool> stop{false};
        std::thread editor([&] {
            while (!stop) {
                {
                    const std::lock_guard<std::mutex> save(saving);
                    EditorSave(path, edited, inPlace);
                }
                // A store reads the file, writes and syncs its own, and looks again before its
                // rename: an editor saving with no pause longer than that leaves it no moment, and
                // it keeps its change aside after its tries.  Faster than any person saves all the same.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        std::string lost;
        for (int n = 1; n <= kStores && lost.empty(); ++n) {
            // Two new values at every OK: every OK writes, a key at a time.
            const std::string value = std::to_string(n % 30 + 1);
            a.Run("answer dialog FOptions click CtlOptionsSelector1 \"Other\\Saving\" ; set txtAutoSave " + value +
                      " ; click CtlOptionsSelector1 \"Other\\History\" ; set txtHistory " + value +
                      " ; click cmdMain(0)\nmenu \"Quorvane > Configure Quorvane\"\n",
                  "stored " + std::to_string(n));
            const std::lock_guard<std::mutex> read(saving);
            const std::string stored = folder.Read("settings.ini");
            for (const auto& key : keys) {
                if (!Has(stored, key)) lost = "after store " + std::to_string(n) + ", " + key + " is gone:\n" + stored;
            }
        }
        stop = true;
        editor.join();
        EXPECT_EQ(lost, "");
        ASSERT_EQ(a.Finish(""), 0) << a.Output();
        const std::string stored = folder.Read("settings.ini");
        for (const auto& key : keys) EXPECT_TRUE(Has(stored, key)) << key << " at the end:\n" << stored;
        EXPECT_FALSE(fs::exists(path + ".recovered"));
    }
}

// Sections of other programs, as an editor left them: a line in Windows-1252 ("Caf\xE9 \x80 na\xEFve")
// and one in UTF-8 beyond it.  OK in the options dialog turns backups on: the file is that text with
// Backup changed, every other byte as it was, and nothing is called damaged or copied.
TEST(SettingsFile, LinesOfOtherProgramsStayByteForByteWhateverTheirEncoding) {
    CoreFolder folder("settings-encodings");
    const std::string before = "[Quorvane\\Assistants]\r\nCodeDbPath=" + folder.Path("db") +
                               "\r\n[Other\\Names]\r\nName=Caf\xE9 \x80 na\xEFve\r\nGreek=\xCE\xA9mega\r\n"
                               "[Quorvane\\Settings]\r\nBackup=False\r\n";
    folder.Write("settings.ini", before);
    const corehost::RunResult r = folder.Quorvane(
        "answer dialog FOptions click CtlOptionsSelector1 \"Other\\Saving\" ; set chkBackup on ; click cmdMain(0)\n"
        "menu \"Quorvane > Configure Quorvane\"\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string expect = before;
    expect.replace(expect.find("Backup=False"), 12, "Backup=1");
    const std::string stored = folder.Read("settings.ini");
    EXPECT_EQ(stored.substr(0, expect.size()), expect);
    EXPECT_FALSE(Has(r.out + r.err, "damaged")) << r.out << r.err;
    EXPECT_FALSE(fs::exists(folder.Path("settings.ini.damaged")));
}

// Sections of the user's own (no "\" in the name) above, between and below Quorvane's, with a key
// line before any header, free text under one and a header missing its "]": OK in the options dialog
// changes Backup and adds Interval, and every other byte stays where it was; nothing is called
// damaged.  A line of one of Quorvane's own sections that cannot be read is set aside: standard
// error names the section and the line without failing the run, and a copy is kept before the file
// is written.
TEST(SettingsFile, TheUsersOwnSectionsStayByteForByteAndOnlyUnreadableTextIsDamage) {
    const std::string ok =
        "answer dialog FOptions click CtlOptionsSelector1 \"Other\\Saving\" ; set chkBackup on ; "
        "set txtAutoSave 7 ; click cmdMain(0)\nmenu \"Quorvane > Configure Quorvane\"\n";
    struct Case {
        const char* name;
        std::string before;  // after "[Quorvane\Assistants]" and its key
    } cases[] = {
        {"the user's sections", "[Scratch]\r\n; between\r\n  path = /tmp/x  \r\n[Quorvane\\Settings]\r\n"
                                "Backup=False\r\n[Tail]\r\nlast=1"},
        {"free text under the user's section", "[Notes]\nwho=me\njust words\n[Quorvane\\Settings]\nBackup=False\n"},
        {"a header of the user's missing its ]", "[Quorvane\\Settings]\nBackup=False\n[Notes\nwho=me\nwhere=home\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFolder folder(std::string("settings-users-") + std::to_string(&c - cases));
        const std::string before = "editor=mine\r\n; my notes\r\n[Notes]\r\nwho=me\r\n\r\n[Quorvane\\Assistants]\r\n"
                                   "CodeDbPath=" + folder.Path("db") + "\r\n" + c.before;
        folder.Write("settings.ini", before);
        const corehost::RunResult r = folder.Quorvane(ok);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        std::string expect = before;
        expect.replace(expect.find("Backup=False"), 12, "Backup=1");
        const std::string stored = folder.Read("settings.ini");
        EXPECT_EQ(stored.substr(0, expect.size()), expect);
        const std::string added = stored.substr(std::min(stored.size(), expect.size()));
        EXPECT_TRUE(Has(added, "[Quorvane\\AutoSave]")) << added;
        EXPECT_TRUE(Has(added, "Interval=7")) << added;
        EXPECT_FALSE(Has(r.out + r.err, "damaged")) << r.out << r.err;
        EXPECT_FALSE(fs::exists(folder.Path("settings.ini.damaged")));
    }
    {
        SCOPED_TRACE("a line of Quorvane's own that cannot be read");
        CoreFolder folder("settings-users-damage");
        const std::string before = "[Quorvane\\Assistants]\nCodeDbPath=" + folder.Path("db") +
                                   "\n[Notes]\nwho=me\njust words\n[Quorvane\\Settings]\nBackup=False\nstray\n"
                                   "[Tail]\nlast=1\n";
        folder.Write("settings.ini", before);
        const corehost::RunResult r = folder.Quorvane(ok);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        const std::string path = folder.Path("settings.ini");
        EXPECT_TRUE(Has(r.err, "quorvane: The settings file " + path +
                                   " has lines that cannot be read: line 8 in [Quorvane\\Settings];"))
            << r.err;
        EXPECT_TRUE(Has(r.err, "quorvane: The damaged settings file " + path + " was copied to " + path + ".damaged"))
            << r.err;
        EXPECT_FALSE(Has(r.out, "damaged")) << r.out;
        EXPECT_EQ(folder.Read("settings.ini.damaged"), before);
        const std::string stored = folder.Read("settings.ini");
        EXPECT_TRUE(Has(stored, "[Notes]\nwho=me\njust words\n[Quorvane\\Settings]\nBackup=1\n[Tail]\nlast=1\n"))
            << stored;
    }
}

// The settings file made read-only, given a second name (a hard link from a dotfiles folder), or
// replaced by a link, a FIFO or a folder while a script runs: the options dialog's change is not
// stored, standard error says so, and the script fails.  Both names of a linked file still read alike.
TEST(SettingsFile, AWriteTheFileRefusesFailsTheScript) {
    struct Case {
        const char* name;
        void (*spoil)(const std::string& file);
        const char* told;
    } cases[] = {
        {"read-only", [](const std::string& f) { ::chmod(f.c_str(), 0444); }, "read-only"},
        {"link",
         [](const std::string& f) {
             fs::rename(f, f + ".real");
             fs::create_symlink(f + ".real", f);
         },
         "symbolic link"},
        {"hard link", [](const std::string& f) { fs::create_hard_link(f, f + ".dotfiles"); }, "hard links"},
        {"fifo",
         [](const std::string& f) {
             fs::remove(f);
             ::mkfifo(f.c_str(), 0644);
         },
         "not a regular file"},
        {"folder",
         [](const std::string& f) {
             fs::remove(f);
             fs::create_directory(f);
         },
         "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFolder folder(std::string("settings-refused-") + c.name);
        SecondProgram a({"--settings", folder.Path("settings.ini"), "--script", "-", folder.Vbp()},
                        host::QuorvaneSuite());
        a.Run("", "started");
        c.spoil(folder.Path("settings.ini"));
        const int status = a.Finish(
            "answer dialog FOptions click CtlOptionsSelector1 \"Other\\Saving\" ; set chkBackup on ; click cmdMain(0)\n"
            "menu \"Quorvane > Configure Quorvane\"\n");
        EXPECT_EQ(status, 1) << a.Output();
        // Standard error's lines start with the program's name; standard output's notices do not.
        EXPECT_TRUE(Has(a.Output(), "quorvane: The settings file " + folder.Path("settings.ini"))) << a.Output();
        EXPECT_TRUE(Has(a.Output(), c.told)) << a.Output();
        EXPECT_TRUE(Has(a.Output(), "not stored")) << a.Output();
        if (fs::exists(folder.Path("settings.ini.dotfiles"))) {
            EXPECT_TRUE(fs::equivalent(folder.Path("settings.ini"), folder.Path("settings.ini.dotfiles")));
        }
        ::chmod(folder.Path("settings.ini").c_str(), 0644);
    }
}

// A damaged settings file (a line of Quorvane's own that cannot be read) is told about at the start
// with the promise of a copy before it is next written; the user then swaps it for a link to it.  The
// write OK asks for is refused for the link, and the copy promised is made all the same.
TEST(SettingsFile, ADamagedFileSwappedForALinkStillGetsTheCopyItWasPromised) {
    CoreFolder folder("settings-damaged-then-linked");
    const std::string path = folder.Path("settings.ini");
    const std::string damaged = "[Quorvane\\Assistants]\nCodeDbPath=" + folder.Path("db") +
                                "\n[Quorvane\\Settings]\nBackup=False\nstray words\n";
    folder.Write("settings.ini", damaged);
    SecondProgram a({"--settings", path, "--script", "-", folder.Vbp()}, host::QuorvaneSuite());
    a.Run("", "started");
    EXPECT_TRUE(Has(a.Output(), "a copy of the file is kept before the next setting is stored")) << a.Output();
    fs::rename(path, path + ".real");
    fs::create_symlink(path + ".real", path);
    const int status = a.Finish(
        "answer dialog FOptions click CtlOptionsSelector1 \"Other\\Saving\" ; set chkBackup on ; click cmdMain(0)\n"
        "menu \"Quorvane > Configure Quorvane\"\n");
    EXPECT_EQ(status, 1) << a.Output();
    EXPECT_TRUE(Has(a.Output(), "quorvane: The settings file " + path + " is a symbolic link")) << a.Output();
    EXPECT_TRUE(Has(a.Output(), "quorvane: The damaged settings file " + path + " was copied to " + path +
                                    ".damaged.")) << a.Output();
    EXPECT_EQ(folder.Read("settings.ini.damaged"), damaged);
    EXPECT_EQ(folder.Read("settings.ini.real"), damaged);
    EXPECT_TRUE(fs::is_symlink(path));
}

// A module of `count` procedures, each four lines and a blank one.
std::string Procedures(int count) {
    std::string text = "Attribute VB_Name = \"modMain\"\r\nOption Explicit\r\n";
    for (int i = 1; i <= count; ++i) {
        text += "\r\nPublic Sub Proc" + std::to_string(i) + "()\r\n    Dim n As Long\r\n    n = " +
                std::to_string(i) + "\r\nEnd Sub\r\n";
    }
    return text;
}

// The caret walks a line at a time through 15 procedures; each one it enters becomes the suite's
// current member, which the settings file keeps for the next start.  No move writes the file (its
// identity, size and times stay), and after the program's end, by the script's end or by `quit` at
// the prompt, the file holds the last member and what another program stored meanwhile.
TEST(SettingsFile, CaretMovesWriteNothingUntilTheEnd) {
    constexpr int kProcedures = 15;
    constexpr int kLines = 2 + 5 * kProcedures;
    {
        SCOPED_TRACE("the script's end");
        CoreFolder folder("settings-caret-script");
        folder.Write("modMain.bas", Procedures(kProcedures));
        SecondProgram a({"--settings", folder.Path("settings.ini"), "--script", "-", folder.Vbp()},
                        host::QuorvaneSuite());
        a.Run("code modMain 1 1\n", "at the top");
        int writes = 0;
        fso::FileStamp last = fso::StampOf(folder.Path("settings.ini"));
        for (int n = 1; n < kLines; ++n) {
            a.Run("key Down\n", "moved " + std::to_string(n));
            const fso::FileStamp now = fso::StampOf(folder.Path("settings.ini"));
            if (!(now == last)) ++writes;
            last = now;
        }
        EXPECT_EQ(writes, 0) << "settings-file writes during " << kLines - 1 << " caret moves";
        // Another program's key, stored while the caret moved, stays.
        folder.Write("settings.ini", folder.Read("settings.ini") + "[Quorvane\\Other]\nKept=yes\n");
        ASSERT_EQ(a.Finish(""), 0) << a.Output();
        const std::string stored = folder.Read("settings.ini");
        EXPECT_TRUE(Has(stored, "CurrentHistItem=Billing/modMain/Proc" + std::to_string(kProcedures))) << stored;
        EXPECT_TRUE(Has(stored, "Kept=yes")) << stored;
    }
    {
        SCOPED_TRACE("quit at the prompt");
        CoreFolder folder("settings-caret-prompt");
        folder.Write("modMain.bas", Procedures(kProcedures));
        SecondProgram a({"--settings", folder.Path("settings.ini"), folder.Vbp()}, host::QuorvaneSuite(), true);
        ASSERT_TRUE(a.Type("", "quorvane> ")) << a.Output();
        // A line typed ahead while a command runs may be dropped by the terminal: each waits for
        // the prompt after the one before.
        ASSERT_TRUE(a.TypeAndWaitForNew("code modMain 1 1\n", "quorvane> ")) << a.Output();
        // On the system clock the suite finds the code window at its timer's next tick.
        ASSERT_TRUE(a.TypeAndWaitForNew("wait 500ms\n", "quorvane> ")) << a.Output();
        for (int n = 1; n < kLines; ++n) ASSERT_TRUE(a.TypeAndWaitForNew("key Down\n", "quorvane> ")) << a.Output();
        ASSERT_EQ(a.Finish("quit\n"), 0) << a.Output();
        const std::string stored = folder.Read("settings.ini");
        EXPECT_TRUE(Has(stored, "CurrentHistItem=Billing/modMain/Proc" + std::to_string(kProcedures))) << stored << a.Output();
    }
}

// Started with a settings file that is not there yet, the program finds out whether it can be
// written without making or removing a file of that name: another run or an editor saving the file
// in that instant would lose its save to the removal.  A folder that refuses new files is still
// refused at the start.
TEST(SettingsFile, TheStartsCheckNeverMakesNorRemovesTheFile) {
    CoreFolder folder("settings-start-check");
    fs::create_directories(folder.Path("cfg"));
    const std::string path = folder.Path("cfg/settings.ini");
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(::inotify_add_watch(watch, folder.Path("cfg").c_str(), IN_CREATE | IN_DELETE), 0);
    {
        SecondProgram a({"--settings", path, "--script", "-", folder.Vbp()}, host::QuorvaneSuite());
        a.Run("", "started");
        alignas(inotify_event) char events[4096];
        std::vector<std::string> touched;
        for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
            for (char* p = events; p < events + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0 && std::string(e->name) == "settings.ini")
                    touched.push_back((e->mask & IN_CREATE) ? "made" : "removed");
                p += sizeof(inotify_event) + e->len;
            }
        }
        ::close(watch);
        EXPECT_EQ(touched, std::vector<std::string>{}) << a.Output();
        EXPECT_EQ(a.Finish(""), 0) << a.Output();
    }
    if (test_support::RunningAsRoot()) return;
    fs::remove(path);
    ::chmod(folder.Path("cfg").c_str(), 0555);
    SecondProgram b({"--settings", path, "--script", "-", folder.Vbp()}, host::QuorvaneSuite());
    EXPECT_EQ(b.Finish(""), 2);
    EXPECT_TRUE(Has(b.Output(), "cannot be written")) << b.Output();
    ::chmod(folder.Path("cfg").c_str(), 0755);
}

}  // namespace
