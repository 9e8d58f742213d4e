/*
 * Keeps the ordered list of bars and the registry of built-in commands. AddBar names, checks and
 * places each new bar: floating bars go to a fixed spot, and docked bars get the next row on their
 * side. FindControl searches the bars in order, going into each pop-up's sub-bar. EndSession
 * deletes temporary bars outright and removes temporary controls from the rest. ExportLayout and
 * ImportLayout copy the name, position, visibility, offsets and row of lasting non-pop-up bars out
 * and back.
 */
#include "platform/office/CommandBars.h"

#include <algorithm>
#include <utility>

#include "platform/office/BuiltInCommand.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace office {

namespace {

// The height of a docked row and where a new floating bar appears, in pixels.
constexpr long kRowHeight = 26;
// Every new floating bar starts at this same spot, so several new floating bars overlap until they
// are moved.
constexpr long kFloatingTop = 150;
constexpr long kFloatingLeft = 150;

// Both names are lowercased, so "Standard" and "STANDARD" name the same bar.
bool SameName(const std::string& a, const std::string& b) {
    return vb::LCase(a) == vb::LCase(b);
}

// The search is depth-first: each control is tested, then, if it is a pop-up, its sub-bar is
// searched before the next sibling. A criterion that is not given matches anything, so with none
// given the first control is returned.
CommandBarControlPtr FindIn(const CommandBar& bar, const std::optional<long>& type,
                            const std::optional<long>& id, const std::optional<std::string>& tag) {
    for (const auto& c : *bar.Controls()) {
        if ((!type || c->Type() == *type) && (!id || c->Id() == *id) && (!tag || c->Tag() == *tag)) return c;
        if (const auto popup = std::dynamic_pointer_cast<CommandBarPopup>(c)) {
            if (auto found = FindIn(*popup->CommandBar(), type, id, tag)) return found;
        }
    }
    return nullptr;
}

// Deletes the temporary controls of a bar, and those inside its pop-ups that stay.
void DropTemporaryControls(const CommandBar& bar) {
    // This loop walks a copy of the controls, because Delete erases from the bar's own vector.
    const std::vector<CommandBarControlPtr> controls(bar.Controls()->begin(), bar.Controls()->end());
    for (const auto& c : controls) {
        // A temporary pop-up is deleted whole; a lasting pop-up is searched for temporary controls
        // inside it.
        if (c->Temporary()) {
            c->Delete();
        } else if (const auto popup = std::dynamic_pointer_cast<CommandBarPopup>(c)) {
            DropTemporaryControls(*popup->CommandBar());
        }
    }
}

}  // namespace

CommandBarsPtr CommandBars::Create() {
    return CommandBarsPtr(new CommandBars());
}

// Each remaining bar is marked deleted, so its holders get error 91 from then on.
CommandBars::~CommandBars() {
    // Holders of a bar must see it gone once the bars themselves are.
    for (const auto& bar : bars_) bar->MarkDeleted();
}

CommandBarPtr CommandBars::Item(long index) const {
    if (index < 1 || index > Count()) throw vb::Error(vb::kErrInvalidCall);
    return bars_[static_cast<std::size_t>(index - 1)];
}

CommandBarPtr CommandBars::Item(const std::string& name) const {
    if (auto bar = Find(name)) return bar;
    throw vb::Error(vb::kErrInvalidCall);
}

CommandBarPtr CommandBars::Find(const std::string& name) const noexcept {
    for (const auto& bar : bars_) {
        if (SameName(bar->name_, name)) return bar;
    }
    return nullptr;
}

CommandBarPtr CommandBars::Add(const std::string& name, long position, bool menuBar, bool temporary) {
    return AddBar(name, position, menuBar, temporary, false);
}

CommandBarPtr CommandBars::AddBuiltIn(const std::string& name, long position, bool menuBar) {
    return AddBar(name, position, menuBar, false, true);
}

