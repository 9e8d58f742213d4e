#pragma once
// The key index of a tree's Nodes: an open-addressing hash table of node pointers (linear probing,
// removal by shifting back, no per-entry allocation).  It reads each key from the node itself, so
// the tree keeps one copy of every key.
#include <cstddef>
#include <string_view>
#include <vector>

namespace forms {

class Node;

class NodeKeyIndex {
public:
    static std::size_t Hash(std::string_view key);

    Node* Find(std::string_view key) const { return Find(key, Hash(key)); }
    Node* Find(std::string_view key, std::size_t hash) const;
    // The node's key must not be in the index yet; `hash` is Hash(node's key).
    void Insert(Node& node, std::size_t hash);
    // Removes the node filed under `key`, if that is the node.
    void Erase(std::string_view key, const Node& node);
    void Clear();
    std::size_t Size() const { return count_; }

private:
    struct Entry {
        std::size_t hash;
        Node* node;  // nullptr: free
    };
    void Grow();
    std::size_t Mask() const { return table_.size() - 1; }

    std::vector<Entry> table_;  // size a power of two, at most 3/4 full
    std::size_t count_ = 0;
};

}  // namespace forms
