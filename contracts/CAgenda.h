#pragma once
// The task list as the other components see it (oG->Agenda()).  Type-library order:
// oContainer, oG, CreateWindows, DockedWindow, NormalWindowHandle, Show, Hide, WindowStyle,
// ChangeStyle, CreateCommandbars, DestroyWindows, oCommandbars_ClickedDelete, oCommandbars_ClickedNew,
// oCommandbars_ClickedEdit, ShowPopup, NormalWindow, SetFocus, Visible, BuildList, DestroyCommandbars,
// ProjectAdded, ProjectRemoved, AddItem, RemoveItem, ApplyColorToSelectedItem.  The frame members come
// from ToolWindowFrame.
#include <memory>
#include <string>

#include "contracts/AgendaHost.h"
#include "contracts/ToolWindowFrame.h"

namespace holdings {
class TaskItem;
}

namespace contracts {

class CAgenda : public ToolWindowFrame {
public:
    virtual std::shared_ptr<AgendaHost> oContainer() const = 0;
    virtual void SetoContainer(std::shared_ptr<AgendaHost> value) = 0;
    // Reached by name from the task list control for its keys and double clicks.
    virtual void oCommandbars_ClickedDelete() = 0;
    virtual void oCommandbars_ClickedNew() = 0;
    virtual void oCommandbars_ClickedEdit() = 0;
    virtual void ShowPopup() = 0;
    virtual void BuildList() = 0;
    virtual void ProjectAdded(const std::string& ProjectName) = 0;
    virtual void ProjectRemoved(const std::string& ProjectName) = 0;
    virtual void AddItem(const std::shared_ptr<holdings::TaskItem>& ATaskItem, const std::string& ProjectName) = 0;
    virtual void RemoveItem(const std::shared_ptr<holdings::TaskItem>& ATaskItem) = 0;
    virtual void ApplyColorToSelectedItem(long ItemColor) = 0;
};

}  // namespace contracts
