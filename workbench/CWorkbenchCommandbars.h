#pragma once
// The workbench's right-click menu: open the selected shortcut's designer or code, select it in the
// project explorer, its colour mark, delete it, list or detail view, Dock&able and &Hide.  Built
// once (shared pop-up pattern); CWorkbench::ShowPopup sets its items for the selected row and
// handles the Clicked... events the items raise.
#include "platform/vb/Event.h"
#include "shared/PopupCommandbars.h"

namespace workbench {

class CWorkbenchCommandbars : public shared::PopupCommandbars {
public:
    CWorkbenchCommandbars();

    office::CommandBarButtonPtr cbcViewObject, cbcViewCode, cbcSelect, cbcDelete, cbcListView, cbcDetailView;

    void ConnectToEvents() override;
    void CreateCommandbars() override;
    using PopupCommandbars::PopUp;

    vb::Event<> ClickedViewObject, ClickedViewCode, ClickedSelect, ClickedDelete, ClickedListView, ClickedDetailView;

protected:
    // The owner colours its selected row and the stored shortcut.
    void ColorClicked(long color) override;

private:
    void ViewClicked(bool listView);
};

}  // namespace workbench
