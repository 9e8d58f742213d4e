// The companion file: what StoreToFile writes and GetFromFile restores, and the faults it never has.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <random>
#include <sstream>
#include <vector>

#include "globals/CGlobals.h"
#include "holdings/ColoredItems.h"
#include "holdings/CompanionFile.h"
#include "holdings/HistItems.h"
#include "holdings/ListViewItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "holdings/TaskItems.h"
#include "platform/profile/Profile.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Notices.h"
#include "platform/vbide/lang/IdeText.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/OtherProgramAtRename.h"

namespace fs = std::filesystem;
using namespace holdings;

namespace {

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

class Companion : public ::testing::Test {
protected:
    void SetUp() override {
        vb::SetLocale(vb::Locale{});
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("qv-holdings-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "Billing.qvi";
        projects_.SetoG(oG_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A project as the add-in core adds it, with its companion file in the test's folder.
    std::shared_ptr<LoadedProject> Project(const std::string& name = "Billing") {
        auto p = projects_.Add(name);
        p->SetsQVI(vbide::ToIdePath(file_.string()));
        return p;
    }

    std::shared_ptr<globals::CGlobals> oG_ = std::make_shared<globals::CGlobals>();
    LoadedProjects projects_;
    fs::path dir_;
    fs::path file_;
};

const double kDec13 = 36507;  // 13 December 1999

void FillExample(LoadedProject& p) {
    p.HistItems()->SetHistBackItem(0, "Billing/modMain/Main");
    p.HistItems()->SetHistBackItem(1, "Billing/frmOrder/cmdOK_Click");
    p.HistItems()->SetHistNextItem(0, "Billing/modMain/Init");
    p.ListViewItems()->Add("Billing/modMain/Main", "Main", "MembMethodPublic", 0);
    p.TaskItems()->Add("Review", "Review", "Totals", kDec13, 255);
    p.ColoredItems()->Add("Billing/modMain", 255);
}

const char* const kExampleFile =
    "[History]\r\n"
    "B0=Billing/modMain/Main\r\n"
    "B1=Billing/frmOrder/cmdOK_Click\r\n"
    "N0=Billing/modMain/Init\r\n"
    "\r\n"
    "[Workbench]\r\n"
    "0=20   Billing/modMain/Main4    Main16   MembMethodPublic1    01    0\r\n"
    "\r\n"
    "[Agenda]\r\n"
    "0=6    Review3    2556    Totals10   12/13/1999\r\n"
    "\r\n"
    "[ColoredItems]\r\n"
    "0=15   Billing/modMain3    255\r\n";

}  // namespace

TEST_F(Companion, GoldenFile) {
    ASSERT_EQ(vb::CStr(vb::Date{kDec13}), "12/13/1999");
    auto p = Project();
    FillExample(*p);
    p->StoreToFile();
    EXPECT_EQ(ReadBytes(file_), kExampleFile);
}

TEST_F(Companion, GoldenFileReadsBack) {
    WriteBytes(file_, kExampleFile);
    auto p = Project();
    p->GetFromFile();
    const auto h = p->HistItems();
    EXPECT_EQ(h->HistBackItem(0), "Billing/modMain/Main");
    EXPECT_EQ(h->HistBackItem(1), "Billing/frmOrder/cmdOK_Click");
    EXPECT_EQ(h->HistBackItem(2), "");
    EXPECT_EQ(h->HistNextItem(0), "Billing/modMain/Init");
    ASSERT_EQ(p->ListViewItems()->Count(), 1);
    EXPECT_EQ(p->ListViewItems()->Item(1)->StoreToString(),
              "20   Billing/modMain/Main4    Main16   MembMethodPublic1    01    0");
    ASSERT_EQ(p->TaskItems()->Count(), 1);
    EXPECT_EQ(p->TaskItems()->Item("Review")->TimeAdded(), kDec13);
    ASSERT_EQ(p->ColoredItems()->Count(), 1);
    EXPECT_EQ(p->ColoredItems()->Item(1)->Color(), 255);
}

// The file goes only when the project read it and everything in it has gone since; a file the project
// did not read is never its to delete.
TEST_F(Companion, NothingToKeepDeletesOnlyAFileTheProjectRead) {
    WriteBytes(file_, kExampleFile);
    auto p = Project();
    p->GetFromFile();
    p->HistItems()->ClearBackHistory();
    p->HistItems()->ClearNextHistory();
    p->ListViewItems()->Remove(1);
    p->TaskItems()->Remove(1);
    p->ColoredItems()->Remove(1);
    p->StoreToFile();
    EXPECT_FALSE(fs::exists(file_));
    Project()->StoreToFile();  // and a missing file is no error
    EXPECT_FALSE(fs::exists(file_));

    WriteBytes(file_, kExampleFile);
    Project()->StoreToFile();
    EXPECT_EQ(ReadBytes(file_), kExampleFile);
}

TEST_F(Companion, ProjectWithoutFileTouchesNothing) {
    auto p = projects_.Add("Billing");
    FillExample(*p);
    p->StoreToFile();
    p->GetFromFile();
    EXPECT_EQ(p->TaskItems()->Count(), 1);
    EXPECT_TRUE(fs::is_empty(dir_));
}

// A gap in the back history (left by a file read with a missing number) must not end the list.
TEST_F(Companion, HistoryGapsKeepTheEntriesBehindThem) {
    auto p = Project();
    const auto h = p->HistItems();
    h->SetHistBackItem(0, "Billing/a/A");
    h->SetHistBackItem(1, "Billing/a/B");
    h->SetHistBackItem(3, "Billing/a/D");
    h->SetHistNextItem(1, "Billing/a/N");
    p->StoreToFile();
    EXPECT_EQ(ReadBytes(file_),
              "[History]\r\nB0=Billing/a/A\r\nB1=Billing/a/B\r\nB3=Billing/a/D\r\nN1=Billing/a/N\r\n");

    auto q = Project();
    q->GetFromFile();
    EXPECT_EQ(q->HistItems()->HistBackItem(0), "Billing/a/A");
    EXPECT_EQ(q->HistItems()->HistBackItem(1), "Billing/a/B");
    EXPECT_EQ(q->HistItems()->HistBackItem(2), "");
    EXPECT_EQ(q->HistItems()->HistBackItem(3), "Billing/a/D");
    EXPECT_EQ(q->HistItems()->HistNextItem(0), "");
    EXPECT_EQ(q->HistItems()->HistNextItem(1), "Billing/a/N");
}

TEST_F(Companion, EntriesOfOtherProjects) {
    auto p = Project();
    const auto h = p->HistItems();
    h->SetHistBackItem(0, "billing/a/A");   // the project's own: names compare without letter case
    h->SetHistBackItem(1, "Other/a/B");
    h->SetHistBackItem(2, "Billing/a/C");
    h->SetHistNextItem(0, "Other/a/N");      // next entries are written without a test
    p->ListViewItems()->Add("Other/modX", "modX", "CompModule", 0);
    p->TaskItems()->Add("T", "T", "", 0, 0);
    p->ColoredItems()->Add("Other/modX", 5);
    p->StoreToFile();
    const std::string bytes = ReadBytes(file_);
    EXPECT_NE(bytes.find("B0=billing/a/A"), std::string::npos);
    EXPECT_EQ(bytes.find("Other/a/B"), std::string::npos);
    EXPECT_NE(bytes.find("B2=Billing/a/C"), std::string::npos);
    EXPECT_NE(bytes.find("N0=Other/a/N"), std::string::npos);
    EXPECT_NE(bytes.find("Other/modX4    modX"), std::string::npos);

    auto q = Project();
    q->GetFromFile();
    EXPECT_EQ(q->HistItems()->HistNextItem(0), "");  // dropped when read back
    EXPECT_EQ(q->HistItems()->HistBackItem(0), "Billing/a/A");  // spelled as the project is named
    EXPECT_EQ(q->HistItems()->HistBackItem(2), "Billing/a/C");
    EXPECT_EQ(q->ListViewItems()->Count(), 0);       // a shortcut of another project is not restored
    EXPECT_EQ(q->TaskItems()->Count(), 1);           // tasks and marks have no project test
    EXPECT_EQ(q->ColoredItems()->Count(), 1);
}

TEST_F(Companion, ReaderStopsAtFirstMissingOrEmptyKey) {
    WriteBytes(file_,
               "[History]\r\nB0=B/a/A\r\nB2=B/a/C\r\nB1=B2/a/B\r\nN0=b/a/N\r\n"
               "[Workbench]\r\n0=3    B/x1    x1    I1    01    0\r\n1=3    B/y1    y1    I1    01    0\r\n"
               "3=3    B/z1    z1    I1    01    0\r\n"
               "[Agenda]\r\n0=1    A1    00    1    0\r\n1=\r\n2=1    C1    00    1    0\r\n");
    auto p = Project("B");
    p->GetFromFile();
    // Every history number is tried; an entry of another project ("B2") leaves its slot empty, one
    // naming this project in other letter case ("b") is its own, spelled as the project is named.
    EXPECT_EQ(p->HistItems()->HistBackItem(0), "B/a/A");
    EXPECT_EQ(p->HistItems()->HistBackItem(1), "");
    EXPECT_EQ(p->HistItems()->HistBackItem(2), "B/a/C");
    EXPECT_EQ(p->HistItems()->HistNextItem(0), "B/a/N");
    EXPECT_EQ(p->ListViewItems()->Count(), 2);
    EXPECT_EQ(p->TaskItems()->Count(), 1);
    // Read a second time, everything is added again.
    p->GetFromFile();
    EXPECT_EQ(p->ListViewItems()->Count(), 4);
    EXPECT_EQ(p->TaskItems()->Count(), 2);
}

TEST_F(Companion, RestoredShortcutHasTagZero) {
    WriteBytes(file_, "[Workbench]\r\n0=9    Billing/x1    x1    I2    121    3\r\n");
    auto p = Project();
    p->GetFromFile();
    ASSERT_EQ(p->ListViewItems()->Count(), 1);
    EXPECT_EQ(p->ListViewItems()->Item(1)->Tag(), 0);
    EXPECT_EQ(p->ListViewItems()->Item(1)->ItemColor(), 3);
}

// No field is cut, whatever its length, and a long one never costs the task its other fields.
TEST_F(Companion, LongTextsComeBackWhole) {
    auto p = Project();
    const std::string longNotes(99999, 'x');
    const std::string longName(5000, 'n');
    p->TaskItems()->Add("Long notes", "Long notes", longNotes, kDec13, 7);
    p->TaskItems()->Add(longName, longName, "kept", kDec13 + 1, 8);
    p->TaskItems()->Add("Short", "Short", "fits", kDec13, 9);
    p->ListViewItems()->Add("Billing/modMain/" + std::string(6000, 'p'), std::string(6000, 'p'), "MembMethodPublic", 3);
    p->StoreToFile();

    auto q = Project();
    q->GetFromFile();
    ASSERT_EQ(q->TaskItems()->Count(), 3);
    for (long i = 1; i <= 3; ++i) {
        const auto original = p->TaskItems()->Item(i);
        const auto restored = q->TaskItems()->Item(i);
        EXPECT_EQ(restored->Name(), original->Name());
        EXPECT_EQ(restored->Description(), original->Description());
        EXPECT_EQ(restored->ItemColor(), original->ItemColor());
        EXPECT_EQ(restored->TimeAdded(), original->TimeAdded());
    }
    ASSERT_EQ(q->ListViewItems()->Count(), 1);
    EXPECT_EQ(q->ListViewItems()->Item(1)->StoreToString(), p->ListViewItems()->Item(1)->StoreToString());
}

// A value with line breaks would split its line: the tail would come back as an extra task or a
// history section of its own.
TEST_F(Companion, LineBreaksAndNulsBecomeBlanks) {
    auto p = Project();
    const std::string notes = std::string("one\r\n1=6    Bogus1    00    1    0\n[History]\nB0=Billing/x/y") + '\0' + "end";
    p->TaskItems()->Add("Multi", "Multi", notes, kDec13, 1);
    p->StoreToFile();

    auto q = Project();
    q->GetFromFile();
    ASSERT_EQ(q->TaskItems()->Count(), 1);
    std::string expected = notes;
    for (char& c : expected) {
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    }
    EXPECT_EQ(q->TaskItems()->Item(1)->Description(), expected);
    EXPECT_EQ(q->TaskItems()->Item(1)->TimeAdded(), kDec13);
    EXPECT_EQ(q->HistItems()->HistBackItem(0), "");
}

TEST_F(Companion, FailedWriteKeepsTheOldFile) {
    // The file's own name is legal, but no temporary name beside it is: the write must fail.
    file_ = dir_ / (std::string(245, 'q') + ".qvi");
    WriteBytes(file_, kExampleFile);
    auto p = Project();
    p->TaskItems()->Add("New", "New", "", 0, 0);
    p->StoreToFile();
    EXPECT_EQ(ReadBytes(file_), kExampleFile);
}

TEST_F(Companion, RandomProjectsRoundTrip) {
    std::mt19937 rng(7);
    std::string alphabet = "abcXYZ019 =[]\"';/\\._-";
    for (int c = 0x80; c <= 0xFF; ++c) alphabet += static_cast<char>(c);
    const auto text = [&](std::size_t minLen, std::size_t maxLen) {
        std::string s(std::uniform_int_distribution<std::size_t>(minLen, maxLen)(rng), ' ');
        for (char& ch : s) ch = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
        return s;
    };
    for (int round = 0; round < 5; ++round) {
        fs::remove(file_);  // a store takes in a file it did not read: each round starts afresh
        auto p = Project();
        for (int i = 0; i < 40; ++i) {
            p->ListViewItems()->Add("Billing/" + text(0, 30), text(0, 30), text(0, 20), static_cast<std::int32_t>(rng()));
            const double added = std::uniform_int_distribution<int>(1, 73049)(rng) +
                                 vb::TimeSerial(0, 0, std::uniform_int_distribution<int>(0, 86399)(rng)).value;
            const std::string name = text(1, 30);  // the task editor makes no task without a name
            p->TaskItems()->Add(name, name, text(0, 1500), added, static_cast<std::int32_t>(rng()));
            p->ColoredItems()->Add(text(0, 40), static_cast<std::int32_t>(rng()));
        }
        p->StoreToFile();
        auto q = Project();
        q->GetFromFile();
        ASSERT_EQ(q->ListViewItems()->Count(), 40);
        ASSERT_EQ(q->TaskItems()->Count(), 40);
        ASSERT_EQ(q->ColoredItems()->Count(), 40);
        for (long i = 1; i <= 40; ++i) {
            EXPECT_EQ(q->ListViewItems()->Item(i)->StoreToString(), p->ListViewItems()->Item(i)->StoreToString());
            EXPECT_EQ(q->TaskItems()->Item(i)->StoreToString(), p->TaskItems()->Item(i)->StoreToString());
            EXPECT_EQ(q->TaskItems()->Item(i)->Key(), p->TaskItems()->Item(i)->Key());
            EXPECT_EQ(q->ColoredItems()->Item(i)->StoreToString(), p->ColoredItems()->Item(i)->StoreToString());
        }
        projects_.Remove(1);
        projects_.Remove(1);
    }
}

namespace {

// The user's messages of one test, and whether one of them says `words`.
struct Told {
    std::vector<std::string> notices;
    vb::NoticeScope scope{[this](const std::string& text) { notices.push_back(text); }};
    bool Said(const std::string& words) const {
        for (const auto& n : notices) {
            if (n.find(words) != std::string::npos) return true;
        }
        return false;
    }
};

}  // namespace

// What an archive, a clone or the user may have put where the companion file goes.  None is read
// through, waited on, written through, replaced or lost: it is left as it is, the user hears of it
// at the load, and every store that cannot keep the project's state says so.
TEST_F(Companion, WhatStandsInTheFilesPlaceIsNeverFollowedNorLost) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* told;  // "" for nothing
    } cases[] = {
        {"link to another file",
         [](const fs::path& f) { fs::create_symlink(f.parent_path() / "victim.txt", f); }, "symbolic link"},
        {"dangling link", [](const fs::path& f) { fs::create_symlink(f.parent_path() / "nowhere.txt", f); },
         "symbolic link"},
        {"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "not a regular file"},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file"},
        {"read-only file",
         [](const fs::path& f) {
             WriteBytes(f, kExampleFile);
             ASSERT_EQ(::chmod(f.c_str(), 0444), 0);
         },
         "read-only"},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteBytes(dir_ / "victim.txt", "[History]\r\nB0=Billing/secret/Key\r\n");
        c.make(file_);
        const auto before = fs::symlink_status(file_).type();
        Told told;
        auto p = Project();
        p->GetFromFile();
        EXPECT_EQ(p->HistItems()->HistBackItem(0), c.what == std::string("read-only file") ? "Billing/modMain/Main" : "")
            << c.what << ": nothing is read through a link";
        FillExample(*p);
        p->StoreToFile();
        p->StoreToFile();
        EXPECT_EQ(ReadBytes(dir_ / "victim.txt"), "[History]\r\nB0=Billing/secret/Key\r\n") << c.what;
        EXPECT_FALSE(fs::exists(dir_ / "nowhere.txt")) << c.what;
        EXPECT_EQ(fs::symlink_status(file_).type(), before) << c.what;
        if (c.what == std::string("read-only file")) {
            EXPECT_EQ(ReadBytes(file_), kExampleFile);
        }
        EXPECT_TRUE(told.Said(c.told)) << c.what;
        const auto unstored = std::count_if(told.notices.begin(), told.notices.end(), [](const std::string& n) {
            return n.find("are not stored") != std::string::npos;
        });
        EXPECT_EQ(unstored, 2) << c.what << ": every store that cannot keep the state says so";
        EXPECT_EQ(told.notices.size(), c.what == std::string("read-only file") ? 2u : 3u)
            << c.what << ": and the load once";
        projects_.Remove(1);
    }
}

// A file that does not read whole (garbage, entries the reader passes over) would lose what it holds
// at the next store: a copy is kept first, and never over an earlier copy.
TEST_F(Companion, ADamagedFileIsCopiedBeforeItIsRewritten) {
    const std::string damaged[] = {
        std::string("\x1F\x8B\x08\0binary\0garbage", 18),
        "[History]\r\nB0=Billing/a/A\r\nthis line is no entry\r\n",
        "[Workbench]\r\n0=9    Billing/x1    x1    I1    01    0\r\n2=9    Billing/z1    z1    I1    01    0\r\n",
        "[Agenda]\r\n0=1    A1    00    1    0\r\n0=1    B1    00    1    0\r\n",
        "[Agenda]\r\n0=1    A1    00    1    0\r\n[agenda]\r\n1=1    B1    00    1    0\r\n",
        "[History]\r\nB0=Billing/a/A\r\n[Tool]\r\nKey=1\r\n",
        // Records the item reader does not take in whole.
        "[Agenda]\r\n0=this is no item string but a user's note\r\n",
        "[Agenda]\r\n0=6    Review3    2556    Totals10   12/13/1999 and a remark\r\n",
        "[Agenda]\r\n0=6    Review3    2556    Totals10   12/13/1999\r\n1=6    Second3    25550000Totals\r\n",
        "[Agenda]\r\n0=6    Review3    2556    Totals10   13/45/1999\r\n",
        "[Agenda]\r\n0=6    Review3    red6    Totals10   12/13/1999\r\n",
        "[Agenda]\r\n0=0    3    2556    Totals10   12/13/1999\r\n",
        "[Workbench]\r\n0=9    Billing/x1    x1    I1    01    0 extra\r\n",
        "[Workbench]\r\n0=9    Billing/x1    x1    I1    01    blue\r\n",
        "[ColoredItems]\r\n0=15   Billing/modMain3    25\r\n",
        "[ColoredItems]\r\n0=15   Billing/modMain3    2559999999999\r\n",
        // A record far past the read limit, its length field promising more than the field holds.
        "[Agenda]\r\n0=6    Review3    2555000000" + std::string(5000000, 'x') + "10   12/13/1999\r\n",
    };
    for (const auto& text : damaged) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteBytes(file_, text);
        Told told;
        auto p = Project();
        p->GetFromFile();
        p->StoreToFile();
        EXPECT_EQ(ReadBytes(dir_ / "Billing.qvi.damaged"), text);
        EXPECT_TRUE(told.Said("damaged")) << (told.notices.empty() ? "" : told.notices[0]);
        projects_.Remove(1);
    }
    // A second damaged file: a second copy.
    WriteBytes(file_, "garbage\r\n");
    Project()->GetFromFile();
    EXPECT_EQ(ReadBytes(dir_ / "Billing.qvi.damaged"), damaged[std::size(damaged) - 1]);
    EXPECT_EQ(ReadBytes(dir_ / "Billing.qvi.damaged2"), "garbage\r\n");

