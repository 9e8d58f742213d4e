#pragma once
// The explorer's visible body, held once by each of its two hosts: the tree with its node images,
// above it a strip of toolbars (Back and Next with their history menus, Refresh, Sync), below it a
// status text and a progress bar, a 250 ms poller, and a hook on the tree's window that turns a
// double click into "open" instead of expand/collapse.  It turns the user's actions into calls on
// the explorer object (oG.Explorer) and hands its tree and status display to it.
#include <memory>
#include <string>

#include "contracts/CtlSylvan.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Frame.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/UserControl.h"
#include "platform/msghook/MsgHook.h"
#include "platform/vbide/model/Fwd.h"
#include "platform/win/Types.h"
#include "shared/DBPanel.h"

namespace globals {
class CGlobals;
}

namespace sylvan {

class CtlSylvan : public forms::UserControl, public contracts::CtlSylvan {
public:
    CtlSylvan();
    ~CtlSylvan() override;

    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) { oG_ = std::move(value); }
    bool fIDEScanned() const { return fIDEScanned_; }
    void SetfIDEScanned(bool value) { fIDEScanned_ = value; }
    bool fUnderscore() const { return fUnderscore_; }
    void SetfUnderscore(bool value) { fUnderscore_ = value; }
    void ScanIDE();
    bool NodeExists(const std::string& NodeKey) const;
    void ToolbarVisibility(bool fVisible);
    void CallTimerNow();
    win::HWND WindowHandle() const { return hWnd(); }
    std::shared_ptr<forms::TreeView> TreeView() const override { return tvwExplore_; }
    std::shared_ptr<forms::ImageList> ImageListNodes() const { return imgNodes_; }
    std::shared_ptr<forms::StatusBar> StatusBar() const { return sbrMain_; }
    std::shared_ptr<forms::ProgressBar> ProgressBar() const { return pbrMain_; }
    void ClickedSync() override;
    void Synchronize(const std::string& sProject, const std::string& sComponent, const std::string& sMember);

    // --- File commands of the pop-up menu, on the selected node ---
    void ClickedRemoveProject();
    void ClickedSaveProjectAs();
    void ClickedRemoveComponent();
    void ClickedSaveComponent();
    void ClickedSaveComponentAs();

    // Raised on a right click with the node the pop-up menu is for (may be null).
    vb::Event<std::shared_ptr<forms::Node>&> MenuPopupAsked;

    // --- The parts a user sees and the host drives ---
    forms::Toolbar& tbrMain() const { return *tbrMain_; }
    forms::Toolbar& tbrMainX() const { return *tbrMainX_; }
    forms::Toolbar& tbrMainXX() const { return *tbrMainXX_; }
    forms::Frame& Frame1() const { return *Frame1_; }
    shared::DBPanel& DBPanel1() const { return *DBPanel1_; }
    shared::DBPanel& DBPanel2() const { return *DBPanel2_; }
    forms::PictureBox& pbBottom() const { return *pbBottom_; }
    forms::StatusBar& sbrPB() const { return *sbrPB_; }
    forms::Timer& tmrMain() const { return *tmrMain_; }
    forms::CommonDialog& dlgSaveAs() const { return *dlgSaveAs_; }

private:
    void UserControl_Initialize();
    void UserControl_Resize();
    void pbBottom_Resize();
    void UserControl_Show();
    void UserControl_Hide();
    void tvwExplore_Expand(const forms::NodePtr& Node);
    void tvwExplore_NodeClick(const forms::NodePtr& Node);
    void tvwExplore_Click();
    void tvwExplore_KeyDown(int& KeyCode, int& Shift);
    void tvwExplore_KeyPress(int& KeyAscii);
    void msghkTreeView_Message(long MsgVal, win::LRESULT& lplRetVal);
    void tbrMain_ButtonClick(const forms::ButtonPtr& Button);
    void tbrMain_ButtonDropDown(const forms::ButtonPtr& Button);
    void tbrMain_ButtonMenuClick(const forms::ButtonMenuPtr& ButtonMenu);
    void tbrMainX_ButtonClick(const forms::ButtonPtr& Button);
    void tbrMainXX_ButtonClick(const forms::ButtonPtr& Button);
    void tmrMain_Timer();
    void SelectFirstNode();
    // Back, Next, Sync and Refresh enabled by the history, the code window and the project list;
    // true when one of them changed.
    bool SetButtons();
    bool ToolbarVisibleSetting() const;
    // The component node of the selection (the selection itself, or the component above a member).
    forms::NodePtr ComponentNodeOfSelection() const;
    vbide::VBProjectPtr ProjectOfSelection() const;
    // Yes to removing `name`, which holds changes not saved.
    bool ConfirmRemove(const std::string& name) const;
    // Shows the save dialog as set; true when the user chose a file.
    bool AskSaveName();

    std::shared_ptr<globals::CGlobals> oG_;
    bool fIDEScanned_ = false;
    bool fUnderscore_ = false;
    int lastButton_ = 0;
    long lastX_ = 0, lastY_ = 0;

    std::shared_ptr<forms::TreeView> tvwExplore_;
    std::shared_ptr<forms::Frame> Frame1_;
    std::shared_ptr<shared::DBPanel> DBPanel2_;
    std::shared_ptr<forms::Toolbar> tbrMain_, tbrMainX_, tbrMainXX_;
    std::shared_ptr<forms::ImageList> imgToolbar_, imgNodes_;
    std::shared_ptr<shared::DBPanel> DBPanel1_;
    std::shared_ptr<forms::PictureBox> pbBottom_;
    std::shared_ptr<forms::StatusBar> sbrMain_, sbrPB_;
    std::shared_ptr<forms::ProgressBar> pbrMain_;
    std::shared_ptr<forms::Timer> tmrMain_;
    std::shared_ptr<forms::CommonDialog> dlgSaveAs_;
    msghook::MsgHook msghkTreeView_;
    std::vector<vb::Connection> events_;
    // A tick lets the IDE process messages, which may end the control; the tick checks this after.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sylvan
