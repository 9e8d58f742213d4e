#include "platform/vbide/ide/IdeMainWindow.h"

#include <stdexcept>

#include "platform/vb/Error.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"

namespace vbide {

using namespace win;

namespace {

// The IDE's frame windows ignore a close request: the IDE ends through its own shutdown.
LRESULT FrameProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_CLOSE) return 0;
    return DefWindowProcA(h, msg, w, l);
}

HWND Make(const WindowCreate& p) {
    const HWND h = Desktop::Instance().Create(p);
    if (!h) throw std::logic_error("the IDE could not make its window of class " + p.className);
    return h;
}

}  // namespace

IdeMainWindow::~IdeMainWindow() {
    Destroy();
}

void IdeMainWindow::Create(long displayModel, const std::string& caption) {
    if (displayModel != vbext_dm_SDI && displayModel != vbext_dm_MDI) throw vb::Error(vb::kErrInvalidCall);
    Desktop& d = Desktop::Instance();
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
    generation_ = Desktop::CurrentGeneration();
    WindowCreate p;
    p.className = kMainWindowClass;
    p.caption = caption;
    p.style = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
    p.rect = RECT{0, 0, 1024, 740};
    main_ = Make(p);
    MakeModelWindows();
}

void IdeMainWindow::MakeModelWindows() {
    Desktop& d = Desktop::Instance();
    if (displayModel_ == vbext_dm_MDI) {
        WindowCreate p;
        p.className = "MDIClient";
        p.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
        p.parent = main_;
        p.rect = RECT{200, 60, 1024, 740};
        mdiClient_ = Make(p);
    } else {
        WindowCreate p;
        p.className = kOwnerWindowClass;
        p.caption = d.Caption(main_);
        p.style = WS_POPUP;
        p.rect = RECT{0, 0, 0, 0};
        owner_ = Make(p);
        d.SetOwner(main_, owner_);
    }
}

void IdeMainWindow::DropModelWindows() {
    if (!Desktop::Existing() || generation_ != Desktop::CurrentGeneration()) return;
    Desktop& d = Desktop::Instance();
    if (mdiClient_ && d.IsWindow(mdiClient_)) d.Destroy(mdiClient_);
    if (owner_ && d.IsWindow(owner_)) {
        d.SetOwner(main_, 0);
        d.Destroy(owner_);
    }
    mdiClient_ = 0;
    owner_ = 0;
}

void IdeMainWindow::Destroy() {
    if (!main_) return;
    DropModelWindows();
    if (Desktop::Existing() && generation_ == Desktop::CurrentGeneration() && Desktop::Instance().IsWindow(main_)) {
        Desktop::Instance().Destroy(main_);
    }
    main_ = 0;
}

bool IdeMainWindow::OnCurrentDesktop() const {
    return main_ && Desktop::Existing() && generation_ == Desktop::CurrentGeneration();
}

void IdeMainWindow::SetCaption(const std::string& caption) {
    if (!OnCurrentDesktop()) return;
    Desktop& d = Desktop::Instance();
    if (main_ && d.IsWindow(main_) && d.Caption(main_) != caption) d.SetCaption(main_, caption);
    if (owner_ && d.IsWindow(owner_) && d.Caption(owner_) != caption) d.SetCaption(owner_, caption);
}

HWND IdeMainWindow::DocumentParent() const {
    return displayModel_ == vbext_dm_MDI ? mdiClient_ : main_;
}

LONG IdeMainWindow::DocumentStyle() const {
    const LONG common = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return common | (displayModel_ == vbext_dm_MDI ? WS_CHILD : WS_POPUP);
}

LONG IdeMainWindow::DocumentExStyle() const {
    return WS_EX_WINDOWEDGE | (displayModel_ == vbext_dm_MDI ? WS_EX_MDICHILD : 0);
}

void IdeMainWindow::SetDisplayModel(long displayModel, const std::vector<HWND>& documents) {
    if (displayModel != vbext_dm_SDI && displayModel != vbext_dm_MDI) throw vb::Error(vb::kErrInvalidCall);
    if (displayModel == displayModel_) return;
    Desktop& d = Desktop::Instance();
    // Documents leave the MDIClient before it goes, so they survive the switch.
    for (HWND h : documents) d.SetParent(h, 0);
    DropModelWindows();
    displayModel_ = displayModel;
    MakeModelWindows();
    for (HWND h : documents) {
        d.SetLong(h, GWL_STYLE, (d.GetLong(h, GWL_STYLE) & WS_VISIBLE) | DocumentStyle());
        d.SetLong(h, GWL_EXSTYLE, DocumentExStyle());
        if (displayModel_ == vbext_dm_MDI) {
            d.SetParent(h, mdiClient_);
        } else {
            d.SetOwner(h, main_);
        }
    }
}

}  // namespace vbide