    // What the writer writes reads whole: no copy.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteBytes(file_, kExampleFile);
    Told told;
    Project()->GetFromFile();
    EXPECT_TRUE(told.notices.empty());
    EXPECT_FALSE(fs::exists(dir_ / "Billing.qvi.damaged"));
}

// What the reader takes in of a damaged record is used, and the whole record waits in the copy; a task
// without a name, which the task editor would refuse, is not made at all.
TEST_F(Companion, WhatADamagedRecordHoldsIsUsedAndKept) {
    const std::string text =
        "[Agenda]\r\n0=6    Review3    2556    Totals10   12/13/1999 and a remark\r\n"
        "1=0    3    2556    Totals10   12/13/1999\r\n";
    WriteBytes(file_, text);
    Told told;
    auto p = Project();
    p->GetFromFile();
    ASSERT_EQ(p->TaskItems()->Count(), 1);
    EXPECT_EQ(p->TaskItems()->Item(1)->Name(), "Review");
    EXPECT_EQ(p->TaskItems()->Item(1)->Description(), "Totals");
    p->StoreToFile();
    EXPECT_EQ(ReadBytes(dir_ / "Billing.qvi.damaged"), text);
    EXPECT_TRUE(told.Said("damaged"));
}

// Editors that save as UTF-8 may start the file with a byte-order mark: the file still reads whole,
// its text taken from UTF-8.
TEST_F(Companion, AFileStartingWithAByteOrderMarkReads) {
    const std::string bom = "\xEF\xBB\xBF";
    WriteBytes(file_, bom + "[History]\r\nB0=Billing/modMain/Main\r\n"
                            "[Agenda]\r\n0=4    Caf\xC3\xA9" "3    2556    Totals10   12/13/1999\r\n");
    Told told;
    auto p = Project();
    p->GetFromFile();
    EXPECT_EQ(p->HistItems()->HistBackItem(0), "Billing/modMain/Main");
    ASSERT_EQ(p->TaskItems()->Count(), 1);
    EXPECT_EQ(p->TaskItems()->Item(1)->Name(), "Caf\xE9");
    EXPECT_TRUE(told.notices.empty()) << told.notices[0];
    p->StoreToFile();
    EXPECT_FALSE(fs::exists(dir_ / "Billing.qvi.damaged"));

    // Bytes that are no UTF-8 after the mark are read as they stand, and the file is kept.
    const std::string odd = bom + "[Agenda]\r\n0=4    Caf\xE9" "3    2556    Totals10   12/13/1999\r\n";
    WriteBytes(file_, odd);
    auto q = Project();
    q->GetFromFile();
    ASSERT_EQ(q->TaskItems()->Count(), 1);
    EXPECT_EQ(q->TaskItems()->Item(1)->Name(), "Caf\xE9");
    EXPECT_EQ(ReadBytes(dir_ / "Billing.qvi.damaged"), odd);
}

