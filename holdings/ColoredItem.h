#pragma once
// The colour mark of one explorer node.
#include <string>

namespace holdings {

class ColoredItem {
public:
    const std::string& Key() const { return key_; }
    void SetKey(const std::string& v) { key_ = v; }
    long Color() const { return color_; }
    void SetColor(long v) { color_ = v; }
    // Fields: Key, Color.
    std::string StoreToString() const;
    // False when the string was not read whole (see ItemStringReader::Whole), or a number or date
    // in it did not convert: what was read is taken all the same.
    bool GetFromString(const std::string& AString);

private:
    std::string key_;
    long color_ = 0;
};

}  // namespace holdings
