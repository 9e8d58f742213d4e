// The IDE's save: "Save File As" for files without a name, RequestWriteFile before and
// AfterWriteFile after each atomic write, a sink's cancel honoured, components before their project.
#include <gtest/gtest.h>

#include "IdeTestSupport.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>

#include "IdeFilesTestSupport.h"
#include "platform/vb/Event.h"
#include "platform/vb/RunEnding.h"

namespace vbide::ide_testing {
namespace {

using files_testing::ScratchFolder;
using files_testing::Slurp;
using files_testing::Spit;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// The user's answers, checking that the IDE's dialog window stands on the desktop while asked.
class SaveAsUser : public forms::ScriptedInteraction {
public:
    bool FileDialog(const forms::FileDialogRequest& request, std::string& chosen) override {
        dialogShown.push_back(win::FindWindowA("#32770", "Save File As") != 0);
        return ScriptedInteraction::FileDialog(request, chosen);
    }
    std::vector<bool> dialogShown;
};

class IdeSave : public IdeTest {
protected:
    IdeSave() : userScope_(answers_) {}
    std::vector<std::string> FilesIn() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_.Dir())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    SaveAsUser answers_;
    forms::InteractionScope userScope_;
    ScratchFolder dir_;
};

TEST_F(IdeSave, NewProjectAsksForEveryNameAndAnnouncesEveryWrite) {
    Start(IdeBuilder().project("Billing").module("modMain", "Sub Main()\r\nEnd Sub\r\n").form("frmMain").build());
    EventLog log(*ide().Events());
    answers_.AnswerFileDialog(dir_ / "modMain.bas");
    answers_.AnswerFileDialog(dir_ / "frmMain.frm");
    answers_.AnswerFileDialog(dir_ / "Billing.vbp");
    EXPECT_TRUE(user().SaveProject(project("Billing")));
    EXPECT_EQ(log.Take(), (Lines{"request write Billing modMain.bas", "after write Billing 1 modMain.bas 0",
                                 "request write Billing frmMain.frm", "after write Billing 0 frmMain.frm 0",
                                 "request write Billing Billing.vbp", "after write Billing 3 Billing.vbp 0"}));
    EXPECT_EQ(answers_.dialogShown, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(win::FindWindowA("#32770", "Save File As"), 0) << "the dialog is gone afterwards";
    ASSERT_EQ(answers_.FileDialogs().size(), 3u);
    EXPECT_EQ(answers_.FileDialogs()[0].dialogTitle, "Save File As");
    EXPECT_EQ(answers_.FileDialogs()[1].fileName, ToIdePath((dir_.Dir() / "frmMain.frm").string()))
        << "later files are proposed beside the first";
    EXPECT_EQ(FilesIn(), (Lines{"Billing.vbp", "frmMain.frm", "modMain.bas"})) << "no temporary file is left";
    EXPECT_FALSE(project("Billing")->IsDirty());

    // Nothing changed: nothing is written.  One changed module: that file alone.
    EXPECT_TRUE(user().SaveProject(project("Billing")));
    EXPECT_TRUE(log.Lines().empty());
    component("Billing", "modMain")->CodeModule()->InsertLines(1, "' changed");
    EXPECT_TRUE(user().SaveProject(project("Billing")));
    EXPECT_EQ(log.Take(), (Lines{"request write Billing modMain.bas", "after write Billing 1 modMain.bas 0"}));
}

TEST_F(IdeSave, EventsBracketTheAtomicWrite) {
    Spit(dir_ / "Billing.vbp", "Type=Exe\r\nModule=modMain; modMain.bas\r\nName=\"Billing\"\r\n");
    Spit(dir_ / "modMain.bas", "Attribute VB_Name = \"modMain\"\r\n' old\r\n");
    Start(VBE::Create());
    user().OpenProject(dir_ / "Billing.vbp");
    component("Billing", "modMain")->CodeModule()->ReplaceLine(1, "' new");
    auto files = ide().Events()->FileControlEvents(project("Billing"));
    std::vector<std::string> seen;
    auto c1 = files->RequestWriteFile.Connect([&](VBProjectPtr, std::string file, bool&) {
        seen.push_back("before: " + Slurp(ToNativePath(file)));
    });
    auto c2 = files->AfterWriteFile.Connect([&](VBProjectPtr, long, std::string file, long) {
        seen.push_back("after: " + Slurp(ToNativePath(file)));
    });
    EXPECT_TRUE(user().SaveProject(project("Billing")));
    EXPECT_EQ(seen, (Lines{"before: Attribute VB_Name = \"modMain\"\r\n' old\r\n",
                           "after: Attribute VB_Name = \"modMain\"\r\n' new\r\n"}));
    EXPECT_TRUE(answers_.FileDialogs().empty()) << "named files are not asked for";
}

TEST_F(IdeSave, AfterWriteFileSinksSeeTheNewFileNames) {
    Start(IdeBuilder().project("Billing").module("modMain").build());
    auto files = ide().Events()->FileControlEvents(nullptr);
    std::vector<std::string> names;
    auto c = files->AfterWriteFile.Connect([&](VBProjectPtr p, long type, std::string file, long) {
        const std::string now = type == vbext_ft_Project ? p->FileName() : component("Billing", "modMain")->FileNames(1);
        names.push_back(now == file ? "same" : now + " <> " + file);
        if (type != vbext_ft_Project) names.push_back(component("Billing", "modMain")->IsDirty() ? "dirty" : "clean");
    });
    project("Billing")->SaveAs(dir_ / "Billing.vbp");
    EXPECT_EQ(names, (Lines{"same", "clean", "same"}));
}

TEST_F(IdeSave, ACancelledWriteOrDialogStopsTheSave) {
    Start(IdeBuilder().project("Billing").module("modMain").module("modMore").build());
    EventLog log(*ide().Events());
    log.CancelWriteOf("modMain.bas");
    answers_.AnswerFileDialog(dir_ / "modMain.bas");
    EXPECT_FALSE(user().SaveProject(project("Billing")));
    EXPECT_EQ(log.Take(), (Lines{"request write Billing modMain.bas"}));
    EXPECT_TRUE(FilesIn().empty());
    EXPECT_EQ(component("Billing", "modMain")->FileNames(1), "");

    log.CancelWriteOf("");
    answers_.AnswerFileDialog(dir_ / "modMain.bas");
    answers_.CancelFileDialog();
    EXPECT_FALSE(user().SaveProject(project("Billing")));
    EXPECT_EQ(log.Take(), (Lines{"request write Billing modMain.bas", "after write Billing 1 modMain.bas 0"}));
    EXPECT_EQ(FilesIn(), (Lines{"modMain.bas"}));
    EXPECT_TRUE(project("Billing")->IsDirty());
}

TEST_F(IdeSave, AFailedWriteIsReportedAndRaised) {
    Start(IdeBuilder().project("Billing").module("modMain").build());
    EventLog log(*ide().Events());
    fs::create_directories(dir_.Dir() / "taken.bas");
    try {
        component("Billing", "modMain")->SaveAs(dir_ / "taken.bas");
        FAIL() << "writing over a folder succeeded";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), kErrPathFileAccess);
    }
    EXPECT_EQ(log.Take(), (Lines{"request write Billing taken.bas", "after write Billing 1 taken.bas 75"}));
}