// A store that cannot write the file is a failure the program counts, not only a message; the old
// file stays.
TEST_F(Companion, AFileThatCannotBeWrittenIsReportedAsAFailure) {
    const std::function<void()> cases[] = {
        [this] { ASSERT_EQ(::chmod(file_.c_str(), 0444), 0); },
        // The file's own name is legal, but no temporary name beside it is.
        [this] {
            file_ = dir_ / (std::string(245, 'q') + ".qvi");
            WriteBytes(file_, kExampleFile);
        },
    };
    for (const auto& make : cases) {
        WriteBytes(file_, kExampleFile);
        make();
        std::vector<std::string> failures;
        const vb::FailureNoticeScope scope([&](const std::string& text) { failures.push_back(text); });
        auto p = Project();
        p->GetFromFile();
        p->TaskItems()->Add("New", "New", "", kDec13, 0);
        p->StoreToFile();
        ASSERT_EQ(failures.size(), 1u) << file_;
        EXPECT_NE(failures[0].find("not stored"), std::string::npos) << failures[0];
        EXPECT_EQ(ReadBytes(file_), kExampleFile);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "Billing.qvi";
        projects_.Remove(1);
    }
}

// The file beside the project file names only the project's old name (its Name changed outside the
// suite, or a project file cut off before its Name line opens as "Project1"): it is this project's
// state, taken over under the name the project has now, said once, and what is added to it is
// stored and read back.  Renamed back, it comes back whole under the first name.
TEST_F(Companion, AFileNamingOnlyTheOldNameIsTakenOverUnderTheNewOne) {
    WriteBytes(file_, kExampleFile);
    Told told;
    auto p = Project("Project1");
    p->GetFromFile();
    ASSERT_EQ(told.notices.size(), 1u);
    EXPECT_TRUE(told.Said("project 'Billing', the name this project had before")) << told.notices[0];
    EXPECT_TRUE(told.Said("'Project1'")) << told.notices[0];
    EXPECT_EQ(p->HistItems()->HistBackItem(0).rfind("Project1/", 0), 0u) << p->HistItems()->HistBackItem(0);
    const long tasks = p->TaskItems()->Count();
    p->TaskItems()->Add("New", "New", "", 0, 0);
    p->StoreToFile();
    EXPECT_EQ(ReadBytes(file_).find("Billing/"), std::string::npos) << ReadBytes(file_);
    projects_.Remove(1);

    auto again = Project("Project1");
    again->GetFromFile();
    EXPECT_EQ(again->TaskItems()->Count(), tasks + 1);
    EXPECT_EQ(told.notices.size(), 1u) << "the file names the project now";
    projects_.Remove(1);

    auto back = Project("Billing");
    back->GetFromFile();
    back->TaskItems()->Remove("New");
    back->StoreToFile();
    EXPECT_EQ(ReadBytes(file_), kExampleFile);
}

