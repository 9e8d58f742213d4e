/*
 * Manages a user document's window inside a parent the caller gives. Create makes the window at
 * the parent's size, hooks WindowProc, and raises Initialize, Resize and Show. Destroy raises
 * Hide, tears the windows down and raises Terminate. The window procedure holds the alive_ flag
 * only weakly, so messages that arrive after the object is gone skip it.
 */
#include "platform/forms/UserDocument.h"

#include "platform/forms/Control.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"

namespace forms {

UserDocument::UserDocument(std::string name) : name_(std::move(name)) {}

UserDocument::~UserDocument() {
    *alive_ = false;
    // The window is destroyed only if it still exists on the desktop generation it was made on. No
    // Hide or Terminate is raised here.
    if (hwnd_ && generation_ == win::Desktop::CurrentGeneration() && win::Desktop::Existing() &&
        win::Desktop::Instance().IsWindow(hwnd_)) {
        DestroyControlWindows();
        win::Desktop::Instance().Destroy(hwnd_);
    }
}

void UserDocument::Create(win::HWND parent) {
    // Create does nothing while a window already exists.
    if (hwnd_) return;
    win::Desktop& d = win::Desktop::Instance();
    d.RegisterClass("ThunderDocumentDC");
    win::WindowCreate p;
    p.className = "ThunderDocumentDC";
    p.style = win::WS_CHILD | win::WS_VISIBLE;
    p.parent = parent;
    // Without a usable parent the window is 300 by 200 pixels.
    win::RECT area{0, 0, 300, 200};
    if (parent && d.IsWindow(parent)) {
        const win::RECT pr = d.Rect(parent);
        area = win::RECT{0, 0, pr.right - pr.left, pr.bottom - pr.top};
    }
    p.rect = area;
    hwnd_ = d.Create(p);
    generation_ = win::Desktop::CurrentGeneration();
    if (!hwnd_) throw std::logic_error("the user document window could not be made");
    // Sizes are kept in twips, as pixels times kTwipsPerPixel.
    width_ = (area.right - area.left) * win::kTwipsPerPixel;
    height_ = (area.bottom - area.top) * win::kTwipsPerPixel;
    std::weak_ptr<bool> alive = alive_;
    d.SetWindowProc(hwnd_,
                    [this, alive](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
                        // Once the document is destroyed the flag expires, and messages go to the
                        // default procedure rather than through this.
                        if (alive.expired()) return win::DefWindowProcA(h, m, w, l);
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
    // Hide is raised only if the window was last seen visible.
    if (wasVisible_) Hide.Raise();
    DestroyControlWindows();
    const win::HWND h = hwnd_;
    hwnd_ = 0;
    if (win::Desktop::Instance().IsWindow(h)) win::Desktop::Instance().Destroy(h);
    Terminate.Raise();
}

void UserDocument::Move(long left, long top, long width, long height) {
    if (width < 0 || height < 0) throw vb::Error(kErrInvalidPropertyValue);
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // The stored bounds change even without a window; the window is placed only when one exists.
    if (hwnd_) PlaceHostWindow(hwnd_, moving_, left, top, width, height);
}

win::LRESULT UserDocument::WindowProc(win::UINT msg, win::WPARAM w, win::LPARAM l) {
    switch (msg) {
        case win::WM_SIZE:
            // While moving_ is set, the size just stored by Move is kept; otherwise it is read
            // back from the window's rectangle.
            if (!moving_) {
                const win::RECT r = win::Desktop::Instance().Rect(hwnd_);
                width_ = (r.right - r.left) * win::kTwipsPerPixel;
                height_ = (r.bottom - r.top) * win::kTwipsPerPixel;
            }
            Resize.Raise();
            return 0;
        case win::WM_SHOWWINDOW: {
            const bool visible = w != 0;
            // Show and Hide fire only on a real change from the visibility recorded at Create or
            // by the last such message.
            if (visible != wasVisible_) {
                wasVisible_ = visible;
                if (visible)
                    Show.Raise();
                else
                    Hide.Raise();
            }
            return 0;
        }
        default: return win::DefWindowProcA(hwnd_, msg, w, l);
    }
}

std::string UserDocument::Render() const { return name_ + " UserDocument\n" + RenderControls(2); }

}  // namespace forms
