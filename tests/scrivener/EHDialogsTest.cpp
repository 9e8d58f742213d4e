// The error-handler and line-number dialogs, through the entry points the add-in core calls.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Label.h"
#include "platform/win/Types.h"
#include "scrivener/CtlEHInsert.h"
#include "scrivener/DialogsScrivener.h"
#include "scrivener/FEHInsert.h"

namespace scrivener_test {
namespace {

using scrivener::CtlEHInsert;

// What the caller passes in; outputs that must not change keep these values.
struct EHInsertArgs {
    // Placeholder values. An output that a dialog must not touch keeps them, so any change shows
    // in the expectations.
    short scope = -1;
    bool insertEH = false, insertLN = false;
    std::string label = "<label>", code = "<code>", base = "<base>", step = "<step>", buffer = "<buffer>";
};

class EHDialogs : public DialogTest {
protected:
    // The defaults stand for a caret inside a procedure, which comes back as scope 1.
    bool Insert(EHInsertArgs& a, short lenMember = 4, long line = 12) {
        return dialogs.GetInsertEHParameters(a.scope, a.insertEH, a.insertLN, a.label, a.code, a.base, a.step,
                                             lenMember, line, a.buffer);
    }
    // The embedded editor control that holds the handler label and code boxes.
    static CtlEHInsert& Editor(forms::Form& f) { return *f.Get<CtlEHInsert>("oEHInsert"); }
    static std::string Status(forms::Form& f) { return f.Get<forms::StatusBar>("StatusBar1")->SimpleText(); }

