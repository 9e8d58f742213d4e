/*
 * Lists open code panes: the IDE calls Opened and Closed as windows come and go, and Current goes
 * through the session.
 */
#include "platform/vbide/model/CodePanes.h"

#include <algorithm>

#include "platform/vb/Error.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/ide/IdeSession.h"

namespace vbide {

CodePanes::CodePanes(std::weak_ptr<IdeSession> session) : session_(std::move(session)) {}

CodePanePtr CodePanes::Item(long index) const {
    if (index < 1 || index > Count()) throw vb::Error(vb::kErrSubscript);
    return items_[static_cast<std::size_t>(index - 1)];
}

CodePanePtr CodePanes::Current() const {
    const auto session = session_.lock();
    // Nothing once the session is gone.
    return session ? session->ActiveCodePane() : nullptr;
}

void CodePanes::Current(const CodePanePtr& pane) {
    if (!pane) throw vb::Error(vb::kErrObjectRequired);
    // Showing the pane makes it the active one; the list stays as it is.
    pane->Show();
}

void CodePanes::Opened(const CodePanePtr& pane) {
    // A pane opened twice keeps its first place.
    if (std::find(items_.begin(), items_.end(), pane) == items_.end()) items_.push_back(pane);
}

void CodePanes::Closed(const CodePane& pane) {
    std::erase_if(items_, [&](const CodePanePtr& p) { return p.get() == &pane; });
}

}  // namespace vbide
