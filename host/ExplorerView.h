#pragma once
// The project explorer as its user sees and drives it: its window rendered as text (toolbar
// buttons with their state, the tree one node per line, the status text), and the tree's nodes
// found by full path, key or text, clicked, expanded and collapsed as a mouse would.
#include <memory>
#include <string>

#include "host/Console.h"

namespace sylvan {
class CSylvan;
}
namespace forms {
class Node;
class TreeView;
}

namespace host {

// The explorer the suite made at connection; null when there is none (not connected, or gone).
std::shared_ptr<sylvan::CSylvan> CurrentExplorer();
// Called by the suite's installer each time it makes the explorer.
void NoteExplorer(const std::shared_ptr<sylvan::CSylvan>& explorer);

// True when NAME names the explorer's window ("Project Explorer", its caption, a part of it) and
// the explorer exists.
bool IsExplorerWindow(const std::string& name);

// "tool window, shown, docked": how the explorer's window stands, whichever host it is in ("" when
// there is no explorer).
std::string ExplorerWindowState();

// The window: "CAPTION  [tool window, shown, docked]", the toolbar, the tree, the status bar.
// `keys` adds each node's key after its text.
std::string RenderExplorer(bool keys);

// A node by full path ("Billing/Modules/modMain"), key, or text; CommandError when there is none
// or the text is ambiguous.
std::shared_ptr<forms::Node> ExplorerNode(const std::string& item);

void ClickExplorerNode(const std::string& item, ClickKind kind);
// `item` "--all" fills and opens every branch.
void ExpandExplorerNode(const std::string& item, bool expand);
// Opens every branch of `tree` as a user's clicks on the expanders would, until none is closed.
void ExpandEveryBranch(forms::TreeView& tree);
// Clicks a toolbar button: "Back", "Next", "Refresh", "Sync".
void ClickExplorerButton(const std::string& button);
// Puts the keyboard focus in the tree.
void FocusExplorer();

}  // namespace host
