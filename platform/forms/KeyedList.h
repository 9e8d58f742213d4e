#pragma once
// The list behind the small keyed collections of the common controls (column headers, status bar
// panels): 1-based positions that follow the list order, and keys that are unique when given.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/ItemRef.h"
#include "platform/vb/Error.h"

namespace forms {

// What every entry of such a list has.  An entry type derives from it and names KeyedList its
// friend: the list keeps `index_` and reads `key_`.
class KeyedEntry {
public:
    long Index() const { return index_; }
    const std::string& Key() const { return key_; }
    const std::string& Text() const { return text_; }
    void Text(const std::string& v) { text_ = v; }

protected:
    ~KeyedEntry() = default;

    long index_ = 0;
    std::string key_;
    std::string text_;
};

template <class Entry>
class KeyedList {
public:
    using Ptr = std::shared_ptr<Entry>;

    long Count() const { return static_cast<long>(items_.size()); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // The checks of an Add, kept apart because the collections make them in different orders.
    // Error 35602 when another entry holds the (non-empty) key.
    void RequireFreeKey(const std::string& key) const {
        if (key.empty()) return;
        if (std::any_of(items_.begin(), items_.end(), [&](const Ptr& e) { return e->key_ == key; }))
            throw vb::Error(vb::kErrKeyNotUnique);
    }
    // Error 35601 unless `index` is 0 (append) or a position from 1 to Count() + 1.
    void RequireInsertPosition(long index) const {
        if (index < 0 || index > Count() + 1) throw vb::Error(vb::kErrElementNotFound);
    }

    // Puts `entry` at position `index` (0 appends) and renumbers all.
    void Insert(long index, Ptr entry) {
        items_.insert(index == 0 ? items_.end() : items_.begin() + (index - 1), std::move(entry));
        Renumber();
    }
    // By position or key; error 35601 when there is none.
    Ptr Item(const ItemRef& ref) const {
        if (ref.IsKey()) {
            for (const auto& e : items_) {
                if (e->key_ == ref.Key()) return e;
            }
            throw vb::Error(vb::kErrElementNotFound);
        }
        if (ref.Index() < 1 || ref.Index() > Count()) throw vb::Error(vb::kErrElementNotFound);
        return items_[static_cast<std::size_t>(ref.Index() - 1)];
    }
    void Remove(const Ptr& entry) {
        std::erase(items_, entry);
        Renumber();
    }
    void Clear() { items_.clear(); }

private:
    void Renumber() {
        for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->index_ = static_cast<long>(i + 1);
    }

    std::vector<Ptr> items_;
};

}  // namespace forms
