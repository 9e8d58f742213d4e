// The pop-up pattern every tool window's menu follows: its name and place among the IDE's bars,
// the colour submenu as one radio group, Dock&able and &Hide acting on the tool's component, the
// user's clipboard kept across pasted faces, and nothing left behind once it is destroyed.
#include <gtest/gtest.h>

#include "contracts/ToolWindowFrame.h"
#include "globals/CGlobals.h"
#include "platform/forms/Interaction.h"
#include "platform/office/BarText.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/CommandBars.h"
#include "platform/office/Constants.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/IdeBuilder.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBE.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Desktop.h"
#include "platform/win/Screen.h"
#include "shared/PopupCommandbars.h"

namespace {

// The component a bar's Dock&able and &Hide act on: it records what it was asked.
class FakeTool : public contracts::ToolWindowFrame {
public:
    // Show, Hide and ChangeStyle append here in the order the bar calls them, and the Dockable
    // test compares the whole sequence.
    std::vector<std::string> calls;
    // WindowStyle reports this value, ChangeStyle overwrites it, and tests set it directly to fake
    // the tool's current state before a pop-up.
    long style = 0;

    // The remaining overrides do nothing, so only the calls the bar makes on the tool are
    // recorded.
    std::shared_ptr<globals::CGlobals> oG() const override { return nullptr; }
    void SetoG(std::shared_ptr<globals::CGlobals>) override {}
    void CreateWindows(const std::shared_ptr<vbide::AddIn>&, const std::shared_ptr<void>&) override {}
    void Show() override { calls.push_back("Show"); }
    void Hide() override { calls.push_back("Hide"); }
    void DestroyWindows() override {}
    void SetFocus() override {}
    win::HWND NormalWindowHandle() const override { return 0; }
    std::shared_ptr<forms::Form> NormalWindow() override { return nullptr; }
    bool Visible() const override { return true; }
    vbide::WindowPtr DockedWindow() const override { return nullptr; }
    long WindowStyle() const override { return style; }
    void ChangeStyle(long NewStyle) override {
        style = NewStyle;
        calls.push_back("ChangeStyle " + std::to_string(NewStyle));
    }
    void CreateCommandbars() override {}
    void DestroyCommandbars() override {}
};

// The lookup handed to the bar is a plain function that ignores its CGlobals argument and returns
// this global. Resetting it makes the bar act as if no tool exists.
std::shared_ptr<FakeTool> gTool;
std::shared_ptr<contracts::ToolWindowFrame> ToolOf(const globals::CGlobals&) { return gTool; }

// A tool's menu as small as the pattern allows: one item of its own with a pasted face.
class TestCommandbars : public shared::PopupCommandbars {
public:
    // The bar is registered under this caption followed by " CommandBar".
    TestCommandbars() : PopupCommandbars("Quorvane - Test Window", &ToolOf) {}

    office::CommandBarButtonPtr cbcSelect;
    int selectClicks = 0;
    std::vector<long> colors;

    // AddBar comes first because the buttons are added to its controls. The inner block limits the
    // PastedFace to the paste of cbcSelect's face, so it is gone before the colour menu and the
    // Dockable and Hide items are added.
    void CreateCommandbars() override {
        AddBar();
        cbcSelect = AddButton(BarControls(), "&Select", false);
        {
            shared::PastedFace face("imgSync");
            face.Paste(cbcSelect);
        }
        AddColorMenu(true);
        AddDockableAndHide();
    }
    // Only cbcSelect is sunk here; the colour, Dockable and Hide clicks checked below arrive
    // through ConnectCommonSinks.
    void ConnectToEvents() override {
        Sink(cbcSelect, [this] { ++selectClicks; });
        ConnectCommonSinks();
    }
    using PopupCommandbars::PopUp;

protected:
    // Every colour the bar passes is kept, including a repeated click on the item already down.
    void ColorClicked(long color) override { colors.push_back(color); }
};

class PopupPattern : public ::testing::Test {
protected:
    // The VBE, session and globals are set up before the bar is given oG, and a fresh FakeTool
    // replaces any earlier one, all before a test calls Build.
    PopupPattern() {
        vbe_ = vbide::IdeBuilder().project("P").build();
        session_ = vbide::IdeSession::Create(vbe_);
        oG_ = std::make_shared<globals::CGlobals>();
        oG_->SetVBInstance(vbe_);
        gTool = std::make_shared<FakeTool>();
        bar_.oG = oG_;
    }
    // gTool outlives the fixture, so the tool is dropped here.
    ~PopupPattern() override { gTool.reset(); }
    void Build() {
        bar_.CreateCommandbars();
        bar_.ConnectToEvents();
    }
    // The colour items that are down, by caption.
    std::string Down() const {
        std::string s;
        for (const auto& item : *bar_.cbpColor->Controls()) {
            if (office::As<office::CommandBarButton>(item)->State() == office::msoButtonDown) s += item->Caption() + ";";
        }
        return s;
    }
    // The scripted user will choose this entry, and PopUp gets the tool's style, or 0 once the
    // tool has been reset.
    void Pick(const std::string& entry) {
        world_.user.AnswerPopup(entry);
        bar_.PopUp(gTool ? gTool->style : 0);
    }

