#pragma once
// The task list: the tasks of the open projects, one row per task the state store keeps for an
// open project, created, edited and deleted through the task editor and the window's pop-up menu.
// Rows are keyed by project and task name, so two projects may each have a task of the same name.
// Its window is a shared list tool window: both hosts hold a task list control, and oContainer
// names the one of the current style, the only list it keeps.
#include <memory>
#include <string>
#include <vector>

#include "contracts/AgendaHost.h"
#include "contracts/CAgenda.h"
#include "shared/ListToolWindow.h"

namespace agenda {

class Agenda;
class FAgenda;
class CtlAgenda;
class CAgendaCommandbars;

class CAgenda
    : public shared::ListToolWindow<contracts::CAgenda, contracts::AgendaHost, Agenda, FAgenda, CtlAgenda,
                                    CAgendaCommandbars> {
public:
    CAgenda();
    ~CAgenda() override;

    void oCommandbars_ClickedDelete() override;
    void oCommandbars_ClickedNew() override;
    void oCommandbars_ClickedEdit() override;
    void ShowPopup() override;
    void AddItem(const std::shared_ptr<holdings::TaskItem>& ATaskItem, const std::string& ProjectName) override;
    void RemoveItem(const std::shared_ptr<holdings::TaskItem>& ATaskItem) override;
    void ApplyColorToSelectedItem(long ItemColor) override;

    // A host that becomes current is filled anew.
    void AfterShow() override;
    // After a change of style the list is made anew as well: the rows as they are now.
    void AfterChangeStyle() override;

    // The key of a task's row: its project's name, the separator and its name.
    std::string RowKey(const std::string& ProjectName, const std::string& TaskName) const;

private:
    // Every task of the project, keyed by RowKey.
    void AddRows(forms::ListView& list, holdings::LoadedProject& project, const std::string& projectName) override;
    std::vector<std::string> RowKeys(holdings::LoadedProject& project,
                                     const std::string& projectName) const override;
    std::vector<vb::Connection> ConnectBar(CAgendaCommandbars& bar) override;
    void AddRow(forms::ListView& list, const holdings::TaskItem& task, const std::string& project);
    // The name of the IDE's active project; "" when there is none.
    std::string ActiveProjectName() const;
};

}  // namespace agenda
