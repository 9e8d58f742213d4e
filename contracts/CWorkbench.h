#pragma once
// The workbench as the other components see it (oG->Workbench()).  Type-library order:
// oContainer, oG, DeleteShortcut, RemoveProjectFromList, SelectInExplorer, ViewCode, ViewObject,
// WrapOpenDocument, WrapRemoveListItem, CreateWindows, DockedWindow, NormalWindowHandle, Show, Hide,
// WindowStyle, ChangeStyle, CreateCommandbars, DestroyWindows, ShowPopup, NormalWindow, SetFocus,
// Visible, DestroyCommandbars, BuildList, ProjectAdded, ProjectRemoved, AddItem,
// ApplyColorToSelectedItem.  The frame members come from ToolWindowFrame.
#include <memory>
#include <string>

#include "contracts/ToolWindowFrame.h"
#include "contracts/WorkbenchHost.h"

namespace holdings {
class ListViewItem;
}

namespace contracts {

class CWorkbench : public ToolWindowFrame {
public:
    virtual std::shared_ptr<WorkbenchHost> oContainer() const = 0;
    virtual void SetoContainer(std::shared_ptr<WorkbenchHost> value) = 0;
    virtual void DeleteShortcut() = 0;
    virtual void RemoveProjectFromList(const std::string& ProjectName) = 0;
    virtual void SelectInExplorer() = 0;
    virtual void ViewCode() = 0;
    virtual void ViewObject() = 0;
    virtual void WrapOpenDocument() = 0;
    virtual void WrapRemoveListItem() = 0;
    virtual void ShowPopup() = 0;
    virtual void BuildList() = 0;
    virtual void ProjectAdded(const std::string& ProjectName) = 0;
    virtual void ProjectRemoved(const std::string& ProjectName) = 0;
    // Adds a row for the shortcut unless its key is listed; a null item adds nothing.
    virtual void AddItem(const std::shared_ptr<holdings::ListViewItem>& AListViewItem) = 0;
    virtual void ApplyColorToSelectedItem(long ItemColor) = 0;
};

}  // namespace contracts
