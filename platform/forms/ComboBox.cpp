/*
 * Keeps a 0-based list of items with their data, the selected index and the text, and keeps the
 * three consistent as items are added, removed or chosen. ListIndex is the path that selects an
 * item and raises Click; the Text setter raises Change, and the user methods and key handlers go
 * through one or the other.
 */
#include "platform/forms/ComboBox.h"

#include <algorithm>

#include "platform/vb/Error.h"
#include "platform/win/Types.h"

namespace forms {

void ComboBox::AddItem(const std::string& item, long index) {
    if (index < -1 || index > ListCount()) throw vb::Error(vb::kErrInvalidCall);
    const long at = index < 0 ? ListCount() : index;
    items_.insert(items_.begin() + at, Item{item, 0});
    newIndex_ = at;
    // The selection follows its item: with item 2 selected, inserting at 1 moves ListIndex to 3;
    // with none selected (-1) it stays -1.
    if (listIndex_ >= at) ++listIndex_;
}

void ComboBox::RemoveItem(long index) {
    if (index < 0 || index >= ListCount()) throw vb::Error(vb::kErrInvalidCall);
    items_.erase(items_.begin() + index);
    // Removing the selected item clears the selection; only a drop-down list, whose text must name
    // an item, loses its text too.
    if (listIndex_ == index) {
        listIndex_ = -1;
        if (style_ == vbComboDropdownList) text_.clear();
    } else if (listIndex_ > index) {
        --listIndex_;
    }
}

void ComboBox::Clear() {
    items_.clear();
    listIndex_ = -1;
    text_.clear();
}

std::string ComboBox::List(long index) const {
    if (index < 0 || index >= ListCount()) return "";
    return items_[static_cast<std::size_t>(index)].text;
}

long ComboBox::ItemData(long index) const {
    if (index < 0 || index >= ListCount()) throw vb::Error(kErrInvalidPropertyValue);
    return items_[static_cast<std::size_t>(index)].data;
}

void ComboBox::ItemData(long index, long value) {
    if (index < 0 || index >= ListCount()) throw vb::Error(kErrInvalidPropertyValue);
    items_[static_cast<std::size_t>(index)].data = value;
}

void ComboBox::ListIndex(long index) {
    if (index < -1 || index >= ListCount()) throw vb::Error(kErrInvalidPropertyValue);
    if (index == listIndex_) return;
    listIndex_ = index;
    const std::string next = index >= 0 ? items_[static_cast<std::size_t>(index)].text : "";
    // Change fires only when the shown text differs, and never for a drop-down list; Click fires
    // for every change of index.
    const bool changed = next != text_;
    text_ = next;
    if (changed && style_ != vbComboDropdownList) Change.Raise();
    Click.Raise();
}

void ComboBox::Text(const std::string& v) {
    if (style_ == vbComboDropdownList) {
        for (long i = 0; i < ListCount(); ++i) {
            if (items_[static_cast<std::size_t>(i)].text == v) {
                ListIndex(i);
                return;
            }
        }
        throw vb::Error(383, "'Text' property is read-only");
    }
    if (v == text_) return;
    text_ = v;
    listIndex_ = -1;
    // With no break the last equal item wins, and the index moves without raising Click.
    for (long i = 0; i < ListCount(); ++i) {
        if (items_[static_cast<std::size_t>(i)].text == v) listIndex_ = i;
    }
    Change.Raise();
}

void ComboBox::UserChoose(long index) {
    // A disabled or hidden box ignores the user; the focus moves before the choice.
    if (!Enabled() || !VisibleInHost()) return;
    if (!HasFocus()) SetFocus();
    ListIndex(index);
}

void ComboBox::OnKeyDown(int& keyCode, int) {
    if (items_.empty()) return;
    // Up with nothing selected (-1) picks item 0; Down on the last item asks for the same index,
    // which ListIndex ignores.
    if (keyCode == win::VK_DOWN) ListIndex(std::min(listIndex_ + 1, ListCount() - 1));
    if (keyCode == win::VK_UP) ListIndex(std::max(listIndex_ - 1, 0L));
}

void ComboBox::OnChar(int& keyAscii) {
    if (style_ == vbComboDropdownList) return;
    // Edits go through Text, so each typed or deleted character raises Change; other characters
    // below 32 are dropped.
    if (keyAscii == win::VK_BACK) {
        if (!text_.empty()) Text(text_.substr(0, text_.size() - 1));
    } else if (keyAscii >= 32) {
        Text(text_ + static_cast<char>(keyAscii));
    }
}

std::string ComboBox::RenderValue() const {
    std::string out = Quote(text_);
    out += " [";
    for (long i = 0; i < ListCount(); ++i) {
        if (i) out += "|";
        out += items_[static_cast<std::size_t>(i)].text;
    }
    out += "]";
    return out;
}

}  // namespace forms
