/*
 * Makes and removes the IDE's main window and the extra window the display model needs beside it
 * on the process-wide desktop. Create registers the window classes and makes the main window, then
 * MakeModelWindows adds an MDIClient child for MDI or a hidden owner popup for SDI;
 * DropModelWindows and Destroy undo this. Every teardown compares the desktop generation recorded
 * at Create with the current one, so windows of a desktop that was reset since are never touched.
 * SetDisplayModel swaps the model's window and moves the given document windows across the swap.
 */
#include "platform/vbide/ide/IdeMainWindow.h"

#include <stdexcept>

#include "platform/vb/Error.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"

namespace vbide {

namespace {

// The IDE's frame windows ignore a close request: the IDE ends through its own shutdown.
win::LRESULT FrameProc(win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
    // Returning 0 without calling DefWindowProcA keeps the default close handling from destroying
    // the window.
    if (msg == win::WM_CLOSE) return 0;
    return win::DefWindowProcA(h, msg, w, l);
}

win::HWND CreateIdeWindow(const win::WindowCreate& p) {
    const win::HWND h = win::Desktop::Instance().Create(p);
    // Each caller stores the handle straight into a member, so a failed create is thrown here
    // rather than leaving a zero handle behind.
    if (!h) throw std::logic_error("the IDE could not make its window of class " + p.className);
    return h;
}

}  // namespace

IdeMainWindow::~IdeMainWindow() {
    Destroy();
}

void IdeMainWindow::Create(long displayModel, const std::string& caption) {
    // Only the SDI and MDI constants pass; any other value raises invalid call before any class is
    // registered or any member changes.
    if (displayModel != vbext_dm_SDI && displayModel != vbext_dm_MDI) throw vb::Error(vb::kErrInvalidCall);
    win::Desktop& d = win::Desktop::Instance();
    d.RegisterClass(kMainWindowClass, FrameProc);
    d.RegisterClass(kOwnerWindowClass, FrameProc);
    // Registered by the IDE for add-ins that make floating windows looking like its own.
    d.RegisterClass(kToolWindowClass);
    d.RegisterClass(kCodeWindowClass);
    d.RegisterClass(kProjectWindowClass);
    d.RegisterClass(kPropertiesWindowClass);
    d.RegisterClass(kImmediateWindowClass);
    d.RegisterClass(kDesignerWindowClass);

    displayModel_ = displayModel;
    // Recorded before any window is made, so later teardown can tell whether these handles belong
    // to the desktop now current.
    generation_ = win::Desktop::CurrentGeneration();
    win::WindowCreate p;
    p.className = kMainWindowClass;
    p.caption = caption;
    p.style = win::WS_VISIBLE | win::WS_CAPTION | win::WS_SYSMENU | win::WS_THICKFRAME | win::WS_CLIPCHILDREN;
    p.rect = win::RECT{0, 0, 1024, 740};
    main_ = CreateIdeWindow(p);
    MakeModelWindows();
}

void IdeMainWindow::MakeModelWindows() {
    win::Desktop& d = win::Desktop::Instance();
    if (displayModel_ == vbext_dm_MDI) {
        win::WindowCreate p;
        p.className = "MDIClient";
        p.style = win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPCHILDREN;
        p.parent = main_;
        p.rect = win::RECT{200, 60, 1024, 740};
        mdiClient_ = CreateIdeWindow(p);
    } else {
        win::WindowCreate p;
        p.className = kOwnerWindowClass;
        // The owner copies the main window's caption as it is now; SetCaption keeps the two in
        // step afterwards.
        p.caption = d.Caption(main_);
        p.style = win::WS_POPUP;
        p.rect = win::RECT{0, 0, 0, 0};
        owner_ = CreateIdeWindow(p);
        // The hidden owner becomes the owner of the main window itself.
        d.SetOwner(main_, owner_);
    }
}

void IdeMainWindow::DropModelWindows() {
    // When the desktop is gone or was reset, this returns before the handles are cleared, so
    // mdiClient_ and owner_ keep their old values.
    if (!win::Desktop::Existing() || generation_ != win::Desktop::CurrentGeneration()) return;
    win::Desktop& d = win::Desktop::Instance();
    if (mdiClient_ && d.IsWindow(mdiClient_)) d.Destroy(mdiClient_);
    if (owner_ && d.IsWindow(owner_)) {
        // The main window's owner is cleared before the owner window is destroyed, so main_ never
        // refers to a destroyed owner.
        d.SetOwner(main_, 0);
        d.Destroy(owner_);
    }
    mdiClient_ = 0;
    owner_ = 0;
}

void IdeMainWindow::Destroy() {
    // A zero main_ means no window or one already destroyed, so a second Destroy, such as the
    // destructor's, does nothing.
    if (!main_) return;
    DropModelWindows();
    if (win::Desktop::Existing() && generation_ == win::Desktop::CurrentGeneration() &&
        win::Desktop::Instance().IsWindow(main_)) {
        win::Desktop::Instance().Destroy(main_);
    }
    main_ = 0;
}

bool IdeMainWindow::OnCurrentDesktop() const {
    return main_ && win::Desktop::Existing() && generation_ == win::Desktop::CurrentGeneration();
}

void IdeMainWindow::SetCaption(const std::string& caption) {
    if (!OnCurrentDesktop()) return;
    win::Desktop& d = win::Desktop::Instance();
    // Each caption is set only when it differs, so repeating the current caption makes no set
    // call.
    if (main_ && d.IsWindow(main_) && d.Caption(main_) != caption) d.SetCaption(main_, caption);
    if (owner_ && d.IsWindow(owner_) && d.Caption(owner_) != caption) d.SetCaption(owner_, caption);
}

win::HWND IdeMainWindow::DocumentParent() const {
    // In SDI this is main_ itself, not 0.
    return displayModel_ == vbext_dm_MDI ? mdiClient_ : main_;
}

win::LONG IdeMainWindow::DocumentStyle() const {
    const win::LONG common =
        win::WS_CAPTION | win::WS_SYSMENU | win::WS_THICKFRAME | win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN;
    // For example, MDI gives the common bits plus WS_CHILD and SDI gives them plus WS_POPUP, so a
    // document is a child window only in MDI.
    return common | (displayModel_ == vbext_dm_MDI ? win::WS_CHILD : win::WS_POPUP);
}

win::LONG IdeMainWindow::DocumentExStyle() const {
    return win::WS_EX_WINDOWEDGE | (displayModel_ == vbext_dm_MDI ? win::WS_EX_MDICHILD : 0);
}

void IdeMainWindow::SetDisplayModel(long displayModel, const std::vector<win::HWND>& documents) {
    if (displayModel != vbext_dm_SDI && displayModel != vbext_dm_MDI) throw vb::Error(vb::kErrInvalidCall);
    // Asking for the current model does nothing, so no document is moved.
    if (displayModel == displayModel_) return;
    win::Desktop& d = win::Desktop::Instance();
    // Documents leave the MDIClient before it goes, so they survive the switch.
    for (win::HWND h : documents) d.SetParent(h, 0);
    DropModelWindows();
    displayModel_ = displayModel;
    MakeModelWindows();
    for (win::HWND h : documents) {
        // Only the visible bit survives from the old style; everything else is replaced by the new
        // model's style, so a hidden document stays hidden.
        d.SetLong(h, win::GWL_STYLE, (d.GetLong(h, win::GWL_STYLE) & win::WS_VISIBLE) | DocumentStyle());
        d.SetLong(h, win::GWL_EXSTYLE, DocumentExStyle());
        if (displayModel_ == vbext_dm_MDI) {
            d.SetParent(h, mdiClient_);
        } else {
            // In SDI the document was already made top-level by the first loop, so only its owner
            // is set here.
            d.SetOwner(h, main_);
        }
    }
}

}  // namespace vbide
