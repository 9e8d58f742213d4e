// The code database window's toolbar operations: new folder, new piece, delete, save, cancel and
// refresh, each on the database the tree was filled from.
#include "larder/FLarder.h"

#include <optional>
#include <string>

#include "contracts/CLarder.h"
#include "codedb/RowWrite.h"
#include "globals/CGlobals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/vb/Error.h"
#include "platform/vb/Notices.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"

namespace larder {

bool FLarder::HasDatabase(const std::string& what) {
    if (db_) return true;
    // Tried again first: the user may have put the file right since the window was filled.
    if (oG_) oG_->NeedCodeDatabase();
    if (!SameDatabase() && db_) return true;
    const std::string problem = oG_ ? oG_->CodeDatabaseProblem() : std::string();
    ReportFailure(what, (problem.empty() ? std::string("no code database is open") : problem) +
                            "; Refresh tries it again");
    return false;
}

void FLarder::NewCategory() {
    const win::HourglassScope hourglass;
    if (!HasDatabase("A new folder cannot be added")) return;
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
        // Never stored under a folder another program deleted: nobody would see the piece again.
        const auto outcome = codedb::WriteRow(*db_, codedb::RowKey{}, codedb::RowRead{},
                                              codedb::RowKey{"Categories", "Categ", dao::Value(categ)}, [&] {
                                                  rs->AddNew();
                                                  rs->Fields("Categ") = dao::Value(categ);
                                                  rs->Fields("Name") = dao::Value("New code");
                                                  rs->Update();
                                              });
        if (outcome.found == codedb::RowFound::AsRead) {
            rs->SetBookmark(rs->LastModified());
            codeId = static_cast<long>(rs->Fields("CodeId").Value().AsLong());
            name = rs->Fields("Name").Value().AsText();
        } else {
            ReportFailure("The code piece could not be added",
                          "another program deleted the folder '" + category->Text() + "' since it was shown");
        }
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
    detached_.reset();
    currentCodeId_ = 0;
    editedNodeKey_.clear();
    txtCode->ShowData("");
    txtCode->Enabled(false);
    ShowCodeBox(false);
}

void FLarder::Save() {
    const win::HourglassScope hourglass;
    // A file another program put in the open one's place is read before the save, as the timer's
    // next look would: the edit goes on over the new file's piece and is compared with it below,
    // never written into the file that was replaced.  Where the new file lacks the piece, reading it
    // has asked already what becomes of the text.
    const long asked = detachedAsks_;
    SameDatabase();
    if (detachedAsks_ != asked || !EditPending()) return;
    if (detached_) {
        AskAboutDetachedEdit();
        return;
    }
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
    const std::string text = txtCode->Text();
    const long id = currentCodeId_;
    forms::NodePtr node;
    vb::ResumeNext([&] { node = TreeView1->Nodes().Item("B" + std::to_string(id)); });
    const std::string name = node ? node->Text() : std::string();
    const long categ = node && node->Parent() ? NodeId(node->Parent()->Key(), 'A') : 0;
    // What the user's text replaces: the code the box showed, or the code of another program the
    // user agreed to overwrite; absent once the user agreed to store a deleted piece again.
    codedb::RowRead read{true, {{"Code", shownCode_}}};
    for (;;) {
        const bool again = !read.present;
        std::optional<codedb::RowKey> parent;
        if (again) parent = codedb::RowKey{"Categories", "Categ", dao::Value(categ)};
        // Compared and written in one short transaction; every question comes with nothing of the
        // file held, so another program is never kept waiting on the user, and a change made while
        // the user was asked is asked about in its turn.
        const auto outcome = codedb::WriteRow(*db_, {"CodeChunks", "CodeId", dao::Value(id)}, read, parent, [&] {
            if (again) {
                if (codeRs_->EditMode() != dao::dbEditNone) codeRs_->CancelUpdate();
                db_->Execute("INSERT INTO CodeChunks (CodeId, Categ, Name, Code) VALUES (?, ?, ?, ?)",
                             {dao::Value(id), dao::Value(categ), dao::Value(name), dao::Value(text)}, dao::dbFailOnError);
            } else if (codeRs_->EditMode() != dao::dbEditNone) {
                dtaCode->UpdateRecord();
            } else {
                db_->Execute("UPDATE CodeChunks SET Code = ? WHERE CodeId = ?", {dao::Value(text), dao::Value(id)},
                             dao::dbFailOnError);
            }
        });
        switch (outcome.found) {
            case codedb::RowFound::AsRead:
                break;
            case codedb::RowFound::Changed: {
                const std::string question = "The code piece '" + name +
                                             "' was changed by another program since it was shown. Overwrite it?";
                if (forms::MsgBox(question, forms::vbYesNo | forms::vbExclamation, kAppTitle) != forms::vbYes)
                    return false;
                read = outcome.now;
                continue;
            }
            case codedb::RowFound::Deleted: {
                const std::string question = "The code piece '" + name +
                                             "' was deleted by another program since it was shown. Store the text "
                                             "again?\r\n\r\nNo keeps it here, unsaved.";
                if (forms::MsgBox(question, forms::vbYesNo | forms::vbExclamation, kAppTitle) != forms::vbYes)
                    return false;
                read = codedb::RowRead{};
                continue;
            }
            case codedb::RowFound::ParentDeleted:
                ReportFailure("The code could not be saved", "another program deleted the folder of the code piece '" +
                                                                 name + "' since it was shown; the text stays here, unsaved");
                return false;
        }
        break;
    }
    orphanEdit_ = false;
    if (!read.present) vb::ResumeNext([&] { codeRs_->Seek("=", dao::Value(id)); });
    shownCode_ = dao::Value(text);
    return true;
}

void FLarder::KeepDetachedEdit(const std::string& text) {
    // The tree shows the new file, which has no node for the piece: the box keeps the text alone,
    // an unsaved change as any other (Save, Cancel, the question before the tree moves).
    orphanEdit_ = true;
    currentCodeId_ = 0;
    editedNodeKey_.clear();
    shownCode_ = dao::Value();
    txtCode->ShowData(std::string());
    txtCode->Text(text);
    txtCode->Enabled(true);
    ShowCodeBox(true);
    Help(kHelpEditKeys);
}

void FLarder::AskAboutDetachedEdit() {
    ++detachedAsks_;
    const std::string piece = "The code piece '" + EditedPiecePath() + "'";
    if (!db_) {
        ReportFailure("The code could not be saved",
                      "no code database is open; the text of the code piece '" + EditedPiecePath() +
                          "' stays here, unsaved");
        return;
    }
    const std::string question = piece + " is not in the code database '" + db_->Name() +
                                 "' now in use (another program put another file in its place, or it "
                                 "was opened anew). Store the text as a piece of this database?\r\n\r\n"
                                 "No keeps it here, unsaved.";
    if (forms::MsgBox(question, forms::vbYesNo | forms::vbExclamation, kAppTitle) != forms::vbYes) {
        vb::NotifyFailure(piece + " was not stored: the code database '" + db_->Name() +
                          "' now in use has no such piece; the text stays in the code database window, unsaved");
        return;
    }
    try {
        StoreDetachedEdit();
    } catch (const vb::Error& e) {
        // The text stays in the box, unsaved, to be saved again or cancelled.
        ReportFailure("The code could not be saved", e.Description());
    }
}

void FLarder::StoreDetachedEdit() {
    const std::string text = txtCode->Text();
    const DetachedPiece piece = *detached_;
    long categ = 0;
    long codeId = 0;
    bool newFolder = false;
    // The folder of that name when the file has one, else a new one; the piece always a new row,
    // numbered by this file.  Both or neither are stored.
    db_->BeginTrans();
    try {
        auto folders = db_->OpenRecordset("SELECT Categ FROM Categories WHERE Name = ? ORDER BY Categ",
                                          dao::dbOpenForwardOnly, {dao::Value(piece.folder)});
        if (!folders->Eof()) categ = static_cast<long>(folders->Fields("Categ").Value().AsLong());
        folders->Close();
        if (categ == 0) {
            auto rs = db_->OpenRecordset("Categories", dao::dbOpenTable);
            rs->AddNew();
            rs->Fields("Name") = dao::Value(piece.folder);
            rs->Update();
            rs->SetBookmark(rs->LastModified());
            categ = static_cast<long>(rs->Fields("Categ").Value().AsLong());
            rs->Close();
            newFolder = true;
        }
        auto rs = db_->OpenRecordset("CodeChunks", dao::dbOpenTable);
        rs->AddNew();
        rs->Fields("Categ") = dao::Value(categ);
        rs->Fields("Name") = dao::Value(piece.name);
        rs->Fields("Code") = dao::Value(text);
        rs->Update();
        rs->SetBookmark(rs->LastModified());
        codeId = static_cast<long>(rs->Fields("CodeId").Value().AsLong());
        rs->Close();
        db_->CommitTrans();
    } catch (const vb::Error&) {
        vb::ResumeNext([&] {
            if (db_->InTransaction()) db_->Rollback();
        });
        throw;
    }
    orphanEdit_ = false;
    detached_.reset();
    forms::NodePtr folder, node;
    vb::ResumeNext([&] {
        const std::string folderKey = "A" + std::to_string(categ);
        folder = newFolder || !TreeView1->Nodes().Exists(folderKey)
                     ? TreeView1->Nodes().Add({}, -1, folderKey, piece.folder, kPictureClosed)
                     : TreeView1->Nodes().Item(folderKey);
        hasCategories_ = true;
        node = TreeView1->Nodes().Add(folder, forms::tvwChild, "B" + std::to_string(codeId), piece.name,
                                      kPicturePiece);
    });
    TreeView1->Sorted(false);
    TreeView1->Sorted(true);
    if (folder) {
        folder->Sorted(false);
        folder->Sorted(true);
    }
    if (node) {
        TreeView1->SelectedItem(node);
        NodeClickStep(node);
    } else {
        ClearDeletedPiece();
    }
    Help(kHelpNote);
}

void FLarder::Cancel() {
    const win::HourglassScope hourglass;
    if (!EditPending()) return;
    const bool orphan = orphanEdit_;
    orphanEdit_ = false;
    detached_.reset();
    vb::ResumeNext([&] {
        if (codeRs_->EditMode() != dao::dbEditNone) codeRs_->CancelUpdate();
    });
    if (orphan) {
        // The piece another program deleted has nothing to go back to.
        ClearDeletedPiece();
        return;
    }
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