// The end asked for while the first file is written (a signal): the save writes no further file,
// whether the IDE's Save Project or the object model's SaveAs (the explorer's Save Project As) runs
// it, and the project is left changed for the way out to keep.
class EndAskedInASave : public IdeSave {
protected:
    EndAskedInASave() {
        Start(IdeBuilder().project("Billing").module("modMain").module("modMore").build());
        files_ = ide().Events()->FileControlEvents(nullptr);
        endAsked_ = files_->AfterWriteFile.Connect([](VBProjectPtr, long, std::string, long) {
            vb::RunEnding::Request(SIGTERM);
        });
    }
    ~EndAskedInASave() override { vb::RunEnding::Clear(); }
    void ExpectTheFirstFileAlone() {
        EXPECT_EQ(FilesIn(), (Lines{"modMain.bas"}));
        EXPECT_TRUE(project("Billing")->IsDirty());
        EXPECT_TRUE(component("Billing", "modMore")->IsDirty());
    }
    FileControlEventsPtr files_;
    vb::Connection endAsked_;
};

TEST_F(EndAskedInASave, TheIdesSaveProjectStops) {
    answers_.AnswerFileDialog(dir_ / "modMain.bas");
    EXPECT_FALSE(user().SaveProject(project("Billing")));
    ExpectTheFirstFileAlone();
}

