/*
 * Implements the command bar. Every accessor first calls CheckAlive, so once the bar is deleted it
 * raises error 91. Make and MakeSubBar build a bar together with its controls collection.
 * CollectEntries flattens the visible, enabled controls into the names a user picks, and Entries,
 * UserPick, EntryControl and ShowPopup all search that list. Delete detaches the bar from its
 * root, and MarkDeleted empties the bar and marks each of its controls deleted.
 */
#include "platform/office/CommandBar.h"

#include <utility>

#include "platform/forms/Control.h"
#include "platform/forms/Interaction.h"
#include "platform/office/BarText.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBarComboBox.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/CommandBars.h"
#include "platform/office/Constants.h"
#include "platform/vb/Error.h"

namespace office {

CommandBar::CommandBar(std::weak_ptr<CommandBars> root, std::string name, long position, bool menuBar,
                       bool temporary, bool builtIn)
    : root_(std::move(root)),
      name_(std::move(name)),
      position_(position),
      menuBar_(menuBar),
      temporary_(temporary),
      builtIn_(builtIn) {}

CommandBar::~CommandBar() = default;

CommandBarPtr CommandBar::Make(const CommandBarsPtr& root, const std::string& name, long position,
                               bool menuBar, bool temporary, bool builtIn) {
    // The constructor is private, so plain new is used. The controls collection is made afterwards
    // because it takes the bar's shared pointer, which does not exist inside the constructor.
    CommandBarPtr bar(new CommandBar(root, name, position, menuBar, temporary, builtIn));
    bar->controls_ = std::make_shared<CommandBarControls>(bar);
    return bar;
}

CommandBarPtr CommandBar::MakeSubBar(const CommandBarsPtr& root, const CommandBarPopupPtr& popup) {
    // A sub-bar has no name of its own, since Name reads the pop-up's caption. subBar_ makes
    // Delete refuse it, so it goes only with its pop-up.
    auto bar = Make(root, "", msoBarPopup, false, false, false);
    bar->popup_ = popup;
    bar->subBar_ = true;
    return bar;
}

void CommandBar::CheckAlive() const {
    if (deleted_) throw vb::Error(vb::kErrObjectRequired);
}

std::string CommandBar::Name() const {
    CheckAlive();
    // Once the pop-up is gone this falls back to name_, which is "" for a sub-bar.
    if (const auto popup = popup_.lock()) return popup->Caption();
    return name_;
}

long CommandBar::Type() const {
    CheckAlive();
    // A pop-up position decides the type ahead of menuBar_.
    if (position_ == msoBarPopup) return msoBarTypePopup;
    return menuBar_ ? msoBarTypeMenuBar : msoBarTypeNormal;
}

bool CommandBar::BuiltIn() const {
    CheckAlive();
    return builtIn_;
}

CommandBarControlsPtr CommandBar::Controls() const {
    CheckAlive();
    return controls_;
}

bool CommandBar::Visible() const {
    CheckAlive();
    return visible_;
}

void CommandBar::Visible(bool visible) {
    CheckAlive();
    if (position_ == msoBarPopup) throw vb::Error(vb::kErrInvalidCall);
    visible_ = visible;
}

long CommandBar::Position() const {
    CheckAlive();
    return position_;
}

void CommandBar::Position(long position) {
    CheckAlive();
    // A pop-up bar cannot be moved. Other bars accept only the inclusive range
    // msoBarLeft..msoBarFloating.
    if (position_ == msoBarPopup || position < msoBarLeft || position > msoBarFloating)
        throw vb::Error(vb::kErrInvalidCall);
    position_ = position;
}

long CommandBar::Top() const {
    CheckAlive();
    return top_;
}

void CommandBar::Top(long top) {
    CheckAlive();
    top_ = top;
}

long CommandBar::Left() const {
    CheckAlive();
    return left_;
}

void CommandBar::Left(long left) {
    CheckAlive();
    left_ = left;
}

long CommandBar::RowIndex() const {
    CheckAlive();
    return rowIndex_;
}

void CommandBar::RowIndex(long rowIndex) {
    CheckAlive();
    if (rowIndex == msoBarRowLast) {
        const auto root = Root();
        // The new row is the one after the last row the root reports for this side, so a last row
        // of 2 gives row 3. When the root is gone the bar gets row 1.
        rowIndex_ = (root ? root->LastRow(position_, this) : 0) + 1;
        return;
    }
    // Apart from msoBarRowLast, negative values are rejected; 0 and above are stored as given.
    if (rowIndex < 0) throw vb::Error(vb::kErrInvalidCall);
    rowIndex_ = rowIndex;
}

long CommandBar::Protection() const {
    CheckAlive();
    return protection_;
}

void CommandBar::Protection(long protection) {
    CheckAlive();
    if (protection < 0 || protection > kAllBarProtection) throw vb::Error(vb::kErrInvalidCall);
    protection_ = protection;
}

void CommandBar::ShowPopup() {
    CheckAlive();
    if (position_ != msoBarPopup) throw vb::Error(vb::kErrInvalidCall);
    // Holds the bar alive through the pick, in case the clicked control's handlers release the
    // last other reference.
    const auto self = shared_from_this();
    std::vector<Entry> entries;
    CollectEntries("", entries);
    if (entries.empty()) return;  // an empty menu does not open
    forms::PopupRequest request;
    request.name = Name();
    for (const auto& e : entries) request.entries.push_back(e.name);
    // Faces and pictures are rendered only when the current render detail is Full.
    request.rendering = RenderBar(*this, false, forms::CurrentRenderDetail() == forms::RenderDetail::Full);
    const std::string answer = forms::CurrentInteraction().ShowPopup(request);
    // An empty answer means the menu was dismissed. An answer that names no entry is reported as
    // an interaction failure, not as a vb error.
    if (answer.empty()) return;
    if (!UserPick(answer))
        throw forms::InteractionFailure("the pop-up menu " + request.name + " has no entry " + answer);
}

void CommandBar::Delete() {
    CheckAlive();
    if (builtIn_ || subBar_) throw vb::Error(vb::kErrInvalidCall);
    const auto self = shared_from_this();
    // The root forgets the bar before it is marked deleted; if the root is already gone, only the
    // marking happens.
    if (const auto root = Root()) root->Forget(*this);
    MarkDeleted();
}

std::vector<std::string> CommandBar::Entries() const {
    CheckAlive();
    std::vector<Entry> entries;
    CollectEntries("", entries);
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    return names;
}

bool CommandBar::UserPick(const std::string& entry) {
    CheckAlive();
    const auto self = shared_from_this();
    std::vector<Entry> entries;
    CollectEntries("", entries);
    for (const auto& e : entries) {
        if (e.name != entry) continue;
        // Only combo-box list items carry a listIndex above 0, so they are chosen by that index;
        // every other entry is clicked.
        if (e.listIndex > 0) return As<CommandBarComboBox>(e.control)->UserChoose(e.listIndex);
        return e.control->UserClick();
    }
    return false;
}

CommandBarControlPtr CommandBar::EntryControl(const std::string& entry) const {
    CheckAlive();
    std::vector<Entry> entries;
    CollectEntries("", entries);
    for (const auto& e : entries) {
        if (e.name == entry) return e.control;
    }
    return nullptr;
}

void CommandBar::CollectEntries(const std::string& prefix, std::vector<Entry>& out) const {
    // Pop-up bars are searched regardless of visible_, because they are never visible. Sub-bars
    // prefix their names, so a Save button in a File pop-up becomes "File > Save".
    if (position_ != msoBarPopup && !visible_) return;  // a hidden toolbar offers nothing to click
    for (const auto& c : controls_->items_) {
        // A hidden or disabled control is skipped, together with everything under it.
        if (!c->Visible() || !c->Enabled()) continue;
        const std::string label = prefix + EntryLabel(*c);
        switch (c->Type()) {
            case msoControlPopup:
                As<CommandBarPopup>(c)->CommandBar()->CollectEntries(label + " > ", out);
                break;
            case msoControlComboBox: {
                const auto combo = As<CommandBarComboBox>(c);
                // Each list item becomes its own entry "Label > item", numbered from 1.
                for (long i = 1; i <= combo->ListCount(); ++i)
                    out.push_back(Entry{label + " > " + combo->List(i), c, i});
                break;
            }
            default:
                out.push_back(Entry{label, c, 0});
                break;
        }
    }
}

void CommandBar::MarkDeleted() {
    deleted_ = true;
    // The items are moved out first, so the collection is already empty while each control is
    // marked deleted. clear() puts the moved-from vector into a definite empty state.
    const auto items = std::move(controls_->items_);
    controls_->items_.clear();
    for (const auto& c : items) c->MarkDeleted();
}

}  // namespace office
