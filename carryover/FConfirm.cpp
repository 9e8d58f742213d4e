/*
 * Builds the dialog that confirms a code replacement and runs one question through it. Confirm
 * fills the box for the current code and the box for the replacing code, sets the key label, and
 * then blocks in the modal Show. A click on either button records the answer, stores the
 * no-confirmation setting when asked to, and hides the form so that Confirm can return the answer.
 * answer_ starts false, so a fresh dialog answers No unless Yes was clicked.
 */
#include "carryover/FConfirm.h"

#include "carryover/ErrorReportBox.h"
#include "platform/registry/Settings.h"
#include "platform/win/Desktop.h"

namespace carryover {

namespace {

// Both code boxes share this setup: many lines, scroll bars, and a fixed-pitch font so that code
// keeps its layout.
void CodeBox(forms::TextBox& box) {
    box.MultiLine(true);
    box.ScrollBars(3);
    box.Font(forms::StdFont("Courier New", 9, false));
}

}  // namespace

FConfirm::FConfirm() : forms::Form("FConfirm") {
    BorderStyle(forms::vbFixedDialog);
    Caption("Confirm Code Replacement");
    Font(forms::StdFont("Tahoma", 8.25f, false));
    // The note under the check box takes 285 twips more than the classic layout.
    ClientSize(6540, 5340);
    Move((win::Screen().Width() - Width()) / 2, (win::Screen().Height() - Height()) / 2);

    // Both buttons carry the control name cmdChoice, with indices 0 and 1; cmdChoice_Click tells
    // them apart only by that index.
    cmdChoice0 = Add<forms::CommandButton>("cmdChoice", 0);
    cmdChoice0->Caption("Yes");
    // Default makes Enter answer Yes, and Cancel on the No button below makes Escape answer No.
    cmdChoice0->Default(true);
    cmdChoice0->Move(2243, 4845, 990, 390);
    cmdChoice1 = Add<forms::CommandButton>("cmdChoice", 1);
    cmdChoice1->Caption("No");
    cmdChoice1->Cancel(true);
    cmdChoice1->Move(3308, 4845, 990, 390);

    txtCodeIni = Add<forms::TextBox>("txtCodeIni");
    CodeBox(*txtCodeIni);
    txtCodeIni->Move(90, 405, 6345, 1545);
    txtCodeFin = Add<forms::TextBox>("txtCodeFin");
    CodeBox(*txtCodeFin);
    txtCodeFin->Move(90, 2355, 6345, 1545);
    chkAuto = Add<forms::CheckBox>("chkAuto");
    chkAuto->Caption("Consider the following \"Yes\" choice valid for all subsequent similar situations");
    chkAuto->Move(90, 4140, 6360, 390);

    Label1 = Add<forms::Label>("Label1");
    Label1->Caption("Are you sure you want to replace the code:");
    Label1->Font(forms::StdFont("Tahoma", 8.25f, true));
    Label1->Move(150, 105, 6120, 285);
    lblKey = Add<forms::Label>("lblKey");
    lblKey->Font(forms::StdFont("Tahoma", 8.25f, true));
    lblKey->Move(150, 2055, 6255, 255);
    lblNoUndo = Add<forms::Label>("lblNoUndo");
    lblNoUndo->Caption(
        "Once chosen, every later import replaces differing code without asking; this program cannot undo it.");
    lblNoUndo->Move(330, 4530, 6105, 255);
    Line1 = Add<forms::Line>("Line1");
    Line1->BorderColor(0x80000010);  // the 3D shadow
    Line1->X1(90);
    Line1->Y1(4050);
    Line1->X2(6420);
    Line1->Y2(4050);
    Line2 = Add<forms::Line>("Line2");
    Line2->BorderColor(0x80000014);  // the 3D highlight
    Line2->X1(90);
    Line2->Y1(4065);
    Line2->X2(6420);
    Line2->Y2(4065);

    // Tab order: Yes, No, the two code boxes, the check box.
    cmdChoice0->TabIndex(0);
    cmdChoice1->TabIndex(1);
    txtCodeIni->TabIndex(2);
    txtCodeFin->TabIndex(3);
    chkAuto->TabIndex(4);

    events_.push_back(cmdChoice0->Click.Connect([this] { cmdChoice_Click(0); }));
    events_.push_back(cmdChoice1->Click.Connect([this] { cmdChoice_Click(1); }));
}

FConfirm::~FConfirm() = default;

bool FConfirm::Confirm(const std::string& InitCode, const std::string& FinalCode, const std::string& TextToShow,
                       bool NoKey) {
    Procedure("FConfirm", "Confirm", [&](ErrorReportBox& e) {
        e.Step(10, [&] { txtCodeIni->Text(InitCode); });
        e.Step(20, [&] { txtCodeFin->Text(FinalCode); });
        // The key text goes between angle brackets; for example TextToShow "F5" gives
        // "corresponding to the <F5> key with:", while NoKey gives just "with:".
        e.Step(30, [&] { lblKey->Caption(NoKey ? "with:" : "corresponding to the <" + TextToShow + "> key with:"); });
        e.Step(40, [&] { Show(forms::vbModal); });
    });
    // Only cmdChoice_Click sets answer_, so a dialog closed by its close box returns whatever
    // answer_ already held.
    return answer_;
}

void FConfirm::cmdChoice_Click(int Index) {
    Procedure("FConfirm", "cmdChoice_Click", [&](ErrorReportBox& e) {
        // Index 0 is Yes. The setting is written only for Yes with the box ticked, so answering No
        // never turns confirmations off.
        answer_ = Index == 0;
        if (answer_ && chkAuto->Value() == forms::vbChecked)
            e.Step(10, [&] { registry::SaveSetting("Quorvane", "Carryover", "NoConfirmation", "1"); });
        // Hide ends the modal Show in Confirm. It runs even when the save step failed and was
        // ignored.
        e.Step(20, [&] { Hide(); });
    });
}

}  // namespace carryover