    scrivener::DialogsScrivener dialogs;
};

// Each row fills the ticks and boxes, reads Begin, the status text and Begin's tooltip, then
// cancels.
TEST_F(EHDialogs, BeginIsEnabledOnlyForInputThatMakesCompilableCode) {
    struct Row {
        bool eh, ln;
        const char *label, *code, *base, *step;
        bool enabled;
        const char* reason;  // a part of the status text
    };
    // A numbered line needs room for at least one more number. Base 2147483647 with step 1 would
    // need 2147483648, and base 5 with step 2147483647 would need 2147483652, so both are refused.
    // A base of " 1E2 " with step 2.5 is accepted, and a box whose tick is off is not checked.
    const Row rows[] = {
        {true, true, "hErr", "Resume Next", "10000", "5", true, ""},
        {false, false, "hErr", "x", "10", "5", false, "Tick error handlers"},
        {true, false, "", "x", "10", "5", false, "label"},
        {true, false, "my label", "x", "10", "5", false, "must be a name"},
        {true, false, "1st", "x", "10", "5", false, "must be a name"},
        {true, false, "End", "x", "10", "5", false, "must be a name"},
        {true, false, "h_Err2", "x", "10", "5", true, ""},
        {true, false, "hErr", "", "10", "5", false, "code"},
        {true, false, "hErr", "x", "", "0", true, ""},  // the unticked part does not count
        {false, true, "", "", "10", "5", true, ""},
        {false, true, "", "", "", "5", false, "base number"},
        {false, true, "", "", "ten", "5", false, "base number"},
        {false, true, "", "", "-1", "5", false, "base number"},
        {false, true, "", "", "2147483648", "5", false, "base number"},
        {false, true, "", "", "0", "5", true, ""},
        {false, true, "", "", "2147483646", "1", true, ""},
        // No room for the number of a second line.
        {false, true, "", "", "2147483647", "5", false, "go past 2147483647"},
        {false, true, "", "", "2147483647", "1", false, "go past 2147483647"},
        {false, true, "", "", "5", "2147483647", false, "go past 2147483647"},
        {false, true, "", "", "10", "", false, "step"},
        {false, true, "", "", "10", "0", false, "step"},
        {false, true, "", "", "10", "-5", false, "step"},
        {false, true, "", "", "10", "0.4", false, "step"},  // rounds to 0
        {false, true, "", "", " 1E2 ", "2.5", true, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.label) + "|" + r.code + "|" + r.base + "|" + r.step);
        bool enabled = false;
        std::string status, tooltip;
        user.OnModal([&](forms::Form& f) {
            Check(f, "chkEH").Value(r.eh ? 1 : 0);
            Check(f, "chkLN").Value(r.ln ? 1 : 0);
            Editor(f).txtEHLabel()->Text(r.label);
            Editor(f).txtEHCode()->Text(r.code);
            Text(f, "txtEHBase").Text(r.base);
            Text(f, "txtEHStep").Text(r.step);
            enabled = BeginEnabled(f);
            status = Status(f);
            tooltip = f.Get<forms::CommandButton>("cmdStart")->ToolTipText();
            Click(f, "cmdCancel");
        });
        EHInsertArgs a;
        // The form was cancelled, so the entry point reports false.
        EXPECT_FALSE(Insert(a));
        EXPECT_EQ(enabled, r.enabled);
        // The status text is also Begin's tooltip, and both are empty when Begin is enabled.
        EXPECT_EQ(status, tooltip);
        if (r.enabled)
            EXPECT_EQ(status, "");
        else
            EXPECT_NE(status.find(r.reason), std::string::npos) << status;
    }
}

TEST_F(EHDialogs, TheTicksEnableTheirOwnControls) {
    // `chkEH` loads ticked, so the first click unticks it. With both ticks off Begin is disabled,
    // and ticking `chkEH` again enables it.
    user.OnModal([&](forms::Form& f) {
        Click(f, "chkEH");
        EXPECT_FALSE(Editor(f).txtEHLabel()->Enabled());
        EXPECT_FALSE(Editor(f).txtEHCode()->Enabled());
        EXPECT_FALSE(Editor(f).Get<forms::Label>("lblEHLabel")->Enabled());
        EXPECT_TRUE(Text(f, "txtEHBase").Enabled());
        Click(f, "chkLN");
        EXPECT_FALSE(Text(f, "txtEHBase").Enabled());
        EXPECT_FALSE(Text(f, "txtEHStep").Enabled());
        EXPECT_FALSE(f.Get<forms::Label>("lblEHBase")->Enabled());
        EXPECT_FALSE(BeginEnabled(f));
        Click(f, "chkEH");
        EXPECT_TRUE(Editor(f).txtEHLabel()->Enabled());
        EXPECT_TRUE(BeginEnabled(f));
        Click(f, "cmdCancel");
    });
    EHInsertArgs a;
    Insert(a);
}

// Stored settings decide the ticks and box contents as the form loads. The code keeps its CRLF.
TEST_F(EHDialogs, ControlsComeFromTheSettingsAtLoad) {
    Store("InsertEH", "0");
    Store("InsertLN", "1");
    Store("LNBase", "100");
    Store("LNStep", "10");
    Store("EHLabel", "Oops");
    Store("EHCode", "Resume Next\r\n");
    user.OnModal([&](forms::Form& f) {
        EXPECT_EQ(Check(f, "chkEH").Value(), 0);
        EXPECT_FALSE(Editor(f).txtEHLabel()->Enabled());
        EXPECT_EQ(Check(f, "chkLN").Value(), 1);
        EXPECT_EQ(Text(f, "txtEHBase").Text(), "100");
        EXPECT_EQ(Text(f, "txtEHStep").Text(), "10");
        EXPECT_EQ(Editor(f).EHLabel(), "Oops");
        EXPECT_EQ(Editor(f).EHCode(), "Resume Next\r\n");
        Click(f, "cmdCancel");
    });
    EHInsertArgs a;
    Insert(a);
}

TEST_F(EHDialogs, WithoutSettingsTheDialogOffersTheDefaults) {
    Store("InsertEH", "not a number");  // leaves the box as designed: ticked
    user.OnModal([&](forms::Form& f) {
        EXPECT_EQ(Check(f, "chkEH").Value(), 1);
        EXPECT_EQ(Check(f, "chkLN").Value(), 1);
        EXPECT_EQ(Text(f, "txtEHBase").Text(), "10000");
        EXPECT_EQ(Text(f, "txtEHStep").Text(), "5");
        EXPECT_EQ(Editor(f).EHLabel(), "hErr");
        EXPECT_EQ(Editor(f).EHCode(), CtlEHInsert::DefaultTemplate());
        EXPECT_EQ(Editor(f).txtEHCode()->Font().Name(), "Courier New");
        EXPECT_TRUE(BeginEnabled(f));
        Click(f, "cmdCancel");
    });
    EHInsertArgs a;
    Insert(a);
    // The default template is 500 characters, starting with a `Select Case MsgBox(` line and
    // ending with `End Select` and CRLF.
    const std::string& t = CtlEHInsert::DefaultTemplate();
    EXPECT_EQ(t.size(), 500u);
    EXPECT_EQ(t.substr(0, 23), "    Select Case MsgBox(");
    EXPECT_EQ(t.substr(t.size() - 16), "    End Select\r\n");
}

// Cancel, Esc and the close box must each leave every output at its placeholder and save no
// setting, even after the boxes were edited.
TEST_F(EHDialogs, OnlyBeginWritesSettingsAndOutputs) {
    struct Ending {
        const char* name;
        void (*end)(forms::Form&);
    };
    const Ending endings[] = {
        {"Cancel", [](forms::Form& f) { f.Item("cmdCancel")->UserClick(); }},
        {"Esc", [](forms::Form&) { win::Desktop::Instance().PressKey(win::VK_ESCAPE); }},
        {"close box", [](forms::Form& f) { f.CloseBox(); }},
    };
    for (const auto& e : endings) {
        SCOPED_TRACE(e.name);
        user.OnModal([&](forms::Form& f) {
            Text(f, "txtEHBase").Text("7");
            Editor(f).txtEHLabel()->Text("Changed");
            e.end(f);
        });
        EHInsertArgs a;
        EXPECT_FALSE(Insert(a));
        EXPECT_EQ(a.scope, -1);
        EXPECT_EQ(a.label, "<label>");
        EXPECT_EQ(a.base, "<base>");
        EXPECT_EQ(a.buffer, "<buffer>");
        EXPECT_EQ(AllSettings(), "");
    }
}

// What the user changed is saved whatever is ticked; a default left as it showed is no change.
TEST_F(EHDialogs, BeginSavesTheChangedSettingsWhateverIsTicked) {
    // This click unticks `chkEH`, which saves "0". `InsertLN`, `LNBase` and `EHCode` were left as
    // shown, so they stay unset.
    user.OnModal([&](forms::Form& f) {
        Click(f, "chkEH");
        Editor(f).txtEHLabel()->Text("Handler");
        Text(f, "txtEHStep").Text("10");
        Click(f, "cmdStart");
    });
    EHInsertArgs a;
    EXPECT_TRUE(Insert(a));
    EXPECT_EQ(Setting("InsertEH"), "0");
    EXPECT_EQ(Setting("InsertLN"), "<unset>");
    EXPECT_EQ(Setting("LNBase"), "<unset>");
    EXPECT_EQ(Setting("LNStep"), "10");
    EXPECT_EQ(Setting("EHLabel"), "Handler");
    EXPECT_EQ(Setting("EHCode"), "<unset>");
}

// Label and code are written only when `chkEH` is ticked, and base and step only when `chkLN` is
// ticked. The scope comes back as 1 from the default caret.
TEST_F(EHDialogs, OutputsFollowTheTicks) {
    struct Row {
        bool eh, ln;
    };
    const Row rows[] = {{true, true}, {true, false}, {false, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.eh) + std::to_string(r.ln));
        user.OnModal([&](forms::Form& f) {
            Check(f, "chkEH").Value(r.eh);
            Check(f, "chkLN").Value(r.ln);
            Editor(f).txtEHLabel()->Text("hErr2");
            Editor(f).txtEHCode()->Text("Resume\r\n");
            Text(f, "txtEHBase").Text("100");
            Text(f, "txtEHStep").Text("1");
            Click(f, "cmdStart");
        });
        EHInsertArgs a;
        ASSERT_TRUE(Insert(a));
        EXPECT_EQ(a.scope, 1);
        EXPECT_EQ(a.insertEH, r.eh);
        EXPECT_EQ(a.insertLN, r.ln);
        EXPECT_EQ(a.label, r.eh ? "hErr2" : "<label>");
        EXPECT_EQ(a.code, r.eh ? "Resume\r\n" : "<code>");
        EXPECT_EQ(a.buffer, "<buffer>");  // the dialog's copy, unchanged, when handlers are ticked
        EXPECT_EQ(a.base, r.ln ? "100" : "<base>");
        EXPECT_EQ(a.step, r.ln ? "1" : "<step>");
    }
}

