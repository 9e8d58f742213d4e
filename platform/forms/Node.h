#pragma once
// A node of a TreeView.  Nodes are owned by the tree's Nodes collection; a removed node keeps
// its last Key and Text but is no longer linked (Parent, Child, Next... give Nothing) and its
// Index raises 35605.
#include <cstdint>
#include <memory>
#include <string>

namespace forms {

class TreeView;
class Node;
using NodePtr = std::shared_ptr<Node>;

class Node : public std::enable_shared_from_this<Node> {
public:
    const std::string& Key() const { return key_; }
    void Key(const std::string& key);  // a key in use raises 35602
    const std::string& Text() const { return text_; }
    void Text(const std::string& text);
    const std::string& Tag() const;
    void Tag(const std::string& tag);
    long Image() const { return image_; }
    void Image(long index) { image_ = static_cast<std::int32_t>(index); }
    long ExpandedImage() const { return expandedImage_; }
    void ExpandedImage(long index) { expandedImage_ = static_cast<std::int32_t>(index); }
    long SelectedImage() const { return selectedImage_; }
    void SelectedImage(long index) { selectedImage_ = static_cast<std::int32_t>(index); }
    // Children kept in text order (case-insensitive), now and as they are added.
    bool Sorted() const { return sorted_; }
    void Sorted(bool on);
    // Setting Expanded in code raises no Expand/Collapse event; only the user's actions do.
    bool Expanded() const { return expanded_; }
    void Expanded(bool on);
    bool Selected() const;
    void Selected(bool on);
    long ForeColor() const { return foreColor_; }
    void ForeColor(long color) { foreColor_ = color; }
    long BackColor() const { return backColor_; }
    void BackColor(long color) { backColor_ = color; }
    bool Bold() const { return bold_; }
    void Bold(bool on) { bold_ = on; }

    NodePtr Parent() const;
    NodePtr Child() const;
    NodePtr Next() const;
    NodePtr Previous() const;
    NodePtr FirstSibling() const;
    NodePtr LastSibling() const;
    NodePtr Root() const;
    long Children() const { return childCount_; }
    // The texts from the root down, joined by the tree's PathSeparator.
    std::string FullPath() const;
    long Index() const;
    // Expands the ancestors and scrolls the node into view; true when something had to change.
    bool EnsureVisible();
    // Shown: every ancestor expanded.
    bool Visible() const;
    TreeView* Tree() const { return tree_; }
    int Level() const;

private:
    friend class Nodes;
    friend class NodeKeyIndex;
    friend class TreeView;

    TreeView* tree_ = nullptr;
    std::string key_;
    std::string text_;
    std::unique_ptr<std::string> tag_;  // most nodes have none: a string in each made every node larger
    long foreColor_ = 0;
    long backColor_ = 0;
    // Links (the collection owns every node, so plain pointers).  A root's parent is the tree's
    // hidden top node.
    Node* parent_ = nullptr;
    Node* prev_ = nullptr;
    Node* next_ = nullptr;
    Node* firstChild_ = nullptr;
    Node* lastChild_ = nullptr;
    // Narrow fields together at the end: a large project's tree has a hundred thousand nodes, and
    // their size is most of what filling it costs.
    std::int32_t image_ = 0;
    std::int32_t expandedImage_ = 0;
    std::int32_t selectedImage_ = 0;
    std::int32_t childCount_ = 0;
    std::uint32_t slot_ = 0;
    bool sorted_ = false;
    bool expanded_ = false;
    bool bold_ = false;
};

}  // namespace forms
