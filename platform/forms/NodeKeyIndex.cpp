#include "platform/forms/NodeKeyIndex.h"

#include <functional>

#include "platform/forms/Node.h"

namespace forms {

std::size_t NodeKeyIndex::Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

Node* NodeKeyIndex::Find(std::string_view key, std::size_t hash) const {
    if (table_.empty()) return nullptr;
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
        const Entry& e = table_[i];
        if (!e.node) return nullptr;
        if (e.hash == hash && e.node->Key() == key) return e.node;
    }
}

void NodeKeyIndex::Insert(Node& node, std::size_t hash) {
    if ((count_ + 1) * 4 > table_.size() * 3) Grow();
    std::size_t i = hash & Mask();
    while (table_[i].node) i = (i + 1) & Mask();
    table_[i] = Entry{hash, &node};
    ++count_;
}

void NodeKeyIndex::Erase(std::string_view key, const Node& node) {
    if (table_.empty()) return;
    const std::size_t hash = Hash(key);
    std::size_t i = hash & Mask();
    for (;; i = (i + 1) & Mask()) {
        if (!table_[i].node) return;
        if (table_[i].node == &node) break;
    }
    // Shift back the entries behind the hole that would no longer be reached from their home slot.
    for (std::size_t j = (i + 1) & Mask(); table_[j].node; j = (j + 1) & Mask()) {
        const std::size_t home = table_[j].hash & Mask();
        // j's entry may move to i when i lies cyclically within [home, j).
        const bool reachable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
        if (reachable) {
            table_[i] = table_[j];
            i = j;
        }
    }
    table_[i] = Entry{0, nullptr};
    --count_;
}

void NodeKeyIndex::Clear() {
    table_.clear();
    count_ = 0;
}

void NodeKeyIndex::Grow() {
    std::vector<Entry> old(table_.empty() ? 64 : table_.size() * 2, Entry{0, nullptr});
    old.swap(table_);
    for (const Entry& e : old) {
        if (!e.node) continue;
        std::size_t i = e.hash & Mask();
        while (table_[i].node) i = (i + 1) & Mask();
        table_[i] = e;
    }
}

}  // namespace forms
