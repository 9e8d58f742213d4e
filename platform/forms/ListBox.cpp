/*
 * Keeps the list box's items as text, item data and a selected flag, with the current item in
 * listIndex_ (-1 for none). Code and the user both move the current item through ListIndex, which
 * raises Click only when it changes. Checks change through Selected or Toggle, which raise
 * ItemCheck. AddItem and RemoveItem shift listIndex_ so it stays on the same item. In the
 * check-box style the selected flag is a check mark kept apart from the current item; in the
 * standard style only the current item is marked.
 */
#include "platform/forms/ListBox.h"

#include <algorithm>
#include <cmath>

#include "platform/vb/Error.h"
#include "platform/win/Types.h"

namespace forms {

// Checked access for the per-item properties: an index outside 0 to ListCount() - 1 raises invalid
// property value.
const ListBox::Item& ListBox::At(long index) const {
    if (index < 0 || index >= ListCount()) throw vb::Error(kErrInvalidPropertyValue);
    return items_[static_cast<std::size_t>(index)];
}

ListBox::Item& ListBox::At(long index) {
    if (index < 0 || index >= ListCount()) throw vb::Error(kErrInvalidPropertyValue);
    return items_[static_cast<std::size_t>(index)];
}

void ListBox::AddItem(const std::string& item, long index) {
    // Allowed indexes run from -1 (append) to ListCount(): with 3 items, 3 also appends and 4
    // raises invalid call.
    if (index < -1 || index > ListCount()) throw vb::Error(vb::kErrInvalidCall);
    const long at = index < 0 ? ListCount() : index;
    items_.insert(items_.begin() + at, Item{item, 0, false});
    newIndex_ = at;
    // An insert at or before the current item pushes it down one, so the same item stays current:
    // with current 2, an insert at 1 makes it 3.
    if (listIndex_ >= at) ++listIndex_;
}

void ListBox::RemoveItem(long index) {
    if (index < 0 || index >= ListCount()) throw vb::Error(vb::kErrInvalidCall);
    items_.erase(items_.begin() + index);
    // Removing the current item leaves no current item and raises no Click; removing an item above
    // it moves it up one.
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
}

void ListBox::Clear() {
    items_.clear();
    listIndex_ = -1;
    topIndex_ = 0;
}

std::string ListBox::List(long index) const {
    // Unlike the other per-item getters, this one gives an empty string for an index out of range
    // instead of raising.
    if (index < 0 || index >= ListCount()) return "";  // the run time gives "" past the end
    return items_[static_cast<std::size_t>(index)].text;
}

void ListBox::List(long index, const std::string& text) { At(index).text = text; }
long ListBox::ItemData(long index) const { return At(index).data; }
void ListBox::ItemData(long index, long value) { At(index).data = value; }
bool ListBox::Selected(long index) const { return At(index).selected; }

void ListBox::Selected(long index, bool on) {
    Item& item = At(index);
    // In the check-box style, setting a check to the state it already has raises nothing; a real
    // change raises ItemCheck and leaves the current item alone.
    if (style_ == vbListBoxCheckbox) {
        if (item.selected == on) return;
        item.selected = on;
        ItemCheck.Raise(static_cast<int>(index));
        return;
    }
    item.selected = on;
    // In the standard style, selecting goes through ListIndex, which clears every other mark and
    // may raise Click; deselecting only clears this item's mark.
    if (on) ListIndex(index);
}

void ListBox::ListIndex(long index) {
    if (index < -1 || index >= ListCount()) throw vb::Error(kErrInvalidPropertyValue);
    // Outside the check-box style the marks follow the current item: only it is marked, or none
    // for -1. They are reset even when the index does not change.
    if (style_ != vbListBoxCheckbox) {
        for (auto& i : items_) i.selected = false;
        if (index >= 0) items_[static_cast<std::size_t>(index)].selected = true;
    }
    if (index == listIndex_) return;
    listIndex_ = index;
    Click.Raise();
}

void ListBox::UserChoose(long index) {
    // A disabled or hidden box ignores the user.
    if (!Enabled() || !VisibleInHost()) return;
    if (!HasFocus()) SetFocus();
    ListIndex(index);
}

void ListBox::TopIndex(long index) {
    // An empty list still accepts 0, because the upper bound is never below 1.
    if (index < 0 || index >= std::max(1L, ListCount())) throw vb::Error(kErrInvalidPropertyValue);
    topIndex_ = index;
}

void ListBox::Toggle(long index) {
    Item& item = At(index);
    item.selected = !item.selected;
    ItemCheck.Raise(static_cast<int>(index));
}

void ListBox::OnMouseDown(int button, int, float, float y) {
    if (button != win::vbLeftButton) return;
    // The row comes from y: with TopIndex 2 and y = 400, floor(400 / 195) = 2, so the row is 4.
    const long row = topIndex_ + static_cast<long>(std::floor(y / static_cast<float>(kRowHeight)));
    if (row < 0 || row >= ListCount()) return;
    // In the check-box style the press toggles first (ItemCheck). It then either moves the current
    // item, with Click from ListIndex, or raises Click itself.
    if (style_ == vbListBoxCheckbox) Toggle(row);
    if (row != listIndex_)
        ListIndex(row);
    else if (style_ == vbListBoxCheckbox)
        Click.Raise();  // the check changed: the control reports a click even on the same item
}

void ListBox::OnKeyDown(int& keyCode, int) {
    // The arrows clamp at the ends. With no current item (-1), Down goes to min(0, n - 1) = 0 and
    // Up goes to max(-2, 0) = 0.
    if (items_.empty()) return;
    switch (keyCode) {
        case win::VK_DOWN: ListIndex(std::min(listIndex_ + 1, ListCount() - 1)); break;
        case win::VK_UP: ListIndex(std::max(listIndex_ - 1, 0L)); break;
        case win::VK_HOME: ListIndex(0); break;
        case win::VK_END: ListIndex(ListCount() - 1); break;
        case win::VK_SPACE:
            if (style_ == vbListBoxCheckbox && listIndex_ >= 0) {
                Toggle(listIndex_);
                Click.Raise();
            }
            break;
        default: break;
    }
}

std::string ListBox::Render(int indent) const {
    std::string out = Control::Render(indent);
    for (long i = 0; i < ListCount(); ++i) {
        const Item& item = items_[static_cast<std::size_t>(i)];
        std::string line = Indent(indent + 2);
        // "> " marks the current item, and in the check-box style [x] or [ ] shows the check.
        line += i == listIndex_ ? "> " : "  ";
        if (style_ == vbListBoxCheckbox) line += item.selected ? "[x] " : "[ ] ";
        out += line + item.text + "\n";
    }
    return out;
}

}  // namespace forms
