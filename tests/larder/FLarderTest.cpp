// The code database window against real database files: the tree it fills, every toolbar action
// and the rows it leaves, editing with the save question in each of its paths, the clipboard and
// buffer buttons, closing, and a database reopened under the window.
#include <gtest/gtest.h>

#include "larder/CLarder.h"
#include "larder/FLarder.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/registry/Settings.h"
#include "platform/win/Api.h"
#include "tests/support/CodeDbWindowFixture.h"
#include "tests/support/SqliteShell.h"

namespace {

using larder::FLarder;

constexpr int kCtrl = 2;

std::string Tree(const forms::TreeView& tree) {
    std::string s;
    for (const forms::Node* n = tree.Nodes().Top().Child().get(); n; n = n->Next().get()) {
        s += n->Text() + "\n";
        for (auto c = n->Child(); c; c = c->Next()) s += "  " + c->Text() + "\n";
    }
    return s;
}

// Rows of a table as "id:name" (with ":code" for pieces, "<null>" for a Null code), in id order.
std::string Rows(dao::Database& db, const std::string& table) {
    const bool pieces = table == "CodeChunks";
    auto rs = db.OpenRecordset(table, dao::dbOpenTable);
    rs->SetIndex(pieces ? "PrimaryKey" : "Categ");
    std::string s;
    if (rs->RecordCount() > 0) rs->MoveFirst();
    for (; !rs->Eof(); rs->MoveNext()) {
        s += rs->Fields(pieces ? "CodeId" : "Categ").Value().AsText();
        if (pieces) s += "/" + rs->Fields("Categ").Value().AsText();
        s += ":" + rs->Fields("Name").Value().AsText();
        if (pieces) {
            const dao::Value code = rs->Fields("Code").Value();
            s += ":" + (code.IsNull() ? std::string("<null>") : code.AsText());
        }
        s += ";";
    }
    return s;
}

class LarderTest : public ::testing::Test, protected test_support::CodeDbWindowFixture {
protected:
    // Categories Zeta (1), Alpha (2), Mid (3) in this order; pieces under Alpha and Zeta.
    void OpenSample(const std::string& folder = "db") {
        path = Open(Builder(folder)
                        .Category("Zeta")
                        .Category("Alpha")
                        .Category("Mid")
                        .Piece(2, "Trim", "x = Trim(x)")
                        .Piece(2, "Beep", "Beep")
                        .Piece(1, "Last", "End"));
    }
    FLarder& Window() {
        if (!frame) {
            frame = Create<larder::CLarder>();
            frame->SetFocus();
        }
        return *frame->Form();
    }
    void Click(const std::string& key) {
        auto node = Window().TreeView1->Nodes().Item(key);
        Window().TreeView1->SetFocus();
        Window().TreeView1->SelectedItem(node);
        Window().TreeView1->NodeClick.Raise(node);
    }
    void Press(const std::shared_ptr<forms::Toolbar>& bar, const char* key) { bar->UserClickButton(key); }
    // Types into the code box at its end, as a user would.
    void TypeCode(const std::string& text) {
        auto& box = *Window().txtCode;
        box.SetFocus();
        box.SelStart(static_cast<long>(box.Text().size()));
        box.UserType(text);
    }
    dao::Database& Db() { return *oG->CodeDatabase(); }

