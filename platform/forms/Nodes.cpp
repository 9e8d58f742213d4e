/*
 * Keeps a tree's nodes: slots_ holds the collection's shared reference to each node by slot, the
 * nodes link as sibling lists under the hidden top node, keys_ files keyed nodes by reading them
 * through slots_, and order_ maps 1-based indexes to slots. Add files a new pool node in all of
 * these; Remove and Clear undo that, clearing each dropped node's tree_ and links so a reference
 * held outside reads as a removed node.
 */
#include "platform/forms/Nodes.h"

#include <algorithm>

#include "platform/forms/SortOrder.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Error.h"

namespace forms {

Nodes::Nodes(TreeView& tree)
    : tree_(tree), pool_(new NodePool()), top_(std::make_unique<Node>()), keys_(slots_) {
    top_->tree_ = &tree;
    top_->expanded_ = true;
}

Nodes::~Nodes() {
    // Nodes held outside the tree outlive it; with tree_ cleared they answer as removed nodes.
    for (auto& n : slots_) {
        if (n) n->tree_ = nullptr;
    }
}

Node* Nodes::Resolve(const NodeRelative& relative) const {
    return std::visit(
        [this](const auto& v) -> Node* {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, NodePtr>) {
                if (!v) return nullptr;
                // A node of another tree, or one already removed (tree_ cleared), raises the
                // element-not-found error.
                if (v->tree_ != &tree_) throw vb::Error(vb::kErrElementNotFound);
                return v.get();
            } else {
                return Item(ItemRef(v)).get();
            }
        },
        relative.v_);
}

NodePtr Nodes::Add(const NodeRelative& relative, int relationship, std::string key, std::string text,
                   const ImageArg& image, const ImageArg& selectedImage) {
    // In a large tree the key's entry is not in the caches: its read overlaps finding the place.
    const std::size_t hash = key.empty() ? 0 : NodeKeyIndex::Hash(key);
    keys_.Prefetch(hash);
    Node* rel = Resolve(relative);
    const long imageIndex = tree_.ResolveImage(image);
    const long selectedIndex = tree_.ResolveImage(selectedImage);
    Node* parent = top_.get();
    Node* before = nullptr;
    // Without a relative only tvwFirst is looked at: any other relationship, even an unknown one,
    // adds a last root.
    if (!rel) {
        if (relationship == tvwFirst) before = top_->firstChild_;
    } else {
        // With a relative, a relationship left out means tvwNext: the new node goes right after
        // the relative.
        switch (relationship < 0 ? tvwNext : relationship) {
            case tvwChild: parent = rel; break;
            case tvwFirst: parent = rel->parent_; before = parent->firstChild_; break;
            case tvwLast: parent = rel->parent_; break;
            case tvwNext: parent = rel->parent_; before = rel->next_; break;
            case tvwPrevious: parent = rel->parent_; before = rel; break;
            default: throw vb::Error(vb::kErrInvalidCall);
        }
    }
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer sees a node used after its removal only when each has its own block.
    auto node = std::make_shared<Node>();
#else
    auto node = std::allocate_shared<Node>(PoolAllocator<Node>(*pool_));
#endif
    node->key_ = std::move(key);
    node->text_ = std::move(text);
    // Checked only now, so that the entry's read has had the node's making to arrive in; a node
    // refused here was never part of the tree.
    if (!node->key_.empty() && keys_.Find(node->key_, hash)) throw vb::Error(vb::kErrKeyNotUnique);
    node->tree_ = &tree_;
    node->image_ = static_cast<std::int32_t>(imageIndex);
    node->selectedImage_ = static_cast<std::int32_t>(selectedIndex);
    // slot_ indexes slots_ (Remove resets slots_[slot_]), so Append's slot must be the position
    // push_back fills next; the push precedes keys_.Insert, which needs the node in its slot.
    node->slot_ = static_cast<std::uint32_t>(order_.Append());
    slots_.push_back(node);
    if (!node->key_.empty()) keys_.Insert(*node, hash);
    Link(*parent, before, *node);
    // Linked first at the asked place, then moved into text order if its parent keeps one.
    if (parent->sorted_ || (parent == top_.get() && tree_.Sorted())) InsertSorted(*parent, *node);
    return node;
}

void Nodes::Link(Node& parent, Node* before, Node& node) {
    node.parent_ = &parent;
    node.next_ = before;
    // Without a `before` the node goes last: prev_ is the parent's old last child, or null in an
    // empty list, which also makes the node the first child.
    node.prev_ = before ? before->prev_ : parent.lastChild_;
    if (node.prev_)
        node.prev_->next_ = &node;
    else
        parent.firstChild_ = &node;
    if (before)
        before->prev_ = &node;
    else
        parent.lastChild_ = &node;
    ++parent.childCount_;
}

void Nodes::Unlink(Node& node) {
    Node* parent = node.parent_;
    if (!parent) return;
    if (node.prev_)
        node.prev_->next_ = node.next_;
    else
        parent->firstChild_ = node.next_;
    if (node.next_)
        node.next_->prev_ = node.prev_;
    else
        parent->lastChild_ = node.prev_;
    --parent->childCount_;
    node.prev_ = node.next_ = nullptr;
    node.parent_ = nullptr;
}