TEST_F(EndAskedInASave, TheObjectModelsSaveAsStops) {
    try {
        project("Billing")->SaveAs(dir_ / "Billing.vbp");
        ADD_FAILURE() << "SaveAs wrote every file";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), kErrWriteCancelled);
    }
    ExpectTheFirstFileAlone();
}

TEST_F(IdeSave, SaveAllWritesTheGroupFileUnderNoProject) {
    Start(IdeBuilder().project("Billing").module("modMain").project("Ledger").build());
    EventLog log(*ide().Events());
    for (const char* f : {"modMain.bas", "Billing.vbp", "Ledger.vbp", "Both.vbg"}) answers_.AnswerFileDialog(dir_ / f);
    EXPECT_TRUE(user().SaveAll());
    EXPECT_EQ(log.Take(), (Lines{"request write Billing modMain.bas", "after write Billing 1 modMain.bas 0",
                                 "request write Billing Billing.vbp", "after write Billing 3 Billing.vbp 0",
                                 "request write Ledger Ledger.vbp", "after write Ledger 3 Ledger.vbp 0",
                                 "request write Nothing Both.vbg", "after write Nothing 11 Both.vbg 0"}));
    EXPECT_EQ(vbe_->VBProjects()->GroupFileName(), ToIdePath((dir_.Dir() / "Both.vbg").string()));
}

TEST_F(IdeSave, SaveProjectCommandSavesTheActiveProject) {
    Start(IdeBuilder().project("Billing").module("modMain").build());
    answers_.AnswerFileDialog(dir_ / "modMain.bas");
    answers_.AnswerFileDialog(dir_ / "Billing.vbp");
    ASSERT_TRUE(control(kCmdSaveProject)->Enabled());
    control(kCmdSaveProject)->Execute();
    EXPECT_EQ(project("Billing")->FileName(), ToIdePath((dir_.Dir() / "Billing.vbp").string()));
    EXPECT_EQ(FilesIn(), (Lines{"Billing.vbp", "modMain.bas"}));
}

TEST_F(IdeSave, SavingThroughTheObjectModelRaisesTheEventsToo) {
    Start(IdeBuilder().project("Billing").module("modMain").build());
    EventLog log(*ide().Events());
    project("Billing")->SaveAs(dir_ / "Billing.vbp");
    EXPECT_EQ(log.Take(), (Lines{"request write Billing modMain.bas", "after write Billing 1 modMain.bas 0",
                                 "request write Billing Billing.vbp", "after write Billing 3 Billing.vbp 0"}));
    EXPECT_TRUE(answers_.FileDialogs().empty());
}