TEST_F(EHDialogs, TheBufferKeysOfTheCodeBoxWorkOnTheDialogsCopy) {
    // One OK answer is queued for each Ctrl+Shift+C, because each copy reports itself in a message
    // box.
    user.AnswerMsgBox(forms::vbOK);
    user.AnswerMsgBox(forms::vbOK);
    user.OnModal([&](forms::Form& f) {
        auto& code = *Editor(f).txtEHCode();
        code.Text("Resume Next\r\n");
        code.SetFocus();
        auto& desk = win::Desktop::Instance();
        const int ctrlShift = win::vbCtrlMask | win::vbShiftMask;
        // After focus the whole text is selected, so the caller's buffer replaces it.
        desk.PressKey('V', ctrlShift);  // the caller's buffer, pasted over the selection
        EXPECT_EQ(code.Text(), "from caller");
        // Selects characters 5 to 10, which is "caller" in "from caller".
        code.SelStart(5);
        code.SelLength(6);
        desk.PressKey('C', ctrlShift);
        EXPECT_EQ(Editor(f).BufferText(), "caller");
        code.SelStart(0);
        desk.PressKey('V', ctrlShift | win::vbAltMask);  // not exactly Ctrl+Shift: nothing
        EXPECT_EQ(code.Text(), "from caller");
        desk.PressKey('V', ctrlShift);
        // The selection is empty at position 0, so the paste inserts "caller" in front of the
        // existing text.
        EXPECT_EQ(code.Text(), "callerfrom caller");
        code.SelLength(0);
        desk.PressKey('C', ctrlShift);  // an empty selection empties the copy, and still says so
        EXPECT_EQ(Editor(f).BufferText(), "");
        Click(f, "cmdStart");
    });
    EHInsertArgs a;
    a.buffer = "from caller";
    ASSERT_TRUE(Insert(a));
    // Begin hands back the dialog's copy, which the last empty copy cleared.
    EXPECT_EQ(a.buffer, "");
    ASSERT_EQ(user.MsgBoxes().size(), 2u);
    EXPECT_EQ(user.MsgBoxes()[0].box.prompt, "The selected text was placed into the QUORV copy-and-paste buffer.");
    EXPECT_EQ(user.MsgBoxes()[0].box.buttons, forms::vbOKOnly | forms::vbInformation);
    EXPECT_EQ(user.MsgBoxes()[0].box.title, "Insert error handlers/line numbers");
}

