// The splitter: where its panes and bar go in every style, how a drag moves the bar (or the
// control's edge), the stored properties, and the refusals.
#include <gtest/gtest.h>

#include "platform/forms/Form.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/PictureBox.h"
#include "platform/win/Desktop.h"
#include "shared/Splitter.h"
#include "tests/support/FreshWorld.h"

namespace {

using shared::Splitter;

std::string Rect(const forms::Control& c) {
    return std::to_string(c.Left()) + "," + std::to_string(c.Top()) + " " + std::to_string(c.Width()) + "x" +
           std::to_string(c.Height());
}

class SplitterTest : public ::testing::Test {
protected:
    SplitterTest() {
        form.ClientSize(9000, 6000);
        splitter = form.Add<Splitter>("Splitter1");
        left = form.Add<forms::PictureBox>("picLeft", -1, splitter.get());
        left->Tag("Pane0");
        right = form.Add<forms::PictureBox>("picRight", -1, splitter.get());
        right->Tag("Pane1");
        forms::Load(form);
    }
    ~SplitterTest() override { forms::Unload(form); }

    // A control as the hosts store it: two panes side by side.
    void LoadDesign(long orientation = 1, long left = 1575, long top = 1312) {
        forms::PropertyBag bag;
        bag.WriteProperty("Style", 0L, std::string());
        bag.WriteProperty("SplitterOrientation", orientation, 0L);
        bag.WriteProperty("SplitterLeft", left, 0L);
        bag.WriteProperty("SplitterTop", top, 0L);
        splitter->ReadFrom(bag);
    }

    // A drag on the bar area from inside its band by (dx, dy).  The mouse reports whole pixels
    // (15 twips), so the tests move by multiples of 15.
    void Drag(float dx, float dy) {
        auto& area = splitter->imgSplitter();
        const float x = 30;
        const float y = 30;
        area.UserMouseDown(x, y);
        area.UserMouseMove(x + dx, y + dy, 1);
        area.UserMouseUp(x + dx, y + dy);
    }

