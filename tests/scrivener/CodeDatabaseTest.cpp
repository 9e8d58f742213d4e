// The code database connection and the buffers kept in it.
#include <gtest/gtest.h>

#include "Harness.h"
#include "tests/support/CodeDbBuilder.h"
#include "tests/support/ScratchFolder.h"
#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Interaction.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/win/Desktop.h"

namespace scrivener_test {
namespace {

// Each test gets its own settings file and add-in folder.
class CodeDatabase : public ::testing::Test {
  protected:
    void SetUp() override {
        registry::SetSettingsFilePath(settings.Path() + "/settings.ini");
        fso::SetAppPath(addinFolder.Path());
    }
    void TearDown() override {
        registry::SetSettingsFilePath("");
        fso::SetAppPath("");
    }
    std::string Setting() { return registry::GetSetting("Quorvane", "Assistants", "CodeDbPath", "<none>"); }
    std::string StoredBuffer(const std::string& file, int key) {
        auto rs = dao::OpenDatabase(file)->OpenRecordset("CPBuffers", dao::dbOpenTable);
        rs->SetIndex("Key");
        rs->Seek("=", dao::Value(key));
        return rs->NoMatch() ? "<no row>" : rs->Fields("Code").Value().AsText();
    }

    forms::ScriptedInteraction user;
    forms::InteractionScope scope{user};
    test_support::ScratchFolder settings;
    test_support::ScratchFolder addinFolder;
    test_support::ScratchFolder dataFolder;
    Harness h{vbide::IdeBuilder().project("P1").build()};
};

TEST_F(CodeDatabase, FirstStartFindsTheFileInTheAddinFolderLoadsBuffersAndStoresTheFolder) {
    test_support::CodeDbBuilder(addinFolder.Path())
        .Buffer(0, "zero")
        .Buffer(9, "nine")
        .Buffer(4, dao::Value())
        .Build();
    h.engine->SetAdditionalCPBuffer(4, "kept");
    h.engine->InitCodeAutomation();
    ASSERT_NE(h.g->CodeDatabase(), nullptr);
    EXPECT_EQ(h.g->CodeDbPath(), addinFolder.Path());
    EXPECT_EQ(Setting(), addinFolder.Path());
    EXPECT_EQ(h.engine->AdditionalCPBuffer(0), "zero");
    EXPECT_EQ(h.engine->AdditionalCPBuffer(9), "nine");
    EXPECT_EQ(h.engine->AdditionalCPBuffer(4), "kept");  // a Null leaves the buffer as it was
    EXPECT_EQ(h.engine->AdditionalCPBuffer(5), "");
}

TEST_F(CodeDatabase, StoredFolderIsUsedAndNotWrittenAgain) {
    const std::string file = test_support::CodeDbBuilder(dataFolder.Path()).Buffer(2, "two").Build();
    registry::SaveSetting("Quorvane", "Assistants", "CodeDbPath", dataFolder.Path());
    h.engine->InitCodeAutomation();
    ASSERT_NE(h.g->CodeDatabase(), nullptr);
    EXPECT_EQ(h.g->CodeDatabase()->Name(), file);
    EXPECT_EQ(h.engine->AdditionalCPBuffer(2), "two");
}

TEST_F(CodeDatabase, StoredFolderWithoutTheFileAndNoAnswerOpensNothingAndKeepsTheSetting) {
    registry::SaveSetting("Quorvane", "Assistants", "CodeDbPath", dataFolder.Path());
    h.engine->SetAdditionalCPBuffer(1, "one");
    user.CancelFileDialog();
    h.engine->InitCodeAutomation();
    ASSERT_EQ(user.FileDialogs().size(), 1u);
    EXPECT_EQ(user.FileDialogs()[0].initDir, dataFolder.Path());
    EXPECT_EQ(h.g->CodeDatabase(), nullptr);
    EXPECT_EQ(h.g->CodeDbPath(), "");
    EXPECT_EQ(Setting(), dataFolder.Path());
    h.engine->CloseCodeAutomation();  // nothing to store into
    EXPECT_EQ(h.engine->AdditionalCPBuffer(1), "one");
}

TEST_F(CodeDatabase, CloseStoresEveryBufferUpdatingRowsAndAddingMissingOnes) {
    const std::string file = test_support::CodeDbBuilder(addinFolder.Path()).Buffer(3, "old").Build();
    h.engine->InitCodeAutomation();
    for (int i = 0; i < 10; ++i)
        h.engine->SetAdditionalCPBuffer(i, "text " + std::to_string(i) + " 'x' \"y\"; --");
    h.engine->CloseCodeAutomation();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(StoredBuffer(file, i), "text " + std::to_string(i) + " 'x' \"y\"; --");
    // The database stays open for the other components.
    ASSERT_NE(h.g->CodeDatabase(), nullptr);
    EXPECT_TRUE(h.g->CodeDatabase()->IsOpen());
}

TEST_F(CodeDatabase, SecondInitOpensNothingNewAndReloadsTheBuffers) {
    const std::string file = test_support::CodeDbBuilder(addinFolder.Path()).Buffer(0, "stored").Build();
    h.engine->InitCodeAutomation();
    const auto first = h.g->CodeDatabase();
    h.engine->SetAdditionalCPBuffer(0, "changed");
    h.engine->InitCodeAutomation();
    EXPECT_EQ(h.g->CodeDatabase(), first);
    EXPECT_EQ(h.engine->AdditionalCPBuffer(0), "stored");
}

TEST_F(CodeDatabase, StoredFolderWithoutTheFileAsksStartingThereAndStoresTheAnswer) {
    const std::string file = test_support::CodeDbBuilder(dataFolder.Path()).Buffer(6, "six").Build();
    registry::SaveSetting("Quorvane", "Assistants", "CodeDbPath", settings.Path() + "/gone");
    user.AnswerFileDialog(file);
    h.engine->InitCodeAutomation();
    EXPECT_EQ(user.FileDialogs().at(0).initDir, settings.Path() + "/gone");
    EXPECT_EQ(h.g->CodeDbPath(), dataFolder.Path());
    EXPECT_EQ(Setting(), dataFolder.Path());
    EXPECT_EQ(h.engine->AdditionalCPBuffer(6), "six");
}

TEST_F(CodeDatabase, NoSettingAndNoFileInTheAddinFolderAsksFromNowhere) {
    user.CancelFileDialog();
    h.engine->InitCodeAutomation();
    EXPECT_EQ(user.FileDialogs().at(0).initDir, "");
    EXPECT_EQ(h.g->CodeDatabase(), nullptr);
    EXPECT_EQ(Setting(), "<none>");
}

TEST(Buffers, IndicesOutsideZeroToNineReadEmptyAndIgnoreWrites) {
    auto h = Harness(vbide::IdeBuilder().project("P1").build());
    for (const int index : {-1, 10, 32767}) {
        h.engine->SetAdditionalCPBuffer(index, "x");
        EXPECT_EQ(h.engine->AdditionalCPBuffer(index), "") << index;
    }
    h.engine->SetAdditionalCPBuffer(9, "nine");
    EXPECT_EQ(h.engine->AdditionalCPBuffer(9), "nine");
    h.engine->SetQUORVCPBuffer("q");
    EXPECT_EQ(h.engine->QUORVCPBuffer(), "q");
}

TEST_F(CodeDatabase, OpeningAndClosingShowTheHourglassAndRestoreThePointer) {
    test_support::CodeDbBuilder(addinFolder.Path()).Buffer(1, "one").Build();
    auto& screen = win::Screen();
    for (const bool opening : {true, false}) {
        SCOPED_TRACE(opening ? "InitCodeAutomation" : "CloseCodeAutomation");
        screen.MousePointer(win::vbDefault);
        screen.ClearHistory();
        if (opening) {
            h.engine->InitCodeAutomation();
        } else {
            h.engine->CloseCodeAutomation();
        }
        ASSERT_FALSE(screen.MousePointerHistory().empty());
        EXPECT_EQ(screen.MousePointerHistory().front(), win::vbHourglass);
        EXPECT_EQ(screen.MousePointer(), win::vbDefault);
    }
}

}  // namespace
}  // namespace scrivener_test
