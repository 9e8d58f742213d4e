/*
 * Holds the window objects behind VBE.Windows and makes add-in tool windows. CreateToolWindow
 * validates its arguments and refuses a second open tool window of one position identifier. It
 * then builds the document from the class registry and makes a child frame inside the main window.
 * It wires the Window object and adds it to the list before docking it and creating the document
 * in the frame. Forget removes a window by identity.
 */
#include "platform/vbide/model/Windows.h"

#include <algorithm>

#include "platform/vbide/model/CaptionInputs.h"
#include "platform/vb/Error.h"
#include "platform/vbide/ide/ClassRegistry.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/ide/IdeMainWindow.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/Window.h"
#include "platform/win/Desktop.h"

namespace vbide {

Windows::Windows(std::weak_ptr<IdeSession> session) : session_(std::move(session)) {}

WindowPtr Windows::Item(long index) const {
    // Index 1 is items_[0] and Count() is the last item; 0 or Count()+1 raise error 9.
    if (index < 1 || index > Count()) throw vb::Error(vb::kErrSubscript);
    return items_[static_cast<std::size_t>(index - 1)];
}

void Windows::Forget(const Window& window) {
    CaptionInputs::Changed();
    // Matching by address means forgetting a window not in the list removes nothing, though the
    // caption change is still announced.
    std::erase_if(items_, [&](const WindowPtr& w) { return w.get() == &window; });
}

WindowPtr Windows::CreateToolWindow(const std::shared_ptr<AddIn>& addIn, const std::string& progId,
                                    const std::string& caption, const std::string& positionGuid,
                                    forms::UserDocumentPtr& docObj) {
    if (!addIn) throw vb::Error(vb::kErrObjectRequired, "No add-in given");
    if (caption.empty() || positionGuid.empty()) throw vb::Error(vb::kErrInvalidCall, "Caption and position are required");
    const auto session = session_.lock();
    if (!session) throw vb::Error(vb::kErrObjectRequired, "The IDE has ended");
    for (const auto& w : items_) {
        if (w->Type() == vbext_wt_ToolWindow && w->PositionGuid() == positionGuid) {
            throw vb::Error(vb::kErrInvalidCall, "A tool window of that position is open");
        }
    }
    // The document is made before any desktop window, so a registry failure leaves nothing to
    // clean up.
    auto document = session->Registry().CreateDocument(progId);

    win::Desktop& d = win::Desktop::Instance();
    win::WindowCreate p;
    p.className = kToolWindowClass;
    p.caption = caption;
    // Without WS_VISIBLE the frame starts hidden.
    p.style = win::WS_CHILD | win::WS_CAPTION | win::WS_SYSMENU | win::WS_THICKFRAME | win::WS_CLIPCHILDREN;
    p.parent = session->Frame().hWnd();
    p.rect = win::RECT{0, 0, 300, 200};
    const win::HWND frame = d.Create(p);
    if (!frame) throw std::logic_error("the tool window frame could not be made");

    auto window = std::make_shared<Window>(session_, vbext_wt_ToolWindow, frame);
    window->SetToolWindow(caption, positionGuid, document);
    window->InstallWindowProc();
    items_.push_back(window);
    // The window is already live and listed when SetDocked runs, so its open check passes;
    // floating changes the child style to a popup.
    window->SetDocked(session->DockingOf(positionGuid));
    document->Create(frame);
    docObj = document;
    return window;
}

}  // namespace vbide
