/*
 * Implements the tree view on a fixed row grid. ShownNodes flattens the expanded part of the node
 * tree into display rows. A row's index times kRowHeight, offset by firstRow_, maps a mouse y to a
 * node, and a node's depth times kIndentation locates its expander. The view keeps raw Node
 * pointers for the selection, the drop highlight, the pressed node and the node being edited.
 * NodeRemoved must run for a node leaving the tree so that none of these dangles. While a label
 * edit is open, WindowProc routes keys to the edit text instead of the navigation in OnKeyDown.
 */
#include "platform/forms/TreeView.h"

#include <cmath>

#include "platform/forms/ImageList.h"
#include "platform/vb/Error.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"

namespace forms {

namespace {
constexpr long kErrImageListNotSet = 35613;  // "ImageList must be initialized before it can be used"

}  // namespace

// nodes_ is made here, so Nodes() dereferences a non-null pointer for the view's whole life.
TreeView::TreeView() : Control("TreeView", "TreeView20WndClass"), nodes_(std::make_unique<forms::Nodes>(*this)) {}
TreeView::~TreeView() = default;

// selected_ is raw; shared_from_this rebuilds an owning pointer, which needs the node still held
// by a shared_ptr.
NodePtr TreeView::SelectedItem() const { return selected_ ? selected_->shared_from_this() : nullptr; }

void TreeView::SelectedItem(const NodePtr& node) {
    // A node of another tree is rejected, and a null node clears the selection.
    if (node && node->Tree() != this) throw vb::Error(vb::kErrInvalidCall);
    // Selecting another node ends a label edit in progress, keeping the typed text, as the control
    // does when its edit box loses the selection.
    if (editing_ && editing_ != node.get()) EndLabelEdit(true);
    selected_ = node.get();
}

NodePtr TreeView::DropHighlight() const { return drop_ ? drop_->shared_from_this() : nullptr; }

void TreeView::DropHighlight(const NodePtr& node) {
    if (node && node->Tree() != this) throw vb::Error(vb::kErrInvalidCall);
    drop_ = node.get();
}

void TreeView::Sorted(bool on) {
    sorted_ = on;
    // Turning sorting on reorders the roots at once; turning it off leaves the current order.
    if (on) nodes_->SortChildren(nodes_->Top());
}

long TreeView::ResolveImage(const ImageArg& image) const {
    // An index passes through unchecked. A key is looked up in the ImageList's ListImages, and
    // error 35613 is raised if no list is assigned or it has been destroyed.
    if (!image.IsKey()) return image.Index();
    auto list = imageList_.lock();
    if (!list) throw vb::Error(kErrImageListNotSet);
    return list->ListImages().Item(image.Key())->Index();
}

// Clears every raw pointer the view holds to this node. It must run before the node is freed.
void TreeView::NodeRemoved(Node& node) {
    if (selected_ == &node) selected_ = nullptr;
    if (drop_ == &node) drop_ = nullptr;
    if (pressed_ == &node) pressed_ = nullptr;
    if (editing_ == &node) editing_ = nullptr;
}

std::vector<Node*> TreeView::ShownNodes() const {
    std::vector<Node*> out;
    std::vector<Node*> stack;
    // Children are pushed last to first, so the first child pops first, which gives a depth-first
    // pre-order. Children of collapsed nodes are never pushed. Example: roots A (expanded, with A1
    // and A2) and B yield A, A1, A2, B.
    for (Node* c = nodes_->Top().lastChild_; c; c = c->prev_) stack.push_back(c);
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        out.push_back(n);
        if (n->expanded_) {
            for (Node* c = n->lastChild_; c; c = c->prev_) stack.push_back(c);
        }
    }
    return out;
}

int TreeView::RowOf(const Node& node) const {
    // Each call flattens the tree again and searches it linearly. A node hidden under a collapsed
    // ancestor gives -1.
    const auto shown = ShownNodes();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == &node) return static_cast<int>(i);
    }
    return -1;
}

void TreeView::ScrollTo(Node& node) {
    const int row = RowOf(node);
    if (row < 0) return;
    // At least one row counts as visible even when the control is shorter than a row. Example:
    // Height 1020 gives 4 rows, so with firstRow_ 0, row 6 moves firstRow_ to 3 and rows 3 to 6
    // show.
    const long rows = std::max(1L, Height() / kRowHeight);
    if (row < firstRow_) firstRow_ = row;
    if (row >= firstRow_ + rows) firstRow_ = row - rows + 1;
}

