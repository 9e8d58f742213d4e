/*
 * Gives each control a window on the desktop and turns that window's messages into events.
 * CreateWindow creates a child window under the container's or host's window and routes its
 * messages to WindowProc, which raises the shared events and calls the virtual hooks subclasses
 * override; keys go to the top host first. The User* methods send the messages a person would
 * cause, through helpers that pack twips as pixels and follow the mouse capture.
 */
#include "platform/forms/Control.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/forms/ControlHost.h"
#include "platform/vb/Error.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"

namespace forms {

namespace {
// Twips become whole pixels by flooring, x in the low 16 bits and y in the high 16; half a pixel
// left of the control floors to -1 and packs as 0xFFFF.
win::LPARAM PackPoint(float x, float y) {
    const win::LONG px = static_cast<win::LONG>(std::floor(x / win::kTwipsPerPixel));
    const win::LONG py = static_cast<win::LONG>(std::floor(y / win::kTwipsPerPixel));
    return static_cast<win::LPARAM>((static_cast<std::uint32_t>(py & 0xFFFF) << 16) |
                                    static_cast<std::uint32_t>(px & 0xFFFF));
}
// The int16 cast sign-extends, so 0xFFFF reads back as -1 pixel, not 65535.
float XOf(win::LPARAM l) {
    return static_cast<float>(static_cast<std::int16_t>(l & 0xFFFF)) * win::kTwipsPerPixel;
}
float YOf(win::LPARAM l) {
    return static_cast<float>(static_cast<std::int16_t>((l >> 16) & 0xFFFF)) * win::kTwipsPerPixel;
}
int ShiftOf(win::WPARAM w) {
    return ((w & win::MK_SHIFT) ? win::vbShiftMask : 0) | ((w & win::MK_CONTROL) ? win::vbCtrlMask : 0);
}
// Releases pass button 0, so an up message carries no button flag.
win::WPARAM KeysOf(int shift, int button) {
    return ((shift & win::vbShiftMask) ? win::MK_SHIFT : 0) |
           ((shift & win::vbCtrlMask) ? win::MK_CONTROL : 0) |
           ((button & win::vbLeftButton) ? win::MK_LBUTTON : 0) |
           ((button & win::vbRightButton) ? win::MK_RBUTTON : 0);
}
// A user's mouse message at (x, y) twips of `own`.  While another window holds the capture (a
// drag that began there), the message goes to it instead, at the same place on the screen.
void SendMouse(win::HWND own, win::UINT msg, win::WPARAM keys, float x, float y) {
    win::Desktop& d = win::Desktop::Instance();
    const win::HWND capture = d.Capture();
    // A capture handle that no longer names a window is ignored, as is capture held by this
    // control.
    if (!capture || capture == own || !d.IsWindow(capture)) {
        d.Send(own, msg, keys, PackPoint(x, y));
        return;
    }
    // The point goes through screen coordinates so the capturing window gets it relative to its
    // own client area.
    const win::POINT screen =
        d.ClientToScreen(own, win::POINT{static_cast<win::LONG>(std::floor(x / win::kTwipsPerPixel)),
                                         static_cast<win::LONG>(std::floor(y / win::kTwipsPerPixel))});
    const win::POINT p = d.ScreenToClient(capture, screen);
    d.Send(capture, msg, keys,
           PackPoint(static_cast<float>(p.x * win::kTwipsPerPixel),
                     static_cast<float>(p.y * win::kTwipsPerPixel)));
}
}  // namespace

// Only CR, LF and tab are escaped; quotes and backslashes pass through unchanged.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out + "\"";
}

namespace {
RenderDetail renderDetail = RenderDetail::Full;
}  // namespace

RenderDetail CurrentRenderDetail() { return renderDetail; }

// The previous level is saved before it is overwritten, so nested scopes restore each level in
// reverse order.
RenderDetailScope::RenderDetailScope(RenderDetail detail) : previous_(renderDetail) { renderDetail = detail; }

RenderDetailScope::~RenderDetailScope() { renderDetail = previous_; }

Control::Control(std::string typeName, std::string windowClass)
    : Placement(1215, 375), typeName_(std::move(typeName)), windowClass_(std::move(windowClass)) {}