// The captions are brought up to date before each event the IDE raises, a save's file events
// included: what changed while the save ran (a sink selecting another component, another program
// setting a window's text) shows by the next file's event, and a caption that did not change stays.
TEST_F(IdeSave, CaptionsFollowWhatChangesWhileASaveRuns) {
    Start(IdeBuilder().project("Billing").module("modMain").module("modMore").build());
    project("Billing")->SaveAs(dir_ / "Billing.vbp");
    const auto pane = ide().PaneOf(component("Billing", "modMain")->CodeModule());
    pane->Show();
    const win::HWND code = pane->Window()->hWnd();
    const win::HWND properties = windowOfType(vbext_wt_PropertyWindow)->hWnd();
    const auto files = ide().Events()->FileControlEvents(nullptr);
    Lines seen;
    const auto asked = files->RequestWriteFile.Connect([&](VBProjectPtr, std::string file, bool&) {
        seen.push_back(file.substr(file.find_last_of('\\') + 1) + ": " + desk().Caption(code) + " / " +
                       desk().Caption(properties));
    });
    const auto written = files->AfterWriteFile.Connect([&](VBProjectPtr, long, std::string file, long) {
        if (!file.ends_with("modMain.bas")) return;
        desk().SetCaption(code, "scribbled");
        component("Billing", "modMore")->Select();
    });
    component("Billing", "modMain")->Select();
    for (const char* name : {"modMain", "modMore"}) component("Billing", name)->CodeModule()->InsertLines(1, "' changed");
    EXPECT_TRUE(user().SaveProject(project("Billing")));
    EXPECT_EQ(seen, (Lines{"modMain.bas: Billing - modMain (Code) / Properties - modMain",
                           "modMore.bas: Billing - modMain (Code) / Properties - modMore"}));
    EXPECT_EQ(desk().Caption(code), "Billing - modMain (Code)");
}

// The IDE's file events name only the file; the component is found by it, loaded or saved since,
// the first in order when two were saved into one file, and by the exact name only.
TEST_F(IdeSave, ComponentsAreFoundByTheFileTheyWereLastSavedAs) {
    Spit(dir_ / "Billing.vbp", "Type=Exe\r\nModule=modA; modA.bas\r\nModule=modB; modB.bas\r\nName=\"Billing\"\r\n");
    Spit(dir_ / "modA.bas", "Attribute VB_Name = \"modA\"\r\n");
    Spit(dir_ / "modB.bas", "Attribute VB_Name = \"modB\"\r\n");
    Start(VBE::Create());
    user().OpenProject(dir_ / "Billing.vbp");
    const auto components = project("Billing")->VBComponents();
    const auto a = component("Billing", "modA");
    const auto b = component("Billing", "modB");
    const std::string aFile = a->FileNames(1);
    const std::string bFile = b->FileNames(1);
    const std::string moved = ToIdePath((dir_.Dir() / "moved.bas").string());
    std::string upper = aFile;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(components->FindByFileName(aFile), a);
    EXPECT_EQ(components->FindByFileName(bFile), b);
    EXPECT_EQ(components->FindByFileName(upper), nullptr);
    EXPECT_EQ(components->FindByFileName(""), nullptr) << "never-saved components are not filed";
    const auto fresh = components->Add(vbext_ct_StdModule);
    EXPECT_EQ(components->FindByFileName(""), nullptr);

    b->SaveAs(moved);
    EXPECT_EQ(components->FindByFileName(bFile), nullptr);
    EXPECT_EQ(components->FindByFileName(moved), b);
    a->SaveAs(moved);  // two components in one file: the first in order answers
    EXPECT_EQ(components->FindByFileName(moved), a);
    EXPECT_EQ(components->FindByFileName(aFile), nullptr);
    components->Remove(a);
    EXPECT_EQ(components->FindByFileName(moved), b);
    fresh->SaveAs(moved);
    EXPECT_EQ(components->FindByFileName(moved), b) << "the later component comes second";
    components->Remove(b);
    EXPECT_EQ(components->FindByFileName(moved), fresh);
    fresh->SaveAs(bFile);
    EXPECT_EQ(components->FindByFileName(moved), nullptr);
    EXPECT_EQ(components->FindByFileName(bFile), fresh);
}

// A project whose files another program may change on disk while it is open here.
class ChangedOnDisk : public IdeSave {
protected:
    static constexpr const char* kProject = "Type=Exe\r\nModule=modMain; modMain.bas\r\nModule=modMore; modMore.bas\r\nName=\"Billing\"\r\n";
    static constexpr const char* kMain = "Attribute VB_Name = \"modMain\"\r\n' as read\r\n";

