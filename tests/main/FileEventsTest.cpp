// File writes: backups, the explorer's refresh, and the companion file of a written project file.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/fso/FileSystem.h"
#include "platform/vb/Notices.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/files/OneSave.h"
#include "platform/vbide/lang/IdeText.h"

namespace core_test {
namespace {

using vbide::IdeBuilder;

const char* const kModule = "Attribute VB_Name = \"modMain\"\r\nSub Main()\r\nEnd Sub\r\n";

class FileEventsTest : public CoreTest {
protected:
    void OpenBilling() {
        WriteFile("Billing/Billing.vbp", "Type=Exe\r\nModule=modMain; modMain.bas\r\nName=\"Billing\"\r\n");
        WriteFile("Billing/modMain.bas", kModule);
        Start(IdeBuilder().open(Path("Billing/Billing.vbp")).build());
        ConnectAtStartup();
        calls().clear();
    }
    // A change of the module and of the project file.
    void Edit(const std::string& line) {
        const auto code = component("Billing", "modMain")->CodeModule();
        code->InsertLines(code->CountOfLines() + 1, line);
        project("Billing")->SetIsDirty(true);
    }
    // Keeps something in the project's state, so its companion file has content.
    void RememberMain() { entry("Billing")->HistItems()->InsertHistBackItem("Billing/modMain/Main", 1, 1); }
};

TEST_F(FileEventsTest, WithoutBackupNoBakFileAppears) {
    OpenBilling();
    Edit("' one");
    ASSERT_TRUE(user().SaveProject(project("Billing")));
    EXPECT_FALSE(fso::FileExists(Path("Billing/modMain.bas.bak")));
}

TEST_F(FileEventsTest, EachSaveBacksUpTheContentBeforeIt) {
    SaveSetting("Settings", "Backup", "True");
    OpenBilling();
    Edit("' one");
    ASSERT_TRUE(user().SaveProject(project("Billing")));
    EXPECT_EQ(ReadFile("Billing/modMain.bas.bak"), kModule);
    const std::string afterFirst = ReadFile("Billing/modMain.bas");
    Edit("' two");
    ASSERT_TRUE(user().SaveProject(project("Billing")));
    EXPECT_EQ(ReadFile("Billing/modMain.bas.bak"), afterFirst);
    EXPECT_NE(ReadFile("Billing/modMain.bas"), afterFirst);
}

TEST_F(FileEventsTest, FirstSaveOfANewFileRemovesAStaleBackupAndMakesNone) {
    SaveSetting("Settings", "Backup", "1");
    OpenBilling();
    WriteFile("Billing/modNew.bas.bak", "stale");
    const auto added = user().AddComponent(project("Billing"), vbide::vbext_ct_StdModule);
    user().RenameComponent(added, "modNew");
    script_.AnswerFileDialog(vbide::ToIdePath(Path("Billing/modNew.bas")));
    ASSERT_TRUE(user().SaveComponent(added));
    EXPECT_TRUE(fso::FileExists(Path("Billing/modNew.bas")));
    EXPECT_FALSE(fso::FileExists(Path("Billing/modNew.bas.bak")));
}

TEST_F(FileEventsTest, ProjectFileWriteStoresTheCompanionFileAndRefreshesEachFile) {
    OpenBilling();
    RememberMain();
    Edit("' one");
    ASSERT_TRUE(user().SaveProject(project("Billing")));
    const std::string ideBas = vbide::ToIdePath(Path("Billing/modMain.bas"));
    const std::string ideVbp = vbide::ToIdePath(Path("Billing/Billing.vbp"));
    EXPECT_EQ(doubles_.log->Starting("Explorer.WrapRefresh"),
              (std::vector<std::string>{"Explorer.WrapRefreshComponentAfterSave(Billing,1," + ideBas + ")",
                                        "Explorer.WrapRefreshComponentAfterSave(Billing,3," + ideVbp + ")"}));
    EXPECT_EQ(entry("Billing")->sQVI(), vbide::ToIdePath(Path("Billing/Billing.qvi")));
    EXPECT_NE(ReadFile("Billing/Billing.qvi").find("modMain"), std::string::npos);
}

// A save that writes only a module (the project file unchanged) is a save of the project all the
// same: what the suite keeps of the project reaches its companion file.
TEST_F(FileEventsTest, AComponentWriteStoresTheCompanionFileToo) {
    OpenBilling();
    RememberMain();
    const auto code = component("Billing", "modMain")->CodeModule();
    code->InsertLines(code->CountOfLines() + 1, "' one");
    ASSERT_TRUE(user().SaveComponent(component("Billing", "modMain")));
    EXPECT_NE(ReadFile("Billing/Billing.qvi").find("Billing/modMain/Main"), std::string::npos);
}

TEST_F(FileEventsTest, WithoutRefreshAfterSaveTheCompanionFileIsStillWritten) {
    SaveSetting("Settings", "RefreshAfterSave", "0");
    OpenBilling();
    RememberMain();
    Edit("' one");
    ASSERT_TRUE(user().SaveProject(project("Billing")));
    EXPECT_TRUE(doubles_.log->Starting("Explorer.WrapRefresh").empty());
    EXPECT_TRUE(fso::FileExists(Path("Billing/Billing.qvi")));
}

TEST_F(FileEventsTest, ProjectSavedUnderANewNameTakesItsCompanionFileAlong) {
    OpenBilling();
    RememberMain();
    Edit("' one");
    ASSERT_TRUE(user().SaveProject(project("Billing")));
    // "Save Project As": the IDE writes the project file under the new name, in a save of its own.
    const std::string newVbp = vbide::ToIdePath(Path("Copy/Billing2.vbp"));
    WriteFile("Copy/Billing2.vbp", "Type=Exe\r\n");
    {
        vbide::OneSave save(ide().Events());
        save.Covers(project("Billing"));
        ide().Events()->AfterWriteFile(project("Billing"), vbide::vbext_ft_Project, newVbp, 0);
        save.End();
    }
    EXPECT_EQ(entry("Billing")->sQVI(), vbide::ToIdePath(Path("Copy/Billing2.qvi")));
    EXPECT_TRUE(fso::FileExists(Path("Copy/Billing2.qvi")));
}

// A save of many files stores the companion file once, at its end, not after every file: each
// store reads the file and builds its whole text, so a save grew with files times the file's size.
// Counted through a companion file that cannot be written (no temporary name beside its long name
// is legal), whose every store says so.
TEST_F(FileEventsTest, ASaveOfManyFilesStoresTheCompanionFileOnce) {
    const std::string stem = "Billing/" + std::string(250, 'q');
    std::string vbp = "Type=Exe\r\n";
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "mod" + std::to_string(i);
        vbp += "Module=" + name + "; " + name + ".bas\r\n";
        WriteFile("Billing/" + name + ".bas", "Attribute VB_Name = \"" + name + "\"\r\nSub S()\r\nEnd Sub\r\n");
    }
    WriteFile(stem + ".vbp", vbp + "Name=\"Billing\"\r\n");
    Start(IdeBuilder().open(Path(stem + ".vbp")).build());
    ConnectAtStartup();
    entry("Billing")->HistItems()->InsertHistBackItem("Billing/mod1/S", 1, 1);
    std::vector<std::string> failures;
    const vb::FailureNoticeScope scope([&](const std::string& text) { failures.push_back(text); });
    for (int i = 1; i <= 5; ++i) {
        const auto code = component("Billing", "mod" + std::to_string(i))->CodeModule();
        code->InsertLines(code->CountOfLines() + 1, "' saved");
    }
    // The project file, as long-named as its companion file, is left unchanged and unwritten.
    project("Billing")->SetIsDirty(false);
    ASSERT_TRUE(user().SaveProject(project("Billing")));
    ASSERT_EQ(failures.size(), 1u) << "one store for the five files written";
    EXPECT_NE(failures[0].find("File name too long"), std::string::npos) << failures[0];
    // A save that has nothing to write stores it all the same.
    ASSERT_TRUE(user().SaveProject(project("Billing")));
    EXPECT_EQ(failures.size(), 2u);
    // Saves inside one save (`save --all` saves each component, then the project) are that save.
    {
        vbide::OneSave all(ide().Events());
        for (int i = 1; i <= 5; ++i) ASSERT_TRUE(user().SaveComponent(component("Billing", "mod" + std::to_string(i))));
        ASSERT_TRUE(user().SaveProject(project("Billing")));
        EXPECT_EQ(failures.size(), 2u) << "nothing stored before the save ends";
        all.End();
    }
    EXPECT_EQ(failures.size(), 3u);
}

TEST_F(FileEventsTest, CompanionFileWrittenAtDisconnectionIsReadAtTheNextConnection) {
    OpenBilling();
    RememberMain();
    Disconnect();
    EXPECT_TRUE(fso::FileExists(Path("Billing/Billing.qvi")));

    ConnectInMode(vbide::vbext_cm_AfterStartup);
    ASSERT_NE(entry("Billing"), nullptr);
    EXPECT_EQ(entry("Billing")->HistItems()->HistBackItem(0), "Billing/modMain/Main");
}

}  // namespace
}  // namespace core_test
