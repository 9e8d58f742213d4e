#pragma once
// A tree view.  Geometry is fixed so positions can be computed: every row is RowHeight twips
// high, a level is Indentation twips deep, and the expander (+/-) of a node sits in the
// Indentation-wide column just left of its label (roots have one too).
//
// The user's actions: a left click on a node selects it (MouseDown, MouseUp, Click, NodeClick); a
// click on its expander toggles it (Expand/Collapse); a right click raises the mouse events and
// Click but selects nothing (the node under it is the DropHighlight while Click is raised); a double click raises DblClick and toggles the node.  Keys: Up/Down,
// Home/End move the selection (NodeClick); Right/+ expand, Left/- collapse or go to the parent;
// F2 starts label editing.  While a label is edited, typed characters go to the label; Enter ends
// the edit (AfterLabelEdit may cancel it or change the new text), Esc drops it.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/Nodes.h"

namespace forms {

class ImageList;

inline constexpr int tvwAutomatic = 0;
inline constexpr int tvwManual = 1;

class TreeView : public Control {
public:
    static constexpr long kRowHeight = 255;     // 17 pixels
    static constexpr long kIndentation = 285;   // 19 pixels

    TreeView();
    ~TreeView() override;

    forms::Nodes& Nodes() { return *nodes_; }
    const forms::Nodes& Nodes() const { return *nodes_; }
    NodePtr SelectedItem() const;
    void SelectedItem(const NodePtr& node);  // no event; ends a label edit of another node
    NodePtr DropHighlight() const;
    void DropHighlight(const NodePtr& node);
    const std::string& PathSeparator() const { return pathSeparator_; }
    void PathSeparator(const std::string& sep) { pathSeparator_ = sep; }
    std::shared_ptr<forms::ImageList> ImageList() const { return imageList_.lock(); }
    void ImageList(const std::shared_ptr<forms::ImageList>& list) { imageList_ = list; }
    // Roots kept in text order.
    bool Sorted() const { return sorted_; }
    void Sorted(bool on);
    int LabelEdit() const { return labelEdit_; }
    void LabelEdit(int mode) { labelEdit_ = mode; }
    long RowHeight() const { return kRowHeight; }
    long Indentation() const { return kIndentation; }
    bool HideSelection() const { return hideSelection_; }
    void HideSelection(bool v) { hideSelection_ = v; }

    // The node on the row at (x, y) in twips, or nullptr.
    NodePtr HitTest(float x, float y) const;
    // What a click on a node's expander does: opens or closes it (Expand/Collapse), when it has children
    // and is not that way already.
    void UserExpand(const NodePtr& node, bool expand);
    // Label editing of the selected node (BeforeLabelEdit may cancel it).
    void StartLabelEdit();
    bool Editing() const { return editing_ != nullptr; }
    const std::string& EditText() const { return editText_; }

    vb::Event<NodePtr> Expand;
    vb::Event<NodePtr> Collapse;
    vb::Event<NodePtr> NodeClick;
    vb::Event<int&> BeforeLabelEdit;                  // Cancel
    vb::Event<int&, std::string&> AfterLabelEdit;     // Cancel, NewString

    // The shown nodes, from the top, in display order.
    std::vector<Node*> ShownNodes() const;
    std::string Render(int indent = 0) const override;

    // --- For nodes ---
    void NodeRemoved(Node& node);
    void ScrollTo(Node& node);
    long ResolveImage(const ImageArg& image) const;
    Node* Selected() const { return selected_; }
    void Select(Node* node) { selected_ = node; }

    win::LRESULT WindowProc(win::UINT msg, win::WPARAM w, win::LPARAM l) override;
    void OnKeyDown(int& keyCode, int shift) override;

protected:
    void OnMouseDown(int button, int shift, float x, float y) override;
    void OnClick(int button, float x, float y) override;
    void OnDblClick(float x, float y) override;

private:
    void Toggle(Node& node);
    void UserSelect(Node* node);
    void EndLabelEdit(bool commit);
    int RowOf(const Node& node) const;

    std::unique_ptr<forms::Nodes> nodes_;
    Node* selected_ = nullptr;
    Node* drop_ = nullptr;
    Node* editing_ = nullptr;
    std::string editText_;
    bool editFresh_ = false;
    std::string pathSeparator_ = "\\";
    std::weak_ptr<forms::ImageList> imageList_;
    bool sorted_ = false;
    int labelEdit_ = tvwAutomatic;
    bool hideSelection_ = true;
    long firstRow_ = 0;
    Node* pressed_ = nullptr;  // the node a left button went down on
};

}  // namespace forms
