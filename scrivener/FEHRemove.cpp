/*
 * Builds and runs the fixed-size dialog that collects the scope and which of error handlers and
 * line numbers to remove. The constructor lays out the scope options and two checkboxes, adds the
 * Begin/Cancel/Help row and wires the events. Form_Load restores the ticks from settings,
 * GetRemoveEHParameters shows the form modally and reads the scope and ticks back, and
 * cmdStart_Click stores the ticks again. Begin sets started_ before hiding the form; Cancel only
 * hides it, so the caller gets false.
 */
#include "scrivener/FEHRemove.h"

#include "globals/CUtility.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/win/Desktop.h"
#include "shared/DBPanel.h"

namespace scrivener {

FEHRemove::FEHRemove() : forms::Form("FEHRemove") {
    Caption("Remove error handlers/line numbers");
    BorderStyle(forms::vbFixedDialog);
    HelpContextID(dialogs::kHelpEHDialogs);
    forms::StdFont tahoma = Font();
    tahoma.Name("Tahoma");
    Font(tahoma);
    ClientSize(4455, 2640);

    DBPanel1_ = dialogs::AddPanel(*this, "DBPanel1", 45, 45, 4365, 1125);
    lblScope_ = Add<forms::Label>("Label1", -1, DBPanel1_.get());
    lblScope_->Caption("Remove from:");
    lblScope_->Move(135, 120, 1215, 255);
    // The three scope options stand in one column at left 1560, with tops 105, 405 and 705.
    optScope_ = dialogs::AddScopeOptions(*this, *DBPanel1_, {{{1560, 105}, {1560, 405}, {1560, 705}}}, 2535);

    DBPanel2_ = dialogs::AddPanel(*this, "DBPanel2", 45, 1230, 4365, 840);
    chkEH_ = Add<forms::CheckBox>("chkEH", -1, DBPanel2_.get());
    chkEH_->Caption("Remove &error handlers");
    chkEH_->Move(135, 120, 3000, 255);
    // Both boxes start ticked. Form_Load then sets them from settings, which default to "1" when
    // nothing is stored.
    chkEH_->Value(forms::vbChecked);
    chkLN_ = Add<forms::CheckBox>("chkLN", -1, DBPanel2_.get());
    chkLN_->Caption("Remove line &numbers");
    chkLN_->Move(135, 450, 3000, 255);
    chkLN_->Value(forms::vbChecked);

    auto buttons = dialogs::AddButtonRow(*this, 390, 2175);
    Frame1_ = buttons.frame;
    cmdStart_ = buttons.start;
    cmdCancel_ = buttons.cancel;
    Command1_ = buttons.help;
    CommonDialog1_ = Add<forms::CommonDialog>("CommonDialog1");

    events_.push_back(Load.Connect([this] { Form_Load(); }));
    events_.push_back(Unload.Connect([this](int&) { globals::CUtility::DetachForm(*this); }));
    events_.push_back(cmdStart_->Click.Connect([this] { cmdStart_Click(); }));
    events_.push_back(cmdCancel_->Click.Connect([this] {
        Hide();
        win::DoEvents();
    }));
    // Opens help under the same context number the form was given.
    events_.push_back(Command1_->Click.Connect([this] { dialogs::ShowHelp(*CommonDialog1_, dialogs::kHelpEHDialogs); }));
}

FEHRemove::~FEHRemove() = default;

// The error-handler box is kept under "RemoveLN" and the line-number box under "RemoveEH": earlier
// versions stored them so, and each box still gets back its own state.
void FEHRemove::Form_Load() {
    globals::CUtility::AttachForm(*this);
    dialogs::ApplyCheckSetting(*chkEH_, dialogs::Setting("RemoveLN", "1"));
    dialogs::ApplyCheckSetting(*chkLN_, dialogs::Setting("RemoveEH", "1"));
}

bool FEHRemove::GetRemoveEHParameters(short& Scope, bool& RemoveEH, bool& RemoveLN, short iLenGetMemberName,
                                      long iGetLineNumber) {
    forms::Load(*this);
    dialogs::SetUpScope(optScope_, iLenGetMemberName, iGetLineNumber);
    Show(forms::vbModal);
    // Cancel leaves started_ false, so no output is written.
    if (!started_) return false;
    Scope = dialogs::ChosenIndex(optScope_);
    RemoveEH = chkEH_->Value() == forms::vbChecked;
    // Both boxes may be unticked; the call still returns true, with both outputs false.
    RemoveLN = chkLN_->Value() == forms::vbChecked;
    return true;
}

void FEHRemove::cmdStart_Click() {
    // Set before hiding so the modal caller sees the press.
    started_ = true;
    Hide();
    win::DoEvents();
    // Saved only on Begin and under the same crossed keys Form_Load reads, so a cancelled dialog
    // leaves the stored ticks unchanged.
    dialogs::SaveCheckSetting("RemoveLN", *chkEH_);
    dialogs::SaveCheckSetting("RemoveEH", *chkLN_);
}

}  // namespace scrivener
