/*
 * Dialog that collects the parameters for inserting custom code. The constructor builds every
 * control and connects the events. GetInsertCCParameters loads the form (Form_Load restores the
 * saved code and the markup setting), sets up the scope options, shows the dialog modally and
 * reads the controls back only if Begin was pressed. Three flags (code present, valid ID, valid
 * line) are recomputed by the change handlers. UpdateBegin turns them into Begin's enabled state
 * and a status bar message that names the first problem.
 */
#include "scrivener/FCCInsert.h"

#include "globals/CUtility.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/Shape.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/UpDown.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/win/Desktop.h"
#include "platform/win/Types.h"
#include "shared/DBPanel.h"

namespace scrivener {

// This is what the code box holds until Form_Load finds a non-empty LastCustomCode setting. The
// text ends in CR LF.
const char* const FCCInsert::kBuiltInCode = "    Debug.Print Time & \" - {ComponentName}.{MemberName}\"\r\n";

namespace {

// An empty text is rejected explicitly before IsNumeric is asked.
bool IsNumber(const forms::TextBox& box) { return !box.Text().empty() && vb::IsNumeric(box.Text()); }

// The font is taken by value, so the control's font changes only when the result is passed back to
// Font().
forms::StdFont Bold(forms::StdFont font) {
    font.Bold(true);
    return font;
}

}  // namespace

FCCInsert::FCCInsert() : forms::Form("FCCInsert") {
    Caption("Insert custom code");
    BorderStyle(forms::vbSizable);
    HelpContextID(dialogs::kHelpCCDialogs);
    forms::StdFont tahoma = Font();
    tahoma.Name("Tahoma");
    Font(tahoma);
    ClientSize(6990, 5475);

    DBPanel1_ = dialogs::AddPanel(*this, "DBPanel1", 30, 45, 6930, 450);
    Label2_ = Add<forms::Label>("Label2", -1, DBPanel1_.get());
    Label2_->Caption("Insert in:");
    Label2_->Font(Bold(Label2_->Font()));
    Label2_->Move(135, 120, 960, 255);
    // The three scope options sit at left 1155, 3030 and 4980, all at top 105 and 1815 wide.
    optScope_ = dialogs::AddScopeOptions(*this, *DBPanel1_, {{{1155, 105}, {3030, 105}, {4980, 105}}}, 1815);

    DBPanel2_ = dialogs::AddPanel(*this, "DBPanel2", 30, 555, 6930, 2040);
    chkNoDelimiters_ = Add<forms::CheckBox>("chkNoDelimiters", -1, DBPanel2_.get());
    chkNoDelimiters_->Caption("Use &markup lines");
    chkNoDelimiters_->Move(135, 120, 1815, 255);
    // Checked means marker lines are written. GetInsertCCParameters reports NoDelimiters as true
    // only when the box is unchecked. Form_Load replaces this default with the UseDelimiters
    // setting.
    chkNoDelimiters_->Value(forms::vbChecked);
    Label5_ = Add<forms::Label>("Label5", -1, DBPanel2_.get());
    Label5_->Caption("(check it to insure future automatically removal)");
    Label5_->Move(1995, 150, 4395, 255);
    lblID_ = Add<forms::Label>("lblID", -1, DBPanel2_.get());
    lblID_->Caption("Numeric ID to be used:");
    lblID_->Move(420, 480, 1695, 255);
    Shape2_ = Add<forms::Shape>("Shape2", -1, DBPanel2_.get());
    Shape2_->Move(2175, 435, 720, 315);
    txtID_ = Add<forms::TextBox>("txtID", -1, DBPanel2_.get());
    txtID_->BorderStyle(0);
    txtID_->Move(2205, 465, 420, 255);
    txtID_->Text("1");
    udID_ = Add<forms::UpDown>("udID", -1, DBPanel2_.get());
    udID_->Move(2925, 435, 255, 315);
    udID_->Min(1);
    // The up-down limits its own stepping to 1..10000. Typed text is limited only by the checks in
    // txtID_Change.
    udID_->Max(10000);
    udID_->Increment(1);
    udID_->Value(1);
    udID_->BuddyControl(txtID_);
    Label4_ = Add<forms::Label>("Label4", -1, DBPanel2_.get());
    Label4_->Caption("I&nsertion point:");
    Label4_->Font(Bold(Label4_->Font()));
    Label4_->Move(135, 930, 1455, 255);
    const char* const whereCaptions[] = {"Insert immediatelly after the first line",
                                         "Insert immediatelly before the last line", "Insert at line:"};
    for (int i = 0; i < 3; ++i) {
        auto& option = optWhere_[static_cast<std::size_t>(i)];
        option = Add<forms::OptionButton>("optWhere", i, DBPanel2_.get());
        option->Caption(whereCaptions[i]);
        // The tops work out to 945, 1275 and 1605. The third option is only 1335 wide so that the
        // line box at left 3045 fits beside it.
        option->Move(1680, 945 + 330 * i, i == 2 ? 1335 : 4095, 255);
    }
    optWhere_[0]->Value(true);
    Shape1_ = Add<forms::Shape>("Shape1", -1, DBPanel2_.get());
    Shape1_->Move(3045, 1575, 735, 315);
    txtLine_ = Add<forms::TextBox>("txtLine", -1, DBPanel2_.get());
    txtLine_->BorderStyle(0);
    txtLine_->Move(3075, 1605, 435, 255);
    txtLine_->Text("1");
    // The line box and its up-down stay disabled until the third option is chosen; optWhere_Click
    // switches them.
    txtLine_->Enabled(false);
    udLine_ = Add<forms::UpDown>("udLine", -1, DBPanel2_.get());
    udLine_->Move(3780, 1575, 255, 315);
    udLine_->Min(1);
    udLine_->Max(10000);
    udLine_->Increment(1);
    udLine_->Value(1);
    udLine_->BuddyControl(txtLine_);
    udLine_->Enabled(false);

    DBPanel3_ = dialogs::AddPanel(*this, "DBPanel3", 30, 2655, 6945, 2250);
    Label3_ = Add<forms::Label>("Label3", -1, DBPanel3_.get());
    Label3_->Caption("Co&de to insert:");
    Label3_->Font(Bold(Label3_->Font()));
    Label3_->Move(135, 120, 1455, 255);
    Line1_ = Add<forms::Line>("Line1", -1, DBPanel3_.get());
    Line1_->Y1(390);
    Line1_->Y2(390);
    Line1_->BorderColor(static_cast<long>(0x80000010));  // button shadow
    txtCode_ = Add<forms::TextBox>("txtCode", -1, DBPanel3_.get());
    txtCode_->MultiLine(true);
    txtCode_->ScrollBars(3);
    forms::StdFont courier = txtCode_->Font();
    courier.Name("Courier New");
    courier.Size(9);
    txtCode_->Font(courier);
    txtCode_->Move(15, 405, 6915, 1830);
    txtCode_->Text(kBuiltInCode);

    auto buttons = dialogs::AddButtonRow(*this, 1650, 5010);
    Frame1_ = buttons.frame;
    cmdStart_ = buttons.start;
    cmdCancel_ = buttons.cancel;
    Command1_ = buttons.help;
    StatusBar1_ = Add<forms::StatusBar>("StatusBar1");
    StatusBar1_->Style(forms::sbrSimple);
    CommonDialog1_ = Add<forms::CommonDialog>("CommonDialog1");

    // Each connection is kept in events_, which lives as long as the form does.
    events_.push_back(Load.Connect([this] { Form_Load(); }));
    events_.push_back(Resize.Connect([this] { Form_Resize(); }));
    // This detaches the form from CUtility, pairing with the AttachForm call in Form_Load.
    events_.push_back(Unload.Connect([this](int&) { globals::CUtility::DetachForm(*this); }));
    events_.push_back(chkNoDelimiters_->Click.Connect([this] { chkNoDelimiters_Click(); }));
    for (const auto& option : optWhere_) events_.push_back(option->Click.Connect([this] { optWhere_Click(); }));
    events_.push_back(txtCode_->Change.Connect([this] { txtCode_Change(); }));
    events_.push_back(txtID_->Change.Connect([this] { txtID_Change(); }));
    events_.push_back(txtLine_->Change.Connect([this] { txtLine_Change(); }));
    events_.push_back(txtCode_->GotFocus.Connect([this] { dialogs::SelectAll(*txtCode_); }));
    events_.push_back(txtID_->GotFocus.Connect([this] { dialogs::SelectAll(*txtID_); }));
    events_.push_back(txtLine_->GotFocus.Connect([this] { dialogs::SelectAll(*txtLine_); }));
    events_.push_back(txtCode_->KeyDown.Connect([this](int& k, int& s) { txtCode_KeyDown(k, s); }));
    events_.push_back(cmdStart_->Click.Connect([this] { cmdStart_Click(); }));
    // Cancel hides the form without setting started_. The modal Show returns, and
    // GetInsertCCParameters reports false.
    events_.push_back(cmdCancel_->Click.Connect([this] {
        Hide();
        win::DoEvents();
    }));
    events_.push_back(Command1_->Click.Connect([this] { dialogs::ShowHelp(*CommonDialog1_, dialogs::kHelpCCDialogs); }));
}

FCCInsert::~FCCInsert() = default;

void FCCInsert::Form_Load() {
    // The constructor's texts ("1", "1" and the built-in code) are valid, and no Change handler
    // saw them because they were written before the connections were made. So all three flags
    // start out true.
    codePresent_ = numberValid_ = lineValid_ = true;
    const std::string lastCode = dialogs::Setting("LastCustomCode", "");
    if (!lastCode.empty()) txtCode_->Text(lastCode);
    globals::CUtility::AttachForm(*this);
    dialogs::ApplyCheckSetting(*chkNoDelimiters_, dialogs::Setting("UseDelimiters", "1"));
    // This is called directly so the ID controls and numberValid_ follow the restored check state,
    // even if setting Value raised no Click.
    chkNoDelimiters_Click();
}

bool FCCInsert::GetInsertCCParameters(short& Scope, std::string& TextToInsert, bool& NoDelimiters,
                                      short& WhereToInsert, long& LineToInsert, short& ID, short iLenGetMemberName,
                                      long iGetLineNumber, std::string& sCCPBuffer) {
    // Load runs Form_Load first, so a non-empty TextToInsert from the caller overrides the saved
    // LastCustomCode.
    forms::Load(*this);
    // The buffer is copied back only after Begin, so copies made in a cancelled dialog are
    // discarded.
    buffer_ = sCCPBuffer;
    if (!TextToInsert.empty()) txtCode_->Text(TextToInsert);
    dialogs::SetUpScope(optScope_, iLenGetMemberName, iGetLineNumber);
    Show(forms::vbModal);
    // started_ is set only by cmdStart_Click. On Cancel or close, every output parameter keeps the
    // caller's value.
    if (!started_) return false;
    Scope = dialogs::ChosenIndex(optScope_);
    TextToInsert = txtCode_->Text();
    NoDelimiters = chkNoDelimiters_->Value() == forms::vbUnchecked;
    WhereToInsert = optWhere_[0]->Value() ? 1 : optWhere_[1]->Value() ? 2 : 3;
    // A failed conversion leaves LineToInsert or ID as the caller passed them. The line box is
    // read even when the third option is not chosen.
    vb::ResumeNext([&] { LineToInsert = vb::CLng(txtLine_->Text()); });
    vb::ResumeNext([&] { ID = static_cast<short>(vb::CInt(txtID_->Text())); });
    sCCPBuffer = buffer_;
    return true;
}

void FCCInsert::chkNoDelimiters_Click() {
    // An ID is only needed when marker lines are written, so the ID controls follow the check box.
    const bool on = chkNoDelimiters_->Value() == forms::vbChecked;
    lblID_->Enabled(on);
    txtID_->Enabled(on);
    udID_->Enabled(on);
    txtID_Change();
}

void FCCInsert::optWhere_Click() {
    const bool atLine = optWhere_[2]->Value();
    txtLine_->Enabled(atLine);
    udLine_->Enabled(atLine);
    txtLine_Change();
}

void FCCInsert::txtCode_Change() {
    codePresent_ = !txtCode_->Text().empty();
    UpdateBegin();
}

void FCCInsert::txtID_Change() {
    // With marker lines off, the ID is not used and always counts as valid.
    numberValid_ = IsNumber(*txtID_) || chkNoDelimiters_->Value() == forms::vbUnchecked;
    UpdateBegin();
}

// Lines are counted from 1 at the first body line: a line below 1 would put the block into the
// procedure's declaration.
void FCCInsert::txtLine_Change() {
    // When the third option is chosen, "12" is valid while "0" and "abc" are not. With another
    // option chosen, the line always counts as valid.
    lineValid_ = !optWhere_[2]->Value() || dialogs::IsLongAtLeast(txtLine_->Text(), 1);
    UpdateBegin();
}

void FCCInsert::UpdateBegin() {
    // The checks run in a fixed order (code, then ID, then line) and only the first failure is
    // shown. An empty message means Begin is enabled and the status bar is cleared.
    const char* blocks = !codePresent_   ? "Type the code to insert."
                         : !numberValid_ ? "The ID must be a number."
                         : !lineValid_   ? "The line must be a number from 1 (the first line of the body) to 2147483647."
                                         : "";
    cmdStart_->Enabled(*blocks == '\0');
    StatusBar1_->SimpleText(blocks);
}

void FCCInsert::cmdStart_Click() {
    started_ = true;
    // Settings are saved only on Begin, so a cancelled dialog leaves the stored code and check
    // state unchanged.
    dialogs::SaveSetting("LastCustomCode", txtCode_->Text());
    dialogs::SaveCheckSetting("UseDelimiters", *chkNoDelimiters_);
    Hide();
    win::DoEvents();
}

void FCCInsert::txtCode_KeyDown(int& KeyCode, int& Shift) {
    // Only exactly Ctrl+Shift is handled. Ctrl+C alone still reaches the text box's own copy.
    if (Shift != (win::vbShiftMask | win::vbCtrlMask)) return;
    if (KeyCode == 'C') {
        // The buffer is replaced even when the selection is empty.
        buffer_ = txtCode_->SelText();
        // Titled as the dialog the user typed in: the IDE gives an add-in's box no title of its own.
        forms::MsgBox("The selected text was placed into the QUORV copy-and-paste buffer.",
                      forms::vbOKOnly | forms::vbInformation, Caption());
    } else if (KeyCode == 'V') {
        // The buffer's text replaces the current selection, or is inserted at the caret if nothing
        // is selected.
        txtCode_->SelText(buffer_);
    }
}

void FCCInsert::Form_Resize() {
    // Panels 2 and 3 take panel 1's width after this move, so if this move fails all three keep
    // their old width.
    dialogs::MoveIfFits(*DBPanel1_, DBPanel1_->Left(), DBPanel1_->Top(), Width() - 180, DBPanel1_->Height());
    dialogs::MoveIfFits(*DBPanel2_, 30, 555, DBPanel1_->Width(), DBPanel2_->Height());
    // Panel 3 takes the height below its top. A Height under 3630 gives a negative height, and the
    // panel stays as it was.
    dialogs::MoveIfFits(*DBPanel3_, 30, 2655, DBPanel1_->Width(), Height() - 3630);
    DBPanel3_Resize();
    // The button frame is centred, (Width - frame width - 120) / 2, and placed 105 below panel 3.
    dialogs::MoveIfFits(*Frame1_, (Width() - Frame1_->Width() - 120) / 2, DBPanel3_->Top() + DBPanel3_->Height() + 105,
                        Frame1_->Width(), Frame1_->Height());
    dialogs::MoveIfFits(*StatusBar1_, 0, ScaleHeight() - 255, ScaleWidth(), 255);
}

void FCCInsert::DBPanel3_Resize() {
    // The divider stops 15 short of the panel's right edge. The code box then fills the panel
    // below top 405.
    Line1_->X2(DBPanel3_->Width() - 15);
    dialogs::MoveIfFits(*txtCode_, 15, 405, DBPanel3_->Width() - 30, DBPanel3_->Height() - 420);
}

}  // namespace scrivener
