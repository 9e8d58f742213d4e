// The code database window's toolbar operations: new folder, new piece, delete, save, cancel and
// refresh, each on the database the tree was filled from.
#include "larder/FLarder.h"

#include "contracts/CLarder.h"
#include "globals/CGlobals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/vb/Error.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"

namespace larder {

void FLarder::NewCategory() {
    const win::HourglassScope hourglass;
    if (!SameDatabase() || !db_) return;
    if (!SettlePendingEdit()) return;
    std::shared_ptr<dao::Recordset> rs;
    long categ = 0;
    std::string name;
    try {
        rs = db_->OpenRecordset("Categories", dao::dbOpenTable);
        rs->AddNew();
        rs->Fields("Name") = dao::Value("New category");
        rs->Update();
        rs->SetBookmark(rs->LastModified());
        categ = static_cast<long>(rs->Fields("Categ").Value().AsLong());
        name = rs->Fields("Name").Value().AsText();
    } catch (const vb::Error& e) {
        ReportFailure("The category could not be added", e.Description());
    }
    forms::NodePtr node;
    if (categ > 0) {
        vb::ResumeNext([&] { node = TreeView1->Nodes().Add({}, -1, "A" + std::to_string(categ), name, kPictureClosed); });
    }
    if (node) {
        hasCategories_ = true;
        TreeView1->Sorted(false);
        TreeView1->Sorted(true);
        TreeView1->SelectedItem(node);
        FocusTree();
        NodeClickStep(node);
        vb::ResumeNext([&] { TreeView1->StartLabelEdit(); });
    }
    if (rs) vb::ResumeNext([&] { rs->Close(); });
}

void FLarder::NewCodePiece() {
    const win::HourglassScope hourglass;
    if (!SameDatabase() || !db_) return;
    if (!SettlePendingEdit()) return;
    auto category = TreeView1->SelectedItem();
    if (category && NodeId(category->Key(), 'A') == 0) category = category->Parent();
    if (!category) return;
    const long categ = NodeId(category->Key(), 'A');
    if (categ == 0) return;
    std::shared_ptr<dao::Recordset> rs;
    long codeId = 0;
    std::string name;
    try {
        rs = db_->OpenRecordset("CodeChunks", dao::dbOpenTable);
        rs->AddNew();
        rs->Fields("Categ") = dao::Value(categ);
        rs->Fields("Name") = dao::Value("New code");
        rs->Update();
        rs->SetBookmark(rs->LastModified());
        codeId = static_cast<long>(rs->Fields("CodeId").Value().AsLong());
        name = rs->Fields("Name").Value().AsText();
    } catch (const vb::Error& e) {
        ReportFailure("The code piece could not be added", e.Description());
    }
    forms::NodePtr node;
    if (codeId > 0) {
        vb::ResumeNext([&] {
            node = TreeView1->Nodes().Add(category, forms::tvwChild, "B" + std::to_string(codeId), name, kPicturePiece);
        });
    }
    if (node) {
        category->Sorted(false);
        category->Sorted(true);
        TreeView1->SelectedItem(node);
        FocusTree();
        NodeClickStep(node);
        vb::ResumeNext([&] { TreeView1->StartLabelEdit(); });
    }
    if (rs) vb::ResumeNext([&] { rs->Close(); });
}

void FLarder::DeleteItem() {
    const win::HourglassScope hourglass;
    if (!SameDatabase() || !db_) return;
    const auto node = TreeView1->SelectedItem();
    const std::string key = KeyOf(node);
    if (const long categ = NodeId(key, 'A')) {
        if (forms::MsgBox("Do you want to delete this category and all contained code pieces?",
                          forms::vbYesNo | forms::vbQuestion, "Warning") == forms::vbYes) {
            // The category and its pieces go together or not at all; the node only once they have.
            bool stored = false;
            std::string problem;
            try {
                db_->BeginTrans();
                db_->Execute("DELETE FROM CodeChunks WHERE Categ = ?", {dao::Value(categ)}, dao::dbFailOnError);
                db_->Execute("DELETE FROM Categories WHERE Categ = ?", {dao::Value(categ)}, dao::dbFailOnError);
                db_->CommitTrans();
                stored = true;
            } catch (const vb::Error& e) {
                problem = e.Description();
                vb::ResumeNext([&] {
                    if (db_->InTransaction()) db_->Rollback();
                });
            }
            if (stored) {
                const bool holdsCurrent = node->Children() > 0 && currentCodeId_ != 0 &&
                                          TreeView1->Nodes().Exists("B" + std::to_string(currentCodeId_)) &&
                                          TreeView1->Nodes().Item("B" + std::to_string(currentCodeId_))->Parent() == node;
                vb::ResumeNext([&] { TreeView1->Nodes().Remove(node); });
                if (holdsCurrent) ClearDeletedPiece();
                hasCategories_ = TreeView1->Nodes().Count() > 0;
            } else {
                ReportFailure("The category could not be deleted", problem);
            }
        }
    } else if (forms::MsgBox("Do you want to delete this code piece?", forms::vbYesNo | forms::vbQuestion,
                             "Warning") == forms::vbYes) {
        if (const long codeId = NodeId(key, 'B')) {
            std::string problem;
            const long failed = vb::TryStep([&] {
                try {
                    db_->Execute("DELETE FROM CodeChunks WHERE CodeId = ?", {dao::Value(codeId)}, dao::dbFailOnError);
                } catch (const vb::Error& e) {
                    problem = e.Description();
                    throw;
                }
            });
            if (failed == 0) {
                vb::ResumeNext([&] { TreeView1->Nodes().Remove(node); });
                if (codeId == currentCodeId_) ClearDeletedPiece();
            } else {
                ReportFailure("The code piece could not be deleted", problem);
            }
        }
    }
    vb::ResumeNext([&] {
        if (oG_ && oG_->Larder()) win::SetFocus(oG_->Larder()->NormalWindowHandle());
    });
    FocusTree();
}

void FLarder::ClearDeletedPiece() {
    // The deleted piece's text can no longer be stored: the box is emptied and closed until
    // another piece is chosen.
    Cancel();
    currentCodeId_ = 0;
    editedNodeKey_.clear();
    txtCode->ShowData("");
    txtCode->Enabled(false);
    ShowCodeBox(false);
}

void FLarder::Save() {
    const win::HourglassScope hourglass;
    if (!EditPending()) return;
    std::string problem;
    bool stored = false;
    const long failed = vb::TryStep([&] {
        try {
            stored = StoreEdit();
        } catch (const vb::Error& e) {
            problem = e.Description();
            throw;
        }
    });
    if (failed != 0) {
        // The edit stays pending with the user's text in the box, to be saved again or cancelled.
        ReportFailure("The code could not be saved", problem);
        return;
    }
    if (stored) Help(kHelpNote);
}

bool FLarder::StoreEdit() {
    // What the user's text replaces: the code the box showed, or the code of another program the
    // user agreed to overwrite.
    dao::Value replaced = shownCode_;
    const std::vector<dao::Value> id{dao::Value(currentCodeId_)};
    auto stored = [&] {
        return db_->OpenRecordset("SELECT Code, Name FROM CodeChunks WHERE CodeId = ?", dao::dbOpenDynaset, id);
    };
    for (;;) {
        {
            // The question comes with nothing of the file held, so another program is never kept
            // waiting on the user.
            const auto now = stored();
            if (!now->Eof() && now->Fields("Code").Value() != replaced) {
                const dao::Value name = now->Fields("Name").Value();
                const std::string question = "The code piece '" + (name.IsNull() ? std::string() : name.AsText()) +
                                             "' was changed by another program since it was shown. Overwrite it?";
                if (forms::MsgBox(question, forms::vbYesNo | forms::vbExclamation, kAppTitle) != forms::vbYes)
                    return false;
                replaced = now->Fields("Code").Value();
            }
        }
        // Written in a short transaction that checks again: a change made while the user was
        // asked is asked about in its turn.
        db_->BeginTrans();
        try {
            const auto now = stored();
            if (!now->Eof() && now->Fields("Code").Value() != replaced) {
                db_->Rollback();
                continue;
            }
            dtaCode->UpdateRecord();
            db_->CommitTrans();
        } catch (...) {
            vb::ResumeNext([&] {
                if (db_->InTransaction()) db_->Rollback();
            });
            throw;
        }
        shownCode_ = dao::Value(txtCode->Text());
        return true;
    }
}

void FLarder::Cancel() {
    const win::HourglassScope hourglass;
    if (!EditPending()) return;
    vb::ResumeNext([&] { codeRs_->CancelUpdate(); });
    ShowStoredCode();
    Help(kHelpNote);
}

void FLarder::RefreshTree() {
    const win::HourglassScope hourglass;
    // Refresh is where a database that could not be opened is tried again.
    if (!db_ && oG_) oG_->NeedCodeDatabase();
    if (!SameDatabase()) return;
    if (!SettlePendingEdit()) return;
    vb::ResumeNext([&] { TreeView1->Nodes().Clear(); });
    hasCategories_ = false;
    FillTree();
    if (hasCategories_) vb::ResumeNext([&] { NodeClickStep(TreeView1->Nodes().Item(1L)); });
}

void FLarder::ToolbarClick(const forms::ButtonPtr& button) {
    const std::string& key = button->Key();
    if (key == "btnAddFolder") NewCategory();
    else if (key == "btnAddCode") NewCodePiece();
    else if (key == "btnDelete") DeleteItem();
    else if (key == "btnSave") Save();
    else if (key == "btnCancel") Cancel();
    else if (key == "btnRefresh") RefreshTree();
    else codeBox_->ToolbarClick(key);
}

}  // namespace larder
