#include "workbench/CWorkbench.h"

#include <unordered_set>

#include "globals/CGlobals.h"
#include "globals/CMemberPath.h"
#include "holdings/ListViewItem.h"
#include "holdings/ListViewItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "platform/forms/ListView.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/Constants.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Desktop.h"
#include "platform/win/Screen.h"
#include "shared/ListViewSettings.h"
#include "shared/NodeImages.h"
#include "workbench/CWorkbenchCommandbars.h"
#include "workbench/CtlWorkbench.h"
#include "workbench/FWorkbench.h"
#include "workbench/Workbench.h"

namespace workbench {

namespace {

using vb::Need;

void Colour(forms::ListItem& row, long color, long subItems) {
    row.ForeColor(color);
    for (long i = 1; i <= subItems; ++i) vb::ResumeNext([&] { row.ListSubItems(i)->ForeColor(color); });
}

}  // namespace

CWorkbench::CWorkbench() : frame_(shared::kWorkbenchFrame, *this) {}

CWorkbench::~CWorkbench() { frame_.StoreStyle(); }

void CWorkbench::SetoG(std::shared_ptr<globals::CGlobals> value) {
    oG_ = std::move(value);
    frame_.SetoG(oG_);
}

std::shared_ptr<contracts::WorkbenchHost> CWorkbench::oContainer() const {
    return std::dynamic_pointer_cast<contracts::WorkbenchHost>(frame_.Current());
}

void CWorkbench::SetoContainer(std::shared_ptr<contracts::WorkbenchHost> value) {
    frame_.SetCurrent(std::dynamic_pointer_cast<shared::ToolHost>(value));
}

void CWorkbench::CreateWindows(const std::shared_ptr<vbide::AddIn>& AddIn, const std::shared_ptr<void>& /*ConnectObject*/) {
    if (!frame_.CreateWindows(AddIn)) return;
    if (const auto doc = std::dynamic_pointer_cast<Workbench>(frame_.Document())) documentControl_ = doc->Control();
    if (const auto form = std::dynamic_pointer_cast<FWorkbench>(frame_.Form())) formControl_ = form->Control();
}

std::shared_ptr<forms::Form> CWorkbench::NewFloatingHost() { return std::make_shared<FWorkbench>(); }

std::shared_ptr<CtlWorkbench> CWorkbench::Control() const {
    if (!frame_.HasCurrent()) return nullptr;
    return frame_.CurrentIsDocument() ? documentControl_ : formControl_;
}

forms::ListView& CWorkbench::List() const {
    const auto control = Control();
    if (!control) throw vb::Error(vb::kErrObjectRequired);
    return *control->ListViewBench();
}

std::string CWorkbench::Sep() const { return oG_ ? oG_->PathSeparator() : std::string("/"); }

// --- Forwarders to the current list control ---

void CWorkbench::DeleteShortcut() { vb::ResumeNext([&] { Need(Control()).DeleteShortcut(); }); }
void CWorkbench::RemoveProjectFromList(const std::string& ProjectName) {
    vb::ResumeNext([&] { Need(Control()).RemoveProjectFromList(ProjectName); });
}
void CWorkbench::SelectInExplorer() { vb::ResumeNext([&] { Need(Control()).SelectInExplorer(); }); }
void CWorkbench::ViewCode() { vb::ResumeNext([&] { Need(Control()).ViewCode(); }); }
void CWorkbench::ViewObject() { vb::ResumeNext([&] { Need(Control()).ViewObject(); }); }
void CWorkbench::WrapOpenDocument() { vb::ResumeNext([&] { Need(Control()).WrapOpenDocument(); }); }
void CWorkbench::WrapRemoveListItem() { vb::ResumeNext([&] { Need(Control()).WrapRemoveListItem(); }); }

// --- Rows ---

void CWorkbench::AddRow(forms::ListView& list, const holdings::ListViewItem& item) {
    if (list.ListItems().Exists(item.Key())) return;
    forms::ListItemPtr row;
    if (!vb::ResumeNext([&] { row = list.ListItems().Add(0, item.Key(), item.NodeText(), {}, item.Image()); })) {
        // A picture the node list does not have: the row without one.
        if (!vb::ResumeNext([&] { row = list.ListItems().Add(0, item.Key(), item.NodeText()); })) return;
    }
    std::string project, component, member;
    globals::CMemberPath::ParsePath(item.Key(), project, component, member, Sep());
    vb::ResumeNext([&] { row->SubItems(1, project); });
    vb::ResumeNext([&] { row->SubItems(2, item.Key()); });
    Colour(*row, item.ItemColor(), 2);
}

void CWorkbench::AddItem(const std::shared_ptr<holdings::ListViewItem>& AListViewItem) {
    if (!AListViewItem) return;
    vb::ResumeNext([&] {
        auto& list = List();
        const shared::SortPause pause(list);
        AddRow(list, *AListViewItem);
    });
}

void CWorkbench::ProjectAdded(const std::string& ProjectName) {
    vb::ResumeNext([&] {
        const auto project = Need(Need(oG_).LoadedProjects()).Item(ProjectName);
        if (!project) return;
        auto& list = List();
        const shared::SortPause pause(list);
        for (const auto& item : project->ListViewItems()->NewEnum()) AddRow(list, *item);
    });
}

void CWorkbench::ProjectRemoved(const std::string& ProjectName) {
    vb::ResumeNext([&] {
        const auto project = Need(Need(oG_).LoadedProjects()).Item(ProjectName);
        if (!project) return;
        std::unordered_set<std::string> keys;
        for (const auto& item : project->ListViewItems()->NewEnum()) keys.insert(item->Key());
        List().ListItems().RemoveIf([&](const forms::ListItem& row) { return keys.count(row.Key()) != 0; });
    });
}

// The list is made anew from the store: rows deleted, recoloured or closed while another host was
// current must not linger in this one.  The selected row stays selected.
void CWorkbench::BuildList() {
    vb::ResumeNext([&] {
        auto& list = List();
        const auto selected = list.SelectedItem();
        const std::string selectedKey = selected ? selected->Key() : std::string();
        {
            const shared::SortPause pause(list);
            list.ListItems().Clear();
            for (const auto& project : *Need(Need(oG_).VBInstance()).VBProjects()) {
                // A project of a name shown already (a copy opened beside it) waits until that one goes.
                const auto& projects = Need(oG_->LoadedProjects());
                const auto state = projects.ItemFor(*project);
                if (!state || !projects.Shown(*state)) continue;
                for (const auto& item : state->ListViewItems()->NewEnum()) AddRow(list, *item);
            }
        }
        if (!selectedKey.empty() && list.ListItems().Exists(selectedKey))
            list.SelectedItem(list.ListItems().Item(selectedKey));
    });
}

void CWorkbench::ApplyColorToSelectedItem(long ItemColor) {
    std::string key;
    vb::ResumeNext([&] {
        const auto row = List().SelectedItem();
        if (!row) throw vb::Error(vb::kErrObjectRequired);
        Colour(*row, ItemColor, 2);
        key = row->Key();
    });
    if (key.empty()) return;
    // Every stored entry of the key takes the colour, wherever the explorer filed it.
    vb::ResumeNext([&] {
        for (const auto& project : Need(Need(oG_).LoadedProjects()).NewEnum()) {
            for (const auto& item : project->ListViewItems()->NewEnum()) {
                if (item->Key() == key) item->SetItemColor(ItemColor);
            }
        }
    });
}

void CWorkbench::AfterChangeStyle() {
    if (const auto control = Control()) control->Show.Raise();
}

// --- Pop-up menu ---

void CWorkbench::SetView(int view, const char* setting) {
    vb::ResumeNext([&] { List().View(view); });
    vb::ResumeNext([&] { registry::SaveSetting("Quorvane", kWorkbenchSection, "ViewMode", setting); });
}

void CWorkbench::oCommandbars_ClickedViewObject() { ViewObject(); }
void CWorkbench::oCommandbars_ClickedViewCode() { ViewCode(); }
void CWorkbench::oCommandbars_ClickedSelect() { SelectInExplorer(); }
void CWorkbench::oCommandbars_ClickedDelete() {
    DeleteShortcut();
    SetFocus();
}
void CWorkbench::oCommandbars_ClickedListView() { SetView(forms::lvwList, "2"); }
void CWorkbench::oCommandbars_ClickedDetailView() { SetView(forms::lvwReport, "3"); }


void CWorkbench::CreateCommandbars() {
    oCommandbars_ = std::make_shared<CWorkbenchCommandbars>();
    oCommandbars_->oG = oG_;
    oCommandbars_->CreateCommandbars();
    oCommandbars_->ConnectToEvents();
    auto& bar = *oCommandbars_;
    barEvents_.push_back(bar.ClickedViewObject.Connect([this] { oCommandbars_ClickedViewObject(); }));
    barEvents_.push_back(bar.ClickedViewCode.Connect([this] { oCommandbars_ClickedViewCode(); }));
    barEvents_.push_back(bar.ClickedSelect.Connect([this] { oCommandbars_ClickedSelect(); }));
    barEvents_.push_back(bar.ClickedDelete.Connect([this] { oCommandbars_ClickedDelete(); }));
    barEvents_.push_back(bar.ClickedListView.Connect([this] { oCommandbars_ClickedListView(); }));
    barEvents_.push_back(bar.ClickedDetailView.Connect([this] { oCommandbars_ClickedDetailView(); }));
}

void CWorkbench::DestroyCommandbars() {
    if (oCommandbars_) oCommandbars_->DestroyCommandbars();
    barEvents_.clear();
    oCommandbars_.reset();
}

void CWorkbench::ShowPopup() {
    win::Screen().MousePointer(win::vbHourglass);
    SetFocus();
    if (!oCommandbars_) {
        win::Screen().MousePointer(win::vbDefault);
        return;
    }
    auto& bar = *oCommandbars_;
    auto visible = [](const office::CommandBarControlPtr& item, bool on) {
        vb::ResumeNext([&] { Need(item).Visible(on); });
    };
    auto pressed = [](const office::CommandBarButtonPtr& item, bool down) {
        vb::ResumeNext([&] { Need(item).State(down ? office::msoButtonDown : office::msoButtonUp); });
    };
    int view = forms::lvwReport;
    bool rows = false;
    forms::ListItemPtr selected;
    vb::ResumeNext([&] {
        auto& list = List();
        view = list.View();
        rows = list.ListItems().Count() > 0;
        selected = list.SelectedItem();
    });
    // The row's own items only when there is a row to act on; a designer only for its kinds.
    visible(bar.cbcViewObject,
            rows && selected && CtlWorkbench::IsDesignerImage(shared::NodeImageKey(selected->SmallIcon())));
    visible(bar.cbcViewCode, rows);
    visible(bar.cbcSelect, rows);
    visible(bar.cbpColor, rows);
    visible(bar.cbcDelete, rows);
    if (rows && selected) bar.SetMarker(selected->ForeColor());
    pressed(bar.cbcDetailView, view == forms::lvwReport);
    pressed(bar.cbcListView, view == forms::lvwList);
    bar.PopUp(WindowStyle());
}

}  // namespace workbench
