/*
 * Implements one IDE window object over a desktop window handle. Most members that touch the
 * desktop first pass CheckOpen, which needs the window not closed and its handle still live on the
 * desktop generation it was made on; they then act through the Desktop singleton. Captions are
 * worked out on demand from the session, the active project, the selected component or the shown
 * component, and otherwise fall back to the stored caption. Closing goes through Destroy and then
 * the session's WindowClosed, while a destroy that starts on the desktop comes back through the
 * installed window procedure as DesktopDestroyed.
 */
#include "platform/vbide/model/Window.h"

#include "platform/vbide/model/CaptionInputs.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/ide/IdeMainWindow.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/LinkedWindows.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"

namespace vbide {
namespace {

using win::Desktop;

// What the title of a designer window calls the component's kind.
const char* DesignerKind(long componentType) {
    // Only these five component types have their own word; any other type gets the generic
    // "Designer".
    switch (componentType) {
        case vbext_ct_VBForm: return "Form";
        case vbext_ct_VBMDIForm: return "MDIForm";
        case vbext_ct_UserControl: return "UserControl";
        case vbext_ct_PropPage: return "PropertyPage";
        case vbext_ct_DocObject: return "UserDocument";
        default: return "Designer";
    }
}

// A handle counts only when a desktop exists, its generation is still the one recorded for this
// window, and the handle is a live window there; a handle value from before a desktop reset fails
// the generation test even if it is reused.
bool DesktopHas(win::HWND h, std::uint64_t generation) {
    return h && Desktop::Existing() && generation == Desktop::CurrentGeneration() && Desktop::Instance().IsWindow(h);
}

}  // namespace

Window::Window(std::weak_ptr<IdeSession> session, long type, win::HWND hwnd)
    : session_(std::move(session)), type_(type), hwnd_(hwnd), generation_(Desktop::CurrentGeneration()) {}

Window::~Window() = default;

std::shared_ptr<IdeSession> Window::Session() const {
    auto s = session_.lock();
    // An ended session is reported as error 91 rather than as a null pointer.
    if (!s) throw vb::Error(vb::kErrObjectRequired, "The IDE has ended");
    return s;
}

void Window::CheckOpen() const {
    // Error 91 comes both after Close or Destroy set closed_ and when the desktop window vanished
    // or belongs to an earlier desktop.
    if (closed_ || !DesktopHas(hwnd_, generation_)) throw vb::Error(vb::kErrObjectRequired, "The window was closed");
}

// Does not check that the window is open and tolerates a gone session or project. For example, a
// code window on component "Module1" of project "Project1" reads "Project1 - Module1 (Code)",
// while a component no longer in a project falls back to caption_.
std::string Window::CurrentCaption() const {
    const auto session = session_.lock();
    const auto vbe = session ? session->VBE() : nullptr;
    const auto active = vbe ? vbe->ActiveVBProject() : nullptr;
    switch (type_) {
        case vbext_wt_MainWindow: return session ? session->MainCaption() : std::string();
        case vbext_wt_ProjectWindow: return active ? "Project - " + active->Name() : std::string("Project");
        case vbext_wt_PropertyWindow: {
            const auto selected = vbe ? vbe->SelectedVBComponent() : nullptr;
            return selected ? "Properties - " + selected->Name() : std::string("Properties");
        }
        case vbext_wt_Immediate: return "Immediate";
        case vbext_wt_CodeWindow:
        case vbext_wt_Designer: {
            const auto c = component_.lock();
            const auto coll = c ? c->Collection() : nullptr;
            const auto project = coll ? coll->Parent() : nullptr;
            if (!c || !project) return caption_;
            const std::string kind = type_ == vbext_wt_CodeWindow ? "Code" : DesignerKind(c->Type());
            return project->Name() + " - " + c->Name() + " (" + kind + ")";
        }
        default: return caption_;
    }
}

std::string Window::Caption() const {
    CheckOpen();
    const std::string caption = CurrentCaption();
    // The desktop shows what the object model reports, so FindWindow on the caption agrees.
    if (Desktop::Instance().Caption(hwnd_) != caption) Desktop::Instance().SetCaption(hwnd_, caption);
    return caption;
}

bool Window::Visible() const {
    CheckOpen();
    return Desktop::Instance().IsVisible(hwnd_);
}

void Window::Visible(bool visible) {
    CheckOpen();
    Desktop::Instance().Show(hwnd_, visible ? win::SW_SHOW : win::SW_HIDE);
}

void Window::SetFocus() {
    CheckOpen();
    Desktop& d = Desktop::Instance();
    // A minimized window is restored first, since SW_SHOW alone would leave it minimized.
    if (d.IsIconic(hwnd_)) d.Show(hwnd_, win::SW_RESTORE);
    d.Show(hwnd_, win::SW_SHOW);
    // A tool window's document takes the focus only while its own handle is still live on this
    // desktop; otherwise the frame does.
    const win::HWND target = document_ && DesktopHas(document_->hWnd(), generation_) ? document_->hWnd() : hwnd_;
    d.SetFocus(target);
}

long Window::WindowState() const {
    CheckOpen();
    // Minimized is read from the desktop, but maximized comes from maximized_, which only
    // WindowState(long) sets here.
    if (Desktop::Instance().IsIconic(hwnd_)) return vbext_ws_Minimize;
    return maximized_ ? vbext_ws_Maximize : vbext_ws_Normal;
}

void Window::WindowState(long state) {
    CheckOpen();
    Desktop& d = Desktop::Instance();
    switch (state) {
        case vbext_ws_Normal:
            // Only a minimized or recorded-maximized window is restored; an already normal one
            // gets no Show call.
            if (d.IsIconic(hwnd_) || maximized_) d.Show(hwnd_, win::SW_RESTORE);
            maximized_ = false;
            break;
        case vbext_ws_Minimize: d.Show(hwnd_, win::SW_MINIMIZE); break;
        case vbext_ws_Maximize:
            d.Show(hwnd_, win::SW_SHOWMAXIMIZED);
            maximized_ = true;
            break;
        default: throw vb::Error(vb::kErrInvalidCall, "Invalid window state");
    }
}

void Window::Close() {
    switch (type_) {
        case vbext_wt_MainWindow: throw vb::Error(vb::kErrInvalidCall, "The main window cannot be closed");
        case vbext_wt_ProjectWindow:
        case vbext_wt_PropertyWindow:
        case vbext_wt_Immediate:
            CheckOpen();
            Desktop::Instance().Show(hwnd_, win::SW_HIDE);
            return;
        default: break;
    }
    // A second Close of a code window, designer or tool window returns quietly instead of raising
    // 91.
    if (closed_) return;
    auto session = session_.lock();
    auto self = shared_from_this();  // the collection may hold the last reference
    Destroy();
    // The session pointer was locked before Destroy, and self keeps this object alive while
    // WindowClosed drops it from the IDE's lists.
    if (session) session->WindowClosed(*this);
}

void Window::Destroy() {
    if (closed_) return;
    // Set before any destroying, so a WM_DESTROY that reaches the window procedure finds closed_
    // and DesktopDestroyed does nothing.
    closed_ = true;
    if (document_) {
        // Moving it out leaves document_ empty even when the document's handle is already gone and
        // it is not destroyed.
        auto doc = std::move(document_);
        if (DesktopHas(doc->hWnd(), generation_)) doc->Destroy();
    }
    if (DesktopHas(hwnd_, generation_)) Desktop::Instance().Destroy(hwnd_);
}

void Window::DesktopDestroyed() {
    if (closed_) return;
    // WindowClosed may release the last shared reference, so self holds this object until the
    // method ends.
    auto self = shared_from_this();
    closed_ = true;
    if (document_) {
        auto doc = std::move(document_);
        // Unlike Destroy, the desktop window itself is not destroyed again, as the desktop is
        // already destroying it.
        doc->Destroy();
    }
    if (auto session = session_.lock()) session->WindowClosed(*this);
}

void Window::InstallWindowProc() {
    // The procedure holds only a weak pointer, so it does not keep the Window alive; once the
    // Window is gone, every message goes to DefWindowProcA.
    std::weak_ptr<Window> weak = weak_from_this();
    Desktop::Instance().SetWindowProc(hwnd_, [weak](win::HWND h, win::UINT msg, win::WPARAM wp, win::LPARAM lp) -> win::LRESULT {
        const auto self = weak.lock();
        if (self && msg == win::WM_CLOSE) {
            if (self->Dockable()) {
                Desktop::Instance().Show(h, win::SW_HIDE);
            } else {
                self->Close();
            }
            // WM_CLOSE is consumed here, so default handling never destroys a dockable window; a
            // tool window is hidden by its close box but destroyed by Close.
            return 0;
        }
        if (self && msg == win::WM_DESTROY) self->DesktopDestroyed();
        return win::DefWindowProcA(h, msg, wp, lp);
    });
}

WindowPtr Window::LinkedWindowFrame() const {
    if (!docked_) return nullptr;
    const auto session = session_.lock();
    return session ? session->MainWindow() : nullptr;
}

std::shared_ptr<LinkedWindows> Window::LinkedWindows() const {
    if (type_ != vbext_wt_MainWindow) return nullptr;
    return Session()->Linked();
}

bool Window::Dockable() const {
    return type_ == vbext_wt_ProjectWindow || type_ == vbext_wt_PropertyWindow || type_ == vbext_wt_Immediate ||
           type_ == vbext_wt_ToolWindow;
}

void Window::SetDocked(bool docked) {
    CheckOpen();
    if (!Dockable()) throw vb::Error(vb::kErrInvalidCall, "This window cannot be docked");
    auto session = Session();
    Desktop& d = Desktop::Instance();
    const win::HWND main = session->Frame().hWnd();
    win::LONG style = d.GetLong(hwnd_, win::GWL_STYLE);
    if (docked) {
        // Docking swaps WS_POPUP for WS_CHILD and reparents into the main frame; floating reverses
        // it and makes the frame the owner instead of the parent.
        style = (style & ~win::WS_POPUP) | win::WS_CHILD;
        d.SetLong(hwnd_, win::GWL_STYLE, style);
        d.SetParent(hwnd_, main);
    } else {
        style = (style & ~win::WS_CHILD) | win::WS_POPUP;
        d.SetLong(hwnd_, win::GWL_STYLE, style);
        d.SetParent(hwnd_, 0);
        d.SetOwner(hwnd_, main);
    }
    docked_ = docked;
    // Only tool windows remember their docking, keyed by position identifier;
    // Windows::CreateToolWindow reads it back through DockingOf.
    if (type_ == vbext_wt_ToolWindow) session->RememberDocking(positionGuid_, docked);
}

void Window::SetToolWindow(std::string caption, std::string positionGuid, forms::UserDocumentPtr document) {
    caption_ = std::move(caption);
    CaptionInputs::Changed();
    positionGuid_ = std::move(positionGuid);
    document_ = std::move(document);
}

}  // namespace vbide
