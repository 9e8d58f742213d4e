/*
 * Implements the ListItem members that depend on the owning view. Key changes go through the
 * view's ListItems key map. Sub-items are created on demand within the column count, and Selected,
 * Index and Width are read from the view. A row without a view, such as one that has been removed,
 * is never selected and raises 35605 on Index.
 */
#include "platform/forms/ListItem.h"

#include <algorithm>

#include "platform/forms/Control.h"
#include "platform/forms/ListView.h"
#include "platform/vb/Error.h"

namespace forms {

void ListItem::Key(const std::string& key) {
    // Rekey raises before key_ changes, so a duplicate key leaves the row as it was.
    if (key == key_) return;
    if (view_) view_->ListItems().Rekey(*this, key);
    key_ = key;
}

ListSubItemPtr& ListItem::Slot(long i) const {
    const long columns = view_ ? view_->ColumnHeaders().Count() : 0;
    // Valid i runs from 1 to the column count minus one: with 4 columns that is 1 to 3, and with
    // no view or one column no i is valid. The vector then grows to i, and an empty slot gets a
    // new sub-item.
    if (i < 1 || i >= std::max(columns, 1L)) throw vb::Error(kErrInvalidPropertyValue);
    if (subItems_.size() < static_cast<std::size_t>(i)) subItems_.resize(static_cast<std::size_t>(i));
    auto& slot = subItems_[static_cast<std::size_t>(i - 1)];
    if (!slot) slot = std::make_shared<ListSubItem>();
    return slot;
}

std::string ListItem::SubItems(long i) const { return Slot(i)->Text(); }

void ListItem::SubItems(long i, const std::string& text) {
    Slot(i)->Text(text);
}

ListSubItemPtr ListItem::ListSubItems(long i) { return Slot(i); }

bool ListItem::Selected() const { return view_ && view_->Selected() == this; }

void ListItem::Selected(bool on) {
    if (!view_) return;
    if (on)
        view_->Select(this);
    else if (view_->Selected() == this)
        view_->Select(nullptr);
}

long ListItem::Index() const {
    if (!view_) throw vb::Error(35605);
    const auto& rows = view_->ListItems().Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].get() == this) return static_cast<long>(i + 1);
    }
    return 0;
}

float ListItem::Width() const {
    if (view_ && view_->View() == lvwReport) {
        return view_->ColumnHeaders().Count() > 0 ? view_->ColumnHeaders().Item(1)->Width() : 0.0f;
    }
    // A 16-pixel icon, 4 pixels of margin, 6 pixels per character.
    return static_cast<float>((20 + 6 * static_cast<long>(text_.size())) * 15);
}

}  // namespace forms
