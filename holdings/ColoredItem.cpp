#include "holdings/ColoredItem.h"

#include "holdings/ItemStringReader.h"
#include "holdings/ItemStringWriter.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"

namespace holdings {

std::string ColoredItem::StoreToString() const {
    ItemStringWriter w;
    w.AddText(key_);
    w.AddNumber(color_);
    return w.Result();
}

bool ColoredItem::GetFromString(const std::string& AString) {
    ItemStringReader r(AString);
    bool converted = true;
    key_ = r.NextText();
    // A text that does not convert as a whole keeps the old value.
    if (auto t = r.NextValue()) converted = vb::ResumeNext([&] { color_ = vb::CLng(*t); }) && converted;
    return r.Whole() && converted;
}

}  // namespace holdings
