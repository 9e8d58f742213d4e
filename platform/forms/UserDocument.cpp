#include "platform/forms/UserDocument.h"

#include "platform/forms/Control.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"

namespace forms {

using namespace win;

UserDocument::UserDocument(std::string name) : name_(std::move(name)) {}

UserDocument::~UserDocument() {
    *alive_ = false;
    if (hwnd_ && generation_ == Desktop::CurrentGeneration() && Desktop::Existing() &&
        Desktop::Instance().IsWindow(hwnd_)) {
        DestroyControlWindows();
        Desktop::Instance().Destroy(hwnd_);
    }
}

void UserDocument::Create(HWND parent) {
    if (hwnd_) return;
    Desktop& d = Desktop::Instance();
    d.RegisterClass("ThunderDocumentDC");
    WindowCreate p;
    p.className = "ThunderDocumentDC";
    p.style = WS_CHILD | WS_VISIBLE;
    p.parent = parent;
    RECT area{0, 0, 300, 200};
    if (parent && d.IsWindow(parent)) {
        const RECT pr = d.Rect(parent);
        area = RECT{0, 0, pr.right - pr.left, pr.bottom - pr.top};
    }
    p.rect = area;
    hwnd_ = d.Create(p);
    generation_ = Desktop::CurrentGeneration();
    if (!hwnd_) throw std::logic_error("the user document window could not be made");
    width_ = (area.right - area.left) * kTwipsPerPixel;
    height_ = (area.bottom - area.top) * kTwipsPerPixel;
    std::weak_ptr<bool> alive = alive_;
    d.SetWindowProc(hwnd_, [this, alive](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (alive.expired()) return DefWindowProcA(h, m, w, l);
        return WindowProc(m, w, l);
    });
    Initialize.Raise();
    CreateControlWindows();
    Resize.Raise();
    wasVisible_ = d.IsVisible(hwnd_);
    if (wasVisible_) Show.Raise();
}

void UserDocument::Destroy() {
    if (!hwnd_) return;
    if (wasVisible_) Hide.Raise();
    DestroyControlWindows();
    const HWND h = hwnd_;
    hwnd_ = 0;
    if (Desktop::Instance().IsWindow(h)) Desktop::Instance().Destroy(h);
    Terminate.Raise();
}

void UserDocument::Move(long left, long top, long width, long height) {
    if (width < 0 || height < 0) throw vb::Error(kErrInvalidPropertyValue);
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (hwnd_) PlaceHostWindow(hwnd_, moving_, left, top, width, height);
}

LRESULT UserDocument::WindowProc(UINT msg, WPARAM w, LPARAM l) {
    switch (msg) {
        case WM_SIZE:
            if (!moving_) {
                const RECT r = Desktop::Instance().Rect(hwnd_);
                width_ = (r.right - r.left) * kTwipsPerPixel;
                height_ = (r.bottom - r.top) * kTwipsPerPixel;
            }
            Resize.Raise();
            return 0;
        case WM_SHOWWINDOW: {
            const bool visible = w != 0;
            if (visible != wasVisible_) {
                wasVisible_ = visible;
                if (visible)
                    Show.Raise();
                else
                    Hide.Raise();
            }
            return 0;
        }
        default: return DefWindowProcA(hwnd_, msg, w, l);
    }
}

std::string UserDocument::Render() const { return name_ + " UserDocument\n" + RenderControls(2); }

}  // namespace forms
