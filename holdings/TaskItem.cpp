/*
 * Stores one task as Name, ItemColor, Description and TimeAdded in that order and reads them back
 * in the same order. Because the key is not stored, reading sets Key to the Name just read.
 */
#include "holdings/TaskItem.h"

#include "holdings/ItemStringReader.h"
#include "holdings/ItemStringWriter.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"

namespace holdings {

std::string TaskItem::StoreToString() const {
    ItemStringWriter w;
    w.AddText(name_);
    w.AddNumber(itemColor_);
    w.AddText(description_);
    w.AddDate(timeAdded_);
    return w.Result();
}

bool TaskItem::GetFromString(const std::string& AString) {
    ItemStringReader r(AString);
    bool converted = true;
    name_ = r.NextText();
    key_ = name_;
    // Number and date texts that do not convert keep the old value.
    if (auto t = r.NextValue()) converted = vb::ResumeNext([&] { itemColor_ = vb::CLng(*t); }) && converted;
    description_ = r.NextText();
    if (auto t = r.NextValue()) converted = vb::ResumeNext([&] { timeAdded_ = vb::CDate(*t).value; }) && converted;
    return r.Whole() && converted;
}

}  // namespace holdings
