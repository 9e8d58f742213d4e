/*
 * FrameDouble gives any contract interface the window members on top of a real form named after
 * the double: globals, show, hide, handle and visibility. ToolFrameDouble adds the docked-window,
 * style and command-bar members, and the explorer, workbench and agenda doubles add their host
 * containers and the members tests watch. LarderDouble and LexiconDouble derive from FrameDouble
 * directly. The menu and scrivener doubles implement their contracts on their own and log under
 * fixed prefixes. Doubles owns the single CallLog, registers seven factories and keeps the
 * instance each one last made.
 */
#pragma once
// Recording stand-ins for the components the add-in core creates by ProgID.  Every call the core
// makes on them goes into one shared log, in order ("Explorer.AddProject(Billing)"), so tests can
// check the order and the arguments.  The tool-window doubles own a real floating form on the
// desktop, so the core's hooks have a window to catch messages of.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "contracts/CAgenda.h"
#include "contracts/CLarder.h"
#include "contracts/CLexicon.h"
#include "contracts/CMainCommandbar.h"
#include "contracts/CSylvan.h"
#include "contracts/CWorkbench.h"
#include "contracts/Scrivener.h"
#include "main/ComponentRegistry.h"
#include "platform/forms/Form.h"
#include "tests/support/QuietSylvan.h"

namespace spine_test {

// Appends in call order with no de-duplication. Its only state is calls, which tests may read or
// clear directly.
struct CallLog {
    std::vector<std::string> calls;
    void Add(const std::string& call) { calls.push_back(call); }
    // The calls that start with `prefix`, in order.
    std::vector<std::string> Starting(const std::string& prefix) const;
    // Position of the first call equal to `call`; -1 when absent.
    long IndexOf(const std::string& call) const;
};
using CallLogPtr = std::shared_ptr<CallLog>;

// The window members every tool-window double shares.
template <class Base>
class FrameDouble : public Base {
public:
    // log is shared with every other double, name prefixes each logged call, and caption labels
    // the form.
    FrameDouble(CallLogPtr log, std::string name, std::string caption);
    ~FrameDouble() override;

    std::shared_ptr<globals::CGlobals> oG() const override { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) override;
    void CreateWindows(const std::shared_ptr<vbide::AddIn>& AddIn,
                       const std::shared_ptr<void>& ConnectObject) override;
    void Show() override;
    void Hide() override;
    void DestroyWindows() override;
    void SetFocus() override;
    win::HWND NormalWindowHandle() const override;
    std::shared_ptr<forms::Form> NormalWindow() override { return form_; }
    bool Visible() const override;

