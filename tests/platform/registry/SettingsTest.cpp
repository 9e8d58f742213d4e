#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/fso/FileSystem.h"
#include "tests/support/OtherProgramAtRename.h"
#include "tests/support/ScratchFolder.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"
#include "platform/vb/Notices.h"
#include "platform/vb/RunEnding.h"

namespace {

using test_support::ScratchFolder;
using Pairs = std::vector<std::pair<std::string, std::string>>;

long ErrorOf(const std::function<void()>& step) {
    return vb::TryStep(step);
}

std::string Read(const std::string& path) {
    std::string bytes;
    fso::ReadFile(path, bytes);
    return bytes;
}

class Settings : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = dir_ / "settings.ini";
        registry::SetSettingsFilePath(file_);
    }
    void TearDown() override { registry::SetSettingsFilePath(""); }

    // Another process replacing the file (as every writer does: a new file renamed over it).
    void WriteFromOutside(const std::string& text) { ASSERT_TRUE(fso::WriteFileAtomic(file_, text)); }

    ScratchFolder dir_;
    std::string file_;
};

TEST_F(Settings, SavedValuesComeBackAndMissingOnesGiveTheDefault) {
    EXPECT_EQ(registry::GetSetting("Quorvane", "Options", "Width", "100"), "100");
    EXPECT_FALSE(fso::FileExists(file_));  // reading creates nothing
    registry::SaveSetting("Quorvane", "Options", "Width", "250");
    registry::SaveSetting("Quorvane", "Quorvane - Project Explorer\\Normal", "Left", "12");
    struct Case {
        std::string app, section, key, expect;
    } cases[] = {
        {"Quorvane", "Options", "Width", "250"},
        {"quorvane", "OPTIONS", "wIDTH", "250"},
        {"Quorvane", "Quorvane - Project Explorer\\Normal", "Left", "12"},
        {"Quorvane", "quorvane - project explorer\\normal", "LEFT", "12"},
        {"Quorvane", "Quorvane - Project Explorer", "Left", "dflt"},
        {"Quorvane", "Options", "Height", "dflt"},
        {"Other", "Options", "Width", "dflt"},
        {"", "", "", "dflt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(registry::GetSetting(c.app, c.section, c.key, "dflt"), c.expect) << c.section << "/" << c.key;
    }
    EXPECT_EQ(registry::GetSetting("Quorvane", "Options", "Height"), "");
}

TEST_F(Settings, ValuesSurviveTheFileWhateverTheyHold) {
    const std::string values[] = {"a=b", "[x]", "line1\r\nline2", "caf\xE9 \x80", "%20", " pad ", ""};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        registry::SaveSetting("Quorvane", "S\xE9", "k=" + std::to_string(i) + "\n", values[i]);
    }
    // Read as a fresh process would: another file first, so that this one is parsed again.
    registry::SetSettingsFilePath(dir_ / "other.ini");
    EXPECT_EQ(registry::GetSetting("Quorvane", "S\xE9", "k=0\n", "none"), "none");
    registry::SetSettingsFilePath(file_);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(registry::GetSetting("Quorvane", "S\xC9", "K=" + std::to_string(i) + "\n", "none"), values[i]);
    }
}

TEST_F(Settings, GetAllSettingsListsOneSectionInStoreOrder) {
    registry::SaveSetting("App", "S", "b", "2");
    registry::SaveSetting("App", "S", "a", "1");
    registry::SaveSetting("App", "S\\Sub", "c", "3");
    registry::SaveSetting("App", "S", "B", "22");  // replaced in place, the first spelling stays
    EXPECT_EQ(registry::GetAllSettings("app", "s"), (Pairs{{"b", "22"}, {"a", "1"}}));
    EXPECT_EQ(registry::GetAllSettings("App", "S\\Sub"), (Pairs{{"c", "3"}}));
    EXPECT_TRUE(registry::GetAllSettings("App", "Missing").empty());
    EXPECT_TRUE(registry::GetAllSettings("Nobody", "S").empty());
}

TEST_F(Settings, SaveSettingRefusesEmptyNames) {
    for (const auto& names :
         {std::tuple<std::string, std::string, std::string>{"", "S", "k"}, {"A", "", "k"}, {"A", "S", ""}}) {
        const auto& [app, section, key] = names;
        EXPECT_EQ(ErrorOf([&names] {
                      registry::SaveSetting(std::get<0>(names), std::get<1>(names), std::get<2>(names), "v");
                  }),
                  vb::kErrInvalidCall)
            << app << "/" << section << "/" << key;
    }
    EXPECT_FALSE(fso::FileExists(file_));
}

