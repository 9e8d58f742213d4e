// The macro definitions window against real database files: loading and saving all 42 keys, the
// rules between code and check mark, change detection with its buttons and help line, keys, the
// buffers, closing, and a row that fails to save.
#include <gtest/gtest.h>

#include "codedb/HotKeyCode.h"
#include "lexicon/CLexicon.h"
#include "lexicon/FLexicon.h"
#include "platform/dao/Recordset.h"
#include "platform/registry/Settings.h"
#include "platform/win/Api.h"
#include "tests/support/CodeDbWindowFixture.h"

namespace {

using lexicon::FLexicon;

constexpr int kCtrl = 2;
constexpr long kCtrlShiftA = 65;  // list position 21
constexpr long kCtrlAltB = 166;   // list position 1

// One MacroDefs row as "code:on" or "code:off"; "<no row>" when the key has none.
std::string Macro(dao::Database& db, long key) {
    auto rs = db.OpenRecordset("MacroDefs", dao::dbOpenTable);
    rs->SetIndex("Key");
    rs->Seek("=", dao::Value(key));
    if (rs->NoMatch()) return "<no row>";
    const dao::Value code = rs->Fields("Code").Value();
    return (code.IsNull() ? "<null>" : code.AsText()) + ":" + (rs->Fields("Enabled").Value().AsBoolean() ? "on" : "off");
}

class LexiconTest : public ::testing::Test, protected test_support::CodeDbWindowFixture {
protected:
    FLexicon& Window() {
        if (!frame) {
            frame = Create<lexicon::CLexicon>();
            frame->SetFocus();
        }
        return *frame->Form();
    }
    long Position(long key) {
        for (long i = 0; i < Window().lstHotKeys->ListCount(); ++i) {
            if (Window().lstHotKeys->ItemData(i) == key) return i;
        }
        return -1;
    }
    void Select(long key) { Window().lstHotKeys->ListIndex(Position(key)); }
    bool Checked(long key) { return Window().lstHotKeys->Selected(Position(key)); }
    void Type(const std::string& text) {
        auto& box = *Window().txtCode;
        box.SetFocus();
        box.SelStart(0);
        box.SelLength(static_cast<long>(box.Text().size()));
        if (text.empty())
            box.UserKey(win::VK_DELETE);
        else
            box.UserType(text);
    }
    bool SaveEnabled() { return Window().Toolbar0->Buttons("btnSave")->Enabled(); }
    dao::Database& Db() { return *oG->CodeDatabase(); }