    std::string path;
    std::shared_ptr<larder::CLarder> frame;
};

TEST_F(LarderTest, LoadFillsTheSortedTreeAndSelectsTheFirstCategoryRead) {
    OpenSample();
    auto& w = Window();
    EXPECT_EQ(Tree(*w.TreeView1), "Alpha\n  Beep\n  Trim\nMid\nZeta\n  Last\n");
    EXPECT_TRUE(w.HasCategories());
    EXPECT_EQ(w.TreeView1->SelectedItem()->Text(), "Zeta");
    EXPECT_FALSE(w.txtCode->Visible());
    EXPECT_EQ(w.Splitter1->SplitterLeft(), 2175);
    EXPECT_EQ(frame->Visible(), true);
    EXPECT_NE(frame->NormalWindowHandle(), 0);

    Click("B1");
    EXPECT_TRUE(w.txtCode->Visible());
    EXPECT_EQ(w.txtCode->Text(), "x = Trim(x)");
    Click("A3");
    EXPECT_FALSE(w.txtCode->Visible());
}

// The tree is read in one pass over all pieces in category order: each piece must still land
// under its own category across gaps in the ids, and pieces of no category (a missing one, Null,
// or a value another program stored that is no whole number) must stay out.
TEST_F(LarderTest, PiecesLandUnderTheirOwnCategoryAcrossGapsAndStraysStayOut) {
    path = Open(Builder()
                    .Category("One")
                    .Category("Gone")
                    .Category("Three")
                    .Category("Four")
                    .Category("Five")
                    .Piece(4, "zeta", "4z")
                    .Piece(2, "Orphan", "of 2")
                    .Piece(1, "Same", "first")
                    .Piece(9, "Beyond", "of 9")
                    .Piece(3, "Lone", "3")
                    .Piece(1, "same", "second")
                    .Piece(4, "Alpha", "4a")
                    .Piece(0, "Zero", "of 0"));
    Db().Execute("DELETE FROM Categories WHERE Categ = 2");
    for (const char* categ : {"NULL", "3.5", "'x'"})
        Db().Execute(std::string("INSERT INTO CodeChunks (Categ, Name, Code) VALUES (") + categ + ", 'Stray', 'x')");
    auto& w = Window();
    EXPECT_EQ(Tree(*w.TreeView1), "Five\nFour\n  Alpha\n  zeta\nOne\n  Same\n  same\nThree\n  Lone\n");
    // Equal names in any letter case keep the order they were stored in.
    auto one = w.TreeView1->Nodes().Item("A1");
    EXPECT_EQ(one->Child()->Key(), "B3");
    EXPECT_EQ(one->Child()->Next()->Key(), "B6");
    Click("B7");
    EXPECT_EQ(w.txtCode->Text(), "4a");

    // Refresh reads the same way, rows stored meanwhile included.
    Db().Execute("INSERT INTO CodeChunks (Categ, Name, Code) VALUES (3, 'Added', 'new')");
    Press(w.Toolbar2, "btnRefresh");
    EXPECT_EQ(Tree(*w.TreeView1), "Five\nFour\n  Alpha\n  zeta\nOne\n  Same\n  same\nThree\n  Added\n  Lone\n");
}

// A category's pieces stand in the tree's own order (letters compared without case, other
// characters as they are), names equal in it in the order they were stored; whatever order the
// database hands them over in.
TEST_F(LarderTest, PiecesStandInTheTreesOrderWhateverTheirLettersAndCase) {
    path = Open(Builder()
                    .Category("Mixed")
                    .Piece(1, "\xE9t\xE9", "e1")
                    .Piece(1, "zeta", "z")
                    .Piece(1, "Apple", "a1")
                    .Piece(1, "\x80uro", "euro")
                    .Piece(1, "\xC9t\xE9", "e2")
                    .Piece(1, "banana", "b")
                    .Piece(1, "apple", "a2")
                    .Piece(1, "\xE9T\xC9", "e3")
                    .Piece(1, "APPLE", "a3"));
    auto& w = Window();
    EXPECT_EQ(Tree(*w.TreeView1),
              "Mixed\n  Apple\n  apple\n  APPLE\n  banana\n  zeta\n  \x80uro\n  \xC9t\xE9\n  \xE9T\xC9\n  \xE9t\xE9\n");
}

TEST_F(LarderTest, AnEmptyOrMissingDatabaseLeavesTheTreeEmptyAndAddsNothing) {
    for (bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "empty database" : "no database");
        frame.reset();
        oG->SetCodeDatabase(nullptr);
        if (withFile) path = Open(Builder("empty"));
        auto& w = Window();
        Tick();
        EXPECT_EQ(w.TreeView1->Nodes().Count(), 0);
        EXPECT_FALSE(w.HasCategories());
        EXPECT_FALSE(w.Toolbar3->Buttons("btnAddCode")->Enabled());
        EXPECT_FALSE(w.Toolbar3->Buttons("btnDelete")->Enabled());
        // Without a database a new folder has nowhere to go.
        EXPECT_EQ(w.Toolbar3->Buttons("btnAddFolder")->Enabled(), withFile);
        w.TreeView1->SetFocus();
        w.TreeView1->UserKey('N', kCtrl);
        EXPECT_EQ(w.TreeView1->Nodes().Count(), 0);
        if (withFile) {
            EXPECT_EQ(Rows(Db(), "CodeChunks"), "");
        }
        frame->DestroyWindows();
    }
}

