// The global object: a store, with the separator ready from the start and the current member
// remembered from one IDE session to the next.
#include <gtest/gtest.h>

#include <set>

#include "globals/CGlobals.h"
#include "platform/registry/Settings.h"
#include "tests/support/IdeBuilder.h"

using globals::CGlobals;

// The saved current member is cleared first. Otherwise a value left by an earlier CGlobals, as in
// CurrentMemberSurvivesTheSession, would make CurrentHistItem non-empty.
TEST(CGlobals, StartsEmptyWithSeparatorReady) {
    registry::SaveSetting("Quorvane", "Globals", "CurrentHistItem", "");
    CGlobals g;
    EXPECT_EQ(g.PathSeparator(), "/");
    EXPECT_EQ(g.Explorer(), nullptr);
    EXPECT_EQ(g.Workbench(), nullptr);
    EXPECT_EQ(g.Agenda(), nullptr);
    EXPECT_EQ(g.Larder(), nullptr);
    EXPECT_EQ(g.Lexicon(), nullptr);
    EXPECT_EQ(g.Scrivener(), nullptr);
    EXPECT_EQ(g.LoadedProjects(), nullptr);
    EXPECT_EQ(g.InvisibleProcessor(), nullptr);
    EXPECT_EQ(g.VBInstance(), nullptr);
    EXPECT_EQ(g.CodeDatabase(), nullptr);
    EXPECT_EQ(g.IDEWindowHandle(), 0);
    EXPECT_EQ(g.AutoRefresh(), 0);
    EXPECT_FALSE(g.CodeWindowActive());
    EXPECT_EQ(g.CodeDbPath(), "");
    EXPECT_EQ(g.SelectedHistType(), "");
    EXPECT_EQ(g.CurrentHistItem(), "");
}

// Every setter is followed by its getter reading back the same value. The IDE object compares by
// identity.
TEST(CGlobals, GetReturnsWhatWasLastSet) {
    CGlobals g;
    const auto ide = vbide::IdeBuilder().project("P").build();
    g.SetVBInstance(ide);
    g.SetIDEWindowHandle(0x1234);
    g.SetIDEProcessId(77);
    g.SetAutoRefresh(1);
    g.SetRefreshAfterSave(1);
    g.SetHistoryUpdateInterval(5);
    g.SetCodeWindowActive(true);
    g.SetAppPath("/opt/q");
    g.SetCodeDbPath("/data");
    g.SetPathSeparator("\\");
    g.SetPendingProject("Pend");
    g.SetStartupProject("Start");
    g.SetSelectedHistObject("P/C/M");
    g.SetSelectedHistType("Back");
    EXPECT_EQ(g.VBInstance(), ide);
    EXPECT_EQ(g.IDEWindowHandle(), 0x1234);
    EXPECT_EQ(g.IDEProcessId(), 77);
    EXPECT_EQ(g.AutoRefresh(), 1);
    EXPECT_EQ(g.RefreshAfterSave(), 1);
    EXPECT_EQ(g.HistoryUpdateInterval(), 5);
    EXPECT_TRUE(g.CodeWindowActive());
    EXPECT_EQ(g.AppPath(), "/opt/q");
    EXPECT_EQ(g.CodeDbPath(), "/data");
    EXPECT_EQ(g.PathSeparator(), "\\");
    EXPECT_EQ(g.PendingProject(), "Pend");
    EXPECT_EQ(g.StartupProject(), "Start");
    EXPECT_EQ(g.SelectedHistObject(), "P/C/M");
    EXPECT_EQ(g.SelectedHistType(), "Back");
    // Nothing records a line or column with the current member.
    EXPECT_EQ(g.CurrentHistItemLine(), 0);
    EXPECT_EQ(g.CurrentHistItemColumn(), 0);
    // Setting the IDE to nullptr empties it again.
    g.SetVBInstance(nullptr);
    EXPECT_EQ(g.VBInstance(), nullptr);
}

// The current member outlives the CGlobals that set it, so a new object reads it back.
TEST(CGlobals, CurrentMemberSurvivesTheSession) {
    {
        CGlobals first;
        first.SetCurrentHistItem("Billing/modMain/Main", nullptr);
        EXPECT_EQ(first.CurrentHistItem(), "Billing/modMain/Main");
    }
    CGlobals next;
    EXPECT_EQ(next.CurrentHistItem(), "Billing/modMain/Main");
    // Clearing it with the empty string is kept the same way, as the fresh temporary object shows.
    next.SetCurrentHistItem("", nullptr);
    EXPECT_EQ(CGlobals().CurrentHistItem(), "");
}

// Component kinds run from 0 to 10. Each one must have a non-empty folder name and an image key
// from the tree's node images.
TEST(CGlobals, ComponentFoldersAndImages) {
    CGlobals g;
    const std::set<std::string> nodeImages = {
        "Collapsed", "Expanded", "CompGeneric", "ProjActiveXControl", "ProjActiveXDll", "ProjActiveXExe",
        "ProjStandardExe", "CompClass", "CompForm", "CompMDIForm", "CompMDIChildForm", "CompModule",
        "CompPropertyPage", "CompUserControl", "CompUserDocument", "CompRDBMP", "CompRDDOC", "CompRDHLP",
        "CompRDHTM", "CompRDMDB", "CompRDPPT", "CompRDREG", "CompRDRES", "CompRDTXT", "CompRDXLS", "CompRDZIP",
        "CompRDGEN", "MembConstantFriend", "MembConstantPrivate", "MembConstantPublic", "MembEventFriend",
        "MembEventPrivate", "MembAPIFriend", "MembAPIPrivate", "MembAPIPublic", "MembEventPublic",
        "MembMethodFriend", "MembMethodPrivate", "MembMethodPublic", "MembPropertyFriend", "MembPropertyPrivate",
        "MembPropertyPublic", "MembVariableFriend", "MembVariablePrivate", "MembVariablePublic"};
    // Any duplicate or dropped name in the list would make this count differ from 45.
    ASSERT_EQ(nodeImages.size(), 45u);
    for (int i = 0; i <= 10; ++i) {
        EXPECT_FALSE(g.ComponentFolderName(i).empty()) << i;
        EXPECT_TRUE(nodeImages.count(g.ComponentImageKey(i))) << i;
    }
    // Forms and MDI forms share one folder; the folders Save As tells apart all differ.
    EXPECT_EQ(g.ComponentFolderName(4), g.ComponentFolderName(5));
    // Index 5 is left out because it shares 4's folder. Indices 2 and 9 are not checked for
    // distinctness.
    std::set<std::string> distinct;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 10}) distinct.insert(g.ComponentFolderName(i));
    EXPECT_EQ(distinct.size(), 8u);
    EXPECT_NE(g.ComponentImageKey(4), g.ComponentImageKey(5));  // an MDI form keeps its own image
    // Kinds outside 0–10 give an empty folder name and an empty image key.
    EXPECT_EQ(g.ComponentFolderName(-1), "");
    EXPECT_EQ(g.ComponentFolderName(11), "");
    EXPECT_EQ(g.ComponentImageKey(11), "");
}