    void Open() {
        Spit(dir_ / "Billing.vbp", kProject);
        Spit(dir_ / "modMain.bas", kMain);
        Spit(dir_ / "modMore.bas", "Attribute VB_Name = \"modMore\"\r\n");
        Start(VBE::Create());
        user().OpenProject(dir_ / "Billing.vbp");
    }
    // Another program's save: a new file renamed into place, as editors and this suite write.
    void OtherProgramWrites(const std::string& file, const std::string& bytes) {
        Spit(dir_ / (file + ".other"), bytes);
        fs::rename(dir_ / (file + ".other"), dir_ / file);
    }
    std::vector<std::string> Questions() const {
        std::vector<std::string> prompts;
        for (const auto& m : answers_.MsgBoxes()) prompts.push_back(m.box.prompt);
        return prompts;
    }
    std::string Question(const std::string& file) const {
        return (dir_.Dir() / file).string() + " has changed on disk since it was opened. Overwrite it?";
    }
};

// Before each save the other program does something to one file; with our change to that file,
// the save asks only when the file holds something else than what was read.  Every question is
// answered No: the other program's file stays, ours stays unsaved.
TEST_F(ChangedOnDisk, OnlyAFileThatHoldsSomethingElseIsAskedAbout) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void()> other;
        bool asked;
    };
    const auto sameSizeInPlace = [this] { Spit(dir_ / "modMain.bas", "Attribute VB_Name = \"modMain\"\r\n' AS READ\r\n"); };
    const Case cases[] = {
        {"nothing", "modMain.bas", [] {}, false},
        {"replaced", "modMain.bas", [this] { OtherProgramWrites("modMain.bas", "Attribute VB_Name = \"modMain\"\r\n' theirs\r\n"); }, true},
        // Within the tick of the time the file was read: size, times and inode may all stay.
        {"rewritten in place at once, same size", "modMain.bas", sameSizeInPlace, true},
        // A copy that keeps its source's times (cp -p, an unpacked archive) changes only the ctime.
        {"rewritten in place, old time restored", "modMain.bas", [&] {
             const auto old = fs::last_write_time(dir_ / "modMain.bas");
             sameSizeInPlace();
             fs::last_write_time(dir_ / "modMain.bas", old);
         }, true},
        {"touched, same bytes", "modMain.bas", [this] {
             fs::last_write_time(dir_ / "modMain.bas", fs::file_time_type::clock::now() + std::chrono::hours(1));
         }, false},
        {"same bytes written again", "modMain.bas", [this] { OtherProgramWrites("modMain.bas", kMain); }, false},
        {"deleted", "modMain.bas", [this] { fs::remove(dir_ / "modMain.bas"); }, false},
        {"nothing", "Billing.vbp", [] {}, false},
        {"replaced", "Billing.vbp", [this] { OtherProgramWrites("Billing.vbp", std::string(kProject) + "Title=\"Theirs\"\r\n"); }, true},
        {"deleted", "Billing.vbp", [this] { fs::remove(dir_ / "Billing.vbp"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.what);
        if (session_) session_->Shutdown();
        session_.reset();
        Open();
        const bool module = std::string(c.file) == "modMain.bas";
        if (module) {
            component("Billing", "modMain")->CodeModule()->InsertLines(2, "' ours");
        } else {
            project("Billing")->SetIsDirty(true);
        }
        const std::string ours = module ? component("Billing", "modMain")->FileText() : std::string();
        c.other();
        const std::string before = fs::exists(dir_ / c.file) ? Slurp(dir_ / c.file) : std::string();
        if (c.asked) answers_.AnswerMsgBox(forms::vbNo);
        const std::size_t asked = answers_.MsgBoxes().size();

        const bool saved = user().SaveProject(project("Billing"));

        const Lines all = Questions();
        const Lines questions(all.begin() + static_cast<std::ptrdiff_t>(asked), all.end());
        EXPECT_EQ(questions, c.asked ? Lines{Question(c.file)} : Lines{});
        EXPECT_EQ(saved, !c.asked);
        EXPECT_EQ(project("Billing")->IsDirty(), c.asked);
        if (c.asked) {
            EXPECT_EQ(Slurp(dir_ / c.file), before) << "the other program's file is kept";
            EXPECT_EQ(user().KeptFiles(), Lines{ToIdePath((dir_.Dir() / c.file).string())});
            EXPECT_TRUE(!module || component("Billing", "modMain")->IsDirty());
        } else {
            EXPECT_TRUE(user().KeptFiles().empty());
            EXPECT_EQ(Slurp(dir_ / c.file), module ? ours : std::string(kProject));
        }
    }
}

// Another program saves the module after the save judged it unchanged, while the save is under way
// (here as the file's RequestWriteFile event runs, before its write): the save looks again once its
// text is on disk, and asks then.  No keeps the other program's file and the change unsaved; Yes
// writes ours.
TEST_F(ChangedOnDisk, ASaveMadeAfterTheFileWasJudgedIsAskedAboutBeforeTheRename) {
    for (const int answer : {forms::vbNo, forms::vbYes}) {
        SCOPED_TRACE(answer == forms::vbNo ? "No" : "Yes");
        if (session_) session_->Shutdown();
        session_.reset();
        Open();
        const auto modMain = component("Billing", "modMain");
        modMain->CodeModule()->InsertLines(2, "' ours");
        const std::string theirs = "Attribute VB_Name = \"modMain\"\r\n' theirs, saved meanwhile\r\n";
        auto files = ide().Events()->FileControlEvents(project("Billing"));
        auto saving = files->RequestWriteFile.Connect([&](VBProjectPtr, std::string file, bool&) {
            if (ToNativePath(file) == dir_ / "modMain.bas") OtherProgramWrites("modMain.bas", theirs);
        });
        answers_.AnswerMsgBox(answer);
        const std::size_t asked = answers_.MsgBoxes().size();
        const bool saved = user().SaveProject(project("Billing"));
        const Lines all = Questions();
        EXPECT_EQ(Lines(all.begin() + static_cast<std::ptrdiff_t>(asked), all.end()), Lines{Question("modMain.bas")});
        EXPECT_EQ(saved, answer == forms::vbYes);
        EXPECT_EQ(Slurp(dir_ / "modMain.bas"), answer == forms::vbYes ? modMain->FileText() : theirs);
        EXPECT_EQ(modMain->IsDirty(), answer == forms::vbNo);
        for (const auto& entry : fs::directory_iterator(dir_.Dir()))
            EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary left: " << entry.path();
    }
}

// Yes writes ours, and the file is ours again: the next save of a change asks nothing.
TEST_F(ChangedOnDisk, YesOverwritesAndTheFileIsOursAgain) {
    Open();
    const auto modMain = component("Billing", "modMain");
    modMain->CodeModule()->InsertLines(2, "' ours");
    OtherProgramWrites("modMain.bas", "Attribute VB_Name = \"modMain\"\r\n' theirs\r\n");
    answers_.AnswerMsgBox(forms::vbYes);
    EXPECT_TRUE(user().SaveProject(project("Billing")));
    EXPECT_EQ(Questions(), Lines{Question("modMain.bas")});
    EXPECT_EQ(Slurp(dir_ / "modMain.bas"), modMain->FileText());
    EXPECT_FALSE(project("Billing")->IsDirty());

    modMain->CodeModule()->InsertLines(2, "' ours again");
    EXPECT_TRUE(user().SaveProject(project("Billing")));
    EXPECT_EQ(Questions().size(), 1u);
    EXPECT_EQ(Slurp(dir_ / "modMain.bas"), modMain->FileText());
}

// A file the user keeps is the only one left out: the other changed files are written, and the
// project file (which did not change) is not written for the kept module's sake.  The question's
// default is No.
TEST_F(ChangedOnDisk, NoKeepsThatFileAloneAndTheSaveGoesOn) {
    Open();
    EventLog log(*ide().Events());
    component("Billing", "modMain")->CodeModule()->InsertLines(2, "' ours");
    component("Billing", "modMore")->CodeModule()->InsertLines(1, "' ours too");
    OtherProgramWrites("modMain.bas", "Attribute VB_Name = \"modMain\"\r\n' theirs\r\n");
    answers_.AnswerMsgBox(forms::vbNo);
    EXPECT_FALSE(user().SaveProject(project("Billing")));
    ASSERT_EQ(answers_.MsgBoxes().size(), 1u);
    EXPECT_EQ(answers_.MsgBoxes()[0].box.buttons & 0xF, forms::vbYesNo);
    EXPECT_EQ(forms::MsgBoxDefaultAnswer(answers_.MsgBoxes()[0].box.buttons), forms::vbNo);
    EXPECT_EQ(log.Take(), (Lines{"request write Billing modMore.bas", "after write Billing 1 modMore.bas 0"}))
        << "the kept file is not announced as written";
    EXPECT_EQ(Slurp(dir_ / "modMain.bas"), "Attribute VB_Name = \"modMain\"\r\n' theirs\r\n");
    EXPECT_TRUE(component("Billing", "modMain")->IsDirty());
    EXPECT_FALSE(component("Billing", "modMore")->IsDirty());
    EXPECT_EQ(Slurp(dir_ / "Billing.vbp"), kProject);
}

// The object model's own SaveAs asks too (an add-in's save, the explorer's Save): No raises the
// kept-file error; the project's SaveAs still writes its other files before it raises it.
TEST_F(ChangedOnDisk, TheObjectModelsSaveAsksToo) {
    Open();
    component("Billing", "modMain")->CodeModule()->InsertLines(2, "' ours");
    component("Billing", "modMore")->CodeModule()->InsertLines(1, "' ours too");
    OtherProgramWrites("modMain.bas", "Attribute VB_Name = \"modMain\"\r\n' theirs\r\n");
    answers_.AnswerMsgBox(forms::vbNo);
    try {
        project("Billing")->SaveAs(ToIdePath((dir_.Dir() / "Billing.vbp").string()));
        FAIL() << "a kept file was reported as saved";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), kErrOverwriteDeclined);
    }
    EXPECT_TRUE(component("Billing", "modMain")->IsDirty());
    EXPECT_FALSE(component("Billing", "modMore")->IsDirty());
    EXPECT_NE(Slurp(dir_ / "modMain.bas").find("' theirs"), std::string::npos);
}

