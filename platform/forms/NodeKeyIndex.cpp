#include "platform/forms/NodeKeyIndex.h"

#include <functional>
#include <stdexcept>

namespace forms {

std::size_t NodeKeyIndex::Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

Node* NodeKeyIndex::Find(std::string_view key, std::size_t hash) const {
    if (table_.empty()) return nullptr;
    const auto h = static_cast<std::uint32_t>(hash);
    for (std::size_t i = h & Mask();; i = (i + 1) & Mask()) {
        const Entry& e = table_[i];
        if (e.slot == 0) return nullptr;
        if (e.hash == h) {
            Node* node = slots_[e.slot - 1].get();
            if (node->Key() == key) return node;
        }
    }
}

void NodeKeyIndex::Insert(const Node& node, std::size_t hash) {
    if (node.slot_ >= UINT32_MAX) throw std::length_error("NodeKeyIndex: too many nodes");
    if ((count_ + 1) * 4 > table_.size() * 3) Grow();
    const auto h = static_cast<std::uint32_t>(hash);
    std::size_t i = h & Mask();
    while (table_[i].slot) i = (i + 1) & Mask();
    table_[i] = Entry{h, node.slot_ + 1};
    ++count_;
}

void NodeKeyIndex::Erase(std::string_view key, const Node& node) {
    if (table_.empty()) return;
    const auto h = static_cast<std::uint32_t>(Hash(key));
    const std::uint32_t slot = node.slot_ + 1;
    std::size_t i = h & Mask();
    for (;; i = (i + 1) & Mask()) {
        if (!table_[i].slot) return;
        if (table_[i].slot == slot) break;
    }
    // Shift back the entries behind the hole that would no longer be reached from their home slot.
    for (std::size_t j = (i + 1) & Mask(); table_[j].slot; j = (j + 1) & Mask()) {
        const std::size_t home = table_[j].hash & Mask();
        // j's entry may move to i when i lies cyclically within [home, j).
        const bool reachable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
        if (reachable) {
            table_[i] = table_[j];
            i = j;
        }
    }
    table_[i] = Entry{0, 0};
    --count_;
}

void NodeKeyIndex::Clear() {
    table_.clear();
    count_ = 0;
}

void NodeKeyIndex::Grow() {
    // The home slot comes from the stored hash, so a table of up to 2^32 entries grows without
    // reading a node.
    if (table_.size() > UINT32_MAX / 2) throw std::length_error("NodeKeyIndex: too many keys");
    std::vector<Entry> old(table_.empty() ? 64 : table_.size() * 2, Entry{0, 0});
    old.swap(table_);
    for (const Entry& e : old) {
        if (!e.slot) continue;
        std::size_t i = e.hash & Mask();
        while (table_[i].slot) i = (i + 1) & Mask();
        table_[i] = e;
    }
}

}  // namespace forms