    // The form the floating window shows, with the control the focus goes to when it is activated.
    std::shared_ptr<forms::Form> form_;
    bool visibleFailure = false;  // Visible raises an error (a component that cannot be read)
    // Set by CreateWindows; true when the connect object it was given was not null.
    bool connectObjectGiven = false;

protected:
    // Prefixes each call with the double's name, giving entries such as "Explorer.Show" or
    // "Larder.StartHook".
    void Log(const std::string& call) const { log_->Add(name_ + "." + call); }
    CallLogPtr log_;
    std::string name_;
    // Globals handed over by SetoG. They stay null until the core sets them, and
    // SylvanDouble::ScanIDE reads the IDE through them.
    std::shared_ptr<globals::CGlobals> oG_;
};

template <class Base>
class ToolFrameDouble : public FrameDouble<Base> {
public:
    using FrameDouble<Base>::FrameDouble;
    // Reports no docked window and style 0. ChangeStyle only logs the requested value, so
    // WindowStyle keeps returning 0.
    vbide::WindowPtr DockedWindow() const override { return nullptr; }
    long WindowStyle() const override { return 0; }
    void ChangeStyle(long NewStyle) override { this->Log("ChangeStyle(" + std::to_string(NewStyle) + ")"); }
    // Command-bar creation and destruction are only logged, so tests can check their order against
    // the window calls.
    void CreateCommandbars() override { this->Log("CreateCommandbars"); }
    void DestroyCommandbars() override { this->Log("DestroyCommandbars"); }
};

// The explorer members the core's tests follow; the rest do nothing (QuietSylvan).
class SylvanDouble : public ToolFrameDouble<test_support::QuietSylvan> {
public:
    // Uses the name "Explorer", so its calls log as "Explorer.<member>".
    SylvanDouble(CallLogPtr log);
    std::shared_ptr<contracts::SylvanHost> oContainer() const override { return container_; }
    void SetoContainer(std::shared_ptr<contracts::SylvanHost> value) override { container_ = std::move(value); }
    void ScanIDE() override;
    // Reports only that ScanIDE ran, whatever it found.
    bool fIDEScanned() const override { return scanned; }
    void AddProject(const vbide::VBProjectPtr& vbpX) override;
    bool NodeExists(const std::string& NodeKey) override;
    void ScanProject(const vbide::VBProjectPtr& vbpX) override;
    void ScanComponent(const vbide::VBComponentPtr& vbcX) override;
    void WrapAddComponent(const vbide::VBComponentPtr& vbcX) override;
    void WrapRenameComponent(const vbide::VBComponentPtr& vbcX, const std::string& strOldName) override;
    void WrapRemoveComponent(const vbide::VBComponentPtr& vbcX) override;
    void WrapSelectComponent(const vbide::VBComponentPtr& vbcX) override;
    void WrapRemoveProject(const std::string& strProjName) override;
    void RemoveStringFromCombo(const std::string& strToRemove) override;
    // Fixed answer of true.
    bool fUnderscore() const override { return true; }
    void WrapRefreshComponent() override { Log("WrapRefreshComponent"); }
    void WrapRefreshComponents() override { Log("WrapRefreshComponents"); }
    void WrapRefreshComponentAfterSave(const vbide::VBProjectPtr& vbpX, long iFileType,
                                       const std::string& sFileName) override;
    void OpenHistObject(const std::string& sObject, const std::string& sHistType) override;
    void InsureExist(const std::string& sObject) override;

    void CreateWindows(const std::shared_ptr<vbide::AddIn>& AddIn,
                       const std::shared_ptr<void>& ConnectObject) override;

