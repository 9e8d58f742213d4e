// The custom-code dialogs, through the entry points the add-in core calls.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "platform/forms/Label.h"
#include "platform/forms/UpDown.h"
#include "platform/win/Types.h"
#include "scrivener/DialogsScrivener.h"
#include "scrivener/FCCInsert.h"

namespace scrivener_test {
namespace {

// The -1 and "<buffer>" defaults let each test see which out-parameters the dialog wrote: Cancel,
// Esc and the close box leave them as they are, Begin writes scope, text, where, id and line.
struct CCInsertArgs {
    short scope = -1;
    std::string text;
    bool noDelimiters = false;
    short where = -1;
    long line = -1;
    short id = -1;
    std::string buffer = "<buffer>";
};

class CCDialogs : public DialogTest {
protected:
    // In these tests the call returns true only when the dialog ended with Begin; the fields are
    // passed by reference, so results land in the struct.
    bool Insert(CCInsertArgs& a, short lenMember = 4, long line = 12) {
        return dialogs.GetInsertCCParameters(a.scope, a.text, a.noDelimiters, a.where, a.line, a.id, lenMember, line,
                                             a.buffer);
    }
    scrivener::DialogsScrivener dialogs;
};

// Each row sets the controls, then reads Begin's state and the status bar before cancelling; a
// ticked chkNoDelimiters is what the rows call markup, and optWhere 2 is the insertion point that
// reads the line box.
TEST_F(CCDialogs, BeginNeedsCodeAndTheNumbersInUse) {
    struct Row {
        const char* code;
        bool markup;
        const char* id;
        int where;
        const char* line;
        bool enabled;
    };
    const Row rows[] = {
        {"x", true, "1", 0, "1", true},
        {"", true, "1", 0, "1", false},
        {"x", true, "", 0, "1", false},
        {"x", true, "abc", 0, "1", false},
        {"x", true, "-3", 0, "1", true},  // any number passes
        {"x", false, "", 0, "1", true},   // no markup: the ID box does not count
        {"x", true, "1", 2, "", false},
        {"x", true, "1", 2, "x", false},
        {"x", true, "1", 2, " 3 ", true},
        // Line 1 is the first line of the body: nothing lies above it within the procedure.
        {"x", true, "1", 2, "0", false},
        {"x", true, "1", 2, "-3", false},
        {"x", true, "1", 2, "999", true},  // procedures shorter than that are counted at the end
        {"x", true, "1", 1, "", true},  // another insertion point: the line box does not count
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.code) + "|" + r.id + "|" + std::to_string(r.where) + "|" + r.line);
        bool enabled = false;
        std::string status;
        // OnModal must be registered before Insert, since the dialog runs modally inside that
        // call.
        user.OnModal([&](forms::Form& f) {
            Text(f, "txtCode").Text(r.code);
            Check(f, "chkNoDelimiters").Value(r.markup ? 1 : 0);
            Text(f, "txtID").Text(r.id);
            Option(f, "optWhere", r.where).Value(true);
            Text(f, "txtLine").Text(r.line);
            enabled = BeginEnabled(f);
            status = f.Get<forms::StatusBar>("StatusBar1")->SimpleText();
            // Cancelling is what makes Insert return false below, whatever Begin's state.
            Click(f, "cmdCancel");
        });
        CCInsertArgs a;
        EXPECT_FALSE(Insert(a));
        EXPECT_EQ(enabled, r.enabled);
        // A disabled Begin says why.
        EXPECT_EQ(status.empty(), r.enabled) << status;
    }
}

// Walks the enabling rules in one session: unticking chkNoDelimiters disables the ID box, its
// up-down and its label, and only optWhere 2 enables the line box.
TEST_F(CCDialogs, MarkupAndInsertionPointEnableTheirBoxes) {
    user.OnModal([&](forms::Form& f) {
        EXPECT_TRUE(Text(f, "txtID").Enabled());
        EXPECT_FALSE(Text(f, "txtLine").Enabled());
        EXPECT_FALSE(f.Get<forms::UpDown>("udLine")->Enabled());
        Click(f, "chkNoDelimiters");
        EXPECT_FALSE(Text(f, "txtID").Enabled());
        EXPECT_FALSE(f.Get<forms::UpDown>("udID")->Enabled());
        EXPECT_FALSE(f.Get<forms::Label>("lblID")->Enabled());
        Option(f, "optWhere", 2).UserClick();
        EXPECT_TRUE(Text(f, "txtLine").Enabled());
        EXPECT_TRUE(f.Get<forms::UpDown>("udLine")->Enabled());
        // An empty line box blocks Begin only while optWhere 2 is chosen; switching to 1
        // re-enables it.
        Text(f, "txtLine").Text("");
        EXPECT_FALSE(BeginEnabled(f));
        Option(f, "optWhere", 1).UserClick();
        EXPECT_FALSE(Text(f, "txtLine").Enabled());
        EXPECT_TRUE(BeginEnabled(f));
        Click(f, "cmdCancel");
    });
    CCInsertArgs a;
    // The result is not checked: the call only shows the dialog so the checks above run.
    Insert(a);
}

