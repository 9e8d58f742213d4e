/*
 * A user control for editing an error-handler label and its code. The constructor builds a label
 * row, a divider and a fixed-pitch multiline code box, then wires their events. On initialize, the
 * boxes take their stored settings, falling back to "hErr" and the built-in template. Each text
 * change records whether that box is non-empty and raises IsValid, which is true only when both
 * boxes hold text. Resize stretches the boxes to the control's width, and Ctrl+Shift+C/V in the
 * code box copy the selection to a buffer kept in the control and paste it back.
 */
#include "scrivener/CtlEHInsert.h"

#include "platform/forms/Interaction.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/Shape.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Error.h"
#include "platform/win/Types.h"
#include "scrivener/DialogSupport.h"

namespace scrivener {

namespace {

// The code label sits at top 450 with height 255, so 450 + 255 = 705; on resize the code box gets
// Height() - 705 of height.
constexpr long kCodeTop = 705;  // the code box fills the control below the label row and the divider
// The label box starts at left 1845, so a width of Width() - 1890 puts its right edge 45 twips
// inside the control.
constexpr long kLabelMargin = 1890;

// Each line is padded with its count of leading spaces and ended with CRLF; the 22-blank lines
// continue the MsgBox statement, and the braced placeholders are kept as literal text.
std::string TemplateText() {
    const struct {
        int blanks;
        const char* text;
    } lines[] = {
        {4, "Select Case MsgBox(\"Error \" & Err.Number & \": \" & Err.Description & vbCrLf & _"},
        {22, "\"in {ProjectName}.{ComponentName}.{MemberName}.\" & vbCrLf & _"},
        {22, "\"The error occured at line: \" & Erl, _"},
        {22, "vbAbortRetryIgnore + vbCritical, \"Error\")"},
        {8, "Case vbAbort"},
        {12, "Screen.MousePointer = vbDefault"},
        {12, "Exit {MemberType}"},
        {8, "Case vbRetry"},
        {12, "Resume"},
        {8, "Case vbIgnore"},
        {12, "Resume Next"},
        {4, "End Select"},
    };
    std::string text;
    for (const auto& line : lines) text.append(static_cast<std::size_t>(line.blanks), ' ').append(line.text).append("\r\n");
    return text;
}

}  // namespace

// The function-local static is built once, on first call, and every caller gets a reference to
// that one string.
const std::string& CtlEHInsert::DefaultTemplate() {
    static const std::string text = TemplateText();
    return text;
}

CtlEHInsert::CtlEHInsert() : forms::UserControl("CtlEHInsert") {
    lblEHLabel_ = Add<forms::Label>("lblEHLabel");
    lblEHLabel_->Caption("Error handler &label:");
    lblEHLabel_->Move(0, 60, 1755, 255);
    shpEHLabel_ = Add<forms::Shape>("shpEHLabel");
    shpEHLabel_->Move(1800, 15, 1500, 315);
    txtEHLabel_ = Add<forms::TextBox>("txtEHLabel");
    txtEHLabel_->BorderStyle(0);
    txtEHLabel_->Move(1845, 45, 1410, 255);
    linDivider_ = Add<forms::Line>("linDivider");
    linDivider_->Y1(390);
    linDivider_->Y2(390);
    lblEHCode_ = Add<forms::Label>("lblEHCode");
    lblEHCode_->Caption("Error handler co&de:");
    lblEHCode_->Move(0, 450, 1755, 255);
    txtEHCode_ = Add<forms::TextBox>("txtEHCode");
    txtEHCode_->MultiLine(true);
    txtEHCode_->ScrollBars(3);
    forms::StdFont fixedPitch = txtEHCode_->Font();
    fixedPitch.Name("Courier New");
    txtEHCode_->Font(fixedPitch);
    txtEHCode_->Move(0, kCodeTop, 3300, 1500);

    events_[0] = Initialize.Connect([this] { UserControl_Initialize(); });
    events_[1] = Resize.Connect([this] { UserControl_Resize(); });
    events_[2] = txtEHLabel_->Change.Connect([this] { txtEHLabel_Change(); });
    events_[3] = txtEHCode_->Change.Connect([this] { txtEHCode_Change(); });
    events_[4] = txtEHLabel_->GotFocus.Connect([this] { dialogs::SelectAll(*txtEHLabel_); });
    events_[5] = txtEHCode_->GotFocus.Connect([this] { dialogs::SelectAll(*txtEHCode_); });
    events_[6] = txtEHCode_->KeyDown.Connect([this](int& k, int& s) { txtEHCode_KeyDown(k, s); });
}

CtlEHInsert::~CtlEHInsert() = default;

std::string CtlEHInsert::EHLabel() const { return txtEHLabel_->Text(); }
std::string CtlEHInsert::EHCode() const { return txtEHCode_->Text(); }

void CtlEHInsert::SetState(bool fEnabled) {
    lblEHLabel_->Enabled(fEnabled);
    txtEHLabel_->Enabled(fEnabled);
    lblEHCode_->Enabled(fEnabled);
    txtEHCode_->Enabled(fEnabled);
}

// Running both handlers sets both flags from the current text, so IsValid is raised even when no
// Change event has fired; the second raise carries the final combined value.
void CtlEHInsert::EvaluateValidity() {
    txtEHLabel_Change();
    txtEHCode_Change();
}

void CtlEHInsert::UserControl_Initialize() {
    txtEHLabel_->Text(dialogs::Setting("EHLabel", "hErr"));
    txtEHCode_->Text(dialogs::Setting("EHCode", DefaultTemplate()));
}

void CtlEHInsert::UserControl_Resize() {
    dialogs::MoveIfFits(*txtEHLabel_, txtEHLabel_->Left(), txtEHLabel_->Top(), Width() - kLabelMargin,
                        txtEHLabel_->Height());
    // The shape stays 90 wider than the borderless text box (1500 against 1410), leaving 45 on
    // each side as a visible frame.
    dialogs::MoveIfFits(*shpEHLabel_, shpEHLabel_->Left(), shpEHLabel_->Top(), txtEHLabel_->Width() + 90,
                        shpEHLabel_->Height());
    dialogs::MoveIfFits(*txtEHCode_, 0, kCodeTop, Width(), Height() - kCodeTop);
    linDivider_->X1(0);
    linDivider_->X2(Width());
}

void CtlEHInsert::txtEHLabel_Change() {
    // Each handler refreshes only its own flag, so the other flag keeps whatever value it last
    // had.
    labelPresent_ = !txtEHLabel_->Text().empty();
    IsValid.Raise(labelPresent_ && codePresent_);
}

void CtlEHInsert::txtEHCode_Change() {
    codePresent_ = !txtEHCode_->Text().empty();
    IsValid.Raise(labelPresent_ && codePresent_);
}

void CtlEHInsert::txtEHCode_KeyDown(int& KeyCode, int& Shift) {
    // Only exactly Ctrl+Shift passes; Ctrl alone, or with Alt added, falls through. Letter key
    // codes are the uppercase character codes.
    if (Shift != (win::vbShiftMask | win::vbCtrlMask)) return;
    if (KeyCode == 'C') {
        // Each copy overwrites bufferText_; an empty selection leaves it empty.
        bufferText_ = txtEHCode_->SelText();
        forms::MsgBox("The selected text was placed into the QUORV copy-and-paste buffer.",
                      forms::vbOKOnly | forms::vbInformation, kEHInsertCaption);
    } else if (KeyCode == 'V') {
        // Replaces the current selection, or inserts at the caret when nothing is selected.
        txtEHCode_->SelText(bufferText_);
    }
}

}  // namespace scrivener
