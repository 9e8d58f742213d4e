#pragma once
// The suite's options dialog: nine pages chosen in the tree on its left.  Filled from the settings
// store and from what is in force now; OK writes every page back and applies it at once, Cancel
// leaves everything as it was, Help opens the dialog's help topic.
#include <memory>
#include <string>

#include "platform/forms/Form.h"
#include "platform/vb/Event.h"

namespace globals {
class CGlobals;
}
namespace forms {
class CheckBox;
class CommandButton;
class Frame;
class Label;
class OptionButton;
class PictureBox;
class TextBox;
class UpDown;
}  // namespace forms

namespace core {

class CtlOptionsSelector;

class FOptions : public forms::Form {
public:
    FOptions();
    ~FOptions() override;

    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) { oG_ = std::move(value); }
    // Fills every page; `oG` must be set first.
    void FormLoadHelper();

    static constexpr int kPages = 9;
    static constexpr long kHelpContext = 101;

    std::shared_ptr<forms::PictureBox> DBPanel1;
    std::shared_ptr<CtlOptionsSelector> CtlOptionsSelector1;
    std::shared_ptr<forms::Label> Label3, Label10;
    std::shared_ptr<forms::Frame> frmOptions[kPages];
    std::shared_ptr<forms::CommandButton> cmdMain[3];  // OK, Cancel, Help

    std::shared_ptr<forms::OptionButton> optPEViewDock[2];
    std::shared_ptr<forms::CheckBox> chkToolbar;
    std::shared_ptr<forms::CheckBox> chkUnderscore, chkMember, chkSaveRefresh, chkAutoRefresh;
    std::shared_ptr<forms::OptionButton> optWViewDock[2];
    std::shared_ptr<forms::OptionButton> optWkspDblClick[2];
    std::shared_ptr<forms::OptionButton> optTViewDock[2];
    std::shared_ptr<forms::CheckBox> chkAutoSave, chkAsk, chkBackup;
    std::shared_ptr<forms::PictureBox> DBPanelAutoSave;
    std::shared_ptr<forms::TextBox> txtAutoSave;
    std::shared_ptr<forms::UpDown> udAutoSave;
    std::shared_ptr<forms::PictureBox> DBPanelDbPath;
    std::shared_ptr<forms::TextBox> txtDbPath;
    std::shared_ptr<forms::CommandButton> cmdDbPath;
    std::shared_ptr<forms::Label> lblDbStatus;
    std::shared_ptr<forms::PictureBox> DBPanelHistory;
    std::shared_ptr<forms::TextBox> txtHistory;
    std::shared_ptr<forms::UpDown> udHistory;
    std::shared_ptr<forms::CheckBox> chkControlSpy, chkControlSpyConfirm;

    // Events.
    void CtlOptionsSelector1_SelectionMade(short& Index, std::string& Caption);
    void chkAutoSave_Click();
    void chkControlSpy_Click();
    void cmdDbPath_Click();
    void cmdMain_Click(int Index);
    void txtDbPath_Change();

private:
    void BuildPages();
    void Ok();
    // Asks the code database and macro windows to store or drop their pending edits; false when
    // the user cancelled in either.
    bool SettleCodeDatabaseEdits(globals::CGlobals& oG);
    void Help();
    // Number boxes and the folder box select their whole text when they get the focus.
    static void SelectAll(forms::TextBox& box);

    std::shared_ptr<globals::CGlobals> oG_;
    std::vector<vb::Connection> events_;
};

}  // namespace core
