#pragma once
// A list box.  With Style 1 (check boxes) Selected(i) is the check mark of item i: a click on an
// item or Space toggles it (ItemCheck, then Click).  ListIndex is the current item (-1: none);
// changing it, by code or by the user, raises Click.  Items are 0-based; rows are kRowHeight twips.
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace forms {

inline constexpr int vbListBoxStandard = 0;
inline constexpr int vbListBoxCheckbox = 1;

class ListBox : public Control {
public:
    static constexpr long kRowHeight = 195;  // 13 pixels

    ListBox() : Control("ListBox", "ThunderListBox") {}

    // index -1 appends.
    void AddItem(const std::string& item, long index = -1);
    void RemoveItem(long index);
    void Clear();
    long ListCount() const { return static_cast<long>(items_.size()); }
    std::string List(long index) const;
    void List(long index, const std::string& text);
    long ItemData(long index) const;
    void ItemData(long index, long value);
    bool Selected(long index) const;
    void Selected(long index, bool on);
    long ListIndex() const { return listIndex_; }
    void ListIndex(long index);
    // The user clicks item `index`: the box takes the focus and the item becomes the current one.
    void UserChoose(long index);
    long NewIndex() const { return newIndex_; }
    long TopIndex() const { return topIndex_; }
    void TopIndex(long index);
    int Style() const { return style_; }
    void Style(int v) { style_ = v; }
    std::string Text() const { return listIndex_ >= 0 ? items_[static_cast<std::size_t>(listIndex_)].text : ""; }

    vb::Event<int> ItemCheck;  // Item

    void OnKeyDown(int& keyCode, int shift) override;

protected:
    // Click comes with a change of the current item, not with every button release.
    void OnClick(int, float, float) override {}
    void OnMouseDown(int button, int shift, float x, float y) override;
    std::string RenderValue() const override { return ""; }

public:
    std::string Render(int indent = 0) const override;

private:
    struct Item {
        std::string text;
        long data = 0;
        bool selected = false;
    };
    const Item& At(long index) const;
    Item& At(long index);
    void Toggle(long index);

    std::vector<Item> items_;
    long listIndex_ = -1;
    long newIndex_ = -1;
    long topIndex_ = 0;
    int style_ = vbListBoxStandard;
};

}  // namespace forms
