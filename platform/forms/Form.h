#pragma once
// A form: a top-level window with controls.  Load creates the windows and raises Initialize (the
// first time) and Load; Show makes it visible (Resize the first time, then the focus goes to the
// first control in tab order); a modal Show returns when the form is hidden or unloaded, the
// Interaction running the modal part; Unload asks QueryUnload and Unload, either of which may
// cancel, then destroys the windows.  Terminate is raised when the form object goes away.
//
// Sizes are in twips, 15 per pixel.  Width/Height are the outer size, ScaleWidth/ScaleHeight the
// inner one; the frame of the border style lies between them.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/ControlHost.h"
#include "platform/forms/Placement.h"
#include "platform/vb/Event.h"
#include "platform/win/Types.h"

namespace forms {

inline constexpr int vbModeless = 0;
inline constexpr int vbModal = 1;

// QueryUnload modes.
inline constexpr int vbFormControlMenu = 0;
inline constexpr int vbFormCode = 1;
inline constexpr int vbAppWindows = 2;
inline constexpr int vbAppTaskManager = 3;
inline constexpr int vbFormMDIForm = 4;
inline constexpr int vbFormOwner = 5;

// Border styles.
inline constexpr int vbBSNone = 0;
inline constexpr int vbFixedSingle = 1;
inline constexpr int vbSizable = 2;
inline constexpr int vbFixedDialog = 3;
inline constexpr int vbFixedToolWindow = 4;
inline constexpr int vbSizableToolWindow = 5;

class Form : public ControlHost, public Placement<Form> {
public:
    explicit Form(std::string name);
    ~Form() override;

    const std::string& Name() const { return name_; }

    // `Show`, `Hide`; the statements `Load f` / `Unload f` are forms::Load / forms::Unload.
    void Show(int modal = vbModeless);
    void Hide();
    bool Loaded() const { return loaded_; }
    bool IsShownModal() const { return modal_; }
    // The user closes the form with the title bar's close box (WM_CLOSE, QueryUnload mode 0).
    void CloseBox();

    const std::string& Caption() const { return caption_; }
    void Caption(const std::string& text);
    bool Visible() const;
    void Visible(bool v);
    // Referring to hWnd loads the form, as in the run time.
    win::HWND hWnd();
    win::HWND HostWindow() const override { return hwnd_; }
    bool HostLoaded() const override { return loaded_; }

    // Left, Top, Width, Height: see Placement.
    void Move(long left, std::optional<long> top = {}, std::optional<long> width = {},
              std::optional<long> height = {});
    long ScaleWidth() const;
    long ScaleHeight() const;
    int BorderStyle() const { return borderStyle_; }
    void BorderStyle(int style) { borderStyle_ = style; }
    // Sets the inner size (the designer's client area) by sizing the outer one.
    void ClientSize(long scaleWidth, long scaleHeight);
    StdFont& Font() { return font_; }
    const StdFont& Font() const { return font_; }
    void Font(const StdFont& f) { font_ = f; }
    // The help topic of F1 where no control of the form names one.
    long HelpContextID() const { return helpContextID_; }
    void HelpContextID(long v) { helpContextID_ = v; }
    win::HICON Icon() const { return icon_; }
    void Icon(win::HICON icon);
    // Repaints a shown form at once (the user sees it through the Interaction).
    void Refresh();

    vb::Event<> Initialize;
    vb::Event<> Load;
    vb::Event<> Activate;
    vb::Event<> Deactivate;
    vb::Event<> Resize;
    vb::Event<int&, int> QueryUnload;  // Cancel, UnloadMode
    vb::Event<int&> Unload;            // Cancel
    vb::Event<> Terminate;
    vb::Event<int&, int&> KeyDown;     // with KeyPreview, before the control
    vb::Event<int&> KeyPress;
    vb::Event<int&, int&> KeyUp;

    // The form as text: its caption and state, then its controls in tab order.
    std::string Render() const;

    // --- For the engine ---
    void DoLoad();
    bool DoUnload(int mode);

protected:
    void RaisePreviewKeyDown(int& keyCode, int& shift) override { KeyDown.Raise(keyCode, shift); }
    void RaisePreviewKeyPress(int& keyAscii) override { KeyPress.Raise(keyAscii); }
    void RaisePreviewKeyUp(int& keyCode, int& shift) override { KeyUp.Raise(keyCode, shift); }
    long HostHelpContext() const override { return helpContextID_; }
    const StdFont* HostFont() const override { return &font_; }

private:
    win::LRESULT WindowProc(win::UINT msg, win::WPARAM w, win::LPARAM l);
    void FrameSize(long& dx, long& dy) const;
    void FocusFirst();
    void RestoreFocus();

    std::string name_;
    std::string caption_;
    win::HWND hwnd_ = 0;
    std::uint64_t generation_ = 0;  // of the desktop the window lives on
    bool loaded_ = false;
    bool initialized_ = false;
    bool modal_ = false;
    bool resized_ = false;
    bool unloading_ = false;
    bool moving_ = false;
    int borderStyle_ = vbSizable;
    long helpContextID_ = 0;
    StdFont font_;
    win::HICON icon_ = 0;
    win::HWND previousFocus_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

using FormPtr = std::shared_ptr<Form>;

// The statements `Load` and `Unload`.  Unload returns false when QueryUnload or Unload cancelled.
void Load(Form& form);
bool Unload(Form& form);

}  // namespace forms
