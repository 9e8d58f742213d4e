#pragma once
// One workbench shortcut.
#include <string>

namespace holdings {

class ListViewItem {
public:
    short Tag() const { return tag_; }
    void SetTag(short v) { tag_ = v; }
    const std::string& Key() const { return key_; }
    void SetKey(const std::string& v) { key_ = v; }
    // Fields: Key, NodeText, Image, Tag, ItemColor.
    std::string StoreToString() const;
    // False when the string was not read whole (see ItemStringReader::Whole), or a number or date
    // in it did not convert: what was read is taken all the same.
    bool GetFromString(const std::string& AString);
    const std::string& Image() const { return image_; }
    void SetImage(const std::string& v) { image_ = v; }
    const std::string& NodeText() const { return nodeText_; }
    void SetNodeText(const std::string& v) { nodeText_ = v; }
    long ItemColor() const { return itemColor_; }
    void SetItemColor(long v) { itemColor_ = v; }

private:
    std::string key_;
    std::string nodeText_;
    std::string image_;
    short tag_ = 0;
    long itemColor_ = 0;
};

}  // namespace holdings
