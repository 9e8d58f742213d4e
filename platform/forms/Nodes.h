#pragma once
// The Nodes collection of a TreeView: 1-based indexes in the order of adding, unique
// case-sensitive keys (a hash index, so a tree of 100,000 nodes adds, finds and removes in
// linear time), Remove taking the whole subtree.  A missing key or index raises 35601.
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/forms/ItemRef.h"
#include "platform/forms/Node.h"
#include "platform/forms/NodeKeyIndex.h"
#include "platform/forms/NodePool.h"
#include "platform/forms/OrderIndex.h"

namespace forms {

// Relationships of Nodes.Add.
inline constexpr int tvwFirst = 0;
inline constexpr int tvwLast = 1;
inline constexpr int tvwNext = 2;
inline constexpr int tvwPrevious = 3;
inline constexpr int tvwChild = 4;

// The Relative argument: omitted, an index, a key or a node.
class NodeRelative {
public:
    NodeRelative() = default;
    NodeRelative(std::nullptr_t) {}                 // NOLINT
    NodeRelative(int index) : v_(static_cast<long>(index)) {}  // NOLINT
    NodeRelative(long index) : v_(index) {}         // NOLINT
    NodeRelative(const char* key) : v_(std::string(key)) {}    // NOLINT
    NodeRelative(std::string key) : v_(std::move(key)) {}      // NOLINT
    NodeRelative(NodePtr node) : v_(std::move(node)) {}        // NOLINT
    bool Omitted() const { return std::holds_alternative<std::monostate>(v_); }

private:
    friend class Nodes;
    std::variant<std::monostate, long, std::string, NodePtr> v_;
};

// An image argument: omitted (0), an index in the tree's ImageList, or a key in it.
class ImageArg {
public:
    ImageArg() = default;
    ImageArg(int index) : v_(static_cast<long>(index)) {}  // NOLINT
    ImageArg(long index) : v_(index) {}                    // NOLINT
    ImageArg(const char* key) : v_(std::string(key)) {}    // NOLINT
    ImageArg(std::string key) : v_(std::move(key)) {}      // NOLINT
    bool IsKey() const { return std::holds_alternative<std::string>(v_); }
    long Index() const { return std::holds_alternative<long>(v_) ? std::get<long>(v_) : 0; }
    const std::string& Key() const { return std::get<std::string>(v_); }

private:
    std::variant<long, std::string> v_ = 0L;
};

class Nodes {
public:
    explicit Nodes(TreeView& tree);
    ~Nodes();
    Nodes(const Nodes&) = delete;
    Nodes& operator=(const Nodes&) = delete;

    // relationship -1: omitted (tvwNext with a relative; a last root without one).
    // Key and text by value: a caller's temporary becomes the node's own without a copy.
    NodePtr Add(const NodeRelative& relative = {}, int relationship = -1, std::string key = "", std::string text = "",
                const ImageArg& image = {}, const ImageArg& selectedImage = {});
    NodePtr Item(const ItemRef& ref) const;
    NodePtr operator()(const ItemRef& ref) const { return Item(ref); }
    // Non-throwing lookups for hot paths.
    bool Exists(const std::string& key) const { return keys_.Find(key) != nullptr; }
    NodePtr TryItem(const std::string& key) const noexcept;
    long Count() const { return order_.Count(); }
    void Remove(const ItemRef& ref);
    void Remove(const NodePtr& node);
    void Clear();

    // For Each, in index order.
    std::vector<NodePtr> All() const;

    // --- For the tree ---
    Node& Top() { return *top_; }
    const Node& Top() const { return *top_; }
    // Gives the node its new key (the index holds a view of it).
    void Rekey(Node& node, const std::string& key);
    long IndexOf(const Node& node) const { return order_.Position(node.slot_); }
    void InsertSorted(Node& parent, Node& node);  // re-places a node after its text changed
    void SortChildren(Node& parent);

private:
    Node* Resolve(const NodeRelative& relative) const;
    void Link(Node& parent, Node* before, Node& node);
    void Unlink(Node& node);

    TreeView& tree_;
    struct PoolOwner {
        void operator()(NodePool* pool) const { pool->Abandon(); }
    };
    // Declared before the nodes: it lets go after them, so a tree whose nodes are all its own
    // frees its pool at once.
    std::unique_ptr<NodePool, PoolOwner> pool_;
    std::unique_ptr<Node> top_;
    std::vector<NodePtr> slots_;  // by slot; nullptr once removed
    NodeKeyIndex keys_;
    OrderIndex order_;
    std::vector<Node*> doomed_;  // Remove's list, kept for its capacity
};

}  // namespace forms
