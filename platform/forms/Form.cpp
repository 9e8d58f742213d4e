/*
 * Makes a form a top-level window on ControlHost: its place and size are kept in twips, its window
 * is made on first need by DoLoad, and it is torn down by DoUnload or the destructor. Show loads
 * if needed, shows the window, raises the first Resize and focuses the first control, and for a
 * modal Show runs the interaction's modal loop. The window procedure turns WM_SIZE and WM_MOVE
 * back into twips unless the form is placing its own window, and turns WM_CLOSE into an unload.
 * alive_ lets callbacks and guards see that the form is gone.
 */
#include "platform/forms/Form.h"

#include "platform/forms/Interaction.h"
#include "platform/vb/Error.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"

namespace forms {

namespace {
constexpr const char* kFormClass = "ThunderFormDC";
}

Form::Form(std::string name) : Placement(4800, 3600), name_(std::move(name)), caption_(name_) {}

Form::~Form() {
    *alive_ = false;
    Terminate.Raise();
    if (hwnd_ && generation_ == win::Desktop::CurrentGeneration() && win::Desktop::Existing() &&
        win::Desktop::Instance().IsWindow(hwnd_)) {
        DestroyControlWindows();
        win::Desktop::Instance().Destroy(hwnd_);
    }
}

void Form::FrameSize(long& dx, long& dy) const {
    // This desktop's window frames: a sizable frame is 4 pixels a side under a 19-pixel caption;
    // fixed frames are 3 pixels; tool windows have a 15-pixel caption.
    switch (borderStyle_) {
        // Twips for the whole frame, both sides in dx and caption plus both borders in dy. At 15
        // twips a pixel, a sizable frame gives 8*15 = 120 and (19+8)*15 = 405.
        case vbBSNone: dx = 0; dy = 0; break;
        case vbFixedSingle:
        case vbFixedDialog: dx = 90; dy = 375; break;
        case vbFixedToolWindow: dx = 90; dy = 315; break;
        case vbSizableToolWindow: dx = 120; dy = 345; break;
        default: dx = 120; dy = 405; break;
    }
}

long Form::ScaleWidth() const {
    long dx, dy;
    FrameSize(dx, dy);
    // Clamped so that a form smaller than its frame reports 0.
    return std::max(0L, width_ - dx);
}

long Form::ScaleHeight() const {
    long dx, dy;
    FrameSize(dx, dy);
    return std::max(0L, height_ - dy);
}

void Form::ClientSize(long scaleWidth, long scaleHeight) {
    long dx, dy;
    FrameSize(dx, dy);
    // The frame is added back: a sizable form asked for 3000 x 2000 inside becomes 3120 x 2405.
    Move(left_, top_, scaleWidth + dx, scaleHeight + dy);
}

void Form::Caption(const std::string& text) {
    caption_ = text;
    if (hwnd_) win::Desktop::Instance().SetCaption(hwnd_, text);
}

void Form::Icon(win::HICON icon) {
    icon_ = icon;
    if (hwnd_) win::Desktop::Instance().SetIcon(hwnd_, win::ICON_SMALL, icon);
}

win::HWND Form::hWnd() {
    // Reading the handle of an unloaded form loads it, raising Initialize (the first time) and
    // Load.
    if (!loaded_) DoLoad();
    return hwnd_;
}

bool Form::Visible() const {
    // Read from the window's style, so a window hidden by other code counts as hidden.
    return loaded_ && hwnd_ && (win::GetWindowLongA(hwnd_, win::GWL_STYLE) & win::WS_VISIBLE) != 0;
}

void Form::Visible(bool v) {
    if (v)
        Show(vbModeless);
    else
        Hide();
}

void Form::Move(long left, std::optional<long> top, std::optional<long> width, std::optional<long> height) {
    // Checked before any field is set, so a refused size changes nothing.
    if ((width && *width < 0) || (height && *height < 0)) throw vb::Error(kErrInvalidPropertyValue);
    left_ = left;
    if (top) top_ = *top;
    if (width) width_ = *width;
    if (height) height_ = *height;
    // Our own twips stand; only a size that comes from outside (a user, MoveWindow) is read back.
    if (hwnd_) PlaceHostWindow(hwnd_, moving_, left_, top_, width_, height_);
}

void Form::DoLoad() {
    if (loaded_) return;
    // Initialize is raised once per object; a load after an unload raises only Load.
    if (!initialized_) {
        initialized_ = true;
        Initialize.Raise();
    }
    win::Desktop& d = win::Desktop::Instance();
    d.RegisterClass(kFormClass);
    win::WindowCreate p;
    p.className = kFormClass;
    p.caption = caption_;
    p.style =
        borderStyle_ == vbBSNone ? win::WS_POPUP : (win::WS_CAPTION | win::WS_SYSMENU | win::WS_CLIPCHILDREN);
    p.rect = win::TwipsRect(left_, top_, width_, height_);
    hwnd_ = d.Create(p);
    // Remembers which desktop made the window, so later teardown skips handles of a desktop that
    // has been replaced since.
    generation_ = win::Desktop::CurrentGeneration();
    if (!hwnd_) throw std::logic_error("the form window could not be made");
    d.SetIcon(hwnd_, win::ICON_SMALL, icon_);
    // A weak reference: once the form is destroyed, the procedure falls back to default handling
    // without touching this.
    std::weak_ptr<bool> alive = alive_;
    d.SetWindowProc(hwnd_,
                    [this, alive](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
                        if (alive.expired()) return win::DefWindowProcA(h, m, w, l);
                        return WindowProc(m, w, l);
                    });
    // Set before the controls get windows and Load runs, so handlers see a loaded form. resized_
    // is reset so the next Show raises Resize again.
    loaded_ = true;
    resized_ = false;
    CreateControlWindows();
    Load.Raise();
}

bool Form::DoUnload(int mode) {
    // Already unloaded, or an unload under way (a WM_CLOSE from Hide, say), counts as done without
    // raising the events again.
    if (!loaded_ || unloading_) return true;
    int cancel = 0;
    QueryUnload.Raise(cancel, mode);
    // A cancel from QueryUnload or Unload returns false and leaves the form loaded.
    if (cancel) return false;
    Unload.Raise(cancel);
    if (cancel) return false;
    unloading_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{unloading_};
    Hide();
    DestroyControlWindows();
    const win::HWND h = hwnd_;
    // Cleared before Destroy, so the form's state already reads unloaded while its window goes.
    hwnd_ = 0;
    loaded_ = false;
    modal_ = false;
    if (generation_ == win::Desktop::CurrentGeneration() && win::Desktop::Instance().IsWindow(h))
        win::Desktop::Instance().Destroy(h);
    return true;
}

void Form::FocusFirst() {
    win::Desktop& d = win::Desktop::Instance();
    if (Control* first = FirstInTabOrder())
        d.SetFocus(first->hWnd());
    else
        d.SetFocus(hwnd_);
}

void Form::RestoreFocus() {
    win::Desktop& d = win::Desktop::Instance();
    // Acts only while the focus is inside this form. It gives the focus back to the window that
    // had it before Show, unless that window is gone or lies inside this form.
    if (!hwnd_ || !d.Focus() || !d.IsAncestor(hwnd_, d.Focus())) return;
    if (previousFocus_ && d.IsWindow(previousFocus_) && !d.IsAncestor(hwnd_, previousFocus_)) d.SetFocus(previousFocus_);
}

void Form::Show(int modal) {
    // A modal Show of a form already visible modelessly raises 400.
    if (modal == vbModal && Visible() && !modal_) throw vb::Error(400, "Form already displayed; can't show modally");
    if (!loaded_) DoLoad();
    // A Load handler may unload the form again.
    if (!loaded_) return;
    win::Desktop& d = win::Desktop::Instance();
    const bool wasVisible = Visible();
    if (!wasVisible) {
        // Recorded only when the form becomes visible, for RestoreFocus at Hide.
        previousFocus_ = d.Focus();
        d.Show(hwnd_, win::SW_SHOW);
        if (!resized_) {
            resized_ = true;
            Resize.Raise();
        }
        // A Resize handler may unload the form as well.
        if (!loaded_) return;
        FocusFirst();
    }
    if (modal != vbModal) return;
    // A modal window takes the mouse from whatever held it (a press that opened this form).
    if (win::Desktop::Instance().Capture()) win::Desktop::Instance().SetCapture(0);
    modal_ = true;
    std::weak_ptr<bool> alive = alive_;
    struct Done {
        Form* form;
        std::weak_ptr<bool> alive;
        ~Done() {
            if (!alive.expired()) form->modal_ = false;
        }
    } done{this, alive};
    CurrentInteraction().RunModal(*this);
}

void Form::Refresh() {
    if (loaded_ && Visible()) CurrentInteraction().Repaint(*this);
}

void Form::Hide() {
    if (!loaded_ || !hwnd_) return;
    RestoreFocus();
    win::Desktop::Instance().Show(hwnd_, win::SW_HIDE);
}

void Form::CloseBox() {
    if (hwnd_) win::Desktop::Instance().Send(hwnd_, win::WM_CLOSE, 0, 0);
}

win::LRESULT Form::WindowProc(win::UINT msg, win::WPARAM w, win::LPARAM l) {
    switch (msg) {
        // DefWindowProc is not called, so an unload cancelled by a handler leaves the window open.
        case win::WM_CLOSE: DoUnload(vbFormControlMenu); return 0;
        case win::WM_SIZE: {
            const win::RECT r = win::Desktop::Instance().Rect(hwnd_);
            // A minimize keeps the twips and raises no Resize.
            if (w != win::SIZE_MINIMIZED) {
                if (!moving_) {
                    width_ = (r.right - r.left) * win::kTwipsPerPixel;
                    height_ = (r.bottom - r.top) * win::kTwipsPerPixel;
                }
                // Until the first Show, Resize is held back; Show raises the first one.
                if (resized_ || Visible()) {
                    resized_ = true;
                    Resize.Raise();
                }
            }
            return 0;
        }
        case win::WM_MOVE:
            if (!moving_) {
                const win::RECT r = win::Desktop::Instance().Rect(hwnd_);
                left_ = r.left * win::kTwipsPerPixel;
                top_ = r.top * win::kTwipsPerPixel;
            }
            return 0;
        case win::WM_LBUTTONDOWN:
        case win::WM_RBUTTONDOWN: ActivateOnClick(); return 0;
        case win::WM_ACTIVATE:
            if (w == win::WA_INACTIVE)
                Deactivate.Raise();
            else
                Activate.Raise();
            return 0;
        default: return win::DefWindowProcA(hwnd_, msg, w, l);
    }
}

std::string Form::Render() const {
    // One line of name, quoted caption and state, then the controls indented by 2.
    std::string out = name_ + " Form: " + Quote(caption_);
    if (!loaded_) out += " unloaded";
    else if (!Visible()) out += " hidden";
    if (modal_) out += " modal";
    out += "\n";
    return out + RenderControls(2);
}

void Load(Form& form) { form.DoLoad(); }
// vbFormCode reaches QueryUnload as the reason; false means a handler cancelled.
bool Unload(Form& form) { return form.DoUnload(vbFormCode); }

}  // namespace forms
