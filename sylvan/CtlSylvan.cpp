/*
 * Builds the project explorer control: a tree of projects, components and members, a toolbar frame
 * with history back and next, refresh and sync buttons, and a bottom strip holding a status bar
 * and a progress bar. The constructor creates the child controls, sets their design properties and
 * connects their events to the handler methods; events_ keeps every connection until the
 * destructor clears it, after first setting the shared alive_ flag to false. A 250 ms timer polls
 * the IDE: it adds a pending project, selects the active project's node, bolds the startup project
 * and refreshes the buttons through SetButtons. Expanding a node scans its project or component
 * through the explorer object reached through oG_. Calls into the IDE and oG_ are each wrapped in
 * their own vb::ResumeNext block.
 */
#include "sylvan/CtlSylvan.h"

#include "contracts/CSylvan.h"
#include "contracts/Scrivener.h"
#include "globals/CGlobals.h"
#include "globals/CUtility.h"
#include "globals/ProjectResolver.h"
#include "holdings/HistItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "platform/forms/Interaction.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Desktop.h"
#include "platform/win/Types.h"
#include "sylvan/CSylvan.h"
#include "sylvan/NodeImages.h"

namespace sylvan {

namespace {

// Application name under which the registry settings are read.
constexpr const char* kApp = "Quorvane";
// Design height of the toolbar frame; the tree's layout in UserControl_Resize assumes a frame of
// about this height.
constexpr long kFrameHeight = 510;
constexpr long kBottomHeight = 240;
// Number of drop-down entries created for each of the back and next buttons, and the most history
// items a drop-down shows.
constexpr int kMenuEntries = 15;

using vb::Need;

}  // namespace

CtlSylvan::CtlSylvan() : forms::UserControl("CtlSylvan") {
    // The tree first: it is what takes the focus when the control gets it.
    tvwExplore_ = Add<forms::TreeView>("tvwExplore");
    // Frame1_ is the parent of DBPanel2_ and of all three toolbars, so hiding the frame hides the
    // whole toolbar row.
    Frame1_ = Add<forms::Frame>("Frame1");
    DBPanel2_ = Add<shared::DBPanel>("DBPanel2", -1, Frame1_.get());
    imgToolbar_ = Add<forms::ImageList>("imgToolbar");
    tbrMain_ = Add<forms::Toolbar>("tbrMain", -1, Frame1_.get());
    tbrMainX_ = Add<forms::Toolbar>("tbrMainX", -1, Frame1_.get());
    tbrMainXX_ = Add<forms::Toolbar>("tbrMainXX", -1, Frame1_.get());
    DBPanel1_ = Add<shared::DBPanel>("DBPanel1");
    imgNodes_ = Add<forms::ImageList>("imgNodes");
    pbBottom_ = Add<forms::PictureBox>("pbBottom");
    // Both status bars and the progress bar are children of pbBottom_, so they move with the
    // bottom strip.
    sbrMain_ = Add<forms::StatusBar>("sbrMain", -1, pbBottom_.get());
    sbrPB_ = Add<forms::StatusBar>("sbrPB", -1, pbBottom_.get());
    pbrMain_ = Add<forms::ProgressBar>("pbrMain", -1, pbBottom_.get());
    tmrMain_ = Add<forms::Timer>("tmrMain");
    dlgSaveAs_ = Add<forms::CommonDialog>("dlgSaveAs");

    // Design settings.
    Frame1_->Move(0, -75, 4500, kFrameHeight);
    Frame1_->BorderStyle(0);
    DBPanel2_->Move(0, 90, 4500, 390);
    DBPanel2_->BorderType(shared::dbBorderRaised);
    DBPanel2_->BackStyle(1);
    DBPanel2_->TabStop(false);
    DBPanel1_->BorderType(shared::dbBorderSunken);
    DBPanel1_->BackStyle(1);
    DBPanel1_->TabStop(false);

    // The toolbar buttons below refer to these images by these same keys.
    for (const char* key : {"imgBack", "imgNext", "imgRefresh", "imgSync"}) {
        imgToolbar_->ListImages().Add(0, key, std::make_shared<win::Picture>(key));
    }
    LoadNodeImages(*imgNodes_);

    tbrMain_->Move(30, 120, 1110, 330);
    tbrMain_->ImageList(imgToolbar_);
    // Back and next are drop-down buttons with kMenuEntries empty entries each, keyed mnuB0 to
    // mnuB14 and mnuN0 to mnuN14; tbrMain_ButtonDropDown fills them when a list is opened.
    auto back = tbrMain_->AddButton(0, "btnBack", "", forms::tbrDropdown, "imgBack");
    back->ToolTipText("Activates previous position/context");
    auto next = tbrMain_->AddButton(0, "btnNext", "", forms::tbrDropdown, "imgNext");
    next->ToolTipText("Activates next position/context");
    for (int i = 0; i < kMenuEntries; ++i) {
        back->AddButtonMenu(0, "mnuB" + std::to_string(i), "");
        next->AddButtonMenu(0, "mnuN" + std::to_string(i), "");
    }
    // The three toolbars sit side by side in the frame: main from 30, refresh from 1110, sync from
    // 2325.
    tbrMainX_->Move(1110, 120, 1185, 330);
    tbrMainX_->ImageList(imgToolbar_);
    tbrMainX_->AddButton(0, "", "", forms::tbrSeparator);
    tbrMainX_->AddButton(0, "btnRefresh", "Refresh", forms::tbrDefault, "imgRefresh")
        ->ToolTipText("Refresh the selected branch");
    tbrMainX_->AddButton(0, "", "", forms::tbrSeparator);
    tbrMainXX_->Move(2325, 120, 345, 330);
    tbrMainXX_->ImageList(imgToolbar_);
    tbrMainXX_->AddButton(0, "btnSync", "", forms::tbrDefault, "imgSync")
        ->ToolTipText("Synchronize the project tree with the code window");
    // Nothing to go back or forward to, and no code window, until the state says otherwise: a
    // button enabled before the first tick would offer what is not there.
    for (const auto& button : {back, next, tbrMainXX_->Buttons("btnSync")}) button->Enabled(false);

    // Node keys are paths joined by this separator, such as project/component/member;
    // UserControl_Show hands the same separator to oG_, and Synchronize builds its target keys
    // with it.
    tvwExplore_->ImageList(imgNodes_);
    tvwExplore_->PathSeparator("/");
    // Labels are edited only when code asks for it, so a click on a selected node does not start
    // editing; with HideSelection off, the selection stays visible while the tree lacks the focus.
    tvwExplore_->LabelEdit(forms::tvwManual);
    tvwExplore_->HideSelection(false);
    tvwExplore_->Font().Name("Tahoma");
    tvwExplore_->Font().Size(8.25f);

    pbBottom_->BorderStyle(0);
    pbBottom_->Move(0, 0, 4500, kBottomHeight);
    // sbrMain_ shows simple text; sbrPB_ has one panel and lies behind the progress bar as its
    // frame; pbBottom_Resize sets their final widths.
    sbrMain_->Move(0, -30, 1200, 270);
    sbrMain_->Style(forms::sbrSimple);
    sbrMain_->SimpleText("Ready.");
    sbrMain_->Font().Name("Tahoma");
    sbrMain_->Font().Size(8.25f);
    sbrPB_->Move(0, -30, 1200, 270);
    sbrPB_->AddPanel();
    pbrMain_->Move(0, 15, 1200, 195);
    // The poller runs from construction; UserControl_Hide stops it and UserControl_Show starts it
    // again.
    tmrMain_->Interval(250);
    tmrMain_->Enabled(true);

    // Each connection is kept so that the destructor can drop all of them at once.
    events_.push_back(Initialize.Connect([this] { UserControl_Initialize(); }));
    events_.push_back(Resize.Connect([this] { UserControl_Resize(); }));
    events_.push_back(Show.Connect([this] { UserControl_Show(); }));
    events_.push_back(Hide.Connect([this] { UserControl_Hide(); }));
    events_.push_back(tvwExplore_->Expand.Connect([this](forms::NodePtr n) { tvwExplore_Expand(n); }));
    events_.push_back(tvwExplore_->NodeClick.Connect([this](forms::NodePtr n) { tvwExplore_NodeClick(n); }));
    events_.push_back(tvwExplore_->Click.Connect([this] { tvwExplore_Click(); }));
    // The mouse-down button is stored for tvwExplore_Click, which reacts only to the right button;
    // the last mouse position is stored, rounded, for the hit test on a double-click.
    events_.push_back(tvwExplore_->MouseDown.Connect([this](int button, int, float, float) { lastButton_ = button; }));
    events_.push_back(tvwExplore_->MouseMove.Connect([this](int, int, float x, float y) {
        lastX_ = std::lround(x);
        lastY_ = std::lround(y);
    }));
    events_.push_back(tvwExplore_->KeyDown.Connect([this](int& k, int& s) { tvwExplore_KeyDown(k, s); }));
    events_.push_back(tvwExplore_->KeyPress.Connect([this](int& k) { tvwExplore_KeyPress(k); }));
    // A repaint is all the focus and collapse handlers do; the focus of a panel or the toolbar strip
    // goes on to the tree.
    for (forms::Control* c : {static_cast<forms::Control*>(DBPanel1_.get()), static_cast<forms::Control*>(DBPanel2_.get())}) {
        events_.push_back(c->GotFocus.Connect([this] { vb::ResumeNext([&] { tvwExplore_->SetFocus(); }); }));
    }
    events_.push_back(Frame1_->MouseDown.Connect([this](int, int, float, float) { vb::ResumeNext([&] { tvwExplore_->SetFocus(); }); }));
    // The hook reports window messages of the tree; UserControl_Show arms it for left-button
    // double-clicks only.
    events_.push_back(msghkTreeView_.Message.Connect(
        [this](long m, win::WPARAM, win::LPARAM, win::LRESULT& r) { msghkTreeView_Message(m, r); }));
    events_.push_back(tbrMain_->ButtonClick.Connect([this](forms::ButtonPtr b) { tbrMain_ButtonClick(b); }));
    events_.push_back(tbrMain_->ButtonDropDown.Connect([this](forms::ButtonPtr b) { tbrMain_ButtonDropDown(b); }));
    events_.push_back(
        tbrMain_->ButtonMenuClick.Connect([this](forms::ButtonMenuPtr m) { tbrMain_ButtonMenuClick(m); }));
    events_.push_back(tbrMainX_->ButtonClick.Connect([this](forms::ButtonPtr b) { tbrMainX_ButtonClick(b); }));
    events_.push_back(tbrMainXX_->ButtonClick.Connect([this](forms::ButtonPtr b) { tbrMainXX_ButtonClick(b); }));
    events_.push_back(tmrMain_->Tick.Connect([this] { tmrMain_Timer(); }));
}

// alive_ is set to false before the connections go, so that a tmrMain_Timer still waiting in
// DoEvents finds gone() true and returns without touching members.
CtlSylvan::~CtlSylvan() {
    *alive_ = false;
    events_.clear();
}

// --- Creation, layout, showing ---

void CtlSylvan::UserControl_Initialize() {
    // The Underscore setting defaults to "1"; fUnderscore_ is true only when its value is exactly
    // 1.
    win::Screen().MousePointer(win::vbHourglass);
    vb::ResumeNext([&] {
        fUnderscore_ = vb::Val(registry::GetSetting(kApp, "Startup", "Underscore", "1")) == 1;
    });
    // Toolbar visibility comes from the registry and defaults to shown.
    vb::ResumeNext([&] { ToolbarVisibility(vb::CBool(registry::GetSetting(kApp, "Settings", "ToolbarVisible", "True"))); });
    win::Screen().MousePointer(win::vbDefault);
}

// Shows or hides the toolbar frame and lays the control out again; UserControl_Resize places the
// tree by ToolbarVisibleSetting.
void CtlSylvan::ToolbarVisibility(bool fVisible) {
    Frame1_->Visible(fVisible);
    UserControl_Resize();
}

// Returns false when the setting cannot be read; when it is absent it reads "True", so the default
// is true.
bool CtlSylvan::ToolbarVisibleSetting() const {
    bool visible = false;
    vb::ResumeNext([&] { visible = vb::CBool(registry::GetSetting(kApp, "Settings", "ToolbarVisible", "True")); });
    return visible;
}

// Both cases end the tree at the same place: with a 510-high frame and sh = 6000, shown gives top
// 450 and height 6000 - 510 - 240 = 5250, hidden gives top 15 and height 6000 - 510 + 195 = 5685,
// and either way the tree's bottom is at 5700, above the strip at 5760.
void CtlSylvan::UserControl_Resize() {
    vb::ResumeNext([&] { Frame1_->Width(Width()); });
    vb::ResumeNext([&] { DBPanel2_->Width(Width()); });
    const long sw = ScaleWidth();
    const long sh = ScaleHeight();
    if (ToolbarVisibleSetting()) {
        vb::ResumeNext([&] { tvwExplore_->Move(15, 450, sw - 45, sh - Frame1_->Height() - 240); });
    } else {
        vb::ResumeNext([&] { tvwExplore_->Move(15, 15, sw - 45, sh - Frame1_->Height() + 195); });
    }
    vb::ResumeNext([&] {
        // DBPanel1_ frames the tree as a sunken border, starting 15 twips above and to the left of
        // it and ending 30 twips beyond its right and bottom edges.
        DBPanel1_->Move(tvwExplore_->Left() - 15, tvwExplore_->Top() - 15, tvwExplore_->Width() + 45,
                        tvwExplore_->Height() + 45);
    });
    // The bottom strip is aligned to the control's bottom edge.
    vb::ResumeNext([&] { pbBottom_->Move(0, std::max(0L, sh - kBottomHeight), sw, kBottomHeight); });
    // The bottom strip's children are laid out here directly, after the strip has its new width.
    pbBottom_Resize();
}

// With a strip 4500 wide and sbrMain_ at left 0: the progress bar starts at 1260 with width 4500 -
// 1200 - 90 = 3210, and sbrPB_ starts at 1245 with width 3270, just around it.
void CtlSylvan::pbBottom_Resize() {
    vb::ResumeNext([&] { sbrMain_->Width(1200); });
    vb::ResumeNext([&] { pbrMain_->Left(sbrMain_->Left() + sbrMain_->Width() + 60); });
    vb::ResumeNext([&] { pbrMain_->Width(pbBottom_->Width() - sbrMain_->Width() - 90); });
    vb::ResumeNext([&] { sbrPB_->Width(pbrMain_->Width() + 60); });
    vb::ResumeNext([&] { sbrPB_->Left(pbrMain_->Left() - 15); });
}

void CtlSylvan::UserControl_Show() {
    win::Screen().MousePointer(win::vbHourglass);
    UserControl_Resize();
    tvwExplore_->Refresh();
    // oG_ gets the tree's separator so that keys built elsewhere match the keys of the nodes.
    vb::ResumeNext([&] { Need(oG_).SetPathSeparator(tvwExplore_->PathSeparator()); });
    vb::ResumeNext([&] {
        // The hook is detached first, set to catch WM_LBUTTONDBLCLK, and only then attached to the
        // tree's window handle.
        msghkTreeView_.hWnd(0);
        msghkTreeView_.MessageNumber(0, win::WM_LBUTTONDBLCLK);
        msghkTreeView_.PassOn(0, 0);
        msghkTreeView_.hWnd(tvwExplore_->hWnd());
    });
    Refresh();
    // The buttons are right as soon as the window shows, not only from the poller's first tick.
    SetButtons();
    // Hiding stopped the poller; without this the buttons would stay as they were and a pending
    // project would never be added once the window is shown again.
    tmrMain_->Enabled(true);
    win::Screen().MousePointer(win::vbDefault);
}

void CtlSylvan::UserControl_Hide() { tmrMain_->Enabled(false); }

// --- The tree ---

void CtlSylvan::ScanIDE() {
    vb::ResumeNext([&] {
        // A separator already set in oG_ is kept; only an empty one takes the tree's.
        if (Need(oG_).PathSeparator().empty()) oG_->SetPathSeparator(tvwExplore_->PathSeparator());
    });
    std::vector<vbide::VBProjectPtr> projects;
    // The project list is copied first, so that each AddProject below runs in its own block and a
    // failing project does not stop the ones after it.
    vb::ResumeNext([&] {
        const auto all = Need(Need(oG_).VBInstance()).VBProjects();
        projects.assign(all->begin(), all->end());
    });
    for (const auto& project : projects) {
        vb::ResumeNext([&] { Need(oG_->Explorer()).AddProject(project); });
    }
    SelectFirstNode();
    fIDEScanned_ = true;
    // The projects' histories are loaded by now; the window may have been shown before they were.
    SetButtons();
}

void CtlSylvan::SelectFirstNode() {
    auto& nodes = tvwExplore_->Nodes();
    // Nodes are indexed from 1; an empty tree, or a first node without children, leaves the
    // selection unchanged.
    if (nodes.Count() < 1) return;
    const auto first = nodes.Item(1L);
    if (first->Children() < 1) return;
    first->Selected(true);
    // Expanding in code raises no event: fill the node as the user's expansion would.
    first->Expanded(true);
    tvwExplore_Expand(first);
    tvwExplore_NodeClick(first);
}

bool CtlSylvan::NodeExists(const std::string& NodeKey) const { return tvwExplore_->Nodes().Exists(NodeKey); }

// Scans lazily: level 1 is a project node and its project is scanned by the node's text; level 3
// is a component node, whose project is the grandparent's text; any other level scans nothing.
void CtlSylvan::tvwExplore_Expand(const forms::NodePtr& Node) {
    win::HourglassScope hourglass;
    vb::ResumeNext([&] {
        auto& explorer = Need(Need(oG_).Explorer());
        const short level = explorer.GetLevel(Node);
        if (level == 1) {
            explorer.ScanProject(globals::ProjectResolver::Shown(*oG_, Node->Text()));
        } else if (level == 3) {
            const auto project = globals::ProjectResolver::Shown(*oG_, Need(Need(Node->Parent()).Parent()).Text());
            explorer.ScanComponent(project->VBComponents()->Item(Node->Text()));
        }
    });
    tvwExplore_->Refresh();
}

void CtlSylvan::tvwExplore_NodeClick(const forms::NodePtr& Node) {
    vb::ResumeNext([&] {
        auto& explorer = Need(Need(oG_).Explorer());
        auto node = Node;
        while (explorer.GetLevel(node) > 1) node = Need(node).Parent();
        auto& vbe = Need(oG_->VBInstance());
        const auto project = globals::ProjectResolver::Shown(*oG_, Need(node).Text());
        const auto active = vbe.ActiveVBProject();
        if (project != active) vbe.SetActiveVBProject(project);  // the very project: a copy may share its name
    });
}

void CtlSylvan::tvwExplore_Click() {
    if (lastButton_ != win::vbRightButton) return;
    // The drop-highlighted node is the one under the right click; without one the selected node is
    // used, and the event may then be raised with no node at all.
    std::shared_ptr<forms::Node> node = tvwExplore_->DropHighlight();
    if (node) {
        node->Selected(true);
        // As a left click does: the node's project becomes the active one, so that the menu's
        // commands act on the project of the node clicked.
        tvwExplore_NodeClick(node);
    } else {
        node = tvwExplore_->SelectedItem();
    }
    MenuPopupAsked.Raise(node);
}

// Ctrl+K or Ctrl+keypad plus shows the history; Ctrl+M or Ctrl+keypad minus is swallowed with no
// action. Zeroing KeyCode and Shift keeps the tree from handling the key.
void CtlSylvan::tvwExplore_KeyDown(int& KeyCode, int& Shift) {
    // Ctrl alone.  The keypad's plus and minus share their codes with "k" and "m".
    if (Shift != win::vbCtrlMask) return;
    if (KeyCode == 'K' || KeyCode == win::VK_ADD) {
        KeyCode = 0;
        Shift = 0;
        vb::ResumeNext([&] { Need(Need(oG_).Scrivener()).ShowHistory(); });
    } else if (KeyCode == 'M' || KeyCode == win::VK_SUBTRACT) {
        KeyCode = 0;
        Shift = 0;
    }
}

void CtlSylvan::tvwExplore_KeyPress(int& KeyAscii) {
    // Only Enter opens the default view, and setting KeyAscii to 0 swallows it so the tree does
    // not beep or act on it.
    if (KeyAscii != '\r') return;
    win::HourglassScope hourglass;
    vb::ResumeNext([&] { Need(Need(oG_).Explorer()).OpenDefaultView(); });
    KeyAscii = 0;
}

void CtlSylvan::msghkTreeView_Message(long MsgVal, win::LRESULT& lplRetVal) {
    // A double-click opens the default view only when the node under the last mouse position has
    // the same text as the selected node; the return value is set to 0 for every double-click,
    // whether it opened anything or not.
    if (MsgVal != static_cast<long>(win::WM_LBUTTONDBLCLK)) return;
    vb::ResumeNext([&] {
        const auto hit = tvwExplore_->HitTest(static_cast<float>(lastX_), static_cast<float>(lastY_));
        const auto selected = tvwExplore_->SelectedItem();
        if (hit && selected && hit->Text() == selected->Text()) Need(Need(oG_).Explorer()).OpenDefaultView();
    });
    lplRetVal = 0;
}

// --- Toolbars ---

void CtlSylvan::tbrMain_ButtonClick(const forms::ButtonPtr& Button) {
    vb::ResumeNext([&] {
        auto& vbe = Need(Need(oG_).VBInstance());
        // The active project's own history, whose entries mean that project even beside a copy.
        const globals::ProjectResolver::ActingProjectScope acting(*oG_, vbe.ActiveVBProject());
        auto& h = Need(Need(Need(oG_->LoadedProjects()).ItemFor(Need(vbe.ActiveVBProject()))).HistItems());
        if (Button->Key() == "btnBack") {
            // Index 0 is the nearest entry in that direction; an empty string means there is
            // nothing to go to.
            const std::string item = h.HistBackItem(0);
            if (!item.empty()) Need(oG_->Explorer()).OpenHistObject(item, "Back");
        } else if (Button->Key() == "btnNext") {
            const std::string item = h.HistNextItem(0);
            if (!item.empty()) Need(oG_->Explorer()).OpenHistObject(item, "Next");
        }
    });
}

void CtlSylvan::tbrMain_ButtonDropDown(const forms::ButtonPtr& Button) {
    const bool back = Button->Key() == "btnBack";
    // Every entry is hidden first, and the first kMenuEntries also lose their text, so no entry
    // from an earlier, longer history shows.
    for (long i = 1; i <= Button->ButtonMenuCount(); ++i) {
        const auto entry = Button->ButtonMenus(i);
        if (i <= kMenuEntries) entry->Text("");
        entry->Visible(false);
    }
    vb::ResumeNext([&] {
        auto& vbe = Need(Need(oG_).VBInstance());
        auto& h = Need(Need(Need(oG_->LoadedProjects()).ItemFor(Need(vbe.ActiveVBProject()))).HistItems());
        // Fills entries in order and stops at the first empty item; menu indices start at 1, so
        // history item i goes to entry i + 1.
        for (int i = 0; i < kMenuEntries; ++i) {
            const std::string item = back ? h.HistBackItem(i) : h.HistNextItem(i);
            if (item.empty()) break;
            const auto entry = Button->ButtonMenus(static_cast<long>(i + 1));
            entry->Text(item);
            entry->Visible(true);
        }
    });
}

void CtlSylvan::tbrMain_ButtonMenuClick(const forms::ButtonMenuPtr& ButtonMenu) {
    vb::ResumeNext([&] {
        // The parent button's key gives the direction, and the entry's text is the history item to
        // open.
        const std::string key = Need(ButtonMenu->Parent()).Key();
        if (key == "btnBack") Need(Need(oG_).Explorer()).OpenHistObject(ButtonMenu->Text(), "Back");
        if (key == "btnNext") Need(Need(oG_).Explorer()).OpenHistObject(ButtonMenu->Text(), "Next");
    });
}

void CtlSylvan::tbrMainX_ButtonClick(const forms::ButtonPtr& Button) {
    if (Button->Key() != "btnRefresh") return;
    vb::ResumeNext([&] {
        auto& explorer = Need(Need(oG_).Explorer());
        // The selected node's level chooses the refresh: 1 a project, 2 a components list, 3 to 5
        // a component; any other level, or no selection, does nothing.
        switch (explorer.GetLevel(tvwExplore_->SelectedItem())) {
            case 1: explorer.WrapRefreshProject(); break;
            case 2: explorer.WrapRefreshComponents(); break;
            case 3:
            case 4:
            case 5: explorer.WrapRefreshComponent(); break;
            default: break;
        }
    });
}

void CtlSylvan::tbrMainXX_ButtonClick(const forms::ButtonPtr& Button) {
    if (Button->Key() == "btnSync") ClickedSync();
}

// --- Poller and synchronisation ---

void CtlSylvan::CallTimerNow() { tmrMain_Timer(); }

void CtlSylvan::tmrMain_Timer() {
    const std::weak_ptr<bool> alive = alive_;
    const auto gone = [&] { return alive.expired() || !*alive.lock(); };
    // The timer is off while the tick runs, so a tick cannot start again inside DoEvents.
    tmrMain_->Enabled(false);
    win::DoEvents();
    // The messages just processed may have ended the connection, and this control with it.
    if (gone()) return;

    // g is a copy held for the whole tick, so the globals object stays reachable even if oG_
    // changes meanwhile.
    const auto g = oG_;
    vbide::VBEPtr vbe;
    vb::ResumeNext([&] { vbe = Need(g).VBInstance(); });
    auto& nodes = tvwExplore_->Nodes();
    // A tick that finds everything as it is says so, and a long wait may pass over the next ones.
    bool changed = false;

    vb::ResumeNext([&] {
        if (!Need(g).PendingProject().empty()) {
            changed = true;
            Need(g->Explorer()).AddProject(globals::ProjectResolver::Shown(*g, g->PendingProject()));
        }
    });

    vb::ResumeNext([&] {
        std::string part;
        if (const auto selected = tvwExplore_->SelectedItem()) {
            // For a selected key "Proj1/Module1/Foo", part is "Proj1", and the active project's
            // node is reselected only when that differs from its name.
            part = globals::CUtility::GetTextBefore(selected->Key(), tvwExplore_->PathSeparator());
        }
        const auto activeProject = Need(vbe).ActiveVBProject();
        // A copy beside a project of its name has no node: the original's is none of its own.
        if (!globals::ProjectResolver::IsShown(*g, activeProject)) return;
        const std::string active = activeProject->Name();
        // Looked up without raising: the tick runs every 250 ms, also while the tree has no node yet.
        if (active != part) {
            // The project node itself has no separator in its key: it stays selected, quietly.
            if (const auto node = nodes.TryItem(active)) {
                changed = changed || !node->Selected();
                node->Selected(true);
            }
        }
    });

    bool version6 = false;
    // Startup projects are handled only when the version's first character is 6 or more: "6.0"
    // gives 6 and qualifies, "5.0" gives 5 and does not.
    vb::ResumeNext([&] { version6 = vb::Val(Need(vbe).Version().substr(0, 1)) >= 6; });
    if (version6) {
        vb::ResumeNext([&] {
            const auto projects = vbe->VBProjects();
            if (projects->Count() >= 1) {
                const std::string start = Need(projects->StartProject()).Name();
                // Records the IDE's start project in oG_ whenever it differs from the stored name,
                // and counts that as a change.
                if (start != Need(g).StartupProject()) {
                    changed = true;
                    g->SetStartupProject(start);
                }
            }
        });
        vb::ResumeNext([&] {
            const std::string start = Need(g).StartupProject();
            if (start.empty()) return;
            const auto startNode = nodes.TryItem(start);
            // When the startup node is already bold nothing is done; otherwise bold is cleared
            // from every project node and set on the startup node alone.
            if (startNode && startNode->Bold()) return;
            for (const auto& p : *vbe->VBProjects()) {
                if (const auto n = nodes.TryItem(p->Name())) {
                    changed = changed || n->Bold();
                    n->Bold(false);
                }
            }
            if (startNode) {
                changed = true;
                startNode->Bold(true);
            }
        });
    }

    // Button states that changed also count as activity for this tick.
    if (SetButtons()) changed = true;

    win::DoEvents();
    if (gone()) return;
    tmrMain_->Enabled(true);
    // A tick that changed nothing calls Quiet on the timer.
    if (!changed) tmrMain_->Quiet();
}

// Sets the four buttons from the IDE's state and returns true when any of them changed; the poller
// uses this to decide whether the tick did anything.
bool CtlSylvan::SetButtons() {
    const auto g = oG_;
    vbide::VBEPtr vbe;
    vb::ResumeNext([&] { vbe = Need(g).VBInstance(); });
    std::shared_ptr<holdings::HistItems> history;
    vb::ResumeNext([&] {
        // The history belongs to the active project's entry in LoadedProjects; when any link is
        // missing it stays empty and back and next are disabled.
        history = Need(Need(Need(g).LoadedProjects()).ItemFor(Need(Need(vbe).ActiveVBProject()))).HistItems();
    });
    bool changed = false;
    // Enabled is written only when it differs, so a tick that finds every button as it is reports
    // no change.
    const auto sync = [&changed](forms::Button& button, bool enabled) {
        if (button.Enabled() == enabled) return;
        changed = true;
        button.Enabled(enabled);
    };
    std::string back, next;
    if (history) {
        vb::ResumeNext([&] { back = history->HistBackItem(0); });
        vb::ResumeNext([&] { next = history->HistNextItem(0); });
    }
    sync(*tbrMain_->Buttons("btnBack"), !back.empty());
    sync(*tbrMain_->Buttons("btnNext"), !next.empty());
    sync(*tbrMainXX_->Buttons("btnSync"), g && g->CodeWindowActive());
    long projectCount = 0;
    // A count that cannot be read stays 0, which disables refresh.
    vb::ResumeNext([&] { projectCount = Need(vbe).VBProjects()->Count(); });
    sync(*tbrMainX_->Buttons("btnRefresh"), projectCount != 0);
    return changed;
}

// Takes the project from the active project, the component from the module in the active code pane
// and the member from the Scrivener, and has the explorer select that node. It stops silently when
// the project or the component is unknown.
void CtlSylvan::ClickedSync() {
    std::string project, component, member;
    vbide::VBProjectPtr copy;
    vb::ResumeNext([&] {
        const auto active = Need(Need(oG_).VBInstance()).ActiveVBProject();
        if (globals::ProjectResolver::IsShown(*oG_, active)) {
            project = active->Name();
        } else {
            copy = active;
        }
    });
    if (copy) {
        // A copy beside a project of its name has no nodes to go to; the original's node is not its place.
        const auto file = [](const vbide::VBProjectPtr& p) {
            // Yields " (path)" for a project with a file name, and an empty string for a missing
            // project or one with no file name.
            return p && !p->FileName().empty() ? " (" + p->FileName() + ")" : std::string();
        };
        vbide::VBProjectPtr shown;
        vb::ResumeNext([&] { shown = globals::ProjectResolver::Shown(*oG_, copy->Name()); });
        forms::MsgBox(copy->Name() + file(copy) + " has no nodes in the project explorer: it is a copy opened " +
                          "beside the project of its name the explorer shows" + file(shown) + ".",
                      forms::vbInformation | forms::vbOKOnly, CSylvan::kMessageTitle);
        return;
    }
    if (project.empty()) return;
    vb::ResumeNext([&] {
        component = Need(Need(Need(Need(oG_->VBInstance()).ActiveCodePane()).CodeModule()).Parent()).Name();
    });
    if (component.empty()) return;
    vb::ResumeNext([&] { member = Need(oG_->Scrivener()).GetMemberName(); });
    vb::ResumeNext([&] { Need(oG_->Explorer()).Synchronize(project, component, member); });
}

// For project "Proj1", component "Module1" and member "Foo" the target key is "Proj1/Module1/Foo";
// with no member it is "Proj1/Module1".
void CtlSylvan::Synchronize(const std::string& sProject, const std::string& sComponent, const std::string& sMember) {
    std::string sep = "/";
    vb::ResumeNext([&] { sep = Need(oG_).PathSeparator(); });
    const std::string target =
        sMember.empty() ? sProject + sep + sComponent : sProject + sep + sComponent + sep + sMember;
    auto& nodes = tvwExplore_->Nodes();
    // A missing node is created by scanning: the project's scan is taken as enough for a component
    // node, and the component is scanned only when a member node is wanted.
    if (!nodes.Exists(target)) {
        vb::ResumeNext([&] {
            auto& explorer = Need(Need(oG_).Explorer());
            const auto project = globals::ProjectResolver::Shown(*oG_, sProject);
            explorer.ScanProject(project);
            if (!sMember.empty()) explorer.ScanComponent(project->VBComponents()->Item(sComponent));
        });
    }
    const auto node = nodes.TryItem(target);
    // When the node still does not exist after scanning, nothing is selected and the active
    // project is not changed.
    if (!node) return;
    vb::ResumeNext([&] {
        auto& vbe = Need(Need(oG_).VBInstance());
        // The project becomes active before its node is selected, then the node is scrolled into
        // view.
        vbe.SetActiveVBProject(globals::ProjectResolver::Shown(*oG_, sProject));
    });
    node->Selected(true);
    node->EnsureVisible();
}

}  // namespace sylvan
