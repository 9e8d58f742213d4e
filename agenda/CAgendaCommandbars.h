#pragma once
// The task list's right-click menu: the selected task's colour mark, a new task, edit and delete
// the selected one, Dock&able and &Hide.  Built once (shared pop-up pattern); CAgenda::ShowPopup sets
// its items and handles the Clicked... events the items raise.
#include "platform/vb/Event.h"
#include "shared/PopupCommandbars.h"

namespace agenda {

class CAgendaCommandbars : public shared::PopupCommandbars {
public:
    CAgendaCommandbars();

    office::CommandBarButtonPtr cbcNew, cbcEdit, cbcDelete;

    void ConnectToEvents() override;
    void CreateCommandbars() override;
    using PopupCommandbars::PopUp;

    vb::Event<> ClickedNew, ClickedEdit, ClickedDelete;

protected:
    // The owner colours its selected row and the stored task.
    void ColorClicked(long color) override;
};

}  // namespace agenda
