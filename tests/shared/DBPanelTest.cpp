// The bordered panel: its eight lines on its edges at every size, the look of each border type,
// and the settings a host stores for it.
#include <gtest/gtest.h>

#include "platform/forms/Form.h"
#include "platform/win/Desktop.h"
#include "shared/DBPanel.h"
#include "tests/support/FreshWorld.h"

namespace {

using shared::DBPanel;

class DBPanelTest : public ::testing::Test {
protected:
    DBPanelTest() {
        panel = form.Add<DBPanel>("DBPanel1");
        forms::Load(form);
    }
    ~DBPanelTest() override { forms::Unload(form); }
    static std::string Ends(const forms::Line& l) {
        return std::to_string(l.X1()) + "," + std::to_string(l.Y1()) + "-" + std::to_string(l.X2()) + "," +
               std::to_string(l.Y2());
    }
    // Visible flags of the outer lines then the inner ones, as "1111 0000".
    std::string Shown() const {
        std::string s;
        for (auto* l : {&panel->lnTop(), &panel->lnLeft(), &panel->lnBottom(), &panel->lnRight()}) s += l->Visible() ? '1' : '0';
        s += ' ';
        for (auto* l : {&panel->lnTopE(), &panel->lnLeftE(), &panel->lnBottomE(), &panel->lnRightE()})
            s += l->Visible() ? '1' : '0';
        return s;
    }

    test_support::FreshWorld world_;
    forms::Form form{"frmHost"};
    std::shared_ptr<DBPanel> panel;
};

TEST_F(DBPanelTest, LinesFollowTheEdgesBeforeTheHostHearsOfTheResize) {
    std::string seen;
    auto c = panel->Resize.Connect([&] { seen = Ends(panel->lnRight()); });
    panel->Move(0, 0, 3000, 1500);
    EXPECT_EQ(seen, "2985,0-2985,1500");
    EXPECT_EQ(Ends(panel->lnTop()), "0,0-3000,0");
    EXPECT_EQ(Ends(panel->lnTopE()), "15,15-2970,15");
    EXPECT_EQ(Ends(panel->lnBottom()), "0,1485-3000,1485");
    EXPECT_EQ(Ends(panel->lnBottomE()), "15,1470-2985,1470");
    EXPECT_EQ(Ends(panel->lnLeft()), "0,0-0,1500");
    EXPECT_EQ(Ends(panel->lnLeftE()), "15,15-15,1470");
    EXPECT_EQ(Ends(panel->lnRight()), "2985,0-2985,1500");
    EXPECT_EQ(Ends(panel->lnRightE()), "2970,15-2970,1470");

    // Smaller than two lines: still laid out, ends cross, no failure.
    panel->Move(0, 0, 15, 15);
    EXPECT_EQ(Ends(panel->lnTopE()), "15,15--15,15");
    EXPECT_EQ(seen, "0,0-0,15");
}

TEST_F(DBPanelTest, EachBorderTypeHasItsLook) {
    struct Case {
        long type;
        std::string shown;
        long topLeft, bottomRight;
    };
    const Case cases[] = {
        {0, "0000 0000", shared::kButtonShadow, shared::kButtonShadow},  // colours as left by type 4 below
        {1, "1111 0000", shared::kButtonShadow, shared::kButtonHighlight},
        {2, "1111 0000", shared::kButtonHighlight, shared::kButtonShadow},
        {3, "1111 1111", shared::kButtonShadow, shared::kButtonHighlight},
        {4, "1111 0000", shared::kButtonShadow, shared::kButtonShadow},
    };
    panel->BorderType(4);
    for (const auto& c : cases) {
        panel->BorderType(c.type);
        EXPECT_EQ(panel->BorderType(), c.type);
        EXPECT_EQ(Shown(), c.shown) << "type " << c.type;
        EXPECT_EQ(panel->lnTop().BorderColor(), c.topLeft) << "type " << c.type;
        EXPECT_EQ(panel->lnLeft().BorderColor(), c.topLeft) << "type " << c.type;
        EXPECT_EQ(panel->lnBottom().BorderColor(), c.bottomRight) << "type " << c.type;
        EXPECT_EQ(panel->lnRight().BorderColor(), c.bottomRight) << "type " << c.type;
    }
    // The inner lines never change colour.
    EXPECT_EQ(panel->lnTopE().BorderColor(), shared::kButtonHighlight);
    EXPECT_EQ(panel->lnBottomE().BorderColor(), shared::kButtonShadow);

    panel->BorderType(2);
    panel->BorderType(5);
    EXPECT_EQ(panel->BorderType(), 5);
    EXPECT_EQ(Shown(), "1111 0000");
    EXPECT_EQ(panel->lnTop().BorderColor(), shared::kButtonHighlight) << "an unknown type keeps the look";
    panel->BorderType(70000);
    EXPECT_EQ(panel->BorderType(), 5) << "a value beyond 16 bits is not stored";
    EXPECT_TRUE(panel->ChangedProperties().count("BorderType"));
}

// A stored value reads as the language converts it to a number, as every control's reading does: a
// half rounds to even, a text that is a number is one, and a text that is none leaves the setting.
TEST_F(DBPanelTest, StoredValuesConvertAsTheLanguageConverts) {
    const struct {
        forms::PropertyValue stored;
        long borderType;
    } cases[] = {{2.5, 2}, {3.5, 4}, {std::string("3"), 3}, {std::string(" 2 "), 2},
                 {std::string("raised"), 4}, {true, -1}, {4L, 4}};
    for (const auto& c : cases) {
        panel->BorderType(4);
        forms::PropertyBag bag;
        bag.WriteProperty("BorderType", c.stored, 1L);
        panel->LoadSettings(bag);
        EXPECT_EQ(panel->BorderType(), c.borderType)
            << "stored " << c.stored.index() << ", read " << c.borderType;
    }
}

TEST_F(DBPanelTest, StoredSettingsRoundTripWithTheirDefaults) {
    forms::PropertyBag empty;
    panel->BorderType(3);
    panel->LoadSettings(empty);
    EXPECT_EQ(panel->BorderType(), 1);
    EXPECT_EQ(Shown(), "1111 0000");
    EXPECT_EQ(panel->BackStyle(), 0);
    EXPECT_EQ(panel->BackColor(), shared::kButtonFace);

    panel->BorderType(2);
    panel->BackStyle(1);
    forms::PropertyBag bag;
    panel->SaveTo(bag);
    EXPECT_FALSE(bag.Contains("BackColor")) << "a default is not stored";
    auto other = form.Add<DBPanel>("DBPanel2");
    other->LoadSettings(bag);
    EXPECT_EQ(other->BorderType(), 2);
    EXPECT_EQ(other->BackStyle(), 1);
}

}  // namespace
