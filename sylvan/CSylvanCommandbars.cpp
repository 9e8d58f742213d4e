/*
 * Builds the explorer's pop-up command bar and ties its controls to work. CreateCommandbars adds
 * buttons, copies of the IDE's own controls, a colour menu, an Add pop-up and a start-up project
 * combo through the PopupCommandbars helpers, in the order the menu shows them. ConnectToEvents
 * then sinks those same members, so it has to run after CreateCommandbars. A click either raises
 * an event that the explorer handles or, for the copied IDE commands, finds the IDE's control by
 * its ID and executes it. The start-up combo is kept only when the IDE's major version is 6 or
 * later.
 */
#include "sylvan/CSylvanCommandbars.h"

#include "contracts/CSylvan.h"
#include "globals/CGlobals.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBarComboBox.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/CommandBars.h"
#include "platform/office/Constants.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBE.h"

namespace sylvan {

namespace {

// The same caption as the explorer's tool-window row, handed to the PopupCommandbars base.
constexpr const char* kCaption = "Quorvane - Project Explorer";
constexpr long kFaceOpen = 2558;
constexpr long kFaceViewObject = 2553;
constexpr long kFaceSave = 3;

using vb::Need;

// Given to the base so that it can reach the explorer's frame through the globals.
std::shared_ptr<contracts::ToolWindowFrame> ExplorerOf(const globals::CGlobals& oG) { return oG.Explorer(); }

}  // namespace

CSylvanCommandbars::CSylvanCommandbars() : PopupCommandbars(kCaption, &ExplorerOf) {}

void CSylvanCommandbars::CreateCommandbars() {
    AddBar();
    const auto bar = BarControls();
    cbcOpenDocument = AddButton(bar, "&Open Document", true, kFaceOpen);
    cbcViewObject = AddButton(bar, "View O&bject", true, kFaceViewObject);
    cbcViewCode = AddButton(bar, "View C&ode", false, kFaceOpen);
    AddColorMenu(true);
    cbcAddToWorkbench = AddButton(bar, "Add To Workbench");
    cbcAddProject = AddButton(bar, "A&dd Project");
    cbcSaveProject = AddButton(bar, "Sa&ve Project", false, kFaceSave);
    cbcSaveProjectAs = AddButton(bar, "Save Project &As...");
    cbcRemoveProject = AddButton(bar, "&Remove Project");
    cbpAdd = AddPopup(bar, "&Add", true);
    const auto add = ControlsOf(cbpAdd);
    cbcAddForm = AddCopy(add, kIdAddForm);
    cbcAddMDIForm = AddCopy(add, kIdAddMDIForm);
    cbcAddModule = AddCopy(add, kIdAddModule);
    cbcAddClassModule = AddCopy(add, kIdAddClassModule);
    cbcAddUserControl = AddCopy(add, kIdAddUserControl);
    cbcAddPropertyPage = AddCopy(add, kIdAddPropertyPage);
    cbcAddUserDocument = AddCopy(add, kIdAddUserDocument);
    cbcSaveComponent = AddButton(bar, "Sa&ve Component", false, kFaceSave);
    cbcSaveComponentAs = AddButton(bar, "Save Component &As...");
    cbcRemoveComponent = AddButton(bar, "&Remove Component");
    {
        // One face, loaded once, is pasted on all three refresh buttons; the block ends its life
        // after the third paste.
        shared::PastedFace refresh("imgRefresh");
        cbcRefreshProject = AddButton(bar, "R&efresh Project", true);
        refresh.Paste(cbcRefreshProject);
        cbcRefreshComponents = AddButton(bar, "R&efresh Components", true);
        refresh.Paste(cbcRefreshComponents);
        cbcRefreshComponent = AddButton(bar, "R&efresh Component", true);
        refresh.Paste(cbcRefreshComponent);
    }
    // Its list is filled and pruned by AddToStartupCombo and RemoveStringFromCombo below.
    cbcStartupProject = AddCombo(bar, "Startup &Project:", true);
    cbcProjectProperties = AddCopy(bar, kIdProjectProperties);
    AddDockableAndHide();
}

void CSylvanCommandbars::ConnectToEvents() {
    Sink(cbcOpenDocument, [this] { ClickedOpenDocument.Raise(); });
    Sink(cbcViewObject, [this] { ClickedViewObject.Raise(); });
    Sink(cbcViewCode, [this] { ClickedViewCode.Raise(); });
    Sink(cbcAddToWorkbench, [this] { ClickedAddToWorkbench.Raise(); });
    Sink(cbcAddProject, [this] { ExecuteIdeCommand(kIdAddProject); });
    Sink(cbcSaveProject, [this] { ExecuteIdeCommand(kIdSaveProject); });
    Sink(cbcSaveProjectAs, [this] { ClickedSaveProjectAs.Raise(); });
    Sink(cbcRemoveProject, [this] { ClickedRemoveProject.Raise(); });
    for (const auto& [item, id] : {std::pair{cbcAddForm, kIdAddForm}, std::pair{cbcAddMDIForm, kIdAddMDIForm},
                                   std::pair{cbcAddModule, kIdAddModule},
                                   std::pair{cbcAddClassModule, kIdAddClassModule},
                                   std::pair{cbcAddUserControl, kIdAddUserControl},
                                   std::pair{cbcAddPropertyPage, kIdAddPropertyPage},
                                   std::pair{cbcAddUserDocument, kIdAddUserDocument}}) {
        // A lambda cannot capture a structured binding before C++20, so the ID is copied into a
        // local and captured by value.
        const long command = id;
        Sink(item, [this, command] { ExecuteIdeCommand(command); });
    }
    Sink(cbcSaveComponent, [this] { ClickedSaveComponent.Raise(); });
    Sink(cbcSaveComponentAs, [this] { ClickedSaveComponentAs.Raise(); });
    Sink(cbcRemoveComponent, [this] { ClickedRemoveComponent.Raise(); });
    Sink(cbcRefreshProject, [this] { ClickedRefreshProject.Raise(); });
    Sink(cbcRefreshComponents, [this] { ClickedRefreshComponents.Raise(); });
    Sink(cbcRefreshComponent, [this] { ClickedRefreshComponent.Raise(); });
    Sink(cbcStartupProject, [this] {
        std::string name;
        // If reading the text fails, the event still fires, with an empty name.
        vb::ResumeNext([&] { name = Need(cbcStartupProject).Text(); });
        ClickedStartupProject.Raise(name);
    });
    Sink(cbcProjectProperties, [this] { ExecuteIdeCommand(kIdProjectProperties); });
    ConnectCommonSinks();
}

void CSylvanCommandbars::ExecuteIdeCommand(long id) {
    // A copy's own click does not run the command a second time: the command bars see that the
    // sink ran it.
    vb::ResumeNext([&] {
        // The IDE's own button with this ID is found in the IDE's command bars and executed.
        const auto control = Need(Need(Need(oG).VBInstance()).CommandBars()).FindControl(office::msoControlButton, id);
        Need(control).Execute();
    });
}

void CSylvanCommandbars::AfterDockable(contracts::ToolWindowFrame& owner) {
    // The host of the new style has a tree of its own, empty until it is scanned; one the explorer
    // built again as it became current is left as the user saw it.
    if (auto* explorer = dynamic_cast<contracts::CSylvan*>(&owner)) {
        vb::ResumeNext([&] {
            if (!explorer->fIDEScanned()) explorer->ScanIDE();
        });
    }
}

bool CSylvanCommandbars::Version6OrLater() const {
    bool later = false;
    // The major version is read from the first character: "6.0" gives 6 and true, and "5.0" gives
    // 5 and false; if the read fails, the answer stays false.
    vb::ResumeNext([&] { later = vb::Val(Need(Need(oG).VBInstance()).Version().substr(0, 1)) >= 6; });
    return later;
}

void CSylvanCommandbars::AddToStartupCombo(const std::string& strToAdd) {
    // Before version 6 the combo is left alone.
    if (!Version6OrLater()) return;
    vb::ResumeNext([&] {
        auto& combo = Need(cbcStartupProject);
        // The combo's list is numbered from 1; a name that SameName finds already there is not
        // added twice, and the return leaves only the lambda.
        for (long i = 1; i <= combo.ListCount(); ++i) {
            if (vbide::SameName(combo.List(i), strToAdd)) return;
        }
        combo.AddItem(strToAdd);
    });
}

void CSylvanCommandbars::RemoveStringFromCombo(const std::string& strToRemove) {
    if (!Version6OrLater()) return;
    vb::ResumeNext([&] {
        auto& combo = Need(cbcStartupProject);
        const long count = combo.ListCount();
        // Only the first match is removed, and the loop ends right after it, so the shift of later
        // indexes by RemoveItem does not matter.
        for (long i = 1; i <= count; ++i) {
            if (vbide::SameName(combo.List(i), strToRemove)) {
                combo.RemoveItem(i);
                return;
            }
        }
    });
}

}  // namespace sylvan
