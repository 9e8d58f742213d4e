/*
 * Builds and runs the modal dialog that collects the scope and the block number for removing
 * custom code. The constructor lays out a scope panel and an ID panel whose text box is tied to an
 * up-down control, adds the shared Begin/Cancel/Help row and wires the events.
 * GetRemoveCCParameters loads the form, prepares the scope choices, shows the form modally and
 * then reads the controls back. Begin records its press in started_ and hides the form; Cancel
 * only hides it, so started_ stays false and the caller gets false.
 */
#include "scrivener/FCCRemove.h"

#include "globals/CUtility.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/Shape.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/UpDown.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/win/Desktop.h"
#include "shared/DBPanel.h"

namespace scrivener {

FCCRemove::FCCRemove() : forms::Form("FCCRemove") {
    Caption("Remove custom code");
    BorderStyle(forms::vbFixedDialog);
    HelpContextID(dialogs::kHelpCCDialogs);
    forms::StdFont tahoma = Font();
    tahoma.Name("Tahoma");
    Font(tahoma);
    ClientSize(4455, 2640);
    forms::StdFont bold = tahoma;
    bold.Bold(true);

    DBPanel1_ = dialogs::AddPanel(*this, "DBPanel1", 45, 45, 4365, 1125);
    Label1_ = Add<forms::Label>("Label1", -1, DBPanel1_.get());
    Label1_->Caption("Remove from:");
    Label1_->Font(bold);
    Label1_->Move(135, 120, 1215, 255);
    // The three scope options stand in one column at left 1560, with tops 105, 405 and 720.
    optScope_ = dialogs::AddScopeOptions(*this, *DBPanel1_, {{{1560, 105}, {1560, 405}, {1560, 720}}}, 2535);

    DBPanel2_ = dialogs::AddPanel(*this, "DBPanel2", 45, 1230, 4365, 840);
    Label2_ = Add<forms::Label>("Label2", -1, DBPanel2_.get());
    Label2_->Caption("Identification:");
    Label2_->Font(bold);
    Label2_->Move(135, 120, 1455, 255);
    Label3_ = Add<forms::Label>("Label3", -1, DBPanel2_.get());
    Label3_->Caption("Re&move the code having the following ID:");
    Label3_->Move(135, 420, 3075, 255);
    Shape2_ = Add<forms::Shape>("Shape2", -1, DBPanel2_.get());
    Shape2_->Move(3240, 390, 720, 315);
    txtID_ = Add<forms::TextBox>("txtID", -1, DBPanel2_.get());
    txtID_->BorderStyle(0);
    txtID_->Move(3270, 420, 420, 255);
    txtID_->Text("1");
    udID_ = Add<forms::UpDown>("udID", -1, DBPanel2_.get());
    udID_->Move(3990, 390, 255, 315);
    udID_->Min(1);
    udID_->Max(10000);
    udID_->Increment(1);
    udID_->Value(1);
    // The up-down steps from 1 to 10000 and writes its value into txtID_ through BuddyControl.
    udID_->BuddyControl(txtID_);

    auto buttons = dialogs::AddButtonRow(*this, 390, 2175);
    Frame1_ = buttons.frame;
    cmdStart_ = buttons.start;
    cmdCancel_ = buttons.cancel;
    Command1_ = buttons.help;
    CommonDialog1_ = Add<forms::CommonDialog>("CommonDialog1");

    events_.push_back(Load.Connect([this] { globals::CUtility::AttachForm(*this); }));
    events_.push_back(Unload.Connect([this](int&) { globals::CUtility::DetachForm(*this); }));
    // Begin is enabled only while the ID text is non-empty and numeric: "" or "x" disable it, and
    // "12" enables it.
    events_.push_back(txtID_->Change.Connect(
        [this] { cmdStart_->Enabled(!txtID_->Text().empty() && vb::IsNumeric(txtID_->Text())); }));
    events_.push_back(txtID_->GotFocus.Connect([this] { dialogs::SelectAll(*txtID_); }));
    events_.push_back(cmdStart_->Click.Connect([this] {
        // Set before hiding so that GetRemoveCCParameters sees the press once the modal Show
        // returns.
        started_ = true;
        Hide();
        // DoEvents processes pending window messages before the handler returns.
        win::DoEvents();
    }));
    events_.push_back(cmdCancel_->Click.Connect([this] {
        Hide();
        win::DoEvents();
    }));
    events_.push_back(Command1_->Click.Connect([this] { dialogs::ShowHelp(*CommonDialog1_, dialogs::kHelpCCDialogs); }));
}

FCCRemove::~FCCRemove() = default;

bool FCCRemove::GetRemoveCCParameters(short& Scope, short& ID, short iLenGetMemberName, long iGetLineNumber) {
    forms::Load(*this);
    // Done after Load so the option controls exist; the caller's member-name length and line
    // number are passed to SetUpScope before the form becomes visible.
    dialogs::SetUpScope(optScope_, iLenGetMemberName, iGetLineNumber);
    Show(forms::vbModal);
    if (!started_) return false;
    Scope = dialogs::ChosenIndex(optScope_);
    // ResumeNext swallows a failed conversion, such as text too large for CInt, and leaves ID
    // unchanged while the method still returns true.
    vb::ResumeNext([&] { ID = static_cast<short>(vb::CInt(txtID_->Text())); });
    return true;
}

}  // namespace scrivener