TEST_F(Settings, DeleteSettingRemovesKeysSectionsWithSubsectionsAndApplications) {
    for (const char* section : {"X", "X\\Normal", "X\\Normal\\Deep", "XY"})
        registry::SaveSetting("App", section, "k", "v");
    registry::SaveSetting("App", "X", "other", "v");
    registry::SaveSetting("Else", "X", "k", "v");

    registry::DeleteSetting("APP", "x", "K");
    EXPECT_EQ(registry::GetAllSettings("App", "X"), (Pairs{{"other", "v"}}));
    registry::DeleteSetting("App", "x");
    for (const char* section : {"X", "X\\Normal", "X\\Normal\\Deep"}) {
        EXPECT_EQ(registry::GetSetting("App", section, "k", "gone"), "gone") << section;
    }
    EXPECT_EQ(registry::GetSetting("App", "XY", "k"), "v");
    EXPECT_EQ(registry::GetSetting("Else", "X", "k"), "v");
    registry::DeleteSetting("App", "");
    EXPECT_EQ(registry::GetSetting("App", "XY", "k", "gone"), "gone");
    EXPECT_EQ(registry::GetSetting("Else", "X", "k"), "v");
}

TEST_F(Settings, DeletingWhatDoesNotExistRaises5AndChangesNothing) {
    registry::SaveSetting("App", "S", "k", "v");
    const std::string before = Read(file_);
    struct Case {
        std::string app, section, key;
    } cases[] = {
        {"App", "S", "missing"}, {"App", "Missing", "k"}, {"App", "Missing", ""},
        {"Nobody", "S", ""},     {"Nobody", "", ""},      {"App", "S\\Sub", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf([&] { registry::DeleteSetting(c.app, c.section, c.key); }), vb::kErrInvalidCall)
            << c.app << "/" << c.section << "/" << c.key;
    }
    EXPECT_EQ(Read(file_), before);
}

TEST_F(Settings, AnEmptiedSectionStillExistsLikeARegistryKey) {
    registry::SaveSetting("App", "S", "k", "v");
    registry::DeleteSetting("App", "S", "k");
    EXPECT_TRUE(registry::GetAllSettings("App", "S").empty());
    registry::DeleteSetting("App", "S");
    EXPECT_EQ(ErrorOf([&] { registry::DeleteSetting("App", "S"); }), vb::kErrInvalidCall);
}

TEST_F(Settings, WritesFromAnotherProcessAreSeen) {
    registry::SaveSetting("App", "S", "k", "mine");
    EXPECT_EQ(registry::GetSetting("App", "S", "k"), "mine");
    WriteFromOutside("[App\\S]\nk=theirs\n");
    EXPECT_EQ(registry::GetSetting("App", "S", "k"), "theirs");

    // A second process of our own, writing through the same store.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            registry::SaveSetting("App", "S", "child", "was here");
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(registry::GetSetting("App", "S", "child"), "was here");
    EXPECT_EQ(registry::GetSetting("App", "S", "k"), "theirs");

    // Our next write starts from what the other process left, not from an old copy.
    registry::SaveSetting("App", "S", "k", "mine again");
    EXPECT_EQ(registry::GetAllSettings("App", "S"), (Pairs{{"k", "mine again"}, {"child", "was here"}}));
}

