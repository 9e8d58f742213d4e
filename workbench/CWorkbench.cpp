/*
 * Fills the shared list tool window with the workbench's rows and handles its pop-up menu. Each
 * stored shortcut of a loaded project becomes one row through AddRow, whether it arrives through
 * the AddRows override, one project at a time, or singly through AddItem. RowKeys gives the base
 * list window the keys those rows carry. Actions on the selected shortcut are forwarded to
 * whichever workbench control is current, each inside vb::ResumeNext so an error ends only that
 * action. ApplyColorToSelectedItem and ShowPopup work on the current list directly, and the pop-up
 * bar's Clicked events come back through ConnectBar to the oCommandbars_ handlers.
 */
#include "workbench/CWorkbench.h"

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
#include "platform/vbide/lang/IdeText.h"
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

}  // namespace

// The lambda tells the base where a workbench control keeps its list: the ListView that
// ListViewBench returns.
CWorkbench::CWorkbench()
    : ListToolWindow(shared::kWorkbenchFrame,
                     [](CtlWorkbench& control) -> forms::ListView& { return *control.ListViewBench(); }) {}

CWorkbench::~CWorkbench() = default;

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
    // The first entry wins. A key that is already listed, whether from a duplicate entry or from a
    // project added twice, keeps its row, text, image and colour.
    if (list.ListItems().Exists(item.Key())) return;
    forms::ListItemPtr row;
    // ResumeNext returns false when its block fails. The first try passes the stored image key. If
    // that fails, the row is added without a picture, and if even that fails there is no row to
    // fill, so the method stops.
    if (!vb::ResumeNext([&] { row = list.ListItems().Add(0, item.Key(), item.NodeText(), {}, item.Image()); })) {
        // A picture the node list does not have: the row without one.
        if (!vb::ResumeNext([&] { row = list.ListItems().Add(0, item.Key(), item.NodeText()); })) return;
    }
    std::string project, component, member;
    // Subitem 1 shows the project part of the key, so "Alpha/modMain/Main" gives "Alpha". Subitem
    // 2 repeats the full key, which fills the Project and Full path columns.
    globals::CMemberPath::ParsePath(item.Key(), project, component, member, Sep());
    vb::ResumeNext([&] { row->SubItems(1, project); });
    vb::ResumeNext([&] { row->SubItems(2, item.Key()); });
    // The stored colour goes to the row and to its two subitems.
    Colour(*row, item.ItemColor(), 2);
}

void CWorkbench::AddItem(const std::shared_ptr<holdings::ListViewItem>& AListViewItem) {
    // A null item is ignored.
    if (!AListViewItem) return;
    vb::ResumeNext([&] {
        auto& list = List();
        // The pause covers only this one add and ends when the block returns.
        const shared::SortPause pause(list);
        AddRow(list, *AListViewItem);
    });
}

void CWorkbench::AddRows(forms::ListView& list, holdings::LoadedProject& project,
                         const std::string& /*projectName*/) {
    // Each key already holds the project's name, so the projectName argument is not needed.
    for (const auto& item : project.ListViewItems()->NewEnum()) AddRow(list, *item);
}

std::vector<std::string> CWorkbench::RowKeys(holdings::LoadedProject& project,
                                             const std::string& /*projectName*/) const {
    std::vector<std::string> keys;
    // There is one key per stored entry, duplicates included, in the same order AddRows walks
    // them.
    for (const auto& item : project.ListViewItems()->NewEnum()) keys.push_back(item->Key());
    return keys;
}

