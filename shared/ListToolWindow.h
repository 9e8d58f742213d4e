#pragma once
// What the workbench and the task list have alike: a list of rows made from what the state store
// keeps for each open project, in a window that floats or docks through the tool frame, with a
// pop-up bar of its own.  Both hosts hold a control of the tool's own, and oContainer names the host
// of the current style, whose control's list is the only one kept.
//
// The tool derives from it, naming what it is made of:
//   Interface           its face (it declares every member the frame and the rows need)
//   Host                what its hosts answer as oContainer
//   Document, Floating  the docked and the floating host, each handing out its control as Control()
//   Ctl                 the control both hosts hold
//   Bar                 its pop-up bar (a PopupCommandbars made with no arguments)
// and gives what is its own: where its control keeps its list view (as it is made), the rows of one
// project's store (AddRows, RowKeys) and what the bar's Clicked... events do (ConnectBar).
// Every member continues past the platform's failures and reports none.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "globals/CGlobals.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "platform/forms/ListView.h"
#include "platform/vb/Error.h"
#include "platform/vb/Event.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "shared/ListViewSettings.h"
#include "shared/ToolFrame.h"
#include "shared/ToolHost.h"

namespace shared {

template <class Interface, class Host, class Document, class Floating, class Ctl, class Bar>
class ListToolWindow : public Interface, public ToolFrameOwner {
public:
    ~ListToolWindow() override { frame_.StoreStyle(); }
    ListToolWindow(const ListToolWindow&) = delete;
    ListToolWindow& operator=(const ListToolWindow&) = delete;

    std::shared_ptr<Host> oContainer() const override {
        return std::dynamic_pointer_cast<Host>(frame_.Current());
    }
    void SetoContainer(std::shared_ptr<Host> value) override {
        frame_.SetCurrent(std::dynamic_pointer_cast<ToolHost>(value));
    }
    std::shared_ptr<globals::CGlobals> oG() const override { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) override {
        oG_ = std::move(value);
        frame_.SetoG(oG_);
    }

    void CreateWindows(const std::shared_ptr<vbide::AddIn>& AddIn,
                       const std::shared_ptr<void>& /*ConnectObject*/) override {
        if (!frame_.CreateWindows(AddIn)) return;
        if (const auto doc = std::dynamic_pointer_cast<Document>(frame_.Document()))
            documentControl_ = doc->Control();
        if (const auto form = std::dynamic_pointer_cast<Floating>(frame_.Form()))
            formControl_ = form->Control();
        // No project has been added yet: the current list is as the store would make it.
        builtOn_ = Control().get();
    }
    vbide::WindowPtr DockedWindow() const override { return frame_.DockedWindow(); }
    win::HWND NormalWindowHandle() const override { return frame_.NormalWindowHandle(); }
    void Show() override { frame_.Show(); }
    void Hide() override { frame_.Hide(); }
    long WindowStyle() const override { return frame_.WindowStyle(); }
    // Any style but 0 docks, as it is stored.
    void ChangeStyle(long NewStyle) override { frame_.ChangeStyle(NewStyle == 0 ? 0 : 1); }
    void DestroyWindows() override { frame_.DestroyWindows(); }
    std::shared_ptr<forms::Form> NormalWindow() override { return frame_.NormalWindow(); }
    void SetFocus() override { frame_.SetFocus(); }
    bool Visible() const override { return frame_.Visible(); }

    void CreateCommandbars() override {
        oCommandbars_ = std::make_shared<Bar>();
        oCommandbars_->oG = oG_;
        oCommandbars_->CreateCommandbars();
        oCommandbars_->ConnectToEvents();
        for (auto& connection : ConnectBar(*oCommandbars_)) barEvents_.push_back(std::move(connection));
    }
    void DestroyCommandbars() override {
        if (oCommandbars_) oCommandbars_->DestroyCommandbars();
        barEvents_.clear();
        oCommandbars_.reset();
    }