Control::~Control() { DestroyWindow(); }

// Only records the place; CreateWindow later reads it to pick the parent.
void Control::Site(ControlHost* host, Control* container, std::string name, int index) {
    host_ = host;
    container_ = container;
    name_ = std::move(name);
    index_ = index;
}

std::string Control::Id() const { return index_ >= 0 ? name_ + "(" + std::to_string(index_) + ")" : name_; }

void Control::CreateWindow() {
    if (hwnd_ || !host_) return;
    win::Desktop& d = win::Desktop::Instance();
    d.RegisterClass(windowClass_);
    win::WindowCreate p;
    p.className = windowClass_;
    p.style = win::WS_CHILD | (visible_ ? win::WS_VISIBLE : 0) | (enabled_ ? 0 : win::WS_DISABLED);
    // A container's window must already exist for the child to nest in it; otherwise the child
    // goes on the host's window.
    p.parent = container_ && container_->hWnd() ? container_->hWnd() : host_->HostWindow();
    p.rect = win::TwipsRect(left_, top_, width_, height_);
    hwnd_ = d.Create(p);
    if (!hwnd_) return;
    // Remembers which desktop made the window, so DestroyWindow leaves alone a handle from an
    // earlier desktop.
    generation_ = win::Desktop::CurrentGeneration();
    // The weak pointer keeps the window from owning the control; once the control is gone, or if
    // no shared_ptr ever held it (weak_from_this is then empty), messages go to the default
    // procedure.
    std::weak_ptr<Control> weak = weak_from_this();
    d.SetWindowProc(hwnd_, [weak](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
        if (auto self = weak.lock()) return self->WindowProc(m, w, l);
        return win::DefWindowProcA(h, m, w, l);
    });
    OnWindowCreated();
}

void Control::DestroyWindow() {
    if (!hwnd_) return;
    const win::HWND h = hwnd_;
    // The handle is cleared first, so a re-entrant call during teardown returns at once.
    hwnd_ = 0;
    OnWindowDestroyed();
    if (generation_ == win::Desktop::CurrentGeneration() && win::Desktop::Existing() &&
        win::Desktop::Instance().IsWindow(h))
        win::Desktop::Instance().Destroy(h);
}

void Control::SyncRect() {
    if (!hwnd_ || !win::Desktop::Instance().IsWindow(hwnd_)) return;
    win::Desktop::Instance().SetRect(hwnd_, win::TwipsRect(left_, top_, width_, height_));
}

void Control::Move(long left, std::optional<long> top, std::optional<long> width, std::optional<long> height) {
    // Sizes are checked before anything is assigned, so an error leaves the control where it was.
    if ((width && *width < 0) || (height && *height < 0)) throw vb::Error(kErrInvalidPropertyValue);
    left_ = left;
    if (top) top_ = *top;
    // Sending the current width again counts as no resize.
    const bool sized = (width && *width != width_) || (height && *height != height_);
    if (width) width_ = *width;
    if (height) height_ = *height;
    SyncRect();
    // With a window, only the WM_SIZE case in WindowProc calls OnSize.
    if (sized && !hwnd_) OnSize();
}

void Control::Visible(bool v) {
    visible_ = v;
    if (hwnd_) win::Desktop::Instance().Show(hwnd_, v ? win::SW_SHOWNA : win::SW_HIDE);
}

bool Control::VisibleInHost() const {
    // Walks up the container chain; the host is not a Control, so a hidden form does not count.
    for (const Control* c = this; c; c = c->container_) {
        if (!c->visible_) return false;
    }
    return true;
}

void Control::Enabled(bool v) {
    enabled_ = v;
    if (hwnd_) win::Desktop::Instance().Enable(hwnd_, v);
}

void Control::TabIndex(int v) {
    if (v < 0) throw vb::Error(kErrInvalidPropertyValue);
    if (host_)
        host_->SetTabIndex(*this, v);
    else
        tabIndex_ = v;
}

void Control::SetFocus() {
    // Error 5 when the control has no window, cannot take focus, is disabled, or sits in a hidden
    // container.
    if (!hwnd_ || !CanHaveFocus() || !enabled_ || !VisibleInHost()) throw vb::Error(vb::kErrInvalidCall);
    win::Desktop::Instance().SetFocus(hwnd_);
}

