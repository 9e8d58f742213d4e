#pragma once
// The key index of a tree's Nodes: an open-addressing hash table (linear probing, removal by
// shifting back, no per-entry allocation) of 8-byte entries, a key's 32-bit hash and its node's slot
// in the collection.  Past a hundred thousand nodes neither the table nor the nodes fit in the
// processor's caches, and every lookup lands on a random entry: keeping the entries small keeps
// more of the table in the caches, and the stored hash means a probe reads a node only when its key
// very likely matches.  The key itself is read from the node, so the tree keeps one copy of it.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/forms/Node.h"

namespace forms {

class NodeKeyIndex {
public:
    // `slots` is the collection's nodes by slot; the index reads nodes through it.
    explicit NodeKeyIndex(const std::vector<NodePtr>& slots) : slots_(slots) {}

    static std::size_t Hash(std::string_view key);

    Node* Find(std::string_view key) const { return Find(key, Hash(key)); }
    Node* Find(std::string_view key, std::size_t hash) const;
    // Asks for the entry a key's lookup starts at, ahead of the lookup.
    void Prefetch(std::size_t hash) const {
        if (!table_.empty()) __builtin_prefetch(&table_[static_cast<std::uint32_t>(hash) & Mask()]);
    }
    // The node's key must not be in the index yet, and the node must be in its slot; `hash` is
    // Hash(node's key).
    void Insert(const Node& node, std::size_t hash);
    // Removes the node filed under `key`, if that is the node.
    void Erase(std::string_view key, const Node& node);
    void Clear();
    std::size_t Size() const { return count_; }

private:
    struct Entry {
        std::uint32_t hash;  // the low 32 bits of the key's hash
        std::uint32_t slot;  // the node's slot + 1; 0: free
    };
    void Grow();
    std::size_t Mask() const { return table_.size() - 1; }

    const std::vector<NodePtr>& slots_;
    std::vector<Entry> table_;  // size a power of two, at most 3/4 full
    std::size_t count_ = 0;
};

}  // namespace forms