    // The list is made anew from the store, so that nothing changed, deleted or closed while another
    // host was current lingers in this one.  The selected row stays selected.
    void BuildList() override {
        vb::ResumeNext([&] {
            auto& list = List();
            builtOn_ = Control().get();
            const auto selected = list.SelectedItem();
            const std::string selectedKey = selected ? selected->Key() : std::string();
            {
                const SortPause pause(list);
                list.ListItems().Clear();
                for (const auto& project : *vb::Need(vb::Need(oG_).VBInstance()).VBProjects()) {
                    // A project of a name shown already (a copy opened beside it) waits until that one goes.
                    const auto& projects = vb::Need(oG_->LoadedProjects());
                    const auto state = projects.ItemFor(*project);
                    if (!state || !projects.Shown(*state)) continue;
                    AddRows(list, *state, project->Name());
                }
            }
            if (!selectedKey.empty()) Select(selectedKey);
        });
    }
    void ProjectAdded(const std::string& ProjectName) override {
        vb::ResumeNext([&] {
            const auto project = vb::Need(vb::Need(oG_).LoadedProjects()).ShownItem(ProjectName);
            if (!project) return;
            auto& list = List();
            const SortPause pause(list);
            AddRows(list, *project, ProjectName);
        });
    }
    void ProjectRemoved(const std::string& ProjectName) override {
        vb::ResumeNext([&] {
            const auto project = vb::Need(vb::Need(oG_).LoadedProjects()).ShownItem(ProjectName);
            if (!project) return;
            const auto made = RowKeys(*project, ProjectName);
            const std::unordered_set<std::string> keys(made.begin(), made.end());
            List().ListItems().RemoveIf(
                [&](const forms::ListItem& row) { return keys.count(row.Key()) != 0; });
        });
    }

    // --- The frame's per-tool steps ---
    std::shared_ptr<forms::Form> NewFloatingHost() override { return std::make_shared<Floating>(); }
    // The list of the host now current takes the widths, order (and view) the other one stored
    // meanwhile, as a list does whenever it is shown.
    void AfterChangeStyle() override {
        if (const auto control = Control()) control->Show.Raise();
    }

    // The control of the current host (null before the windows exist).
    std::shared_ptr<Ctl> Control() const {
        if (!frame_.HasCurrent()) return nullptr;
        return frame_.CurrentIsDocument() ? documentControl_ : formControl_;
    }
    const ToolFrame& Frame() const { return frame_; }
    // The pop-up bar (null before CreateCommandbars and after DestroyCommandbars).
    Bar* Commandbars() const { return oCommandbars_.get(); }

protected:
    using ListOf = forms::ListView& (*)(Ctl& control);
    ListToolWindow(const ToolFrameRow& row, ListOf listOf) : frame_(row, *this), listOf_(listOf) {}

    // Adds the rows of one project's store whose keys are not listed yet; the list is not sorted again.
    virtual void AddRows(forms::ListView& list, holdings::LoadedProject& project,
                         const std::string& projectName) = 0;
    // The keys of the rows AddRows makes for that project.
    virtual std::vector<std::string> RowKeys(holdings::LoadedProject& project,
                                             const std::string& projectName) const = 0;
    // Connects the bar's Clicked... events to the tool's commands; let go with the bar.
    virtual std::vector<vb::Connection> ConnectBar(Bar& bar) = 0;

    // The list of the current host; fails with "Object required" before the windows exist.
    forms::ListView& List() const {
        const auto control = Control();
        if (!control) throw vb::Error(vb::kErrObjectRequired);
        return listOf_(*control);
    }
    void Select(const std::string& key) {
        vb::ResumeNext([&] {
            auto& list = List();
            if (list.ListItems().Exists(key)) list.SelectedItem(list.ListItems().Item(key));
        });
    }
    // The control whose list was last built from the store.
    const Ctl* BuiltOn() const { return builtOn_; }
    // The separator of the keys the store makes from names.
    std::string Sep() const { return oG_ ? oG_->PathSeparator() : std::string("/"); }
    // Colours a row and its first `subItems` sub-items.
    static void Colour(forms::ListItem& row, long color, long subItems) {
        row.ForeColor(color);
        for (long i = 1; i <= subItems; ++i) vb::ResumeNext([&] { row.ListSubItems(i)->ForeColor(color); });
    }

    std::shared_ptr<globals::CGlobals> oG_;

private:
    ToolFrame frame_;
    ListOf listOf_;
    std::shared_ptr<Ctl> documentControl_, formControl_;
    const Ctl* builtOn_ = nullptr;
    std::shared_ptr<Bar> oCommandbars_;
    std::vector<vb::Connection> barEvents_;
};

}  // namespace shared
