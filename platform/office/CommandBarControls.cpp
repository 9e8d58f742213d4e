/*
 * Keeps one bar's controls as an ordered vector of owning pointers, reached through a weak link to
 * the bar. Add checks the place and the identifier, builds the control of the requested kind,
 * links it to the bar and inserts it. IndexOf and Remove are for CommandBarControl and CommandBar,
 * which find a control by its address. Remove only takes the entry out of the vector; marking the
 * control deleted is left to the caller.
 */
#include "platform/office/CommandBarControls.h"

#include <algorithm>
#include <utility>

#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBarComboBox.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/CommandBars.h"
#include "platform/vb/Error.h"

namespace office {

CommandBarControls::CommandBarControls(std::weak_ptr<CommandBar> bar) : bar_(std::move(bar)) {}

void CommandBarControls::CheckAlive() const {
    const auto bar = bar_.lock();
    // A bar that has been destroyed or deleted makes the whole collection answer error 91.
    if (!bar || bar->IsDeleted()) throw vb::Error(vb::kErrObjectRequired);
}

long CommandBarControls::Count() const {
    CheckAlive();
    return static_cast<long>(items_.size());
}

CommandBarControlPtr CommandBarControls::Item(long index) const {
    CheckAlive();
    if (index < 1 || index > static_cast<long>(items_.size())) throw vb::Error(vb::kErrInvalidCall);
    return items_[static_cast<std::size_t>(index - 1)];
}

CommandBarControlPtr CommandBarControls::Item(const std::string& caption) const {
    CheckAlive();
    for (const auto& c : items_) {
        // The search compares with exact case and returns the first match, so with duplicate
        // captions later controls cannot be reached by name.
        if (c->Caption() == caption) return c;
    }
    throw vb::Error(vb::kErrInvalidCall);
}

CommandBarControlPtr CommandBarControls::Add(long type, long id, const std::string& parameter,
                                             std::optional<long> before, bool temporary) {
    CheckAlive();
    const auto bar = bar_.lock();
    const long count = static_cast<long>(items_.size());
    // With no `before`, the control is appended. With 2 controls, a `before` of 3 appends, and 4
    // raises error 5.
    const long at = before.value_or(count + 1);
    if (at < 1 || at > count + 1) throw vb::Error(vb::kErrInvalidCall);
    BuiltInCommandPtr command;
    // The built-in command is looked up through the bar's root collection. An unknown identifier,
    // or a bar with no root, raises error 5 before any control is built.
    if (id != kCustomControlId) {
        const auto root = bar->Root();
        command = root ? root->Command(id) : nullptr;
        if (!command) throw vb::Error(vb::kErrInvalidCall);
    }
    CommandBarControlPtr control;
    switch (type) {
        case msoControlButton:
            control.reset(new CommandBarButton(id, command, parameter, temporary));
            break;
        case msoControlComboBox:
            control.reset(new CommandBarComboBox(id, command, parameter, temporary));
            break;
        case msoControlPopup: {
            // The pop-up must be owned by a shared_ptr before Attach, because Attach calls
            // shared_from_this.
            auto popup =
                std::shared_ptr<CommandBarPopup>(new CommandBarPopup(id, command, parameter, temporary));
            popup->Attach(bar->Root());
            control = popup;
            break;
        }
        default:
            // An unknown type raises error 5 only after the command lookup, but still before
            // anything is inserted.
            throw vb::Error(vb::kErrInvalidCall);
    }
    // The parent link is weak, so the control never keeps its bar alive.
    control->parent_ = bar;
    items_.insert(items_.begin() + (at - 1), control);
    return control;
}

CommandBarPtr CommandBarControls::Parent() const {
    CheckAlive();
    return bar_.lock();
}

long CommandBarControls::IndexOf(const CommandBarControl& control) const {
    const auto it =
        std::find_if(items_.begin(), items_.end(), [&](const auto& c) { return c.get() == &control; });
    // IndexOf raises error 91 for a control that is not in this bar.
    if (it == items_.end()) throw vb::Error(vb::kErrObjectRequired);
    return static_cast<long>(it - items_.begin()) + 1;
}

void CommandBarControls::Remove(const CommandBarControl& control) {
    // Controls are matched by address. A control that is not present leaves the vector unchanged.
    std::erase_if(items_, [&](const auto& c) { return c.get() == &control; });
}

}  // namespace office
