#include "platform/forms/OrderIndex.h"

namespace forms {

void OrderIndex::Grow() {
    // Rebuilt in O(n) at twice the size, so appends stay amortised cheap.
    const std::size_t capacity = tree_.empty() ? 64 : (tree_.size() - 1) * 2;
    tree_.assign(capacity + 1, 0);
    for (std::size_t i = 1; i <= used_; ++i) {
        tree_[i] += alive_[i - 1];
        const std::size_t parent = i + (i & (~i + 1));
        if (parent <= capacity) tree_[parent] += tree_[i];
    }
}

void OrderIndex::AddAt(std::size_t slot, int delta) {
    for (std::size_t i = slot + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
}

std::size_t OrderIndex::Append() {
    if (used_ + 1 >= tree_.size()) Grow();
    const std::size_t slot = used_++;
    alive_.push_back(1);
    AddAt(slot, 1);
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
    for (std::size_t i = slot + 1; i > 0; i -= i & (~i + 1)) sum += tree_[i];
    return sum;
}

std::size_t OrderIndex::SlotAt(long position) const {
    std::size_t pos = 0;
    std::size_t step = 1;
    while (step * 2 < tree_.size()) step *= 2;
    long remaining = position;
    for (; step > 0; step /= 2) {
        if (pos + step < tree_.size() && tree_[pos + step] < remaining) {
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
