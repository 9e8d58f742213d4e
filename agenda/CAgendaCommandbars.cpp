/*
 * Builds the task list's pop-up bar: the colour menu first, then New, Edit and Delete, then the
 * shared Dockable and Hide items. Each button is wired to raise its Clicked event for CAgenda to
 * handle.
 */
#include "agenda/CAgendaCommandbars.h"

#include "contracts/CAgenda.h"
#include "globals/CGlobals.h"
#include "platform/office/CommandBarButton.h"
#include "platform/vb/Error.h"
#include "shared/ToolFrameRow.h"

namespace agenda {

namespace {

constexpr long kFaceDelete = 478;

// Lets the shared pop-up base reach the task list's frame through the globals.
std::shared_ptr<contracts::ToolWindowFrame> TheAgenda(const globals::CGlobals& oG) { return oG.Agenda(); }

}  // namespace

CAgendaCommandbars::CAgendaCommandbars() : PopupCommandbars(shared::kAgendaFrame.caption, &TheAgenda) {}

void CAgendaCommandbars::CreateCommandbars() {
    // The bar must exist before its controls are fetched and filled.
    AddBar();
    const auto controls = BarControls();
    AddColorMenu(false);
    cbcNew = AddButton(controls, "&New Task", true);
    cbcEdit = AddButton(controls, "&Edit this task");
    cbcDelete = AddButton(controls, "&Delete this task", true, kFaceDelete);
    AddDockableAndHide();
}

void CAgendaCommandbars::ConnectToEvents() {
    ConnectCommonSinks();
    Sink(cbcNew, [this] { ClickedNew.Raise(); });
    Sink(cbcEdit, [this] { ClickedEdit.Raise(); });
    Sink(cbcDelete, [this] { ClickedDelete.Raise(); });
}

void CAgendaCommandbars::ColorClicked(long color) {
    vb::ResumeNext([&] {
        // With no globals or task list the error is swallowed and the click does nothing.
        if (!oG || !oG->Agenda()) throw vb::Error(vb::kErrObjectRequired);
        oG->Agenda()->ApplyColorToSelectedItem(color);
    });
}

}  // namespace agenda
