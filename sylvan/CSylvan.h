#pragma once
// The project explorer: the projects open in the IDE as a tree of projects, component folders,
// components, members and "Vars and Consts" groups, filled lazily and kept in step with the IDE.
// Its window floats or docks through the shared tool-window frame; both hosts hold an explorer
// control, and oContainer names the one of the current style.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/CSylvan.h"
#include "platform/vb/Event.h"
#include "shared/ToolFrame.h"

namespace forms {
class TreeView;
class Node;
}  // namespace forms
namespace holdings {
class HistItems;
}

namespace sylvan {

class CtlSylvan;
class CSylvanCommandbars;

class CSylvan : public contracts::CSylvan, public shared::ToolFrameOwner, public std::enable_shared_from_this<CSylvan> {
public:
    CSylvan();
    ~CSylvan() override;

    // --- Frame ---
    std::shared_ptr<globals::CGlobals> oG() const override { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) override;
    std::shared_ptr<contracts::SylvanHost> oContainer() const override;
    void SetoContainer(std::shared_ptr<contracts::SylvanHost> value) override;
    void CreateWindows(const std::shared_ptr<vbide::AddIn>& AddIn, const std::shared_ptr<void>& ConnectObject) override;
    vbide::WindowPtr DockedWindow() const override { return frame_.DockedWindow(); }
    win::HWND NormalWindowHandle() const override { return frame_.NormalWindowHandle(); }
    void Show() override { frame_.Show(); }
    void Hide() override { frame_.Hide(); }
    long WindowStyle() const override { return frame_.WindowStyle(); }
    // The host that becomes current shows the projects as they are now, not as it last saw them.
    void ChangeStyle(long NewStyle) override;
    void CreateCommandbars() override;
    void DestroyWindows() override { frame_.DestroyWindows(); }
    std::shared_ptr<forms::Form> NormalWindow() override { return frame_.NormalWindow(); }
    void SetFocus() override { frame_.SetFocus(); }
    bool Visible() const override { return frame_.Visible(); }
    void DestroyCommandbars() override;

    // --- The tree: keys, images and scanning ---
    void ScanIDE() override;
    bool fIDEScanned() const override;
    void AddProject(const vbide::VBProjectPtr& vbpX) override;
    bool NodeExists(const std::string& NodeKey) override;
    void ScanProject(const vbide::VBProjectPtr& vbpX) override;
    void ScanComponent(const vbide::VBComponentPtr& vbcX) override;
    std::string GetFullComponent(const std::shared_ptr<forms::Node>& nodX) override;
    short GetLevel(const std::shared_ptr<forms::Node>& nodX) override;

    // --- IDE-event entry points ---
    void WrapAddComponent(const vbide::VBComponentPtr& vbcX) override;
    void WrapRenameComponent(const vbide::VBComponentPtr& vbcX, const std::string& strOldName) override;
    void WrapRemoveComponent(const vbide::VBComponentPtr& vbcX) override;
    void WrapSelectComponent(const vbide::VBComponentPtr& vbcX) override;
    void WrapRemoveProject(const std::string& strProjName) override;
    void RemoveStringFromCombo(const std::string& strToRemove) override;
    bool fUnderscore() const override;
    void SetfUnderscore(bool value) override;
    void ToolbarVisibility(bool Visible) override;

    // --- Refresh ---
    void WrapRefreshComponent() override;
    void WrapRefreshComponents() override;
    void WrapRefreshComponentEx(const std::string& AProjectName, const std::string& AComponentName) override;
    void WrapRefreshComponentAfterSave(const vbide::VBProjectPtr& vbpX, long iFileType,
                                       const std::string& sFileName) override;
    void WrapRefreshProject() override;
    void RefreshComponent(const vbide::VBComponentPtr& vbcX) override;
    void RefreshContainedComponents(const vbide::VBProjectPtr& vbpX, short intFolderType) override;
    void RefreshProject(const vbide::VBProjectPtr& vbpX) override;

    // --- Navigation and history ---
    void OpenHistObject(const std::string& sObject, const std::string& sHistType) override;
    void InsureExist(const std::string& sObject) override;
    bool InsureExistEx(const std::string& sObject) override;
    short InsureProjectExists(const std::string& sObject) override;
    std::shared_ptr<forms::Node> GetProjectNode() override;
    void CallTimerNow() override;
    void Synchronize(const std::string& sProj, const std::string& sComp, const std::string& sMemb) override;

    // --- Open actions ---
    void OpenDefaultView() override;
    void WrapOpenDocument() override;
    void ViewCode() override;
    void ViewCodeEx(const std::string& AProjectName, const std::string& AComponentName,
                    const std::string& AMemberName) override;
    void ViewObject() override;
    bool IsRelatedDocument(long iImage) override;
    long LibShellExecute(const std::string& sDocument) override;