void Nodes::InsertSorted(Node& parent, Node& node) {
    Unlink(node);
    // From the end: children added in order cost nothing to place.
    Node* before = nullptr;
    // Stops at the last child not greater, so a node equal to others goes after them: children
    // "a", "c" and new "b" give a, b, c.
    for (Node* c = parent.lastChild_; c && CompareNoCase(c->text_, node.text_) > 0; c = c->prev_) before = c;
    Link(parent, before, node);
}

void Nodes::SortChildren(Node& parent) {
    std::vector<Node*> kids;
    for (Node* c = parent.firstChild_; c; c = c->next_) kids.push_back(c);
    // Stable: children with equal texts keep their current order.
    std::stable_sort(kids.begin(), kids.end(),
                     [](Node* a, Node* b) { return CompareNoCase(a->text_, b->text_) < 0; });
    for (Node* c : kids) Unlink(*c);
    for (Node* c : kids) Link(parent, nullptr, *c);
}

NodePtr Nodes::Item(const ItemRef& ref) const {
    if (ref.IsKey()) {
        Node* found = keys_.Find(ref.Key());
        if (!found) throw vb::Error(vb::kErrElementNotFound);
        return found->shared_from_this();
    }
    if (ref.Index() < 1 || ref.Index() > Count()) throw vb::Error(vb::kErrElementNotFound);
    return slots_[order_.SlotAt(ref.Index())];
}

NodePtr Nodes::TryItem(const std::string& key) const noexcept {
    Node* found = keys_.Find(key);
    return found ? found->shared_from_this() : nullptr;
}

void Nodes::Remove(const ItemRef& ref) { Remove(Item(ref)); }

void Nodes::Remove(const NodePtr& node) {
    if (!node || node->tree_ != &tree_) throw vb::Error(vb::kErrElementNotFound);
    // The selection moves off a removed subtree: to the next sibling, else the previous, else the parent.
    Node* sel = tree_.Selected();
    // The selection moves only when it lies in the removed subtree, found by walking up from it; a
    // parent that is the hidden top leaves nothing selected.
    for (Node* n = sel; n; n = n->parent_) {
        if (n == node.get()) {
            Node* to = node->next_ ? node->next_ : node->prev_ ? node->prev_ : node->parent_;
            tree_.Select(to == top_.get() ? nullptr : to);
            break;
        }
    }
    Unlink(*node);
    // The subtree, breadth first, in a list kept between calls: removing one node allocates nothing.
    auto& doomed = doomed_;
    doomed.assign(1, node.get());
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        // Children are gathered before any node is cleared, since clearing wipes firstChild_.
        for (Node* c = doomed[i]->firstChild_; c; c = c->next_) doomed.push_back(c);
    }
    for (Node* n : doomed) {
        tree_.NodeRemoved(*n);
        // Erased before the slot is reset: the entry is found by its slot number.
        if (!n->key_.empty()) keys_.Erase(n->key_, *n);
        order_.Kill(n->slot_);
        n->tree_ = nullptr;
        n->parent_ = n->prev_ = n->next_ = n->firstChild_ = n->lastChild_ = nullptr;
        n->childCount_ = 0;
        // Last: the tree's reference may be the node's only one.  Nothing above reads another node.
        slots_[n->slot_].reset();
    }
    doomed.clear();
}

void Nodes::Clear() {
    // Detaches every node but releases none yet; slots_.clear() then drops the tree's references,
    // and nodes held elsewhere survive as removed ones.
    for (auto& n : slots_) {
        if (!n) continue;
        tree_.NodeRemoved(*n);
        n->tree_ = nullptr;
        n->parent_ = n->prev_ = n->next_ = n->firstChild_ = n->lastChild_ = nullptr;
        n->childCount_ = 0;
    }
    slots_.clear();
    keys_.Clear();
    order_.Clear();
    top_->firstChild_ = top_->lastChild_ = nullptr;
    top_->childCount_ = 0;
    tree_.Select(nullptr);
}

std::vector<NodePtr> Nodes::All() const {
    std::vector<NodePtr> out;
    out.reserve(static_cast<std::size_t>(Count()));
    for (const auto& n : slots_) {
        if (n) out.push_back(n);
    }
    return out;
}

void Nodes::Rekey(Node& node, const std::string& key) {
    const std::size_t hash = key.empty() ? 0 : NodeKeyIndex::Hash(key);
    // A taken key is refused before anything changes, so the node keeps its old key and entry.
    if (!key.empty() && keys_.Find(key, hash)) throw vb::Error(vb::kErrKeyNotUnique);
    // The old entry goes under the old key, before key_ changes; an empty new key leaves the node
    // unfiled.
    if (!node.key_.empty()) keys_.Erase(node.key_, node);
    node.key_ = key;
    if (!node.key_.empty()) keys_.Insert(node, hash);
}

}  // namespace forms
