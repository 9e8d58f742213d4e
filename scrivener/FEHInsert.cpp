/*
 * Builds and runs the resizable dialog for inserting error handlers and line numbers, and checks
 * its input as it changes. Three stacked panels hold the scope options, the handler checkbox above
 * a CtlEHInsert control, and the numbering checkbox with its base and step boxes; the button row
 * and a status bar sit below them. Every change to a tick, the base, the step or the control's
 * validity runs ValidateInput, which asks the static WhatBlocks for the first reason the input
 * cannot be used and drives Begin, its tooltip and the status bar from that answer. Form_Load
 * restores the last choices from settings, and cmdStart_Click writes them back.
 */
#include "scrivener/FEHInsert.h"

#include <cstdint>

#include "globals/CUtility.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"
#include "scrivener/CtlEHInsert.h"
#include "shared/DBPanel.h"

namespace scrivener {

namespace {

// Heights of the parts below the error-handler panel, which takes whatever height is left.
constexpr long kMargin = 30;
constexpr long kPanelGap = 60;
constexpr long kScopeTop = 45;
constexpr long kScopeHeight = 450;
// 45 + 450 + 60 = 555.
constexpr long kEHTop = kScopeTop + kScopeHeight + kPanelGap;
constexpr long kLNHeight = 450;
constexpr long kButtonsGap = 105;
constexpr long kButtonsHeight = 390;
constexpr long kStatusHeight = 300;
// 60 + 450 + 105 + 390 + 105 + 300 = 1410: the gap, numbering panel, gap, buttons, gap and status
// bar. In the starting 6300-high client area the handler panel gets 6300 - 555 - 1410 = 4335.
constexpr long kBelowEH = kPanelGap + kLNHeight + kButtonsGap + kButtonsHeight + kButtonsGap + kStatusHeight;

}  // namespace

FEHInsert::FEHInsert() : forms::Form("FEHInsert") {
    Caption(kEHInsertCaption);
    BorderStyle(forms::vbSizable);
    HelpContextID(dialogs::kHelpEHDialogs);
    forms::StdFont tahoma = Font();
    tahoma.Name("Tahoma");
    Font(tahoma);
    ClientSize(6990, 6300);

    DBPanel1_ = dialogs::AddPanel(*this, "DBPanel1", kMargin, kScopeTop, 6930, kScopeHeight);
    lblScope_ = Add<forms::Label>("Label1", -1, DBPanel1_.get());
    lblScope_->Caption("Insert in:");
    lblScope_->Move(135, 120, 960, 255);
    optScope_ = dialogs::AddScopeOptions(*this, *DBPanel1_, {{{1155, 105}, {3030, 105}, {4980, 105}}}, 1815);

    // 3000 is the height only until Form_Resize recomputes it; DBPanel3_ therefore starts at 555 +
    // 3000 + 60 = 3615.
    DBPanel2_ = dialogs::AddPanel(*this, "DBPanel2", kMargin, kEHTop, 6930, 3000);
    chkEH_ = Add<forms::CheckBox>("chkEH", -1, DBPanel2_.get());
    chkEH_->Caption("Insert &error handlers");
    chkEH_->Move(135, 120, 2415, 255);
    chkEH_->Value(forms::vbChecked);
    oEHInsert_ = Add<CtlEHInsert>("oEHInsert", -1, DBPanel2_.get());

    DBPanel3_ = dialogs::AddPanel(*this, "DBPanel3", kMargin, kEHTop + 3000 + kPanelGap, 6930, kLNHeight);
    chkLN_ = Add<forms::CheckBox>("chkLN", -1, DBPanel3_.get());
    chkLN_->Caption("Insert line &numbers");
    chkLN_->Move(135, 120, 2115, 255);
    chkLN_->Value(forms::vbChecked);
    lblEHBase_ = Add<forms::Label>("lblEHBase", -1, DBPanel3_.get());
    lblEHBase_->Caption("B&ase number:");
    lblEHBase_->Move(2400, 135, 1095, 255);
    txtEHBase_ = Add<forms::TextBox>("txtEHBase", -1, DBPanel3_.get());
    txtEHBase_->Text("10000");
    txtEHBase_->Move(3540, 105, 1110, 285);
    lblEHStep_ = Add<forms::Label>("lblEHStep", -1, DBPanel3_.get());
    lblEHStep_->Caption("&Step:");
    lblEHStep_->Move(4860, 135, 495, 255);
    txtEHStep_ = Add<forms::TextBox>("txtEHStep", -1, DBPanel3_.get());
    txtEHStep_->Text("5");
    txtEHStep_->Move(5400, 105, 825, 285);

    // The row is placed at 0,0 here because Form_Resize centres it below the numbering panel.
    auto buttons = dialogs::AddButtonRow(*this, 0, 0, kButtonsHeight);
    Frame1_ = buttons.frame;
    cmdStart_ = buttons.start;
    cmdCancel_ = buttons.cancel;
    Command1_ = buttons.help;

    StatusBar1_ = Add<forms::StatusBar>("StatusBar1");
    // The simple style is what lets ValidateInput show its message through SimpleText.
    StatusBar1_->Style(forms::sbrSimple);
    CommonDialog1_ = Add<forms::CommonDialog>("CommonDialog1");

    events_.push_back(Load.Connect([this] { Form_Load(); }));
    events_.push_back(Resize.Connect([this] { Form_Resize(); }));
    events_.push_back(Unload.Connect([this](int&) { globals::CUtility::DetachForm(*this); }));
    events_.push_back(chkEH_->Click.Connect([this] { chkEH_Click(); }));
    events_.push_back(chkLN_->Click.Connect([this] { chkLN_Click(); }));
    events_.push_back(txtEHBase_->Change.Connect([this] { ValidateInput(); }));
    events_.push_back(txtEHStep_->Change.Connect([this] { ValidateInput(); }));
    events_.push_back(txtEHBase_->GotFocus.Connect([this] { dialogs::SelectAll(*txtEHBase_); }));
    events_.push_back(txtEHStep_->GotFocus.Connect([this] { dialogs::SelectAll(*txtEHStep_); }));
    // Edits inside the handler control reach validation through this event. The bool it carries is
    // ignored because WhatBlocks reads the label and code again itself.
    events_.push_back(oEHInsert_->IsValid.Connect([this](bool) { ValidateInput(); }));
    events_.push_back(cmdStart_->Click.Connect([this] { cmdStart_Click(); }));
    events_.push_back(cmdCancel_->Click.Connect([this] { cmdCancel_Click(); }));
    events_.push_back(Command1_->Click.Connect([this] { dialogs::ShowHelp(*CommonDialog1_, dialogs::kHelpEHDialogs); }));
}

FEHInsert::~FEHInsert() = default;

void FEHInsert::Form_Load() {
    globals::CUtility::AttachForm(*this);
    dialogs::ApplyCheckSetting(*chkLN_, dialogs::Setting("InsertLN", "1"));
    dialogs::ApplyCheckSetting(*chkEH_, dialogs::Setting("InsertEH", "1"));
    // Called directly after the ticks are restored, so the handler control and the base and step
    // boxes are enabled to match them.
    chkEH_Click();
    chkLN_Click();
    txtEHBase_->Text(dialogs::Setting("LNBase", "10000"));
    txtEHStep_->Text(dialogs::Setting("LNStep", "5"));
    // Run once more after base and step are restored, so Begin and the status bar reflect every
    // restored value.
    ValidateInput();
}

bool FEHInsert::GetInsertEHParameters(short& Scope, bool& InsertEH, bool& InsertLN, std::string& EHLabel,
                                      std::string& EHCode, std::string& LNBase, std::string& LNStep,
                                      short iLenGetMemberName, long iGetLineNumber, std::string& sCCPBuffer) {
    forms::Load(*this);
    dialogs::SetUpScope(optScope_, iLenGetMemberName, iGetLineNumber);
    // The buffer is handed in before Show so the control holds it while the dialog is open. It is
    // read back only when handlers are ticked.
    oEHInsert_->BufferText(sCCPBuffer);
    Show(forms::vbModal);
    if (!started_) return false;
    Scope = dialogs::ChosenIndex(optScope_);
    InsertEH = chkEH_->Value() == forms::vbChecked;
    InsertLN = chkLN_->Value() == forms::vbChecked;
    if (InsertEH) {
        EHLabel = oEHInsert_->EHLabel();
        EHCode = oEHInsert_->EHCode();
        sCCPBuffer = oEHInsert_->BufferText();
    }
    if (InsertLN) {
        LNBase = txtEHBase_->Text();
        LNStep = txtEHStep_->Text();
    }
    return true;
}

std::string FEHInsert::WhatBlocks(bool insertEH, bool insertLN, const std::string& label, const std::string& code,
                                  const std::string& base, const std::string& step) {
    // The checks run in order and the first failure is returned, so an empty label is reported
    // before the label's form is checked.
    if (!insertEH && !insertLN) return "Tick error handlers, line numbers or both.";
    if (insertEH) {
        if (label.empty()) return "Type the label of the error handler.";
        // A label the language does not take would leave every changed procedure uncompilable.
        if (!dialogs::IsLabelName(label))
            return "The label must be a name: a letter, then letters, digits or underscores.";
        if (code.empty()) return "Type the code of the error handler.";
    }
    if (insertLN) {
        // Line numbers are labels too: below 0, beyond 2147483647 or all alike they do not compile.
        if (!dialogs::IsLongAtLeast(base, 0)) return "The base number must be a number from 0 to 2147483647.";
        if (!dialogs::IsLongAtLeast(step, 1)) return "The step must be a number from 1 to 2147483647.";
        // Past the largest number a procedure of two lines could not be numbered at all; longer ones that
        // run past it are counted as left out when the insertion is over.
        if (static_cast<std::int64_t>(vb::CLng(base)) + vb::CLng(step) > INT32_MAX)
            return "The base number and the step go past 2147483647 on the second line.";
    }
    return "";
}

void FEHInsert::ValidateInput() {
    const std::string blocks =
        WhatBlocks(chkEH_->Value() == forms::vbChecked, chkLN_->Value() == forms::vbChecked, oEHInsert_->EHLabel(),
                   oEHInsert_->EHCode(), txtEHBase_->Text(), txtEHStep_->Text());
    // One string drives all three, so an empty result enables Begin and clears both the tooltip
    // and the status text.
    cmdStart_->Enabled(blocks.empty());
    cmdStart_->ToolTipText(blocks);
    StatusBar1_->SimpleText(blocks);
}

void FEHInsert::chkEH_Click() {
    oEHInsert_->SetState(chkEH_->Value() == forms::vbChecked);
    ValidateInput();
}

void FEHInsert::chkLN_Click() {
    const bool on = chkLN_->Value() == forms::vbChecked;
    // Unticking numbering disables both boxes and their labels. Their text stays, and WhatBlocks
    // skips it while insertLN is false.
    lblEHBase_->Enabled(on);
    txtEHBase_->Enabled(on);
    lblEHStep_->Enabled(on);
    txtEHStep_->Enabled(on);
    ValidateInput();
}

void FEHInsert::cmdStart_Click() {
    started_ = true;
    Hide();
    win::DoEvents();
    // Settings are written only on Begin, so Cancel leaves the stored choices as they were. The
    // first four keys are the ones Form_Load reads back.
    dialogs::SaveCheckSetting("InsertLN", *chkLN_);
    dialogs::SaveCheckSetting("InsertEH", *chkEH_);
    dialogs::SaveSetting("LNBase", txtEHBase_->Text());
    dialogs::SaveSetting("LNStep", txtEHStep_->Text());
    dialogs::SaveSetting("EHLabel", oEHInsert_->EHLabel());
    dialogs::SaveSetting("EHCode", oEHInsert_->EHCode());
}

void FEHInsert::cmdCancel_Click() {
    // started_ stays false, so GetInsertEHParameters returns false and sets no outputs.
    Hide();
    win::DoEvents();
}

void FEHInsert::Form_Resize() {
    // At the starting 6990 width this gives 6930, the width the constructor used.
    const long width = ScaleWidth() - 2 * kMargin;
    const long ehHeight = ScaleHeight() - kEHTop - kBelowEH;
    dialogs::MoveIfFits(*DBPanel1_, kMargin, kScopeTop, width, kScopeHeight);
    dialogs::MoveIfFits(*DBPanel2_, kMargin, kEHTop, width, ehHeight);
    DBPanel2_Resize();
    // Read back from the panel instead of computed, so everything below follows wherever DBPanel2_
    // actually ended up.
    const long lnTop = DBPanel2_->Top() + DBPanel2_->Height() + kPanelGap;
    dialogs::MoveIfFits(*DBPanel3_, kMargin, lnTop, width, kLNHeight);
    const long buttonsTop = DBPanel3_->Top() + DBPanel3_->Height() + kButtonsGap;
    // Centres the button row horizontally and keeps its own width.
    dialogs::MoveIfFits(*Frame1_, (ScaleWidth() - Frame1_->Width()) / 2, buttonsTop, Frame1_->Width(), kButtonsHeight);
    // Pins the status bar across the full width at the bottom of the client area.
    dialogs::MoveIfFits(*StatusBar1_, 0, ScaleHeight() - kStatusHeight, ScaleWidth(), kStatusHeight);
}

void FEHInsert::DBPanel2_Resize() {
    // Places the handler control below the checkbox, which ends at 120 + 255 = 375, with a 15-unit
    // inset at the sides and at the bottom. A 6930 by 3000 panel gives it 6900 by 2535.
    dialogs::MoveIfFits(*oEHInsert_, 15, 450, DBPanel2_->Width() - 30, DBPanel2_->Height() - 465);
}

}  // namespace scrivener
