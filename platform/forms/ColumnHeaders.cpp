#include "platform/forms/ColumnHeaders.h"

#include <algorithm>

#include "platform/forms/Control.h"
#include "platform/vb/Error.h"

namespace forms {

void ColumnHeader::Width(float v) {
    if (v < 0) throw vb::Error(kErrInvalidPropertyValue);
    width_ = v;
}

ColumnHeaderPtr ColumnHeaders::Add(long index, const std::string& key, const std::string& text, float width,
                                   int alignment, long icon) {
    if (!key.empty() && std::any_of(items_.begin(), items_.end(), [&](const auto& c) { return c->key_ == key; }))
        throw vb::Error(vb::kErrKeyNotUnique);
    if (index < 0 || index > Count() + 1) throw vb::Error(vb::kErrElementNotFound);
    auto c = std::make_shared<ColumnHeader>();
    c->key_ = key;
    c->text_ = text;
    if (width >= 0) c->width_ = width;
    c->alignment_ = alignment;
    c->icon_ = icon;
    items_.insert(index == 0 ? items_.end() : items_.begin() + (index - 1), c);
    Renumber();
    return c;
}

ColumnHeaderPtr ColumnHeaders::Item(const ItemRef& ref) const {
    if (ref.IsKey()) {
        for (const auto& c : items_) {
            if (c->key_ == ref.Key()) return c;
        }
        throw vb::Error(vb::kErrElementNotFound);
    }
    if (ref.Index() < 1 || ref.Index() > Count()) throw vb::Error(vb::kErrElementNotFound);
    return items_[static_cast<std::size_t>(ref.Index() - 1)];
}

void ColumnHeaders::Remove(const ItemRef& ref) {
    auto c = Item(ref);
    std::erase(items_, c);
    Renumber();
}

void ColumnHeaders::Renumber() {
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->index_ = static_cast<long>(i + 1);
}

float ColumnHeaders::TotalWidth() const {
    float w = 0;
    for (const auto& c : items_) w += c->width_;
    return w;
}

ColumnHeaderPtr ColumnHeaders::At(float x) const {
    float left = 0;
    for (const auto& c : items_) {
        c->left_ = left;
        if (x >= left && x < left + c->width_) return c;
        left += c->width_;
    }
    return nullptr;
}

}  // namespace forms