CommandBarPtr CommandBars::AddBar(const std::string& name, long position, bool menuBar, bool temporary,
                                  bool builtIn) {
    // Any position outside msoBarLeft..msoBarPopup raises error 5.
    if (position < msoBarLeft || position > msoBarPopup) throw vb::Error(vb::kErrInvalidCall);
    std::string barName = name;
    // An empty name takes the first free "CustomN": if Custom1 is taken, the bar becomes Custom2.
    // The comparison ignores case, so "custom1" also counts as taken.
    for (int n = 1; barName.empty(); ++n) {
        const std::string candidate = "Custom" + std::to_string(n);
        if (!Find(candidate)) barName = candidate;
    }
    // Only a name given by the caller can fail here, because a generated name has already been
    // checked as free.
    if (Find(barName)) throw vb::Error(vb::kErrInvalidCall);
    // shared_from_this requires this collection to be owned by a shared_ptr, which Create ensures.
    auto bar = CommandBar::Make(shared_from_this(), barName, position, menuBar, temporary, builtIn);
    // Where the host puts a new bar: docked bars in a row of their own after the others of that side.
    if (position == msoBarFloating) {
        bar->top_ = kFloatingTop;
        bar->left_ = kFloatingLeft;
    } else if (position != msoBarPopup) {
        // The new bar takes the row after the last one on its side. With top rows 1 and 2 taken,
        // it gets row 3 and a top of 2 × 26 = 52; the left and right sides use left_ instead.
        // Pop-up bars get no row or offset.
        bar->rowIndex_ = LastRow(position, nullptr) + 1;
        const long offset = (bar->rowIndex_ - 1) * kRowHeight;
        if (position == msoBarTop || position == msoBarBottom)
            bar->top_ = offset;
        else
            bar->left_ = offset;
    }
    bars_.push_back(bar);
    return bar;
}

long CommandBars::LastRow(long position, const CommandBar* except) const {
    long last = 0;
    for (const auto& bar : bars_) {
        if (bar.get() != except && bar->position_ == position) last = std::max(last, bar->rowIndex_);
    }
    return last;
}

void CommandBars::Forget(const CommandBar& bar) {
    // This only drops the bar from the list; marking it deleted is left to the caller.
    std::erase_if(bars_, [&](const auto& b) { return b.get() == &bar; });
}

CommandBarControlPtr CommandBars::FindControl(std::optional<long> type, std::optional<long> id,
                                              std::optional<std::string> tag) const {
    for (const auto& bar : bars_) {
        if (auto found = FindIn(*bar, type, id, tag)) return found;
    }
    return nullptr;
}

BuiltInCommandPtr CommandBars::RegisterCommand(long id, const std::string& caption, long faceId,
                                               std::function<void()> action) {
    // Identifiers up to and including kCustomControlId are refused, and so are identifiers already
    // registered.
    if (id <= kCustomControlId || Command(id)) throw vb::Error(vb::kErrInvalidCall);
    auto command = std::make_shared<BuiltInCommand>(id, caption, faceId, std::move(action));
    commands_.push_back(command);
    return command;
}

BuiltInCommandPtr CommandBars::Command(long id) const {
    for (const auto& c : commands_) {
        if (c->Id() == id) return c;
    }
    return nullptr;
}

void CommandBars::EndSession() {
    // The loop walks a copy, so it stays valid even if deleting a bar takes it out of bars_.
    const std::vector<CommandBarPtr> bars = bars_;
    for (const auto& bar : bars) {
        if (bar->Temporary())
            bar->Delete();
        else
            DropTemporaryControls(*bar);
    }
}

std::vector<BarLayout> CommandBars::ExportLayout() const {
    std::vector<BarLayout> layout;
    for (const auto& bar : bars_) {
        // Temporary bars and pop-up bars are skipped, so the export holds only lasting toolbars
        // and menu bars.
        if (bar->temporary_ || bar->position_ == msoBarPopup) continue;
        layout.push_back(
            BarLayout{bar->name_, bar->position_, bar->visible_, bar->top_, bar->left_, bar->rowIndex_});
    }
    return layout;
}

void CommandBars::ImportLayout(const std::vector<BarLayout>& layout) {
    for (const auto& entry : layout) {
        const auto bar = Find(entry.name);
        // Unknown names, pop-up bars, and positions outside msoBarLeft..msoBarFloating are
        // skipped. An entry cannot turn a bar into a pop-up.
        if (!bar || bar->position_ == msoBarPopup) continue;
        if (entry.position < msoBarLeft || entry.position > msoBarFloating) continue;
        bar->position_ = entry.position;
        bar->visible_ = entry.visible;
        bar->top_ = entry.top;
        bar->left_ = entry.left;
        // The row and offsets are applied as given, without being checked against the other bars
        // on that side.
        bar->rowIndex_ = entry.rowIndex;
    }
}

}  // namespace office
