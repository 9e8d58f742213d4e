/*
 * Implements the doubles declared in Doubles.h. Each member writes its call into the shared
 * CallLog, with its arguments turned into text. A few members also keep just enough state, such as
 * the explorer's set of project nodes and each frame's form, so that the core's later questions
 * get consistent answers. Each tool-window double builds a host in CreateWindows, whose control
 * wraps a control added to the double's own form, then hands over to FrameDouble to log the call
 * and load the form. FrameDouble's members are defined only here and explicitly instantiated for
 * the five bases in use. RegisterAll ties each double to its ProgID.
 */
#include "Doubles.h"

#include "globals/CGlobals.h"

#include <algorithm>

#include "contracts/AgendaHost.h"
#include "contracts/CtlAgenda.h"
#include "contracts/CtlSylvan.h"
#include "contracts/CtlWorkbench.h"
#include "contracts/SylvanHost.h"
#include "contracts/WorkbenchHost.h"
#include "main/ProgIds.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace core_test {

// Keeps the calls that begin with prefix. rfind(prefix, 0) only tests position 0, so
// "Explorer.WrapRefresh" matches "Explorer.WrapRefreshComponentAfterSave(...)" but not a call that
// contains it further in. The result follows log order, and no match gives an empty vector.
std::vector<std::string> CallLog::Starting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls) {
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    }
    return out;
}

// Linear search for an exact match, so a call logged twice reports its first position. With calls
// {"Menu.SetoG","Explorer.Show"}, IndexOf("Explorer.Show") is 1, while IndexOf("Explorer") is -1
// because partial text never matches.
long CallLog::IndexOf(const std::string& call) const {
    const auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? -1 : static_cast<long>(it - calls.begin());
}

namespace {

// Turns a null project or component into "Nothing", so a logged call keeps a fixed shape such as
// "AddProject(Nothing)" instead of dereferencing null.
std::string NameOf(const vbide::VBProjectPtr& p) { return p ? p->Name() : "Nothing"; }
std::string NameOf(const vbide::VBComponentPtr& c) { return c ? c->Name() : "Nothing"; }

// Control inside the explorer's host. It hands out the tree added to the explorer's form, and logs
// a sync click as "Explorer.ClickedSync" straight into the shared log, since it has no
// FrameDouble::Log of its own.
struct SylvanControlDouble : contracts::CtlSylvan {
    std::shared_ptr<forms::TreeView> tree;
    CallLogPtr log;
    std::shared_ptr<forms::TreeView> TreeView() const override { return tree; }
    void ClickedSync() override { log->Add("Explorer.ClickedSync"); }
};
// A new host is made on each CreateWindows. Its control exists from construction, so SylvanControl
// never returns null, even before the tree is set.
struct SylvanHostDouble : contracts::SylvanHost {
    std::shared_ptr<SylvanControlDouble> control = std::make_shared<SylvanControlDouble>();
    std::shared_ptr<contracts::CtlSylvan> SylvanControl() const override { return control; }
};
// Workbench control whose only state is the list view. Every action does nothing, and
// ImageListNodes gives null.
struct WorkbenchControlDouble : contracts::CtlWorkbench {
    std::shared_ptr<forms::ListView> list;
    void ViewCode() override {}
    void WrapOpenDocument() override {}
    void DeleteShortcut() override {}
    void WrapRemoveListItem() override {}
    void RemoveProjectFromList(const std::string&) override {}
    void ViewObject() override {}
    void SelectInExplorer() override {}
    std::shared_ptr<forms::ListView> ListViewBench() const override { return list; }
    std::shared_ptr<forms::ImageList> ImageListNodes() const override { return nullptr; }
    void DumpWidths() override {}
};
struct WorkbenchHostDouble : contracts::WorkbenchHost {
    std::shared_ptr<WorkbenchControlDouble> control = std::make_shared<WorkbenchControlDouble>();
    std::shared_ptr<contracts::CtlWorkbench> WorkbenchControl() const override { return control; }
};
// Agenda control that only exposes the list view added to the agenda's form.
struct AgendaControlDouble : contracts::CtlAgenda {
    std::shared_ptr<forms::ListView> list;
    void DumpWidths() override {}
    std::shared_ptr<forms::ListView> ListView() const override { return list; }
};
struct AgendaHostDouble : contracts::AgendaHost {
    std::shared_ptr<AgendaControlDouble> control = std::make_shared<AgendaControlDouble>();
    std::shared_ptr<contracts::CtlAgenda> AgendaControl() const override { return control; }
};

}  // namespace

// Names the form "F" plus the double's name, for example "FExplorer", and sets its caption. The
// form exists from construction but is loaded only in CreateWindows.
template <class Base>
FrameDouble<Base>::FrameDouble(CallLogPtr log, std::string name, std::string caption)
    : log_(std::move(log)), name_(std::move(name)) {
    form_ = std::make_shared<forms::Form>("F" + name_);
    form_->Caption(caption);
}

template <class Base>
FrameDouble<Base>::~FrameDouble() = default;

