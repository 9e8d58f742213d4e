// A scripted answer drives the code assistant's dialogs as a user would, controls inside the
// dialog's user control included, and what the user saw is printed.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/ScratchFolder.h"
#include "host/Console.h"
#include "platform/registry/Settings.h"
#include "platform/win/Desktop.h"
#include "scrivener/DialogsScrivener.h"

namespace {

class DialogAnswer : public ::testing::Test {
protected:
    void SetUp() override {
        win::Desktop::Reset();
        registry::SetSettingsFilePath(settings.Path() + "/settings.ini");
    }
    void TearDown() override { registry::SetSettingsFilePath(""); }

    void Answer(const std::string& form, const std::string& steps) {
        user.QueueDialog(host::DialogScript::Parse(host::SplitCommandLine(steps)), form);
    }

    test_support::ScratchFolder settings;
    std::ostringstream out;
    host::HostInteraction user{out};
    forms::InteractionScope scope{user};
    scrivener::DialogsScrivener dialogs;
};

TEST_F(DialogAnswer, StepsReachTheHandlerEditorAndBeginShowsWhetherItMayStart) {
    Answer("FEHInsert", "set chkLN off ; set oEHInsert.txtEHLabel \"bad label\" ; show ; "
                        "set oEHInsert.txtEHLabel ErrHandler ; click cmdStart");
    short scope = 0;
    bool eh = false, ln = true;
    std::string label, code, base = "b", step = "s", buffer;
    ASSERT_TRUE(dialogs.GetInsertEHParameters(scope, eh, ln, label, code, base, step, 0, 0, buffer));
    EXPECT_EQ(scope, 3);
    EXPECT_TRUE(eh);
    EXPECT_FALSE(ln);
    EXPECT_EQ(label, "ErrHandler");
    EXPECT_EQ(base, "b");
    const std::string shown = out.str();
    EXPECT_NE(shown.find("Dialog FEHInsert opens:\nFEHInsert Form: \"Insert error handlers/line numbers\" modal\n"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("optScope(1) OptionButton: ( ) \"Current c&omponent\" disabled"), std::string::npos);
    EXPECT_NE(shown.find("txtEHLabel TextBox: \"bad label\""), std::string::npos);
    EXPECT_NE(shown.find("cmdStart CommandButton: [\"&Begin\"] disabled default"), std::string::npos) << shown;
    EXPECT_NE(shown.find("StatusBar1 StatusBar: \"The label must be a name"), std::string::npos);
    EXPECT_NE(shown.find("Dialog FEHInsert closed"), std::string::npos);
}

TEST_F(DialogAnswer, EscLeavesTheDialogWithoutAnswer) {
    Answer("FCCRemove", "set txtID 7 ; key Esc");
    short scope = -1, id = -1;
    EXPECT_FALSE(dialogs.GetRemoveCCParameters(scope, id, 4, 9));
    EXPECT_EQ(id, -1);
    EXPECT_EQ(user.Unused(), "");
}

}  // namespace
