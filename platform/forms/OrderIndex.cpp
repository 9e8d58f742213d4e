#include "platform/forms/OrderIndex.h"

namespace forms {

namespace {
std::size_t LowBit(std::size_t i) { return i & (~i + 1); }
}  // namespace

// Entries up to the last slot (Fenwick index used_) hold their whole range; an entry past it
// holds only what its finished children passed up, and is finished when its own slot is
// appended.  Appending then costs one step instead of a walk to the top of the array, which a
// tree of a hundred thousand nodes paid at every node.

void OrderIndex::Grow() {
    // Rebuilt in O(n) at twice the size, so appends stay amortised cheap.
    const std::size_t capacity = tree_.empty() ? 64 : (tree_.size() - 1) * 2;
    tree_.assign(capacity + 1, 0);
    for (std::size_t i = 1; i <= used_; ++i) {
        tree_[i] += alive_[i - 1];
        const std::size_t parent = i + LowBit(i);
        if (parent <= capacity) tree_[parent] += tree_[i];
    }
}

void OrderIndex::AddAt(std::size_t slot, int delta) {
    // Up to the first unfinished entry: the ones above it have not been given this slot yet.
    for (std::size_t i = slot + 1; i < tree_.size(); i += LowBit(i)) {
        tree_[i] += delta;
        if (i > used_) break;
    }
}

std::size_t OrderIndex::Append() {
    if (used_ + 1 >= tree_.size()) Grow();
    const std::size_t slot = used_++;
    alive_.push_back(1);
    const std::size_t i = slot + 1;
    tree_[i] += 1;
    const std::size_t parent = i + LowBit(i);
    if (parent < tree_.size()) tree_[parent] += tree_[i];
    ++live_;
    return slot;
}

void OrderIndex::Kill(std::size_t slot) {
    if (!alive_[slot]) return;
    alive_[slot] = 0;
    AddAt(slot, -1);
    --live_;
}

long OrderIndex::Position(std::size_t slot) const {
    long sum = 0;
    for (std::size_t i = slot + 1; i > 0; i -= LowBit(i)) sum += tree_[i];
    return sum;
}

std::size_t OrderIndex::SlotAt(long position) const {
    // Only finished entries are read: the live position lies within the slots used.
    std::size_t pos = 0;
    std::size_t step = 1;
    while (step * 2 <= used_) step *= 2;
    long remaining = position;
    for (; step > 0; step /= 2) {
        if (pos + step <= used_ && tree_[pos + step] < remaining) {
            pos += step;
            remaining -= tree_[pos];
        }
    }
    return pos;  // the slot is pos (0-based) since Fenwick index pos+1 reaches the position
}

void OrderIndex::Clear() {
    tree_.clear();
    alive_.clear();
    used_ = 0;
    live_ = 0;
}

}  // namespace forms