// The group file is the user's too.
TEST_F(ChangedOnDisk, AGroupFileChangedOnDiskIsAskedAbout) {
    Spit(dir_ / "Billing.vbp", kProject);
    Spit(dir_ / "modMain.bas", kMain);
    Spit(dir_ / "modMore.bas", "Attribute VB_Name = \"modMore\"\r\n");
    Spit(dir_ / "Ledger.vbp", "Type=Exe\r\nName=\"Ledger\"\r\n");
    Spit(dir_ / "Both.vbg", "VBGROUP 5.0\r\nStartupProject=Billing.vbp\r\nProject=Ledger.vbp\r\n");
    Start(VBE::Create());
    user().OpenProject(dir_ / "Both.vbg");
    EXPECT_TRUE(user().SaveAll()) << "the group file as read is written without a question";
    EXPECT_TRUE(answers_.MsgBoxes().empty());

    const std::string theirs = "VBGROUP 5.0\r\nStartupProject=Ledger.vbp\r\nProject=Billing.vbp\r\n";
    OtherProgramWrites("Both.vbg", theirs);
    answers_.AnswerMsgBox(forms::vbNo);
    EXPECT_FALSE(user().SaveAll());
    EXPECT_EQ(Questions(), Lines{Question("Both.vbg")});
    EXPECT_EQ(Slurp(dir_ / "Both.vbg"), theirs);
}

}  // namespace
}  // namespace vbide::ide_testing