NodePtr TreeView::HitTest(float x, float y) const {
    if (x < 0 || y < 0 || x >= static_cast<float>(Width()) || y >= static_cast<float>(Height())) return nullptr;
    const auto shown = ShownNodes();
    // Example: y 600 with firstRow_ 2 gives floor(600 / 255) = 2, which is row 4.
    const long row = firstRow_ + static_cast<long>(std::floor(y / static_cast<float>(kRowHeight)));
    if (row < 0 || row >= static_cast<long>(shown.size())) return nullptr;
    return shown[static_cast<std::size_t>(row)]->shared_from_this();
}

void TreeView::UserExpand(const NodePtr& node, bool expand) {
    if (!node || node->Tree() != this) throw vb::Error(vb::kErrInvalidCall);
    // No event fires when the node is already in the requested state.
    if (node->expanded_ != expand) Toggle(*node);
}

void TreeView::Toggle(Node& node) {
    if (node.childCount_ == 0) return;  // nothing to show: no expander
    // keep holds the node owned while Expand or Collapse handlers run, even if a handler removes
    // it from the tree.
    auto keep = node.shared_from_this();
    node.expanded_ = !node.expanded_;
    if (node.expanded_)
        Expand.Raise(keep);
    else
        Collapse.Raise(keep);
}

void TreeView::UserSelect(Node* node) {
    if (!node) return;
    selected_ = node;
    ScrollTo(*node);
    // Unlike the SelectedItem setter, this leaves any label edit in progress open.
    NodeClick.Raise(node->shared_from_this());
}

void TreeView::OnMouseDown(int button, int, float x, float y) {
    // Every press first forgets an earlier one, so only a left press on a label becomes the
    // pending NodeClick.
    pressed_ = nullptr;
    if (button == win::vbRightButton) {
        // The node under a right click is drop-highlighted until the click is over.
        auto hit = HitTest(x, y);
        // A right click on empty space clears drop_, because hit is null there.
        drop_ = hit.get();
        return;
    }
    if (button != win::vbLeftButton) return;
    auto hit = HitTest(x, y);
    if (!hit) return;
    // Example: a node whose Level() is 2 has its expander at x 570 to 854. A press there toggles
    // the node and neither selects it nor sets pressed_.
    const float expanderLeft = static_cast<float>(hit->Level() * kIndentation);
    if (x >= expanderLeft && x < expanderLeft + static_cast<float>(kIndentation)) {
        Toggle(*hit);
        return;
    }
    // Presses left of the expander land here too. The selection changes at once, but NodeClick
    // waits for OnClick.
    selected_ = hit.get();
    pressed_ = hit.get();
}

void TreeView::OnClick(int button, float, float) {
    // The control reports a click of either button.
    Click.Raise();
    // The right-click drop highlight lasts only until Click handlers have run.
    if (button == win::vbRightButton) drop_ = nullptr;
    if (button == win::vbLeftButton && pressed_) {
        Node* n = pressed_;
        // pressed_ is cleared before raising, so a handler sees no pending press.
        pressed_ = nullptr;
        NodeClick.Raise(n->shared_from_this());
    }
}

void TreeView::OnDblClick(float x, float y) {
    DblClick.Raise();
    // A double click anywhere on a node's row toggles it, including on its label.
    if (auto hit = HitTest(x, y)) Toggle(*hit);
}

void TreeView::OnKeyDown(int& keyCode, int) {
    const auto shown = ShownNodes();
    if (shown.empty()) return;
    // With no selection, or a hidden one, row is -1, so Down picks the first shown node and Up
    // clamps to row 0.
    int row = selected_ ? RowOf(*selected_) : -1;
    switch (keyCode) {
        case win::VK_DOWN:
            UserSelect(
                shown[static_cast<std::size_t>(std::min<int>(row + 1, static_cast<int>(shown.size()) - 1))]);
            break;
        case win::VK_UP: UserSelect(shown[static_cast<std::size_t>(std::max(row - 1, 0))]); break;
        case win::VK_HOME: UserSelect(shown.front()); break;
        case win::VK_END: UserSelect(shown.back()); break;
        case win::VK_RIGHT:
        case win::VK_ADD:
            if (!selected_) break;
            // On a collapsed node, Right or + expands it (Toggle ignores a leaf). On an expanded
            // node, Right moves to the first child and + does nothing.
            if (!selected_->expanded_)
                Toggle(*selected_);
            else if (keyCode == win::VK_RIGHT && selected_->firstChild_)
                UserSelect(selected_->firstChild_);
            break;
        case win::VK_LEFT:
        case win::VK_SUBTRACT:
            if (!selected_) break;
            // An open node with children collapses. Otherwise Left moves to the parent, except for
            // a root, whose parent is the hidden Top node.
            if (selected_->expanded_ && selected_->childCount_ > 0)
                Toggle(*selected_);
            else if (keyCode == win::VK_LEFT && selected_->parent_ != &nodes_->Top())
                UserSelect(selected_->parent_);
            break;
        case win::VK_F2:
            // F2 starts an edit only in automatic mode.
            if (labelEdit_ == tvwAutomatic) StartLabelEdit();
            break;
        default: break;
    }
}

