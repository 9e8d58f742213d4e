/*
 * Holds a ListView's rows in display order together with a key-to-row map, and every add, remove,
 * rekey and clear updates both. Each row's view_ back pointer is set by Add and cleared when the
 * row leaves or when the collection is destroyed. ItemRemoved tells the view so it can drop its
 * selected and pressed pointers to the row. Add calls Resort, so a sorted view may move the new
 * row away from the index it was given.
 */
#include "platform/forms/ListItems.h"

#include <algorithm>

#include "platform/forms/ListView.h"
#include "platform/vb/Error.h"

namespace forms {

ListItems::~ListItems() {
    for (auto& i : items_) i->view_ = nullptr;
}

ListItemPtr ListItems::Add(long index, const std::string& key, const std::string& text, const ImageArg& icon,
                           const ImageArg& smallIcon) {
    // The key, the position and both icon lookups are all checked before the row is created, so an
    // Add that raises changes nothing.
    if (!key.empty() && byKey_.count(key)) throw vb::Error(vb::kErrKeyNotUnique);
    if (index < 0 || index > Count() + 1) throw vb::Error(vb::kErrElementNotFound);
    const long iconIndex = view_.ResolveIcon(icon);
    const long smallIndex = view_.ResolveSmallIcon(smallIcon);
    auto item = std::make_shared<ListItem>();
    item->view_ = &view_;
    item->key_ = key;
    item->text_ = text;
    item->icon_ = iconIndex;
    item->smallIcon_ = smallIndex;
    items_.insert(index == 0 ? items_.end() : items_.begin() + (index - 1), item);
    if (!key.empty()) byKey_[key] = item.get();
    view_.Resort();
    return item;
}

ListItemPtr ListItems::Item(const ItemRef& ref) const {
    if (ref.IsKey()) {
        auto it = byKey_.find(ref.Key());
        if (it == byKey_.end()) throw vb::Error(vb::kErrElementNotFound);
        // The map holds raw pointers; shared_from_this recovers an owning pointer from the one the
        // row vector keeps.
        return it->second->shared_from_this();
    }
    if (ref.Index() < 1 || ref.Index() > Count()) throw vb::Error(vb::kErrElementNotFound);
    return items_[static_cast<std::size_t>(ref.Index() - 1)];
}

void ListItems::Remove(const ItemRef& ref) {
    auto item = Item(ref);
    view_.ItemRemoved(*item);
    if (!item->key_.empty()) byKey_.erase(item->key_);
    // `item` keeps the row alive past the erase, so its view_ can still be cleared afterwards.
    std::erase(items_, item);
    item->view_ = nullptr;
}

void ListItems::RemoveIf(const std::function<bool(const ListItem&)>& drop) {
    std::erase_if(items_, [&](const ListItemPtr& item) {
        if (!drop(*item)) return false;
        view_.ItemRemoved(*item);
        if (!item->key_.empty()) byKey_.erase(item->key_);
        item->view_ = nullptr;
        return true;
    });
}

void ListItems::Clear() {
    for (auto& i : items_) {
        view_.ItemRemoved(*i);
        i->view_ = nullptr;
    }
    items_.clear();
    byKey_.clear();
}

void ListItems::Rekey(ListItem& item, const std::string& key) {
    if (!key.empty() && byKey_.count(key)) throw vb::Error(vb::kErrKeyNotUnique);
    if (!item.key_.empty()) byKey_.erase(item.key_);
    if (!key.empty()) byKey_[key] = &item;
}

}  // namespace forms
