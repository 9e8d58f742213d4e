// The task list's pop-up menu: how it is built, what it offers for the list's state, and what each
// item does, driven as the user drives it (a right click on the list, then an entry).
#include <gtest/gtest.h>

#include "tests/support/ToolWindowsFixture.h"

#include "agenda/CAgendaCommandbars.h"
#include "agenda/FTaskEdit.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TextBox.h"
#include "platform/office/BarText.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBars.h"
#include "platform/office/Constants.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProjects.h"

namespace {

using test_support::ToolWindowsTest;
using vbide::IdeBuilder;

// The name the pop-up is registered under in the IDE's CommandBars collection;
// DisconnectingRemovesTheBar looks it up again after Disconnect.
constexpr const char* kBarName = "Quorvane - Task List CommandBar";

class AgendaPopupTest : public ToolWindowsTest {
protected:
    // The default builds two projects, so rows of different projects can share a task name;
    // Start(false) gives an IDE with no project at all.
    void Start(bool withProject = true) {
        Connect(withProject ? IdeBuilder().project("Alpha").module("modMain").project("Beta").module("modB").build()
                            : IdeBuilder().build());
        tasks().Show();
    }
    // Colour 0 is the row colour the popup marks with its Default item.
    void Task(const std::string& project, const std::string& name, long color = 0) {
        state(project)->TaskItems()->Add(name, name, "", 46000.5, color);
    }
    // Gives the command bar object whose buttons the tests compare and check for state.
    agenda::CAgendaCommandbars& bar() { return *tasks().Commandbars(); }
    // An empty key right-clicks a spot with no row; an empty entry only opens the menu and chooses
    // nothing.
    void RightClick(const std::string& key, const std::string& entry = "") { RightClickRow(taskList(), key, entry); }
};

// The bar found by name in the IDE is the same object as cbMain, and it is made at Start, before
// any right click. Its full rendering lists every item, even those a given click hides.
TEST_F(AgendaPopupTest, TheBarIsBuiltOnceAtStartWithItsItemsInMenuOrder) {
    Start();
    const auto made = ide().VBE()->CommandBars()->Item(kBarName);
    EXPECT_EQ(made, bar().cbMain);
    EXPECT_EQ(made->Type(), office::msoBarTypePopup);
    EXPECT_EQ(WithoutColourItems(office::RenderBar(*made, true)),
              "Quorvane - Task List CommandBar (pop-up)\n"
              "  Set color... >\n"
              "    Default  (down)\n"
              "  ----\n"
              "  New Task\n"
              "  Edit this task\n"
              "  ----\n"
              "  Delete this task  {face 478}\n"
              "  ----\n"
              "  Dockable\n"
              "  Hide\n");
}

// script_.Popups() records every menu shown, so an empty record means the right click opened
// nothing.
TEST_F(AgendaPopupTest, WithoutAnActiveProjectNoMenuOpens) {
    Start(false);
    taskList().UserClickAt(100, 600, win::vbRightButton);
    EXPECT_TRUE(script_.Popups().empty());
}

// Over an empty spot only the items that need no row are offered. Over a row, the colour, edit and
// delete items join them. The checked colour follows the row's colour (8421504 marks Gray), and
// Dockable is checked only after ChangeStyle(1).
TEST_F(AgendaPopupTest, TheMenuFollowsTheRowsTheRowsColourAndTheStyle) {
    Start();
    RightClick("");
    EXPECT_EQ(ShownMenu(), "New Task; Dockable; Hide");

    Task("Alpha", "Review", 8421504);
    Task("Beta", "Build");
    tasks().BuildList();
    RightClick("Alpha/Review");
    EXPECT_EQ(WithoutColourItems(ShownMenu()),
              "Set color...; New Task; Edit this task; Delete this task; Dockable; Hide");
    EXPECT_EQ(bar().cbcColorGray->State(), office::msoButtonDown);
    EXPECT_EQ(bar().cbcDockable->State(), office::msoButtonUp);

    tasks().ChangeStyle(1);
    RightClick("Beta/Build");
    EXPECT_EQ(bar().cbcColorDefault->State(), office::msoButtonDown);
    EXPECT_EQ(bar().cbcColorGray->State(), office::msoButtonUp);
    EXPECT_EQ(bar().cbcDockable->State(), office::msoButtonDown);
}

// Both projects hold a task named "Review", so the "Project/Name" key must pick Beta's. Green
// (32768) colours the row, its fourth sub-item and Beta's task only.
TEST_F(AgendaPopupTest, ColourItemsMarkTheRowAndTheTaskOfTheRowsProject) {
    Start();
    Task("Alpha", "Review");
    Task("Beta", "Review");
    tasks().BuildList();
    RightClick("Beta/Review", "Set color... > Green");
    EXPECT_EQ(taskList().ListItems().Item("Beta/Review")->ForeColor(), 32768);
    EXPECT_EQ(taskList().ListItems().Item("Beta/Review")->ListSubItems(4)->ForeColor(), 32768);
    EXPECT_EQ(state("Beta")->TaskItems()->Item("Review")->ItemColor(), 32768);
    EXPECT_EQ(state("Alpha")->TaskItems()->Item("Review")->ItemColor(), 0);
}

// With Alpha active, New Task adds to Alpha. Each OnModal handler answers the next FTaskEdit form
// by filling the name and pressing start. Renaming replaces the row's key, so the old key
// disappears.
TEST_F(AgendaPopupTest, NewEditAndDeleteGoThroughTheEditorAndTheQuestion) {
    Start();
    ops().ActivateProject(ide().VBE()->VBProjects()->Item("Alpha"));
    script_.OnModal(
        [](forms::Form& form) {
            auto& editor = dynamic_cast<agenda::FTaskEdit&>(form);
            editor.txtName().Text("Review");
            editor.cmdStart().UserClick();
        },
        "FTaskEdit");
    RightClick("", "New Task");
    ASSERT_TRUE(state("Alpha")->TaskItems()->Item("Review"));
    EXPECT_TRUE(taskList().ListItems().Exists("Alpha/Review"));

    script_.OnModal(
        [](forms::Form& form) {
            auto& editor = dynamic_cast<agenda::FTaskEdit&>(form);
            editor.txtName().Text("Review code");
            editor.cmdStart().UserClick();
        },
        "FTaskEdit");
    RightClick("Alpha/Review", "Edit this task");
    EXPECT_FALSE(taskList().ListItems().Exists("Alpha/Review"));
    EXPECT_TRUE(taskList().ListItems().Exists("Alpha/Review code"));
    EXPECT_TRUE(state("Alpha")->TaskItems()->Item("Review code"));

    // The delete question is answered No first, so the row stays; the Yes answer then removes both
    // the row and the task.
    script_.AnswerMsgBox(forms::vbNo);
    RightClick("Alpha/Review code", "Delete this task");
    EXPECT_TRUE(taskList().ListItems().Exists("Alpha/Review code"));
    script_.AnswerMsgBox(forms::vbYes);
    RightClick("Alpha/Review code", "Delete this task");
    EXPECT_EQ(script_.MsgBoxes().back().box.prompt, "Delete the selected task?");
    EXPECT_EQ(taskList().ListItems().Count(), 0);
    EXPECT_EQ(state("Alpha")->TaskItems()->Count(), 0);
}

// Dockable switches to style 1, stores it under the same section as the list settings, and fills
// the docked list with the rows.
TEST_F(AgendaPopupTest, DockableMovesTheWindowWithItsRowsAndHideHidesIt) {
    Start();
    Task("Alpha", "Review");
    tasks().BuildList();
    RightClick("Alpha/Review", "Dockable");
    EXPECT_EQ(tasks().WindowStyle(), 1);
    EXPECT_EQ(Setting("Quorvane - Task List", "WindowStyle"), "1");
    EXPECT_TRUE(taskList().ListItems().Exists("Alpha/Review")) << "the docked list shows the tasks too";

    RightClick("", "Hide");
    EXPECT_FALSE(tasks().Visible());
}

// The collection is fetched before Disconnect, so after it the lookup by name has to fail rather
// than find a stale bar.
TEST_F(AgendaPopupTest, DisconnectingRemovesTheBar) {
    Start();
    const auto bars = ide().VBE()->CommandBars();
    Disconnect();
    EXPECT_FALSE(vb::ResumeNext([&] { bars->Item(kBarName); }));
}

}  // namespace
