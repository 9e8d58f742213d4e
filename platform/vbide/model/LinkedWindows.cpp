/*
 * Presents the docked windows as a collection computed from VBE.Windows on each call; Add and
 * Remove only flip a window's docked flag.
 */
#include "platform/vbide/model/LinkedWindows.h"

#include "platform/vb/Error.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/Window.h"
#include "platform/vbide/model/Windows.h"

namespace vbide {

LinkedWindows::LinkedWindows(std::weak_ptr<IdeSession> session) : session_(std::move(session)) {}

std::vector<WindowPtr> LinkedWindows::Docked() const {
    std::vector<WindowPtr> docked;
    const auto session = session_.lock();
    // With no session the collection is empty.
    if (!session) return docked;
    for (const auto& w : *session->Windows()) {
        if (w->Docked()) docked.push_back(w);
    }
    return docked;
}

long LinkedWindows::Count() const {
    // Rebuilds the list each time, so Count follows docking changes at once.
    return static_cast<long>(Docked().size());
}

WindowPtr LinkedWindows::Item(long index) const {
    const auto docked = Docked();
    // Index 1 is the first docked window in VBE.Windows order.
    if (index < 1 || index > static_cast<long>(docked.size())) throw vb::Error(vb::kErrSubscript);
    return docked[static_cast<std::size_t>(index - 1)];
}

void LinkedWindows::Add(const WindowPtr& window) {
    if (!window) throw vb::Error(vb::kErrObjectRequired);
    window->SetDocked(true);
}

void LinkedWindows::Remove(const WindowPtr& window) {
    if (!window) throw vb::Error(vb::kErrObjectRequired);
    window->SetDocked(false);
}

}  // namespace vbide
