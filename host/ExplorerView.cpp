/*
 * Renders the project explorer as text and drives its tree and toolbar the way a user's mouse
 * would. The explorer is held only weakly: NoteExplorer records it and CurrentExplorer looks it
 * up, so each command goes through RequireExplorer or RequireControl first and fails with a
 * CommandError when the explorer is gone or has no window yet. Nodes are resolved by ExplorerNode
 * (key, then full path, then a text that must be unique) before they are clicked or expanded.
 * Clicks go through PointAt, which searches for a point that the tree's own hit test maps back to
 * the node.
 */
#include "host/ExplorerView.h"

#include <functional>

#include "host/Console.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/model/Window.h"
#include "platform/win/Api.h"
#include "sylvan/CSylvan.h"
#include "sylvan/CtlSylvan.h"

namespace host {

namespace {

// A function-local static is built on first use, whatever order other statics start in. It is
// weak, so the explorer's life stays with its owner and a gone explorer reads as null.
std::weak_ptr<sylvan::CSylvan>& Explorer() {
    static std::weak_ptr<sylvan::CSylvan> explorer;
    return explorer;
}

// Text comparison ignores case, so node paths, node texts, window names and button names all match
// as typed in any case, e.g. "modmain" finds "modMain".
bool Same(const std::string& a, const std::string& b) { return vb::StrComp(a, b, vb::CompareMethod::Text) == 0; }

sylvan::CSylvan& RequireExplorer() {
    const auto e = CurrentExplorer();
    if (!e) throw CommandError("the project explorer is not open (Quorvane is not connected)");
    return *e;
}

sylvan::CtlSylvan& RequireControl() {
    const auto c = RequireExplorer().Control();
    if (!c) throw CommandError("the project explorer has no window yet");
    return *c;
}

// Names the fore colours listed here; any other value is printed as its number, so an unlisted
// colour still shows in the rendering.
std::string ColorName(long color) {
    switch (color) {
        case 128: return "Red";
        case 32768: return "Green";
        case 8388608: return "Blue";
        case 255: return "Bright Red";
        case 65280: return "Bright Green";
        case 16711680: return "Bright Blue";
        case 8421504: return "Gray";
        default: return std::to_string(color);
    }
}

// A disabled Back button renders as "[Back (disabled)]", an enabled one as "[Back]".
std::string ButtonText(const forms::Button& b, const char* name) {
    return std::string("[") + name + (b.Enabled() ? "" : " (disabled)") + "]";
}

// A point on the node's row, left of its text's end: where a user points at it.
bool PointAt(forms::TreeView& tree, const forms::NodePtr& node, float& x, float& y) {
    // Brings the node into view first, so that the row search below can find it on screen.
    node->EnsureVisible();
    // One indentation per level plus one, then 60 more: at level 2 with an indentation of 300 this
    // gives x = 3*300 + 60 = 960.
    x = static_cast<float>((node->Level() + 1) * tree.Indentation() + 60);
    // Tests each row's centre from the top, one row height at a time, until the hit test returns
    // this node. With a row height of 240 it tries y = 120, 360, 600, and so on, while y stays
    // within the tree's height.
    for (y = static_cast<float>(tree.RowHeight()) / 2; y < static_cast<float>(tree.Height());
         y += static_cast<float>(tree.RowHeight())) {
        if (tree.HitTest(x, y) == node) return true;
    }
    // No row centre within the tree's height hit the node; the caller reports this as "not shown".
    return false;
}

}  // namespace

// Null before NoteExplorer is first called, or once the explorer's owner has released it.
std::shared_ptr<sylvan::CSylvan> CurrentExplorer() { return Explorer().lock(); }

void NoteExplorer(const std::shared_ptr<sylvan::CSylvan>& explorer) { Explorer() = explorer; }

// An empty name is refused first. Otherwise the name matches the whole caption or any part of it,
// ignoring case.
bool IsExplorerWindow(const std::string& name) {
    if (!CurrentExplorer() || name.empty()) return false;
    const std::string caption = shared::kExplorerFrame.caption;
    return Same(name, caption) || vb::InStr(caption, name, vb::CompareMethod::Text) > 0;
}

std::string ExplorerWindowState() {
    const auto explorer = CurrentExplorer();
    if (!explorer) return "";
    // A WindowStyle of 1 is shown as docked; any other value is shown as floating.
    return std::string("tool window, ") + (explorer->Visible() ? "shown" : "hidden") + ", " +
           (explorer->WindowStyle() == 1 ? "docked" : "floating");
}

// Builds the text from top to bottom: the caption with the window state, the toolbar while Frame1
// is visible, one line per shown node, then the status text and the progress. Without a control
// only the heading line is returned.
std::string RenderExplorer(bool keys) {
    auto& explorer = RequireExplorer();
    std::string s = std::string(shared::kExplorerFrame.caption) + "  [" + ExplorerWindowState() + "]\n";
    const auto control = explorer.Control();
    if (!control) return s;
    if (control->Frame1().Visible()) {
        s += "  toolbar: " + ButtonText(*control->tbrMain().Buttons("btnBack"), "Back") + " " +
             ButtonText(*control->tbrMain().Buttons("btnNext"), "Next") + " " +
             ButtonText(*control->tbrMainX().Buttons("btnRefresh"), "Refresh") + " " +
             ButtonText(*control->tbrMainXX().Buttons("btnSync"), "Sync") + "\n";
    }
    const auto tree = control->TreeView();
    for (const forms::Node* n : tree->ShownNodes()) {
        // Two spaces per level, then a two-character marker: "+ " for a closed branch, "- " for an
        // open one, and blanks for a leaf. An open level-1 branch "Modules" renders as "    -
        // Modules".
        std::string line = "  " + std::string(static_cast<std::size_t>(2 * n->Level()), ' ');
        line += n->Children() == 0 ? "  " : (n->Expanded() ? "- " : "+ ");
        line += n->Text();
        if (keys) line += "  <" + n->Key() + ">";
        if (n->Selected()) line += "  {selected}";
        if (n->Bold()) line += "  {bold}";
        // Only a non-zero fore colour gets a tag.
        if (n->ForeColor() != 0) line += "  {" + ColorName(n->ForeColor()) + "}";
        s += line + "\n";
    }
    // "(empty)" is printed only when the tree has no nodes at all, not when its nodes are merely
    // not shown.
    if (tree->Nodes().Count() == 0) s += "  (empty)\n";
    s += "  status: " + control->StatusBar()->SimpleText();
    const auto bar = control->ProgressBar();
    // Progress appears only while the bar's value is non-zero, e.g. "progress 3/10".
    if (bar->Value() != 0) s += "  progress " + std::to_string(static_cast<long>(bar->Value())) + "/" +
                               std::to_string(static_cast<long>(bar->Max()));
    return s + "\n";
}

// A key match returns at once. Otherwise one pass over all nodes returns the first full-path
// match, and only counts text matches, so ambiguity is judged after every node has been seen.
std::shared_ptr<forms::Node> ExplorerNode(const std::string& item) {
    auto& nodes = RequireControl().TreeView()->Nodes();
    if (const auto byKey = nodes.TryItem(item)) return byKey;
    forms::NodePtr byText;
    int textMatches = 0;
    for (const auto& n : nodes.All()) {
        if (Same(n->FullPath(), item)) return n;
        if (Same(n->Text(), item)) {
            if (!byText) byText = n;
            ++textMatches;
        }
    }
    // Two projects that each hold a "Modules" folder make the text "Modules" match twice, so it
    // fails and asks for the full path.
    if (textMatches > 1) {
        throw CommandError("several nodes of the project explorer are called \"" + item +
                           "\": give the full path (\"show window \\\"Project Explorer\\\" --keys\" shows them)");
    }
    if (!byText) throw CommandError("the project explorer has no node \"" + item + "\"");
    return byText;
}

void ClickExplorerNode(const std::string& item, ClickKind kind) {
    auto& tree = *RequireControl().TreeView();
    const auto node = ExplorerNode(item);
    float x = 0, y = 0;
    // The mouse moves to the point before the click, so the tree sees the pointer arrive there
    // first, as with a real click. Button 1 is used for a click and button 2 for a right click.
    if (!PointAt(tree, node, x, y)) throw CommandError("the node \"" + item + "\" is not shown in the project explorer");
    tree.UserMouseMove(x, y);
    switch (kind) {
        case ClickKind::Click: tree.UserClickAt(x, y, 1); break;
        case ClickKind::DoubleClick: tree.UserDblClickAt(x, y); break;
        case ClickKind::RightClick: tree.UserClickAt(x, y, 2); break;
    }
}

// For one node, a leaf is refused and the node is brought into view before it is expanded. With
// "--all", collapsing closes every open node and expanding is handed to ExpandEveryBranch.
void ExpandExplorerNode(const std::string& item, bool expand) {
    auto& tree = *RequireControl().TreeView();
    if (item != "--all") {
        const auto node = ExplorerNode(item);
        if (node->Children() == 0) throw CommandError("the node \"" + item + "\" has nothing to " + (expand ? "expand" : "collapse"));
        node->EnsureVisible();
        tree.UserExpand(node, expand);
        return;
    }
    if (!expand) {
        for (const auto& n : tree.Nodes().All()) {
            // Every open node is closed, not only the top-level ones.
            if (n->Expanded()) tree.UserExpand(n, false);
        }
        return;
    }
    ExpandEveryBranch(tree);
}

void ExpandEveryBranch(forms::TreeView& tree) {
    // One walk in tree order, each branch opened where the walk reaches it and then walked into, so
    // that what opening it fills is reached by the same walk: a large project's tree, walked once per
    // level, spent more on the walks than on the filling.  Each node is reached once, by its links.
    forms::NodePtr n = tree.Nodes().Count() > 0 ? tree.Nodes().Item(1)->Root()->FirstSibling() : nullptr;
    // The walk starts at the first top-level node, the first sibling of the root of item 1. An
    // empty tree leaves n null and skips the walk.
    while (n) {
        if (n->Children() > 0 && !n->Expanded()) tree.UserExpand(n, true);
        // A node that went while it opened leaves no place to go on from: the check below finishes.
        if (n->Tree() != &tree) break;
        // Descends into an open branch that has children. Otherwise it moves to the next sibling,
        // climbing through parents until one has a next sibling; past the last top-level node n
        // becomes null and the walk ends.
        if (n->Expanded() && n->Children() > 0) {
            n = n->Child();
            continue;
        }
        while (n) {
            if (auto next = n->Next()) {
                n = std::move(next);
                break;
            }
            n = n->Parent();
        }
    }
    // Opening a branch may have changed the tree elsewhere: go on until every shown branch is open.
    // The nodes are looked at in the order they were made, which is mostly the order of their memory:
    // a walk by links waits on memory at nearly every node of a large tree.  No closed branch found
    // holds another, so the order they are opened in is the order they were made.
    for (bool opened = true; opened;) {
        // Each pass first collects the visible closed branches, then opens them, because opening
        // changes the nodes being listed. A pass that opens nothing ends the loop.
        opened = false;
        std::vector<forms::NodePtr> closed;
        for (auto& n : tree.Nodes().All()) {
            if (n->Children() > 0 && !n->Expanded() && n->Visible()) closed.push_back(std::move(n));
        }
        for (const auto& n : closed) {
            // Checked again at opening time: an earlier expansion in this pass may have removed
            // the node from the tree or already opened it.
            if (n->Tree() == &tree && n->Children() > 0 && !n->Expanded()) {
                tree.UserExpand(n, true);
                opened = true;
            }
        }
    }
}

// Back and Next sit on one toolbar, Refresh and Sync on toolbars of their own. A trailing " >"
// asks for a drop-down list, which only the Back and Next toolbar offers.
void ClickExplorerButton(const std::string& button) {
    auto& c = RequireControl();
    const std::pair<const char*, std::pair<forms::Toolbar*, const char*>> buttons[] = {
        {"Back", {&c.tbrMain(), "btnBack"}},
        {"Next", {&c.tbrMain(), "btnNext"}},
        {"Refresh", {&c.tbrMainX(), "btnRefresh"}},
        {"Sync", {&c.tbrMainXX(), "btnSync"}}};
    // "Back >" and "Next >" open the button's drop-down list of history entries.
    const bool dropDown = button.size() > 2 && button.compare(button.size() - 2, 2, " >") == 0;
    // "back >" gives dropDown true and wanted "back", which matches Back ignoring case.
    const std::string wanted = dropDown ? button.substr(0, button.size() - 2) : button;
    for (const auto& [name, target] : buttons) {
        if (!Same(name, wanted)) continue;
        // The checks run in order (toolbar shown, button enabled, drop-down available), and the
        // first that fails is reported.
        if (!c.Frame1().Visible()) throw CommandError("the project explorer's toolbar is hidden");
        if (!target.first->Buttons(target.second)->Enabled())
            throw CommandError(std::string("the button ") + name + " is disabled");
        if (dropDown && target.first != &c.tbrMain())
            throw CommandError(std::string("the button ") + name + " has no drop-down list");
        if (dropDown) {
            target.first->UserDropDown(target.second);
        } else {
            target.first->UserClickButton(target.second);
        }
        return;
    }
    throw CommandError("the project explorer has no button \"" + button + "\" (Back, Next, Refresh, Sync, Back >, Next >)");
}

// Both a control and a visible explorer window are needed before the tree takes the focus.
void FocusExplorer() {
    auto& c = RequireControl();
    if (!RequireExplorer().Visible()) throw CommandError("the project explorer is hidden");
    c.TreeView()->SetFocus();
}

}  // namespace host
