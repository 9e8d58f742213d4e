/*
 * Runs the clipboard and buffer buttons against the code box's selected text, keeps the focus in
 * the window, hides it instead of unloading it, and stores and restores the splitter position.
 * ToolbarClick routes a button key to Cut, Copy, Paste, CopyToBuffer or PasteFromBuffer. The
 * buffer lives on the Scrivener object reached through the shared global object, which may still
 * be empty when a button is pressed. Most calls run inside vb::ResumeNext, so a failing step is
 * skipped and does not reach the window's handler.
 */
#include "shared/CodeBoxWindow.h"

#include "contracts/Scrivener.h"
#include "globals/CGlobals.h"
#include "platform/forms/Form.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/TextBox.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"
#include "shared/Splitter.h"

namespace shared {

// oG_ is kept as a reference to the caller's shared_ptr, so the caller's member must outlive this
// object, and a global object assigned to it later is seen here.
CodeBoxWindow::CodeBoxWindow(forms::Form& form, forms::TextBox& codeBox, Splitter& splitter,
                             const std::shared_ptr<globals::CGlobals>& oG, const char* appTitle,
                             const char* settingsSection, long defaultSplit)
    : form_(form),
      codeBox_(codeBox),
      splitter_(splitter),
      oG_(oG),
      appTitle_(appTitle),
      settingsSection_(settingsSection),
      defaultSplit_(defaultSplit) {}

bool CodeBoxWindow::ToolbarClick(const std::string& key) {
    // Keys are compared exactly, letter case included.
    if (key == "btnCut") Cut();
    else if (key == "btnCopy") Copy();
    else if (key == "btnPaste") Paste();
    else if (key == "btnCopyS") CopyToBuffer();
    else if (key == "btnPasteS") PasteFromBuffer();
    else return false;
    return true;
}

void CodeBoxWindow::Cut() {
    codeBox_.SelText("");
}

void CodeBoxWindow::Copy() {
    vb::ResumeNext([&] { win::Clipboard().SetText(codeBox_.SelText(), win::vbCFText); });
}

void CodeBoxWindow::Paste() {
    // The format is checked first so that a non-text clipboard leaves the selection untouched.
    if (win::Clipboard().GetFormat(win::vbCFText)) {
        codeBox_.SelText(win::Clipboard().GetText(win::vbCFText));
        return;
    }
    forms::MsgBox("The clipboard contents is other than text-type, cannot paste.", forms::vbCritical | forms::vbOKOnly,
                  appTitle_);
    FocusCodeBox();
}

void CodeBoxWindow::CopyToBuffer() {
    vb::ResumeNext([&] {
        // With no global object or no Scrivener yet, nothing is copied; the message below is shown
        // either way.
        if (oG_ && oG_->Scrivener()) oG_->Scrivener()->SetQUORVCPBuffer(codeBox_.SelText());
    });
    forms::MsgBox("The selected text was placed into the QUORV copy-and-paste buffer.",
                  forms::vbInformation | forms::vbOKOnly, appTitle_);
    FocusCodeBox();
}

void CodeBoxWindow::PasteFromBuffer() {
    vb::ResumeNext([&] {
        if (oG_ && oG_->Scrivener()) codeBox_.SelText(oG_->Scrivener()->QUORVCPBuffer());
    });
}

void CodeBoxWindow::FocusCodeBox() {
    vb::ResumeNext([&] { codeBox_.SetFocus(); });
}

void CodeBoxWindow::FocusCodeBoxOr(forms::Control& other) {
    // A disabled or hidden box cannot take the focus, so it goes to `other`; a failure there is
    // swallowed too.
    vb::ResumeNext([&] {
        if (codeBox_.Enabled() && codeBox_.Visible())
            codeBox_.SetFocus();
        else
            other.SetFocus();
    });
}

void CodeBoxWindow::ShowModeless() {
    // Read before Show, because showing the form can move the focus.
    forms::Control* last = form_.ActiveControl();
    // The flag is set only for the length of the Show call, so focus handlers that check Showing()
    // can tell these events apart.
    showing_ = true;
    vb::ResumeNext([&] { form_.Show(forms::vbModeless); });
    showing_ = false;
    // VisibleInHost keeps the focus off a control that is no longer on screen.
    if (last && last->Enabled() && last->VisibleInHost()) vb::ResumeNext([&] { last->SetFocus(); });
}

void CodeBoxWindow::QueryUnload(int& cancel, int unloadMode) {
    // Only a close from the control menu is cancelled; every other unload mode goes ahead.
    if (unloadMode == forms::vbFormControlMenu) {
        cancel = 1;
        form_.Hide();
    }
}

void CodeBoxWindow::RestoreSplit() {
    vb::ResumeNext([&] {
        // The default goes in as text (3000 becomes "3000"); a stored value CInt cannot convert
        // raises, and the splitter stays where it was.
        const std::string split =
            registry::GetSetting("Quorvane", settingsSection_, "Split", std::to_string(defaultSplit_));
        splitter_.SplitterLeft(vb::CInt(split));
    });
}

void CodeBoxWindow::StoreSplit() {
    vb::ResumeNext([&] {
        registry::SaveSetting("Quorvane", settingsSection_, "Split", std::to_string(splitter_.SplitterLeft()),
                              registry::SettingKind::Number);
    });
}

void ClearNoParentNotify(forms::Control& control) {
    vb::ResumeNext([&] {
        // Only the one bit is cleared; the other extended styles are written back as they were.
        const win::HWND hwnd = control.hWnd();
        const win::LONG style = win::GetWindowLongA(hwnd, win::GWL_EXSTYLE);
        win::SetWindowLongA(hwnd, win::GWL_EXSTYLE, style & ~win::WS_EX_NOPARENTNOTIFY);
    });
}

}  // namespace shared