void Control::ZOrder(int position) {
    if (position != 0 && position != 1) throw vb::Error(kErrInvalidPropertyValue);
    if (host_) host_->Restack(*this, position == 0);
}

bool Control::HasFocus() const { return hwnd_ && win::Desktop::Instance().Focus() == hwnd_; }

void Control::OnClick(int button, float, float) {
    if (button == win::vbLeftButton) Click.Raise();
}

void Control::OnKeyDown(int&, int) {}
void Control::OnChar(int&) {}

win::LRESULT Control::WindowProc(win::UINT msg, win::WPARAM w, win::LPARAM l) {
    auto keep = shared_from_this();  // a handler may unload the form that owns us
    switch (msg) {
        case win::WM_SETFOCUS:
            if (host_) host_->NoteFocus(this);
            GotFocus.Raise();
            return 0;
        case win::WM_KILLFOCUS: LostFocus.Raise(); return 0;
        case win::WM_KEYDOWN:
            // Keys are not handled here: the top host dispatches them, even for a control in a
            // nested host.
            if (host_) host_->TopHost()->DispatchKeyDown(*this, static_cast<int>(w));
            return 0;
        case win::WM_CHAR:
            if (host_) host_->TopHost()->DispatchChar(*this, static_cast<int>(w));
            return 0;
        case win::WM_KEYUP:
            if (host_) host_->TopHost()->DispatchKeyUp(*this, static_cast<int>(w));
            return 0;
        case win::WM_LBUTTONDOWN:
        case win::WM_RBUTTONDOWN: {
            // A focusable, enabled control takes the focus on a press; one that cannot take focus
            // asks its host to activate, and a disabled one does neither.
            if (CanHaveFocus() && enabled_ && !HasFocus() && hwnd_) win::Desktop::Instance().SetFocus(hwnd_);
            else if (!CanHaveFocus() && host_) host_->ActivateOnClick();
            // The control keeps the mouse until the button comes up, so a drag that leaves it
            // still reports its moves and its release here.
            if (hwnd_) win::Desktop::Instance().SetCapture(hwnd_);
            const int button = msg == win::WM_LBUTTONDOWN ? win::vbLeftButton : win::vbRightButton;
            // Marks that this control saw the press, so only its own release makes a click.
            buttonDown_ = true;
            MouseDown.Raise(button, ShiftOf(w), XOf(l), YOf(l));
            OnMouseDown(button, ShiftOf(w), XOf(l), YOf(l));
            return 0;
        }
        case win::WM_LBUTTONUP:
        case win::WM_RBUTTONUP: {
            const int button = msg == win::WM_LBUTTONUP ? win::vbLeftButton : win::vbRightButton;
            if (hwnd_ && win::Desktop::Instance().Capture() == hwnd_) win::Desktop::Instance().SetCapture(0);
            MouseUp.Raise(button, ShiftOf(w), XOf(l), YOf(l));
            // exchange reads and clears the flag at once: one Click per press, none for a release
            // whose press went elsewhere or came as a double-click message.
            if (std::exchange(buttonDown_, false)) OnClick(button, XOf(l), YOf(l));
            return 0;
        }
        case win::WM_LBUTTONDBLCLK: OnDblClick(XOf(l), YOf(l)); return 0;
        case win::WM_MOUSEMOVE: {
            // The button state of a move comes from the message's key flags, so both buttons can
            // show at once.
            const int button = ((w & win::MK_LBUTTON) ? win::vbLeftButton : 0) |
                               ((w & win::MK_RBUTTON) ? win::vbRightButton : 0);
            MouseMove.Raise(button, ShiftOf(w), XOf(l), YOf(l));
            return 0;
        }
        case win::WM_SIZE: OnSize(); return 0;
        default: return win::DefWindowProcA(hwnd_, msg, w, l);
    }
}

void Control::UserClick() { UserClickAt(static_cast<float>(width_) / 2, static_cast<float>(height_) / 2); }

