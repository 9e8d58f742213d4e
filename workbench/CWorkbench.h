#pragma once
// The workbench: a list of shortcuts to the items of the open projects (projects, components,
// members, related documents), one row per shortcut the state store keeps for an open project.
// Its window is a shared list tool window: both hosts hold a workbench control, and oContainer
// names the one of the current style, the only list it keeps.
#include <memory>
#include <string>
#include <vector>

#include "contracts/CWorkbench.h"
#include "contracts/WorkbenchHost.h"
#include "shared/ListToolWindow.h"

namespace workbench {

class Workbench;
class FWorkbench;
class CtlWorkbench;
class CWorkbenchCommandbars;

class CWorkbench : public shared::ListToolWindow<contracts::CWorkbench, contracts::WorkbenchHost, Workbench,
                                                 FWorkbench, CtlWorkbench, CWorkbenchCommandbars> {
public:
    CWorkbench();
    ~CWorkbench() override;

    void DeleteShortcut() override;
    void RemoveProjectFromList(const std::string& ProjectName) override;
    void SelectInExplorer() override;
    void ViewCode() override;
    void ViewObject() override;
    void WrapOpenDocument() override;
    void WrapRemoveListItem() override;
    void ShowPopup() override;
    void AddItem(const std::shared_ptr<holdings::ListViewItem>& AListViewItem) override;
    void ApplyColorToSelectedItem(long ItemColor) override;

    // --- The pop-up bar's events ---
    void oCommandbars_ClickedViewObject();
    void oCommandbars_ClickedViewCode();
    void oCommandbars_ClickedSelect();
    void oCommandbars_ClickedDelete();
    void oCommandbars_ClickedListView();
    void oCommandbars_ClickedDetailView();

    void AfterShow() override { BuildList(); }

private:
    // Every shortcut of the project, keyed by its own key: the project's name is in it.
    void AddRows(forms::ListView& list, holdings::LoadedProject& project, const std::string& projectName) override;
    std::vector<std::string> RowKeys(holdings::LoadedProject& project,
                                     const std::string& projectName) const override;
    std::vector<vb::Connection> ConnectBar(CWorkbenchCommandbars& bar) override;
    // Adds the shortcut's row unless its key is listed; the list is not sorted again.
    void AddRow(forms::ListView& list, const holdings::ListViewItem& item);
    void SetView(int view, const char* setting);
};

}  // namespace workbench