// Every section that names a project tells whose state a file holds: a file naming the old name only
// in its colour marks, or only in the history ahead, is taken over as one with a shortcut is, and the
// marks come back under the project's name.  Tasks name no project and change nothing either way.
TEST_F(Companion, AFileNamingTheOldNameInAnySectionIsTakenOver) {
    const std::string marks = "[ColoredItems]\r\n0=15   Billing/modMain3    255\r\n";
    const std::string tasks = "[Agenda]\r\n0=6    Review3    2556    Totals10   12/13/1999\r\n";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"colour marks only", marks},
        {"colour marks and tasks", tasks + marks},
        {"history ahead only", "[History]\r\nN0=Billing/modMain/Init\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(file_, c.text);
        Told told;
        auto p = Project("Invoices");
        p->GetFromFile();
        EXPECT_TRUE(told.Said("holds the state of project 'Billing'")) << testing::PrintToString(told.notices);
        const bool hasMarks = c.text.find("ColoredItems") != std::string::npos;
        if (hasMarks) {
            ASSERT_EQ(p->ColoredItems()->Count(), 1);
            EXPECT_EQ(p->ColoredItems()->Item(1L)->Key(), "Invoices/modMain");
        } else {
            EXPECT_EQ(p->HistItems()->HistNextItem(0), "Invoices/modMain/Init");
        }
        p->TaskItems()->Add("New", "New", "", kDec13, 0);
        p->StoreToFile();
        const std::string stored = ReadBytes(file_);
        EXPECT_EQ(stored.find("Billing/"), std::string::npos) << stored;
        EXPECT_NE(stored.find("Invoices/modMain"), std::string::npos) << stored;
        projects_.Remove(1);
    }
}

