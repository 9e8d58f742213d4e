/*
 * Shows the options pages as a tree built from one table, with each group in bold above its pages.
 * The groups are kept expanded: each is opened once its pages are added, and is reopened whenever
 * it is collapsed. Clicking a node looks its key up in the table and raises SelectionMade with
 * that entry's page index and a caption; a group gives -1. Resizing keeps the tree filling the
 * control.
 */
#include "main/CtlOptionsSelector.h"

#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Error.h"

namespace core {

namespace {

struct PageNode {
    const char* key;
    const char* text;
    const char* parent;  // nullptr for a group
    short page;
};

// A group must come before its pages, because each page is added under its parent's key; groups
// have the page -1.
constexpr PageNode kNodes[] = {
    {"PE", "Project Explorer", nullptr, -1}, {"PEView", "View", "PE", 0},
    {"PEBehavior", "Behavior", "PE", 1},     {"W", "Workbench", nullptr, -1},
    {"WView", "View", "W", 2},               {"WBehavior", "Behavior", "W", 3},
    {"T", "Task List", nullptr, -1},         {"TView", "View", "T", 4},
    {"O", "Other", nullptr, -1},             {"OSaving", "Saving", "O", 5},
    {"OCodeDB", "Code Database", "O", 6},    {"OHistory", "History", "O", 7},
    {"OControlSpy", "Control Renaming", "O", 8},
};

}  // namespace

CtlOptionsSelector::CtlOptionsSelector() : forms::UserControl("CtlOptionsSelector") {
    forms::StdFont font;
    font.Name("Tahoma");
    font.Size(8.25f);
    Font(font);
    TreeView1 = Add<forms::TreeView>("TreeView1");

    auto& nodes = TreeView1->Nodes();
    std::shared_ptr<forms::Node> group;
    for (const auto& n : kNodes) {
        if (!n.parent) {
            // The previous group's pages have all been added by the time the next group starts, so
            // it is expanded here; the last group is expanded after the loop.
            if (group) vb::ResumeNext([&] { group->Expanded(true); });
            vb::ResumeNext([&] {
                group = nodes.Add({}, -1, n.key, n.text);
                group->Bold(true);
            });
        } else {
            vb::ResumeNext([&] { nodes.Add(n.parent, forms::tvwChild, n.key, n.text); });
        }
    }
    if (group) vb::ResumeNext([&] { group->Expanded(true); });
    // Selected quietly: the host sets its own first title.
    vb::ResumeNext([&] { TreeView1->SelectedItem(nodes.Item("PE")); });

    nodeClick_ = TreeView1->NodeClick.Connect([this](std::shared_ptr<forms::Node> n) { TreeView1_NodeClick(n); });
    collapse_ = TreeView1->Collapse.Connect([this](std::shared_ptr<forms::Node> n) { TreeView1_Collapse(n); });
    resize_ = Resize.Connect([this] { UserControl_Resize(); });
}

void CtlOptionsSelector::TreeView1_NodeClick(const std::shared_ptr<forms::Node>& Node) {
    for (const auto& n : kNodes) {
        // A node whose key is not in the table raises nothing.
        if (Node->Key() != n.key) continue;
        short index = n.page;
        std::string caption = Node->Text();
        // For example, "PEView" raises 0 with "Project Explorer - View", while the group "W"
        // raises -1 with "Workbench"; if the parent cannot be read, the node's own text is kept.
        if (n.parent) vb::ResumeNext([&] { caption = Node->Parent()->Text() + " - " + Node->Text(); });
        SelectionMade.Raise(index, caption);
        return;
    }
}

// A group can never be closed.
void CtlOptionsSelector::TreeView1_Collapse(const std::shared_ptr<forms::Node>& Node) {
    vb::ResumeNext([&] { Node->Expanded(true); });
}

void CtlOptionsSelector::UserControl_Resize() {
    // The tree fills the whole control.
    vb::ResumeNext([&] { TreeView1->Move(0, 0, Width(), Height()); });
}

}  // namespace core