void Control::UserClickAt(float x, float y, int button, int shift) {
    if (!hwnd_) throw std::logic_error("clicked a control that has no window: " + Id());
    // A missing window is a programming error, but a disabled or hidden control just ignores the
    // click.
    if (!enabled_ || !VisibleInHost()) return;  // a user cannot click it
    const win::UINT down = button == win::vbRightButton ? win::WM_RBUTTONDOWN : win::WM_LBUTTONDOWN;
    const win::UINT up = button == win::vbRightButton ? win::WM_RBUTTONUP : win::WM_LBUTTONUP;
    const win::HWND h = hwnd_;
    win::Desktop& d = win::Desktop::Instance();
    SendMouse(h, down, KeysOf(shift, button), x, y);
    // A MouseDown handler may destroy the window (unloading the form), so the release is sent only
    // if it still exists.
    if (d.IsWindow(h)) SendMouse(h, up, KeysOf(shift, 0), x, y);
}

void Control::UserMouseDown(float x, float y, int button, int shift) {
    if (!hwnd_) throw std::logic_error("mouse over a control that has no window: " + Id());
    if (!enabled_ || !VisibleInHost()) return;
    SendMouse(hwnd_, button == win::vbRightButton ? win::WM_RBUTTONDOWN : win::WM_LBUTTONDOWN,
              KeysOf(shift, button), x, y);
}

void Control::UserMouseUp(float x, float y, int button, int shift) {
    if (!hwnd_) throw std::logic_error("mouse over a control that has no window: " + Id());
    // No enabled or visible check here, so a release is always sent and a drag can end.
    SendMouse(hwnd_, button == win::vbRightButton ? win::WM_RBUTTONUP : win::WM_LBUTTONUP, KeysOf(shift, 0),
              x, y);
}

void Control::UserDblClickAt(float x, float y, int shift) {
    if (!hwnd_) throw std::logic_error("clicked a control that has no window: " + Id());
    if (!enabled_ || !VisibleInHost()) return;
    // Follows a real double click: down, up, double-click, up; the double-click message sets no
    // press flag, so Click fires once.
    UserClickAt(x, y, win::vbLeftButton, shift);
    const win::HWND h = hwnd_;
    win::Desktop& d = win::Desktop::Instance();
    if (!h || !d.IsWindow(h)) return;
    // Sent straight to this window, not through SendMouse, so capture does not redirect it.
    d.Send(h, win::WM_LBUTTONDBLCLK, KeysOf(shift, win::vbLeftButton), PackPoint(x, y));
    if (d.IsWindow(h)) d.Send(h, win::WM_LBUTTONUP, KeysOf(shift, 0), PackPoint(x, y));
}

void Control::UserMouseMove(float x, float y, int button, int shift) {
    if (!hwnd_) throw std::logic_error("mouse over a control that has no window: " + Id());
    SendMouse(hwnd_, win::WM_MOUSEMOVE, KeysOf(shift, button), x, y);
}

void Control::UserKey(int vk, int shift) {
    // SetFocus raises error 5 when the control cannot take the focus, so the key is never pressed
    // elsewhere.
    if (!HasFocus()) SetFocus();
    win::Desktop::Instance().PressKey(vk, shift);
}

void Control::UserType(const std::string& text) {
    if (!HasFocus()) SetFocus();
    win::Desktop::Instance().TypeText(text);
}

std::string Control::RenderStates() const {
    std::string s;
    if (!visible_) s += " hidden";
    if (!enabled_) s += " disabled";
    if (HasFocus()) s += " focused";
    return s;
}

std::string Control::Render(int indent) const {
    const std::string value = RenderValue();
    std::string out = Indent(indent);
    if (!name_.empty()) out += Id() + " ";
    out += typeName_;
    if (!value.empty()) out += ": " + value;
    return out + RenderStates() + "\n";
}

std::string ColorText(long color) {
    char buf[16];
    // Masked to 32 bits so a negative long prints as its 32-bit pattern: -1 gives "&HFFFFFFFF",
    // 255 gives "&HFF".
    std::snprintf(buf, sizeof buf, "&H%lX", static_cast<unsigned long>(color) & 0xFFFFFFFFul);
    return buf;
}

}  // namespace forms
