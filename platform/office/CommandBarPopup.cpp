/*
 * Builds a pop-up control and the sub-bar it opens, through Attach, once the pop-up is owned by a
 * shared_ptr. The pop-up shares that sub-bar, and deleting the pop-up marks both the pop-up and
 * its sub-bar deleted.
 */
#include "platform/office/CommandBarPopup.h"

#include <utility>

#include "platform/office/CommandBar.h"
#include "platform/office/Constants.h"

namespace office {

CommandBarPopup::CommandBarPopup(long id, BuiltInCommandPtr command, std::string parameter, bool temporary)
    : CommandBarControl(msoControlPopup, id, std::move(command), std::move(parameter), temporary) {}

void CommandBarPopup::Attach(const CommandBarsPtr& root) {
    bar_ = CommandBar::MakeSubBar(root, std::static_pointer_cast<CommandBarPopup>(shared_from_this()));
}

CommandBarPtr CommandBarPopup::CommandBar() const {
    CheckAlive();
    return bar_;
}

CommandBarControlsPtr CommandBarPopup::Controls() const {
    CheckAlive();
    return bar_->Controls();
}

void CommandBarPopup::MarkDeleted() {
    CommandBarControl::MarkDeleted();
    // The base marks the pop-up itself deleted first; the check skips a pop-up whose bar was never
    // attached.
    if (bar_) bar_->MarkDeleted();
}

}  // namespace office