template <class Base>
void FrameDouble<Base>::SetoG(std::shared_ptr<globals::CGlobals> value) {
    // Logs before storing, so the log shows when the core hands over its globals relative to
    // CreateWindows and the other calls.
    Log("SetoG");
    oG_ = std::move(value);
}

template <class Base>
void FrameDouble<Base>::CreateWindows(const std::shared_ptr<vbide::AddIn>& /*AddIn*/,
                                      const std::shared_ptr<void>& ConnectObject) {
    Log("CreateWindows");
    // Records only whether a non-null connect object arrived, for tests to check. The AddIn
    // argument is ignored.
    connectObjectGiven = ConnectObject != nullptr;
    // Loading gives the form a host window, which NormalWindowHandle reports from then on.
    forms::Load(*form_);
}

template <class Base>
void FrameDouble<Base>::Show() {
    Log("Show");
    form_->Show();
}

template <class Base>
void FrameDouble<Base>::Hide() {
    Log("Hide");
    form_->Hide();
}

template <class Base>
void FrameDouble<Base>::DestroyWindows() {
    Log("DestroyWindows");
    // The Loaded check makes DestroyWindows before CreateWindows, or a second DestroyWindows, log
    // the call but unload nothing.
    if (form_->Loaded()) forms::Unload(*form_);
}

template <class Base>
void FrameDouble<Base>::SetFocus() {
    Log("SetFocus");
    // SetFocus only shows the form. It is logged under its own name, so tests can tell it apart
    // from Show.
    form_->Show();
}

template <class Base>
win::HWND FrameDouble<Base>::NormalWindowHandle() const {
    // Zero while the form is not loaded, that is, before CreateWindows and after DestroyWindows.
    return form_->Loaded() ? form_->HostWindow() : 0;
}

template <class Base>
bool FrameDouble<Base>::Visible() const {
    // With visibleFailure set, reading Visible raises the object-required error instead of
    // answering.
    if (visibleFailure) throw vb::Error(vb::kErrObjectRequired);
    return form_->Visible();
}

// FrameDouble's member bodies live only in this file, so every base a double derives from must be
// instantiated here for the doubles to link.
template class FrameDouble<test_support::QuietSylvan>;
template class FrameDouble<contracts::CWorkbench>;
template class FrameDouble<contracts::CAgenda>;
template class FrameDouble<contracts::CLarder>;
template class FrameDouble<contracts::CLexicon>;

SylvanDouble::SylvanDouble(CallLogPtr log)
    : ToolFrameDouble(std::move(log), "Explorer", "Quorvane - Project Explorer") {}

// Builds a new host whose control wraps a tree added to this form and shares the log. It stores
// that host as the container, then lets FrameDouble log the call and load the form. The container
// set here replaces any set earlier through SetoContainer.
void SylvanDouble::CreateWindows(const std::shared_ptr<vbide::AddIn>& AddIn,
                                 const std::shared_ptr<void>& ConnectObject) {
    auto host = std::make_shared<SylvanHostDouble>();
    host->control->tree = form_->Add<forms::TreeView>("TreeView1");
    host->control->log = log_;
    container_ = host;
    ToolFrameDouble::CreateWindows(AddIn, ConnectObject);
}

void SylvanDouble::ScanIDE() {
    Log("ScanIDE");
    // Marked as scanned before the guard, so fIDEScanned is true even when no globals or IDE were
    // at hand and no node was added.
    scanned = true;
    if (!oG_ || !oG_->VBInstance()) return;
    // Adds one node per open project, by name. Because nodes is a set, a second scan adds no
    // duplicates.
    for (const auto& p : *oG_->VBInstance()->VBProjects()) nodes.insert(p->Name());
}

void SylvanDouble::AddProject(const vbide::VBProjectPtr& vbpX) {
    Log("AddProject(" + NameOf(vbpX) + ")");
    // A null project is logged as AddProject(Nothing) but adds no node.
    if (vbpX) nodes.insert(vbpX->Name());
}

bool SylvanDouble::NodeExists(const std::string& NodeKey) {
    Log("NodeExists(" + NodeKey + ")");
    // Answers from the node set, which ScanIDE and AddProject fill and WrapRemoveProject empties.
    return nodes.count(NodeKey) != 0;
}

