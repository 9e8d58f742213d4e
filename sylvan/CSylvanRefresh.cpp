// Bringing filled branches of the tree back in step with the code, by mark and sweep, so that the
// nodes still valid keep their colour, expansion and place; and a whole tree built again when its
// host becomes the current one.
#include "sylvan/CSylvan.h"

#include "globals/CGlobals.h"
#include "globals/CMemberPath.h"
#include "globals/ProjectResolver.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/Member.h"
#include "platform/vbide/model/Members.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "sylvan/CtlSylvan.h"
#include "sylvan/NodeImages.h"

namespace sylvan {

namespace {

constexpr const char* kChecked = "Checked";

using vb::Need;

// The scope a member node was drawn with, from the last letter of its image key.
long ScopeOfImage(long image) {
    const std::string key = NodeImageKey(image);
    if (key.empty()) return 0;
    switch (key.back()) {
        case 'e': return vbide::vbext_Private;
        case 'c': return vbide::vbext_Public;
        case 'd': return vbide::vbext_Friend;
        default: return 0;
    }
}

void SweepChildren(forms::Nodes& nodes, const forms::NodePtr& parent) {
    auto child = parent->Child();
    while (child) {
        auto next = child->Next();
        if (child->Children() == 0) {
            if (child->Tag().empty()) nodes.Remove(child);
        } else {
            auto inner = child->Child();
            while (inner) {
                auto after = inner->Next();
                if (inner->Tag().empty()) nodes.Remove(inner);
                inner = after;
            }
            if (child->Children() == 0) nodes.Remove(child);
        }
        child = next;
    }
}

// The keys of the open branches among `first` and its siblings, each before those inside it.
void OpenKeys(const forms::NodePtr& first, std::vector<std::string>& keys) {
    for (auto node = first; node; node = node->Next()) {
        if (!node->Expanded() || node->Children() == 0) continue;
        keys.push_back(node->Key());
        OpenKeys(node->Child(), keys);
    }
}

}  // namespace

void CSylvan::ChangeStyle(long NewStyle) {
    const auto shown = Control();
    frame_.ChangeStyle(NewStyle);
    const auto current = Control();
    // The other host heard none of the IDE's events while it was hidden; an explorer that has not
    // scanned yet is filled by its first scan instead.
    if (!shown || !current || current == shown || !shown->fIDEScanned()) return;
    vb::ResumeNext([&] { RebuildTree(*shown); });
    // The hidden tree would only go stale: it is built again whenever its host comes back.
    vb::ResumeNext([&] { shown->TreeView()->Nodes().Clear(); });
    shown->SetfIDEScanned(false);
}

void CSylvan::RebuildTree(const CtlSylvan& shown) {
    const auto control = Control();
    if (!control) return;
    auto& tree = *control->TreeView();
    std::vector<std::string> open;
    std::string selectedKey;
    vb::ResumeNext([&] {
        const auto& before = *shown.TreeView();
        if (before.Nodes().Count() > 0) OpenKeys(Need(before.Nodes().Item(1L)->Root()).FirstSibling(), open);
        if (const auto selected = before.SelectedItem()) selectedKey = selected->Key();
    });

    tree.Nodes().Clear();
    control->SetfIDEScanned(false);
    std::vector<vbide::VBProjectPtr> projects;
    vb::ResumeNext([&] {
        const auto all = Need(Need(oG_).VBInstance()).VBProjects();
        projects.assign(all->begin(), all->end());
    });
    for (const auto& project : projects) vb::ResumeNext([&] { AddProject(project); });
    control->SetfIDEScanned(true);

    // Opened as the user would open them, so that each branch is filled as it opens.
    for (const auto& key : open) {
        if (const auto node = tree.Nodes().TryItem(key)) vb::ResumeNext([&] { tree.UserExpand(node, true); });
    }
    if (const auto node = tree.Nodes().TryItem(selectedKey)) {
        node->Selected(true);
        node->EnsureVisible();
    }
    if (const auto start = tree.Nodes().TryItem(Need(oG_).StartupProject())) start->Bold(true);
}

bool CSylvan::StandsInIde(const forms::Node& node) {
    const std::string sep = Tree().PathSeparator();
    const std::string& key = node.Key();
    const auto vbe = oG_ ? oG_->VBInstance() : nullptr;
    if (IsRelatedDocument(node.Image())) {
        // A document's key holds its path, separators and all, after the project's name.
        const auto at = key.find(sep);
        if (at == std::string::npos || !vbe) return false;
        bool found = false;
        vb::ResumeNext([&] {
            const auto project = globals::ProjectResolver::Shown(*oG_, key.substr(0, at));
            if (!project) return;
            for (const auto& c : *project->VBComponents()) {
                std::string file;
                vb::ResumeNext([&] { file = c->FileNames(1); });
                if (file == key.substr(at + sep.size())) found = true;
            }
        });
        return found;
    }
    if (!oG_) return false;
    // The node stands for the project the explorer shows under that name, not for a copy of it.
    std::string project, component, member;
    globals::CMemberPath::ParsePath(key, project, component, member, sep);
    return globals::CMemberPath::PathExists(key, globals::ProjectResolver::FindShown(*oG_, project), sep);
}

void CSylvan::RefreshComponent(const vbide::VBComponentPtr& vbcX) {
    auto& tree = Tree();
    auto& nodes = tree.Nodes();
    const std::string sep = Sep();
    std::string project;
    vb::ResumeNext([&] {
        const auto owner = Need(Need(vbcX).Collection()).Parent();
        // A copy beside a same-named project has no nodes: nothing of it reaches the other's.
        if (globals::ProjectResolver::IsShown(Need(oG_), owner)) project = owner->Name();
    });
    if (project.empty()) return;
    const std::string componentKey = project + sep + vbcX->Name();

    const auto projectNode = nodes.TryItem(project);
    if (!projectNode || projectNode->Children() == 0) return;
    if (nodes.Exists(project + sep + kPlaceholderKey)) return;
    const auto componentNode = nodes.TryItem(componentKey);
    if (!componentNode) return;
    if (componentNode->Children() == 1 && componentNode->Child()->Text() == kPlaceholderText) return;

    const bool expanded = componentNode->Expanded();
    const std::string groupKey = componentKey + sep + kVarsAndConsts;
    const auto group = nodes.TryItem(groupKey);
    const bool groupExpanded = group && group->Expanded();
    std::string selectedKey;
    if (const auto selected = tree.SelectedItem()) selectedKey = selected->Key();

    for (auto child = componentNode->Child(); child; child = child->Next()) {
        if (child->Children() == 0) {
            child->Tag("");
        } else {
            for (auto inner = child->Child(); inner; inner = inner->Next()) inner->Tag("");
        }
    }

    vbide::MembersPtr members;
    vb::ResumeNext([&] { members = vbcX->CodeModule()->Members(); });
    const long count = members ? members->Count() : 0;
    const bool showProgress = !fBatchRefresh_ && count >= 1;
    const auto control = Control();
    if (showProgress) {
        StatusText("Refreshing...");
        ProgressStart(count);
    }
    if (members) {
        for (const auto& member : *members) {
            const std::string key = componentKey + sep + member->Name();
            auto node = nodes.TryItem(key);
            if (node && ScopeOfImage(node->Image()) != member->Scope()) {
                nodes.Remove(node);
                node = nullptr;
            }
            if (!node) {
                AddMemberNode(member, vbcX);
                // The node to mark is the one now under the key, not the one removed.
                node = nodes.TryItem(key);
            }
            if (node) node->Tag(kChecked);
            if (showProgress) ProgressStep(*control);
        }
    }
    if (showProgress) {
        StatusText("Ready");
        ProgressEnd();
    }

    SweepChildren(nodes, componentNode);

    if (expanded) componentNode->Expanded(true);
    if (groupExpanded) {
        if (const auto g = nodes.TryItem(groupKey)) g->Expanded(true);
    }
    if (const auto selected = nodes.TryItem(selectedKey)) selected->Selected(true);
    // Nodes added again (a new member, a changed scope) take their stored colour marks.
    ApplyColors(project);
}

void CSylvan::BatchRefresh(const vbide::VBProjectPtr& vbpX, const std::function<bool(long)>& wanted) {
    auto& tree = Tree();
    const auto selected = tree.SelectedItem();
    if (selected && selected->Child() && selected->Child()->Text() == kPlaceholderText) return;
    if (!globals::ProjectResolver::IsShown(Need(oG_), vbpX)) return;
    fBatchRefresh_ = true;
    std::vector<vbide::VBComponentPtr> components;
    vb::ResumeNext([&] { components.assign(Need(vbpX).VBComponents()->begin(), vbpX->VBComponents()->end()); });
    const long n = static_cast<long>(components.size());
    const auto control = Control();
    if (n > 0) {
        StatusText("Refreshing...");
        ProgressStart(n);
    }
    for (const auto& component : components) {
        if (wanted(component->Type())) vb::ResumeNext([&] { RefreshComponent(component); });
        if (n > 0) ProgressStep(*control);
    }
    if (n > 0) {
        StatusText("Ready");
        ProgressEnd();
    }
    fBatchRefresh_ = false;
}

void CSylvan::RefreshContainedComponents(const vbide::VBProjectPtr& vbpX, short intFolderType) {
    // Forms and MDI forms share one folder: the folder, not the type, says what it holds.
    std::string caption;
    vb::ResumeNext([&] { caption = FolderCaption(intFolderType); });
    BatchRefresh(vbpX, [&](long type) {
        std::string own;
        vb::ResumeNext([&] { own = FolderCaption(type); });
        return !caption.empty() && own == caption;
    });
}

void CSylvan::RefreshProject(const vbide::VBProjectPtr& vbpX) {
    BatchRefresh(vbpX, [](long type) {
        return type != vbide::vbext_ct_RelatedDocument && type != vbide::vbext_ct_ResFile;
    });
}

void CSylvan::WrapRefreshComponent() {
    vb::ResumeNext([&] {
        auto node = Tree().SelectedItem();
        while (node && GetLevel(node) >= 4) node = node->Parent();
        const auto& projectNode = Need(Need(Need(node).Parent()).Parent());
        const auto project = globals::ProjectResolver::Shown(Need(oG_), projectNode.Text());
        RefreshComponent(project->VBComponents()->Item(node->Text()));
    });
}

void CSylvan::WrapRefreshComponents() {
    vb::ResumeNext([&] {
        const auto& folder = Need(Tree().SelectedItem());
        const auto project = globals::ProjectResolver::Shown(Need(oG_), Need(folder.Parent()).Text());
        // The folder's own caption gives its type, so an empty or mixed folder is refreshed whole.
        for (int index = 0; index <= 10; ++index) {
            if (oG_->ComponentFolderName(index) == folder.Text()) {
                Need(oG_->Explorer()).RefreshContainedComponents(project, static_cast<short>(index + 1));
                return;
            }
        }
    });
}

void CSylvan::WrapRefreshComponentEx(const std::string& AProjectName, const std::string& AComponentName) {
    vb::ResumeNext([&] {
        // Only the project the explorer shows has nodes: a copy of it beside it has none to refresh.
        const auto project = globals::ProjectResolver::Project(Need(oG_), AProjectName);
        if (!globals::ProjectResolver::IsShown(*oG_, project)) return;
        RefreshComponent(project->VBComponents()->Item(AComponentName));
    });
}

void CSylvan::WrapRefreshComponentAfterSave(const vbide::VBProjectPtr& vbpX, long /*iFileType*/,
                                            const std::string& sFileName) {
    // Looked up by the file, not by walking every component: the IDE calls this after each file a
    // save writes, and a walk per file made saving a large project cost the square of its size.
    vb::ResumeNext([&] {
        if (const auto component = Need(vbpX).VBComponents()->FindByFileName(sFileName)) RefreshComponent(component);
    });
}

void CSylvan::WrapRefreshProject() {
    vb::ResumeNext([&] {
        const auto& node = Need(Tree().SelectedItem());
        RefreshProject(globals::ProjectResolver::Shown(Need(oG_), node.Text()));
    });
}

}  // namespace sylvan
