/*
 * Adds, finds and measures column headers kept in a keyed list; At walks the columns left to
 * right, adding up widths to find the one under a point.
 */
#include "platform/forms/ColumnHeaders.h"

#include "platform/forms/Control.h"
#include "platform/vb/Error.h"

namespace forms {

void ColumnHeader::Width(float v) {
    if (v < 0) throw vb::Error(kErrInvalidPropertyValue);
    width_ = v;
}

ColumnHeaderPtr ColumnHeaders::Add(long index, const std::string& key, const std::string& text, float width,
                                   int alignment, long icon) {
    // Both checks come before the header is built, so a bad key or position changes nothing.
    items_.RequireFreeKey(key);
    items_.RequireInsertPosition(index);
    auto c = std::make_shared<ColumnHeader>();
    c->key_ = key;
    c->text_ = text;
    if (width >= 0) c->width_ = width;
    c->alignment_ = alignment;
    c->icon_ = icon;
    items_.Insert(index, c);
    return c;
}

ColumnHeaderPtr ColumnHeaders::Item(const ItemRef& ref) const { return items_.Item(ref); }

void ColumnHeaders::Remove(const ItemRef& ref) { items_.Remove(Item(ref)); }

float ColumnHeaders::TotalWidth() const {
    float w = 0;
    for (const auto& c : items_) w += c->width_;
    return w;
}

ColumnHeaderPtr ColumnHeaders::At(float x) const {
    float left = 0;
    for (const auto& c : items_) {
        // Left is rewritten only for the columns walked: widths 1000 and 500 with x=1200 set 0 and
        // 1000 and return the second.
        c->left_ = left;
        if (x >= left && x < left + c->width_) return c;
        left += c->width_;
    }
    return nullptr;
}

}  // namespace forms