// These members only log; they leave the node set unchanged.
void SylvanDouble::ScanProject(const vbide::VBProjectPtr& vbpX) { Log("ScanProject(" + NameOf(vbpX) + ")"); }
void SylvanDouble::ScanComponent(const vbide::VBComponentPtr& vbcX) { Log("ScanComponent(" + NameOf(vbcX) + ")"); }
void SylvanDouble::WrapAddComponent(const vbide::VBComponentPtr& vbcX) { Log("WrapAddComponent(" + NameOf(vbcX) + ")"); }
void SylvanDouble::WrapRenameComponent(const vbide::VBComponentPtr& vbcX, const std::string& strOldName) {
    Log("WrapRenameComponent(" + NameOf(vbcX) + "," + strOldName + ")");
}
void SylvanDouble::WrapRemoveComponent(const vbide::VBComponentPtr& vbcX) {
    Log("WrapRemoveComponent(" + NameOf(vbcX) + ")");
}
void SylvanDouble::WrapSelectComponent(const vbide::VBComponentPtr& vbcX) {
    Log("WrapSelectComponent(" + NameOf(vbcX) + ")");
}
void SylvanDouble::WrapRemoveProject(const std::string& strProjName) {
    Log("WrapRemoveProject(" + strProjName + ")");
    // Erasing a name that has no node does nothing, and the call is logged either way.
    nodes.erase(strProjName);
}
void SylvanDouble::RemoveStringFromCombo(const std::string& strToRemove) {
    Log("RemoveStringFromCombo(" + strToRemove + ")");
}
void SylvanDouble::WrapRefreshComponentAfterSave(const vbide::VBProjectPtr& vbpX, long iFileType,
                                                 const std::string& sFileName) {
    // The file type is written as a number, so a module write appears as
    // "Explorer.WrapRefreshComponentAfterSave(Billing,1,<path>)".
    Log("WrapRefreshComponentAfterSave(" + NameOf(vbpX) + "," + std::to_string(iFileType) + "," + sFileName + ")");
}
void SylvanDouble::InsureExist(const std::string& sObject) { Log("InsureExist(" + sObject + ")"); }

void SylvanDouble::OpenHistObject(const std::string& sObject, const std::string& sHistType) {
    Log("OpenHistObject(" + sObject + "," + sHistType + ")");
}

WorkbenchDouble::WorkbenchDouble(CallLogPtr log) : ToolFrameDouble(std::move(log), "Workbench", "Quorvane - Workbench") {}

// Same pattern as the explorer: the list is added to this form before FrameDouble loads it, and
// any earlier container is replaced. Its control logs nothing.
void WorkbenchDouble::CreateWindows(const std::shared_ptr<vbide::AddIn>& AddIn,
                                    const std::shared_ptr<void>& ConnectObject) {
    auto host = std::make_shared<WorkbenchHostDouble>();
    host->control->list = form_->Add<forms::ListView>("ListViewBench");
    container_ = host;
    ToolFrameDouble::CreateWindows(AddIn, ConnectObject);
}

AgendaDouble::AgendaDouble(CallLogPtr log) : ToolFrameDouble(std::move(log), "Agenda", "Quorvane - Task List") {}

void AgendaDouble::CreateWindows(const std::shared_ptr<vbide::AddIn>& AddIn,
                                 const std::shared_ptr<void>& ConnectObject) {
    // Adds the agenda's list to this form, stores the new host as the container, then lets
    // FrameDouble load the form.
    auto host = std::make_shared<AgendaHostDouble>();
    host->control->list = form_->Add<forms::ListView>("ListView1");
    container_ = host;
    ToolFrameDouble::CreateWindows(AddIn, ConnectObject);
}

// Logs under the fixed prefix "Menu.", since this double carries no name of its own.
void MainCommandbarDouble::SetoG(std::shared_ptr<globals::CGlobals> value) {
    log_->Add("Menu.SetoG");
    oG_ = std::move(value);
}

void ScrivenerDouble::SetoG(std::shared_ptr<globals::CGlobals> value) {
    log_->Add("Scrivener.SetoG");
    oG_ = std::move(value);
}

// Logs only the component, the sought string and the replacement string, and always reports false.
// The remaining arguments are dropped.
bool ScrivenerDouble::SearchAndReplace(const std::string& AComponentName, const std::string& ASoughtString,
                                       const std::string& AReplacementString, long, long, bool, bool,
                                       const std::string&) {
    log_->Add("Scrivener.SearchAndReplace(" + AComponentName + "," + ASoughtString + "," + AReplacementString + ")");
    return false;
}

// Each factory stores the instance it makes in the matching member before returning it. After a
// reconnection, the members therefore point to the newest doubles, all sharing this object's one
// log. The lambdas capture this, so the Doubles must outlive any factory call the registry makes.
void Doubles::RegisterAll(core::ComponentRegistry& registry) {
    registry.Register<contracts::CSylvan>(core::kSylvanProgId, [this] { return explorer = std::make_shared<SylvanDouble>(log); });
    registry.Register<contracts::CWorkbench>(core::kWorkbenchProgId,
                                             [this] { return workbench = std::make_shared<WorkbenchDouble>(log); });
    registry.Register<contracts::CAgenda>(core::kAgendaProgId, [this] { return agenda = std::make_shared<AgendaDouble>(log); });
    registry.Register<contracts::CLarder>(core::kLarderProgId, [this] { return larder = std::make_shared<LarderDouble>(log); });
    registry.Register<contracts::CLexicon>(core::kLexiconProgId,
                                           [this] { return lexicon = std::make_shared<LexiconDouble>(log); });
    registry.Register<contracts::CMainCommandbar>(core::kMainCommandbarProgId,
                                                  [this] { return menu = std::make_shared<MainCommandbarDouble>(log); });
    registry.Register<contracts::Scrivener>(core::kScrivenerProgId,
                                            [this] { return scrivener = std::make_shared<ScrivenerDouble>(log); });
}

}  // namespace core_test
