/*
 * Keeps one project's shortcuts in a KeyedList and passes lookups by position or key, removal and
 * enumeration straight through to it. The owning project is held only weakly.
 */
#pragma once
// The workbench shortcuts of one project.
#include <memory>
#include <string>
#include <vector>

#include "holdings/KeyedList.h"
#include "holdings/ListViewItem.h"

namespace holdings {

class LoadedProject;

class ListViewItems {
public:
    std::shared_ptr<LoadedProject> Parent() const { return parent_.lock(); }
    void SetParent(const std::shared_ptr<LoadedProject>& v) { parent_ = v; }
    // Appends without looking for an equal key; Tag stays 0.
    std::shared_ptr<ListViewItem> Add(const std::string& Key, const std::string& NodeText, const std::string& Image,
                                      long ItemColor);
    std::shared_ptr<ListViewItem> Item(long position) const { return list_.Item(position); }
    std::shared_ptr<ListViewItem> Item(const std::string& key) const { return list_.Item(key); }
    long Count() const { return list_.Count(); }
    void Remove(long position) { list_.Remove(position); }
    void Remove(const std::string& key) { list_.Remove(key); }
    std::vector<std::shared_ptr<ListViewItem>> NewEnum() const { return list_.NewEnum(); }

private:
    // Weak because the project owns this collection through a shared_ptr, so the two do not keep
    // each other alive. Parent() returns null once the project is gone.
    std::weak_ptr<LoadedProject> parent_;
    KeyedList<ListViewItem> list_;
};

}  // namespace holdings
