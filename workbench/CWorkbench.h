#pragma once
// The workbench: a list of shortcuts to the items of the open projects (projects, components,
// members, related documents), one row per shortcut the state store keeps for an open project.
// Its window floats or docks through the shared tool-window frame; both hosts hold a workbench
// control, and oContainer names the one of the current style, the only list it keeps.
#include <memory>
#include <string>
#include <vector>

#include "contracts/CWorkbench.h"
#include "platform/vb/Event.h"
#include "shared/ToolFrame.h"

namespace forms {
class ListView;
}

namespace workbench {

class CtlWorkbench;
class CWorkbenchCommandbars;

class CWorkbench : public contracts::CWorkbench, public shared::ToolFrameOwner {
public:
    CWorkbench();
    ~CWorkbench() override;

    std::shared_ptr<contracts::WorkbenchHost> oContainer() const override;
    void SetoContainer(std::shared_ptr<contracts::WorkbenchHost> value) override;
    std::shared_ptr<globals::CGlobals> oG() const override { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) override;
    void DeleteShortcut() override;
    void RemoveProjectFromList(const std::string& ProjectName) override;
    void SelectInExplorer() override;
    void ViewCode() override;
    void ViewObject() override;
    void WrapOpenDocument() override;
    void WrapRemoveListItem() override;
    void CreateWindows(const std::shared_ptr<vbide::AddIn>& AddIn, const std::shared_ptr<void>& ConnectObject) override;
    vbide::WindowPtr DockedWindow() const override { return frame_.DockedWindow(); }
    win::HWND NormalWindowHandle() const override { return frame_.NormalWindowHandle(); }
    void Show() override { frame_.Show(); }
    void Hide() override { frame_.Hide(); }
    long WindowStyle() const override { return frame_.WindowStyle(); }
    // Any style but 0 docks, as it is stored.
    void ChangeStyle(long NewStyle) override { frame_.ChangeStyle(NewStyle == 0 ? 0 : 1); }
    void CreateCommandbars() override;
    void DestroyWindows() override { frame_.DestroyWindows(); }
    void ShowPopup() override;
    std::shared_ptr<forms::Form> NormalWindow() override { return frame_.NormalWindow(); }
    void SetFocus() override { frame_.SetFocus(); }
    bool Visible() const override { return frame_.Visible(); }
    void DestroyCommandbars() override;
    void BuildList() override;
    void ProjectAdded(const std::string& ProjectName) override;
    void ProjectRemoved(const std::string& ProjectName) override;
    void AddItem(const std::shared_ptr<holdings::ListViewItem>& AListViewItem) override;
    void ApplyColorToSelectedItem(long ItemColor) override;

    // --- The pop-up bar's events ---
    void oCommandbars_ClickedViewObject();
    void oCommandbars_ClickedViewCode();
    void oCommandbars_ClickedSelect();
    void oCommandbars_ClickedDelete();
    void oCommandbars_ClickedListView();
    void oCommandbars_ClickedDetailView();

    // --- The frame's per-tool steps ---
    std::shared_ptr<forms::Form> NewFloatingHost() override;
    void AfterShow() override { BuildList(); }
    // The list of the host now current takes the view, widths and order stored meanwhile by the
    // other one, as a list does whenever it is shown.
    void AfterChangeStyle() override;

    // The control of the current host (null before the windows exist).
    std::shared_ptr<CtlWorkbench> Control() const;
    const shared::ToolFrame& Frame() const { return frame_; }
    // The pop-up bar (null before CreateCommandbars and after DestroyCommandbars).
    CWorkbenchCommandbars* Commandbars() const { return oCommandbars_.get(); }

private:
    forms::ListView& List() const;
    std::string Sep() const;
    // Adds the shortcut's row unless its key is listed; the list is not sorted again.
    void AddRow(forms::ListView& list, const holdings::ListViewItem& item);
    void SetView(int view, const char* setting);

    std::shared_ptr<globals::CGlobals> oG_;
    shared::ToolFrame frame_;
    std::shared_ptr<CtlWorkbench> documentControl_, formControl_;
    std::shared_ptr<CWorkbenchCommandbars> oCommandbars_;
    // What the bar\'s Clicked... events are connected to; let go with the bar.
    std::vector<vb::Connection> barEvents_;
};

}  // namespace workbench