TEST_F(CCDialogs, BeginHandsBackTheControlsConverted) {
    struct Row {
        bool markup;
        int where;
        const char *id, *line;
        short wantId;
        long wantLine;
    };
    // Values come back converted: optWhere index 0 returns where 1, "2.5" rounds to 2 and "3.5" to
    // 4, and "40000" (past a short) or "99999999999" (past a long) leaves the caller's -1.
    const Row rows[] = {
        {true, 0, "12", "1", 12, 1},
        {true, 2, "2.5", "7", 2, 7},            // rounded half to even
        {true, 1, "3.5", "1", 4, 1},
        {true, 0, "40000", "1", -1, 1},         // does not fit: the caller's value stays
        {false, 2, "abc", "99999999999", -1, -1},
        {false, 0, "-8", "-2", -8, -2},         // converted even where the boxes are disabled
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.id) + "|" + r.line);
        user.OnModal([&](forms::Form& f) {
            Text(f, "txtCode").Text("Stop\r\n");
            Check(f, "chkNoDelimiters").Value(r.markup ? 1 : 0);
            Option(f, "optWhere", r.where).Value(true);
            Text(f, "txtID").Text(r.id);
            Text(f, "txtLine").Text(r.line);
            // Setting the button's value presses Begin even when it is disabled, so the conversion
            // runs on text the enabling rules would refuse.
            f.Get<forms::CommandButton>("cmdStart")->Value(true);  // Begin, whatever its state
        });
        CCInsertArgs a;
        ASSERT_TRUE(Insert(a));
        EXPECT_EQ(a.scope, 1);
        EXPECT_EQ(a.text, "Stop\r\n");
        EXPECT_EQ(a.noDelimiters, !r.markup);
        EXPECT_EQ(a.where, r.where + 1);
        EXPECT_EQ(a.id, r.wantId);
        EXPECT_EQ(a.line, r.wantLine);
        // The buffer keys were not used, so the caller's buffer comes back untouched.
        EXPECT_EQ(a.buffer, "<buffer>");
    }
}

// With nothing stored, the built-in code and the designed defaults appear; Begin stores the code
// but writes no UseDelimiters while the box stays at its default.
TEST_F(CCDialogs, CodeAndMarkupComeBackFromTheSettings) {
    user.OnModal([&](forms::Form& f) {
        EXPECT_EQ(Text(f, "txtCode").Text(), scrivener::FCCInsert::kBuiltInCode);
        EXPECT_EQ(Check(f, "chkNoDelimiters").Value(), 1);
        EXPECT_EQ(Text(f, "txtID").Text(), "1");
        EXPECT_EQ(Text(f, "txtLine").Text(), "1");
        EXPECT_TRUE(Option(f, "optWhere", 0).Value());
        Click(f, "cmdStart");
    });
    CCInsertArgs a;
    ASSERT_TRUE(Insert(a));
    EXPECT_EQ(Setting("LastCustomCode"), scrivener::FCCInsert::kBuiltInCode);
    EXPECT_EQ(Setting("UseDelimiters"), "<unset>") << "the box's default, unchanged, is no change";

    Store("LastCustomCode", "Debug.Print 1\r\nDebug.Print 2\r\n");
    // A stored "0" unticks the box, which also disables the ID box.
    Store("UseDelimiters", "0");
    user.OnModal([&](forms::Form& f) {
        EXPECT_EQ(Text(f, "txtCode").Text(), "Debug.Print 1\r\nDebug.Print 2\r\n");
        EXPECT_EQ(Check(f, "chkNoDelimiters").Value(), 0);
        EXPECT_FALSE(Text(f, "txtID").Enabled());
        Click(f, "cmdCancel");
    });
    CCInsertArgs fresh;
    // Only shows the dialog; its result does not matter here.
    Insert(fresh);

    Store("UseDelimiters", "yes");  // no state: the box stays ticked as designed
    user.OnModal([&](forms::Form& f) {
        EXPECT_EQ(Check(f, "chkNoDelimiters").Value(), 1);
        Click(f, "cmdCancel");
    });
    Insert(fresh);
}

// Non-empty text from the caller wins over the stored code, and Begin stores the caller's text.
TEST_F(CCDialogs, TheCallersTextOverridesTheStoredCode) {
    Store("LastCustomCode", "stored\r\n");
    user.OnModal([&](forms::Form& f) {
        EXPECT_EQ(Text(f, "txtCode").Text(), "given\r\n");
        Click(f, "cmdStart");
    });
    CCInsertArgs a;
    a.text = "given\r\n";
    ASSERT_TRUE(Insert(a));
    EXPECT_EQ(Setting("LastCustomCode"), "given\r\n");
}

