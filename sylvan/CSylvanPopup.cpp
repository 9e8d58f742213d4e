// The explorer's right-click menu: building it, setting its items for the node clicked, and what
// its items do.
#include "sylvan/CSylvan.h"

#include "contracts/CWorkbench.h"
#include "globals/CGlobals.h"
#include "globals/CUtility.h"
#include "globals/ProjectResolver.h"
#include "holdings/ColoredItems.h"
#include "holdings/ListViewItem.h"
#include "holdings/ListViewItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/forms/TreeView.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBarComboBox.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/CommandBars.h"
#include "platform/office/Constants.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Desktop.h"
#include "platform/win/Screen.h"
#include "sylvan/CSylvanCommandbars.h"
#include "sylvan/CtlSylvan.h"
#include "sylvan/NodeImages.h"

namespace sylvan {

namespace {

using vb::Need;

// Each change runs inside ResumeNext, so a missing control does not stop the rest of the menu from
// being set.
void HideItem(const office::CommandBarControlPtr& control) {
    vb::ResumeNext([&] { Need(control).Visible(false); });
}

void ShowItem(const office::CommandBarControlPtr& control) {
    vb::ResumeNext([&] { Need(control).Visible(true); });
}

// The caption is set first; the item is shown even if setting the caption fails.
void ShowItemAs(const office::CommandBarControlPtr& control, const std::string& caption) {
    vb::ResumeNext([&] { Need(control).Caption(caption); });
    ShowItem(control);
}

}  // namespace

// The bar gets the globals, builds its controls and hooks its own events, and only then are this
// class's handlers connected to it.
void CSylvan::CreateCommandbars() {
    oCommandbars_ = std::make_shared<CSylvanCommandbars>();
    auto& bar = *oCommandbars_;
    bar.oG = oG_;
    bar.CreateCommandbars();
    bar.ConnectToEvents();

    // Connects a parameterless bar event to a member handler; every connection is kept in
    // barEvents_, which DestroyCommandbars clears before it tears the bar down.
    const auto on = [this](vb::Event<>& event, void (CSylvan::*handler)()) {
        barEvents_.push_back(event.Connect([this, handler] { (this->*handler)(); }));
    };
    on(bar.ClickedOpenDocument, &CSylvan::oCommandbars_ClickedOpenDocument);
    on(bar.ClickedViewObject, &CSylvan::oCommandbars_ClickedViewObject);
    on(bar.ClickedViewCode, &CSylvan::oCommandbars_ClickedViewCode);
    on(bar.ClickedAddToWorkbench, &CSylvan::oCommandbars_ClickedAddToWorkbench);
    on(bar.ClickedSaveProjectAs, &CSylvan::oCommandbars_ClickedSaveProjectAs);
    on(bar.ClickedRemoveProject, &CSylvan::oCommandbars_ClickedRemoveProject);
    on(bar.ClickedSaveComponent, &CSylvan::oCommandbars_ClickedSaveComponent);
    on(bar.ClickedSaveComponentAs, &CSylvan::oCommandbars_ClickedSaveComponentAs);
    on(bar.ClickedRemoveComponent, &CSylvan::oCommandbars_ClickedRemoveComponent);
    on(bar.ClickedRefreshProject, &CSylvan::oCommandbars_ClickedRefreshProject);
    on(bar.ClickedRefreshComponents, &CSylvan::oCommandbars_ClickedRefreshComponents);
    on(bar.ClickedRefreshComponent, &CSylvan::oCommandbars_ClickedRefreshComponent);
    // The two events that carry an argument are connected directly.
    barEvents_.push_back(
        bar.ClickedStartupProject.Connect([this](const std::string& name) { oCommandbars_ClickedStartupProject(name); }));
    barEvents_.push_back(bar.ClickedColor.Connect([this](long color) { oCommandbars_ClickedColor(color); }));
}

// Does nothing when the bar was never built; connections go first, then the bar's controls, then
// the pointer.
void CSylvan::DestroyCommandbars() {
    if (!oCommandbars_) return;
    barEvents_.clear();
    oCommandbars_->DestroyCommandbars();
    oCommandbars_.reset();
}

// Forwards only while the bar exists; before CreateCommandbars or after DestroyCommandbars the
// call does nothing.
void CSylvan::RemoveStringFromCombo(const std::string& strToRemove) {
    if (oCommandbars_) oCommandbars_->RemoveStringFromCombo(strToRemove);
}

void CSylvan::AddToStartupCombo(const std::string& name) {
    if (oCommandbars_) oCommandbars_->AddToStartupCombo(name);
}

// Example: key Proj1 + sep + Form1 gives Proj1; key Proj1 alone gives Proj1 too, and the project
// is the one the explorer shows under that name.
vbide::VBProjectPtr CSylvan::ProjectOfNode(const std::shared_ptr<forms::Node>& node) const {
    // A node's key starts with its project's name; a project node's key is that name alone.
    const std::string key = Need(node).Key();
    const std::string before = globals::CUtility::GetTextBefore(key, Sep());
    return globals::ProjectResolver::Shown(Need(oG_), before.empty() ? key : before);
}

void CSylvan::ShowPopup(const std::shared_ptr<forms::Node>& Node) {
    // The hourglass is reset here only on the path with no bar.
    win::Screen().MousePointer(win::vbHourglass);
    SetFocus();
    const short level = GetLevel(Node);
    // The local copy keeps the bar alive for this call even if the member pointer is reset
    // meanwhile.
    const auto keep = oCommandbars_;
    if (!keep) {
        win::Screen().MousePointer(win::vbDefault);
        return;
    }
    auto& b = *keep;
    // Remembered so that TargetPopupNode can act on this node whatever is selected when an item is
    // clicked.
    popupNode_ = Node;

    // At level 0 every node command listed is hidden before the menu pops up.
    if (level == 0) {
        for (const office::CommandBarControlPtr& c :
             {office::CommandBarControlPtr(b.cbcOpenDocument), office::CommandBarControlPtr(b.cbcViewObject),
              office::CommandBarControlPtr(b.cbcViewCode), office::CommandBarControlPtr(b.cbpColor),
              office::CommandBarControlPtr(b.cbcAddToWorkbench), office::CommandBarControlPtr(b.cbcAddProject),
              office::CommandBarControlPtr(b.cbcSaveProject), office::CommandBarControlPtr(b.cbcSaveProjectAs),
              office::CommandBarControlPtr(b.cbcRemoveProject), office::CommandBarControlPtr(b.cbpAdd),
              office::CommandBarControlPtr(b.cbcSaveComponent), office::CommandBarControlPtr(b.cbcSaveComponentAs),
              office::CommandBarControlPtr(b.cbcRemoveComponent), office::CommandBarControlPtr(b.cbcRefreshProject),
              office::CommandBarControlPtr(b.cbcRefreshComponents),
              office::CommandBarControlPtr(b.cbcRefreshComponent), office::CommandBarControlPtr(b.cbcStartupProject),
              office::CommandBarControlPtr(b.cbcProjectProperties)}) {
            HideItem(c);
        }
        b.PopUp(WindowStyle());
        return;
    }

    // With no globals vbe is null; the Need calls below then fail inside ResumeNext, leaving the
    // start-up list hidden.
    const auto vbe = oG_ ? oG_->VBInstance() : nullptr;
    // The project the node belongs to: the right click made it the active one, and every item acts on it.
    vbide::VBProjectPtr project;
    // If the lookup fails, project stays null and the items built from it fail quietly.
    vb::ResumeNext([&] { project = ProjectOfNode(Node); });

    // The start-up project list is offered only with several projects, in an IDE that has one.
    bool combo = false;
    // Only the version's first character is read: 6.00 gives 6 and the list shows with two or more
    // projects, while 5.00 gives 5 and hides it.
    vb::ResumeNext([&] { combo = Need(vbe).VBProjects()->Count() > 1 && vb::Val(vbe->Version().substr(0, 1)) >= 6; });
    if (combo) {
        ShowItem(b.cbcStartupProject);
        vb::ResumeNext([&] {
            std::string start;
            // With no start project the name stays empty and the list shows empty text.
            vb::ResumeNext([&] { start = Need(vbe->VBProjects()->StartProject()).Name(); });
            Need(b.cbcStartupProject).Text(start);
        });
    } else {
        HideItem(b.cbcStartupProject);
    }
    // Example: project Proj1 gives the caption Proj1 Prop&erties.
    vb::ResumeNext([&] { ShowItemAs(b.cbcProjectProperties, Need(project).Name() + " Prop&erties"); });

    // The IDE's add commands are offered on every node of a project (they add to the node's project);
    // the MDI form's copy follows the IDE's own, which allows one MDI form per project.
    vb::ResumeNext([&] {
        // The IDE's own add-MDI-form button is found by its identifier; if it is absent the copy
        // is disabled, otherwise the copy takes its enabled state, which is written only when it
        // differs.
        const auto ide = Need(vbe).CommandBars()->FindControl(office::msoControlButton, CSylvanCommandbars::kIdAddMDIForm);
        if (!ide) {
            Need(b.cbcAddMDIForm).Enabled(false);
        } else if (ide->Enabled() != Need(b.cbcAddMDIForm).Enabled()) {
            b.cbcAddMDIForm->Enabled(ide->Enabled());
        }
    });
    // From level 1 down, the Add submenu is shown on every node.
    ShowItem(b.cbpAdd);

    const std::string text = Node->Text();
    // Levels 1 and 2 are project and folder nodes; none of the component or document items apply
    // to them.
    if (level <= 2) {
        for (const auto& c : {b.cbcOpenDocument, b.cbcViewObject, b.cbcViewCode, b.cbcAddToWorkbench}) HideItem(c);
        HideItem(b.cbpColor);
        for (const auto& c : {b.cbcSaveComponent, b.cbcSaveComponentAs, b.cbcRemoveComponent, b.cbcRefreshComponent})
            HideItem(c);
        if (level == 1) {
            ShowItem(b.cbcAddProject);
            std::string file;
            vb::ResumeNext([&] { file = globals::CUtility::GetFileName(Need(project).FileName()); });
            // An empty file name means the project has no file yet; Save is hidden and Save As
            // stays.
            if (file.empty()) {
                HideItem(b.cbcSaveProject);
            } else {
                // Example: Proj1 saved as Proj1.vbp gives Sa&ve Proj1 [Proj1.vbp].
                ShowItemAs(b.cbcSaveProject, "Sa&ve " + text + " [" + file + "]");
            }
            ShowItemAs(b.cbcSaveProjectAs, "Save " + text + " &As...");
            ShowItemAs(b.cbcRemoveProject, "&Remove " + text);
            ShowItemAs(b.cbcRefreshProject, "R&efresh " + text);
            HideItem(b.cbcRefreshComponents);
        } else {
            for (const auto& c : {b.cbcAddProject, b.cbcSaveProject, b.cbcSaveProjectAs, b.cbcRemoveProject,
                                  b.cbcRefreshProject})
                HideItem(c);
            // A folder whose caption equals FolderCaption(4) gets no Refresh Components item.
            if (text == FolderCaption(4)) {
                HideItem(b.cbcRefreshComponents);
            } else {
                ShowItem(b.cbcRefreshComponents);
            }
        }
    } else {
        // Level 3 and deeper: components, documents and members, so the project-wide items go.
        for (const auto& c : {b.cbcAddProject, b.cbcSaveProject, b.cbcSaveProjectAs, b.cbcRemoveProject,
                              b.cbcRefreshProject, b.cbcRefreshComponents})
            HideItem(c);
        // A related document can be opened, coloured, put on the workbench and removed, but not
        // viewed, saved or refreshed.
        if (IsRelatedDocument(Node->Image())) {
            ShowItem(b.cbcOpenDocument);
            HideItem(b.cbcViewObject);
            HideItem(b.cbcViewCode);
            ShowItem(b.cbpColor);
            b.SetMarker(Node->ForeColor());
            ShowItem(b.cbcAddToWorkbench);
            HideItem(b.cbcSaveComponent);
            HideItem(b.cbcSaveComponentAs);
            ShowItemAs(b.cbcRemoveComponent, "&Remove " + text);
            HideItem(b.cbcRefreshComponent);
        } else {
            HideItem(b.cbcOpenDocument);
            const bool varsAndConsts = level == 4 && text == kVarsAndConsts;
            // Only components and member nodes at level 4 take a colour or a workbench shortcut;
            // the Vars and Consts group and level-5 nodes do not.
            const bool marked = level == 3 || (level == 4 && !varsAndConsts);
            const std::string objectCaption = level == 3 ? "View O&bject" : "View Container O&bject";
            const std::string codeCaption = level == 3         ? "View C&ode"
                                            : varsAndConsts     ? "Go To <General> Section"
                                                                : "Go To Definition C&ode";
            if (marked) {
                ShowItem(b.cbpColor);
                b.SetMarker(Node->ForeColor());
                ShowItem(b.cbcAddToWorkbench);
            } else {
                HideItem(b.cbpColor);
                HideItem(b.cbcAddToWorkbench);
            }
            // Walks up to the level-3 node whose text names the component that the save, remove
            // and refresh items act on.
            auto component = Node;
            while (GetLevel(component) > 3) component = component->Parent();
            const std::string c = component->Text();
            std::string file;
            vb::ResumeNext([&] {
                // FileNames(1) is empty for a component that has never been saved, which hides
                // Save.
                file = globals::CUtility::GetFileName(Need(project).VBComponents()->Item(c)->FileNames(1));
            });
            if (file.empty()) {
                HideItem(b.cbcSaveComponent);
            } else {
                ShowItemAs(b.cbcSaveComponent, "Sa&ve " + c + " [" + file + "]");
            }
            ShowItemAs(b.cbcSaveComponentAs, "Save " + c + " &As...");
            ShowItemAs(b.cbcRemoveComponent, "&Remove " + c);
            ShowItemAs(b.cbcRefreshComponent, "R&efresh " + c);

            // The component counts as a designer when its node image is one of kDesignerImages; an
            // image of 0 never counts.
            bool designer = false;
            for (const char* key : kDesignerImages) {
                if (component->Image() != 0 && component->Image() == NodeImageIndex(key)) designer = true;
            }
            // When View Object is hidden, View Code takes the group line itself.
            vb::ResumeNext([&] { Need(b.cbcViewCode).BeginGroup(!designer); });
            if (designer) {
                ShowItemAs(b.cbcViewObject, objectCaption);
            } else {
                HideItem(b.cbcViewObject);
            }
            ShowItemAs(b.cbcViewCode, codeCaption);
        }
    }
    b.PopUp(WindowStyle());
}

// --- What the items do ---

void CSylvan::TargetPopupNode() {
    // Whatever happened since the menu opened (a tick of the poller selects the active project's
    // node), the command is for the node that was right-clicked, in that node's project.
    const auto node = popupNode_;
    if (!node) return;
    vb::ResumeNext([&] {
        auto& tree = Tree();
        if (tree.Nodes().TryItem(node->Key()) != node) return;  // gone from the tree meanwhile
        if (tree.SelectedItem() != node) node->Selected(true);
        const auto project = ProjectOfNode(node);
        auto& vbe = Need(Need(oG_).VBInstance());
        const auto active = vbe.ActiveVBProject();
        // The project is switched only when it is not already the active one.
        if (!active || active != project) vbe.SetActiveVBProject(project);
    });
}

// Every handler first retargets the right-clicked node, because the actions read the selected node
// and the active project.
void CSylvan::oCommandbars_ClickedOpenDocument() {
    TargetPopupNode();
    WrapOpenDocument();
}

void CSylvan::oCommandbars_ClickedViewObject() {
    TargetPopupNode();
    ViewObject();
}

void CSylvan::oCommandbars_ClickedViewCode() {
    TargetPopupNode();
    ViewCode();
}

void CSylvan::oCommandbars_ClickedRefreshProject() {
    TargetPopupNode();
    WrapRefreshProject();
}

void CSylvan::oCommandbars_ClickedRefreshComponents() {
    TargetPopupNode();
    WrapRefreshComponents();
}

void CSylvan::oCommandbars_ClickedRefreshComponent() {
    TargetPopupNode();
    WrapRefreshComponent();
}

void CSylvan::oCommandbars_ClickedSaveProjectAs() {
    TargetPopupNode();
    // With no control nothing happens beyond retargeting.
    if (const auto c = Control()) c->ClickedSaveProjectAs();
}

void CSylvan::oCommandbars_ClickedRemoveProject() {
    TargetPopupNode();
    if (const auto c = Control()) c->ClickedRemoveProject();
}

void CSylvan::oCommandbars_ClickedSaveComponent() {
    TargetPopupNode();
    if (const auto c = Control()) c->ClickedSaveComponent();
}

void CSylvan::oCommandbars_ClickedSaveComponentAs() {
    TargetPopupNode();
    if (const auto c = Control()) c->ClickedSaveComponentAs();
}

void CSylvan::oCommandbars_ClickedRemoveComponent() {
    TargetPopupNode();
    if (const auto c = Control()) c->ClickedRemoveComponent();
}

// When the node no longer stands in the IDE, the user is told, the tree is rebuilt from the
// projects and false is returned.
bool CSylvan::StillInIde(const forms::NodePtr& node) {
    if (StandsInIde(*node)) return true;
    // Nothing is stored for what is gone: the entry would name nothing, and come back from the
    // companion file at every start.
    forms::MsgBox(node->Text() + " is no longer in the project. The tree now shows the projects as they are.",
                  forms::vbInformation | forms::vbOKOnly, kMessageTitle);
    if (const auto control = Control()) vb::ResumeNext([&] { RebuildTree(*control); });
    return false;
}

void CSylvan::oCommandbars_ClickedAddToWorkbench() {
    TargetPopupNode();
    const auto control = Control();
    if (!control) return;
    forms::NodePtr node;
    vb::ResumeNext([&] { node = Need(control->TreeView()).SelectedItem(); });
    // A missing or stale node stores nothing.
    if (!node || !StillInIde(node)) return;
    // The node's image key is stored with the shortcut, so the workbench row shows the same icon.
    const std::string image = NodeImageKey(node->Image());
    std::shared_ptr<holdings::ListViewItem> entry;
    vb::ResumeNext([&] {
        const auto shortcuts =
            Need(Need(Need(oG_).LoadedProjects()).ItemFor(Need(ProjectOfNode(node)))).ListViewItems();
        // A key already kept is not kept twice: the companion file would bring the copy back after
        // the user deleted the shortcut's row.
        entry = Need(shortcuts).Item(node->Key());
        // A null result from Item is taken as not yet kept; the new entry stores key, text and
        // image.
        if (!entry) entry = shortcuts->Add(node->Key(), node->Text(), image, 0);
    });
    // If the lookups above failed, entry is null and this step fails quietly.
    vb::ResumeNext([&] { Need(oG_->Workbench()).AddItem(entry); });
}

void CSylvan::oCommandbars_ClickedColor(long color) {
    TargetPopupNode();
    forms::NodePtr node;
    vb::ResumeNext([&] { node = Tree().SelectedItem(); });
    if (!node || !StillInIde(node)) return;
    // The colour is set on the node first, then kept under the node's key in its project's
    // coloured items.
    node->ForeColor(color);
    vb::ResumeNext([&] {
        Need(Need(Need(Need(oG_).LoadedProjects()).ItemFor(Need(ProjectOfNode(node)))).ColoredItems())
            .TryToAdd(node->Key(), color);
    });
}

void CSylvan::oCommandbars_ClickedStartupProject(const std::string& name) {
    // Without globals, or when the name is already the start-up project, nothing changes.
    if (!oG_ || name == oG_->StartupProject()) return;
    oG_->SetStartupProject(name);
    vb::ResumeNext([&] {
        const auto projects = Need(oG_->VBInstance()).VBProjects();
        // The IDE's start project is set to the project the explorer shows under the stored name.
        projects->SetStartProject(globals::ProjectResolver::Shown(*oG_, oG_->StartupProject()));
    });
    CallTimerNow();
}

}  // namespace sylvan