// What decides a take-over is stored again under the project's name: the same file is taken over at
// one reading and read as the project's own at every later one, never taken over a second time.
TEST_F(Companion, ATakenOverFileReadsBackAsTheProjectsOwn) {
    const std::string marks = "[ColoredItems]\r\n0=15   Billing/modMain3    255\r\n";
    const struct {
        const char* name;
        std::string text;
        const char* takenFrom;  // nullptr: not taken over
    } cases[] = {
        {"a bare name ahead in the history, marks of the old project",
         "[History]\r\nN0=Billingly 01 0\r\n" + marks, "Billing"},
        {"a bare name ahead in the history only", "[History]\r\nN0=Billingly 01 0\r\n", nullptr},
        {"a bare name behind in the history, marks of the old project",
         "[History]\r\nB0=Elsewhere\r\n" + marks, "Billing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(file_, c.text);
        {
            Told told;
            auto p = Project("Invoices");
            p->GetFromFile();
            EXPECT_EQ(told.Said("holds the state of project"), c.takenFrom != nullptr)
                << testing::PrintToString(told.notices);
            if (c.takenFrom) {
                EXPECT_TRUE(told.Said(std::string("project '") + c.takenFrom + "'"));
            }
            p->TaskItems()->Add("New", "New", "", kDec13, 0);
            p->StoreToFile();
            projects_.Remove(1);
        }
        Told again;
        auto p = Project("Invoices");
        p->GetFromFile();
        EXPECT_FALSE(again.Said("holds the state of project")) << ReadBytes(file_);
        EXPECT_EQ(p->TaskItems()->Count(), 1);
        projects_.Remove(1);
    }
}

// Files edited by other tools: every kind of line end reads alike, and nothing is copied or reported.
TEST_F(Companion, AnyLineEndsReadAlike) {
    const std::string task = "0=6    Review3    2556    Totals10   12/13/1999";
    const std::string history = "B0=Billing/modMain/Main";
    for (const char* end : {"\r\n", "\n", "\r"}) {
        for (const bool lastEnds : {true, false}) {
            SCOPED_TRACE(testing::Message() << "line end " << (end[0] == '\r' ? (end[1] ? "CRLF" : "CR") : "LF")
                                            << (lastEnds ? "" : ", none after the last line"));
            std::string text = std::string("[Agenda]") + end + task + end + "[History]" + end + history;
            if (lastEnds) text += end;
            WriteBytes(file_, text);
            Told told;
            auto p = Project();
            p->GetFromFile();
            ASSERT_EQ(p->TaskItems()->Count(), 1);
            EXPECT_EQ(p->TaskItems()->Item(1)->Description(), "Totals");
            EXPECT_EQ(p->TaskItems()->Item(1)->ItemColor(), 255);
            EXPECT_EQ(p->HistItems()->HistBackItem(0), "Billing/modMain/Main");
            p->StoreToFile();
            EXPECT_NE(ReadBytes(file_).find("Review"), std::string::npos);
            EXPECT_TRUE(told.notices.empty()) << told.notices[0];
            EXPECT_FALSE(fs::exists(dir_ / "Billing.qvi.damaged"));
            projects_.Remove(1);
        }
    }
}

// A section header with an entry run onto its line: the reader passes over the entry, so the file
// counts as damaged and is copied before it is rewritten.
TEST_F(Companion, TextAfterASectionHeaderIsDamage) {
    const std::string text = "[Agenda]0=6    Review3    2556    Totals10   12/13/1999";
    WriteBytes(file_, text);
    Told told;
    auto p = Project();
    p->GetFromFile();
    p->StoreToFile();
    EXPECT_EQ(ReadBytes(dir_ / "Billing.qvi.damaged"), text);
    EXPECT_TRUE(told.Said("damaged"));
}

// The same project open in two programs: each stores its own state over a file the other may have
// stored since, and neither loses what the other wrote.
struct TwoStores : Companion {
    std::shared_ptr<LoadedProject> Opened() {
        auto p = Project();
        p->GetFromFile();
        return p;
    }
    static std::vector<std::string> Tasks(LoadedProject& p) {
        std::vector<std::string> out;
        for (const auto& t : p.TaskItems()->NewEnum()) out.push_back(t->Name() + ":" + t->Description());
        return out;
    }
    std::vector<std::string> StoredTasks() {
        auto p = Opened();
        return Tasks(*p);
    }
};

TEST_F(TwoStores, EachKeepsTheOthersEntries) {
    const auto task = [](LoadedProject& p, const std::string& name, const std::string& notes = "") {
        p.TaskItems()->Add(name, name, notes, kDec13, 0);
    };
    struct Case {
        const char* what;
        std::function<void(LoadedProject& a, LoadedProject& b)> edits;  // made after both read the file
        std::vector<std::string> stored;                                // tasks after A stores, then B
        bool told = true;                                               // B hears of A's store
    };
    const Case cases[] = {
        {"both add", [&](LoadedProject& a, LoadedProject& b) { task(a, "FromA"); task(b, "FromB"); },
         {"Review:Totals", "FromB:", "FromA:"}},
        {"A deletes, B adds", [&](LoadedProject& a, LoadedProject& b) { a.TaskItems()->Remove("Review"); task(b, "FromB"); },
         {"FromB:"}},
        {"both change one task", [&](LoadedProject& a, LoadedProject& b) {
             a.TaskItems()->Item("Review")->SetDescription("A's notes");
             b.TaskItems()->Item("Review")->SetDescription("B's notes");
         },
         {"Review:B's notes", "Review:A's notes"}},
        {"A changes, B deletes", [&](LoadedProject& a, LoadedProject& b) {
             a.TaskItems()->Item("Review")->SetDescription("A's notes");
             b.TaskItems()->Remove("Review");
         },
         {"Review:A's notes"}},
        {"both add the same", [&](LoadedProject& a, LoadedProject& b) { task(a, "Same"); task(b, "Same"); },
         {"Review:Totals", "Same:"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(file_, kExampleFile);
        const auto a = Opened();
        const auto b = Opened();
        c.edits(*a, *b);
        a->StoreToFile();
        Told told;
        b->StoreToFile();
        EXPECT_EQ(StoredTasks(), c.stored);
        EXPECT_EQ(told.Said("changed by another program"), c.told);
        // The shortcut, mark and history both had stay once.
        EXPECT_EQ(projects_.Item(projects_.Count())->ListViewItems()->Count(), 1);
        EXPECT_EQ(projects_.Item(projects_.Count())->ColoredItems()->Count(), 1);
        while (projects_.Count() > 0) projects_.Remove(1L);
    }
}

// A file made by another program while this one had none (the project had no state when it was
// opened) is taken in whole, even when this program has nothing of its own to store.
TEST_F(TwoStores, AFileMadeSinceIsTakenIn) {
    const auto a = Opened();
    WriteBytes(file_, kExampleFile);
    a->StoreToFile();
    EXPECT_EQ(ReadBytes(file_), kExampleFile);
    a->TaskItems()->Add("Mine", "Mine", "", kDec13, 0);
    a->StoreToFile();
    EXPECT_EQ(StoredTasks(), (std::vector<std::string>{"Review:Totals", "Mine:"}));
}

// Everything left in the file goes, and the file would be removed; in that instant another program
// (here a process of its own, saving as an editor does, by a new file renamed over it) saves
// entries into it.  Its save is never removed: its entries are taken in and stored.
TEST_F(TwoStores, AFileSavedAsItIsRemovedIsTakenInInstead) {
    WriteBytes(file_, kExampleFile);
    const auto a = Opened();
    std::string theirs;
    {
        const auto b = Opened();
        b->TaskItems()->Remove("Review");
        b->StoreToFile();
        LoadedProject other;
        other.SetProject(a->Project());
        other.SetKey(a->Key());
        other.SetoG(oG_);
        other.TaskItems()->Add("FromOther", "FromOther", "", kDec13, 0);
        theirs = CompanionFile::Text(other).value();
    }
    a->HistItems()->ClearBackHistory();
    a->HistItems()->ClearNextHistory();
    a->ListViewItems()->Remove(1);
    a->ColoredItems()->Remove(1);
    const std::string file = file_.string();
    test_support::ChildProcess other("the other program", test_support::ChildProcess::OnStreams(
        [file, theirs](std::istream& in, std::ostream& out) {
            for (std::string line; std::getline(in, line);) {
                WriteBytes(file + ".saving~", theirs);
                fs::rename(file + ".saving~", file);
                out << "saved" << std::endl;
            }
            return 0;
        }));
    // The store has read the file, taken in what the first store dropped, and found nothing left to
    // keep: the other program saves now.
    bool saved = false;
    vb::NoticeScope told([&](const std::string& text) {
        if (saved || text.find("changed by another program") == std::string::npos) return;
        saved = true;
        other.Send("save\n");
        ASSERT_TRUE(other.WaitFor("saved"));
    });
    a->StoreToFile();
    ASSERT_TRUE(saved);
    EXPECT_EQ(Tasks(*a), std::vector<std::string>{"FromOther:"});
    ASSERT_TRUE(fs::exists(file_)) << "the other program's save was removed";
    EXPECT_EQ(StoredTasks(), std::vector<std::string>{"FromOther:"});
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary left: " << entry.path();
}

// Another program keeps its copy of the damaged file under the name this one chose, in the instant
// before this one's rename: its copy stays, and this one's takes the next name, which the notice gives.
TEST_F(Companion, ADamagedFilesCopyNeverReplacesACopyMadeMeanwhile) {
    const std::string text = std::string(kExampleFile) + "garbage line\r\n";
    WriteBytes(file_, text);
    const std::string copy = file_.string() + ".damaged";
    test_support::OtherProgramAtRename other(test_support::OnceAtRenameTo(copy, [&] {
        WriteBytes(copy, "the other program's copy\n");
    }));
    std::string said;
    vb::ProblemNoticeScope problems([&](const std::string& notice) { said += notice + "\n"; });
    Project()->GetFromFile();
    EXPECT_EQ(ReadBytes(copy), "the other program's copy\n");
    EXPECT_EQ(ReadBytes(copy + "2"), text);
    EXPECT_NE(said.find("kept as " + copy + "2."), std::string::npos) << said;
}
