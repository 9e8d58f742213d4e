// What the explorer does with the IDE's project and component events, which the add-in core
// passes on.
#include "sylvan/CSylvan.h"

#include "globals/CGlobals.h"
#include "globals/ProjectResolver.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBProject.h"

namespace sylvan {

namespace {

using vb::Need;

// The node of the component's project; none for a copy beside a same-named project, whose
// components must never show under the other's node.
forms::NodePtr ProjectNodeOf(const globals::CGlobals& oG, forms::TreeView& tree, const vbide::VBComponentPtr& vbcX) {
    forms::NodePtr node;
    vb::ResumeNext([&] {
        const auto project = Need(Need(vbcX).Collection()).Parent();
        if (globals::ProjectResolver::IsShown(oG, project)) node = tree.Nodes().TryItem(project->Name());
    });
    return node;
}

bool Unfilled(const forms::NodePtr& node) {
    const auto first = node->Child();
    return first && first->Text() == CSylvan::kPlaceholderText;
}

}  // namespace

void CSylvan::WrapAddComponent(const vbide::VBComponentPtr& vbcX) {
    vb::ResumeNext([&] {
        const auto projectNode = ProjectNodeOf(Need(oG_), Tree(), vbcX);
        if (!projectNode) return;
        // A project whose node still waits to be filled shows the component when it is expanded.
        if (projectNode->Children() > 0 && Unfilled(projectNode)) return;
        AddComponentNode(vbcX, vbcX->Collection()->Parent());
    });
}

void CSylvan::WrapRenameComponent(const vbide::VBComponentPtr& vbcX, const std::string& strOldName) {
    vb::ResumeNext([&] {
        auto& tree = Tree();
        auto& nodes = tree.Nodes();
        const auto projectNode = ProjectNodeOf(Need(oG_), tree, vbcX);
        if (!projectNode || Unfilled(projectNode)) return;
        const std::string sep = Sep();
        const std::string oldKey = projectNode->Text() + sep + strOldName;
        const auto oldNode = nodes.TryItem(oldKey);
        if (!oldNode) return;

        // The nodes below keep the old name in their keys: the branch is built again under the new
        // name, as it was shown.
        const bool filled = !Unfilled(oldNode);
        const bool expanded = oldNode->Expanded();
        const auto group = nodes.TryItem(oldKey + sep + kVarsAndConsts);
        const bool groupExpanded = group && group->Expanded();
        std::string selectedKey;
        if (const auto selected = tree.SelectedItem()) selectedKey = selected->Key();
        nodes.Remove(oldNode);

        const std::string newKey = projectNode->Text() + sep + vbcX->Name();
        AddComponentNode(vbcX, vbcX->Collection()->Parent());
        if (filled) ScanComponent(vbcX);
        if (const auto node = nodes.TryItem(newKey)) node->Expanded(expanded && node->Children() > 0);
        if (groupExpanded) {
            if (const auto g = nodes.TryItem(newKey + sep + kVarsAndConsts)) g->Expanded(true);
        }
        if (selectedKey == oldKey || selectedKey.rfind(oldKey + sep, 0) == 0) {
            const auto moved = nodes.TryItem(newKey + selectedKey.substr(oldKey.size()));
            if (moved) moved->Selected(true);
        }
        ApplyColors(projectNode->Text());
    });
}

void CSylvan::WrapRemoveComponent(const vbide::VBComponentPtr& vbcX) {
    vb::ResumeNext([&] {
        auto& tree = Tree();
        auto& nodes = tree.Nodes();
        const auto projectNode = ProjectNodeOf(Need(oG_), tree, vbcX);
        if (!projectNode || Unfilled(projectNode)) return;
        const long type = vbcX->Type();
        const std::string name = type == vbide::vbext_ct_RelatedDocument || type == vbide::vbext_ct_ResFile
                                     ? vbcX->FileNames(1)
                                     : vbcX->Name();
        const auto node = nodes.Item(projectNode->Text() + Sep() + name);
        const auto folder = node->Parent();
        if (!folder) throw vb::Error(vb::kErrObjectRequired);
        if (folder->Children() == 1) {
            nodes.Remove(folder);
        } else {
            nodes.Remove(node);
        }
    });
}

void CSylvan::WrapSelectComponent(const vbide::VBComponentPtr& vbcX) {
    vb::ResumeNext([&] {
        auto& tree = Tree();
        const auto project = Need(Need(vbcX).Collection()).Parent();
        if (!globals::ProjectResolver::IsShown(Need(oG_), project)) return;
        const std::string key = project->Name() + Sep() + vbcX->Name();
        if (GetFullComponent(tree.SelectedItem()) == key) return;
        if (!tree.Nodes().Exists(key)) {
            // Only a project already in the tree is filled for it.
            if (!tree.Nodes().Exists(project->Name())) return;
            ScanProject(project);
        }
        // As a tree control does with the node it selects: its closed branches open to show it.
        const auto node = tree.Nodes().Item(key);
        node->Selected(true);
        node->EnsureVisible();
    });
}

void CSylvan::WrapRemoveProject(const std::string& strProjName) {
    if (strProjName.empty()) return;
    vb::ResumeNext([&] { Tree().Nodes().Remove(strProjName); });
}

}  // namespace sylvan
