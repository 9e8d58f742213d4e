/*
 * Reads and changes one node, passing key, sorting, selection and scrolling work to the tree and
 * its Nodes collection. A node with no tree keeps its values but gives no links, level 0 and a
 * bare FullPath, while Index and EnsureVisible raise 35605.
 */
#include "platform/forms/Node.h"

#include "platform/forms/TreeView.h"
#include "platform/vb/Error.h"

namespace forms {

namespace {
constexpr long kErrNodeRemoved = 35605;  // "Control has been deleted"

// Hands out the shared owner of a linked node; the hidden top node is never given out, so a root's
// Parent is null.
NodePtr Share(Node* n) {
    if (!n || !n->Tree() || n == &n->Tree()->Nodes().Top()) return nullptr;
    return n->shared_from_this();
}
}  // namespace

void Node::Key(const std::string& key) {
    // Without this, Rekey would find the node's own key and raise the duplicate-key error.
    if (key == key_) return;
    if (tree_)
        tree_->Nodes().Rekey(*this, key);
    else
        key_ = key;
}

const std::string& Node::Tag() const {
    static const std::string none;
    return tag_ ? *tag_ : none;
}

void Node::Tag(const std::string& tag) {
    if (tag.empty())
        tag_.reset();
    else if (tag_)
        *tag_ = tag;
    else
        tag_ = std::make_unique<std::string>(tag);
}

void Node::Text(const std::string& text) {
    text_ = text;
    // Re-placed only under a sorted parent, or as a root of a sorted tree; anywhere else the
    // position stays.
    if (tree_ && parent_ && (parent_->sorted_ || (parent_ == &tree_->Nodes().Top() && tree_->Sorted())))
        tree_->Nodes().InsertSorted(*parent_, *this);
}

void Node::Sorted(bool on) {
    sorted_ = on;
    // Turning sorting off leaves the current order as it is.
    if (on && tree_) tree_->Nodes().SortChildren(*this);
}

void Node::Expanded(bool on) { expanded_ = on; }

bool Node::Selected() const { return tree_ && tree_->Selected() == this; }

void Node::Selected(bool on) {
    if (!tree_) return;
    if (on)
        tree_->Select(this);
    else if (tree_->Selected() == this)
        tree_->Select(nullptr);
}

NodePtr Node::Parent() const { return Share(parent_); }
NodePtr Node::Child() const { return tree_ ? Share(firstChild_) : nullptr; }
NodePtr Node::Next() const { return tree_ ? Share(next_) : nullptr; }
NodePtr Node::Previous() const { return tree_ ? Share(prev_) : nullptr; }
NodePtr Node::FirstSibling() const { return parent_ ? Share(parent_->firstChild_) : nullptr; }
NodePtr Node::LastSibling() const { return parent_ ? Share(parent_->lastChild_) : nullptr; }

NodePtr Node::Root() const {
    if (!tree_) return nullptr;
    const Node* n = this;
    while (n->parent_ && n->parent_ != &tree_->Nodes().Top()) n = n->parent_;
    return Share(const_cast<Node*>(n));
}

int Node::Level() const {
    int level = 0;
    if (!tree_) return 0;
    // The count stops at the hidden top node, so roots are level 0 and a child of a root is level
    // 1.
    for (const Node* n = parent_; n && n != &tree_->Nodes().Top(); n = n->parent_) ++level;
    return level;
}

std::string Node::FullPath() const {
    if (!tree_) return text_;
    std::string path = text_;
    for (const Node* n = parent_; n && n != &tree_->Nodes().Top(); n = n->parent_)
        path = n->text_ + tree_->PathSeparator() + path;
    return path;
}

long Node::Index() const {
    if (!tree_) throw vb::Error(kErrNodeRemoved);
    return tree_->Nodes().IndexOf(*this);
}

bool Node::Visible() const {
    if (!tree_) return false;
    for (const Node* n = parent_; n && n != &tree_->Nodes().Top(); n = n->parent_) {
        if (!n->expanded_) return false;
    }
    return true;
}

bool Node::EnsureVisible() {
    if (!tree_) throw vb::Error(kErrNodeRemoved);
    bool changed = false;
    for (Node* n = parent_; n && n != &tree_->Nodes().Top(); n = n->parent_) {
        if (!n->expanded_) {
            n->expanded_ = true;
            changed = true;
        }
    }
    // Scrolls even when every ancestor was already expanded.
    tree_->ScrollTo(*this);
    return changed;
}

}  // namespace forms
