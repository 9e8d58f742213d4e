// A scripted answer drives the code assistant's dialogs as a user would, controls inside the
// dialog's user control included, and what the user saw is printed.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <sstream>

#include "HostTestSupport.h"
#include "tests/support/ScratchFolder.h"
#include "host/Console.h"
#include "platform/registry/Settings.h"
#include "platform/win/Desktop.h"
#include "scrivener/DialogsScrivener.h"

namespace {

using ::testing::HasSubstr;

// Each test gets its own scratch settings folder, an output stream that records everything the
// user was shown, and a HostInteraction that writes to that stream. Members are built in
// declaration order, so `out` must stay above `user`, and `user` above `scope`.
class DialogAnswer : public ::testing::Test {
protected:
    void SetUp() override {
        // Resets the desktop before each test. The disabled-control test also does this between
        // its cases, because SetUp runs only once per test.
        win::Desktop::Reset();
        // Points the settings file into the per-test scratch folder so that settings the dialogs
        // read or write stay inside this test; TearDown sets the path back.
        registry::SetSettingsFilePath(settings.Path() + "/settings.ini");
    }
    void TearDown() override { registry::SetSettingsFilePath(""); }

    // Splits the steps as a command line, parses them into one DialogScript, and queues it for the
    // named form; steps are separated by " ; " as in the tests below.
    void Answer(const std::string& form, const std::string& steps) {
        user.QueueDialog(host::DialogScript::Parse(host::SplitCommandLine(steps)), form);
    }

    test_support::ScratchFolder settings;
    std::ostringstream out;
    host::HostInteraction user{out};
    // Makes `user` the current interaction for the fixture's lifetime, which is what forms::MsgBox
    // and forms::CurrentInteraction reach in the tests below.
    forms::InteractionScope scope{user};
    scrivener::DialogsScrivener dialogs;
};

// Trace: `chkLN off` makes ln false; the bad label disables Begin and puts a reason in the status
// bar, which `show` prints; the valid label then enables Begin, so the click returns true. The
// script never touches scope (3) or base ("b"), so those values come from the dialog or stay as
// passed.
TEST_F(DialogAnswer, StepsReachTheHandlerEditorAndBeginShowsWhetherItMayStart) {
    Answer("FEHInsert", "set chkLN off ; set oEHInsert.txtEHLabel \"bad label\" ; show ; "
                        "set oEHInsert.txtEHLabel ErrHandler ; click cmdStart");
    // This local `scope` hides the fixture's InteractionScope member for the rest of the test.
    short scope = 0;
    bool eh = false, ln = true;
    std::string label, code, base = "b", step = "s", buffer;
    ASSERT_TRUE(dialogs.GetInsertEHParameters(scope, eh, ln, label, code, base, step, 0, 0, buffer));
    EXPECT_EQ(scope, 3);
    EXPECT_TRUE(eh);
    EXPECT_FALSE(ln);
    EXPECT_EQ(label, "ErrHandler");
    EXPECT_EQ(base, "b");
    const std::string shown = out.str();
    EXPECT_THAT(
        shown,
        HasSubstr("Dialog FEHInsert opens:\nFEHInsert Form: \"Insert error handlers/line numbers\" modal\n"))
        << shown;
    EXPECT_THAT(shown, HasSubstr("optScope(1) OptionButton: ( ) \"Current c&omponent\" disabled"));
    EXPECT_THAT(shown, HasSubstr("txtEHLabel TextBox: \"bad label\""));
    EXPECT_THAT(shown, HasSubstr("cmdStart CommandButton: [\"&Begin\"] disabled default")) << shown;
    EXPECT_THAT(shown, HasSubstr("StatusBar1 StatusBar: \"The label must be a name"));
    EXPECT_THAT(shown, HasSubstr("Dialog FEHInsert closed"));
}

TEST_F(DialogAnswer, EscLeavesTheDialogWithoutAnswer) {
    // Esc cancels: the call returns false, `id` keeps -1 even though txtID was set, and Unused
    // confirms every queued step was consumed.
    Answer("FCCRemove", "set txtID 7 ; key Esc");
    short scope = -1, id = -1;
    EXPECT_FALSE(dialogs.GetRemoveCCParameters(scope, id, 4, 9));
    EXPECT_EQ(id, -1);
    EXPECT_EQ(user.Unused(), "");
}

}  // namespace

