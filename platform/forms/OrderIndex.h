#pragma once
// Positions of items in a collection that removes from anywhere: a Fenwick tree over slots (1 for
// a live item) gives an item's 1-based index and the item at an index in O(log n), so removing
// one node of a 100,000-node tree does not renumber the other 99,999.
#include <cstddef>
#include <vector>

namespace forms {

class OrderIndex {
public:
    // A new live slot at the end; returns its slot number.
    std::size_t Append();
    void Kill(std::size_t slot);
    // 1-based position of a live slot among the live ones.
    long Position(std::size_t slot) const;
    // The slot at a 1-based position; position must be in 1..Count().
    std::size_t SlotAt(long position) const;
    long Count() const { return live_; }
    void Clear();

private:
    void Grow();
    void AddAt(std::size_t slot, int delta);

    std::vector<int> tree_;    // 1-based Fenwick array over slots
    std::vector<char> alive_;  // per slot
    std::size_t used_ = 0;
    long live_ = 0;
};

}  // namespace forms
