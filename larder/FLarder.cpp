#include "larder/FLarder.h"

#include <charconv>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

#include "codedb/RowWrite.h"
#include "globals/CGlobals.h"
#include "globals/CUtility.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Notices.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"

namespace larder {

namespace {

constexpr long kDefaultSplit = 2175;

// The tree key of a row, made in `buffer` (one per fill: a hundred thousand keys, no string
// each).
const std::string& NodeKey(std::string& buffer, char kind, std::int64_t id) {
    char text[24];
    text[0] = kind;
    const char* end = std::to_chars(text + 1, std::end(text), id).ptr;
    // Written over the last key: most ids have as many digits as the one before.
    buffer.assign(text, static_cast<std::size_t>(end - text));
    return buffer;
}

}  // namespace

std::string KeyOf(const forms::NodePtr& node) {
    return node ? node->Key() : std::string();
}

long NodeId(const std::string& key, char kind) {
    if (key.size() < 2 || key.size() > 11 || key[0] != kind) return 0;
    const auto id = vb::DigitsValue(std::string_view(key).substr(1));
    if (!id || *id <= 0 || *id > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<long>(*id);
}

FLarder::FLarder() : forms::Form("FLarder") {
    BuildControls();
    codeBox_ = std::make_unique<shared::CodeBoxWindow>(*this, *txtCode, *Splitter1, oG_, kAppTitle, kSettingsSection,
                                                       kDefaultSplit);
    ConnectEvents();
}

FLarder::~FLarder() = default;

void FLarder::BuildControls() {
    Caption(kCaption);
    Font(forms::StdFont("Tahoma", 8.25f));
    ClientSize(6885, 6300);

    ImageList1 = Add<forms::ImageList>("ImageList1");
    ImageList2 = Add<forms::ImageList>("ImageList2");
    ImageList3 = Add<forms::ImageList>("ImageList3");
    for (const char* picture : {"AddFolder", "AddCode", "Delete", "Save", "Cancel"})
        ImageList1->ListImages().Add(0, picture, win::LoadPicture(picture));
    for (const char* picture : {"Refresh", "Cut", "Copy", "Paste", "CopyS", "PasteS"})
        ImageList2->ListImages().Add(0, picture, win::LoadPicture(picture));
    for (const char* picture : {"FolderClosed", "FolderOpen", "CodePiece"})
        ImageList3->ListImages().Add(0, picture, win::LoadPicture(picture));

    Frame1 = Add<forms::Frame>("Frame1");
    Frame1->BorderStyle(0);
    Frame1->Move(15, -75, 6885, 510);
    DBPanel3 = Add<shared::DBPanel>("DBPanel3", -1, Frame1.get());
    DBPanel3->BorderType(shared::dbBorderRaised);
    DBPanel3->Move(0, 90, 6735, 390);

    auto toolbar = [&](const char* name, long left, long width) {
        auto t = Add<forms::Toolbar>(name, -1, Frame1.get());
        t->Move(left, 120, width, 330);
        return t;
    };
    Toolbar3 = toolbar("Toolbar3", 30, 1095);
    Toolbar3->ImageList(ImageList1);
    Toolbar3->AddButton(0, "btnAddFolder", "", forms::tbrDefault, "AddFolder")->ToolTipText("Add a new folder");
    Toolbar3->AddButton(0, "btnAddCode", "", forms::tbrDefault, "AddCode")->ToolTipText("Add a new code piece");
    Toolbar3->AddButton(0, "btnDelete", "", forms::tbrDefault, "Delete")->ToolTipText("Delete the selected item");
    Toolbar3->AddButton(0, "", "", forms::tbrSeparator);
    Toolbar5 = toolbar("Toolbar5", 1155, 765);
    Toolbar5->ImageList(ImageList1);
    Toolbar5->AddButton(0, "btnSave", "Save", forms::tbrDefault, "Save")->ToolTipText("Save All Changes");
    Toolbar1 = toolbar("Toolbar1", 1950, 885);
    Toolbar1->ImageList(ImageList1);
    Toolbar1->AddButton(0, "btnCancel", "Cancel", forms::tbrDefault, "Cancel")->ToolTipText("Cancel All Changes");
    Toolbar2 = toolbar("Toolbar2", 2865, 2475);
    Toolbar2->ImageList(ImageList2);
    Toolbar2->AddButton(0, "", "", forms::tbrSeparator);
    Toolbar2->AddButton(0, "btnRefresh", "", forms::tbrDefault, "Refresh")->ToolTipText("Refresh the code tree");
    Toolbar2->AddButton(0, "", "", forms::tbrSeparator);
    Toolbar2->AddButton(0, "btnCut", "", forms::tbrDefault, "Cut")->ToolTipText("Cut");
    Toolbar2->AddButton(0, "btnCopy", "", forms::tbrDefault, "Copy")->ToolTipText("Copy");
    Toolbar2->AddButton(0, "btnPaste", "", forms::tbrDefault, "Paste")->ToolTipText("Paste");
    Toolbar2->AddButton(0, "", "", forms::tbrSeparator);
    Toolbar2->AddButton(0, "btnCopyS", "", forms::tbrDefault, "CopyS")->ToolTipText("Copy to the QUORV buffer");
    Toolbar2->AddButton(0, "btnPasteS", "", forms::tbrDefault, "PasteS")->ToolTipText("Paste from the QUORV buffer");

    Splitter1 = Add<shared::Splitter>("Splitter1");
    DBPanel1 = Add<shared::DBPanel>("DBPanel1", -1, Splitter1.get());
    DBPanel1->BorderType(shared::dbBorderSunken);
    DBPanel1->Tag("Pane0");
    TreeView1 = Add<forms::TreeView>("TreeView1", -1, DBPanel1.get());
    TreeView1->ImageList(ImageList3);
    TreeView1->LabelEdit(forms::tvwManual);
    TreeView1->HideSelection(false);
    DBPanel2 = Add<shared::DBPanel>("DBPanel2", -1, Splitter1.get());
    DBPanel2->BorderType(shared::dbBorderSunken);
    DBPanel2->Tag("Pane1");
    txtCode = Add<forms::TextBox>("txtCode", -1, DBPanel2.get());
    txtCode->MultiLine(true);
    txtCode->ScrollBars(3);
    txtCode->Font(forms::StdFont("Courier New", 9));

    DBPanel4 = Add<shared::DBPanel>("DBPanel4");
    DBPanel4->BorderType(shared::dbBorderSunken);
    DBPanel4->Move(0, 5620, 6765, 270);
    SHLabel1 = Add<forms::MarkupLabel>("SHLabel1", -1, DBPanel4.get());
    SHLabel1->Move(30, 30, 6720, 225);

    dtaCode = Add<forms::Data>("dtaCode");
    dtaCode->Visible(false);
    txtCode->DataSource(dtaCode);
    txtCode->DataField("Code");
    Timer1 = Add<forms::Timer>("Timer1");
    Timer1->Interval(100);

    // The splitter as the window's design stores it: two panes side by side.
    forms::PropertyBag design;
    design.WriteProperty("Style", 0L, std::string());
    design.WriteProperty("SplitterOrientation", 1L, 0L);
    design.WriteProperty("SplitterTop", 1312L, 0L);
    design.WriteProperty("SplitterLeft", 1575L, 0L);
    Splitter1->ReadFrom(design);

    TreeView1->TabIndex(0);
    txtCode->TabIndex(1);
}

void FLarder::ConnectEvents() {
    events_.push_back(Resize.Connect([this] { Form_Resize(); }));
    events_.push_back(QueryUnload.Connect([this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); }));
    events_.push_back(Unload.Connect([this](int& cancel) { Form_Unload(cancel); }));
    events_.push_back(TreeView1->NodeClick.Connect([this](const forms::NodePtr& n) { TreeView1_NodeClick(n); }));
    events_.push_back(TreeView1->Expand.Connect([this](const forms::NodePtr& n) { TreeView1_Expand(n); }));
    events_.push_back(TreeView1->Collapse.Connect([this](const forms::NodePtr& n) { TreeView1_Collapse(n); }));
    events_.push_back(TreeView1->AfterLabelEdit.Connect(
        [this](int& cancel, std::string& text) { TreeView1_AfterLabelEdit(cancel, text); }));
    events_.push_back(TreeView1->KeyDown.Connect([this](int& k, int& s) { TreeView1_KeyDown(k, s); }));
    events_.push_back(TreeView1->GotFocus.Connect([this] { TreeView1_GotFocus(); }));
    events_.push_back(txtCode->Change.Connect([this] { txtCode_Change(); }));
    events_.push_back(txtCode->KeyDown.Connect([this](int& k, int& s) { txtCode_KeyDown(k, s); }));
    events_.push_back(txtCode->GotFocus.Connect([this] { txtCode_GotFocus(); }));
    for (const auto& bar : {Toolbar3, Toolbar5, Toolbar1, Toolbar2})
        events_.push_back(bar->ButtonClick.Connect([this](const forms::ButtonPtr& b) { ToolbarClick(b); }));
    events_.push_back(Timer1->Tick.Connect([this] { Timer1_Timer(); }));
    for (const auto& panel : {DBPanel1, DBPanel3, DBPanel4})
        events_.push_back(panel->GotFocus.Connect([this] { FocusTree(); }));
    events_.push_back(DBPanel2->GotFocus.Connect([this] { codeBox_->FocusCodeBoxOr(*TreeView1); }));
    events_.push_back(DBPanel1->Resize.Connect([this] { PanelResize(*DBPanel1, *TreeView1); }));
    events_.push_back(DBPanel2->Resize.Connect([this] { PanelResize(*DBPanel2, *txtCode); }));
}

// --- Load ---

void FLarder::FormLoadHelper() {
    vb::ResumeNext([&] { globals::CUtility::AttachForm(*this); });
    attached_ = true;
    Reattach();
    codeBox_->RestoreSplit();
    shared::ClearNoParentNotify(*txtCode);
    shared::ClearNoParentNotify(*Frame1);
    vb::ResumeNext([&] {
        if (TreeView1->Nodes().Count() > 0) TreeView1->SelectedItem(TreeView1->Nodes().Item(1L));
    });
    FocusTree();
}

void FLarder::DatabaseChanged() {
    if (attached_) Reattach();
}

bool FLarder::SameDatabase() {
    if (!attached_) return true;
    // A file another program put in the open one's place is opened anew (a look at the file's
    // identity, cheap enough for the timer's ten times a second).
    if (oG_ && db_ && db_->IsOpen() && db_->Replaced()) oG_->NeedCodeDatabase();
    // Otherwise only asks: the timer calls this ten times a second, and trying a locked file again waits.
    const auto now = oG_ ? oG_->CodeDatabase() : nullptr;
    if (now == db_) return true;
    Reattach();
    return false;
}

void FLarder::Reattach() {
    // A pending edit belongs to the database that is gone (whose recordset no longer answers): it
    // goes on over the same piece of the new file when there is one, and is otherwise kept as text.
    bool lostEdit = (currentCodeId_ != 0 && txtCode->DataChanged()) || orphanEdit_;
    const long editedId = detached_ ? 0 : currentCodeId_;
    const std::string editedText = txtCode->Text();
    const dao::Value editedShown = shownCode_;
    const std::string oldFile = db_ ? db_->Name() : std::string();
    std::optional<DetachedPiece> editedPiece = detached_;
    if (lostEdit && !editedPiece) {
        editedPiece = DetachedPiece{};
        vb::ResumeNext([&] {
            const auto node = TreeView1->Nodes().Item("B" + std::to_string(editedId));
            editedPiece->name = node->Text();
            if (node->Parent()) editedPiece->folder = node->Parent()->Text();
        });
    }
    orphanEdit_ = false;
    detached_.reset();
    db_ = oG_ ? oG_->NeedCodeDatabase() : nullptr;
    codeRs_ = nullptr;
    currentCodeId_ = 0;
    editedNodeKey_.clear();
    vb::ResumeNext([&] {
        if (!db_) return;
        auto rs = db_->OpenRecordset("CodeChunks", dao::dbOpenTable);
        rs->SetIndex("PrimaryKey");
        codeRs_ = rs;
    });
    vb::ResumeNext([&] { dtaCode->Recordset(codeRs_); });
    vb::ResumeNext([&] { TreeView1->Nodes().Clear(); });
    hasCategories_ = false;
    FillTree();
    if (hasCategories_) vb::ResumeNext([&] { NodeClickStep(TreeView1->Nodes().Item(1L)); });
    else ShowCodeBox(false);
    const std::string editedKey = "B" + std::to_string(editedId);
    if (lostEdit && db_ && db_->Name() == oldFile && editedId != 0 && TreeView1->Nodes().Exists(editedKey)) {
        // The same file, replaced by another program: the edit goes on over the piece of the new
        // file, and its save compares that piece with what the box showed before.
        const auto node = TreeView1->Nodes().Item(editedKey);
        TreeView1->SelectedItem(node);
        NodeClickStep(node);
        txtCode->Text(editedText);
        if (!EditPending()) orphanEdit_ = true;
        editedNodeKey_ = editedKey;
        shownCode_ = editedShown;
        lostEdit = false;
    }
    if (lostEdit) {
        detached_ = editedPiece;
        KeepDetachedEdit(editedText);
        AskAboutDetachedEdit();
    }
}

void FLarder::FillTree() {
    if (!db_) return;
    // Two reads, every category and then every piece, both in category order, walked side by
    // side: a query per category made opening a large database cost a thousand round trips.
    // Both are walked once, front to back, so each row is read from the file as the walk reaches
    // it, and nothing of it is kept but what the tree keeps.
    // Within a category the pieces come in name order, so each category's level is kept sorted
    // while its pieces arrive (each new node lands at the end after one comparison) instead of
    // being sorted afterwards; the order is the same, equal names in the order they were read.
    vb::ResumeNext([&] {
        auto& nodes = TreeView1->Nodes();
        auto categories =
            db_->OpenRecordset("SELECT Categ, Name FROM Categories ORDER BY Categ", dao::dbOpenForwardOnly);
        const dao::Field categId = categories->Fields("Categ"), categName = categories->Fields("Name");
        std::shared_ptr<dao::Recordset> pieces;
        std::optional<dao::Field> pieceId, pieceCateg, pieceName;
        vb::ResumeNext([&] {
            // Each category's node sorts its pieces itself, folding ASCII letters only, as SQLite's
            // NOCASE does: names equal to the one are equal to the other, so pieces of equal names
            // still come in the order they were stored.  In that order the file's own index hands
            // them over as they lie, and each node goes in at the end; sorting them by the suite's
            // wider rule first cost the file a sort through a collation of ours.
            pieces = db_->OpenRecordset(
                "SELECT CodeId, Categ, Name FROM CodeChunks ORDER BY Categ, Name COLLATE NOCASE, CodeId",
                dao::dbOpenForwardOnly);
            pieceId = pieces->Fields("CodeId");
            pieceCateg = pieces->Fields("Categ");
            pieceName = pieces->Fields("Name");
        });
        TreeView1->Sorted(false);
        std::string key;
        while (!categories->Eof()) {
            hasCategories_ = true;
            const std::int64_t categ = categId.Value().AsLong();
            forms::NodePtr node;
            vb::ResumeNext([&] {
                node = nodes.Add({}, -1, NodeKey(key, 'A', categ), categName.Value().AsText(),
                                 kPictureClosed);
            });
            if (node) node->Sorted(true);
            const forms::NodeRelative parent(node);
            // Pieces of a category that is not there (or whose node could not be made) are not shown,
            // nor those whose category is Null or not a whole number (only another program could
            // store one): they name no category.
            while (pieceName && !pieces->Eof()) {
                const dao::Value owner = pieceCateg->Value();
                if (owner.Kind() == dao::ValueKind::Long) {
                    if (owner.AsLong() > categ) break;
                    if (node && owner.AsLong() == categ) {
                        vb::ResumeNext([&] {
                            nodes.Add(parent, forms::tvwChild, NodeKey(key, 'B', pieceId->Value().AsLong()),
                                      pieceName->Value().AsText(), kPicturePiece);
                        });
                    }
                }
                pieces->MoveNext();
            }
            categories->MoveNext();
        }
    });
    vb::ResumeNext([&] { TreeView1->Sorted(true); });
}

// --- The tree ---

void FLarder::NodeClickStep(const forms::NodePtr& node) {
    const long id = NodeId(KeyOf(node), 'B');
    if (id == 0 || !codeRs_) {
        ShowCodeBox(false);
        return;
    }
    bool found = false;
    vb::ResumeNext([&] {
        codeRs_->Seek("=", dao::Value(id));
        found = !codeRs_->NoMatch();
    });
    currentCodeId_ = found ? id : 0;
    ShowStoredCode();
    if (found) {
        txtCode->Enabled(true);
        ShowCodeBox(true);
    } else {
        ShowCodeBox(false);
    }
}

void FLarder::ShowStoredCode() {
    shownCode_ = dao::Value();
    vb::ResumeNext([&] { dtaCode->UpdateControls(); });
    if (currentCodeId_ != 0) vb::ResumeNext([&] { shownCode_ = codeRs_->Fields("Code").Value(); });
}

void FLarder::ShowCodeBox(bool visible) {
    txtCode->Visible(visible);
}

void FLarder::TreeView1_NodeClick(const forms::NodePtr& node) {
    if (!SameDatabase()) return;
    if (EditPending() && KeyOf(node) != editedNodeKey_) {
        // The click came after the save question was cancelled (the code box has the focus
        // again): the edited piece stays selected.  Otherwise the question comes before the move.
        if (!TreeView1->HasFocus() || !SettlePendingEdit()) {
            vb::ResumeNext([&] { TreeView1->SelectedItem(TreeView1->Nodes().Item(editedNodeKey_)); });
            return;
        }
    }
    NodeClickStep(node);
}

void FLarder::TreeView1_Expand(const forms::NodePtr& node) {
    node->Image(kPictureOpen);
}

void FLarder::TreeView1_Collapse(const forms::NodePtr& node) {
    node->Image(kPictureClosed);
    if (node == TreeView1->SelectedItem()) ShowCodeBox(false);
}

bool FLarder::SettlePendingEdit() {
    if (!EditPending()) return true;
    SaveQuestion();
    return !EditPending();
}

void FLarder::TreeView1_GotFocus() {
    if (asking_ || codeBox_->Showing()) return;
    if (!EditPending()) {
        Help(kHelpTreeKeys);
        return;
    }
    SaveQuestion();
}

void FLarder::SaveQuestion() {
    asking_ = true;
    const long answer = forms::MsgBox("Save changes to the current code item?",
                                      forms::vbYesNoCancel | forms::vbQuestion, "Save changes");
    asking_ = false;
    if (answer == forms::vbYes) {
        Save();
        Help(kHelpTreeKeys);
        FocusTree();
    } else if (answer == forms::vbNo) {
        Cancel();
        Help(kHelpTreeKeys);
        FocusTree();
    } else {
        vb::ResumeNext([&] { TreeView1->SelectedItem(TreeView1->Nodes().Item(editedNodeKey_)); });
        FocusCodeBox();
    }
}

void FLarder::TreeView1_KeyDown(int& keyCode, int& shift) {
    auto consume = [&] {
        keyCode = 0;
        shift = 0;
    };
    switch (keyCode) {
        case win::VK_TAB:
        case win::VK_F6:
            win::DoEvents();
            if (txtCode->Enabled() && txtCode->Visible()) FocusCodeBox();
            consume();
            break;
        case 'F':
            if (shift != win::vbCtrlMask) break;
            win::DoEvents();
            NewCategory();
            consume();
            break;
        case 'N':
            if (shift != win::vbCtrlMask) break;
            win::DoEvents();
            NewCodePiece();
            consume();
            break;
        case win::VK_F2:
            win::DoEvents();
            vb::ResumeNext([&] { TreeView1->StartLabelEdit(); });
            break;
        case win::VK_DELETE:
            win::DoEvents();
            DeleteItem();
            consume();
            break;
        default: break;
    }
}

void FLarder::TreeView1_AfterLabelEdit(int& cancel, std::string& newString) {
    const win::HourglassScope hourglass;
    if (!SameDatabase()) {
        cancel = 1;
        return;
    }
    const auto node = TreeView1->SelectedItem();
    const std::string key = KeyOf(node);
    const bool category = !key.empty() && key[0] == 'A';
    const long id = NodeId(key, category ? 'A' : 'B');
    if (!db_ || id == 0) return;
    try {
        const codedb::RowKey row{category ? "Categories" : "CodeChunks", category ? "Categ" : "CodeId", dao::Value(id)};
        const auto outcome = codedb::WriteRow(*db_, row, codedb::RowRead{true, {}}, std::nullopt, [&] {
            db_->Execute(std::string("UPDATE ") + row.table + " SET Name = ? WHERE " + row.field + " = ?",
                         {dao::Value(newString), row.value}, dao::dbFailOnError);
        });
        if (outcome.found != codedb::RowFound::AsRead) {
            // Renaming never brings back a row another program deleted.
            cancel = 1;
            ReportFailure("The new name could not be stored",
                          std::string("another program deleted the ") + (category ? "folder" : "code piece") + " '" +
                              (node ? node->Text() : std::string()) + "' since it was shown");
        }
    } catch (const vb::Error& e) {
        // A name the file refuses is not shown as if it were stored: the label keeps the old one.
        cancel = 1;
        ReportFailure("The new name could not be stored", e.Description());
    }
}


void FLarder::ShowModeless() {
    // The tree's focus while the window comes up asks nothing about a pending edit.
    codeBox_->ShowModeless();
}

// --- The code box ---

std::string FLarder::EditedPiecePath() const {
    if (detached_) return detached_->folder + TreeView1->PathSeparator() + detached_->name;
    if (editedNodeKey_.empty()) return std::string();
    std::string path;
    vb::ResumeNext([&] { path = TreeView1->Nodes().Item(editedNodeKey_)->FullPath(); });
    return path;
}

bool FLarder::EditPending() const {
    if (orphanEdit_) return true;
    if (!codeRs_) return false;
    long mode = dao::dbEditNone;
    vb::ResumeNext([&] { mode = codeRs_->EditMode(); });
    return mode != dao::dbEditNone;
}

void FLarder::txtCode_Change() {
    if (!txtCode->DataChanged() || EditPending() || !codeRs_) return;
    // A piece deleted meanwhile (or a database reopened) has no record to edit.
    if (currentCodeId_ == 0 || !SameDatabase()) return;
    try {
        codeRs_->Edit();
    } catch (const vb::Error&) {
        // The row is gone (another program deleted the piece) or cannot be edited now: the text is
        // still the user's, pending like any edit, and the save says what became of the piece.
        orphanEdit_ = true;
    }
    editedNodeKey_ = KeyOf(TreeView1->SelectedItem());
    Help(kHelpEditKeys);
}

void FLarder::txtCode_KeyDown(int& keyCode, int& shift) {
    auto consume = [&] {
        keyCode = 0;
        shift = 0;
    };
    if (keyCode == 'S' && shift == win::vbCtrlMask) {
        if (Toolbar5->Buttons("btnSave")->Enabled()) Save();
        if (!EditPending()) Help(kHelpNote);
        consume();
    } else if (keyCode == win::VK_ESCAPE) {
        if (Toolbar1->Buttons("btnCancel")->Enabled()) Cancel();
        Help(kHelpNote);
        consume();
    } else if (keyCode == win::VK_F6) {
        if (TreeView1->Enabled() && TreeView1->Visible()) FocusTree();
        consume();
    }
}

void FLarder::txtCode_GotFocus() {
    Help(txtCode->DataChanged() ? kHelpEditKeys : kHelpNote);
}

void FLarder::ReportFailure(const std::string& what, const std::string& description) {
    vb::NotifyFailure(what + ": " + description);
    forms::MsgBox(what + ": " + description, forms::vbCritical | forms::vbOKOnly, kAppTitle);
}

// --- Timer, focus, layout, closing ---

void FLarder::Timer1_Timer() {
    bool changed = !SameDatabase();
    const bool anyNode = TreeView1->Nodes().Count() > 0;
    const bool pending = EditPending();
    auto want = [&changed](const forms::ButtonPtr& b, bool enabled) {
        if (b->Enabled() == enabled) return;
        changed = true;
        b->Enabled(enabled);
    };
    // Without a database a new folder has nowhere to go: Ctrl+F still says why.
    want(Toolbar3->Buttons("btnAddFolder"), db_ != nullptr);
    want(Toolbar3->Buttons("btnAddCode"), anyNode);
    want(Toolbar3->Buttons("btnDelete"), anyNode);
    want(Toolbar5->Buttons("btnSave"), pending);
    want(Toolbar1->Buttons("btnCancel"), pending);
    // A tick that found everything as it was says so: a long wait may pass over the next ones.
    if (!changed) Timer1->Quiet();
}

void FLarder::Help(const char* text) {
    SHLabel1->Caption(text);
}

void FLarder::FocusTree() {
    vb::ResumeNext([&] { TreeView1->SetFocus(); });
}

void FLarder::FocusCodeBox() {
    codeBox_->FocusCodeBox();
}

void FLarder::PanelResize(shared::DBPanel& panel, forms::Control& inner) {
    vb::ResumeNext([&] { inner.Move(15, 15, panel.Width() - 45, panel.Height() - 45); });
}

void FLarder::Form_Resize() {
    const long sw = Width();
    const long sh = Height();
    vb::ResumeNext([&] { Frame1->Width(sw); });
    vb::ResumeNext([&] { DBPanel3->Width(sw - 150); });
    vb::ResumeNext([&] { Splitter1->Move(0, 435, sw - 120, sh - 1155); });
    vb::ResumeNext([&] { DBPanel4->Move(Splitter1->Left(), sh - 680, Splitter1->Width()); });
    vb::ResumeNext([&] { SHLabel1->Width(DBPanel4->Width() - 45); });
}

void FLarder::Form_QueryUnload(int& cancel, int unloadMode) {
    codeBox_->QueryUnload(cancel, unloadMode);
}

void FLarder::Form_Unload(int& /*cancel*/) {
    vb::ResumeNext([&] { globals::CUtility::DetachForm(*this); });
    codeBox_->StoreSplit();
}

}  // namespace larder
