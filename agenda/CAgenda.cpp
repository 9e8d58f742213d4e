/*
 * Fills and edits the task list by building rows from each loaded project's task store. The New,
 * Edit and Delete commands each open a fresh task editor, change the store through it, then
 * replace the affected row. The menu's events reach these commands through ConnectBar, and
 * CtlAgenda's keys and double clicks reach them through the globals. Each row's key joins the
 * project name and the task name. Its subitems 1 and 2 hold the name and project, which later
 * commands read back to find the stored task.
 */
#include "agenda/CAgenda.h"

#include "agenda/Agenda.h"
#include "agenda/CAgendaCommandbars.h"
#include "agenda/CtlAgenda.h"
#include "agenda/FAgenda.h"
#include "agenda/FTaskEdit.h"
#include "globals/CGlobals.h"
#include "globals/ProjectResolver.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "holdings/TaskItem.h"
#include "holdings/TaskItems.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/ListView.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/Constants.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/win/Screen.h"
#include "shared/ListViewSettings.h"

namespace agenda {

namespace {

// The four subitems AddRow fills: name, project, notes and date added.
constexpr long kSubItems = 4;
constexpr const char* kNoProject = "Open a project first: a task belongs to the active project.";

using vb::Need;

// The editor of one command, unloaded however the command ends.
class EditorScope {
public:
    // Loads the editor and hands it the globals before any command runs; the destructor unloads it
    // even when the command leaves early or throws, but only if it is still loaded.
    explicit EditorScope(const std::shared_ptr<globals::CGlobals>& oG) : editor_(std::make_shared<FTaskEdit>()) {
        forms::Load(*editor_);
        editor_->SetoG(oG);
    }
    ~EditorScope() {
        if (editor_->Loaded()) forms::Unload(*editor_);
    }
    EditorScope(const EditorScope&) = delete;
    EditorScope& operator=(const EditorScope&) = delete;
    FTaskEdit& operator*() const { return *editor_; }
    FTaskEdit* operator->() const { return editor_.get(); }

private:
    std::shared_ptr<FTaskEdit> editor_;
};

}  // namespace

CAgenda::CAgenda()
    : ListToolWindow(shared::kAgendaFrame,
                     [](CtlAgenda& control) -> forms::ListView& { return *control.ListView(); }) {}

CAgenda::~CAgenda() = default;

void CAgenda::AfterShow() {
    // Rebuilds only when the list was last built on another host's control, so showing the same
    // host again keeps its rows.
    if (Control().get() != BuiltOn()) BuildList();
}

std::string CAgenda::RowKey(const std::string& ProjectName, const std::string& TaskName) const {
    // For project "Alpha" and task "Call" the key is "Alpha", then Sep(), then "Call"; the same
    // task name in project "Beta" gets a different key.
    return ProjectName + Sep() + TaskName;
}

void CAgenda::AfterChangeStyle() {
    ListToolWindow::AfterChangeStyle();
    BuildList();
}

std::string CAgenda::ActiveProjectName() const {
    std::string name;
    // Any failure along the chain, from missing globals to no active project, leaves the name
    // empty, which callers take as no project.
    vb::ResumeNext([&] { name = Need(Need(Need(oG_).VBInstance()).ActiveVBProject()).Name(); });
    return name;
}

// --- Rows ---

void CAgenda::AddRow(forms::ListView& list, const holdings::TaskItem& task, const std::string& project) {
    const std::string key = RowKey(project, task.Name());
    // A key already present is skipped, so adding the same task twice gives one row.
    if (list.ListItems().Exists(key)) return;
    forms::ListItemPtr row;
    // If the row cannot be added nothing more is written; each subitem after it is set on its own
    // so one failure does not stop the rest.
    if (!vb::ResumeNext([&] { row = list.ListItems().Add(0, key); })) return;
    vb::ResumeNext([&] { row->SubItems(1, task.Name()); });
    vb::ResumeNext([&] { row->SubItems(2, project); });
    vb::ResumeNext([&] { row->SubItems(3, task.Description()); });
    vb::ResumeNext([&] { row->SubItems(4, vb::CStr(vb::Date{task.TimeAdded()})); });
    Colour(*row, task.ItemColor(), kSubItems);
}

void CAgenda::AddItem(const std::shared_ptr<holdings::TaskItem>& ATaskItem, const std::string& ProjectName) {
    if (!ATaskItem) return;
    vb::ResumeNext([&] {
        auto& list = List();
        // Sorting is paused for the insertion and resumes when pause leaves scope.
        const shared::SortPause pause(list);
        AddRow(list, *ATaskItem, ProjectName);
    });
}

void CAgenda::RemoveItem(const std::shared_ptr<holdings::TaskItem>& ATaskItem) {
    if (!ATaskItem) return;
    // The row's key needs the task's project: the one whose store holds this very task.
    vb::ResumeNext([&] {
        auto& rows = List().ListItems();
        for (const auto& project : Need(Need(oG_).LoadedProjects()).NewEnum()) {
            for (const auto& task : project->TaskItems()->NewEnum()) {
                // Tasks are matched by identity, not by name, and the key uses the project's Key;
                // the return ends the whole search at the first match.
                if (task != ATaskItem) continue;
                const std::string key = RowKey(project->Key(), task->Name());
                if (rows.Exists(key)) rows.Remove(key);
                return;
            }
        }
    });
}

void CAgenda::AddRows(forms::ListView& list, holdings::LoadedProject& project, const std::string& projectName) {
    for (const auto& task : project.TaskItems()->NewEnum()) AddRow(list, *task, projectName);
}

std::vector<std::string> CAgenda::RowKeys(holdings::LoadedProject& project,
                                          const std::string& projectName) const {
    std::vector<std::string> keys;
    // Must build keys exactly as AddRow does, so that these keys name the project's rows.
    for (const auto& task : project.TaskItems()->NewEnum()) keys.push_back(RowKey(projectName, task->Name()));
    return keys;
}

void CAgenda::ApplyColorToSelectedItem(long ItemColor) {
    vb::ResumeNext([&] {
        // Without a selection the error ends the lambda before anything is coloured.
        const auto row = List().SelectedItem();
        if (!row) throw vb::Error(vb::kErrObjectRequired);
        Colour(*row, ItemColor, kSubItems);
        // The row is coloured first; the stored task is then found through the shown project named
        // in subitem 2 and the task named in subitem 1.
        const auto project = Need(Need(oG_).LoadedProjects()).ShownItem(row->SubItems(2));
        Need(Need(project).TaskItems()->Item(row->SubItems(1))).SetItemColor(ItemColor);
    });
}

// --- Commands ---

void CAgenda::oCommandbars_ClickedNew() {
    const std::string project = ActiveProjectName();
    if (project.empty()) {
        // Enter and double clicks come here without the pop-up menu's test.
        forms::MsgBox(kNoProject, forms::vbOKOnly | forms::vbInformation, kAgendaTitle);
        SetFocus();
        return;
    }
    std::string name;
    {
        // The editor is unloaded at the end of this block, before the list is changed.
        const EditorScope editor(oG_);
        name = editor->AddNew();
    }
    // The task went to the active project's own store; the list shows it only when it shows that
    // project (a copy opened beside a same-named project is listed once the other goes).
    bool shown = false;
    vb::ResumeNext([&] {
        shown = globals::ProjectResolver::IsShown(Need(oG_), Need(oG_->VBInstance()).ActiveVBProject());
    });
    // An empty name means nothing was saved; otherwise the new row is selected by the key AddRow
    // gave it.
    if (!name.empty() && shown) {
        vb::ResumeNext([&] { AddItem(Need(Need(oG_->LoadedProjects()).ShownItem(project)).TaskItems()->Item(name), project); });
        Select(RowKey(project, name));
    }
    SetFocus();
}

void CAgenda::oCommandbars_ClickedEdit() {
    std::string key, project;
    // Key and project are taken from the selection now; an error leaves both empty.
    vb::ResumeNext([&] {
        const auto row = List().SelectedItem();
        if (!row) throw vb::Error(vb::kErrObjectRequired);
        key = row->Key();
        project = row->SubItems(2);
    });
    std::string name;
    {
        const EditorScope editor(oG_);
        name = editor->Edit(key);
    }
    if (!name.empty()) {
        // The old row goes by its old key because a renamed task gets a new key; the task is then
        // re-added under the name the editor returns.
        vb::ResumeNext([&] { List().ListItems().Remove(key); });
        vb::ResumeNext([&] { AddItem(Need(Need(oG_->LoadedProjects()).ShownItem(project)).TaskItems()->Item(name), project); });
        Select(RowKey(project, name));
    }
    SetFocus();
}

void CAgenda::oCommandbars_ClickedDelete() {
    if (forms::MsgBox("Delete the selected task?", forms::vbYesNo | forms::vbQuestion, kAgendaTitle) == forms::vbYes) {
        vb::ResumeNext([&] {
            const auto row = List().SelectedItem();
            if (!row) throw vb::Error(vb::kErrObjectRequired);
            const std::string project = row->SubItems(2), name = row->SubItems(1);
            // The row goes first, then the task in the store of the shown project the row names.
            List().ListItems().Remove(row->Key());
            Need(Need(oG_->LoadedProjects()).ShownItem(project)).TaskItems()->Remove(name);
        });
    }
    SetFocus();
}


std::vector<vb::Connection> CAgenda::ConnectBar(CAgendaCommandbars& bar) {
    std::vector<vb::Connection> events;
    // Returns the three connections to the caller rather than keeping them.
    events.push_back(bar.ClickedNew.Connect([this] { oCommandbars_ClickedNew(); }));
    events.push_back(bar.ClickedEdit.Connect([this] { oCommandbars_ClickedEdit(); }));
    events.push_back(bar.ClickedDelete.Connect([this] { oCommandbars_ClickedDelete(); }));
    return events;
}

void CAgenda::ShowPopup() {
    {
        // The hourglass shows only while focus moves; it ends before the menu opens.
        const win::HourglassScope hourglass;
        SetFocus();
    }
    // No project, no task to write: no menu.
    if (ActiveProjectName().empty() || !Commandbars()) return;
    auto& bar = *Commandbars();
    bool rows = false;
    forms::ListItemPtr selected;
    vb::ResumeNext([&] {
        auto& list = List();
        // An error reading the list leaves rows false and selected empty, so the task items are
        // hidden.
        rows = list.ListItems().Count() > 0;
        selected = list.SelectedItem();
    });
    // Colour, edit and delete need a task to act on; New, Dockable and Hide are always there.
    for (const office::CommandBarControlPtr& item : {office::CommandBarControlPtr(bar.cbpColor),
                                                     office::CommandBarControlPtr(bar.cbcDelete),
                                                     office::CommandBarControlPtr(bar.cbcEdit)}) {
        vb::ResumeNext([&] { Need(item).Visible(rows); });
    }
    // The colour menu's mark follows the selected row's text colour.
    if (rows && selected) bar.SetMarker(selected->ForeColor());
    bar.PopUp(WindowStyle());
}

}  // namespace agenda
