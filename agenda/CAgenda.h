#pragma once
// The task list: the tasks of the open projects, one row per task the state store keeps for an
// open project, created, edited and deleted through the task editor and the window's pop-up menu.
// Rows are keyed by project and task name, so two projects may each have a task of the same name.
// Its window floats or docks through the shared tool-window frame; both hosts hold a task list
// control, and oContainer names the one of the current style, the only list it keeps.
#include <memory>
#include <string>
#include <vector>

#include "contracts/CAgenda.h"
#include "platform/vb/Event.h"
#include "shared/ToolFrame.h"

namespace forms {
class ListView;
}

namespace agenda {

class CtlAgenda;
class CAgendaCommandbars;

class CAgenda : public contracts::CAgenda, public shared::ToolFrameOwner {
public:
    CAgenda();
    ~CAgenda() override;

    std::shared_ptr<contracts::AgendaHost> oContainer() const override;
    void SetoContainer(std::shared_ptr<contracts::AgendaHost> value) override;
    std::shared_ptr<globals::CGlobals> oG() const override { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) override;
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
    void oCommandbars_ClickedDelete() override;
    void oCommandbars_ClickedNew() override;
    void oCommandbars_ClickedEdit() override;
    void ShowPopup() override;
    std::shared_ptr<forms::Form> NormalWindow() override { return frame_.NormalWindow(); }
    void SetFocus() override { frame_.SetFocus(); }
    bool Visible() const override { return frame_.Visible(); }
    void BuildList() override;
    void DestroyCommandbars() override;
    void ProjectAdded(const std::string& ProjectName) override;
    void ProjectRemoved(const std::string& ProjectName) override;
    void AddItem(const std::shared_ptr<holdings::TaskItem>& ATaskItem, const std::string& ProjectName) override;
    void RemoveItem(const std::shared_ptr<holdings::TaskItem>& ATaskItem) override;
    void ApplyColorToSelectedItem(long ItemColor) override;

    // --- The frame's per-tool steps ---
    std::shared_ptr<forms::Form> NewFloatingHost() override;
    // A host that becomes current is filled anew.
    void AfterShow() override;
    // The list of the host now current takes the widths and order stored meanwhile by the other
    // one, as a list does whenever it is shown, and the rows as they are now.
    void AfterChangeStyle() override;

    // The key of a task's row: its project's name, the separator and its name.
    std::string RowKey(const std::string& ProjectName, const std::string& TaskName) const;

    // The control of the current host (null before the windows exist).
    std::shared_ptr<CtlAgenda> Control() const;
    const shared::ToolFrame& Frame() const { return frame_; }
    CAgendaCommandbars* Commandbars() const { return oCommandbars_.get(); }

private:
    forms::ListView& List() const;
    void AddRow(forms::ListView& list, const holdings::TaskItem& task, const std::string& project);
    void Select(const std::string& key);
    // The name of the IDE's active project; "" when there is none.
    std::string ActiveProjectName() const;

    std::shared_ptr<globals::CGlobals> oG_;
    shared::ToolFrame frame_;
    std::shared_ptr<CtlAgenda> documentControl_, formControl_;
    // The control whose list was last built from the store.
    CtlAgenda* builtOn_ = nullptr;
    std::shared_ptr<CAgendaCommandbars> oCommandbars_;
    // What the bar\'s Clicked... events are connected to; let go with the bar.
    std::vector<vb::Connection> barEvents_;
};

}  // namespace agenda
