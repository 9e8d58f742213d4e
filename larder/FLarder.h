#pragma once
// The code database window ("Code Database Manager"): the categories of the shared code database
// with their code pieces as a tree on the left, the selected piece's code on the right, toolbars
// for new category, new piece, delete, save, cancel, refresh and the clipboard and QUORV buffer, a
// help line below.  The code box is bound to the current record of one table recordset on
// CodeChunks that the window keeps for its life.
//
// The window works on the database the global object holds now: when that changes (the options
// dialog reopened it, perhaps from another folder, or one was first opened after the window), the
// window refills its tree from the new one before it acts, so no id read from the old file ever
// reaches the new one.  Ids travel as bound values, and a tree key that is not "A" or "B" followed
// by a decimal id is refused.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dao/Value.h"
#include "platform/forms/Data.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/MarkupLabel.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Event.h"
#include "shared/CodeBoxWindow.h"
#include "shared/DBPanel.h"
#include "shared/Splitter.h"

namespace globals {
class CGlobals;
}
namespace dao {
class Database;
class Recordset;
}

namespace larder {

inline constexpr const char* kCaption = "Code Database Manager";
inline constexpr const char* kSettingsSection = "Quorvane - Code Database Manager";
inline constexpr const char* kAppTitle = "Larder";

// The three texts of the help line.
inline constexpr const char* kHelpNote = "<bold>Note:</bold> You can modify the code directly in this textbox";
inline constexpr const char* kHelpTreeKeys =
    "<bold>Ctrl+F</bold> = New folder    <bold>Ctrl+N</bold> = New item    <bold>F2</bold> = Edit name    "
    "<bold>Del</bold> = Delete";
inline constexpr const char* kHelpEditKeys = "<bold>Ctrl+S</bold> = Save    <bold>Esc</bold> = Cancel";

class FLarder : public forms::Form {
public:
    FLarder();
    ~FLarder() override;

    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) { oG_ = std::move(value); }
    // Prepares the loaded window: the code recordset, the tree, the splitter position.
    void FormLoadHelper();
    // Shows the window modeless; shown again, the control that had the focus has it again.
    void ShowModeless();

    // --- Controls ---
    std::shared_ptr<forms::Frame> Frame1;
    std::shared_ptr<shared::DBPanel> DBPanel3;
    std::shared_ptr<forms::Toolbar> Toolbar3, Toolbar5, Toolbar1, Toolbar2;
    std::shared_ptr<shared::Splitter> Splitter1;
    std::shared_ptr<shared::DBPanel> DBPanel1;
    std::shared_ptr<forms::TreeView> TreeView1;
    std::shared_ptr<shared::DBPanel> DBPanel2;
    std::shared_ptr<forms::TextBox> txtCode;
    std::shared_ptr<shared::DBPanel> DBPanel4;
    std::shared_ptr<forms::MarkupLabel> SHLabel1;
    std::shared_ptr<forms::Data> dtaCode;
    std::shared_ptr<forms::Timer> Timer1;
    std::shared_ptr<forms::ImageList> ImageList1, ImageList2, ImageList3;

    // --- State, for the host and the tests ---
    bool HasCategories() const { return hasCategories_; }
    bool EditPending() const;
    const std::string& EditedNodeKey() const { return editedNodeKey_; }
    // The folder and name of the piece whose code is being edited, as "Folder\Piece" ("" when none
    // is known), also while it is in no file the window shows.
    std::string EditedPiecePath() const;
    // The database the tree was filled from (null: none).
    const std::shared_ptr<dao::Database>& Database() const { return db_; }

    // --- Operations (the toolbar buttons and keys run these) ---
    void NewCategory();
    void NewCodePiece();
    void DeleteItem();
    void Save();
    void Cancel();
    void RefreshTree();
    // Asks about a pending edit before the current piece moves or the database closes; false when
    // the user chose Cancel (or the save failed).
    bool SettlePendingEdit();
    // Shows the database the global object holds now (none: an empty window).
    void DatabaseChanged();

private:
    void BuildControls();
    void ConnectEvents();

    // True when the global object holds the database the tree came from; otherwise the tree and
    // the code recordset are made again from the database it holds now (false is returned).
    bool SameDatabase();
    // Whether the window has a database to write into, tried again first; says why not (`what`:
    // the step refused).
    bool HasDatabase(const std::string& what);
    void Reattach();
    void FillTree();
    void NodeClickStep(const forms::NodePtr& node);
    void ShowCodeBox(bool visible);
    // Fills the code box from the code recordset's current piece, and remembers what it showed.
    void ShowStoredCode();
    // Stores the pending edit; false when another program changed the piece since it was shown
    // and the user keeps that (the edit stays pending).
    bool StoreEdit();
    void ClearDeletedPiece();
    // The edited text of a piece the database now in use lacks (another program put a copy without
    // it in the file's place): kept in the box, unsaved, and the user asked whether to store it as a
    // piece of this database.
    void KeepDetachedEdit(const std::string& text);
    void AskAboutDetachedEdit();
    void StoreDetachedEdit();
    void SaveQuestion();
    void Help(const char* text);

    void TreeView1_NodeClick(const forms::NodePtr& node);
    void TreeView1_Expand(const forms::NodePtr& node);
    void TreeView1_Collapse(const forms::NodePtr& node);
    void TreeView1_AfterLabelEdit(int& cancel, std::string& newString);
    void TreeView1_KeyDown(int& keyCode, int& shift);
    void TreeView1_GotFocus();
    void txtCode_Change();
    void txtCode_KeyDown(int& keyCode, int& shift);
    void txtCode_GotFocus();
    void ToolbarClick(const forms::ButtonPtr& button);
    void Timer1_Timer();
    void Form_Resize();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);
    void PanelResize(shared::DBPanel& panel, forms::Control& inner);
    void FocusTree();
    void FocusCodeBox();

    void ReportFailure(const std::string& what, const std::string& description);

    std::shared_ptr<globals::CGlobals> oG_;
    std::shared_ptr<dao::Database> db_;
    std::shared_ptr<dao::Recordset> codeRs_;
    bool attached_ = false;
    bool hasCategories_ = false;
    std::string editedNodeKey_;
    // The id of the piece the code recordset stands on (0: none).
    long currentCodeId_ = 0;
    // The code the box showed of that piece, as read from the file.
    dao::Value shownCode_;
    // The user typed into a piece whose row could not be edited (another program deleted it): the
    // text is pending all the same, until it is stored again or dropped.
    bool orphanEdit_ = false;
    // The piece of that text when the database in use has no such piece at all: the text then goes
    // in by folder and name, never by an id read from another file.
    struct DetachedPiece {
        std::string folder;
        std::string name;
    };
    std::optional<DetachedPiece> detached_;
    // Counts the questions about such a text, so that a save that has just asked does not ask again.
    long detachedAsks_ = 0;
    bool asking_ = false;
    std::unique_ptr<shared::CodeBoxWindow> codeBox_;
    std::vector<vb::Connection> events_;
};

// The pictures of the tree's nodes (ImageList3): a closed and an open folder, a piece.
inline constexpr int kPictureClosed = 1;
inline constexpr int kPictureOpen = 2;
inline constexpr int kPicturePiece = 3;

// The key of a tree node; "" for none.
std::string KeyOf(const forms::NodePtr& node);

// The id in a tree key: "A" (category) or "B" (piece) followed by decimal digits of a positive
// 32-bit number.  0 for anything else, and for a key of the other kind.
long NodeId(const std::string& key, char kind);

}  // namespace larder
