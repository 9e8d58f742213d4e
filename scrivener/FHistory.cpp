/*
 * Lists the active project's back and next navigation history in a tree of project, component and
 * member nodes, and records the node the user picks in the shared global object. On load,
 * FillHistory reads up to ten back and ten next entries into entries_ and hands each one to
 * AddHistoryNode, which splits it by the global path separator. The node for the current position
 * is then selected. A double-click or Enter stores the chosen key and its tag in the globals and
 * unloads the form; Esc unloads it through the hidden cancel button without storing anything.
 */
#include "scrivener/FHistory.h"

#include "globals/CGlobals.h"
#include "globals/CUtility.h"
#include "holdings/HistItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/MarkupLabel.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/win/Screen.h"
#include "scrivener/DialogSupport.h"
#include "shared/DBPanel.h"

namespace scrivener {

FHistory::FHistory() : forms::Form("FHistory") {
    Caption("Quorvane History");
    BorderStyle(forms::vbSizable);
    HelpContextID(dialogs::kHelpHistory);
    forms::StdFont tahoma = Font();
    tahoma.Name("Tahoma");
    Font(tahoma);
    ClientSize(4665, 5310);

    DBPanel1_ = dialogs::AddPanel(*this, "DBPanel1", 0, 15, 4665, 4830);
    tvwHistory_ = Add<forms::TreeView>("tvwHistory", -1, DBPanel1_.get());
    tvwHistory_->Move(15, 15, 4635, 4800);
    DBPanel2_ = dialogs::AddPanel(*this, "DBPanel2", 0, 5040, 4155, 270);
    SHLabel1_ = Add<forms::MarkupLabel>("SHLabel1", -1, DBPanel2_.get());
    SHLabel1_->Caption("<b>Enter</b> or <b>Double-Click</b> = Select    <b>Esc</b> = Cancel");
    SHLabel1_->Move(30, 30, 3975, 225);
    // The Esc key's button: out of sight, it only has to exist for Esc to reach it.
    Command1_ = Add<forms::CommandButton>("Command1");
    Command1_->Caption("Command1");
    Command1_->Cancel(true);
    Command1_->Move(-255, -45, 75, 195);

    events_.push_back(Load.Connect([this] { Form_Load(); }));
    events_.push_back(Resize.Connect([this] { Form_Resize(); }));
    events_.push_back(Unload.Connect([this](int&) { Form_Unload(); }));
    events_.push_back(tvwHistory_->DblClick.Connect([this] { tvwHistory_DblClick(); }));
    events_.push_back(tvwHistory_->KeyPress.Connect([this](int& k) { tvwHistory_KeyPress(k); }));
    events_.push_back(Command1_->Click.Connect([this] { forms::Unload(*this); }));
}

FHistory::~FHistory() = default;

void FHistory::Form_Load() {
    const win::HourglassScope hourglass;
    globals::CUtility::AttachForm(*this);
    // The separator is set before FillHistory so that node keys built from the same separator line
    // up with the tree's own paths.
    vb::ResumeNext([&] { tvwHistory_->PathSeparator(oG_->PathSeparator()); });
    FillHistory();
    const std::string current = oG_ ? oG_->CurrentHistItem() : std::string();
    if (current.empty()) return;
    // The current item can be selected only if a node already carries its key. FillHistory adds
    // that node only next to the first next entry.
    if (const auto node = tvwHistory_->Nodes().TryItem(current)) {
        node->Selected(true);
        node->EnsureVisible();
    }
}

void FHistory::Form_Unload() {
    const win::HourglassScope hourglass;
    globals::CUtility::DetachForm(*this);
}

std::shared_ptr<holdings::HistItems> FHistory::ActiveHistItems() const {
    if (!oG_ || !oG_->VBInstance() || !oG_->LoadedProjects()) return nullptr;
    std::shared_ptr<holdings::HistItems> history;
    vb::ResumeNext([&] {
        const auto project = oG_->VBInstance()->ActiveVBProject();
        if (!project) return;
        const auto state = oG_->LoadedProjects()->ItemFor(*project);
        if (state) history = state->HistItems();
    });
    return history;
}

void FHistory::FillHistory() {
    const win::HourglassScope hourglass;
    tvwHistory_->Nodes().Clear();
    // Slot i holds the i-th back entry and slot i + 10 the i-th next entry. When no history is
    // found, the slots keep whatever they held before.
    for (int i = 0; i < 10; ++i) {
        // Read anew for every slot, as the state store may have no active project at all.
        if (const auto history = ActiveHistItems()) {
            entries_[static_cast<std::size_t>(i)] = history->HistBackItem(i);
            entries_[static_cast<std::size_t>(i + 10)] = history->HistNextItem(i);
        }
    }
    for (int i = 0; i < 20; ++i) {
        const std::string& entry = entries_[static_cast<std::size_t>(i)];
        // A path that is already in the tree, for example the current item repeated in the
        // history, is added only once. It keeps the tag and emphasis of its first occurrence.
        if (entry.empty() || tvwHistory_->Nodes().Exists(entry)) continue;
        if (i < 10) {
            // Back slots 0-4 and next slots 10-11 (the entries nearest the current position) are
            // drawn bold in the highlight colour.
            AddHistoryNode(entry, "Back", i < 5 ? 1 : 0);
            continue;
        }
        // The current position stands just before the nearest next entry, and only with it.
        if (i == 10 && oG_ && !oG_->CurrentHistItem().empty()) AddHistoryNode(oG_->CurrentHistItem(), "", 1);
        AddHistoryNode(entry, "Next", i < 12 ? 1 : 0);
    }
}

// With "/" as separator, "Proj/Mod/Sub1" gives a project node "Proj", a component node keyed
// "Proj/Mod" and a member node keyed by the full path with text "Sub1". "Proj/Mod" alone stops at
// the component node and puts the tag on it.
void FHistory::AddHistoryNode(const std::string& path, const std::string& tag, short emphasis) {
    if (path.empty()) return;
    const win::HourglassScope hourglass;
    const std::string separator = oG_ ? oG_->PathSeparator() : std::string("/");
    std::string project = path, component, member;
    // An empty separator, or a path without one, leaves the whole path as the project name.
    const std::size_t p1 = separator.empty() ? std::string::npos : path.find(separator);
    if (p1 != std::string::npos) {
        project = path.substr(0, p1);
        const std::size_t p2 = path.find(separator, p1 + separator.size());
        if (p2 == std::string::npos) {
            component = path.substr(p1 + separator.size());
        } else {
            component = path.substr(p1 + separator.size(), p2 - p1 - separator.size());
            if (path != project + separator + component) member = path.substr(p2 + separator.size());
        }
    }
    auto& nodes = tvwHistory_->Nodes();
    if (!nodes.Exists(project)) {
        const auto node = nodes.Add({}, -1, project, project);
        node->Selected(true);
        node->Expanded(true);
    }
    const std::string componentKey = project + separator + component;
    if (!nodes.Exists(componentKey)) {
        // Sorted is set on the parent after each child is added, so components stay ordered as
        // they arrive.
        const auto node = nodes.Add(project, forms::tvwChild, componentKey, component);
        nodes.Item(project)->Sorted(true);
        node->Expanded(true);
    }
    if (member.empty()) {
        nodes.Item(componentKey)->Tag(tag);
        return;
    }
    // A member that is already present keeps the tag and look from its first add.
    if (nodes.Exists(path)) return;
    const auto node = nodes.Add(componentKey, forms::tvwChild, path, member);
    if (emphasis == 1) {
        node->Bold(true);
        node->ForeColor(kEmphasisColor);
    }
    nodes.Item(componentKey)->Sorted(true);
    node->Tag(tag);
}

void FHistory::tvwHistory_DblClick() {
    if (tvwHistory_->Nodes().Count() == 0) return;
    const auto node = tvwHistory_->SelectedItem();
    if (!node || !oG_) return;
    // A project node alone names nowhere to go.
    const std::string& separator = oG_->PathSeparator();
    // Only component and member keys hold the separator. A component node that was never an entry
    // of its own passes an empty tag.
    if (separator.empty() || node->Key().find(separator) == std::string::npos) return;
    oG_->SetSelectedHistObject(node->Key());
    oG_->SetSelectedHistType(node->Tag());
    forms::Unload(*this);
}

void FHistory::tvwHistory_KeyPress(int& KeyAscii) {
    // Enter arrives as a carriage return and is handled exactly like a double-click.
    if (KeyAscii == '\r') tvwHistory_DblClick();
}

void FHistory::Form_Resize() {
    // The tree's panel fills the form less fixed margins. DBPanel1_Resize is called directly so
    // the tree follows the panel, and the hint label's width follows DBPanel2.
    dialogs::MoveIfFits(*DBPanel1_, 15, 30, Width() - 135, Height() - 735);
    DBPanel1_Resize();
    dialogs::MoveIfFits(*DBPanel2_, 15, Height() - 680, Width() - 135, DBPanel2_->Height());
    dialogs::MoveIfFits(*SHLabel1_, SHLabel1_->Left(), SHLabel1_->Top(), DBPanel2_->Width() - 45, SHLabel1_->Height());
}

void FHistory::DBPanel1_Resize() {
    dialogs::MoveIfFits(*tvwHistory_, 15, 15, DBPanel1_->Width() - 45, DBPanel1_->Height() - 45);
}

}  // namespace scrivener