// Two programs, each with a dialog that writes back every key it shows: each changes only its own
// key, and neither may undo the other's change with the old value it read.  The two take turns in
// a fixed order (each round the other one writes first), so a lost write shows in every round.
TEST_F(Settings, TwoProcessesWritingBackWhatTheyReadLoseNoChange) {
    registry::SaveSetting("App", "AutoSave", "Interval", "0");
    registry::SaveSetting("App", "Settings", "Backup", "0");
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    constexpr int kRounds = 30;
    // One program's round: read both keys, wait until the other has read too, then write, in turn.
    auto round = [](int r, bool first, const char* section, const char* key, int in, int out) {
        auto pass = [&] { return ::write(out, "x", 1) == 1; };
        auto wait = [&] {
            char c = 0;
            return ::read(in, &c, 1) == 1;
        };
        const std::string interval = registry::GetSetting("App", "AutoSave", "Interval");
        const std::string backup = registry::GetSetting("App", "Settings", "Backup");
        if (!pass() || !wait()) return false;
        if (!first && !wait()) return false;
        registry::SaveSetting("App", "AutoSave", "Interval", interval);
        registry::SaveSetting("App", "Settings", "Backup", backup);
        registry::SaveSetting("App", section, key, std::to_string(r));
        if (!pass()) return false;
        return !first || wait();
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(toChild[1]);
        ::close(toParent[0]);
        try {
            for (int r = 1; r <= kRounds; ++r) {
                if (!round(r, r % 2 == 0, "Settings", "Backup", toChild[0], toParent[1])) ::_exit(2);
            }
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(toChild[0]);
    ::close(toParent[1]);
    std::vector<std::string> lost;
    for (int r = 1; r <= kRounds; ++r) {
        if (!round(r, r % 2 == 1, "AutoSave", "Interval", toParent[0], toChild[1])) {
            lost.push_back("round " + std::to_string(r) + ": the other process stopped");
            break;
        }
        const std::string want = std::to_string(r);
        const std::string interval = registry::GetSetting("App", "AutoSave", "Interval");
        const std::string backup = registry::GetSetting("App", "Settings", "Backup");
        if (interval != want || backup != want) {
            lost.push_back("round " + want + ": Interval=" + interval + " Backup=" + backup);
        }
    }
    ::close(toChild[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(toParent[0]);
    EXPECT_TRUE(lost.empty()) << lost.size() << " rounds lost a write, first " << lost.front();
}

// The same program writing a value back over a hand edit yields to it; a value it changes does not.
TEST_F(Settings, AValueWrittenBackUnchangedYieldsToAnotherWriter) {
    EXPECT_EQ(registry::GetSetting("App", "S", "k", "none"), "none");
    registry::SaveSetting("App", "S", "k", "1");
    registry::SaveSetting("App", "S", "j", "a");
    WriteFromOutside("[App\\S]\nk=2\nj=b\n");
    registry::SaveSetting("App", "S", "k", "1");  // what it last knew: the other writer's value stays
    registry::SaveSetting("App", "S", "j", "c");  // a change of its own is written
    EXPECT_EQ(registry::GetAllSettings("App", "S"), (Pairs{{"k", "2"}, {"j", "c"}}));
    // Once it has read the other's value, setting its own again is a change.
    registry::SaveSetting("App", "S", "k", "1");
    EXPECT_EQ(registry::GetSetting("App", "S", "k"), "1");
    // After a delete, any value is written.
    registry::DeleteSetting("App", "S", "k");
    WriteFromOutside("[App\\S]\nk=3\n");
    registry::SaveSetting("App", "S", "k", "1");
    EXPECT_EQ(registry::GetSetting("App", "S", "k"), "1");
}

// A key written back as the value this program read, in any spelling of that value, or a missing
// key written back as the default it read as, is no change of this program's: another program's
// value stored since stays, and without one the file keeps what it held.  The text as the key's
// readers take it decides what is the same value.
TEST_F(Settings, AValueReadWrittenBackInAnySpellingIsNoChange) {
    using registry::SettingKind;
    struct Case {
        const char* stored;  // k as the file holds it when read ("": missing, read as "1")
        SettingKind kind;
        const char* written;
        const char* other;  // another program's k stored between the read and the write ("": none)
        const char* after;  // k in the file at the end ("": missing)
    } cases[] = {
        // The same value.
        {"", SettingKind::Number, "1", "7", "7"},
        {"", SettingKind::Number, "1", "", ""},
        {"", SettingKind::Text, "1", "", ""},
        {"01", SettingKind::Number, "1", "7", "7"},
        {"01", SettingKind::Number, " 1", "", "01"},
        {"True", SettingKind::Boolean, "-1", "False", "False"},
        {"True", SettingKind::Boolean, "1", "", "True"},
        {"false", SettingKind::Boolean, "0", "", "false"},
        // Another value: written, over another program's too.
        {"", SettingKind::Number, "2", "7", "2"},
        {"01", SettingKind::Number, "2", "7", "2"},
        {"True", SettingKind::Boolean, "0", "", "0"},
        {"True", SettingKind::Text, "-1", "", "-1"},
        {"01", SettingKind::Text, "1", "7", "1"},
        {"yes", SettingKind::Boolean, "1", "", "1"},
        {"abc", SettingKind::Number, "0", "", "0"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\", written \"" + c.written + "\", other \"" +
                     c.other + "\"");
        // A file of its own for each case, so that nothing read in one case is known in the next.
        file_ = dir_ / ("case" + std::to_string(++n) + ".ini");
        registry::SetSettingsFilePath(file_);
        const auto text = [](const char* k) {
            return std::string("[App\\S]\nj=x\n") + (*k ? "k=" + std::string(k) + "\n" : "");
        };
        WriteFromOutside(text(c.stored));
        EXPECT_EQ(registry::GetSetting("App", "S", "k", "1"), *c.stored ? c.stored : "1");
        if (*c.other) WriteFromOutside(text(c.other));
        registry::SaveSetting("App", "S", "k", c.written, c.kind);
        EXPECT_EQ(registry::GetSetting("App", "S", "k", ""), c.after);
    }
}

TEST_F(Settings, AFileEditedInPlaceIsSeen) {
    registry::SaveSetting("App", "S", "k", "1");
    {
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out << "[App\\S]\nk=edited by hand\n";
    }
    EXPECT_EQ(registry::GetSetting("App", "S", "k"), "edited by hand");
    std::filesystem::remove(file_);
    EXPECT_EQ(registry::GetSetting("App", "S", "k", "gone"), "gone");
}

TEST_F(Settings, ADamagedFileIsReportedOnceReadAsFarAsSoundAndCopiedBeforeRewriting) {
    const std::string damaged = "[App\\S]\na=1\nthis line is garbage\nb=2\n[App\\T\nc=3\n";
    WriteFromOutside(damaged);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(registry::GetSetting("App", "S", "a"), "1");
    EXPECT_EQ(registry::GetSetting("App", "S", "b"), "2");
    EXPECT_EQ(registry::GetSetting("App", "T", "c", "lost"), "lost");
    const std::string report = ::testing::internal::GetCapturedStderr();
    // The lines set aside, named by their sections.
    EXPECT_NE(report.find("has lines that cannot be read: line 3 in [App\\S] and lines 5-6 in [App\\T; "),
              std::string::npos) << report;
    EXPECT_EQ(report.find("cannot be read"), report.rfind("cannot be read")) << report;  // once only

    registry::SaveSetting("App", "S", "new", "x");
    EXPECT_EQ(Read(file_ + ".damaged"), damaged);
    EXPECT_EQ(registry::GetAllSettings("App", "S"), (Pairs{{"a", "1"}, {"b", "2"}, {"new", "x"}}));
    // The rewritten file is sound: no further report, no further copy.
    ::testing::internal::CaptureStderr();
    registry::SaveSetting("App", "S", "newer", "y");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fso::FileExists(file_ + ".damaged2"));

    // A second damage never overwrites the first copy.
    WriteFromOutside("[App\\S]\n%%%\n");
    ::testing::internal::CaptureStderr();
    registry::SaveSetting("App", "S", "k", "v");
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Read(file_ + ".damaged"), damaged);
    EXPECT_EQ(Read(file_ + ".damaged2"), "[App\\S]\n%%%\n");
}

// Another program (a second run finding the same damage) keeps its copy under the name this one
// chose, in the instant before this one's rename: its copy stays, and this one's takes the next
// name, which the notice gives.
TEST_F(Settings, ADamagedFilesCopyNeverReplacesACopyMadeMeanwhile) {
    const std::string damaged = "[App\\S]\na=1\nthis line is garbage\n";
    WriteFromOutside(damaged);
    std::string said;
    vb::ProblemNoticeScope problems([&](const std::string& text) { said += text + "\n"; });
    EXPECT_EQ(registry::GetSetting("App", "S", "a"), "1");
    test_support::OtherProgramAtRename other(test_support::OnceAtRenameTo(file_ + ".damaged", [&] {
        std::ofstream(file_ + ".damaged", std::ios::binary) << "the other run's copy\n";
    }));
    registry::SaveSetting("App", "S", "new", "x");
    EXPECT_EQ(Read(file_ + ".damaged"), "the other run's copy\n");
    EXPECT_EQ(Read(file_ + ".damaged2"), damaged);
    EXPECT_NE(said.find("was copied to " + file_ + ".damaged2."), std::string::npos) << said;
}

TEST_F(Settings, TheFolderIsCreatedOnTheFirstWrite) {
    const std::string nested = dir_ / "a/b/settings.ini";
    registry::SetSettingsFilePath(nested);
    registry::SaveSetting("App", "S", "k", "v");
    EXPECT_TRUE(fso::FileExists(nested));
    EXPECT_EQ(registry::GetSetting("App", "S", "k"), "v");
}

TEST_F(Settings, AStoreThatCannotBeWrittenRaises75AndKeepsItsContent) {
    registry::SetSettingsFilePath("/proc/quorvane-test/settings.ini");
    EXPECT_EQ(ErrorOf([] { registry::SaveSetting("App", "S", "k", "v"); }), 75);
    EXPECT_EQ(registry::GetSetting("App", "S", "k", "none"), "none");

    // A path that is there but cannot be read (here: a folder) is never written over.
    std::filesystem::create_directory(file_ + ".dir");
    registry::SetSettingsFilePath(file_ + ".dir");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(registry::GetSetting("App", "S", "k", "none"), "none");
    EXPECT_EQ(ErrorOf([] { registry::SaveSetting("App", "S", "k", "v"); }), 75);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("not a regular file"), std::string::npos);
    EXPECT_TRUE(fso::FolderExists(file_ + ".dir"));
}

// Settings files that are not the user's own regular file: none is read forever, written through
// or replaced, and the user is told once what is wrong with it.
TEST_F(Settings, LinksAndSpecialFilesAreRefusedWithAMessage) {
    fso::WriteFileAtomic(dir_ / "elsewhere.ini", "[App\\S]\nk=outside\n");
    fso::WriteFileAtomic(dir_ / "ro.ini", "[App\\S]\nk=old\n");
    ASSERT_EQ(::chmod((dir_ / "ro.ini").c_str(), 0444), 0);
    std::filesystem::create_symlink(dir_ / "elsewhere.ini", dir_ / "link.ini");
    std::filesystem::create_symlink(dir_ / "nowhere.ini", dir_ / "dangling.ini");
    ASSERT_EQ(::mkfifo((dir_ / "fifo.ini").c_str(), 0644), 0);
    struct Case {
        std::string path;
        std::string told;
    } cases[] = {
        {dir_ / "link.ini", "symbolic link"}, {dir_ / "dangling.ini", "symbolic link"},
        {dir_ / "fifo.ini", "not a regular file"}, {"/dev/null", "not a regular file"},
        {dir_ / "ro.ini", "read-only"},
    };
    for (const auto& c : cases) {
        // Reading it is told as a notice (nothing is lost yet); a write it refuses is a failure of
        // the run, told once.
        std::vector<std::string> notices, failures;
        vb::NoticeScope scope([&](const std::string& text) { notices.push_back(text); });
        vb::FailureNoticeScope failed([&](const std::string& text) { failures.push_back(text); });
        registry::SetSettingsFilePath(c.path);
        registry::GetSetting("App", "S", "k");
        EXPECT_LE(notices.size(), 1u) << c.path;
        EXPECT_EQ(ErrorOf([] { registry::SaveSetting("App", "S", "k", "new"); }), 75) << c.path;
        EXPECT_EQ(ErrorOf([] { registry::SaveSetting("App", "S", "k2", "new"); }), 75) << c.path;
        ASSERT_EQ(failures.size(), 1u) << c.path;
        EXPECT_NE(failures[0].find(c.path), std::string::npos) << failures[0];
        EXPECT_NE(failures[0].find(c.told), std::string::npos) << failures[0];
        EXPECT_NE(failures[0].find("not stored"), std::string::npos) << failures[0];
    }
    EXPECT_EQ(Read(dir_ / "elsewhere.ini"), "[App\\S]\nk=outside\n");
    EXPECT_EQ(Read(dir_ / "ro.ini"), "[App\\S]\nk=old\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link.ini"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "nowhere.ini"));
}

