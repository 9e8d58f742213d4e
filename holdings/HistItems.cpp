/*
 * Keeps the back and next histories as two lists of parallel arrays, each slot a member path with
 * its line and column. The public accessors check the index and pass one of the two lists to a
 * shared set of routines, so back and next behave alike. Insert and Cleanup ask Exists, which
 * looks the path up in the parent project while it lives, else through the globals; with no
 * globals set, every checked insert turns into a removal.
 */
#include "holdings/HistItems.h"

#include "globals/CGlobals.h"
#include "globals/CMemberPath.h"
#include "holdings/LoadedProject.h"
#include "platform/vbide/lang/IdeText.h"

namespace holdings {

namespace {

bool InRange(int i) { return i >= 0 && i < HistItems::kSlots; }
std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The slot holding the path (names compare without letter case); kSlots when none does.
template <class Keys>
int SlotOf(const Keys& keys, const std::string& path) {
    // Only the first match is found, so a duplicate written through a slot setter further down
    // stays unseen.
    int k = 0;
    while (k < HistItems::kSlots && !vbide::SameName(keys[At(k)], path)) ++k;
    return k;
}

}  // namespace

std::string HistItems::HistBackItem(int Index) const { return InRange(Index) ? back_.key[At(Index)] : ""; }
void HistItems::SetHistBackItem(int Index, const std::string& v) {
    if (InRange(Index)) back_.key[At(Index)] = v;
}
std::string HistItems::HistNextItem(int Index) const { return InRange(Index) ? next_.key[At(Index)] : ""; }
void HistItems::SetHistNextItem(int Index, const std::string& v) {
    if (InRange(Index)) next_.key[At(Index)] = v;
}
long HistItems::HistBackItemLine(int Index) const { return InRange(Index) ? back_.line[At(Index)] : 0; }
void HistItems::SetHistBackItemLine(int Index, long v) {
    if (InRange(Index)) back_.line[At(Index)] = v;
}
long HistItems::HistNextItemLine(int Index) const { return InRange(Index) ? next_.line[At(Index)] : 0; }
void HistItems::SetHistNextItemLine(int Index, long v) {
    if (InRange(Index)) next_.line[At(Index)] = v;
}
long HistItems::HistBackItemColumn(int Index) const { return InRange(Index) ? back_.column[At(Index)] : 0; }
void HistItems::SetHistBackItemColumn(int Index, long v) {
    if (InRange(Index)) back_.column[At(Index)] = v;
}
long HistItems::HistNextItemColumn(int Index) const { return InRange(Index) ? next_.column[At(Index)] : 0; }
void HistItems::SetHistNextItemColumn(int Index, long v) {
    if (InRange(Index)) next_.column[At(Index)] = v;
}

void HistItems::InsertHistBackItem(const std::string& sItem, long iLine, long iCol) {
    Insert(back_, sItem, iLine, iCol);
}
void HistItems::PushHistBackItem(const std::string& sItem, long iLine, long iCol) {
    // With checked false, Exists is never called, so the place goes in even when its member cannot
    // be found.
    Insert(back_, sItem, iLine, iCol, false);
}
void HistItems::RemoveHistBackItem(const std::string& sItem) { Remove(back_, sItem); }
void HistItems::InsertHistNextItem(const std::string& sItem, long iLine, long iCol) {
    Insert(next_, sItem, iLine, iCol);
}
void HistItems::RemoveHistNextItem(const std::string& sItem) { Remove(next_, sItem); }
void HistItems::CleanupBackHistory() { Cleanup(back_); }
void HistItems::CleanupNextHistory() { Cleanup(next_); }
void HistItems::ClearBackHistory() { Clear(back_); }
void HistItems::ClearNextHistory() { Clear(next_); }

bool HistItems::Exists(const std::string& path) const {
    // Without globals nothing can be looked up, so every path counts as gone: Insert removes
    // instead of adding, and Cleanup empties every non-empty slot.
    if (!oG_) return false;
    // The history is its project's own: a same-named copy's members say nothing about this one's.
    const auto parent = Parent();
    // parent_ is weak. Once the project is gone, or it reports no Project(), the path is looked up
    // through the globals instead.
    if (const auto project = parent ? parent->Project() : nullptr)
        return globals::CMemberPath::PathExists(path, project, oG_->PathSeparator());
    return globals::CMemberPath::PathExists(path, *oG_, oG_->PathSeparator());
}

void HistItems::Insert(List& list, const std::string& sItem, long iLine, long iCol, bool checked) {
    if (sItem.empty()) return;
    const int k = SlotOf(list.key, sItem);
    const bool exists = !checked || Exists(sItem);
    if (!exists) {
        if (k < kSlots) Remove(list, sItem);
        return;
    }
    // Slots 0..k-1 move down one; when the key was not listed, slot 14 drops off.
    const int last = k < kSlots ? k : kSlots - 1;
    for (int i = last; i > 0; --i) {
        list.key[At(i)] = list.key[At(i - 1)];
        list.line[At(i)] = list.line[At(i - 1)];
        list.column[At(i)] = list.column[At(i - 1)];
    }
    list.key[0] = sItem;
    list.line[0] = iLine;
    list.column[0] = iCol;
}

void HistItems::Remove(List& list, const std::string& sItem) {
    if (sItem.empty()) return;
    const int k = SlotOf(list.key, sItem);
    if (k == kSlots) return;
    for (int i = k; i < kSlots - 1; ++i) {
        list.key[At(i)] = list.key[At(i + 1)];
        list.line[At(i)] = list.line[At(i + 1)];
        list.column[At(i)] = list.column[At(i + 1)];
    }
    // Only the key is emptied; the last slot's line and column keep their old values.
    list.key[kSlots - 1].clear();
}

void HistItems::Cleanup(List& list) {
    int i = 0;
    while (i < kSlots) {
        // A copy, not a reference, because Remove overwrites this slot before the loop looks at it
        // again.
        const std::string key = list.key[At(i)];
        // Each removal leaves one fewer non-empty key, so the continue cannot repeat forever; an
        // empty slot just moves i on.
        if (!Exists(key) && !key.empty()) {
            // The next entry has moved into this slot: look at it again.
            Remove(list, key);
            continue;
        }
        ++i;
    }
}

void HistItems::Clear(List& list) {
    for (auto& k : list.key) k.clear();
}

}  // namespace holdings