    std::string path;
    std::shared_ptr<lexicon::CLexicon> frame;
};

TEST_F(LexiconTest, TheListHoldsTheFortyTwoKeysWithTheirCodes) {
    path = Open(Builder());
    auto& list = *Window().lstHotKeys;
    ASSERT_EQ(list.ListCount(), 42);
    for (int i = 0; i < 42; ++i) {
        EXPECT_EQ(list.ItemData(i), codedb::HotKeyCodeAt(i)) << i;
        EXPECT_EQ(list.List(i), codedb::HotKeyName(codedb::HotKeyCodeAt(i))) << i;
    }
    EXPECT_EQ(list.List(0), "Ctrl+Alt+A");
    EXPECT_EQ(list.List(21), "Ctrl+Shift+A");
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(Window().txtCode->Text(), "");
    EXPECT_EQ(Window().Splitter1->SplitterLeft(), 1575);
}

TEST_F(LexiconTest, AnEmptyTableShowsThePromptAndTheFirstSaveWritesAllRows) {
    path = Open(Builder());
    Window();
    Select(kCtrlShiftA);
    EXPECT_EQ(Window().txtCode->Text(), "Type VB code here");
    EXPECT_FALSE(Checked(kCtrlShiftA));
    Type("MsgBox \"{MemberName}\"");
    Window().lstHotKeys->Selected(Position(kCtrlShiftA), true);
    Select(kCtrlAltB);
    Window().lstHotKeys->Selected(Position(kCtrlAltB), true);  // checked without code: stored off
    Tick();
    EXPECT_TRUE(SaveEnabled());
    Window().Toolbar0->UserClickButton("btnSave");

    // Only the keys changed here are written.
    EXPECT_EQ(Db().OpenRecordset("MacroDefs", dao::dbOpenTable)->RecordCount(), 2);
    EXPECT_EQ(Macro(Db(), kCtrlShiftA), "MsgBox \"{MemberName}\":on");
    EXPECT_EQ(Macro(Db(), kCtrlAltB), ":off");
    EXPECT_EQ(Macro(Db(), 90), "<no row>");
    for (long unused : {67L, 73L, 74L, 86L, 88L, 167L, 173L, 174L, 186L, 188L}) EXPECT_EQ(Macro(Db(), unused), "<no row>");
    EXPECT_FALSE(Checked(kCtrlAltB));
    Tick();
    EXPECT_FALSE(SaveEnabled());
    EXPECT_FALSE(Window().Toolbar1->Buttons("btnCancel")->Enabled());
}

TEST_F(LexiconTest, LoadingMendsARowSwitchedOnWithoutCodeAndLeavesForeignKeysAlone) {
    path = Open(Builder()
                    .Macro(kCtrlShiftA, "", true)
                    .Macro(kCtrlAltB, "Stop", true)
                    .Macro(70, dao::Value(), false)
                    .Macro(88, "foreign", true));
    Window();
    EXPECT_EQ(Macro(Db(), kCtrlShiftA), ":off");
    EXPECT_TRUE(Checked(kCtrlAltB));
    EXPECT_FALSE(Checked(kCtrlShiftA));
    Tick();
    EXPECT_FALSE(SaveEnabled());

    Select(kCtrlAltB);
    Type("");  // clearing the code of a switched-on key
    Tick();
    Window().txtCode->UserKey('S', kCtrl);
    Tick();
    EXPECT_EQ(Macro(Db(), kCtrlAltB), ":off");
    EXPECT_FALSE(Checked(kCtrlAltB));
    EXPECT_EQ(Macro(Db(), 88), "foreign:on");
    EXPECT_FALSE(SaveEnabled());
}

TEST_F(LexiconTest, ASaveKeepsWhatAnotherProgramStoredMeanwhileAndShowsIt) {
    path = Open(Builder("target").Macro(kCtrlShiftA, "old A", true).Macro(68, "old D", true));
    const std::string source = Builder("source").Macro(66, "' imported B", true).Macro(68, "' imported D", false).Build();
    auto& w = Window();
    Select(kCtrlShiftA);
    Type("new A");
    // The import tool, a program of its own, writes into the file the window has open.
    ASSERT_EQ(RunCarryover({"--from-db", dir.Path() + "/source", "--to", dir.Path() + "/target", "--yes"}), 0);
    w.Toolbar0->UserClickButton("btnSave");

    EXPECT_EQ(Macro(Db(), kCtrlShiftA), "new A:on");
    EXPECT_EQ(Macro(Db(), 66), "' imported B:on");
    EXPECT_EQ(Macro(Db(), 68), "' imported D:off");
    // The window now shows what the file holds, with nothing left unsaved.
    EXPECT_EQ(w.CurrentCode()[static_cast<std::size_t>(Position(66))], "' imported B");
    EXPECT_TRUE(Checked(66));
    EXPECT_FALSE(Checked(68));
    Tick();
    EXPECT_FALSE(SaveEnabled());
}

// What a change of the database's folder does to the window: its unsaved changes go into the
// database they were made for, or are dropped, as the user answers; Cancel keeps them (and the
// old database, which the options dialog then keeps).
TEST_F(LexiconTest, BeforeTheDatabaseChangesItsEditsAreSavedOrDroppedAsTheUserAnswers) {
    struct Case {
        long answer;
        bool settled;
        const char* first;  // Ctrl+Shift+A in the first database afterwards
    };
    for (const Case& c : {Case{forms::vbYes, true, "typed:on"}, Case{forms::vbNo, true, "one:on"},
                          Case{forms::vbCancel, false, "one:on"}}) {
        SCOPED_TRACE(c.answer);
        if (frame) std::exchange(frame, nullptr)->DestroyWindows();
        const std::string first = Open(Builder("first" + std::to_string(c.answer)).Macro(kCtrlShiftA, "one", true));
        const std::string second = Builder("second" + std::to_string(c.answer)).Macro(kCtrlShiftA, "two", false).Build();
        auto& w = Window();
        Select(kCtrlShiftA);
        Type("typed");
        script.AnswerMsgBox(c.answer);
        EXPECT_EQ(frame->SettlePendingEdit(), c.settled);
        EXPECT_EQ(Macro(Db(), kCtrlShiftA), c.first);
        if (!c.settled) {
            EXPECT_TRUE(w.HasUnsavedChanges());
            continue;
        }
        Reopen(second);
        frame->DatabaseChanged();
        EXPECT_EQ(w.txtCode->Text(), "two");
        EXPECT_FALSE(Checked(kCtrlShiftA));
        EXPECT_FALSE(w.HasUnsavedChanges());
        // Nothing unsaved: nothing to ask.
        const std::size_t asked = script.MsgBoxes().size();
        EXPECT_TRUE(frame->SettlePendingEdit());
        EXPECT_EQ(script.MsgBoxes().size(), asked);
    }
}

TEST_F(LexiconTest, ThePromptIsNeverStoredAndTextWithoutASelectedKeyIsNotKept) {
    path = Open(Builder());
    auto& w = Window();
    Type("lost");  // no key selected
    EXPECT_EQ(w.CurrentCode(), std::vector<std::string>(42));
    Select(kCtrlShiftA);
    // The prompt pasted over the text as a whole.
    win::Clipboard().SetText("Type VB code here");
    w.txtCode->SelStart(0);
    w.txtCode->SelLength(static_cast<long>(w.txtCode->Text().size()));
    w.Toolbar2->UserClickButton("btnPaste");
    EXPECT_EQ(w.txtCode->Text(), "Type VB code here");
    EXPECT_EQ(w.CurrentCode()[static_cast<std::size_t>(Position(kCtrlShiftA))], "");
    // What is typed into the prompt replaces it: the prompt is never part of the code.
    w.txtCode->SelStart(17);
    w.txtCode->UserType("!");
    EXPECT_EQ(w.CurrentCode()[static_cast<std::size_t>(Position(kCtrlShiftA))], "!");
    EXPECT_EQ(w.txtCode->Text(), "!");
}

TEST_F(LexiconTest, ChangesEnableTheButtonsAndTheHelpLineAndCancelReloads) {
    path = Open(Builder().Macro(kCtrlShiftA, "Debug.Print", true));
    auto& w = Window();
    w.lstHotKeys->SetFocus();
    Tick();
    EXPECT_EQ(w.SHLabel1->Caption(), lexicon::kHelpList);
    Select(kCtrlShiftA);
    w.txtCode->SetFocus();
    Tick();
    EXPECT_EQ(w.SHLabel1->Caption(), lexicon::kHelpNote);
    Type("Beep");
    Tick();
    EXPECT_EQ(w.SHLabel1->Caption(), lexicon::kHelpChanged);
    EXPECT_TRUE(SaveEnabled());

    w.txtCode->UserKey(win::VK_ESCAPE);
    EXPECT_EQ(w.txtCode->Text(), "Debug.Print");
    EXPECT_EQ(w.SHLabel1->Caption(), lexicon::kHelpNote);
    Tick();
    EXPECT_FALSE(SaveEnabled());

    // A check mark alone is a change too; Ctrl+S and Esc with nothing changed only show the note.
    w.lstHotKeys->Selected(Position(kCtrlShiftA), false);
    Tick();
    EXPECT_TRUE(SaveEnabled());
    w.lstHotKeys->Selected(Position(kCtrlShiftA), true);
    Tick();
    w.lstHotKeys->UserKey('S', kCtrl);
    EXPECT_EQ(w.SHLabel1->Caption(), lexicon::kHelpNote);
    EXPECT_EQ(Macro(Db(), 90), "<no row>");
}

// "Cancel all changes" drops every edit, of a key with a row as of one without (every key of a new
// database): nothing of it is stored by the next save.
TEST_F(LexiconTest, CancelDropsTheEditsOfEveryKeyWithARowOrWithout) {
    path = Open(Builder().Macro(kCtrlShiftA, "A", true));
    auto& w = Window();
    Select(kCtrlShiftA);
    Type("changed");
    Select(kCtrlAltB);
    Type("new");
    w.lstHotKeys->Selected(Position(kCtrlAltB), true);
    w.lstHotKeys->Selected(Position(70), true);
    w.Toolbar1->UserClickButton("btnCancel");
    EXPECT_EQ(w.CurrentCode()[static_cast<std::size_t>(Position(kCtrlShiftA))], "A");
    EXPECT_EQ(w.CurrentCode()[static_cast<std::size_t>(Position(kCtrlAltB))], "");
    EXPECT_EQ(w.txtCode->Text(), lexicon::kPrompt);
    EXPECT_FALSE(Checked(kCtrlAltB));
    EXPECT_FALSE(Checked(70));
    EXPECT_FALSE(w.HasUnsavedChanges());
    Tick();
    EXPECT_FALSE(SaveEnabled());
    w.Toolbar0->UserClickButton("btnSave");
    EXPECT_EQ(Macro(Db(), kCtrlAltB), "<no row>");
    EXPECT_EQ(Macro(Db(), 70), "<no row>");
}

// The import tool (a program of its own) replaces keys' code and check marks while the window is
// open; the user changed only the check mark of one and only the code of another: each row gets
// the user's field, and keeps the other as imported.
TEST_F(LexiconTest, ASaveWritesOnlyTheFieldsTheUserChanged) {
    path = Open(Builder("target").Macro(kCtrlShiftA, "old A", true).Macro(66, "old B", true));
    Builder("source").Macro(kCtrlShiftA, "' imported A", true).Macro(66, "' imported B", false).Build();
    auto& w = Window();
    w.lstHotKeys->Selected(Position(kCtrlShiftA), false);
    Select(66);
    Type("typed B");
    ASSERT_EQ(RunCarryover({"--from-db", dir.Path() + "/source", "--to", dir.Path() + "/target", "--yes"}), 0);
    // B's code was replaced by the import since the window showed it: typed over, it is asked about.
    script.AnswerMsgBox(forms::vbYes);
    w.Toolbar0->UserClickButton("btnSave");
    ASSERT_EQ(script.MsgBoxes().size(), 1u);
    EXPECT_EQ(script.MsgBoxes()[0].box.prompt.rfind("The macro of Ctrl+Shift+B was changed by another program", 0), 0u);
    EXPECT_EQ(Macro(Db(), kCtrlShiftA), "' imported A:off");
    EXPECT_EQ(Macro(Db(), 66), "typed B:off");
}

TEST_F(LexiconTest, ARowThatFailsToSaveIsReportedAndKeepsTheUsersText) {
    path = Open(Builder().Macro(kCtrlShiftA, "old", true).Macro(kCtrlAltB, "b", true));
    Sql(path, "CREATE TRIGGER locked BEFORE UPDATE ON MacroDefs WHEN OLD.\"Key\" = 65 "
              "BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    auto& w = Window();
    Select(kCtrlAltB);
    Type("b2");
    Select(kCtrlShiftA);
    Type("new");
    w.lstHotKeys->Selected(Position(kCtrlShiftA), false);
    w.Toolbar0->UserClickButton("btnSave");

    EXPECT_EQ(Macro(Db(), kCtrlAltB), "b2:on");
    EXPECT_EQ(Macro(Db(), kCtrlShiftA), "old:on");
    EXPECT_EQ(w.CurrentCode()[static_cast<std::size_t>(Position(kCtrlShiftA))], "new");
    EXPECT_EQ(w.txtCode->Text(), "new");
    EXPECT_FALSE(Checked(kCtrlShiftA));
    ASSERT_EQ(script.MsgBoxes().size(), 1u);
    EXPECT_NE(script.MsgBoxes()[0].box.prompt.find("Ctrl+Shift+A"), std::string::npos);
    EXPECT_EQ(script.MsgBoxes()[0].box.title, "Lexicon");
    Tick();
    EXPECT_TRUE(SaveEnabled());  // still unsaved, so it can be saved again
}

TEST_F(LexiconTest, WithoutADatabaseSavingSaysSoAndKeepsTheEdits) {
    auto& w = Window();
    Select(kCtrlShiftA);
    Type("kept");
    w.Toolbar0->UserClickButton("btnSave");
    ASSERT_EQ(script.MsgBoxes().size(), 1u);
    EXPECT_EQ(script.MsgBoxes()[0].box.prompt,
              "Quorvane's 'Ziruduzoda.dov' code database is not set, cannot save changes");
    EXPECT_EQ(script.MsgBoxes()[0].box.buttons, forms::vbCritical);
    EXPECT_EQ(w.CurrentCode()[static_cast<std::size_t>(Position(kCtrlShiftA))], "kept");
    Tick();
    EXPECT_TRUE(SaveEnabled());

    // A file without the table: "corrupted".
    const std::string broken = dir.Path() + "/broken.dov";
    Sql(broken, "CREATE TABLE Other (x INTEGER)");
    oG->SetCodeDatabase(dao::OpenDatabase(broken));
    w.Toolbar0->UserClickButton("btnSave");
    EXPECT_EQ(script.MsgBoxes().back().box.prompt,
              "Quorvane's 'Ziruduzoda.dov' code database is corrupted, cannot save changes");
}

TEST_F(LexiconTest, BuffersClipboardAndReservedWords) {
    path = Open(Builder());
    auto& w = Window();
    Select(kCtrlShiftA);
    Type("x = 1");
    auto& box = *w.txtCode;
    box.SelStart(0);
    box.SelLength(1);
    win::Clipboard().SetText("kept");
    w.Toolbar2->UserClickButton("btnCut");
    EXPECT_EQ(box.Text(), " = 1");
    EXPECT_EQ(win::Clipboard().GetText(), "kept");
    box.SelStart(0);
    box.SelLength(2);
    w.Toolbar2->UserClickButton("btnCopy");
    box.SelStart(4);
    w.Toolbar2->UserClickButton("btnPaste");
    EXPECT_EQ(box.Text(), " = 1 =");
    box.SelStart(0);
    box.SelLength(4);
    w.Toolbar2->UserClickButton("btnCopyS");
    EXPECT_EQ(scrivener->QUORVCPBuffer(), " = 1");
    EXPECT_EQ(script.MsgBoxes().back().box.title, "Lexicon");
    box.SelStart(0);
    box.SelLength(0);
    w.Toolbar2->UserClickButton("btnPasteS");
    EXPECT_EQ(box.Text(), " = 1 = 1 =");
    EXPECT_EQ(w.CurrentCode()[static_cast<std::size_t>(Position(kCtrlShiftA))], " = 1 = 1 =");

    w.Toolbar3->UserClickButton("btnRW");
    ASSERT_EQ(script.HelpCalls().size(), 1u);
    EXPECT_EQ(script.HelpCalls()[0].helpContext, 130);
    EXPECT_EQ(script.HelpCalls()[0].helpCommand, 1);
    EXPECT_NE(script.HelpCalls()[0].helpFile.find("QRVN30.HLP"), std::string::npos);
}

TEST_F(LexiconTest, CloseKeepsUnsavedEditsAndTheSplitSettingRoundTrips) {
    registry::SaveSetting("Quorvane", "Quorvane - Macrodefinitions Manager", "Split", "70000");  // no 16-bit number
    path = Open(Builder());
    auto& w = Window();
    EXPECT_EQ(w.Splitter1->SplitterLeft(), 1575);
    Select(kCtrlShiftA);
    Type("kept");
    w.CloseBox();
    EXPECT_FALSE(frame->Visible());
    frame->SetFocus();
    Tick();
    EXPECT_TRUE(SaveEnabled());
    EXPECT_EQ(w.txtCode->Text(), "kept");
    w.Splitter1->SplitterLeft(2000);
    frame->DestroyWindows();
    EXPECT_TRUE(script.MsgBoxes().empty());  // unloading asks nothing
    EXPECT_EQ(registry::GetSetting("Quorvane", "Quorvane - Macrodefinitions Manager", "Split", ""), "2000");
    EXPECT_EQ(Macro(Db(), kCtrlShiftA), "<no row>");
}

}  // namespace
