/*
 * Turns one shortcut into a single stored string and back. StoreToString writes Key, NodeText,
 * Image, Tag and ItemColor in that order, and GetFromString must read them back in exactly that
 * order.
 */
#include "holdings/ListViewItem.h"

#include "holdings/ItemStringReader.h"
#include "holdings/ItemStringWriter.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"

namespace holdings {

std::string ListViewItem::StoreToString() const {
    ItemStringWriter w;
    w.AddText(key_);
    w.AddText(nodeText_);
    w.AddText(image_);
    w.AddNumber(tag_);
    w.AddNumber(itemColor_);
    return w.Result();
}

bool ListViewItem::GetFromString(const std::string& AString) {
    ItemStringReader r(AString);
    bool converted = true;
    key_ = r.NextText();
    nodeText_ = r.NextText();
    image_ = r.NextText();
    // A text that does not convert as a whole keeps the old value.
    if (auto t = r.NextValue()) {
        // The conversion is on the left of && so that an earlier failure never skips it. CInt's
        // result is narrowed to short.
        converted = vb::ResumeNext([&] { tag_ = static_cast<short>(vb::CInt(*t)); }) && converted;
    }
    if (auto t = r.NextValue()) converted = vb::ResumeNext([&] { itemColor_ = vb::CLng(*t); }) && converted;
    return r.Whole() && converted;
}

}  // namespace holdings
