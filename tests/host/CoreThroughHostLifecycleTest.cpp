// The suite connected and disconnected through the host's own IDE, in each way the IDE can connect
// an add-in, and what stays behind when it goes.
#include <gtest/gtest.h>

#include "CoreThroughHostSupport.h"
#include "host/IdeHost.h"
#include "main/ProgIds.h"
#include "platform/forms/Interaction.h"
#include "platform/office/CommandBars.h"
#include "platform/registry/Settings.h"
#include "platform/vbide/model/AddIn.h"
#include "platform/vbide/model/AddIns.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/win/Desktop.h"

namespace {

using corehost::CoreFolder;

class SettingsFileScope {
public:
    explicit SettingsFileScope(const std::string& file) { registry::SetSettingsFilePath(file); }
    ~SettingsFileScope() { registry::SetSettingsFilePath(""); }
    SettingsFileScope(const SettingsFileScope&) = delete;
    SettingsFileScope& operator=(const SettingsFileScope&) = delete;
};

std::size_t TopLevelWindows() {
    return win::Desktop::Instance().Children(0).size();
}

TEST(CoreThroughHost, ConnectsInEveryModeAndLeavesNothingBehindWhenItGoes) {
    CoreFolder folder("modes");
    // Autosave every minute without a question: a running suite saves a change within a minute.
    folder.Settings("[AutoSave]\nInterval=1\nConfirmation=0\n");
    SettingsFileScope settings(folder.Path("settings.ini"));
    forms::ScriptedInteraction user;
    forms::InteractionScope scope(user);

    host::IdeHost ide(true);
    ide.Install(host::QuorvaneSuite());
    ide.Open(folder.Vbp());
    const auto change = [&](const std::string& mark) {
        ide.Component("modMain")->CodeModule()->InsertLines(1, "' " + mark);
    };
    const auto saved = [&](const std::string& mark) {
        return folder.Read("modMain.bas").find("' " + mark + "\r\n") != std::string::npos;
    };

    ASSERT_EQ(ide.Start(), "");  // start-up: mode 1, then start-up complete
    const auto addIn = ide.Session().AddIns()->Item(core::kConnectProgId);
    ASSERT_TRUE(addIn->Connect());
    const std::size_t windowsConnected = TopLevelWindows();
    const long barsConnected = ide.Session().CommandBars()->Count();
    change("at start-up");
    ide.Wait(60000);
    EXPECT_TRUE(saved("at start-up"));

    // The add-in manager takes it down: this is what the IDE looks like without the suite.
    addIn->Connect(false);
    const std::size_t windowsWithout = TopLevelWindows();
    const long barsWithout = ide.Session().CommandBars()->Count();
    EXPECT_LT(windowsWithout, windowsConnected);  // its processor window
    EXPECT_LE(barsWithout, barsConnected);

    struct Case {
        const char* name;
        long mode;
        bool starts;  // modes 1 and 3 wait for the IDE's start-up to complete
    };
    const Case cases[] = {
        {"add-in manager", 0, true},
        {"external", 2, true},
        {"start-up not completed", 1, false},
        {"command line", 3, false},
        {"add-in manager again", 0, true},
    };
    for (const auto& c : cases) {
        // Disconnected, no timer of the suite is left: a change stays unsaved however long it waits.
        change(std::string("before ") + c.name);
        ide.Wait(3 * 60000);
        EXPECT_FALSE(saved(std::string("before ") + c.name)) << c.name;

        addIn->ConnectWith(c.mode);
        ASSERT_TRUE(addIn->Connect()) << c.name;
        ide.Wait(60000);
        EXPECT_EQ(saved(std::string("before ") + c.name), c.starts) << c.name;
        EXPECT_EQ(TopLevelWindows(), c.starts ? windowsConnected : windowsWithout) << c.name;
        EXPECT_EQ(ide.Session().CommandBars()->Count(), c.starts ? barsConnected : barsWithout) << c.name;

        addIn->Connect(false);
        EXPECT_EQ(TopLevelWindows(), windowsWithout) << c.name;
        EXPECT_EQ(ide.Session().CommandBars()->Count(), barsWithout) << c.name;
    }

    addIn->ConnectWith(0);
    ide.Shutdown();
    EXPECT_TRUE(ide.Ended());
    EXPECT_FALSE(addIn->Connect());
    EXPECT_TRUE(user.MsgBoxes().empty());
}

}  // namespace
