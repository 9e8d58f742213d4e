/*
 * Keeps a combo box's 1-based entry list, the text in its edit part and the selected entry (0 for
 * none) in step with each other. Every member first calls CheckAlive, so a deleted box raises
 * error 91. A user's choice goes through ListIndex and then Dispatch, so the sinks see the new
 * text and selection.
 */
#include "platform/office/CommandBarComboBox.h"

#include <utility>

#include "platform/office/Constants.h"
#include "platform/vb/Error.h"

namespace office {

CommandBarComboBox::CommandBarComboBox(long id, BuiltInCommandPtr command, std::string parameter,
                                       bool temporary)
    : CommandBarControl(msoControlComboBox, id, std::move(command), std::move(parameter), temporary) {}

void CommandBarComboBox::AddItem(const std::string& text, long index) {
    CheckAlive();
    const long count = static_cast<long>(items_.size());
    // An index of 0 means append: with 3 entries it becomes 4, and the new entry goes in after the
    // last one.
    if (index == 0) index = count + 1;
    if (index < 1 || index > count + 1) throw vb::Error(vb::kErrInvalidCall);
    items_.insert(items_.begin() + (index - 1), text);
    // This keeps the selection on the same entry. With entry 2 selected, inserting at 1 or 2 moves
    // it to 3, and inserting at 3 leaves it at 2.
    if (listIndex_ >= index) ++listIndex_;
}

void CommandBarComboBox::RemoveItem(long index) {
    CheckAlive();
    if (index < 1 || index > static_cast<long>(items_.size())) throw vb::Error(vb::kErrInvalidCall);
    items_.erase(items_.begin() + (index - 1));
    // Removing the selected entry clears the selection but leaves text_ as it was. Removing an
    // earlier entry shifts the selection down, so a selection of 3 becomes 2 when entry 1 is
    // removed.
    if (listIndex_ == index)
        listIndex_ = 0;  // the text stays in the edit part
    else if (listIndex_ > index)
        --listIndex_;
}

std::string CommandBarComboBox::List(long index) const {
    CheckAlive();
    if (index < 1 || index > static_cast<long>(items_.size())) throw vb::Error(vb::kErrInvalidCall);
    return items_[static_cast<std::size_t>(index - 1)];
}

long CommandBarComboBox::ListCount() const {
    CheckAlive();
    return static_cast<long>(items_.size());
}

std::string CommandBarComboBox::Text() const {
    CheckAlive();
    return text_;
}

void CommandBarComboBox::Text(const std::string& text) {
    CheckAlive();
    text_ = text;
    listIndex_ = 0;
    // This is a linear search, so with duplicate entries the lowest index wins. Text that matches
    // no entry is kept and the selection stays 0.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i] == text) {
            listIndex_ = static_cast<long>(i) + 1;
            break;
        }
    }
}

long CommandBarComboBox::ListIndex() const {
    CheckAlive();
    return listIndex_;
}

void CommandBarComboBox::ListIndex(long index) {
    CheckAlive();
    if (index < 0 || index > static_cast<long>(items_.size())) throw vb::Error(vb::kErrInvalidCall);
    listIndex_ = index;
    // Setting 0 clears the selection but does not clear the text already shown.
    if (index > 0) text_ = items_[static_cast<std::size_t>(index - 1)];
}

bool CommandBarComboBox::UserChoose(long index) {
    CheckAlive();
    // A bad index returns false here, whereas ListIndex raises error 5 for the same index.
    if (!Visible() || !Enabled() || index < 1 || index > static_cast<long>(items_.size())) return false;
    ListIndex(index);
    // The default forCode is false, so a built-in command goes through Run, as a user's click
    // does.
    Dispatch();
    return true;
}

}  // namespace office
