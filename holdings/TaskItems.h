#pragma once
// The tasks of one project.
#include <memory>
#include <string>
#include <vector>

#include "holdings/KeyedList.h"
#include "holdings/TaskItem.h"

namespace holdings {

class LoadedProject;

class TaskItems {
public:
    std::shared_ptr<LoadedProject> Parent() const { return parent_.lock(); }
    void SetParent(const std::shared_ptr<LoadedProject>& v) { parent_ = v; }
    // A non-empty sKey enters the task under that collection key; when the key is in use already the
    // task is returned but not listed.
    std::shared_ptr<TaskItem> Add(const std::string& Key, const std::string& Name, const std::string& Description,
                                  double TimeAdded, long ItemColor, const std::string& sKey = "");
    std::shared_ptr<TaskItem> Item(long position) const { return list_.Item(position); }
    std::shared_ptr<TaskItem> Item(const std::string& key) const { return list_.Item(key); }
    long Count() const { return list_.Count(); }
    void Remove(long position) { list_.Remove(position); }
    void Remove(const std::string& key) { list_.Remove(key); }
    std::vector<std::shared_ptr<TaskItem>> NewEnum() const { return list_.NewEnum(); }

private:
    std::weak_ptr<LoadedProject> parent_;
    KeyedList<TaskItem, KeyCompare::Text> list_;
};

}  // namespace holdings