void TreeView::StartLabelEdit() {
    if (!selected_ || editing_) return;
    int cancel = 0;
    BeforeLabelEdit.Raise(cancel);
    // The handler may cancel, or clear the selection; either one stops the edit.
    if (cancel || !selected_) return;
    editing_ = selected_;
    editText_ = selected_->text_;
    // A fresh edit treats the whole label as selected, so the first typed character or Backspace
    // replaces it.
    editFresh_ = true;
}

void TreeView::EndLabelEdit(bool commit) {
    Node* node = editing_;
    // editing_ is cleared before AfterLabelEdit, so the handler sees no edit open and a nested
    // call returns at once.
    editing_ = nullptr;
    if (!commit || !node) return;
    auto keep = node->shared_from_this();
    int cancel = 0;
    std::string newString = editText_;
    AfterLabelEdit.Raise(cancel, newString);
    // The handler may rewrite newString. It is applied only if not cancelled and the node is still
    // in this tree.
    if (!cancel && keep->Tree() == this) keep->Text(newString);
}

win::LRESULT TreeView::WindowProc(win::UINT msg, win::WPARAM w, win::LPARAM l) {
    if (editing_) {
        // The label's edit box has the keys while it is open.
        if (msg == win::WM_KEYDOWN) {
            if (w == win::VK_RETURN) EndLabelEdit(true);
            else if (w == win::VK_ESCAPE) EndLabelEdit(false);
            // Any other key-down is consumed here and never reaches Control::WindowProc.
            return 0;
        }
        if (msg == win::WM_CHAR) {
            const int ch = static_cast<int>(w);
            if (ch == win::VK_BACK) {
                if (editFresh_) editText_.clear();
                else if (!editText_.empty()) editText_.pop_back();
            } else if (ch >= 32) {
                if (editFresh_) editText_.clear();  // the whole label starts selected
                editText_ += static_cast<char>(ch);
            }
            editFresh_ = false;
            return 0;
        }
        if (msg == win::WM_KEYUP) return 0;
        // Losing focus or any mouse press commits the edit, and the message still goes on to the
        // base handler.
        if (msg == win::WM_KILLFOCUS || msg == win::WM_LBUTTONDOWN || msg == win::WM_RBUTTONDOWN)
            EndLabelEdit(true);
    }
    return Control::WindowProc(msg, w, l);
}

std::string TreeView::Render(int indent) const {
    std::string out = Control::Render(indent);
    for (Node* n : ShownNodes()) {
        std::string line = Indent(indent + 2 + 2 * n->Level());
        // Leaves get two spaces, expanded nodes '- ' and collapsed ones '+ ', indented two spaces
        // per level.
        line += n->childCount_ == 0 ? "  " : (n->expanded_ ? "- " : "+ ");
        line += n->text_;
        if (n == selected_) line += " {selected}";
        if (n == drop_) line += " {drop}";
        if (n->bold_) line += " {bold}";
        // A system colour (the high bit set) is the look the user's theme gives, not a mark.
        const bool systemColor = (static_cast<unsigned long>(n->foreColor_) & 0x80000000ul) != 0;
        // A zero colour is never marked; a system colour is left out only in the Plain detail
        // level.
        if (n->foreColor_ != 0 && !(systemColor && CurrentRenderDetail() == RenderDetail::Plain))
            line += " {color " + ColorText(n->foreColor_) + "}";
        if (n == editing_) line += " {editing " + Quote(editText_) + "}";
        out += line + "\n";
    }
    return out;
}

}  // namespace forms
