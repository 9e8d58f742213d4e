#pragma once
// The colour marks recorded for one project's explorer nodes.
#include <memory>
#include <string>
#include <vector>

#include "holdings/ColoredItem.h"
#include "holdings/KeyedList.h"

namespace contracts {
class CSylvan;
}

namespace holdings {

class LoadedProject;

class ColoredItems {
public:
    // Non-owning: a project that is let go is not kept alive by its collections.
    std::shared_ptr<LoadedProject> Parent() const { return parent_.lock(); }
    void SetParent(const std::shared_ptr<LoadedProject>& v) { parent_ = v; }
    std::shared_ptr<ColoredItem> Add(const std::string& Key, long Color);
    std::shared_ptr<ColoredItem> Item(long position) const { return list_.Item(position); }
    std::shared_ptr<ColoredItem> Item(const std::string& key) const { return list_.Item(key); }
    long Count() const { return list_.Count(); }
    void Remove(long position) { list_.Remove(position); }
    void Remove(const std::string& key) { list_.Remove(key); }
    std::vector<std::shared_ptr<ColoredItem>> NewEnum() const { return list_.NewEnum(); }
    // Colours the explorer's nodes; a mark whose node (or explorer, host, tree) is missing is skipped.
    void ApplyColor(const std::shared_ptr<contracts::CSylvan>& oSylvan);
    // Records the colour the user picked for a node: 0 takes the mark away.
    void TryToAdd(const std::string& Path, long Color);

private:
    std::weak_ptr<LoadedProject> parent_;
    KeyedList<ColoredItem> list_;
};

}  // namespace holdings