TEST_F(EHDialogs, FocusSelectsTheWholeBox) {
    user.OnModal([&](forms::Form& f) {
        // Focusing base, step or label must select the whole text of the box.
        for (auto* box : {&Text(f, "txtEHBase"), &Text(f, "txtEHStep"), Editor(f).txtEHLabel().get()}) {
            box->SetFocus();
            EXPECT_EQ(box->SelText(), box->Text());
        }
        Click(f, "cmdCancel");
    });
    EHInsertArgs a;
    Insert(a);
}

TEST_F(EHDialogs, HelpShowsTheTopicOfTheDialogs) {
    user.OnModal([&](forms::Form& f) {
        // Help opens topic 60 of the suite's help file and leaves the form open.
        Click(f, "Command1");
        EXPECT_TRUE(f.Visible());
        Click(f, "cmdCancel");
    });
    EHInsertArgs a;
    Insert(a);
    ASSERT_EQ(user.HelpCalls().size(), 1u);
    EXPECT_EQ(user.HelpCalls()[0].helpContext, 60);
    EXPECT_NE(user.HelpCalls()[0].helpFile.find("QRVN30.HLP"), std::string::npos);
}

TEST_F(EHDialogs, TheHandlerPanelTakesTheHeightThatIsLeft) {
    user.OnModal([&](forms::Form& f) {
        auto& editor = Editor(f);
        auto& code = *editor.txtEHCode();
        const long before = code.Height();
        const long buttonsBefore = f.Item("Frame1")->Top();
        // The form is grown by 600 by 900. The code box takes all 900 of the extra height, and the
        // label box keeps 1890 less than the editor width. `Frame1` moves down 900 and is
        // recentred horizontally.
        f.Move(f.Left(), f.Top(), f.Width() + 600, f.Height() + 900);
        EXPECT_EQ(code.Height(), before + 900);
        EXPECT_EQ(code.Width(), editor.Width());
        EXPECT_EQ(editor.txtEHLabel()->Width(), editor.Width() - 1890);
        EXPECT_EQ(f.Item("Frame1")->Top(), buttonsBefore + 900);
        EXPECT_EQ(f.Item("Frame1")->Left(), (f.ScaleWidth() - f.Item("Frame1")->Width()) / 2);
        Click(f, "cmdCancel");
    });
    EHInsertArgs a;
    Insert(a);
}

