#pragma once
// One window of the IDE (`VBE.Windows` item, `VBE.MainWindow`, `CodePane.Window`): the main window,
// the project, properties and immediate windows, a code window, a designer, or a tool window an
// add-in made with `Windows.CreateToolWindow`.
//
// A dockable window (project, properties, immediate and tool windows) is docked when it is one of
// the main window's LinkedWindows: its LinkedWindowFrame is then the main window, and it lives
// inside it; otherwise it floats as a window of its own.  Code windows and designers live in the
// main window's client area (MDI) or on their own (SDI) and never dock.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/UserDocument.h"
#include "platform/vbide/model/CaptionInputs.h"
#include "platform/vbide/model/Fwd.h"
#include "platform/win/Types.h"

namespace vbide {

class IdeSession;
class LinkedWindows;

class Window : public std::enable_shared_from_this<Window> {
public:
    Window(std::weak_ptr<IdeSession> session, long type, win::HWND hwnd);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::string Caption() const;
    long Type() const { return type_; }
    // Error 91 once the window was closed (code windows, designers and tool windows).
    bool Visible() const;
    void Visible(bool visible);
    // Shows the window and gives it (for a tool window: its document) the keyboard focus.
    void SetFocus();
    // vbext_ws_Normal, vbext_ws_Minimize, vbext_ws_Maximize; other values raise error 5.
    long WindowState() const;
    void WindowState(long state);
    // Hides the project, properties and immediate windows; destroys a code window, designer or
    // tool window (which then leaves VBE.Windows).  The main window cannot be closed (error 5).
    void Close();
    // The main window while docked; Nothing when floating (and for windows that never dock).
    WindowPtr LinkedWindowFrame() const;
    // The main window's docked windows (Nothing for every other window).
    std::shared_ptr<vbide::LinkedWindows> LinkedWindows() const;

    win::HWND hWnd() const { return hwnd_; }

    // --- For the IDE ---
    bool Dockable() const;
    bool Docked() const { return docked_; }
    // Moves the window into the main window or out of it (the IDE's "Dockable" toggle).
    void SetDocked(bool docked);
    bool Closed() const { return closed_; }
    // Code windows and designers: the component shown.
    VBComponentPtr Component() const { return component_.lock(); }
    void SetComponent(const VBComponentPtr& component) {
        component_ = component;
        CaptionInputs::Changed();
    }
    // Tool windows: the caption, the position identifier and the hosted document.
    void SetToolWindow(std::string caption, std::string positionGuid, forms::UserDocumentPtr document);
    const std::string& PositionGuid() const { return positionGuid_; }
    forms::UserDocumentPtr Document() const { return document_; }
    // Destroys the desktop window (and a tool window's document) without asking.
    void Destroy();
    // The desktop destroyed the window (its parent went, or its procedure let WM_CLOSE through).
    void DesktopDestroyed();
    // Gives the desktop window the IDE's handling: the close box hides a dockable window and closes
    // a code window or designer; a destroyed window leaves the IDE's lists.
    void InstallWindowProc();
    // The caption as the IDE would show it now (written to the desktop window by the IDE).
    std::string CurrentCaption() const;

private:
    void CheckOpen() const;
    std::shared_ptr<IdeSession> Session() const;

    std::weak_ptr<IdeSession> session_;
    long type_;
    win::HWND hwnd_;
    std::weak_ptr<VBComponent> component_;
    std::string caption_;
    std::string positionGuid_;
    forms::UserDocumentPtr document_;
    bool docked_ = false;
    bool closed_ = false;
    bool maximized_ = false;
    // The desktop the window was made on: after a desktop reset its handle may name another window.
    std::uint64_t generation_;
};

}  // namespace vbide