    // --- Pop-up command bar ---
    void ShowPopup(const std::shared_ptr<forms::Node>& Node) override;
    void oCommandbars_ClickedAddToWorkbench() override;
    // Adds a project's name to the menu's start-up project list.
    void AddToStartupCombo(const std::string& name);
    // The menu (null before CreateCommandbars and after DestroyCommandbars).
    std::shared_ptr<CSylvanCommandbars> Commandbars() const { return oCommandbars_; }

    // --- The frame's per-tool steps ---
    std::shared_ptr<forms::Form> NewFloatingHost() override;
    void AfterShow() override;

    // The control of the current host (null before the windows exist).
    std::shared_ptr<CtlSylvan> Control() const;
    // The frame, for the host program's renderer.
    const shared::ToolFrame& Frame() const { return frame_; }

    // The text of the placeholder child of an unfilled node, and the key part that marks it; the key
    // part cannot be a component's or member's name, nor a file's.
    static constexpr const char* kPlaceholderText = "Fake";
    static constexpr const char* kPlaceholderKey = "<Fake>";
    static constexpr const char* kVarsAndConsts = "Vars and Consts";
    // The title of the explorer's message boxes.
    static constexpr const char* kMessageTitle = "Quorvane";
    // The key part of a component folder: its caption in angle brackets, so no name can take it.
    static std::string FolderKeyPart(const std::string& caption) { return "<" + caption + ">"; }

    // The image of a related document or resource file, by the end of its path.
    static std::string GetRelatedDocumentImage(const std::string& sPath);

private:
    forms::TreeView& Tree() const;
    // The component of that name in the IDE's active project (what the tree's click made active).
    vbide::VBComponentPtr ActiveComponent(const std::string& name) const;
    // The history lists of the active project.
    std::shared_ptr<holdings::HistItems> ActiveHistory() const;
    // Pushes the current item on the active project's back list and makes `key` the current one.
    void RecordVisit(const std::string& key);
    void ViewMemberCode();
    void GoToHistObject(const std::string& sObject, const std::string& sHistType, const std::string& sProj);
    std::string Sep() const;
    std::string FolderCaption(long componentType) const;
    void AddComponentNode(const vbide::VBComponentPtr& vbcX, const vbide::VBProjectPtr& vbpX);
    void AddMemberNode(const vbide::MemberPtr& member, const vbide::VBComponentPtr& vbcX);
    // The same, with the component's node and the control already found (a scan adds many).  A scan
    // passes `group` to keep the "Vars and Consts" node between its members.
    void AddMemberNodeUnder(const vbide::Member& member, const vbide::VBComponentPtr& vbcX,
                            const std::shared_ptr<forms::Node>& componentNode, CtlSylvan& control,
                            std::shared_ptr<forms::Node>* group = nullptr);
    std::string MemberKindWord(const vbide::Member& member, const vbide::VBComponentPtr& vbcX, bool underscore) const;
    void ApplyColors(const std::string& projectName);
    void BatchRefresh(const vbide::VBProjectPtr& vbpX, const std::function<bool(long)>& wanted);
    // Builds the current host's tree again from the IDE, open where `shown`'s tree is open and with
    // its selection where that node still exists.
    void RebuildTree(const CtlSylvan& shown);
    // The project, component, member or document a node is keyed by is still in the IDE.
    bool StandsInIde(const forms::Node& node);
    // The project a node belongs to, by its key (a lookup that fails when there is none).
    vbide::VBProjectPtr ProjectOfNode(const std::shared_ptr<forms::Node>& node) const;
    // Selects the node the menu was opened for again and makes its project the active one.
    void TargetPopupNode();
    // True when the node's object is still in the IDE; otherwise says so and builds the tree again.
    bool StillInIde(const std::shared_ptr<forms::Node>& node);
    void oCommandbars_ClickedOpenDocument();
    void oCommandbars_ClickedViewObject();
    void oCommandbars_ClickedViewCode();
    void oCommandbars_ClickedSaveProjectAs();
    void oCommandbars_ClickedRemoveProject();
    void oCommandbars_ClickedSaveComponent();
    void oCommandbars_ClickedSaveComponentAs();
    void oCommandbars_ClickedRemoveComponent();
    void oCommandbars_ClickedRefreshProject();
    void oCommandbars_ClickedRefreshComponents();
    void oCommandbars_ClickedRefreshComponent();
    void oCommandbars_ClickedStartupProject(const std::string& name);
    void oCommandbars_ClickedColor(long color);
    void StatusText(const std::string& text) const;
    void ProgressStart(long max) const;
    void ProgressStep(CtlSylvan& control) const;
    void ProgressEnd() const;

    std::shared_ptr<globals::CGlobals> oG_;
    shared::ToolFrame frame_;
    // The controls of the two hosts, found once the windows exist.
    std::shared_ptr<CtlSylvan> documentControl_, formControl_;
    bool fBatchRefresh_ = false;
    // Set by a move through the history so that opening its target does not record it again.
    bool fSkipHistory_ = false;
    std::shared_ptr<CSylvanCommandbars> oCommandbars_;
    std::vector<vb::Connection> barEvents_;
    // The node the menu was last opened for.
    std::shared_ptr<forms::Node> popupNode_;
};

}  // namespace sylvan