TEST_F(EHDialogs, TheRemoveDialogKeepsEachBoxUnderTheOtherKey) {
    // The keys are crossed: `RemoveLN` sets `chkEH`, and `RemoveEH` sets `chkLN`.
    Store("RemoveLN", "0");  // the error-handler box
    user.OnModal([&](forms::Form& f) {
        EXPECT_EQ(Check(f, "chkEH").Value(), 0);
        EXPECT_EQ(Check(f, "chkLN").Value(), 1);
        Click(f, "chkLN");
        EXPECT_TRUE(BeginEnabled(f));  // even with nothing ticked
        Click(f, "cmdStart");
    });
    short scope = -1;
    bool removeEH = true, removeLN = true;
    ASSERT_TRUE(dialogs.GetRemoveEHParameters(scope, removeEH, removeLN, 3, 7));
    EXPECT_EQ(scope, 1);
    EXPECT_FALSE(removeEH);
    EXPECT_FALSE(removeLN);
    // Both keys are written on Begin, in the order `GetAllSettings` lists them.
    EXPECT_EQ(AllSettings(), "RemoveLN=0;RemoveEH=0;");

    user.OnModal([&](forms::Form& f) {
        Click(f, "chkEH");
        Click(f, "cmdStart");
    });
    // Ticking `chkEH` alone stores "1" under `RemoveLN`.
    ASSERT_TRUE(dialogs.GetRemoveEHParameters(scope, removeEH, removeLN, 3, 7));
    EXPECT_TRUE(removeEH);
    EXPECT_FALSE(removeLN);
    EXPECT_EQ(Setting("RemoveLN"), "1");
    EXPECT_EQ(Setting("RemoveEH"), "0");

    user.OnModal([&](forms::Form&) { win::Desktop::Instance().PressKey(win::VK_ESCAPE); });
    scope = -1;
    // Esc returns false and leaves the scope and both flags as they were passed in.
    EXPECT_FALSE(dialogs.GetRemoveEHParameters(scope, removeEH, removeLN, 3, 7));
    EXPECT_EQ(scope, -1);
    EXPECT_TRUE(removeEH);
}

}  // namespace
}  // namespace scrivener_test
