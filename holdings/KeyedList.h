#pragma once
// The ordered list behind the four collections of the state store.  Lookups are linear scans:
// the lists hold one IDE's projects or one project's shortcuts, tasks and marks.
//
// A position is a number; a text is always a key.  A task may be named "2024", and it must be found
// and removed by that name, never taken for the 2024th entry.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/vbide/lang/IdeText.h"

namespace holdings {

// How a list tells its keys apart.  A project, and a path of names in it, is named as the language
// names things, without letter case ("StockList/modMain" and "STOCKLIST/MODMAIN" are one place); a
// task's name is the user's own text and counts as written.
enum class KeyCompare { Names, Text };

template <class T, KeyCompare kCompare = KeyCompare::Names>
class KeyedList {
public:
    using Ptr = std::shared_ptr<T>;

    // 1-based position; null outside 1..Count.
    Ptr Item(long position) const {
        if (position < 1 || position > Count()) return nullptr;
        return entries_[static_cast<std::size_t>(position - 1)].item;
    }
    // First element whose Key equals `key` (as the list compares keys); null when none does.
    Ptr Item(const std::string& key) const {
        const auto at = Find(key);
        return at < entries_.size() ? entries_[at].item : nullptr;
    }

    long Count() const { return static_cast<long>(entries_.size()); }

    void Remove(long position) {
        if (position < 1 || position > Count()) return;
        entries_.erase(entries_.begin() + (position - 1));
    }
    void Remove(const std::string& key) {
        const auto at = Find(key);
        if (at < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    }

    // A snapshot in list order, so a caller may change the list while walking it.
    std::vector<Ptr> NewEnum() const {
        std::vector<Ptr> out;
        out.reserve(entries_.size());
        for (const auto& e : entries_) out.push_back(e.item);
        return out;
    }

    // Appends; an empty collection key means none.  Returns false (and lists nothing) when the
    // collection key is in use already.
    bool Append(Ptr item, const std::string& collectionKey = "") {
        if (!collectionKey.empty()) {
            for (const auto& e : entries_) {
                if (Same(e.collectionKey, collectionKey)) return false;
            }
        }
        entries_.push_back(Entry{std::move(item), collectionKey});
        return true;
    }

    void Reserve(std::size_t n) { entries_.reserve(n); }

private:
    struct Entry {
        Ptr item;
        std::string collectionKey;
    };

    static bool Same(const std::string& a, const std::string& b) {
        if constexpr (kCompare == KeyCompare::Names) {
            return vbide::SameName(a, b);
        } else {
            return a == b;
        }
    }

    std::size_t Find(const std::string& key) const {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (Same(entries_[i].item->Key(), key)) return i;
        }
        return entries_.size();
    }

    std::vector<Entry> entries_;
};

}  // namespace holdings
