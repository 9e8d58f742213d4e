#pragma once
// A combo box.  Style 0 (drop-down combo) has editable text: typing changes Text and raises
// Change.  Style 2 (drop-down list) shows only its items.  Choosing an item, by code (ListIndex) or
// by the user, sets Text and raises Click.  Items are 0-based.
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace forms {

inline constexpr int vbComboDropdown = 0;
inline constexpr int vbComboSimple = 1;
inline constexpr int vbComboDropdownList = 2;

class ComboBox : public Control {
public:
    ComboBox() : Control("ComboBox", "ThunderComboBox") {}

    void AddItem(const std::string& item, long index = -1);
    void RemoveItem(long index);
    void Clear();
    long ListCount() const { return static_cast<long>(items_.size()); }
    std::string List(long index) const;
    long ItemData(long index) const;
    void ItemData(long index, long value);
    long ListIndex() const { return listIndex_; }
    void ListIndex(long index);
    long NewIndex() const { return newIndex_; }
    int Style() const { return style_; }
    void Style(int v) { style_ = v; }
    const std::string& Text() const { return text_; }
    // A drop-down list takes only the text of one of its items (error 383 otherwise).
    void Text(const std::string& v);

    vb::Event<> Change;

    // The user opens the list and picks item `index`.
    void UserChoose(long index);
    void OnKeyDown(int& keyCode, int shift) override;
    void OnChar(int& keyAscii) override;

protected:
    // Click comes with a change of the current item, not with every button release.
    void OnClick(int, float, float) override {}
    std::string RenderValue() const override;

private:
    struct Item {
        std::string text;
        long data = 0;
    };
    std::vector<Item> items_;
    long listIndex_ = -1;
    long newIndex_ = -1;
    int style_ = vbComboDropdown;
    std::string text_;
};

}  // namespace forms
