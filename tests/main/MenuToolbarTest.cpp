// The suite's menu and toolbar in the IDE: what they hold, where they stand, what each click does,
// and what is left behind when the suite disconnects.
#include <gtest/gtest.h>

#include "SuiteMenuFixture.h"
#include "platform/forms/Interaction.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/CommandBars.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Picture.h"

namespace core_test {
namespace {

using vbide::IdeBuilder;

// Adds a one-module Billing project and command-bar lookups to the suite fixture, for checking the
// suite's menu and toolbar.
class MenuToolbarTest : public SuiteMenuTest {
protected:
    void StartBilling() {
        Start(IdeBuilder().project("Billing").module("modMain", "Sub Main()\r\nEnd Sub\r\n").build());
        ConnectAtStartup();
    }
    // Looks the toolbar up by caption. The result is null when no such bar exists, which the
    // disconnect test relies on.
    office::CommandBarPtr Toolbar() { return ide().CommandBars()->Find("Quorvane Toolbar"); }
    // Collects the menu bar's top-level captions in order, so tests can compare the bar before and
    // after the suite connects.
    std::vector<std::string> MenuBarCaptions() {
        std::vector<std::string> captions;
        for (const auto& c : *ide().CommandBars()->Item("Menu Bar")->Controls()) captions.push_back(c->Caption());
        return captions;
    }
};

// Each rendered entry shows its caption, its shortcut in brackets, and its image as a named
// picture or a face number. `----` marks a group break. The toolbar repeats the menu's first
// twelve entries with a picture on every button, and leaves out Configure, Help and About.
TEST_F(MenuToolbarTest, MenuAndToolbarHoldTheSuitesCommands) {
    StartBilling();
    EXPECT_EQ(RenderMenu(),
              "Quor&vane (pop-up)\n"
              "  Project Explorer  [Ctrl+Q]  {picture imgMainIcon}\n"
              "  Workbench  [Ctrl+U]\n"
              "  Task List\n"
              "  ----\n"
              "  Macrodefinitions Manager  {picture imgLexicon}\n"
              "  Code Database Manager  [Ctrl+Shift+Space]  {picture imgLarder}\n"
              "  History  [Ctrl+K]\n"
              "  ----\n"
              "  Insert Error Handlers/Line Numbers  [Ctrl+F11]  {picture imgEHInsert}\n"
              "  Remove Error Handlers/Line Numbers  [Shift+F11]\n"
              "  Insert Custom Code  [Ctrl+F12]  {picture imgCCInsert}\n"
              "  Remove Custom Code  [Shift+F12]\n"
              "  ----\n"
              "  Configure Quorvane\n"
              "  ----\n"
              "  Quorvane Help  {face 926}\n"
              "  About Quorvane\n");
    EXPECT_EQ(RenderToolbar(),
              "Quorvane Toolbar (top, row 4)\n"
              "  Project Explorer  [Ctrl+Q]  {picture imgMainIcon}\n"
              "  Workbench  [Ctrl+U]  {picture imgWorkbench}\n"
              "  Task List  {picture imgAgenda}\n"
              "  ----\n"
              "  Macrodefinitions Manager  {picture imgLexicon}\n"
              "  Code Database Manager  [Ctrl+Shift+Space]  {picture imgLarder}\n"
              "  History  [Ctrl+K]  {picture imgHistory}\n"
              "  ----\n"
              "  Insert Error Handlers/Line Numbers  [Ctrl+F11]  {picture imgEHInsert}\n"
              "  Remove Error Handlers/Line Numbers  [Shift+F11]  {picture imgEHRemove}\n"
              "  Insert Custom Code  [Ctrl+F12]  {picture imgCCInsert}\n"
              "  Remove Custom Code  [Shift+F12]  {picture imgCCRemove}\n");
    // Menu items carry captions and no tooltips; toolbar buttons the other way round.
    EXPECT_EQ(menu().cbcMenuAbout->TooltipText(), "");
    // The toolbar's history button has no caption, which is the toolbar half of the rule above.
    EXPECT_EQ(menu().cbcToolbarHistory->Caption(), "");
    // The toolbar is protected against customization by the user.
    EXPECT_EQ(Toolbar()->Protection(), office::msoBarNoCustomize);
}

// The captions are read before connecting, so the expected list is the IDE's own bar with the
// popup inserted two places from the end. Disconnecting must restore that list exactly and remove
// the toolbar.
TEST_F(MenuToolbarTest, PopupStandsBeforeTheMenuBarsLastTwoControls) {
    Start(IdeBuilder().project("Billing").build());
    const auto before = MenuBarCaptions();
    ConnectAtStartup();
    auto expected = before;
    expected.insert(expected.end() - 2, "Quor&vane");
    EXPECT_EQ(MenuBarCaptions(), expected);

    Disconnect();
    EXPECT_EQ(MenuBarCaptions(), before);
    EXPECT_EQ(Toolbar(), nullptr);
}

// One stored-placement case: the settings written before connecting, and the toolbar's expected
// row, top, left and visibility. A value of -2 means that property is not checked.
struct ToolbarPlace {
    const char* name;
    std::vector<std::pair<const char*, const char*>> stored;
    long row;  // -2: where the IDE put it
    long top;
    long left;
    bool visible;
};

class ToolbarPlaceTest : public MenuToolbarTest, public ::testing::WithParamInterface<ToolbarPlace> {};

// The settings are saved before `StartBilling` because the toolbar reads its place when the suite
// connects.
TEST_P(ToolbarPlaceTest, ToolbarTakesItsStoredPlace) {
    const auto& c = GetParam();
    for (const auto& [key, value] : c.stored) SaveSetting("Settings", key, value);
    StartBilling();
    const auto bar = Toolbar();
    ASSERT_NE(bar, nullptr);
    if (c.row != -2) {
        EXPECT_EQ(bar->RowIndex(), c.row);
    }
    if (c.top != -2) {
        EXPECT_EQ(bar->Top(), c.top);
    }
    if (c.left != -2) {
        EXPECT_EQ(bar->Left(), c.left);
    }
    EXPECT_EQ(bar->Visible(), c.visible);
}

// OnlyLeft stores a top of -1. The top is then left unchecked, while the left of 200 is still
// applied. In UnreadableRowKeepsTheRest, the row `x` cannot be read, yet the left of 75 still
// takes effect.
INSTANTIATE_TEST_SUITE_P(
    Settings, ToolbarPlaceTest,
    ::testing::Values(ToolbarPlace{"Defaults", {}, 4, -2, -2, true},
                      ToolbarPlace{"OnlyLeft", {{"CBToolbarTop", "-1"}, {"CBToolbarLeft", "200"}}, 4, -2, 200, true},
                      ToolbarPlace{"Stored",
                                   {{"CBToolbarRI", "2"}, {"CBToolbarTop", "30"}, {"CBToolbarLeft", "90"}},
                                   2,
                                   30,
                                   90,
                                   true},
                      ToolbarPlace{"HiddenByTheUser", {{"CBToolbarVisible", "False"}}, 4, -2, -2, false},
                      ToolbarPlace{"UnreadableRowKeepsTheRest", {{"CBToolbarRI", "x"}, {"CBToolbarLeft", "75"}},
                                   -2, -2, 75, true}),
    [](const ::testing::TestParamInfo<ToolbarPlace>& info) { return std::string(info.param.name); });

// Disconnecting writes the toolbar's row, left, top and visibility as text. The same test then
// reconnects and checks that the row, left and visibility are read back.
TEST_F(MenuToolbarTest, DisconnectingKeepsTheToolbarsPlaceForTheNextConnection) {
    StartBilling();
    Toolbar()->RowIndex(3);
    Toolbar()->Left(120);
    Toolbar()->Top(40);
    Toolbar()->Visible(false);
    Disconnect();
    EXPECT_EQ(Setting("Settings", "CBToolbarRI"), "3");
    EXPECT_EQ(Setting("Settings", "CBToolbarLeft"), "120");
    EXPECT_EQ(Setting("Settings", "CBToolbarTop"), "40");
    EXPECT_EQ(Setting("Settings", "CBToolbarVisible"), "False");

    ConnectInMode(0);
    ASSERT_NE(Toolbar(), nullptr);
    EXPECT_EQ(Toolbar()->RowIndex(), 3);
    EXPECT_EQ(Toolbar()->Left(), 120);
    EXPECT_FALSE(Toolbar()->Visible());
}

// Both a text and a picture are put on the clipboard before connecting. Building the button faces
// must leave both as they were, yet the buttons still get their pictures.
TEST_F(MenuToolbarTest, ConnectingLeavesTheUsersClipboardAsItWas) {
    win::Clipboard().SetText("the user's text");
    const auto picture = win::LoadPicture("user picture");
    win::Clipboard().SetData(picture);
    StartBilling();
    EXPECT_EQ(win::Clipboard().GetText(), "the user's text");
    EXPECT_EQ(win::Clipboard().GetData(), picture);
    // The faces are there all the same.
    EXPECT_NE(menu().cbcToolbarCCRemove->Picture(), nullptr);
}

// Startup completion is reported a second time by calling the add-in object directly. The menu bar
// must still hold exactly one suite popup, and the windows must be created only once.
TEST_F(MenuToolbarTest, StartupReportedTwiceBuildsOneMenu) {
    Start(IdeBuilder().project("Billing").build());
    ConnectInMode(0);
    vbide::CustomArgs custom;
    ide().AddIns()->Item(core::kConnectProgId)->Object()->OnStartupComplete(custom);
    long popups = 0;
    for (const auto& caption : MenuBarCaptions()) popups += caption == "Quor&vane";
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(doubles_.log->Starting("Explorer.CreateWindows").size(), 1u);
}

// Pairs a command with the single call its click must log.
struct Click {
    const char* entry;  // the menu item, or the toolbar button's tooltip
    const char* call;   // what the suite does
};

class MenuClickTest : public MenuToolbarTest, public ::testing::WithParamInterface<Click> {};

// The same command is picked first on the menu and then on the toolbar. A menu pick needs the
// `Quorvane > ` path, while a toolbar pick names the button's tooltip. The log is cleared before
// each pick so each pick is checked alone.
TEST_P(MenuClickTest, MenuItemAndToolbarButtonDoTheSameThing) {
    StartBilling();
    for (const bool onToolbar : {false, true}) {
        const std::string entry = GetParam().entry;
        if (onToolbar && (entry == "Configure Quorvane" || entry == "Quorvane Help" || entry == "About Quorvane"))
            continue;
        doubles_.log->calls.clear();
        const auto bar = onToolbar ? Toolbar() : ide().CommandBars()->Item("Menu Bar");
        ASSERT_TRUE(bar->UserPick(onToolbar ? entry : "Quorvane > " + entry)) << entry;
        EXPECT_EQ(doubles_.log->calls, std::vector<std::string>{GetParam().call}) << entry << " on the toolbar: " << onToolbar;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, MenuClickTest,
                         ::testing::Values(Click{"Project Explorer", "Explorer.SetFocus"},
                                           Click{"Workbench", "Workbench.SetFocus"},
                                           Click{"Task List", "Agenda.SetFocus"},
                                           Click{"Macrodefinitions Manager", "Lexicon.SetFocus"},
                                           Click{"Code Database Manager", "Larder.SetFocus"},
                                           Click{"History", "Scrivener.ShowHistory"}));

// Help makes one help call on the help file in the add-in folder with command 11. About shows one
// message box, titled "About Quorvane".
TEST_F(MenuToolbarTest, HelpAndAboutAreMenuOnly) {
    StartBilling();
    const auto menuBar = ide().CommandBars()->Item("Menu Bar");
    ASSERT_TRUE(menuBar->UserPick("Quorvane > Quorvane Help"));
    ASSERT_EQ(script_.HelpCalls().size(), 1u);
    EXPECT_EQ(script_.HelpCalls()[0].helpFile, Path("addin") + "/QRVN30.HLP");
    EXPECT_EQ(script_.HelpCalls()[0].helpCommand, 11);

    ASSERT_TRUE(menuBar->UserPick("Quorvane > About Quorvane"));
    ASSERT_EQ(script_.MsgBoxes().size(), 1u);
    EXPECT_EQ(script_.MsgBoxes()[0].box.title, "About Quorvane");
}

// Running the menu item programmatically, instead of by a user pick, must still run its click
// handler once.
TEST_F(MenuToolbarTest, ExecutingTheHistoryItemRunsItsClick) {
    StartBilling();
    menu().cbcMenuHistory()->Execute();
    EXPECT_EQ(doubles_.log->Starting("Scrivener.ShowHistory").size(), 1u);
}

TEST_F(MenuToolbarTest, ClickOnAMissingComponentDoesNothing) {
    // The Agenda factory returns null, so the suite has no task list. Picking its menu item and
    // its toolbar button must still both succeed.
    components_->Register<contracts::CAgenda>(core::kAgendaProgId, [] { return nullptr; });
    StartBilling();
    ASSERT_EQ(G().Agenda(), nullptr);
    EXPECT_TRUE(ide().CommandBars()->Item("Menu Bar")->UserPick("Quorvane > Task List"));
    EXPECT_TRUE(Toolbar()->UserPick("Task List"));
}

}  // namespace
}  // namespace core_test
