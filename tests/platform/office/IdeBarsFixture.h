#pragma once
// Command bars filled as the IDE fills them: built-in commands (with a log of what ran), a menu bar
// "Menu Bar" of five pop-ups holding copies of them, and a "Standard" toolbar; a fresh desktop and
// a scripted Interaction for pop-up menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Interaction.h"
#include "platform/office/BarText.h"
#include "platform/office/BuiltInCommand.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBarComboBox.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarEvents.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/CommandBars.h"
#include "platform/vb/Error.h"
#include "platform/win/Desktop.h"
#include "tests/support/FreshWorld.h"

class IdeBarsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bars_ = office::CommandBars::Create();
        Command(3, "Sa&ve Project", 3);
        Command(228, "&End", 228)->Enabled(false);  // enabled only while the program runs
        Command(756, "Select &All", 0);
        Command(2557, "&Project Explorer", 2557);
        Command(2578, "Project Prop&erties...", 0);
        Command(3038, "Add &Form", 3038);
        Command(3039, "Add &Module", 3039);
        const auto menu = bars_->AddBuiltIn("Menu Bar", office::msoBarTop, true);
        menu->Visible(true);
        Menu(*menu, "&File", {3});
        Menu(*menu, "&Edit", {756});
        Menu(*menu, "&View", {2557});
        Menu(*menu, "&Project", {3038, 3039, 2578});
        Menu(*menu, "&Run", {228});
        Menu(*menu, "&Help", {});
        const auto standard = bars_->AddBuiltIn("Standard", office::msoBarTop);
        standard->Visible(true);
        for (long id : {3038, 3, 228}) standard->Controls()->Add(office::msoControlButton, id);
    }

    office::BuiltInCommandPtr Command(long id, const std::string& caption, long face) {
        return bars_->RegisterCommand(id, caption, face, [this, id] { ran_.push_back(id); });
    }
    static void Menu(office::CommandBar& bar, const std::string& caption, const std::vector<long>& ids) {
        const auto popup = office::As<office::CommandBarPopup>(bar.Controls()->Add(office::msoControlPopup));
        popup->Caption(caption);
        for (long id : ids) popup->Controls()->Add(office::msoControlButton, id);
    }
    office::CommandBarPtr MenuBar() const { return bars_->Item("Menu Bar"); }
    office::CommandBarButtonPtr Button(const office::CommandBarControlPtr& c) const {
        return office::As<office::CommandBarButton>(c);
    }
    // A custom button appended to a bar's controls.
    static office::CommandBarButtonPtr AddButton(const office::CommandBarControlsPtr& controls,
                                                 const std::string& caption, bool temporary = true) {
        auto b = office::As<office::CommandBarButton>(
            controls->Add(office::msoControlButton, office::kCustomControlId, "", {}, temporary));
        b->Caption(caption);
        return b;
    }

    test_support::FreshWorld world_;
    office::CommandBarsPtr bars_;
    std::vector<long> ran_;  // built-in commands performed, in order
    forms::ScriptedInteraction* script_ = &world_.user;
};

// Records every Click a sink raises: "caption handled cancel" as seen on entry.
struct ClickLog {
    std::vector<std::string> lines;
    vb::Connection Watch(const office::CommandBarEventsPtr& sink, const std::string& who = "") {
        return sink->Click.Connect([this, who](office::CommandBarControlPtr c, bool& handled, bool& cancel) {
            lines.push_back((who.empty() ? "" : who + ": ") + c->Caption() + (handled ? " handled" : "") +
                            (cancel ? " cancel" : ""));
        });
    }
};