void CWorkbench::ApplyColorToSelectedItem(long ItemColor) {
    std::string key;
    vb::ResumeNext([&] {
        const auto row = List().SelectedItem();
        // With no selected row, the throw ends this block. The key stays empty, and nothing stored
        // is coloured.
        if (!row) throw vb::Error(vb::kErrObjectRequired);
        Colour(*row, ItemColor, 2);
        key = row->Key();
    });
    if (key.empty()) return;
    // Every stored entry of the key takes the colour, wherever the explorer filed it.
    vb::ResumeNext([&] {
        for (const auto& project : Need(Need(oG_).LoadedProjects()).NewEnum()) {
            for (const auto& item : project->ListViewItems()->NewEnum()) {
                // Keys are compared with SameName. An entry filed under a different project than
                // the one its key names is still coloured, so a rebuilt list shows the same
                // colour.
                if (vbide::SameName(item->Key(), key)) item->SetItemColor(ItemColor);
            }
        }
    });
}

// --- Pop-up menu ---

void CWorkbench::SetView(int view, const char* setting) {
    // The view and the setting are set in separate blocks, so if one fails the other still
    // happens.
    vb::ResumeNext([&] { List().View(view); });
    vb::ResumeNext([&] {
        // Stored as a number. UserControl_Show reads it back with CLng and passes it straight to
        // View, so the stored text must match the view's constant.
        registry::SaveSetting("Quorvane", kWorkbenchSection, "ViewMode", setting,
                              registry::SettingKind::Number);
    });
}

void CWorkbench::oCommandbars_ClickedViewObject() { ViewObject(); }
void CWorkbench::oCommandbars_ClickedViewCode() { ViewCode(); }
void CWorkbench::oCommandbars_ClickedSelect() { SelectInExplorer(); }
void CWorkbench::oCommandbars_ClickedDelete() {
    // After the deletion and its prompt, the workbench takes the focus back.
    DeleteShortcut();
    SetFocus();
}
// "2" and "3" are the stored forms of the list and report views that UserControl_Show restores.
void CWorkbench::oCommandbars_ClickedListView() { SetView(forms::lvwList, "2"); }
void CWorkbench::oCommandbars_ClickedDetailView() { SetView(forms::lvwReport, "3"); }


// Each bar event is routed to the matching oCommandbars_ handler. The returned connections are
// what hold those routes.
std::vector<vb::Connection> CWorkbench::ConnectBar(CWorkbenchCommandbars& bar) {
    std::vector<vb::Connection> events;
    events.push_back(bar.ClickedViewObject.Connect([this] { oCommandbars_ClickedViewObject(); }));
    events.push_back(bar.ClickedViewCode.Connect([this] { oCommandbars_ClickedViewCode(); }));
    events.push_back(bar.ClickedSelect.Connect([this] { oCommandbars_ClickedSelect(); }));
    events.push_back(bar.ClickedDelete.Connect([this] { oCommandbars_ClickedDelete(); }));
    events.push_back(bar.ClickedListView.Connect([this] { oCommandbars_ClickedListView(); }));
    events.push_back(bar.ClickedDetailView.Connect([this] { oCommandbars_ClickedDetailView(); }));
    return events;
}

void CWorkbench::ShowPopup() {
    // The hourglass is set before anything is read. Without a bar, the pointer goes back to the
    // default at once and nothing pops up.
    win::Screen().MousePointer(win::vbHourglass);
    SetFocus();
    if (!Commandbars()) {
        win::Screen().MousePointer(win::vbDefault);
        return;
    }
    auto& bar = *Commandbars();
    auto visible = [](const office::CommandBarControlPtr& item, bool on) {
        vb::ResumeNext([&] { Need(item).Visible(on); });
    };
    auto pressed = [](const office::CommandBarButtonPtr& item, bool down) {
        vb::ResumeNext([&] { Need(item).State(down ? office::msoButtonDown : office::msoButtonUp); });
    };
    // These defaults stand if reading the list fails: report view, no rows and no selection, which
    // hides every row item.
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
    // The colour menu's marker shows the selected row's current foreground colour.
    if (rows && selected) bar.SetMarker(selected->ForeColor());
    // The view button pressed follows the list's current view. A view that is neither list nor
    // report leaves both buttons up.
    pressed(bar.cbcDetailView, view == forms::lvwReport);
    pressed(bar.cbcListView, view == forms::lvwList);
    bar.PopUp(WindowStyle());
}

}  // namespace workbench