    test_support::FreshWorld world_;
    forms::ScriptedInteraction& script = world_.user;
    forms::Form form{"frmHost"};
    std::shared_ptr<Splitter> splitter;
    std::shared_ptr<forms::PictureBox> left, right;
};

TEST_F(SplitterTest, PanesAndBarInEveryStyle) {
    struct Case {
        const char* name;
        long style, orientation, position, thickness;
        const char* first;
        const char* second;  // "" when the second pane keeps where it was
        const char* bar;
    };
    const Case cases[] = {
        {"vertical", 0, 1, 1575, 30, "0,0 1560x4000", "1605,0 4395x4000", "1555,0 70x4000"},
        {"horizontal", 0, 0, 1000, 30, "0,0 6000x985", "0,1030 6000x2970", "0,980 6000x70"},
        // Half a thickness of 31 is 15.5: the pane's width is rounded half to even.
        {"odd thickness", 0, 1, 1575, 31, "0,0 1560x4000", "1606,0 4394x4000", "1555,0 71x4000"},
        {"bar at left", 1, 1, 1575, 30, "30,0 5970x4000", "", "-20,0 70x4000"},
        {"bar at top", 2, 0, 1000, 30, "0,30 6000x3970", "", "0,-20 6000x70"},
        {"bar at right", 3, 1, 1575, 30, "0,0 5955x4000", "", "5950,0 70x4000"},
        {"bar at bottom", 4, 0, 1000, 30, "0,0 6000x3955", "", "0,3950 6000x70"},
        // Another value lays out as two panes but leaves the second pane alone.
        {"unknown style", 7, 1, 1575, 30, "0,0 1560x4000", "", "1555,0 70x4000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        right->Move(1, 2, 3, 4);
        LoadDesign(c.orientation, c.position, c.position);
        forms::PropertyBag bag;
        bag.WriteProperty("Style", c.style, std::string());
        bag.WriteProperty("SplitterOrientation", c.orientation, 0L);
        bag.WriteProperty("SplitterLeft", c.position, 0L);
        bag.WriteProperty("SplitterTop", c.position, 0L);
        bag.WriteProperty("SplitterWidth", c.thickness, 30L);
        bag.WriteProperty("SplitterHeight", c.thickness, 30L);
        splitter->ReadFrom(bag);
        splitter->Move(0, 0, 6000, 4000);
        splitter->ArrangePanes();
        EXPECT_EQ(Rect(*left), c.first);
        EXPECT_EQ(Rect(*right), *c.second ? c.second : "1,2 3x4");
        EXPECT_EQ(Rect(splitter->imgSplitter()), c.bar);
        EXPECT_EQ(Rect(splitter->picSplitter()), c.bar);
        splitter->Move(0, 0, 100, 100);
    }
}

TEST_F(SplitterTest, PanesAreFoundByExactTagFirstOneWins) {
    auto second = form.Add<forms::PictureBox>("picOther", -1, splitter.get());
    second->Tag("Pane0");
    second->Move(7, 7, 7, 7);
    left->Tag("pane0");  // letter case differs: not a pane
    left->Move(5, 5, 5, 5);
    LoadDesign();
    splitter->Move(0, 0, 6000, 4000);
    EXPECT_EQ(Rect(*left), "5,5 5x5");
    EXPECT_EQ(Rect(*second), "0,0 1560x4000");

    // Only the second pane tagged: it is laid out and the bar placed.
    second->Tag("");
    splitter->SplitterLeft(2000);
    EXPECT_EQ(Rect(*right), "2030,0 3970x4000");
    EXPECT_EQ(Rect(splitter->imgSplitter()), "1980,0 70x4000");
}

TEST_F(SplitterTest, AStepAPaneRefusesIsSkippedAndTheLayoutGoesOn) {
    LoadDesign();
    splitter->Move(0, 0, 6000, 4000);
    splitter->SplitterLeft(7000);  // beyond the control: the second pane's width would be negative
    EXPECT_EQ(splitter->SplitterLeft(), 7000);
    EXPECT_EQ(Rect(*right), "7030,0 4395x4000");
    EXPECT_EQ(Rect(*left), "0,0 6985x4000");
    EXPECT_EQ(Rect(splitter->imgSplitter()), "6980,0 70x4000");

    // A sum past 16 bits skips that step only.
    splitter->SplitterLeft(32760);
    EXPECT_EQ(Rect(*right), "7030,0 4395x4000");
    EXPECT_EQ(Rect(splitter->imgSplitter()), "32740,0 70x4000");
    EXPECT_EQ(left->Width(), 32745);
}

TEST_F(SplitterTest, DragsKeepTheBarFromTheEdges) {
    struct Case {
        const char* name;
        long orientation;
        float dx, dy;
        long expected;
    };
    const Case cases[] = {
        {"no move", 1, 0, 0, 1575},
        {"right by 510", 1, 510, 0, 2085},
        {"far left", 1, -5000, 0, 320},
        {"far right", 1, 9000, 0, 5700},
        {"down by 705", 0, 0, 705, 2017},
        {"far up", 0, 0, -5000, 320},
        {"far down", 0, 0, 9000, 3700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadDesign(c.orientation);
        splitter->Move(0, 0, 6000, 4000);
        splitter->ArrangePanes();
        Drag(c.dx, c.dy);
        EXPECT_EQ(c.orientation ? splitter->SplitterLeft() : splitter->SplitterTop(), c.expected);
        EXPECT_FALSE(splitter->picSplitter().Visible());
        EXPECT_FALSE(splitter->Dragging());
        splitter->Move(0, 0, 100, 100);
    }
}

TEST_F(SplitterTest, TheDragBarFollowsThePointerOnlyDuringADrag) {
    LoadDesign();
    splitter->Move(0, 0, 6000, 4000);
    auto& area = splitter->imgSplitter();
    area.UserMouseMove(30, 90);
    EXPECT_FALSE(splitter->picSplitter().Visible());
    EXPECT_EQ(splitter->picSplitter().Left(), 1555);
    area.UserMouseDown(30, 90);
    EXPECT_TRUE(splitter->picSplitter().Visible());
    area.UserMouseMove(240, 90, 1);
    EXPECT_EQ(splitter->picSplitter().Left(), 1765);
    EXPECT_EQ(splitter->SplitterLeft(), 1575);  // the bar moves on release only
    area.UserMouseUp(240, 90);
    EXPECT_EQ(splitter->SplitterLeft(), 1785);
    EXPECT_EQ(Rect(*left), "0,0 1770x4000");
    // A drag marks nothing changed: the host stores the position itself.
    EXPECT_EQ(splitter->ChangedProperties().count("SplitterLeft"), 0u);
}

TEST_F(SplitterTest, SinglePaneDragsMoveTheControlsEdge) {
    struct Case {
        const char* name;
        long style;
        float dx, dy;
        const char* control;
    };
    // The control stands at 1000,500 6000x4000 in a form 9000 inner wide (outer a little more).
    const Case cases[] = {
        {"right edge out by 600", 3, 600, 0, "1000,500 6600x4000"},
        {"right edge in past the minimum", 3, -9000, 0, "1000,500 350x4000"},
        {"bottom edge down by 300", 4, 0, 300, "1000,500 6000x4300"},
        {"left edge out by 405", 1, -405, 0, "595,500 6405x4000"},
        {"left edge to the parent's edge", 1, -5000, 0, "20,500 6980x4000"},
        {"top edge down by 210", 2, 0, 210, "1000,710 6000x3790"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadDesign(c.style == 2 || c.style == 4 ? 0 : 1);
        splitter->Style(c.style);
        splitter->Move(1000, 500, 6000, 4000);
        Drag(c.dx, c.dy);
        EXPECT_EQ(Rect(*splitter), c.control);
        // The layout put the bar back on its edge.
        if (c.style == 3) {
            EXPECT_EQ(splitter->SplitterLeft(), splitter->Width() - 30);
        }
        if (c.style == 4) {
            EXPECT_EQ(splitter->SplitterTop(), splitter->Height() - 30);
        }
        EXPECT_FALSE(splitter->Dragging());
        splitter->Style(0);
    }
}

TEST_F(SplitterTest, StoredPropertiesRoundTripWithTheirDefaults) {
    splitter->InitNew();
    EXPECT_EQ(splitter->SplitterTop(), 1312);
    EXPECT_EQ(splitter->SplitterLeft(), 1575);
    forms::PropertyBag empty;
    splitter->SaveTo(empty);
    // Style is always written; the bar's position at its half-size default is not 0, so it is too.
    EXPECT_EQ(empty.Values().count("Style"), 1u);
    EXPECT_EQ(std::get<long>(empty.ReadProperty("Style", 9L)), 0);
    EXPECT_EQ(empty.Values().count("MinHorizontalSize"), 0u);
    EXPECT_EQ(empty.Values().count("BackColor"), 0u);

    LoadDesign(1, 2000);
    splitter->SplitterTop(0);
    splitter->MinHorizontalSize(450);
    splitter->BackColor(0x00FF00);
    splitter->BorderStyle(1);
    forms::PropertyBag saved;
    splitter->SaveTo(saved);
    EXPECT_EQ(saved.Values().count("SplitterTop"), 0u);  // 0 is the saving default

    auto other = form.Add<Splitter>("Splitter2");
    other->ReadFrom(saved);
    EXPECT_EQ(other->SplitterTop(), 1312);  // read back as half the initial height
    EXPECT_EQ(other->SplitterLeft(), 2000);
    EXPECT_EQ(other->MinHorizontalSize(), 450);
    EXPECT_EQ(other->SplitterOrientation(), 1);
    EXPECT_EQ(other->BackColor(), 0x00FF00);
    EXPECT_EQ(other->BorderStyle(), 1);
    EXPECT_FALSE(other->shpSplitter().Visible());
    EXPECT_EQ(other->imgSplitter().MouseIcon(), other->MouseIcon());  // left-right cursor for a vertical bar
}

// The splitter reads its stored values with the same conversion as every control: a text that is a
// number is that number, a half rounds to even, and what does not convert leaves the default.
TEST_F(SplitterTest, StoredValuesConvertAsTheLanguageConverts) {
    const struct {
        forms::PropertyValue stored;
        long minHorizontalSize;
        bool enabled;
    } cases[] = {{std::string("450"), 450, true}, {450.5, 450, true}, {451.5, 452, true},
                 {std::string("wide"), 300, true}, {0L, 0, false}};
    int made = 0;
    for (const auto& c : cases) {
        forms::PropertyBag bag;
        bag.WriteProperty("MinHorizontalSize", c.stored, 300L);
        bag.WriteProperty("Enabled", c.stored, true);
        auto other = form.Add<Splitter>("Stored" + std::to_string(++made));
        other->ReadFrom(bag);
        EXPECT_EQ(other->MinHorizontalSize(), c.minHorizontalSize) << "case " << made;
        EXPECT_EQ(other->Enabled(), c.enabled) << "case " << made;
    }
}

TEST_F(SplitterTest, SettingTheStyleClampsBothPositionsAndSetsTheOrientation) {
    LoadDesign(0, 2900, 3900);
    splitter->Move(0, 0, 3000, 4000);
    splitter->MinVerticalSize(300);
    splitter->Style(0);
    EXPECT_EQ(splitter->SplitterLeft(), 2700);
    EXPECT_EQ(splitter->SplitterTop(), 3700);
    EXPECT_EQ(splitter->SplitterOrientation(), 0);

    splitter->Style(1);
    EXPECT_EQ(splitter->SplitterOrientation(), 1);
    EXPECT_EQ(splitter->SplitterLeft(), 0);
    EXPECT_EQ(splitter->imgSplitter().MouseIcon(), splitter->MouseIcon());
    EXPECT_EQ(left->Left(), 30);
    EXPECT_EQ(splitter->ChangedProperties().count("SplitterOrientation"), 0u);
    EXPECT_EQ(splitter->ChangedProperties().count("Style"), 1u);
}

TEST_F(SplitterTest, AnOrientationAgainstTheStyleIsRefusedWithAMessage) {
    LoadDesign();
    splitter->Style(3);
    splitter->SplitterOrientation(0);
    EXPECT_EQ(splitter->SplitterOrientation(), 1);
    splitter->Style(2);
    splitter->SplitterOrientation(1);
    EXPECT_EQ(splitter->SplitterOrientation(), 0);
    ASSERT_EQ(script.MsgBoxes().size(), 2u);
    EXPECT_EQ(script.MsgBoxes()[0].box.prompt,
              "Cannot Set Orientation to Horizontal while the Style property is set to vbSinglePaneLeft or "
              "vbuSinglePaneRight");
    EXPECT_EQ(script.MsgBoxes()[1].box.prompt,
              "Cannot Set Orientation to Vertical while the Style property is set to vbSinglePaneTop or "
              "vbuSinglePaneBottom");
    EXPECT_EQ(script.MsgBoxes()[1].box.title, "vbuSplitter");
    EXPECT_EQ(script.MsgBoxes()[1].box.buttons, forms::vbOKOnly);

    // Only 0 and 1 are checked: 2 is taken and lays out as a vertical bar.
    splitter->SplitterOrientation(2);
    EXPECT_EQ(splitter->SplitterOrientation(), 2);
    EXPECT_EQ(splitter->imgSplitter().Top(), 0);
    EXPECT_EQ(script.MsgBoxes().size(), 2u);
}

TEST_F(SplitterTest, ResizeIsRaisedAroundTheOwnResizeAndOnceBySetters) {
    LoadDesign();
    int raised = 0;
    std::string firstSeen;
    auto c = splitter->Resize.Connect([&] {
        if (++raised == 1) firstSeen = Rect(*left);
    });
    left->Move(1, 1, 1, 1);
    splitter->Move(0, 0, 6000, 4000);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(firstSeen, "1,1 1x1");  // the first is raised before the layout
    raised = 0;
    splitter->SplitterLeft(1000);
    EXPECT_EQ(raised, 1);
}

}  // namespace
