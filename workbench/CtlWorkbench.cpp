/*
 * A user control that holds the workbench's list, its node images, a framing panel and a timer,
 * and answers the user's clicks and keys on the list. Double click and Enter choose by the
 * selected key's level and image: open a designer, open code or a related document, or select the
 * item in the project explorer instead. The Delete key and ReportMissing both go through
 * DeleteShortcut, which asks first and then removes the key from every loaded project's stored
 * shortcuts and from the list. Column settings are saved by the timer and when the window is
 * destroyed, but only by the control that the current host holds.
 */
#include "workbench/CtlWorkbench.h"

#include "contracts/CSylvan.h"
#include "contracts/CWorkbench.h"
#include "contracts/WorkbenchHost.h"
#include "globals/CGlobals.h"
#include "globals/CMemberPath.h"
#include "globals/ProjectResolver.h"
#include "holdings/ListViewItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "platform/forms/Interaction.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Types.h"
#include "shared/NodeImages.h"

namespace workbench {

namespace {

constexpr const char* kApp = "Quorvane";
constexpr const char* kMissing = "This link points to an inexistent object. It will be deleted now.";

using vb::Need;

// Related documents have image keys that begin with "CompRD", such as CompRDTXT and CompRDDOC.
bool IsDocumentImage(const std::string& imageKey) { return imageKey.rfind("CompRD", 0) == 0; }

}  // namespace

CtlWorkbench::CtlWorkbench()
    : forms::UserControl("CtlWorkbench"), settings_(kWorkbenchSection, {1200, 1200, 1200}) {
    lvwBench_ = Add<forms::ListView>("lvwBench");
    imgNodes_ = Add<forms::ImageList>("imgNodes");
    DBPanel1_ = Add<shared::DBPanel>("DBPanel1");
    Timer1_ = Add<forms::Timer>("Timer1");

    shared::LoadNodeImages(*imgNodes_);
    // The small icons come from imgNodes, so a row's SmallIcon index maps back to its image key
    // through NodeImageKey.
    lvwBench_->SmallIcons(imgNodes_);
    lvwBench_->View(forms::lvwReport);
    // With HideSelection off, the selected row stays marked while the focus is elsewhere, for
    // example while a message box is up.
    lvwBench_->HideSelection(false);
    lvwBench_->Font().Name("Tahoma");
    lvwBench_->Font().Size(8.25f);
    // The three columns hold AddRow's text, subitem 1 (the project) and subitem 2 (the full key).
    lvwBench_->ColumnHeaders().Add(0, "", "Object", 1440);
    lvwBench_->ColumnHeaders().Add(0, "", "Project", 1440);
    lvwBench_->ColumnHeaders().Add(0, "", "Full path", 3440);
    DBPanel1_->BackStyle(1);
    DBPanel1_->TabStop(false);
    // The panel frames the list from behind it.
    DBPanel1_->ZOrder(1);
    // Each tick, every 750 milliseconds, runs Timer1_Timer, which may save the list's settings.
    Timer1_->Interval(750);
    Timer1_->Enabled(true);

    events_.push_back(Show.Connect([this] { UserControl_Show(); }));
    events_.push_back(Resize.Connect([this] { UserControl_Resize(); }));
    events_.push_back(lvwBench_->DblClick.Connect([this] { lvwBench_DblClick(); }));
    events_.push_back(lvwBench_->KeyDown.Connect([this](int& k, int& s) { lvwBench_KeyDown(k, s); }));
    // Only the button is kept. MouseUp reads it to decide whether to ask for the menu.
    events_.push_back(lvwBench_->MouseDown.Connect([this](int b, int, float, float) { lvwBench_MouseDown(b); }));
    events_.push_back(lvwBench_->MouseUp.Connect([this](int, int, float, float) { lvwBench_MouseUp(); }));
    events_.push_back(lvwBench_->ColumnClick.Connect([this](forms::ColumnHeaderPtr c) { lvwBench_ColumnClick(c); }));
    // Focus that lands on the panel is passed on to the list.
    events_.push_back(DBPanel1_->GotFocus.Connect([this] { vb::ResumeNext([&] { lvwBench_->SetFocus(); }); }));
    events_.push_back(Timer1_->Tick.Connect([this] { Timer1_Timer(); }));
}

// Disconnecting first means no handler can run on this control while its members are torn down.
CtlWorkbench::~CtlWorkbench() { events_.clear(); }

// The level is one more than the number of non-overlapping separators. For example, "P/C/M" gives
// 3, while "" and an empty separator give 1.
long CtlWorkbench::GetKeyLevel(const std::string& key, const std::string& separator) {
    long level = 1;
    if (separator.empty()) return level;
    for (std::size_t at = key.find(separator); at != std::string::npos; at = key.find(separator, at + separator.size())) {
        ++level;
    }
    return level;
}

bool CtlWorkbench::IsDesignerImage(const std::string& imageKey) {
    for (const char* designer : {"CompForm", "CompMDIForm", "CompUserDocument", "CompPropertyPage", "CompUserControl"}) {
        // The match is by image index, and an index of 0 never counts, so two keys that both map
        // to 0 are not taken as a designer.
        if (shared::NodeImageIndex(imageKey) != 0 && shared::NodeImageIndex(imageKey) == shared::NodeImageIndex(designer))
            return true;
    }
    return false;
}

// Without globals, the separator is "/".
std::string CtlWorkbench::Separator() const { return oG_ ? oG_->PathSeparator() : std::string("/"); }

std::string CtlWorkbench::SelectedKey() const {
    const auto item = lvwBench_->SelectedItem();
    // Callers run this inside ResumeNext, so having no selection just ends that step.
    if (!item) throw vb::Error(vb::kErrObjectRequired);
    return item->Key();
}

void CtlWorkbench::SplitSelectedKey(std::string& project, std::string& component, std::string& member) const {
    globals::CMemberPath::ParsePath(SelectedKey(), project, component, member, Separator());
}

std::string CtlWorkbench::SelectedImageKey() const {
    const auto item = lvwBench_->SelectedItem();
    // Returns empty when nothing is selected, and IsDocumentImage rejects an empty key.
    return item ? shared::NodeImageKey(item->SmallIcon()) : std::string();
}

bool CtlWorkbench::IsCurrent() const {
    // Only the control held by the current workbench's host counts. The other host's control then
    // neither saves nor dumps its settings.
    if (!oG_ || !oG_->Workbench()) return false;
    const auto host = oG_->Workbench()->oContainer();
    return host && host->WorkbenchControl().get() == static_cast<const contracts::CtlWorkbench*>(this);
}

// --- Showing and layout ---

void CtlWorkbench::UserControl_Show() {
    // If reading the setting or converting it fails, the block ends and the list keeps its view. A
    // missing setting gives "3".
    vb::ResumeNext([&] { lvwBench_->View(vb::CLng(registry::GetSetting(kApp, kWorkbenchSection, "ViewMode", "3"))); });
    settings_.Apply(*lvwBench_);
    UserControl_Resize();
}

void CtlWorkbench::UserControl_Resize() {
    const long w = ScaleWidth();
    const long h = ScaleHeight();
    // A size too small for the list leaves it where it was; the panel still frames it.
    vb::ResumeNext([&] { lvwBench_->Move(15, 30, w - 45, h - 60); });
    vb::ResumeNext([&] {
        // The panel sits 15 left of and above the list and is 45 larger: 0, 15 with size 3000 by
        // 1985 in the example above.
        DBPanel1_->Move(lvwBench_->Left() - 15, lvwBench_->Top() - 15, lvwBench_->Width() + 45,
                        lvwBench_->Height() + 45);
    });
}

// --- The user's actions ---

void CtlWorkbench::lvwBench_ColumnClick(const forms::ColumnHeaderPtr& ColumnHeader) {
    // A null header is ignored.
    if (ColumnHeader) shared::ListViewSettings::ColumnClick(*lvwBench_, *ColumnHeader);
}

// Save reports whether it wrote anything. Only the current control writes, so the control held by
// the other host does not store its own widths.
void CtlWorkbench::Timer1_Timer() {
    // A tick that had nothing to write changed nothing: a long wait may pass over the next ones.
    if (!IsCurrent() || !settings_.Save(*lvwBench_)) Timer1_->Quiet();
}

void CtlWorkbench::DumpWidths() {
    if (IsCurrent()) settings_.Save(*lvwBench_);
}

void CtlWorkbench::OnWindowDestroyed() {
    // The last column or sort change before the windows go is kept too.
    DumpWidths();
    forms::UserControl::OnWindowDestroyed();
}

void CtlWorkbench::lvwBench_DblClick() {
    long doubleClick = 0;
    // The setting is read on each double click, so a change applies at once. An unreadable value
    // counts as 0.
    vb::ResumeNext([&] { doubleClick = vb::CLng(registry::GetSetting(kApp, kWorkbenchSection, "DoubleClick", "0")); });
    if (doubleClick != 0) {
        SelectInExplorer();
        return;
    }
    const auto item = lvwBench_->SelectedItem();
    if (!item) return;
    // Level 2 is a component: a designer image opens the designer, and any other image opens the
    // code or the related document. Level 3 is a member. Level 1, the project itself, and deeper
    // keys do nothing.
    switch (GetKeyLevel(item->Key(), Separator())) {
        case 2:
            if (IsDesignerImage(SelectedImageKey())) {
                ViewObject();
            } else {
                ViewCode();
            }
            break;
        case 3: ViewCode(); break;
        default: break;
    }
}

void CtlWorkbench::lvwBench_KeyDown(int& KeyCode, int& /*Shift*/) {
    if (KeyCode == win::VK_RETURN) {
        // Enter acts exactly like a double click on the selected row.
        lvwBench_DblClick();
    } else if (KeyCode == win::VK_DELETE) {
        DeleteShortcut();
    }
}

void CtlWorkbench::lvwBench_MouseDown(int Button) { lastButton_ = Button; }

void CtlWorkbench::lvwBench_MouseUp() {
    // A right press followed by a release asks once. Whoever handles MenuPopupAsked shows the
    // menu.
    if (lastButton_ == win::vbRightButton) MenuPopupAsked.Raise();
}

// --- Actions on the selected shortcut ---

void CtlWorkbench::ReportMissing() {
    // The notice only informs. The deletion that follows still asks its own question, so answering
    // No keeps the shortcut.
    forms::MsgBox(kMissing, forms::vbOKOnly | forms::vbInformation, kWorkbenchTitle);
    DeleteShortcut();
}

void CtlWorkbench::ViewCode() {
    std::string key;
    if (!vb::ResumeNext([&] { key = SelectedKey(); })) return;
    std::string project, component, member;
    globals::CMemberPath::ParsePath(key, project, component, member, Separator());

    // A related document has no code: the explorer opens it with its program, as long as the file is
    // still there.
    if (IsDocumentImage(SelectedImageKey())) {
        // The path is the key after the project name and one separator: key "Alpha/notes.txt" with
        // project "Alpha" gives "notes.txt". The min keeps substr in range for a key shorter than
        // that.
        const std::string path = key.substr(std::min(key.size(), project.size() + Separator().size()));
        // The file check uses the native form of the path, while the explorer is given the key's
        // IDE form.
        if (fso::FileExists(vbide::ToNativePath(path))) {
            vb::ResumeNext([&] { Need(Need(oG_).Explorer()).LibShellExecute(path); });
        } else {
            ReportMissing();
        }
        return;
    }

    bool exists = false;
    // A failing lookup leaves exists false, and that is treated as a missing item.
    vb::ResumeNext([&] { exists = Need(Need(oG_).Explorer()).InsureExistEx(key); });
    if (exists) {
        // A component row has an empty member, so the explorer opens the component's code rather
        // than a procedure.
        vb::ResumeNext([&] { oG_->Explorer()->ViewCodeEx(project, component, member); });
    } else {
        ReportMissing();
    }
}

void CtlWorkbench::ViewObject() {
    std::string key;
    if (!vb::ResumeNext([&] { key = SelectedKey(); })) return;
    bool exists = false;
    vb::ResumeNext([&] { exists = Need(Need(oG_).Explorer()).InsureExistEx(key); });
    if (!exists) {
        ReportMissing();
        return;
    }
    // The designer of the shortcut's own project, which need not be the active one.
    std::string project, component, member;
    globals::CMemberPath::ParsePath(key, project, component, member, Separator());
    vb::ResumeNext([&] {
        // Shown is given the key's project name, and Item the component name parsed from the same
        // key.
        Need(globals::ProjectResolver::Shown(Need(oG_), project)->VBComponents()->Item(component)).Activate();
    });
}

void CtlWorkbench::SelectInExplorer() {
    std::string project, component, member;
    vb::ResumeNext([&] { SplitSelectedKey(project, component, member); });
    // Each step runs on its own. The focus moves to the explorer only after it has synchronized.
    vb::ResumeNext([&] { Need(Need(oG_).Explorer()).Synchronize(project, component, member); });
    vb::ResumeNext([&] { Need(Need(oG_).Explorer()).SetFocus(); });
}

void CtlWorkbench::DeleteShortcut() {
    // The question comes before the selection is read, so a No answer touches nothing.
    if (forms::MsgBox("Delete the selected shortcut?", forms::vbYesNo | forms::vbQuestion, kWorkbenchTitle) !=
        forms::vbYes)
        return;
    std::string key;
    if (!vb::ResumeNext([&] { key = SelectedKey(); })) return;
    // Every stored entry of the key goes, wherever it was filed: one left behind would bring the row
    // back the next time the list is built.
    vb::ResumeNext([&] {
        for (const auto& project : Need(Need(oG_).LoadedProjects()).NewEnum()) {
            // The entry is checked again after each removal, so every duplicate under the same key
            // in this project goes.
            const auto shortcuts = project->ListViewItems();
            while (shortcuts->Item(key)) shortcuts->Remove(key);
        }
    });
    // The row goes after the store, by the same key.
    vb::ResumeNext([&] { lvwBench_->ListItems().Remove(key); });
}

void CtlWorkbench::WrapRemoveListItem() {
    // Only the row goes. The stored entries stay, so the next build lists the shortcut again.
    vb::ResumeNext([&] { lvwBench_->ListItems().Remove(SelectedKey()); });
}

void CtlWorkbench::RemoveProjectFromList(const std::string& ProjectName) {
    const std::string separator = Separator();
    // The separator is read once before the scan. Rows whose project part matches by SameName are
    // removed: "Beta/frmMain" goes for "Beta".
    lvwBench_->ListItems().RemoveIf([&](const forms::ListItem& item) {
        std::string project, component, member;
        globals::CMemberPath::ParsePath(item.Key(), project, component, member, separator);
        return vbide::SameName(project, ProjectName);
    });
}

}  // namespace workbench
