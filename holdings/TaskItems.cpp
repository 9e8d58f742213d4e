/*
 * Add fills a new task from its arguments and appends it to the list with sKey as the collection
 * key, which is separate from the task's own Key field.
 */
#include "holdings/TaskItems.h"

namespace holdings {

std::shared_ptr<TaskItem> TaskItems::Add(const std::string& Key, const std::string& Name,
                                         const std::string& Description, double TimeAdded, long ItemColor,
                                         const std::string& sKey) {
    auto item = std::make_shared<TaskItem>();
    item->SetKey(Key);
    item->SetName(Name);
    item->SetDescription(Description);
    item->SetTimeAdded(TimeAdded);
    item->SetItemColor(ItemColor);
    list_.Append(item, sKey);
    return item;
}

}  // namespace holdings
