#pragma once
// The column headers of a ListView: 1-based, with optional unique keys; widths in twips.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/ItemRef.h"
#include "platform/forms/KeyedList.h"

namespace forms {

inline constexpr int lvwColumnLeft = 0;
inline constexpr int lvwColumnRight = 1;
inline constexpr int lvwColumnCenter = 2;

class ColumnHeader : public KeyedEntry {
public:
    float Width() const { return width_; }
    void Width(float v);  // negative raises 380
    int Alignment() const { return alignment_; }
    void Alignment(int v) { alignment_ = v; }
    long Icon() const { return icon_; }
    void Icon(long v) { icon_ = v; }
    // Left edge in the list, in twips.
    float Left() const { return left_; }

private:
    friend class ColumnHeaders;
    friend class KeyedList<ColumnHeader>;
    float width_ = 1440;
    int alignment_ = lvwColumnLeft;
    long icon_ = 0;
    float left_ = 0;
};
using ColumnHeaderPtr = std::shared_ptr<ColumnHeader>;

class ColumnHeaders {
public:
    // index 0 appends; width < 0 means the default (1440).
    ColumnHeaderPtr Add(long index = 0, const std::string& key = "", const std::string& text = "", float width = -1,
                        int alignment = lvwColumnLeft, long icon = 0);
    ColumnHeaderPtr Item(const ItemRef& ref) const;
    ColumnHeaderPtr operator()(const ItemRef& ref) const { return Item(ref); }
    long Count() const { return items_.Count(); }
    void Remove(const ItemRef& ref);
    void Clear() { items_.Clear(); }
    float TotalWidth() const;
    // The column whose header spans x (twips), or nullptr.
    ColumnHeaderPtr At(float x) const;
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    KeyedList<ColumnHeader> items_;
};

}  // namespace forms
