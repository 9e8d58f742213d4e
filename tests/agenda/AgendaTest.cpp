// The task list: rows built from the tasks the state store keeps for the open projects, the task
// editor's New, Edit and Delete, keys and double clicks, and the list's stored view settings.
#include <gtest/gtest.h>

#include "tests/support/ToolWindowsFixture.h"

#include <functional>

#include "agenda/FTaskEdit.h"
#include "holdings/TaskItem.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Dates.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Api.h"

namespace {

using test_support::ToolWindowsTest;
using vbide::IdeBuilder;

// The fixture Start connects an IDE with two projects, Alpha then Beta, each with one module. The
// tests treat Alpha as the active project, the one New stores into.
class AgendaTest : public ToolWindowsTest {
protected:
    void Start() {
        Connect(IdeBuilder().project("Alpha").module("modMain").project("Beta").module("modB").build());
        tasks().Show();
    }
    // Writes straight into the project's state store, with the name as both key and name and a
    // fixed time-added value. The list shows it only after BuildList.
    void Task(const std::string& project, const std::string& name, const std::string& notes = "", long color = 0) {
        state(project)->TaskItems()->Add(name, name, notes, 46000.5, color);
    }
    // Alpha gets two tasks and Beta one, with Review in both, so row keys must be "Project/Name".
    // Tests count from here: Alpha 2, list 3.
    void Fill() {
        Task("Alpha", "Review", "read it", 255);
        Task("Alpha", "Build");
        Task("Beta", "Review", "theirs");
        tasks().BuildList();
    }
    // The editor's next showing: fill the boxes (a colour index < 0 leaves the list as it is), then
    // press Save; `then` runs on the still-open editor after a refused Save.
    void Editor(const std::string& name, const std::string& notes, long color, std::function<void(agenda::FTaskEdit&)> then = {}) {
        // Queues a handler for the next modal FTaskEdit. It must be queued before the command that
        // opens the editor, because it runs while that command shows the form. The caption is kept
        // so a test can tell "Add a new task" from "Edit task".
        script_.OnModal(
            [this, name, notes, color, then](forms::Form& form) {
                auto& editor = dynamic_cast<agenda::FTaskEdit&>(form);
                captions.push_back(form.Caption());
                editor.txtName().Text(name);
                editor.txtNote().Text(notes);
                if (color >= 0) editor.cmbColor().ListIndex(color);
                editor.cmdStart().UserClick();
                if (then) then(editor);
            },
            "FTaskEdit");
    }
    // Queues a handler that records the editor's caption and closes it with Cancel, so the command
    // returns having stored nothing.
    void CancelEditor() {
        script_.OnModal(
            [this](forms::Form& form) {
                captions.push_back(form.Caption());
                dynamic_cast<agenda::FTaskEdit&>(form).cmdCancel().UserClick();
            },
            "FTaskEdit");
    }
    // Clicks the row whose key is "Project/Name", which makes that task the selection the Edit and
    // Delete commands act on.
    void Select(const std::string& key) { ClickRow(taskList(), key); }
    std::vector<std::string> captions;
};

// A row reads: an empty first column, name, project, notes, time added, then a colour suffix only
// for a non-zero colour (255 shown as &HFF).
TEST_F(AgendaTest, TwoProjectsMayEachHaveATaskOfTheSameName) {
    Start();
    Fill();
    EXPECT_EQ(Rows(taskList()),
              " | Build | Alpha |  | 12/9/2025 12:00:00 PM\n"
              " | Review | Alpha | read it | 12/9/2025 12:00:00 PM {color &HFF}\n"
              " | Review | Beta | theirs | 12/9/2025 12:00:00 PM\n");

    // Closing Beta must drop only Beta's rows, although Alpha has a task of the same name.
    ops().CloseProject(ide().VBE()->VBProjects()->Item("Beta"));
    EXPECT_TRUE(taskList().ListItems().Exists("Alpha/Review")) << "closing one project leaves the other's task";
    EXPECT_FALSE(taskList().ListItems().Exists("Beta/Review"));

    // Renaming a project relabels the project column of each of its rows.
    ops().RenameProject(ide().VBE()->VBProjects()->Item("Alpha"), "Gamma");
    EXPECT_EQ(Rows(taskList()),
              " | Build | Gamma |  | 12/9/2025 12:00:00 PM\n"
              " | Review | Gamma | read it | 12/9/2025 12:00:00 PM {color &HFF}\n");
}

TEST_F(AgendaTest, SavingNewTaskAddsRowWithItsColumnsAndCancelAddsNothing) {
    Start();
    Fill();
    // Colour index 2 must come back as 32768 on both the task and the row. The CRLF in the notes
    // must be stored as one blank.
    Editor("Write docs", "first\r\nsecond", 2);
    tasks().oCommandbars_ClickedNew();
    const auto task = state("Alpha")->TaskItems()->Item("Write docs");
    ASSERT_TRUE(task);
    EXPECT_EQ(task->Name(), "Write docs");
    EXPECT_EQ(task->Description(), "first second");
    EXPECT_EQ(task->ItemColor(), 32768);
    // The time added must equal vb::Now() as read after the command.
    EXPECT_EQ(task->TimeAdded(), vb::Now().value);
    const auto row = taskList().ListItems().Item("Alpha/Write docs");
    EXPECT_TRUE(row->Selected());
    EXPECT_EQ(row->SubItems(1) + "|" + row->SubItems(2) + "|" + row->SubItems(3) + "|" + row->SubItems(4),
              "Write docs|Alpha|first second|" + vb::CStr(vb::Now()));
    EXPECT_EQ(row->ForeColor(), 32768);
    // Focus returns to the list after a save.
    EXPECT_EQ(win::Desktop::Instance().Focus(), taskList().hWnd());

    CancelEditor();
    tasks().oCommandbars_ClickedNew();
    // After the cancel, Alpha holds 2 tasks from Fill plus "Write docs" = 3, and the list holds 3
    // + 1 = 4 rows.
    EXPECT_EQ(state("Alpha")->TaskItems()->Count(), 3);
    EXPECT_EQ(taskList().ListItems().Count(), 4);
    EXPECT_EQ(win::Desktop::Instance().Focus(), taskList().hWnd()) << "the list has the focus after a cancel too";
    // Looked up by the editor's caption, no window must remain.
    EXPECT_EQ(win::FindWindowA(nullptr, "Add a new task"), 0) << "the editor is unloaded after each command";
}

// Notes typed over several lines: Enter and Ctrl+Enter break the line in the notes box instead of
// saving the task with half its notes.
TEST_F(AgendaTest, LineBreaksTypedInTheNotesStayInTheNotes) {
    Start();
    script_.OnModal(
        [](forms::Form& form) {
            auto& editor = dynamic_cast<agenda::FTaskEdit&>(form);
            editor.txtName().Text("Write docs");
            auto& notes = editor.txtNote();
            // Enter and Ctrl+Enter must each insert CRLF in the notes box rather than press Save.
            notes.UserType("first");
            notes.UserKey(win::VK_RETURN, win::vbCtrlMask);
            notes.UserType("second");
            notes.UserKey(win::VK_RETURN);
            notes.UserType("third");
            EXPECT_EQ(notes.Text(), "first\r\nsecond\r\nthird");
            editor.cmdStart().UserClick();
        },
        "FTaskEdit");
    tasks().oCommandbars_ClickedNew();
    const auto task = state("Alpha")->TaskItems()->Item("Write docs");
    ASSERT_TRUE(task);
    // On save, each of the two CRLFs becomes one blank.
    EXPECT_EQ(task->Description(), "first second third");
}

TEST_F(AgendaTest, NewWithoutAnActiveProjectIsRefusedWithAMessage) {
    // An IDE with no project means no active project. New must then show exactly one message, with
    // the agenda's title, and open no editor.
    Connect(IdeBuilder().build());
    tasks().Show();
    tasks().oCommandbars_ClickedNew();
    ASSERT_EQ(script_.MsgBoxes().size(), 1u);
    EXPECT_EQ(script_.MsgBoxes()[0].box.title, "Quorvane30Agenda");
    EXPECT_TRUE(script_.ModalForms().empty());
}

// The editor's Save, by what the name box holds.
struct SaveCase {
    const char* name;
    const char* message;  // "" when the task is saved
};

class EditorSave : public AgendaTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(EditorSave, ValidatesTheNameAgainstTheTasksOfTheTasksProject) {
    const auto& c = GetParam();
    Start();
    Fill();
    // A refused Save leaves the editor open. The handler checks that the name box has the focus
    // with its whole text selected, then cancels so the command can return.
    if (*c.message) {
        Editor(c.name, "", -1, [](agenda::FTaskEdit& editor) {
            EXPECT_TRUE(editor.txtName().HasFocus());
            EXPECT_EQ(editor.txtName().SelLength(), static_cast<long>(editor.txtName().Text().size()));
            editor.cmdCancel().UserClick();
        });
    } else {
        Editor(c.name, "", -1);
    }
    tasks().oCommandbars_ClickedNew();
    if (*c.message) {
        ASSERT_EQ(script_.MsgBoxes().size(), 1u);
        EXPECT_EQ(script_.MsgBoxes()[0].box.prompt, c.message);
        EXPECT_EQ(script_.MsgBoxes()[0].box.buttons, forms::vbCritical);
        EXPECT_EQ(script_.MsgBoxes()[0].box.title, "Quorvane30Agenda");
        // A refusal stores nothing: Alpha keeps Fill's 2 tasks.
        EXPECT_EQ(state("Alpha")->TaskItems()->Count(), 2);
    } else {
        EXPECT_TRUE(script_.MsgBoxes().empty());
        EXPECT_TRUE(state("Alpha")->TaskItems()->Item(c.name));
    }
}

// Only the empty name is "not specified", so blanks alone pass. "Review" clashes with Alpha's
// Review, while "review" and " Review" pass, so the duplicate test neither ignores case nor trims.
INSTANTIATE_TEST_SUITE_P(Names, EditorSave,
                         ::testing::Values(SaveCase{"", "Name not specified, cannot save"},
                                           SaveCase{"Review", "Duplicate name, cannot save"},
                                           SaveCase{"review", ""}, SaveCase{" Review", ""}, SaveCase{"   ", ""},
                                           SaveCase{"2024", ""}));

// The companion file keeps a name or notes of up to 99,999 characters whole; a longer one is refused
// in the editor rather than cut on the way to the file.
struct LongTextCase {
    std::size_t name, notes;  // lengths
    const char* message;      // "" when the task is saved whole
};

class EditorLongTexts : public AgendaTest, public ::testing::WithParamInterface<LongTextCase> {};

TEST_P(EditorLongTexts, AreKeptWholeOrRefused) {
    const auto& c = GetParam();
    const std::string name(c.name, 'n'), notes(c.notes, 'x');
    Start();
    Fill();
    Editor(name, notes, -1, [&](agenda::FTaskEdit& editor) {
        // Only a refused case leaves the editor open, so only then must it be cancelled.
        if (*c.message) editor.cmdCancel().UserClick();
    });
    tasks().oCommandbars_ClickedNew();
    if (*c.message) {
        ASSERT_EQ(script_.MsgBoxes().size(), 1u);
        EXPECT_EQ(script_.MsgBoxes()[0].box.prompt, c.message);
        EXPECT_EQ(state("Alpha")->TaskItems()->Count(), 2);
    } else {
        EXPECT_TRUE(script_.MsgBoxes().empty());
        const auto task = state("Alpha")->TaskItems()->Item(name);
        ASSERT_TRUE(task);
        // The notes hold only 'x', with no line breaks to be turned into blanks, so the stored
        // notes must equal the typed ones exactly.
        EXPECT_EQ(task->Description(), notes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, EditorLongTexts,
    ::testing::Values(LongTextCase{99999, 99999, ""},
                      LongTextCase{100000, 1, "The task name is longer than 99,999 characters, cannot save"},
                      LongTextCase{10, 100000, "The notes are longer than 99,999 characters, cannot save"}));

TEST_F(AgendaTest, EditingReplacesTheRowUnderTheNewNameAndKeepsTheTimeAdded) {
    Start();
    Fill();
    Select("Alpha/Review");
    // Colour index 3 must give 128.
    Editor("Review code", "new notes", 3);
    tasks().oCommandbars_ClickedEdit();
    EXPECT_EQ(captions, std::vector<std::string>{"Edit task"});
    // The row under the old key goes, and the row under the new key takes the selection.
    EXPECT_FALSE(taskList().ListItems().Exists("Alpha/Review"));
    const auto row = taskList().ListItems().Item("Alpha/Review code");
    EXPECT_TRUE(row->Selected());
    EXPECT_EQ(row->ForeColor(), 128);
    const auto task = state("Alpha")->TaskItems()->Item("Review code");
    ASSERT_TRUE(task);
    EXPECT_EQ(task->Description(), "new notes");
    // Editing keeps Fill's time added instead of stamping a new one.
    EXPECT_EQ(task->TimeAdded(), 46000.5);
    EXPECT_TRUE(taskList().ListItems().Exists("Beta/Review")) << "the other project's Review is untouched";

    // The unchanged new name saves without a duplicate test.
    Editor("Review code", "again", -1);
    tasks().oCommandbars_ClickedEdit();
    EXPECT_TRUE(script_.MsgBoxes().empty());
    EXPECT_EQ(task->Description(), "again");
    EXPECT_EQ(task->ItemColor(), 128);
}

TEST_F(AgendaTest, EditingATaskOfAnotherProjectWritesAndTestsThatProject) {
    Start();
    Fill();
    Task("Beta", "Ship");
    tasks().BuildList();
    Select("Beta/Ship");
    // Alpha (active) has a Build, Beta has none: the name is Beta's to take.
    Editor("Build", "", -1);
    tasks().oCommandbars_ClickedEdit();
    EXPECT_TRUE(script_.MsgBoxes().empty());
    EXPECT_TRUE(state("Beta")->TaskItems()->Item("Build"));
    EXPECT_TRUE(taskList().ListItems().Exists("Beta/Build"));

    Select("Beta/Build");
    // Beta already has a Review, so this rename must be refused; the handler cancels the
    // still-open editor.
    Editor("Review", "", -1, [](agenda::FTaskEdit& editor) { editor.cmdCancel().UserClick(); });
    tasks().oCommandbars_ClickedEdit();
    ASSERT_EQ(script_.MsgBoxes().size(), 1u);
    EXPECT_EQ(script_.MsgBoxes()[0].box.prompt, "Duplicate name, cannot save");
}

// The task is removed from the store behind the list's back, while its row remains.
TEST_F(AgendaTest, EditOfATaskNoLongerStoredKeepsTheRowAndShowsNoEditor) {
    Start();
    Fill();
    state("Alpha")->TaskItems()->Remove("Build");
    Select("Alpha/Build");
    tasks().oCommandbars_ClickedEdit();
    // Edit must find no stored task, open no editor and leave the row in place.
    EXPECT_TRUE(script_.ModalForms().empty());
    EXPECT_TRUE(taskList().ListItems().Exists("Alpha/Build"));
}

TEST_F(AgendaTest, DeleteAsksThenRemovesTheRowAndTheStoredTask) {
    Start();
    Fill();
    Select("Beta/Review");
    // The first answer, No, must keep the row. The second question, MsgBoxes()[1], is then
    // answered Yes.
    script_.AnswerMsgBox(forms::vbNo);
    tasks().oCommandbars_ClickedDelete();
    EXPECT_TRUE(taskList().ListItems().Exists("Beta/Review"));
    script_.AnswerMsgBox(forms::vbYes);
    tasks().oCommandbars_ClickedDelete();
    EXPECT_EQ(script_.MsgBoxes()[1].box.prompt, "Delete the selected task?");
    EXPECT_EQ(script_.MsgBoxes()[1].box.buttons, forms::vbYesNo | forms::vbQuestion);
    EXPECT_FALSE(taskList().ListItems().Exists("Beta/Review"));
    // Beta's only task is gone, so its store is empty, and Alpha's task of the same name stays.
    EXPECT_EQ(state("Beta")->TaskItems()->Count(), 0);
    EXPECT_TRUE(state("Alpha")->TaskItems()->Item("Review")) << "Alpha's Review stays";
}

// Names that look like numbers are used as keys.
TEST_F(AgendaTest, ANumericLookingNameIsAKeyLikeAnyOther) {
    Start();
    Task("Alpha", "2024");
    Task("Alpha", "1");
    tasks().BuildList();
    Select("Alpha/2024");
    Editor("2025", "", -1);
    tasks().oCommandbars_ClickedEdit();
    EXPECT_TRUE(state("Alpha")->TaskItems()->Item("2025"));
    EXPECT_TRUE(taskList().ListItems().Exists("Alpha/2025"));
    Select("Alpha/1");
    script_.AnswerMsgBox(forms::vbYes);
    // Deleting the selected "1" must remove the task of that name, leaving only "2025" (count 1).
    tasks().oCommandbars_ClickedDelete();
    EXPECT_EQ(state("Alpha")->TaskItems()->Count(), 1);
    EXPECT_FALSE(taskList().ListItems().Exists("Alpha/1"));
}

TEST_F(AgendaTest, AColourReachesTheRowAndTheTaskOfItsOwnProject) {
    Start();
    Fill();
    Select("Beta/Review");
    tasks().ApplyColorToSelectedItem(32768);
    const auto row = taskList().ListItems().Item("Beta/Review");
    // All four subitems of the row take the colour, not just the first column.
    for (long i = 1; i <= 4; ++i) EXPECT_EQ(row->ListSubItems(i)->ForeColor(), 32768);
    EXPECT_EQ(state("Beta")->TaskItems()->Item("Review")->ItemColor(), 32768);
    // Alpha's same-named task keeps its 255.
    EXPECT_EQ(state("Alpha")->TaskItems()->Item("Review")->ItemColor(), 255);
}

TEST_F(AgendaTest, AHostThatBecomesCurrentShowsTheStoreAsItIsNow) {
    Start();
    Fill();
    // Switches the style to 1 and later back to 0. The list shown after the switch back must read
    // the store as it is then, without the deleted row: 3 - 1 = 2 rows.
    tasks().ChangeStyle(1);
    EXPECT_EQ(taskList().ListItems().Count(), 3);
    Select("Alpha/Build");
    script_.AnswerMsgBox(forms::vbYes);
    tasks().oCommandbars_ClickedDelete();
    tasks().ChangeStyle(0);
    EXPECT_FALSE(taskList().ListItems().Exists("Alpha/Build"));
    EXPECT_EQ(taskList().ListItems().Count(), 2);
}

// Keys and double clicks, by what the list holds: which editor opens ("" none).
struct KeyCase {
    const char* what;  // "Enter", "Shift+Enter", "Delete", "Shift+Delete", "dblclick row", "dblclick space"
    bool rows;
    const char* editor;
    bool asksDelete;
};

class AgendaKeys : public AgendaTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AgendaKeys, BecomeNewEditOrDelete) {
    const auto& c = GetParam();
    Start();
    if (c.rows) Fill();
    if (c.rows) Select("Alpha/Build");
    // The editor is cancelled and the delete question answered No, so the test sees only which
    // command ran, never a change to the store.
    if (*c.editor) CancelEditor();
    if (c.asksDelete) script_.AnswerMsgBox(forms::vbNo);
    const std::string what = c.what;
    auto& list = taskList();
    list.SetFocus();
    // 13 and 46 are the Enter and Delete key codes.
    if (what == "Enter") list.UserKey(13);
    if (what == "Shift+Enter") list.UserKey(13, win::vbShiftMask);
    if (what == "Delete") list.UserKey(46);
    if (what == "Shift+Delete") list.UserKey(46, win::vbShiftMask);
    if (what == "dblclick row") ClickRow(list, "Alpha/Build", 1, true);
    if (what == "dblclick space") {
        // A point 30 units in from the left and from the bottom of the list, meant as empty space
        // below the rows.
        list.UserMouseMove(30, static_cast<float>(list.Height() - 30));
        list.UserDblClickAt(30, static_cast<float>(list.Height() - 30));
    }
    // No caption means no editor was shown.
    EXPECT_EQ(captions.empty() ? "" : captions[0], c.editor);
    EXPECT_EQ(script_.MsgBoxes().size(), c.asksDelete ? 1u : 0u);
}

// Enter opens New with no rows and Edit on a selected row, and Shift+Enter always opens New.
// Delete asks only when there are rows, and Shift+Delete never asks. A double click opens Edit on
// a row and New on empty space.
INSTANTIATE_TEST_SUITE_P(
    Input, AgendaKeys,
    ::testing::Values(KeyCase{"Enter", false, "Add a new task", false}, KeyCase{"Enter", true, "Edit task", false},
                      KeyCase{"Shift+Enter", true, "Add a new task", false}, KeyCase{"Delete", true, "", true},
                      KeyCase{"Delete", false, "", false}, KeyCase{"Shift+Delete", true, "", false},
                      KeyCase{"dblclick row", true, "Edit task", false},
                      KeyCase{"dblclick space", true, "Add a new task", false}));

// Each CRLF becomes one blank, and a blank already beside it is kept, which gives two in a row.
// Empty input stays empty.
TEST(ReplaceHardReturns, LineBreaksBecomeBlanks) {
    const std::pair<const char*, const char*> cases[] = {
        {"word\r\nnext", "word next"}, {"word \r\nnext", "word  next"}, {"\n\n", " "},
        {"\r\n\r\n", "  "},             {"\r\nlead", " lead"},           {"plain", "plain"},
        {"", ""}};
    // The input is printed with a failure, so the failing case can be found.
    for (const auto& [in, out] : cases) EXPECT_EQ(agenda::FTaskEdit::ReplaceHardReturns(in), out) << in;
}

}  // namespace
