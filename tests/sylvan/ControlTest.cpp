// The explorer control: its layout, and what the user's mouse does in the tree.
#include <gtest/gtest.h>

#include "ExplorerFixture.h"

#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"

namespace sylvan_test {
namespace {

using vbide::IdeBuilder;

long Right(const forms::Control& c) { return c.Left() + c.Width(); }
long Bottom(const forms::Control& c) { return c.Top() + c.Height(); }

// `outer` lies around `inner` (both in the same container).
::testing::AssertionResult Surrounds(const forms::Control& outer, const forms::Control& inner) {
    if (outer.Left() <= inner.Left() && outer.Top() <= inner.Top() && Right(outer) >= Right(inner) &&
        Bottom(outer) >= Bottom(inner))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << outer.Name() << " does not surround " << inner.Name();
}

TEST_F(ExplorerTest, LayoutLeavesRoomForToolbarsAndTheBottomStrip) {
    Connect(IdeBuilder().project("P").build());
    auto& c = control();
    c.Move(0, 0, 4500, 6000);
    // The toolbars span the control above the tree; the bordered panel frames the tree; the bottom
    // strip lies along the bottom edge, below the tree, with the status text left of the progress bar.
    EXPECT_EQ(c.Frame1().Width(), c.ScaleWidth());
    EXPECT_EQ(c.DBPanel2().Width(), c.ScaleWidth());
    EXPECT_GE(tree().Top(), Bottom(c.Frame1()) - 75) << "the frame's own border overlaps the panel's";
    EXPECT_TRUE(Surrounds(c.DBPanel1(), tree()));
    EXPECT_LE(Right(c.DBPanel1()), c.ScaleWidth());
    EXPECT_EQ(Bottom(c.pbBottom()), c.ScaleHeight());
    EXPECT_EQ(c.pbBottom().Width(), c.ScaleWidth());
    EXPECT_LE(Bottom(c.DBPanel1()), c.pbBottom().Top());
    EXPECT_LE(Right(*c.StatusBar()), c.ProgressBar()->Left());
    EXPECT_TRUE(Surrounds(c.sbrPB(), *c.ProgressBar()));
    EXPECT_LE(Right(*c.ProgressBar()), c.pbBottom().Width());
    const long treeTop = tree().Top();
    const long treeHeight = tree().Height();
    const long progressWidth = c.ProgressBar()->Width();

    SaveSetting("Settings", "ToolbarVisible", "False");
    c.ToolbarVisibility(false);
    EXPECT_FALSE(c.Frame1().Visible());
    EXPECT_LT(tree().Top(), treeTop) << "the tree takes the toolbars' room";
    EXPECT_GT(tree().Height(), treeHeight);
    EXPECT_EQ(Bottom(tree()), c.ScaleHeight() - 300) << "the tree ends 300 twips above the bottom edge";
    EXPECT_TRUE(Surrounds(c.DBPanel1(), tree()));
    EXPECT_EQ(c.DBPanel1().Top(), 0);

    // Too narrow for the progress bar: it keeps its width, and its frame follows that width.
    c.Move(0, 0, 1000, 6000);
    EXPECT_EQ(c.ProgressBar()->Width(), progressWidth);
    EXPECT_TRUE(Surrounds(c.sbrPB(), *c.ProgressBar()));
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
