/*
 * Hosts one tool window in either of two frames: a docked IDE tool window holding a user document,
 * or a floating window of the IDE's tool-window class into which a loaded form is reparented. The
 * constructor reads the stored style, and CreateWindows builds both hosts, waits for the IDE
 * window the floating frame needs and docks when none appears. Show, Hide, SetFocus and Visible
 * act on the frame the style picks, while Current reports which host was shown last. ChangeStyle
 * and StoreStyle keep the style in the settings under the window's caption.
 */
#include "shared/ToolFrame.h"

#include <limits>

#include "globals/CGlobals.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/UserDocument.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/Window.h"
#include "platform/vbide/model/Windows.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"
#include "shared/SettingsApp.h"
#include "shared/ToolHost.h"

namespace shared {

namespace {

constexpr win::LONG kExStyleMdi = 0x140;
constexpr win::LONG kExStyleSdi = 0x100;
constexpr win::LONG kStyleMdi = 0x46CF0000;
constexpr win::LONG kStyleSdi = static_cast<win::LONG>(0x86CF0000);
// A stored rectangle smaller than this (in pixels) would leave a window nobody can see or grab.
constexpr long kMinWidth = 60;
constexpr long kMinHeight = 40;

using vb::Need;

}  // namespace

ToolFrame::ToolFrame(const ToolFrameRow& row, ToolFrameOwner& owner) : row_(row), owner_(owner) {
    // A stored value that is not a number is skipped, leaving the style as it was.
    vb::ResumeNext([&] { style_ = vb::CLng(Setting(row_.caption, "WindowStyle", "0")); });
}

// The weak copies taken in CreateWindows and FindParentWindow watch this flag's lifetime while
// DoEvents lets other code run, this destructor included.
ToolFrame::~ToolFrame() { *alive_ = false; }

std::string ToolFrame::Setting(const std::string& section, const std::string& key, const std::string& def) const {
    return registry::GetSetting(kApp, section, key, def);
}

bool ToolFrame::CreateWindows(const std::shared_ptr<vbide::AddIn>& addIn) {
    // A new creation clears the flag that DestroyWindows sets, so the parent search does not stop
    // at once.
    destroyed_ = false;
    vb::ResumeNext([&] {
        std::shared_ptr<forms::UserDocument> document;
        dockedWindow_ = Need(Need(oG_).VBInstance()).Windows()->CreateToolWindow(
            addIn, row_.documentProgId, row_.caption, row_.positionGuid, document);
        document_ = document;
    });
    // Only a host that is a ToolHost gets the global object.
    if (auto host = std::dynamic_pointer_cast<ToolHost>(document_)) vb::ResumeNext([&] { host->SetoG(oG_); });

    vb::ResumeNext([&] {
        form_ = owner_.NewFloatingHost();
        forms::Load(Need(form_));
    });
    if (auto host = std::dynamic_pointer_cast<ToolHost>(form_)) vb::ResumeNext([&] { host->SetoG(oG_); });

    const std::weak_ptr<bool> alive = alive_;
    // FindParentWindow pumps messages, so the frame may be destroyed meanwhile; expired() is
    // tested before destroyed_ so a destroyed frame's members are not read.
    const win::HWND parent = FindParentWindow();
    if (alive.expired() || destroyed_) return false;  // the connection ended while the search waited
    if (parent == 0) {
        // No window to float in: the tool window docks instead of hanging the IDE's start-up.
        requestedStyle_ = style_;
        // requestedStyle_ keeps the stored style, so StoreStyle saves the user's choice and not
        // this fallback.
        style_ = kStyleDocked;
    } else {
        MakeFloatingWindow(parent);
    }
    currentIsDocument_ = Docked();
    hasCurrent_ = true;
    return true;
}

win::HWND ToolFrame::FindParentWindow() {
    const std::weak_ptr<bool> alive = alive_;
    // Each attempt searches once and then runs DoEvents, up to kParentSearchTries times; a failed
    // search step leaves parent 0 and counts as a miss.
    for (int attempt = 0; attempt < kParentSearchTries; ++attempt) {
        win::HWND parent = 0;
        vb::ResumeNext([&] {
            const auto vbe = Need(oG_).VBInstance();
            if (Need(vbe).DisplayModel() == vbide::vbext_dm_MDI) {
                // In MDI mode the parent is the IDE window's MDIClient child; a null caption
                // matches any child of that class, an empty one only a child without a caption.
                // Otherwise it is the owner-class window titled like the IDE's main window.
                parent = win::FindWindowExA(static_cast<win::HWND>(oG_->IDEWindowHandle()), 0, "MDIClient",
                                            row_.mdiClientAnyCaption ? nullptr : "");
            } else {
                const std::string caption = Need(vbe->MainWindow()).Caption();
                parent = win::FindWindowA(vbide::kOwnerWindowClass, caption.c_str());
            }
        });
        if (parent != 0) return parent;
        win::DoEvents();
        if (alive.expired() || destroyed_) return 0;
    }
    return 0;
}

void ToolFrame::MakeFloatingWindow(win::HWND parent) {
    win::HINSTANCE instance = 0;
    vb::ResumeNext([&] {
        instance = static_cast<win::HINSTANCE>(
            win::GetWindowLongA(static_cast<win::HWND>(Need(oG_).IDEWindowHandle()), win::GWL_HINSTANCE));
    });

    const std::string section = std::string(row_.caption) + "\\Normal";
    // A stored value is used only when numeric and not below its minimum: a stored width of 50 is
    // under kMinWidth and gives the default 300, while left and top accept any number.
    auto number = [&](const char* key, long def, long minimum) {
        long value = def;
        vb::ResumeNext([&] {
            const std::string text = Setting(section, key, std::to_string(def));
            if (vb::IsNumeric(text)) value = vb::CLng(text);
        });
        return value < minimum ? def : value;
    };
    const long left = number("Left", 0, std::numeric_limits<long>::min());
    const long top = number("Top", 0, std::numeric_limits<long>::min());
    const long width = number("Width", 300, kMinWidth);
    const long height = number("Height", 200, kMinHeight);

    bool mdi = true;
    // If the display model cannot be read, the window takes the MDI styles.
    vb::ResumeNext([&] { mdi = Need(Need(oG_).VBInstance()).DisplayModel() == vbide::vbext_dm_MDI; });
    normalWindow_ = win::CreateWindowExA(mdi ? kExStyleMdi : kExStyleSdi, vbide::kToolWindowClass, row_.caption,
                                         mdi ? kStyleMdi : kStyleSdi, static_cast<int>(left), static_cast<int>(top),
                                         static_cast<int>(width), static_cast<int>(height), parent, 0, instance, 0);
    if (row_.clearUserData) win::SetWindowLongA(normalWindow_, win::GWL_USERDATA, 0);

    vb::ResumeNext([&] {
        auto& form = Need(form_);
        const win::HWND formWindow = form.hWnd();
        // The form becomes a child of the frame with WS_CHILD added to its style, placed at the
        // frame's top left and shown.
        win::SetParent(formWindow, normalWindow_);
        win::SetWindowLongA(formWindow, win::GWL_STYLE,
                            win::GetWindowLongA(formWindow, win::GWL_STYLE) | win::WS_CHILD);
        form.Move(0, 0);
        form.Visible(true);
    });
}

void ToolFrame::Show() {
    if (!Docked()) {
        vb::ResumeNext([&] {
            // A minimised frame is restored rather than just shown, and the form's small icon is
            // copied to the frame.
            win::ShowWindow(normalWindow_, win::IsIconic(normalWindow_) ? win::SW_RESTORE : win::SW_SHOW);
            const auto icon = win::SendMessageA(Need(form_).hWnd(), win::WM_GETICON, win::ICON_SMALL, 0);
            win::SendMessageA(normalWindow_, win::WM_SETICON, win::ICON_SMALL, icon);
        });
        currentIsDocument_ = false;
    } else {
        vb::ResumeNext([&] { Need(dockedWindow_).Visible(true); });
        currentIsDocument_ = true;
    }
    hasCurrent_ = true;
    // The owner is told after every show, in either style.
    owner_.AfterShow();
}

void ToolFrame::Hide() {
    if (!Docked()) {
        win::ShowWindow(normalWindow_, win::SW_HIDE);
    } else {
        vb::ResumeNext([&] { Need(dockedWindow_).Visible(false); });
    }
}

void ToolFrame::ChangeStyle(long newStyle) {
    // Hiding runs in the old style and showing in the new, so the frame that was on screen is the
    // one hidden.
    Hide();
    style_ = newStyle;
    // An explicit choice replaces any style remembered from a docking fallback.
    requestedStyle_ = -1;
    vb::ResumeNext([&] {
        // Any nonzero style is stored as 1.
        registry::SaveSetting(kApp, row_.caption, "WindowStyle", newStyle == 0 ? "0" : "1",
                              registry::SettingKind::Number);
    });
    Show();
    owner_.AfterChangeStyle();
}

void ToolFrame::SetFocus() {
    if (!Docked()) {
        Show();
        win::SetFocus(normalWindow_);
    } else {
        vb::ResumeNext([&] { Need(dockedWindow_).Visible(true); });
        currentIsDocument_ = true;
        hasCurrent_ = true;
        vb::ResumeNext([&] { Need(dockedWindow_).SetFocus(); });
    }
    vb::ResumeNext([&] {
        // Focus then moves to the current host's own target; a host with none raises an
        // object-required error, which is skipped.
        auto* target = Need(Current()).FocusTarget();
        if (!target) throw vb::Error(vb::kErrObjectRequired);
        target->SetFocus();
    });
}

bool ToolFrame::Visible() const {
    if (!Docked()) return win::IsWindowVisible(normalWindow_) != 0;
    bool visible = false;
    vb::ResumeNext([&] { visible = Need(dockedWindow_).Visible(); });
    return visible;
}

void ToolFrame::DestroyWindows() {
    // Set first, so a parent search waiting in DoEvents gives up at its next check.
    destroyed_ = true;
    if (form_) vb::ResumeNext([&] { forms::Unload(*form_); });
    if (normalWindow_ != 0) win::DestroyWindow(normalWindow_);
    if (dockedWindow_) vb::ResumeNext([&] { dockedWindow_->Close(); });
}

void ToolFrame::StoreStyle() const {
    vb::ResumeNext([&] {
        // Example: a stored floating style with no parent found docks the window, yet this writes
        // the stored value back, not the docked one.
        registry::SaveSetting(kApp, row_.caption, "WindowStyle",
                              std::to_string(requestedStyle_ >= 0 ? requestedStyle_ : style_),
                              registry::SettingKind::Number);
    });
}

std::shared_ptr<ToolHost> ToolFrame::Current() const {
    // Nothing is current until a creation, a show or SetCurrent; a host that is not a ToolHost
    // gives null.
    if (!hasCurrent_) return nullptr;
    if (currentIsDocument_) return std::dynamic_pointer_cast<ToolHost>(document_);
    return std::dynamic_pointer_cast<ToolHost>(form_);
}

void ToolFrame::SetCurrent(const std::shared_ptr<ToolHost>& host) {
    // A null host, or one that is neither the document nor the form, leaves the current host
    // unchanged.
    if (host && host == std::dynamic_pointer_cast<ToolHost>(document_)) {
        currentIsDocument_ = true;
        hasCurrent_ = true;
    } else if (host && host == std::dynamic_pointer_cast<ToolHost>(form_)) {
        currentIsDocument_ = false;
        hasCurrent_ = true;
    }
}

}  // namespace shared
