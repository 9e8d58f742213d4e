/*
 * Builds the workbench's right-click bar and turns its button clicks into events.
 * CreateCommandbars adds the buttons in menu order and stores them. ConnectToEvents then attaches
 * a handler to each stored button, so it needs those buttons to exist already. The List View and
 * Detail View buttons go through ViewClicked, which keeps their pressed states opposite. Colour
 * picks go straight to the global workbench's ApplyColorToSelectedItem.
 */
#include "workbench/CWorkbenchCommandbars.h"

#include "contracts/CWorkbench.h"
#include "globals/CGlobals.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/Constants.h"
#include "platform/vb/Error.h"
#include "shared/ToolFrameRow.h"

namespace workbench {

namespace {

constexpr long kFaceViewObject = 2553;
constexpr long kFaceViewCode = 2558;
constexpr long kFaceDelete = 478;

// The base gets this lookup to reach the owning workbench frame through the globals.
std::shared_ptr<contracts::ToolWindowFrame> TheWorkbench(const globals::CGlobals& oG) { return oG.Workbench(); }

}  // namespace

CWorkbenchCommandbars::CWorkbenchCommandbars() : PopupCommandbars(shared::kWorkbenchFrame.caption, &TheWorkbench) {}

void CWorkbenchCommandbars::CreateCommandbars() {
    AddBar();
    const auto controls = BarControls();
    cbcViewObject = AddButton(controls, "View O&bject", true, kFaceViewObject);
    cbcViewCode = AddButton(controls, "View C&ode", false, kFaceViewCode);
    cbcSelect = AddButton(controls, "Select In Project Explorer");
    {
        // The pasted face lives only inside this block, long enough to paste it onto the Select
        // button.
        shared::PastedFace face("imgSync");
        face.Paste(cbcSelect);
    }
    AddColorMenu(true);
    cbcDelete = AddButton(controls, "Delete shortcut", true, kFaceDelete);
    cbcListView = AddButton(controls, "List View", true);
    // The bar starts with List View pressed. CWorkbench::ShowPopup sets both view buttons from the
    // list before each pop-up.
    vb::ResumeNext([&] {
        if (!cbcListView) throw vb::Error(vb::kErrObjectRequired);
        cbcListView->State(office::msoButtonDown);
    });
    cbcDetailView = AddButton(controls, "Detail View");
    AddDockableAndHide();
}

void CWorkbenchCommandbars::ConnectToEvents() {
    Sink(cbcViewObject, [this] { ClickedViewObject.Raise(); });
    Sink(cbcViewCode, [this] { ClickedViewCode.Raise(); });
    Sink(cbcSelect, [this] { ClickedSelect.Raise(); });
    Sink(cbcDelete, [this] { ClickedDelete.Raise(); });
    Sink(cbcListView, [this] { ViewClicked(true); });
    Sink(cbcDetailView, [this] { ViewClicked(false); });
    ConnectCommonSinks();
}

// Both buttons are set before the event is raised, so the clicked one is down and the other up
// even if a handler fails.
void CWorkbenchCommandbars::ViewClicked(bool listView) {
    vb::ResumeNext([&] {
        if (!cbcDetailView) throw vb::Error(vb::kErrObjectRequired);
        cbcDetailView->State(listView ? office::msoButtonUp : office::msoButtonDown);
    });
    vb::ResumeNext([&] {
        if (!cbcListView) throw vb::Error(vb::kErrObjectRequired);
        cbcListView->State(listView ? office::msoButtonDown : office::msoButtonUp);
    });
    if (listView) {
        ClickedListView.Raise();
    } else {
        ClickedDetailView.Raise();
    }
}

void CWorkbenchCommandbars::ColorClicked(long color) {
    vb::ResumeNext([&] {
        // Without globals or a workbench, the throw ends the block and the chosen colour is
        // dropped.
        if (!oG || !oG->Workbench()) throw vb::Error(vb::kErrObjectRequired);
        oG->Workbench()->ApplyColorToSelectedItem(color);
    });
}

}  // namespace workbench
