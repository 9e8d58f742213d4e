#pragma once
// The project explorer as the other components see it (oG->Explorer()).  Names and parameter order
// are the contract.  The frame members (oG, CreateWindows, DockedWindow, NormalWindowHandle, Show,
// Hide, WindowStyle, ChangeStyle, CreateCommandbars, DestroyWindows, NormalWindow, SetFocus, Visible,
// DestroyCommandbars) come from ToolWindowFrame; the rest follow in the explorer's own order.
#include <memory>
#include <string>

#include "contracts/SylvanHost.h"
#include "contracts/ToolWindowFrame.h"
#include "platform/vbide/model/Fwd.h"

namespace forms {
class Node;
}

namespace contracts {

class CSylvan : public ToolWindowFrame {
public:
    // The current host (docked document or floating form); null before the windows exist.
    virtual std::shared_ptr<SylvanHost> oContainer() const = 0;
    virtual void SetoContainer(std::shared_ptr<SylvanHost> value) = 0;

    // --- The tree: keys, images and scanning ---
    virtual void ScanIDE() = 0;
    virtual bool fIDEScanned() const = 0;
    virtual void AddProject(const vbide::VBProjectPtr& vbpX) = 0;
    virtual bool NodeExists(const std::string& NodeKey) = 0;
    virtual void ScanProject(const vbide::VBProjectPtr& vbpX) = 0;
    virtual void ScanComponent(const vbide::VBComponentPtr& vbcX) = 0;
    virtual std::string GetFullComponent(const std::shared_ptr<forms::Node>& nodX) = 0;
    // 0 when there is no node.
    virtual short GetLevel(const std::shared_ptr<forms::Node>& nodX) = 0;

    // --- IDE-event entry points ---
    virtual void WrapAddComponent(const vbide::VBComponentPtr& vbcX) = 0;
    virtual void WrapRenameComponent(const vbide::VBComponentPtr& vbcX, const std::string& strOldName) = 0;
    virtual void WrapRemoveComponent(const vbide::VBComponentPtr& vbcX) = 0;
    virtual void WrapSelectComponent(const vbide::VBComponentPtr& vbcX) = 0;
    virtual void WrapRemoveProject(const std::string& strProjName) = 0;
    virtual void RemoveStringFromCombo(const std::string& strToRemove) = 0;
    virtual bool fUnderscore() const = 0;
    virtual void SetfUnderscore(bool value) = 0;
    virtual void ToolbarVisibility(bool Visible) = 0;

    // --- Refresh ---
    virtual void WrapRefreshComponent() = 0;
    virtual void WrapRefreshComponents() = 0;
    virtual void WrapRefreshComponentEx(const std::string& AProjectName, const std::string& AComponentName) = 0;
    virtual void WrapRefreshComponentAfterSave(const vbide::VBProjectPtr& vbpX, long iFileType,
                                               const std::string& sFileName) = 0;
    virtual void WrapRefreshProject() = 0;
    virtual void RefreshComponent(const vbide::VBComponentPtr& vbcX) = 0;
    virtual void RefreshContainedComponents(const vbide::VBProjectPtr& vbpX, short intFolderType) = 0;
    virtual void RefreshProject(const vbide::VBProjectPtr& vbpX) = 0;

    // --- Navigation and history ---
    // sHistType: "Back", "Next" or "".
    virtual void OpenHistObject(const std::string& sObject, const std::string& sHistType) = 0;
    virtual void InsureExist(const std::string& sObject) = 0;
    virtual bool InsureExistEx(const std::string& sObject) = 0;
    // 1 when the tree has the path's project node, else 0.
    virtual short InsureProjectExists(const std::string& sObject) = 0;
    // The project node above the selection; null when nothing is selected.
    virtual std::shared_ptr<forms::Node> GetProjectNode() = 0;
    virtual void CallTimerNow() = 0;
    virtual void Synchronize(const std::string& sProj, const std::string& sComp, const std::string& sMemb) = 0;

    // --- Open actions ---
    virtual void OpenDefaultView() = 0;
    virtual void WrapOpenDocument() = 0;
    virtual void ViewCode() = 0;
    virtual void ViewCodeEx(const std::string& AProjectName, const std::string& AComponentName,
                            const std::string& AMemberName) = 0;
    virtual void ViewObject() = 0;
    virtual bool IsRelatedDocument(long iImage) = 0;
    virtual long LibShellExecute(const std::string& sDocument) = 0;

    // --- Pop-up command bar ---
    virtual void ShowPopup(const std::shared_ptr<forms::Node>& Node) = 0;
    // Adds the selected node to the workbench; the workbench's own "Add" reaches it by this name.
    virtual void oCommandbars_ClickedAddToWorkbench() = 0;
};

}  // namespace contracts