namespace {

TEST_F(DialogAnswer, StepsAfterTheStepThatClosesTheDialogAreAnError) {
    struct Case {
        const char* steps;
        const char* notRun;
    };
    // Each script closes the dialog partway through, by Esc or `close`; the error names the
    // leftover steps. In the second case, Esc in the middle of one `key` step leaves its remaining
    // key as a step of its own, so two steps are listed and the word is plural.
    const Case cases[] = {
        {"set txtID 7 ; key Esc ; set txtID 8", "closed before the step set txtID 8 (not run)"},
        {"key Esc Enter ; show", "closed before the steps key Enter ; show (not run)"},
        {"close ; set txtID \"a b\"", "closed before the step set txtID \"a b\" (not run)"},
    };
    for (const auto& c : cases) {
        Answer("FCCRemove", c.steps);
        short scope = -1, id = -1;
        try {
            dialogs.GetRemoveCCParameters(scope, id, 4, 9);
            ADD_FAILURE() << c.steps << ": no error";
        } catch (const console::CommandError& e) {
            EXPECT_THAT(std::string(e.what()), HasSubstr(std::string("the dialog FCCRemove ") + c.notRun))
                << c.steps << "\n" << e.what();
        }
    }
}

// A step that clicks what the user cannot click (a disabled Begin, an option the caret does not
// allow) is refused with the reason, as a disabled menu item is, and not done in silence to show
// up later as a dialog left open.
TEST_F(DialogAnswer, AStepThatClicksADisabledControlIsRefused) {
    struct Case {
        const char* form;
        const char* steps;
        const char* refusal;
    };
    const Case cases[] = {
        {"FEHInsert", "set oEHInsert.txtEHLabel \"bad label\" ; click cmdStart", "cmdStart is disabled"},
        {"FEHInsert", "set oEHInsert.txtEHLabel \"bad label\" ; dblclick cmdStart", "cmdStart is disabled"},
        {"FEHInsert", "click optScope(1) ; click cmdStart", "optScope(1) is disabled"},
        {"FCCInsert", "set txtCode \"\" ; click cmdStart", "cmdStart is disabled"},
        {"FCCInsert", "click txtLine ; close", "txtLine is disabled"},
    };
    for (const auto& c : cases) {
        // The fixture resets the desktop only once per test, so this loop resets it per case to
        // keep one case's dialog state from reaching the next.
        win::Desktop::Reset();
        Answer(c.form, c.steps);
        short scope = 0, where = 0, id = 0;
        bool eh = false, ln = false, noDelimiters = false;
        long line = 0;
        std::string label, code, base, step, buffer;
        try {
            if (std::string(c.form) == "FEHInsert")
                dialogs.GetInsertEHParameters(scope, eh, ln, label, code, base, step, 0, 0, buffer);
            else
                dialogs.GetInsertCCParameters(scope, code, noDelimiters, where, line, id, 0, 0, buffer);
            ADD_FAILURE() << c.steps << ": no error";
        } catch (const console::CommandError& e) {
            // Every refusal must name the control and say it cannot be clicked, whether the step
            // was a click or a double click.
            EXPECT_NE(std::string(e.what()).find(std::string(c.refusal) + ": it cannot be clicked"), std::string::npos)
                << c.steps << "\n" << e.what();
        }
    }
}

TEST_F(DialogAnswer, AControlIndexPastTheNumbersIsNoControlName) {
    // 99999999999 does not fit a 32-bit index, so the step is rejected as a control name rather
    // than looked up.
    Answer("FCCRemove", "click optScope(99999999999) ; close");
    short scope = -1, id = -1;
    try {
        dialogs.GetRemoveCCParameters(scope, id, 4, 9);
        ADD_FAILURE() << "no error";
    } catch (const console::CommandError& e) {
        EXPECT_THAT(std::string(e.what()), HasSubstr("\"optScope(99999999999)\" is not a control name"))
            << e.what();
    }
}

// At the prompt every kind of question takes Ctrl-C ("^C") as the answer that changes nothing.
TEST_F(DialogAnswer, CtrlCAtAnyQuestionChangesNothing) {
    // The lines are read in call order: ^C answers the yes/no box (vbNo) and the yes/no/cancel box
    // (vbCancel); the dialog takes `set txtID 7` and then ^C (false); ^C cancels the save dialog
    // and the popup; the two empty lines go to the second save dialog and the open dialog.
    host_test::TypedTerminal terminal({"^C", "^C", "set txtID 7", "^C", "^C", "^C", "", ""});
    user.SetTerminal(&terminal);
    EXPECT_EQ(forms::MsgBox("Go on?", forms::vbYesNo, "t"), forms::vbNo);
    EXPECT_EQ(forms::MsgBox("Save?", forms::vbYesNoCancel, "t"), forms::vbCancel);
    short scope = -1, id = -1;
    EXPECT_FALSE(dialogs.GetRemoveCCParameters(scope, id, 4, 9));
    EXPECT_EQ(id, -1);
    std::string chosen = "unchanged";
    forms::FileDialogRequest save;
    save.save = true;
    save.fileName = "/tmp/Module1.bas";
    EXPECT_FALSE(forms::CurrentInteraction().FileDialog(save, chosen));
    EXPECT_EQ(chosen, "unchanged");
    forms::PopupRequest popup;
    popup.name = "Menu";
    popup.entries = {"&Cut", "&Paste"};
    EXPECT_EQ(forms::CurrentInteraction().ShowPopup(popup), "");
    // Enter at a file dialog takes the name it proposes; with none proposed it cancels.
    EXPECT_TRUE(forms::CurrentInteraction().FileDialog(save, chosen));
    EXPECT_EQ(chosen, "/tmp/Module1.bas");
    forms::FileDialogRequest open;
    EXPECT_FALSE(forms::CurrentInteraction().FileDialog(open, chosen));
    EXPECT_TRUE(terminal.AllRead());
    user.SetTerminal(nullptr);
    // The prompt tells the user that Ctrl-C stands for Esc.
    EXPECT_THAT(out.str(), HasSubstr("Ctrl-C: Esc")) << out.str();
}

TEST_F(DialogAnswer, AButtonsFirstLetterAnswersAMessageBox) {
    struct Case {
        long buttons;
        std::string typed;
        long answer;
    };
    const Case cases[] = {
        {forms::vbYesNoCancel, "c", forms::vbCancel}, {forms::vbYesNoCancel, "Y", forms::vbYes},
        {forms::vbYesNoCancel, "n", forms::vbNo},     {forms::vbOKCancel, "o", forms::vbOK},
        {forms::vbOKCancel, "C", forms::vbCancel},    {forms::vbAbortRetryIgnore, "a", forms::vbAbort},
        {forms::vbAbortRetryIgnore, "r", forms::vbRetry}, {forms::vbAbortRetryIgnore, "i", forms::vbIgnore},
    };
    for (const auto& c : cases) {
        // A letter of no button, or of a button the box does not have, is asked again; the line after
        // the answer is left for what comes next.
        host_test::TypedTerminal terminal({"x", c.buttons == forms::vbOKCancel ? "y" : "o", c.typed, "ignore"});
        user.SetTerminal(&terminal);
        EXPECT_EQ(forms::MsgBox("Go on?", c.buttons, "t"), c.answer) << c.typed;
        EXPECT_FALSE(terminal.AllRead()) << c.typed;
        user.SetTerminal(nullptr);
    }
    // AnswerCode accepts a single letter only: "c" gives vbCancel, while the two letters "ca" give
    // 0.
    EXPECT_EQ(host::HostInteraction::AnswerCode("c"), forms::vbCancel);
    EXPECT_EQ(host::HostInteraction::AnswerCode("ca"), 0);
}

TEST_F(DialogAnswer, AnEmptyLineOfAQuestionIsShownEmpty) {
    host_test::TypedTerminal terminal({"n"});
    user.SetTerminal(&terminal);
    forms::MsgBox("Save changes to the following files?\r\n\r\nmodMain.bas\r\nmodMore.bas", forms::vbYesNoCancel,
                  "Microsoft Visual Basic");
    user.SetTerminal(nullptr);
    // CRLFs are printed as LF, and lines after the first paragraph are indented four spaces. The
    // empty line between them gets no indent, and the check below rules out a trailing space
    // anywhere in the output.
    EXPECT_THAT(out.str(), HasSubstr("Save changes to the following files?\n\n    modMain.bas\n    modMore.bas\n"))
        << out.str();
    EXPECT_EQ(out.str().find(" \n"), std::string::npos) << out.str();
}

}  // namespace