TEST_F(LarderTest, NewCategoriesAndPiecesGetTheirRowsAndStartRenaming) {
    path = Open(Builder().Category("Alpha"));
    auto& w = Window();
    Press(w.Toolbar3, "btnAddFolder");
    // A second "New category" must work too: names take duplicates.
    Press(w.Toolbar3, "btnAddFolder");
    EXPECT_EQ(Rows(Db(), "Categories"), "1:Alpha;2:New category;3:New category;");
    EXPECT_EQ(Tree(*w.TreeView1), "Alpha\nNew category\nNew category\n");
    EXPECT_EQ(w.TreeView1->SelectedItem()->Key(), "A3");
    EXPECT_TRUE(w.TreeView1->Editing());
    w.TreeView1->UserType("Strings");
    w.TreeView1->UserKey(win::VK_RETURN);
    EXPECT_EQ(Rows(Db(), "Categories"), "1:Alpha;2:New category;3:Strings;");

    // A new piece goes under the selected category, or under the selected piece's category.
    Press(w.Toolbar3, "btnAddCode");
    EXPECT_TRUE(w.txtCode->Visible());
    EXPECT_EQ(w.txtCode->Text(), "");
    w.TreeView1->UserKey(win::VK_ESCAPE);  // renaming abandoned: the row keeps its name
    w.TreeView1->SetFocus();
    w.TreeView1->UserKey('N', kCtrl);
    w.TreeView1->UserKey(win::VK_ESCAPE);
    EXPECT_EQ(Rows(Db(), "CodeChunks"), "1/3:New code:<null>;2/3:New code:<null>;");
    EXPECT_EQ(Tree(*w.TreeView1), "Alpha\nNew category\nStrings\n  New code\n  New code\n");

    // Ctrl+F and Ctrl+N act with Ctrl alone.
    w.TreeView1->UserKey('F', kCtrl | 1);
    w.TreeView1->UserKey('N', kCtrl | 4);
    EXPECT_EQ(w.TreeView1->Nodes().Count(), 5);
}