    test_support::FreshWorld world_;
    vbide::VBEPtr vbe_;
    std::shared_ptr<vbide::IdeSession> session_;
    std::shared_ptr<globals::CGlobals> oG_;
    TestCommandbars bar_;
};

TEST_F(PopupPattern, BuildsATemporaryPopupBarNamedAfterTheWindow) {
    Build();
    const auto bar = vbe_->CommandBars()->Find("Quorvane - Test Window CommandBar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar, bar_.cbMain);
    EXPECT_EQ(bar->Position(), office::msoBarPopup);
    EXPECT_TRUE(bar->Temporary());
    EXPECT_EQ(office::RenderBar(*bar),
              "Quorvane - Test Window CommandBar (pop-up)\n"
              "  Select  {picture imgSync}\n"
              "  ----\n"
              "  Set color... >\n"
              "    Default  (down)\n"
              "    Red\n"
              "    Green\n"
              "    Blue\n"
              "    Bright Red\n"
              "    Bright Green\n"
              "    Bright Blue\n"
              "    Gray\n"
              "  ----\n"
              "  Dockable\n"
              "  Hide\n");
    // The tags are the colours as text, in item order; SetMarker compares against them, so 255
    // marks Bright Red and 128 marks Red.
    std::vector<std::string> tags;
    for (const auto& item : *bar_.cbpColor->Controls()) tags.push_back(item->Tag());
    EXPECT_EQ(tags, (std::vector<std::string>{"0", "128", "32768", "8388608", "255", "65280", "16711680", "8421504"}));
}

TEST_F(PopupPattern, PastingAFaceLeavesTheUsersClipboardAsItWas) {
    win::Clipboard().SetText("the user's text");
    const auto picture = win::LoadPicture("a picture of the user's");
    win::Clipboard().SetData(picture);
    Build();
    EXPECT_EQ(win::Clipboard().GetText(), "the user's text");
    EXPECT_EQ(win::Clipboard().GetData(), picture);
    ASSERT_TRUE(bar_.cbcSelect->Picture());
    EXPECT_EQ(bar_.cbcSelect->Picture()->Name(), "imgSync");

    // A second bar is built on an emptied clipboard after the first is destroyed, and pasting its
    // face must not leave a bitmap behind.
    win::Clipboard().Clear();
    TestCommandbars again;
    again.oG = oG_;
    bar_.DestroyCommandbars();
    again.CreateCommandbars();
    EXPECT_FALSE(win::Clipboard().GetFormat(win::vbCFBitmap)) << "an empty clipboard stays empty";
}

// Exactly one colour is down after any click or marking; every click reaches the tool, also on the
// item already down.
TEST_F(PopupPattern, ColourItemsAreOneRadioGroup) {
    Build();
    // Bright Red is clicked twice, so the tool receives 255 twice, then 0 for Default.
    Pick("Set color... > Bright Red");
    EXPECT_EQ(Down(), "Bright Red;");
    Pick("Set color... > Bright Red");
    EXPECT_EQ(Down(), "Bright Red;");
    Pick("Set color... > Default");
    EXPECT_EQ(Down(), "Default;");
    EXPECT_EQ(bar_.colors, (std::vector<long>{255, 255, 0}));
}

// A colour with no matching tag, including 12345, 1 and -1, leaves Default down.
TEST_F(PopupPattern, SetMarkerPutsTheMatchingColourDown) {
    Build();
    const struct {
        long color;
        const char* down;
    } cases[] = {{255, "Bright Red;"}, {128, "Red;"},      {8421504, "Gray;"}, {16711680, "Bright Blue;"},
                 {0, "Default;"},      {12345, "Default;"}, {1, "Default;"},    {-1, "Default;"}};
    for (const auto& c : cases) {
        bar_.SetMarker(c.color);
        EXPECT_EQ(Down(), c.down) << c.color;
    }
}

// A colour item whose tag another add-in changed into no number is passed over as the language's
// conversion error, not taken for the colour its leading digits spell.
TEST_F(PopupPattern, SetMarkerPassesOverATagThatIsNoNumber) {
    Build();
    // The item changed here is the one whose tag was "128", so SetMarker(128) must fall back to
    // Default, even for "128 dark".
    for (const char* tag : {"Red", "", "128 dark"}) {
        bar_.cbpColor->Controls()->Item(2)->Tag(tag);
        bar_.SetMarker(128);
        EXPECT_EQ(Down(), "Default;") << tag;
        bar_.SetMarker(255);
        EXPECT_EQ(Down(), "Bright Red;") << tag;
    }
}

// Trace: style 0 gives ChangeStyle 1, and the button goes down. Style 1 gives ChangeStyle 0, and
// the button comes up. Next, style 1 is set and the button is forced up; the next pop-up shows it
// as style 1 again, so the click sends ChangeStyle 0.
TEST_F(PopupPattern, DockableTogglesTheToolsStyleAndShowsTheStyleItIsIn) {
    Build();
    Pick("Dockable");
    EXPECT_EQ(bar_.cbcDockable->State(), office::msoButtonDown);
    Pick("Dockable");
    EXPECT_EQ(bar_.cbcDockable->State(), office::msoButtonUp);
    // Before each showing the button says how the window is now, whatever it said before.
    gTool->style = 1;
    bar_.cbcDockable->State(office::msoButtonUp);
    Pick("Dockable");
    Pick("Hide");
    EXPECT_EQ(gTool->calls, (std::vector<std::string>{"ChangeStyle 1", "ChangeStyle 0", "ChangeStyle 0", "Hide"}));
}

// With no tool the clicks reach no component, yet the colour and Dockable states still change.
TEST_F(PopupPattern, AClickWithoutTheToolStillSetsTheBarsOwnStates) {
    Build();
    gTool.reset();
    Pick("Set color... > Green");
    Pick("Dockable");
    EXPECT_EQ(Down(), "Green;");
    EXPECT_EQ(bar_.cbcDockable->State(), office::msoButtonDown);
}

// An hourglass pointer is set back to the default before the bar opens, and exactly one pop-up
// named after the bar is shown.
TEST_F(PopupPattern, PoppingUpRestoresTheDefaultPointerAndOpensTheBar) {
    Build();
    win::Screen().MousePointer(win::vbHourglass);
    Pick("Select");
    EXPECT_EQ(win::Screen().MousePointer(), win::vbDefault);
    EXPECT_EQ(bar_.selectClicks, 1);
    ASSERT_EQ(world_.user.Popups().size(), 1u);
    EXPECT_EQ(world_.user.Popups()[0].name, "Quorvane - Test Window CommandBar");
}

// The bar and its controls are deleted. A second destroy, and destroying a bar that was never
// built, must both return without failing.
TEST_F(PopupPattern, DestroyingLeavesNoBarAndNoSink) {
    Build();
    const auto item = bar_.cbcColorRed;
    bar_.DestroyCommandbars();
    EXPECT_FALSE(vbe_->CommandBars()->Find("Quorvane - Test Window CommandBar"));
    EXPECT_TRUE(item->IsDeleted());
    EXPECT_TRUE(bar_.cbcDockable->IsDeleted());
    EXPECT_TRUE(bar_.cbpColor->IsDeleted());
    // Destroying twice, or a bar never built, does nothing.
    bar_.DestroyCommandbars();
    TestCommandbars never;
    never.oG = oG_;
    never.DestroyCommandbars();
}

// A bar of the same name already exists, so Build leaves cbMain and cbcDockable empty, and PopUp
// and SetMarker then show nothing.
TEST_F(PopupPattern, ABarThatCouldNotBeAddedShowsNothing) {
    vbe_->CommandBars()->Add("Quorvane - Test Window CommandBar", office::msoBarPopup, false, true);
    Build();
    EXPECT_FALSE(bar_.cbMain);
    EXPECT_FALSE(bar_.cbcDockable);
    bar_.PopUp(0);
    bar_.SetMarker(255);
    EXPECT_TRUE(world_.user.Popups().empty());
}

}  // namespace
