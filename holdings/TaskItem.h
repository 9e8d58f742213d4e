#pragma once
// One task.  Key and Name are independent: renaming a task keeps the key it is found by.
#include <string>

namespace holdings {

class TaskItem {
public:
    const std::string& Key() const { return key_; }
    void SetKey(const std::string& v) { key_ = v; }
    long ItemColor() const { return itemColor_; }
    void SetItemColor(long v) { itemColor_ = v; }
    // An OLE date; 0 is the zero date.
    double TimeAdded() const { return timeAdded_; }
    void SetTimeAdded(double v) { timeAdded_ = v; }
    const std::string& Description() const { return description_; }
    void SetDescription(const std::string& v) { description_ = v; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& v) { name_ = v; }
    // Fields: Name, ItemColor, Description, TimeAdded.  Key is not stored; reading sets it to Name.
    std::string StoreToString() const;
    // False when the string was not read whole (see ItemStringReader::Whole), or a number or date
    // in it did not convert: what was read is taken all the same.
    bool GetFromString(const std::string& AString);

private:
    std::string key_;
    std::string name_;
    std::string description_;
    double timeAdded_ = 0;
    long itemColor_ = 0;
};

}  // namespace holdings