// On a way out, another program holds the file's lock past the wait: the file is left to it, and every
// setting this run then could not store goes into the one copy beside it, not the last one alone.
TEST_F(Settings, EverySettingALockKeptOutOnTheWayOutIsInTheCopy) {
    WriteFromOutside("[App\\S]\nother=theirs\n");
    const int holder = ::open((file_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    std::vector<std::string> failures;
    vb::FailureNoticeScope failed([&](const std::string& text) { failures.push_back(text); });
    vb::RunEnding::Request(SIGTERM);
    vb::RunEnding::WaitsEndBy(std::chrono::milliseconds(0));  // the way out's time for waiting is over
    EXPECT_EQ(ErrorOf([] { registry::SaveSetting("App", "S", "a", "1"); }), 75);
    EXPECT_EQ(ErrorOf([] { registry::SaveSetting("App", "T", "b", "2"); }), 75);
    EXPECT_FALSE(registry::FlushSettings());
    vb::RunEnding::Clear();
    ::close(holder);
    const std::string copy = Read(file_ + ".recovered");
    for (const char* line : {"other=theirs\n", "a=1\n", "b=2\n"}) EXPECT_NE(copy.find(line), std::string::npos) << copy;
    EXPECT_EQ(Read(file_), "[App\\S]\nother=theirs\n");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("kept as " + file_ + ".recovered."), std::string::npos) << failures[0];
    // What the user chose reads back as chosen, and reaches the file once it is free.
    EXPECT_EQ(registry::GetSetting("App", "S", "a"), "1");
    EXPECT_TRUE(registry::FlushSettings());
    EXPECT_NE(Read(file_).find("b=2"), std::string::npos);
}

// The same, and the user changes the copy between two settings kept out (takes what they need from
// it, say): the copy is this run's to extend only while it is as this run wrote it; the later
// settings, with the earlier ones, go into a copy of the next number.
TEST_F(Settings, ACopyChangedSinceThisRunWroteItIsNeverWrittenOver) {
    WriteFromOutside("[App\\S]\nother=theirs\n");
    const int holder = ::open((file_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    std::vector<std::string> failures;
    vb::FailureNoticeScope failed([&](const std::string& text) { failures.push_back(text); });
    vb::RunEnding::Request(SIGTERM);
    vb::RunEnding::WaitsEndBy(std::chrono::milliseconds(0));
    EXPECT_EQ(ErrorOf([] { registry::SaveSetting("App", "S", "a", "1"); }), 75);
    std::ofstream(file_ + ".recovered", std::ios::binary | std::ios::app) << "; the user's note\n";
    EXPECT_EQ(ErrorOf([] { registry::SaveSetting("App", "T", "b", "2"); }), 75);
    vb::RunEnding::Clear();
    ::close(holder);
    EXPECT_NE(Read(file_ + ".recovered").find("; the user's note\n"), std::string::npos);
    EXPECT_EQ(Read(file_ + ".recovered").find("b=2"), std::string::npos);
    const std::string copy = Read(file_ + ".recovered2");
    for (const char* line : {"other=theirs\n", "a=1\n", "b=2\n"}) EXPECT_NE(copy.find(line), std::string::npos) << copy;
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[1].find("kept as " + file_ + ".recovered2."), std::string::npos) << failures[1];
}

TEST_F(Settings, AWriteThatFailsIsReportedOnceUntilOneSucceeds) {
    std::vector<std::string> notices;
    vb::FailureNoticeScope scope([&](const std::string& text) { notices.push_back(text); });
    registry::SetSettingsFilePath("/proc/quorvane-test/settings.ini");  // a folder no one can create files in
    EXPECT_EQ(ErrorOf([] { registry::SaveSetting("App", "S", "k", "v"); }), 75);
    EXPECT_EQ(ErrorOf([] { registry::SaveSetting("App", "S", "k", "w"); }), 75);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("/proc/quorvane-test/settings.ini"), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("not stored"), std::string::npos) << notices[0];
}

TEST_F(Settings, AFailedWriteLeavesFileAndMemoryAsTheyWere) {
    if (test_support::RunningAsRoot()) GTEST_SKIP() << "root writes anywhere";
    registry::SaveSetting("App", "S", "k", "old");
    ASSERT_EQ(::chmod(dir_.Path().c_str(), 0555), 0);
    EXPECT_EQ(ErrorOf([] { registry::SaveSetting("App", "S", "k", "new"); }), 75);
    ::chmod(dir_.Path().c_str(), 0755);
    EXPECT_EQ(registry::GetSetting("App", "S", "k"), "old");
}

TEST(SettingsPath, ComesFromTheEnvironmentUnlessSet) {
    const char* saved = std::getenv("QUORVANE_SETTINGS");
    const std::string savedValue = saved ? saved : "";
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string savedXdgValue = savedXdg ? savedXdg : "";
    const char* homeEnv = std::getenv("HOME");
    const std::string home = homeEnv ? homeEnv : "/home/test";
    ::setenv("HOME", home.c_str(), 1);

    ::setenv("QUORVANE_SETTINGS", "/tmp/q.ini", 1);
    EXPECT_EQ(registry::SettingsFilePath(), "/tmp/q.ini");
    registry::SetSettingsFilePath("/elsewhere/s.ini");
    EXPECT_EQ(registry::SettingsFilePath(), "/elsewhere/s.ini");
    registry::SetSettingsFilePath("");
    ::unsetenv("QUORVANE_SETTINGS");
    ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
    EXPECT_EQ(registry::SettingsFilePath(), "/xdg/quorvane/settings.ini");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as the XDG rules say
    EXPECT_EQ(registry::SettingsFilePath(), home + "/.config/quorvane/settings.ini");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(registry::SettingsFilePath(), home + "/.config/quorvane/settings.ini");

    if (saved) ::setenv("QUORVANE_SETTINGS", savedValue.c_str(), 1);
    if (savedXdg) ::setenv("XDG_CONFIG_HOME", savedXdgValue.c_str(), 1);
}

// An editor changes the file between this program's read and its write of another key: what the
// editor removed (a reset to the default) stays removed, and a key it wrote with blanks around the
// name or the value is that key.  The editor writes in place or by a new file renamed over the old.
TEST_F(Settings, WhatAnEditorRemovedOrSpacedStaysWhenAnotherKeyIsWritten) {
    struct Case {
        const char* name;
        std::string edited;  // the file as the editor leaves it
        std::string after;   // the file after this program writes Backup=True
    } cases[] = {
        {"removed", "[App\\S]\nBackup=False\n", "[App\\S]\nBackup=True\n"},
        {"spaced", "[App\\S]\r\nInterval = 9\r\nBackup = False\r\n", "[App\\S]\r\nInterval = 9\r\nBackup=True\r\n"},
    };
    const bool inPlace[] = {false, true};
    int n = 0;
    for (const auto& c : cases) {
        for (const bool place : inPlace) {
            SCOPED_TRACE(std::string(c.name) + (place ? ", in place" : ", renamed"));
            file_ = dir_ / ("edited" + std::to_string(++n) + ".ini");
            registry::SetSettingsFilePath(file_);
            WriteFromOutside("[App\\S]\nInterval=1\nBackup=False\n");
            ASSERT_EQ(registry::GetSetting("App", "S", "Interval"), "1");
            ASSERT_EQ(registry::GetSetting("App", "S", "Backup"), "False");
            if (place) {
                std::ofstream(file_, std::ios::binary | std::ios::trunc) << c.edited;
            } else {
                WriteFromOutside(c.edited);
            }
            // The options dialog's OK writes back every key it showed.
            registry::SaveSetting("App", "S", "Interval", "1", registry::SettingKind::Number);
            registry::SaveSetting("App", "S", "Backup", "True", registry::SettingKind::Boolean);
            EXPECT_EQ(Read(file_), c.after);
        }
    }
}

// The file deleted or emptied where it held settings, and still so after the wait for an editor's
// save: a write does not leave the file with this program's keys alone.  What the file held, with
// the change, is kept as a recovered copy numbered past an earlier one, the write fails (error 75,
// said on standard error), and the file stays as the user left it.  Once told, the user's choice
// stands: the next write goes into the file.  Whether a read met the file first makes no difference.
TEST_F(Settings, AFileGoneMissingOrEmptyIsNotWrittenWithOnlyThisProgramsKeys) {
    struct Case {
        const char* name;
        bool remove;     // else emptied
        bool readFirst;  // a read meets the file missing or empty before the write
    } cases[] = {
        {"missing", true, false}, {"empty", false, false}, {"missing, read first", true, true},
        {"empty, read first", false, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        file_ = dir_ / ("gone" + std::to_string(++n) + ".ini");
        registry::SetSettingsFilePath(file_);
        WriteFromOutside("; mine\n[App\\S]\nInterval=1\nBackup=False\n");
        ASSERT_EQ(registry::GetSetting("App", "S", "Backup"), "False");
        ASSERT_TRUE(fso::WriteFileAtomic(file_ + ".recovered", "an earlier copy"));
        if (c.remove) {
            std::filesystem::remove(file_);
        } else {
            std::ofstream(file_, std::ios::binary | std::ios::trunc).flush();
        }
        ::testing::internal::CaptureStderr();
        if (c.readFirst) {
            EXPECT_EQ(registry::GetSetting("App", "S", "Interval", "5"), "5");
        }
        EXPECT_EQ(ErrorOf([] { registry::SaveSetting("App", "S", "Backup", "True"); }), 75);
        const std::string told = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find("The settings file " + file_ + " is " + (c.remove ? "missing" : "empty") +
                            ", where it held settings when last read; the settings are not stored in it, they "
                            "are kept with the change as " + file_ + ".recovered2."),
                  std::string::npos)
            << told;
        EXPECT_EQ(Read(file_ + ".recovered"), "an earlier copy");
        EXPECT_EQ(Read(file_ + ".recovered2"), "; mine\n[App\\S]\nInterval=1\nBackup=True\n");
        EXPECT_EQ(fso::FileExists(file_), !c.remove);
        EXPECT_EQ(Read(file_), "");

        ::testing::internal::CaptureStderr();
        registry::SaveSetting("App", "S", "Backup", "True");
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(registry::GetAllSettings("App", "S"), (Pairs{{"Backup", "True"}}));
        EXPECT_FALSE(fso::FileExists(file_ + ".recovered3"));
    }
}

// State that changes often is kept in memory and written with the other changes: while the clock
// stands, a hundred changes write nothing; a flush writes them at once, only the keys changed, over
// what another program stored meanwhile; a second after the first change kept, the next one writes.
TEST_F(Settings, StateKeptSoonIsWrittenCoalesced) {
    vb::VirtualClock clock;
    vb::SetCurrentClock(&clock);
    WriteFromOutside("; mine\n[App\\S]\nother=1\n");
    ASSERT_EQ(registry::GetSetting("App", "S", "other"), "1");
    const auto stamp = fso::StampOf(file_);
    for (int i = 0; i < 100; ++i) {
        registry::SaveSettingSoon("App", "Globals", "Current", "P/modMain/Proc" + std::to_string(i));
    }
    EXPECT_EQ(registry::GetSetting("App", "Globals", "Current"), "P/modMain/Proc99");
    EXPECT_TRUE(fso::StampOf(file_) == stamp) << Read(file_);
    WriteFromOutside("; mine\n[App\\S]\nother=2\n");  // another program, meanwhile
    EXPECT_TRUE(registry::FlushSettings());
    EXPECT_EQ(Read(file_), "; mine\n[App\\S]\nother=2\n\n[App\\Globals]\nCurrent=P/modMain/Proc99\n");

    // Due a second after the first change kept.
    registry::SaveSettingSoon("App", "Globals", "Current", "P/modMain/A");
    clock.Advance(999);
    EXPECT_TRUE(registry::FlushSettingsWhenDue());
    EXPECT_EQ(registry::AllSettings().Find("App", "Globals", "Current") != nullptr, true);
    EXPECT_NE(Read(file_).find("Current=P/modMain/Proc99"), std::string::npos);
    clock.Advance(1);
    registry::SaveSettingSoon("App", "Globals", "Current", "P/modMain/B");
    EXPECT_NE(Read(file_).find("Current=P/modMain/B"), std::string::npos);
    // Set back to what was written: nothing is left to write.
    registry::SaveSettingSoon("App", "Globals", "Current", "P/modMain/C");
    registry::SaveSettingSoon("App", "Globals", "Current", "P/modMain/B");
    EXPECT_FALSE(registry::FlushSettingsWhenDue());

    // A write of a value chosen now takes what is kept along; a file the change cannot reach is
    // a failure told once, and what is kept stays for the next try.
    registry::SaveSettingSoon("App", "Globals", "Current", "P/modMain/D");
    registry::SaveSetting("App", "S", "chosen", "x");
    EXPECT_NE(Read(file_).find("Current=P/modMain/D"), std::string::npos);
    registry::SaveSettingSoon("App", "Globals", "Current", "P/modMain/E");
    std::vector<std::string> failures;
    {
        vb::FailureNoticeScope failed([&](const std::string& text) { failures.push_back(text); });
        ASSERT_EQ(::chmod(file_.c_str(), 0444), 0);
        EXPECT_FALSE(registry::FlushSettings());
        EXPECT_FALSE(registry::FlushSettings());
        ASSERT_EQ(::chmod(file_.c_str(), 0644), 0);
    }
    EXPECT_EQ(failures.size(), 1u);
    // Choosing another file writes what was kept into the one it was kept for.
    registry::SetSettingsFilePath(dir_ / "elsewhere.ini");
    EXPECT_NE(Read(file_).find("Current=P/modMain/E"), std::string::npos);
    vb::SetCurrentClock(nullptr);
}

}  // namespace