    // Set by ScanIDE and never cleared.
    bool scanned = false;
    std::set<std::string> nodes;  // project nodes of the tree

private:
    // Host built by CreateWindows or set by SetoContainer, whichever came last.
    std::shared_ptr<contracts::SylvanHost> container_;
};

// Logs only project additions and removals, as "Workbench.ProjectAdded(name)" and
// "Workbench.ProjectRemoved(name)". Every other member does nothing.
class WorkbenchDouble : public ToolFrameDouble<contracts::CWorkbench> {
public:
    explicit WorkbenchDouble(CallLogPtr log);
    std::shared_ptr<contracts::WorkbenchHost> oContainer() const override { return container_; }
    void SetoContainer(std::shared_ptr<contracts::WorkbenchHost> value) override { container_ = std::move(value); }
    void DeleteShortcut() override {}
    void RemoveProjectFromList(const std::string&) override {}
    void SelectInExplorer() override {}
    void ViewCode() override {}
    void ViewObject() override {}
    void WrapOpenDocument() override {}
    void WrapRemoveListItem() override {}
    void ShowPopup() override {}
    void BuildList() override {}
    void ProjectAdded(const std::string& ProjectName) override { Log("ProjectAdded(" + ProjectName + ")"); }
    void ProjectRemoved(const std::string& ProjectName) override { Log("ProjectRemoved(" + ProjectName + ")"); }
    void AddItem(const std::shared_ptr<holdings::ListViewItem>&) override {}
    void ApplyColorToSelectedItem(long) override {}
    void CreateWindows(const std::shared_ptr<vbide::AddIn>& AddIn,
                       const std::shared_ptr<void>& ConnectObject) override;

private:
    std::shared_ptr<contracts::WorkbenchHost> container_;
};

// Logs project additions and removals under "Agenda."; its list, item and command-bar members do
// nothing.
class AgendaDouble : public ToolFrameDouble<contracts::CAgenda> {
public:
    explicit AgendaDouble(CallLogPtr log);
    std::shared_ptr<contracts::AgendaHost> oContainer() const override { return container_; }
    void SetoContainer(std::shared_ptr<contracts::AgendaHost> value) override { container_ = std::move(value); }
    void oCommandbars_ClickedDelete() override {}
    void oCommandbars_ClickedNew() override {}
    void oCommandbars_ClickedEdit() override {}
    void ShowPopup() override {}
    void BuildList() override {}
    void ProjectAdded(const std::string& ProjectName) override { Log("ProjectAdded(" + ProjectName + ")"); }
    void ProjectRemoved(const std::string& ProjectName) override { Log("ProjectRemoved(" + ProjectName + ")"); }
    void AddItem(const std::shared_ptr<holdings::TaskItem>&, const std::string&) override {}
    void RemoveItem(const std::shared_ptr<holdings::TaskItem>&) override {}
    void ApplyColorToSelectedItem(long) override {}
    void CreateWindows(const std::shared_ptr<vbide::AddIn>& AddIn,
                       const std::shared_ptr<void>& ConnectObject) override;

private:
    std::shared_ptr<contracts::AgendaHost> container_;
};

// Logs hook starts and stops, pending-edit questions and database changes under "Larder.".
class LarderDouble : public FrameDouble<contracts::CLarder> {
public:
    explicit LarderDouble(CallLogPtr log) : FrameDouble(std::move(log), "Larder", "Quorvane - Code Database Manager") {}
    void StartHook() override { Log("StartHook"); }
    void StopHook() override { Log("StopHook"); }
    // Logs the question, then returns settles. A test that sets settles to false makes the core
    // see the user cancel.
    bool SettlePendingEdit() override {
        Log("SettlePendingEdit");
        return settles;
    }
    void DatabaseChanged() override { Log("DatabaseChanged"); }
    bool settles = true;  // false: the user cancels the question about a pending edit
};

class LexiconDouble : public FrameDouble<contracts::CLexicon> {
public:
    explicit LexiconDouble(CallLogPtr log)
        : FrameDouble(std::move(log), "Lexicon", "Quorvane - Macrodefinitions Manager") {}
    bool SettlePendingEdit() override {
        Log("SettlePendingEdit");
        return settles;
    }
    void DatabaseChanged() override { Log("DatabaseChanged"); }
    // Same meaning as LarderDouble::settles: false answers the pending-edit question as cancelled.
    bool settles = true;
};

// Logs command-bar creation, event connection and destruction under "Menu.". The four insert and
// remove commands do nothing, and both button getters return null.
class MainCommandbarDouble : public contracts::CMainCommandbar {
public:
    explicit MainCommandbarDouble(CallLogPtr log) : log_(std::move(log)) {}
    std::shared_ptr<globals::CGlobals> oG() const override { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) override;
    void CreateCommandbars() override { log_->Add("Menu.CreateCommandbars"); }
    void ConnectToEvents() override { log_->Add("Menu.ConnectToEvents"); }
    void DestroyCommandbars() override { log_->Add("Menu.DestroyCommandbars"); }
    void CCInsert() override {}
    void CCRemove() override {}
    void EHInsert() override {}
    void EHRemove() override {}
    office::CommandBarButtonPtr cbcMenuCodeDatabase() const override { return nullptr; }
    office::CommandBarButtonPtr cbcMenuHistory() const override { return nullptr; }

private:
    CallLogPtr log_;
    std::shared_ptr<globals::CGlobals> oG_;
};

// Text members pass their input straight through: the parsers and the generator return it,
// InsertTextInLine returns the line unchanged, and the buffers read as empty. Code automation can
// therefore run without changing any code.
class ScrivenerDouble : public contracts::Scrivener {
public:
    explicit ScrivenerDouble(CallLogPtr log) : log_(std::move(log)) {}
    std::shared_ptr<globals::CGlobals> oG() const override { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) override;
    std::string QUORVCPBuffer() const override { return ""; }
    void SetQUORVCPBuffer(const std::string&) override {}
    std::string AdditionalCPBuffer(int) const override { return ""; }
    void SetAdditionalCPBuffer(int, const std::string&) override {}
    std::string ParsePseudoCode(const std::string& s) override { return s; }
    std::string ParsePseudoCodeEx(const std::string& s, const std::string&, const std::string&) override { return s; }
    std::string GeneratePseudoCode(const std::string& s) override { return s; }
    // The member that holds the caret, as the test sets it.
    std::string GetMemberName() override { return memberName; }
    std::string GetMemberType() override { return ""; }
    std::string GetMemberTypeEx(const std::string&, const std::string&) override { return ""; }
    void InitCodeAutomation() override { log_->Add("Scrivener.InitCodeAutomation"); }
    std::string GetTextSelection(std::string&, long, long, long, long) override { return ""; }
    std::string InsertTextInLine(const std::string& l, const std::string&, long) override { return l; }
    void TranslateCarret(long&, long&, const std::string&) override {}
    // Logs the call, then runs onClose if a test set it. The log entry comes before anything
    // onClose does.
    void CloseCodeAutomation() override {
        log_->Add("Scrivener.CloseCodeAutomation");
        if (onClose) onClose();
    }
    void LineNumbersInserter(const std::string&, const std::string&, const std::string&, long, long) override {}
    void LineNumbersRemover(const std::string&, const std::string&, const std::string&) override {}
    void ErrorHandlerInserter(const std::string&, const std::string&, const std::string&, const std::string&,
                              const std::string&) override {}
    void ErrorHandlerRemover(const std::string&, const std::string&, const std::string&) override {}
    bool SearchAndReplace(const std::string& AComponentName, const std::string& ASoughtString,
                          const std::string& AReplacementString, long, long, bool, bool,
                          const std::string&) override;
    void CustomCodeInserter(const std::string&, const std::string&, const std::string&, const std::string&, bool, int,
                            long, int) override {}
    void CustomCodeRemover(const std::string&, const std::string&, const std::string&, int) override {}
    // Always empty, so the core sees nothing left out.
    std::vector<std::string> LastLeftOut() const override { return {}; }
    // Fixed line number of 0.
    long GetLineNumber() override { return 0; }
    void ShowHistory() override {}

    std::string memberName;
    std::function<void()> onClose;  // runs inside CloseCodeAutomation

private:
    CallLogPtr log_;
    std::shared_ptr<globals::CGlobals> oG_;
};

// The doubles the registry hands out, kept so tests can reach them.
struct Doubles {
    // Created together with the Doubles, so it exists before any factory runs. Every double made,
    // across reconnections, shares it.
    CallLogPtr log = std::make_shared<CallLog>();
    // Each of these pointers stays null until the core first creates that component through the
    // registry.
    std::shared_ptr<SylvanDouble> explorer;
    std::shared_ptr<WorkbenchDouble> workbench;
    std::shared_ptr<AgendaDouble> agenda;
    std::shared_ptr<LarderDouble> larder;
    std::shared_ptr<LexiconDouble> lexicon;
    std::shared_ptr<MainCommandbarDouble> menu;
    std::shared_ptr<ScrivenerDouble> scrivener;

    // Registers a factory for every double (each made afresh per connection).
    void RegisterAll(core::ComponentRegistry& registry);
};

}  // namespace spine_test
