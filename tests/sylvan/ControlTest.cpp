// The explorer control: its layout, and what the user's mouse does in the tree.
#include "ExplorerFixture.h"

#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"

namespace sylvan_test {
namespace {

using vbide::IdeBuilder;

std::string Place(const forms::Control& c) {
    return std::to_string(c.Left()) + "," + std::to_string(c.Top()) + " " + std::to_string(c.Width()) + "x" +
           std::to_string(c.Height());
}

TEST_F(ExplorerTest, LayoutLeavesRoomForToolbarsAndTheBottomStrip) {
    Connect(IdeBuilder().project("P").build());
    auto& c = control();
    c.Move(0, 0, 4500, 6000);
    EXPECT_EQ(Place(tree()), "15,450 4455x5250");
    EXPECT_EQ(Place(c.DBPanel1()), "0,435 4500x5295");
    EXPECT_EQ(Place(c.Frame1()), "0,-75 4500x510");
    EXPECT_EQ(Place(c.DBPanel2()), "0,90 4500x390");
    EXPECT_EQ(Place(c.pbBottom()), "0,5760 4500x240");
    EXPECT_EQ(Place(*c.StatusBar()), "0,-30 1200x270");
    EXPECT_EQ(Place(*c.ProgressBar()), "1260,15 3210x195");
    EXPECT_EQ(Place(c.sbrPB()), "1245,-30 3270x270");

    SaveSetting("Settings", "ToolbarVisible", "False");
    c.ToolbarVisibility(false);
    EXPECT_FALSE(c.Frame1().Visible());
    EXPECT_EQ(Place(tree()), "15,15 4455x5685") << "the tree ends 300 twips above the bottom edge";
    EXPECT_EQ(Place(c.DBPanel1()), "0,0 4500x5730");

    // Too narrow for the progress bar: it keeps its width, and its frame follows that width.
    c.Move(0, 0, 1000, 6000);
    EXPECT_EQ(c.ProgressBar()->Width(), 3210);
    EXPECT_EQ(c.sbrPB().Width(), 3270);
}

TEST_F(ExplorerTest, SettingsReadAtCreation) {
    SaveSetting("Startup", "Underscore", "0");
    SaveSetting("Settings", "ToolbarVisible", "no such value");
    Connect(IdeBuilder().project("P").build());
    EXPECT_FALSE(explorer().fUnderscore());
    EXPECT_TRUE(control().Frame1().Visible()) << "an unreadable value leaves the toolbars as made";
    EXPECT_EQ(tree().Top(), 15) << "and counts as hidden for the layout";
    EXPECT_EQ(control().StatusBar()->SimpleText(), "Ready.");
}

TEST_F(ExplorerTest, RightClickAsksForThePopupOfTheNodeUnderThePointer) {
    Connect(IdeBuilder().project("P").module("modA").module("modB").build());
    std::vector<std::string> asked;
    auto c = control().MenuPopupAsked.Connect(
        [&](std::shared_ptr<forms::Node>& n) { asked.push_back(n ? n->Key() : "(none)"); });
    for (int i = 0; i < 3; ++i) script_.AnswerPopup("");  // each right click opens the menu; dismissed
    ClickNode("P/modB", 2);
    EXPECT_TRUE(node("P/modB")->Selected());
    EXPECT_FALSE(tree().DropHighlight()) << "the highlight lasts only while the click is handled";
    node("P/modA")->Selected(true);
    tree().UserMouseMove(100, static_cast<float>(tree().Height() - 20));
    tree().UserClickAt(100, static_cast<float>(tree().Height() - 20), 2);
    tree().SelectedItem(nullptr);
    tree().UserClickAt(100, static_cast<float>(tree().Height() - 20), 2);
    ClickNode("P/modA", 1);
    EXPECT_EQ(asked, (std::vector<std::string>{"P/modB", "P/modA", "(none)"}));
}

// The hook keeps the double click from the tree: only the open action toggles the folder, once.
TEST_F(ExplorerTest, DoubleClickOpensInsteadOfFolding) {
    Connect(IdeBuilder().project("P").module("modA", "Sub A()\r\nEnd Sub\r\n").build());
    ClickNode("P/<Modules>");
    DoubleClickNode("P/<Modules>");
    EXPECT_TRUE(node("P/<Modules>")->Expanded());
    EXPECT_TRUE(node("P/<Modules>")->Selected());
}

TEST_F(ExplorerTest, ClickingANodeMakesItsProjectTheActiveOne) {
    Connect(IdeBuilder().project("First").module("modA").project("Second").module("modB").build());
    ASSERT_EQ(vbe()->ActiveVBProject()->Name(), "First");
    ClickNode("Second");
    EXPECT_EQ(vbe()->ActiveVBProject()->Name(), "Second");
    ExpandAll();
    ClickNode("First/modA");
    EXPECT_EQ(vbe()->ActiveVBProject()->Name(), "First");
}

}  // namespace
}  // namespace sylvan_test