TEST_F(CCDialogs, CancelEscAndTheCloseBoxChangeNothing) {
    Store("LastCustomCode", "stored\r\n");
    const std::string before = AllSettings();
    // Captureless lambdas convert to plain function pointers, so the three endings fit one array.
    void (*const endings[])(forms::Form&) = {
        [](forms::Form& f) { f.Item("cmdCancel")->UserClick(); },
        [](forms::Form&) { win::Desktop::Instance().PressKey(win::VK_ESCAPE); },
        [](forms::Form& f) { f.CloseBox(); },
    };
    // Each ending follows typing and a toggle, and must still leave the out-parameters and every
    // setting as they were.
    for (auto end : endings) {
        user.OnModal([&](forms::Form& f) {
            Text(f, "txtCode").Text("typed\r\n");
            Click(f, "chkNoDelimiters");
            end(f);
        });
        CCInsertArgs a;
        EXPECT_FALSE(Insert(a));
        EXPECT_EQ(a.scope, -1);
        EXPECT_EQ(a.text, "");
        EXPECT_EQ(a.id, -1);
        EXPECT_EQ(a.buffer, "<buffer>");
        EXPECT_EQ(AllSettings(), before);
    }
}

// Ctrl+Shift+V pastes the dialog's copy of the caller's buffer; Ctrl+Shift+C with nothing selected
// empties that copy, so a second paste adds nothing; Begin hands the emptied copy back, and
// exactly one message box, answered OK, appears along the way.
TEST_F(CCDialogs, TheBufferKeysWorkOnTheDialogsCopy) {
    user.AnswerMsgBox(forms::vbOK);
    user.OnModal([&](forms::Form& f) {
        auto& code = Text(f, "txtCode");
        code.Text("");
        code.SetFocus();
        auto& desk = win::Desktop::Instance();
        const int ctrlShift = win::vbCtrlMask | win::vbShiftMask;
        desk.PressKey('V', ctrlShift);
        EXPECT_EQ(code.Text(), "from caller");
        code.SelStart(0);
        desk.PressKey('C', ctrlShift);  // nothing selected: the copy is emptied
        desk.PressKey('V', ctrlShift);
        EXPECT_EQ(code.Text(), "from caller");
        Click(f, "cmdStart");
    });
    CCInsertArgs a;
    a.buffer = "from caller";
    ASSERT_TRUE(Insert(a));
    EXPECT_EQ(a.buffer, "");
    ASSERT_EQ(user.MsgBoxes().size(), 1u);
    EXPECT_EQ(user.MsgBoxes()[0].box.title, "Insert custom code");
}

TEST_F(CCDialogs, TheCodeBoxFollowsTheWindowsSize) {
    user.OnModal([&](forms::Form& f) {
        auto panel = f.Item("DBPanel3");
        auto& code = Text(f, "txtCode");
        // At 8000 by 7000, DBPanel1 is 7820 wide, the panel 3370 high, the code box 2950 high, and
        // Frame1 centred at (8000 - 3645 - 120) / 2 = 2117.
        f.Move(f.Left(), f.Top(), 8000, 7000);
        EXPECT_EQ(f.Item("DBPanel1")->Width(), 8000 - 180);
        EXPECT_EQ(panel->Height(), 7000 - 3630);
        EXPECT_EQ(code.Width(), panel->Width() - 30);
        EXPECT_EQ(code.Height(), panel->Height() - 420);
        EXPECT_EQ(f.Item("Frame1")->Top(), panel->Top() + panel->Height() + 105);
        EXPECT_EQ(f.Item("Frame1")->Left(), (8000 - 3645 - 120) / 2);
        // 3000 - 3630 is negative, so the code box keeps its 2950 height instead of shrinking.
        f.Move(f.Left(), f.Top(), 8000, 3000);  // too low for the code box: it stays as it was
        EXPECT_EQ(code.Height(), 7000 - 3630 - 420);
        Click(f, "cmdCancel");
    });
    CCInsertArgs a;
    Insert(a);
}

// The remove dialog needs a number in its ID box: empty or "x1" disables Begin, and "12" comes
// back as id 12 with scope 2.
TEST_F(CCDialogs, TheRemoveDialogAsksForANumber) {
    user.OnModal([&](forms::Form& f) {
        EXPECT_EQ(Text(f, "txtID").Text(), "1");
        Text(f, "txtID").Text("");
        EXPECT_FALSE(BeginEnabled(f));
        Text(f, "txtID").Text("x1");
        EXPECT_FALSE(BeginEnabled(f));
        Text(f, "txtID").Text("12");
        EXPECT_TRUE(BeginEnabled(f));
        Click(f, "cmdStart");
    });
    short scope = -1, id = -1;
    ASSERT_TRUE(dialogs.GetRemoveCCParameters(scope, id, 0, 5));
    EXPECT_EQ(scope, 2);
    EXPECT_EQ(id, 12);
    // Removing writes no setting at all.
    EXPECT_EQ(AllSettings(), "");

    user.OnModal([&](forms::Form& f) { f.CloseBox(); });
    scope = -1;
    id = -1;
    // The close box returns false and leaves both out-parameters at -1.
    EXPECT_FALSE(dialogs.GetRemoveCCParameters(scope, id, 0, 5));
    EXPECT_EQ(scope, -1);
    EXPECT_EQ(id, -1);
}

}  // namespace
}  // namespace scrivener_test