// Writes the file refuses (here a trigger stands in for another program's lock) are said, and
// nothing unstored is shown as stored: no node for a row not added, the old name on a node whose
// new one was not stored.
TEST_F(LarderTest, WritesTheFileRefusesAreSaidAndNotShownAsStored) {
    OpenSample();
    Sql(path, "CREATE TRIGGER no_add BEFORE INSERT ON Categories BEGIN SELECT RAISE(ABORT, 'locked'); END;"
              "CREATE TRIGGER no_piece BEFORE INSERT ON CodeChunks BEGIN SELECT RAISE(ABORT, 'locked'); END;"
              "CREATE TRIGGER no_name BEFORE UPDATE OF Name ON CodeChunks BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    auto& w = Window();
    auto said = [&] { return script.MsgBoxes().empty() ? std::string() : script.MsgBoxes().back().box.prompt; };
    const std::string tree = Tree(*w.TreeView1);
    Press(w.Toolbar3, "btnAddFolder");
    EXPECT_EQ(said().rfind("The category could not be added: ", 0), 0u);
    Click("A2");
    Press(w.Toolbar3, "btnAddCode");
    EXPECT_EQ(said().rfind("The code piece could not be added: ", 0), 0u);
    EXPECT_EQ(Tree(*w.TreeView1), tree);

    Click("B2");
    w.TreeView1->UserKey(win::VK_F2);
    w.TreeView1->UserType("Renamed");
    w.TreeView1->UserKey(win::VK_RETURN);
    EXPECT_EQ(said().rfind("The new name could not be stored: ", 0), 0u);
    EXPECT_EQ(w.TreeView1->Nodes().Item("B2")->Text(), "Beep");
    EXPECT_EQ(Rows(Db(), "CodeChunks"), "1/2:Trim:x = Trim(x);2/2:Beep:Beep;3/1:Last:End;");
    EXPECT_EQ(script.MsgBoxes().size(), 3u);
}

TEST_F(LarderTest, RenameWritesTheTypedNameAsAValueEvenWithQuotes) {
    OpenSample();
    auto& w = Window();
    Click("B2");
    w.TreeView1->UserKey(win::VK_F2);
    w.TreeView1->UserType("It's \"1\"; DELETE FROM CodeChunks");
    w.TreeView1->UserKey(win::VK_RETURN);
    EXPECT_EQ(Rows(Db(), "CodeChunks"), "1/2:Trim:x = Trim(x);2/2:It's \"1\"; DELETE FROM CodeChunks:Beep;3/1:Last:End;");
}

TEST_F(LarderTest, DeleteAsksAndRemovesRowsAndNodesOnYesOnly) {
    OpenSample();
    auto& w = Window();
    Click("B3");
    script.AnswerMsgBox(forms::vbNo);
    Press(w.Toolbar3, "btnDelete");
    EXPECT_EQ(Rows(Db(), "CodeChunks"), "1/2:Trim:x = Trim(x);2/2:Beep:Beep;3/1:Last:End;");

    script.AnswerMsgBox(forms::vbYes);
    w.TreeView1->SetFocus();
    w.TreeView1->UserKey(win::VK_DELETE);
    EXPECT_EQ(script.MsgBoxes().back().box.prompt, "Do you want to delete this code piece?");
    EXPECT_EQ(script.MsgBoxes().back().box.title, "Warning");
    EXPECT_EQ(Rows(Db(), "CodeChunks"), "1/2:Trim:x = Trim(x);2/2:Beep:Beep;");
    EXPECT_EQ(Tree(*w.TreeView1), "Alpha\n  Beep\n  Trim\nMid\nZeta\n");

    Click("A2");
    script.AnswerMsgBox(forms::vbYes);
    Press(w.Toolbar3, "btnDelete");
    EXPECT_EQ(script.MsgBoxes().back().box.prompt, "Do you want to delete this category and all contained code pieces?");
    EXPECT_EQ(Rows(Db(), "CodeChunks"), "");
    EXPECT_EQ(Rows(Db(), "Categories"), "1:Zeta;3:Mid;");
    EXPECT_EQ(Tree(*w.TreeView1), "Mid\nZeta\n");
    EXPECT_TRUE(w.TreeView1->HasFocus());
}

TEST_F(LarderTest, ADeletedPiecesBoxIsClearedAndClosed) {
    OpenSample();
    auto& w = Window();
    Click("B1");
    TypeCode(" ' edited");
    script.AnswerMsgBox(forms::vbYes);
    Press(w.Toolbar3, "btnDelete");
    EXPECT_EQ(w.txtCode->Text(), "");
    EXPECT_FALSE(w.txtCode->Visible());
    EXPECT_FALSE(w.txtCode->Enabled());
    EXPECT_FALSE(w.EditPending());
    Tick();
    EXPECT_FALSE(w.Toolbar5->Buttons("btnSave")->Enabled());
    EXPECT_EQ(Rows(Db(), "CodeChunks"), "2/2:Beep:Beep;3/1:Last:End;");
}

TEST_F(LarderTest, ACategoryDeleteThatFailsKeepsItsPiecesAndItsNode) {
    OpenSample();
    auto& w = Window();
    // The category row refuses to go after its pieces went: both must stay.
    Sql(path, "CREATE TRIGGER keep BEFORE DELETE ON Categories BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    Click("A2");
    script.AnswerMsgBox(forms::vbYes);
    Press(w.Toolbar3, "btnDelete");
    EXPECT_EQ(Rows(Db(), "CodeChunks"), "1/2:Trim:x = Trim(x);2/2:Beep:Beep;3/1:Last:End;");
    EXPECT_EQ(Rows(Db(), "Categories"), "1:Zeta;2:Alpha;3:Mid;");
    EXPECT_EQ(Tree(*w.TreeView1), "Alpha\n  Beep\n  Trim\nMid\nZeta\n  Last\n");
    ASSERT_EQ(script.MsgBoxes().size(), 2u);
    EXPECT_EQ(script.MsgBoxes()[1].box.prompt.rfind("The category could not be deleted", 0), 0u);
    EXPECT_EQ(script.MsgBoxes()[1].box.title, "Larder");
}

TEST_F(LarderTest, TypingBeginsAnEditThatSaveStoresAndCancelDrops) {
    OpenSample();
    auto& w = Window();
    Click("B1");
    TypeCode("\r\nx = UCase(x)");
    Tick();
    EXPECT_TRUE(w.EditPending());
    EXPECT_TRUE(w.Toolbar5->Buttons("btnSave")->Enabled());
    EXPECT_TRUE(w.Toolbar1->Buttons("btnCancel")->Enabled());
    EXPECT_EQ(w.SHLabel1->Caption(), larder::kHelpEditKeys);
    w.txtCode->UserKey('S', kCtrl);
    EXPECT_EQ(Rows(Db(), "CodeChunks"), "1/2:Trim:x = Trim(x)\r\nx = UCase(x);2/2:Beep:Beep;3/1:Last:End;");
    EXPECT_EQ(w.SHLabel1->Caption(), larder::kHelpNote);
    Tick();
    EXPECT_FALSE(w.Toolbar5->Buttons("btnSave")->Enabled());

    TypeCode(" ' gone");
    Tick();
    w.txtCode->UserKey(win::VK_ESCAPE);
    EXPECT_FALSE(w.EditPending());
    EXPECT_EQ(w.txtCode->Text(), "x = Trim(x)\r\nx = UCase(x)");
    EXPECT_EQ(Rows(Db(), "CodeChunks"), "1/2:Trim:x = Trim(x)\r\nx = UCase(x);2/2:Beep:Beep;3/1:Last:End;");

    // A new piece's first save gives it its code.
    Click("A3");
    Press(w.Toolbar3, "btnAddCode");
    w.TreeView1->UserKey(win::VK_ESCAPE);
    TypeCode("Stop");
    Press(w.Toolbar5, "btnSave");
    EXPECT_EQ(Rows(Db(), "CodeChunks").substr(Rows(Db(), "CodeChunks").rfind("4/")), "4/3:New code:Stop;");
}

// Another program (the stock sqlite3 tool, a process of its own) replaces the code of the piece the
// window shows; the user, still seeing the old text, types and saves: asked first.  No keeps the
// other program's code in the file and the user's edit pending; Yes stores the user's text.
TEST_F(LarderTest, ASaveOverAPieceAnotherProgramChangedAsksFirst) {
    struct Case {
        long answer;
        const char* stored;
        bool pending;
    } cases[] = {
        {forms::vbNo, "x = Trim$(x) ' imported", true},
        {forms::vbYes, "x = Trim(x) ' mine", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        if (frame) std::exchange(frame, nullptr)->DestroyWindows();
        OpenSample("db" + std::to_string(c.answer));
        auto& w = Window();
        Click("B1");
        test_support::SqliteShell other(path);
        EXPECT_EQ(other.Run("UPDATE CodeChunks SET Code = 'x = Trim$(x) '' imported' WHERE CodeId = 1;"), "");
        EXPECT_EQ(w.txtCode->Text(), "x = Trim(x)");
        TypeCode(" ' mine");
        script.AnswerMsgBox(c.answer);
        const std::size_t asked = script.MsgBoxes().size();
        w.txtCode->UserKey('S', kCtrl);
        ASSERT_EQ(script.MsgBoxes().size(), asked + 1);
        EXPECT_EQ(script.MsgBoxes()[asked].box.prompt,
                  "The code piece 'Trim' was changed by another program since it was shown. Overwrite it?");
        EXPECT_EQ(other.Run("SELECT Code FROM CodeChunks WHERE CodeId = 1;"), std::string(c.stored) + "\n");
        EXPECT_EQ(w.EditPending(), c.pending);
        EXPECT_EQ(w.txtCode->Text(), "x = Trim(x) ' mine");
    }
    // Unchanged by anyone else: stored without a question.
    if (frame) std::exchange(frame, nullptr)->DestroyWindows();
    OpenSample("quiet");
    Click("B1");
    TypeCode(" ' mine");
    const std::size_t asked = script.MsgBoxes().size();
    Window().txtCode->UserKey('S', kCtrl);
    EXPECT_EQ(script.MsgBoxes().size(), asked);
    EXPECT_FALSE(Window().EditPending());
}

TEST_F(LarderTest, TheSaveQuestionInEachOfItsPaths) {
    struct Case {
        const char* name;
        long answer;
        const char* stored;
        bool pending;
        const char* selected;
    };
    const Case cases[] = {
        {"Yes stores", forms::vbYes, "End'", false, "B3"},
        {"No drops", forms::vbNo, "End", false, "B3"},
        {"Cancel goes back to the edit", forms::vbCancel, "End", true, "B3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSample(c.name);
        auto& w = Window();
        Click("B3");
        TypeCode("'");
        script.AnswerMsgBox(c.answer);
        // The tree gets the focus while the edit is pending.
        w.TreeView1->SetFocus();
        EXPECT_EQ(script.MsgBoxes().back().box.prompt, "Save changes to the current code item?");
        EXPECT_EQ(script.MsgBoxes().back().box.title, "Save changes");
        EXPECT_EQ(script.MsgBoxes().back().box.buttons, forms::vbYesNoCancel | forms::vbQuestion);
        EXPECT_EQ(Rows(Db(), "CodeChunks").substr(Rows(Db(), "CodeChunks").find("3/1:Last:") + 9), std::string(c.stored) + ";");
        EXPECT_EQ(w.EditPending(), c.pending);
        EXPECT_EQ(w.TreeView1->SelectedItem()->Key(), c.selected);
        EXPECT_EQ(w.txtCode->HasFocus(), c.pending);
        if (!c.pending) {
            EXPECT_EQ(w.SHLabel1->Caption(), larder::kHelpTreeKeys);
        }
        frame->DestroyWindows();
        frame.reset();
    }
}

TEST_F(LarderTest, APendingEditIsAskedAboutBeforeAnythingMovesThePiece) {
    OpenSample();
    auto& w = Window();
    Click("B3");
    w.TreeView1->SetFocus();
    // The buffer button takes no focus: the edit begins while the tree keeps it.
    scrivener->SetQUORVCPBuffer("Debug.Print 1\r\n");
    w.txtCode->SelStart(0);
    Press(w.Toolbar2, "btnPasteS");
    ASSERT_TRUE(w.EditPending());
    ASSERT_TRUE(w.TreeView1->HasFocus());

    // A click on another piece asks first; Cancel keeps the edited piece.
    script.AnswerMsgBox(forms::vbCancel);
    Click("B1");
    EXPECT_TRUE(w.EditPending());
    EXPECT_EQ(w.TreeView1->SelectedItem()->Key(), "B3");
    EXPECT_EQ(w.txtCode->Text(), "Debug.Print 1\r\nEnd");

    // A new piece asks too; Yes stores the edit, then the piece is added.
    script.AnswerMsgBox(forms::vbYes);
    Press(w.Toolbar3, "btnAddCode");
    EXPECT_EQ(Rows(Db(), "CodeChunks"),
              "1/2:Trim:x = Trim(x);2/2:Beep:Beep;3/1:Last:Debug.Print 1\r\nEnd;4/1:New code:<null>;");
    EXPECT_EQ(script.MsgBoxes().size(), 2u);
}

TEST_F(LarderTest, TheClipboardAndBufferButtons) {
    OpenSample();
    auto& w = Window();
    Click("B1");
    auto& box = *w.txtCode;
    win::Clipboard().SetText("kept");
    box.SelStart(4);
    box.SelLength(4);  // "Trim"
    Press(w.Toolbar2, "btnCut");
    EXPECT_EQ(box.Text(), "x = (x)");
    EXPECT_EQ(win::Clipboard().GetText(), "kept");  // Cut copies nothing

    box.SelStart(0);
    box.SelLength(1);
    Press(w.Toolbar2, "btnCopy");
    EXPECT_EQ(win::Clipboard().GetText(), "x");
    box.SelStart(7);
    Press(w.Toolbar2, "btnPaste");
    EXPECT_EQ(box.Text(), "x = (x)x");

    box.SelStart(0);
    box.SelLength(3);
    Press(w.Toolbar2, "btnCopyS");
    EXPECT_EQ(scrivener->QUORVCPBuffer(), "x =");
    EXPECT_EQ(script.MsgBoxes().back().box.prompt, "The selected text was placed into the QUORV copy-and-paste buffer.");
    EXPECT_EQ(script.MsgBoxes().back().box.buttons, forms::vbInformation);
    EXPECT_TRUE(box.HasFocus());

    win::Clipboard().Clear();
    win::Clipboard().SetData(win::LoadPicture("Photo"));
    Press(w.Toolbar2, "btnPaste");
    EXPECT_EQ(script.MsgBoxes().back().box.prompt, "The clipboard contents is other than text-type, cannot paste.");
    EXPECT_EQ(script.MsgBoxes().back().box.buttons, forms::vbCritical);
    EXPECT_EQ(script.MsgBoxes().back().box.title, "Larder");
    EXPECT_EQ(box.Text(), "x = (x)x");
}

TEST_F(LarderTest, CloseHidesKeepingTheStateAndDisconnectStoresTheSplit) {
    OpenSample();
    auto& w = Window();
    Click("B1");
    TypeCode("'");
    w.CloseBox();
    EXPECT_FALSE(frame->Visible());
    EXPECT_TRUE(w.Loaded());
    frame->SetFocus();
    EXPECT_TRUE(frame->Visible());
    EXPECT_TRUE(w.EditPending());
    EXPECT_EQ(w.TreeView1->SelectedItem()->Key(), "B1");

    w.Splitter1->SplitterLeft(3000);
    w.CloseBox();
    frame->DestroyWindows();
    EXPECT_FALSE(w.Loaded());
    EXPECT_EQ(registry::GetSetting("Quorvane", "Quorvane - Code Database Manager", "Split", ""), "3000");
}

TEST_F(LarderTest, AReopenedDatabaseRefillsTheTreeBeforeAnyIdIsUsed) {
    OpenSample();
    auto& w = Window();
    Click("B1");
    // Another file, whose ids mean other rows.
    const std::string other = Builder("other").Category("Other").Piece(1, "Unrelated", "keep me").Build();
    Reopen(other);
    // Before the timer noticed: a delete of the piece selected in the old tree.
    script.AnswerMsgBox(forms::vbYes);
    w.TreeView1->SetFocus();
    w.TreeView1->UserKey(win::VK_DELETE);
    EXPECT_EQ(Rows(Db(), "CodeChunks"), "1/1:Unrelated:keep me;");
    EXPECT_EQ(Tree(*w.TreeView1), "Other\n  Unrelated\n");
    EXPECT_EQ(w.Database(), oG->CodeDatabase());

    // The code box works on the new file.
    Click("B1");
    EXPECT_EQ(w.txtCode->Text(), "keep me");
    TypeCode("!");
    Press(w.Toolbar5, "btnSave");
    EXPECT_EQ(Rows(Db(), "CodeChunks"), "1/1:Unrelated:keep me!;");
}

TEST_F(LarderTest, ADatabaseOpenedAfterTheWindowIsPickedUpByTheTimer) {
    auto& w = Window();
    EXPECT_EQ(w.TreeView1->Nodes().Count(), 0);
    path = Open(Builder().Category("Late").Piece(1, "Piece", "x"));
    Tick();
    EXPECT_EQ(Tree(*w.TreeView1), "Late\n  Piece\n");
    Click("B1");
    EXPECT_EQ(w.txtCode->Text(), "x");
}

// Another database in use under an edit, one without the edited piece: the typed code stays in the
// box as an unsaved change, the user is asked, and No keeps it so; the next save asks again, and Yes
// stores it in the new file as a piece of a folder of its old folder's name.
TEST_F(LarderTest, AnEditPendingWhenTheDatabaseIsReopenedIsKeptAndAskedAbout) {
    OpenSample();
    auto& w = Window();
    Click("B1");
    TypeCode("'");
    Reopen(Builder("other").Category("Other").Build());
    script.AnswerMsgBox(forms::vbNo);
    Tick();
    EXPECT_TRUE(w.EditPending());
    EXPECT_EQ(w.EditedPiecePath(), "Alpha\\Trim");
    EXPECT_EQ(w.txtCode->Text(), "x = Trim(x)'");
    EXPECT_TRUE(w.txtCode->Visible());
    EXPECT_EQ(Tree(*w.TreeView1), "Other\n");
    ASSERT_EQ(script.MsgBoxes().size(), 1u);
    EXPECT_EQ(script.MsgBoxes()[0].box.title, "Larder");
    EXPECT_EQ(Rows(Db(), "CodeChunks"), "");

    script.AnswerMsgBox(forms::vbYes);
    Press(w.Toolbar5, "btnSave");
    EXPECT_FALSE(w.EditPending());
    EXPECT_EQ(script.MsgBoxes().size(), 2u);
    EXPECT_EQ(Rows(Db(), "Categories"), "1:Other;2:Alpha;");
    EXPECT_EQ(Rows(Db(), "CodeChunks"), "1/2:Trim:x = Trim(x)';");
    EXPECT_EQ(Tree(*w.TreeView1), "Alpha\n  Trim\nOther\n");
    EXPECT_EQ(w.TreeView1->SelectedItem()->Text(), "Trim");
}

// The options dialog's change of folder: the pending edit is settled while its database is open,
// then the window shows and edits the new one at once (the next click acts on it).
TEST_F(LarderTest, AtAChangeOfDatabaseThePendingEditIsSettledAndTheNewOneIsShownAtOnce) {
    OpenSample("first");
    auto& w = Window();
    Click("B1");
    TypeCode("!");
    script.AnswerMsgBox(forms::vbCancel);
    EXPECT_FALSE(frame->SettlePendingEdit());
    EXPECT_TRUE(w.EditPending());
    script.AnswerMsgBox(forms::vbYes);
    EXPECT_TRUE(frame->SettlePendingEdit());
    EXPECT_EQ(Rows(Db(), "CodeChunks"), "1/2:Trim:x = Trim(x)!;2/2:Beep:Beep;3/1:Last:End;");

    Reopen(Builder("second").Category("Other").Build());
    frame->DatabaseChanged();
    EXPECT_EQ(Tree(*w.TreeView1), "Other\n");
    Press(w.Toolbar3, "btnAddFolder");
    w.TreeView1->UserKey(win::VK_ESCAPE);
    EXPECT_EQ(Rows(Db(), "Categories"), "1:Other;2:New category;");
    EXPECT_EQ(script.MsgBoxes().size(), 2u) << "no edit was lost";
}

TEST(LarderNodeId, OnlyAKindLetterAndAPositiveDecimalIdAreAccepted) {
    struct Case {
        const char* key;
        char kind;
        long id;
    };
    const Case cases[] = {
        {"A12", 'A', 12}, {"B7", 'B', 7},        {"B7", 'A', 0},          {"A", 'A', 0},
        {"", 'A', 0},     {"A0", 'A', 0},        {"A-1", 'A', 0},         {"A1 OR 1=1", 'A', 0},
        {"A 1", 'A', 0},  {"A2147483647", 'A', 2147483647}, {"A2147483648", 'A', 0}, {"A99999999999", 'A', 0},
    };
    for (const auto& c : cases) EXPECT_EQ(larder::NodeId(c.key, c.kind), c.id) << c.key;
}

}  // namespace
