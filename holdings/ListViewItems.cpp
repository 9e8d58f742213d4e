/*
 * Add fills a new shortcut from its four arguments, appends it to the keyed list and returns the
 * same shared object the list now holds.
 */
#include "holdings/ListViewItems.h"

namespace holdings {

std::shared_ptr<ListViewItem> ListViewItems::Add(const std::string& Key, const std::string& NodeText,
                                                 const std::string& Image, long ItemColor) {
    auto item = std::make_shared<ListViewItem>();
    item->SetKey(Key);
    item->SetNodeText(NodeText);
    item->SetImage(Image);
    item->SetItemColor(ItemColor);
    list_.Append(item);
    return item;
}

}  // namespace holdings
