// The IDE's save: "Save File As" for files without a name, RequestWriteFile before and
// AfterWriteFile after each atomic write, a sink's cancel honoured, components before their project.
#include "IdeTestSupport.h"

#include <filesystem>

#include "IdeFilesTestSupport.h"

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

}  // namespace
}  // namespace vbide::ide_testing
