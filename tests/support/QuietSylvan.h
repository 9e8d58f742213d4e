/*
 * Stubs out the whole CSylvan contract, grouped as frame members (windows, style, command bars)
 * and explorer members (scanning, node lookup, Wrap notifications, refreshes, views). The getters
 * ignore the setters, so a value passed to SetoG or SetoContainer is not returned later. A double
 * that needs that round trip overrides both members.
 */
#pragma once
// An explorer that does nothing: every member returns at once with an empty answer (no node, 0,
// false, "").  Test doubles derive from it and override only what their tests look at.
#include <memory>
#include <string>

#include "contracts/CSylvan.h"

namespace test_support {

// Every override here has an inline body, so a derived double compiles with no further members
// defined.
class QuietSylvan : public contracts::CSylvan {
public:
    // Frame
    std::shared_ptr<globals::CGlobals> oG() const override { return nullptr; }
    void SetoG(std::shared_ptr<globals::CGlobals>) override {}
    // CreateWindows makes no window, so NormalWindow, NormalWindowHandle and DockedWindow stay
    // empty, and Visible stays false whatever Show or Hide did.
    void CreateWindows(const std::shared_ptr<vbide::AddIn>&, const std::shared_ptr<void>&) override {}
    void Show() override {}
    void Hide() override {}
    void DestroyWindows() override {}
    void SetFocus() override {}
    win::HWND NormalWindowHandle() const override { return 0; }
    std::shared_ptr<forms::Form> NormalWindow() override { return nullptr; }
    bool Visible() const override { return false; }
    vbide::WindowPtr DockedWindow() const override { return nullptr; }
    // WindowStyle stays 0 after ChangeStyle, since the new style is dropped.
    long WindowStyle() const override { return 0; }
    void ChangeStyle(long) override {}
    void CreateCommandbars() override {}
    void DestroyCommandbars() override {}

    // Explorer
    std::shared_ptr<contracts::SylvanHost> oContainer() const override { return nullptr; }
    void SetoContainer(std::shared_ptr<contracts::SylvanHost>) override {}
    void ScanIDE() override {}
    // fIDEScanned stays false even after ScanIDE, so code that checks it sees the scan as never
    // done.
    bool fIDEScanned() const override { return false; }
    void AddProject(const vbide::VBProjectPtr&) override {}
    // NodeExists answers false for any key, as though the tree were empty.
    bool NodeExists(const std::string&) override { return false; }
    void ScanProject(const vbide::VBProjectPtr&) override {}
    void ScanComponent(const vbide::VBComponentPtr&) override {}
    // GetFullComponent and GetLevel give an empty name and level 0 for any node, null included.
    std::string GetFullComponent(const std::shared_ptr<forms::Node>&) override { return ""; }
    short GetLevel(const std::shared_ptr<forms::Node>&) override { return 0; }
    void WrapAddComponent(const vbide::VBComponentPtr&) override {}
    void WrapRenameComponent(const vbide::VBComponentPtr&, const std::string&) override {}
    void WrapRemoveComponent(const vbide::VBComponentPtr&) override {}
    void WrapSelectComponent(const vbide::VBComponentPtr&) override {}
    void WrapRemoveProject(const std::string&) override {}
    void RemoveStringFromCombo(const std::string&) override {}
    // fUnderscore stays false; SetfUnderscore drops its value.
    bool fUnderscore() const override { return false; }
    void SetfUnderscore(bool) override {}
    void ToolbarVisibility(bool) override {}
    void WrapRefreshComponent() override {}
    void WrapRefreshComponents() override {}
    void WrapRefreshComponentEx(const std::string&, const std::string&) override {}
    void WrapRefreshComponentAfterSave(const vbide::VBProjectPtr&, long, const std::string&) override {}
    void WrapRefreshProject() override {}
    void RefreshComponent(const vbide::VBComponentPtr&) override {}
    void RefreshContainedComponents(const vbide::VBProjectPtr&, short) override {}
    void RefreshProject(const vbide::VBProjectPtr&) override {}
    void OpenHistObject(const std::string&, const std::string&) override {}
    void InsureExist(const std::string&) override {}
    // InsureExistEx reports false and InsureProjectExists 0, as if nothing were ensured.
    bool InsureExistEx(const std::string&) override { return false; }
    short InsureProjectExists(const std::string&) override { return 0; }
    std::shared_ptr<forms::Node> GetProjectNode() override { return nullptr; }
    void CallTimerNow() override {}
    void Synchronize(const std::string&, const std::string&, const std::string&) override {}
    void OpenDefaultView() override {}
    void WrapOpenDocument() override {}
    void ViewCode() override {}
    void ViewCodeEx(const std::string&, const std::string&, const std::string&) override {}
    void ViewObject() override {}
    // IsRelatedDocument is false for every component type, and LibShellExecute launches nothing
    // and returns 0.
    bool IsRelatedDocument(long) override { return false; }
    long LibShellExecute(const std::string&) override { return 0; }
    void ShowPopup(const std::shared_ptr<forms::Node>&) override {}
    void oCommandbars_ClickedAddToWorkbench() override {}
};

}  // namespace test_support
