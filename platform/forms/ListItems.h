#pragma once
// The rows of a ListView: 1-based in display order (sorting renumbers them), keys unique and
// case-sensitive (any text, numeric-looking ones too).  A missing key or index raises 35601.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/forms/ItemRef.h"
#include "platform/forms/ListItem.h"
#include "platform/forms/Nodes.h"

namespace forms {

class ListItems {
public:
    explicit ListItems(ListView& view) : view_(view) {}
    ~ListItems();
    ListItems(const ListItems&) = delete;
    ListItems& operator=(const ListItems&) = delete;

    // index 0 appends.
    ListItemPtr Add(long index = 0, const std::string& key = "", const std::string& text = "",
                    const ImageArg& icon = {}, const ImageArg& smallIcon = {});
    ListItemPtr Item(const ItemRef& ref) const;
    ListItemPtr operator()(const ItemRef& ref) const { return Item(ref); }
    bool Exists(const std::string& key) const { return byKey_.count(key) != 0; }
    long Count() const { return static_cast<long>(items_.size()); }
    void Remove(const ItemRef& ref);
    // Removes every row `drop` picks, in one pass: many rows leave at the cost of one.
    void RemoveIf(const std::function<bool(const ListItem&)>& drop);
    void Clear();
    // A copy, so a loop may remove rows as it goes.
    std::vector<ListItemPtr> All() const { return items_; }

    // --- For the view ---
    std::vector<ListItemPtr>& Rows() { return items_; }
    const std::vector<ListItemPtr>& Rows() const { return items_; }
    void Rekey(ListItem& item, const std::string& key);

private:
    ListView& view_;
    std::vector<ListItemPtr> items_;
    std::unordered_map<std::string, ListItem*> byKey_;
};

}  // namespace forms
