#include "platform/forms/Control.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/forms/ControlHost.h"
#include "platform/vb/Error.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"

namespace forms {

using namespace win;

namespace {
LPARAM PackPoint(float x, float y) {
    const LONG px = static_cast<LONG>(std::floor(x / kTwipsPerPixel));
    const LONG py = static_cast<LONG>(std::floor(y / kTwipsPerPixel));
    return static_cast<LPARAM>((static_cast<std::uint32_t>(py & 0xFFFF) << 16) | static_cast<std::uint32_t>(px & 0xFFFF));
}
float XOf(LPARAM l) { return static_cast<float>(static_cast<std::int16_t>(l & 0xFFFF)) * kTwipsPerPixel; }
float YOf(LPARAM l) { return static_cast<float>(static_cast<std::int16_t>((l >> 16) & 0xFFFF)) * kTwipsPerPixel; }
int ShiftOf(WPARAM w) { return ((w & MK_SHIFT) ? vbShiftMask : 0) | ((w & MK_CONTROL) ? vbCtrlMask : 0); }
WPARAM KeysOf(int shift, int button) {
    return ((shift & vbShiftMask) ? MK_SHIFT : 0) | ((shift & vbCtrlMask) ? MK_CONTROL : 0) |
           ((button & vbLeftButton) ? MK_LBUTTON : 0) | ((button & vbRightButton) ? MK_RBUTTON : 0);
}
// A user's mouse message at (x, y) twips of `own`.  While another window holds the capture (a
// drag that began there), the message goes to it instead, at the same place on the screen.
void SendMouse(HWND own, UINT msg, WPARAM keys, float x, float y) {
    Desktop& d = Desktop::Instance();
    const HWND capture = d.Capture();
    if (!capture || capture == own || !d.IsWindow(capture)) {
        d.Send(own, msg, keys, PackPoint(x, y));
        return;
    }
    const POINT screen = d.ClientToScreen(own, POINT{static_cast<LONG>(std::floor(x / kTwipsPerPixel)),
                                                     static_cast<LONG>(std::floor(y / kTwipsPerPixel))});
    const POINT p = d.ScreenToClient(capture, screen);
    d.Send(capture, msg, keys, PackPoint(static_cast<float>(p.x * kTwipsPerPixel), static_cast<float>(p.y * kTwipsPerPixel)));
}
}  // namespace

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

RenderDetailScope::RenderDetailScope(RenderDetail detail) : previous_(renderDetail) { renderDetail = detail; }

RenderDetailScope::~RenderDetailScope() { renderDetail = previous_; }

Control::Control(std::string typeName, std::string windowClass)
    : Placement(1215, 375), typeName_(std::move(typeName)), windowClass_(std::move(windowClass)) {}

Control::~Control() { DestroyWindow(); }

void Control::Site(ControlHost* host, Control* container, std::string name, int index) {
    host_ = host;
    container_ = container;
    name_ = std::move(name);
    index_ = index;
}

std::string Control::Id() const { return index_ >= 0 ? name_ + "(" + std::to_string(index_) + ")" : name_; }

void Control::CreateWindow() {
    if (hwnd_ || !host_) return;
    Desktop& d = Desktop::Instance();
    d.RegisterClass(windowClass_);
    WindowCreate p;
    p.className = windowClass_;
    p.style = WS_CHILD | (visible_ ? WS_VISIBLE : 0) | (enabled_ ? 0 : WS_DISABLED);
    p.parent = container_ && container_->hWnd() ? container_->hWnd() : host_->HostWindow();
    p.rect = TwipsRect(left_, top_, width_, height_);
    hwnd_ = d.Create(p);
    if (!hwnd_) return;
    generation_ = Desktop::CurrentGeneration();
    std::weak_ptr<Control> weak = weak_from_this();
    d.SetWindowProc(hwnd_, [weak](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (auto self = weak.lock()) return self->WindowProc(m, w, l);
        return DefWindowProcA(h, m, w, l);
    });
    OnWindowCreated();
}

void Control::DestroyWindow() {
    if (!hwnd_) return;
    const HWND h = hwnd_;
    hwnd_ = 0;
    OnWindowDestroyed();
    if (generation_ == Desktop::CurrentGeneration() && Desktop::Existing() && Desktop::Instance().IsWindow(h))
        Desktop::Instance().Destroy(h);
}

void Control::SyncRect() {
    if (!hwnd_ || !Desktop::Instance().IsWindow(hwnd_)) return;
    Desktop::Instance().SetRect(hwnd_, TwipsRect(left_, top_, width_, height_));
}

void Control::Move(long left, std::optional<long> top, std::optional<long> width, std::optional<long> height) {
    if ((width && *width < 0) || (height && *height < 0)) throw vb::Error(kErrInvalidPropertyValue);
    left_ = left;
    if (top) top_ = *top;
    const bool sized = (width && *width != width_) || (height && *height != height_);
    if (width) width_ = *width;
    if (height) height_ = *height;
    SyncRect();
    if (sized && !hwnd_) OnSize();
}

void Control::Visible(bool v) {
    visible_ = v;
    if (hwnd_) Desktop::Instance().Show(hwnd_, v ? SW_SHOWNA : SW_HIDE);
}

bool Control::VisibleInHost() const {
    for (const Control* c = this; c; c = c->container_) {
        if (!c->visible_) return false;
    }
    return true;
}

void Control::Enabled(bool v) {
    enabled_ = v;
    if (hwnd_) Desktop::Instance().Enable(hwnd_, v);
}

void Control::TabIndex(int v) {
    if (v < 0) throw vb::Error(kErrInvalidPropertyValue);
    if (host_)
        host_->SetTabIndex(*this, v);
    else
        tabIndex_ = v;
}

void Control::SetFocus() {
    if (!hwnd_ || !CanHaveFocus() || !enabled_ || !VisibleInHost()) throw vb::Error(vb::kErrInvalidCall);
    Desktop::Instance().SetFocus(hwnd_);
}

void Control::ZOrder(int position) {
    if (position != 0 && position != 1) throw vb::Error(kErrInvalidPropertyValue);
    if (host_) host_->Restack(*this, position == 0);
}

bool Control::HasFocus() const { return hwnd_ && Desktop::Instance().Focus() == hwnd_; }

void Control::OnClick(int button, float, float) {
    if (button == vbLeftButton) Click.Raise();
}

void Control::OnKeyDown(int&, int) {}
void Control::OnChar(int&) {}

LRESULT Control::WindowProc(UINT msg, WPARAM w, LPARAM l) {
    auto keep = shared_from_this();  // a handler may unload the form that owns us
    switch (msg) {
        case WM_SETFOCUS:
            if (host_) host_->NoteFocus(this);
            GotFocus.Raise();
            return 0;
        case WM_KILLFOCUS: LostFocus.Raise(); return 0;
        case WM_KEYDOWN:
            if (host_) host_->TopHost()->DispatchKeyDown(*this, static_cast<int>(w));
            return 0;
        case WM_CHAR:
            if (host_) host_->TopHost()->DispatchChar(*this, static_cast<int>(w));
            return 0;
        case WM_KEYUP:
            if (host_) host_->TopHost()->DispatchKeyUp(*this, static_cast<int>(w));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: {
            if (CanHaveFocus() && enabled_ && !HasFocus() && hwnd_) Desktop::Instance().SetFocus(hwnd_);
            // The control keeps the mouse until the button comes up, so a drag that leaves it
            // still reports its moves and its release here.
            if (hwnd_) Desktop::Instance().SetCapture(hwnd_);
            const int button = msg == WM_LBUTTONDOWN ? vbLeftButton : vbRightButton;
            buttonDown_ = true;
            MouseDown.Raise(button, ShiftOf(w), XOf(l), YOf(l));
            OnMouseDown(button, ShiftOf(w), XOf(l), YOf(l));
            return 0;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: {
            const int button = msg == WM_LBUTTONUP ? vbLeftButton : vbRightButton;
            if (hwnd_ && Desktop::Instance().Capture() == hwnd_) Desktop::Instance().SetCapture(0);
            MouseUp.Raise(button, ShiftOf(w), XOf(l), YOf(l));
            if (std::exchange(buttonDown_, false)) OnClick(button, XOf(l), YOf(l));
            return 0;
        }
        case WM_LBUTTONDBLCLK: OnDblClick(XOf(l), YOf(l)); return 0;
        case WM_MOUSEMOVE: {
            const int button = ((w & MK_LBUTTON) ? vbLeftButton : 0) | ((w & MK_RBUTTON) ? vbRightButton : 0);
            MouseMove.Raise(button, ShiftOf(w), XOf(l), YOf(l));
            return 0;
        }
        case WM_SIZE: OnSize(); return 0;
        default: return DefWindowProcA(hwnd_, msg, w, l);
    }
}

void Control::UserClick() { UserClickAt(static_cast<float>(width_) / 2, static_cast<float>(height_) / 2); }

void Control::UserClickAt(float x, float y, int button, int shift) {
    if (!hwnd_) throw std::logic_error("clicked a control that has no window: " + Id());
    if (!enabled_ || !VisibleInHost()) return;  // a user cannot click it
    const UINT down = button == vbRightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    const UINT up = button == vbRightButton ? WM_RBUTTONUP : WM_LBUTTONUP;
    const HWND h = hwnd_;
    Desktop& d = Desktop::Instance();
    SendMouse(h, down, KeysOf(shift, button), x, y);
    if (d.IsWindow(h)) SendMouse(h, up, KeysOf(shift, 0), x, y);
}

void Control::UserMouseDown(float x, float y, int button, int shift) {
    if (!hwnd_) throw std::logic_error("mouse over a control that has no window: " + Id());
    if (!enabled_ || !VisibleInHost()) return;
    SendMouse(hwnd_, button == vbRightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, KeysOf(shift, button), x, y);
}

void Control::UserMouseUp(float x, float y, int button, int shift) {
    if (!hwnd_) throw std::logic_error("mouse over a control that has no window: " + Id());
    SendMouse(hwnd_, button == vbRightButton ? WM_RBUTTONUP : WM_LBUTTONUP, KeysOf(shift, 0), x, y);
}

void Control::UserDblClickAt(float x, float y, int shift) {
    if (!hwnd_) throw std::logic_error("clicked a control that has no window: " + Id());
    if (!enabled_ || !VisibleInHost()) return;
    UserClickAt(x, y, vbLeftButton, shift);
    const HWND h = hwnd_;
    Desktop& d = Desktop::Instance();
    if (!h || !d.IsWindow(h)) return;
    d.Send(h, WM_LBUTTONDBLCLK, KeysOf(shift, vbLeftButton), PackPoint(x, y));
    if (d.IsWindow(h)) d.Send(h, WM_LBUTTONUP, KeysOf(shift, 0), PackPoint(x, y));
}

void Control::UserMouseMove(float x, float y, int button, int shift) {
    if (!hwnd_) throw std::logic_error("mouse over a control that has no window: " + Id());
    SendMouse(hwnd_, WM_MOUSEMOVE, KeysOf(shift, button), x, y);
}

void Control::UserKey(int vk, int shift) {
    if (!HasFocus()) SetFocus();
    Desktop::Instance().PressKey(vk, shift);
}

void Control::UserType(const std::string& text) {
    if (!HasFocus()) SetFocus();
    Desktop::Instance().TypeText(text);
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
    std::snprintf(buf, sizeof buf, "&H%lX", static_cast<unsigned long>(color) & 0xFFFFFFFFul);
    return buf;
}

}  // namespace forms
