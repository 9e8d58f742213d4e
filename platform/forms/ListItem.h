#pragma once
// A row of a ListView and its sub-items (the texts of the columns after the first).
#include <memory>
#include <string>
#include <vector>

namespace forms {

class ListView;

class ListSubItem {
public:
    const std::string& Text() const { return text_; }
    void Text(const std::string& v) { text_ = v; }
    long ForeColor() const { return foreColor_; }
    void ForeColor(long v) { foreColor_ = v; }
    bool Bold() const { return bold_; }
    void Bold(bool v) { bold_ = v; }
    const std::string& Tag() const { return tag_; }
    void Tag(const std::string& v) { tag_ = v; }

private:
    std::string text_;
    long foreColor_ = 0;
    bool bold_ = false;
    std::string tag_;
};
using ListSubItemPtr = std::shared_ptr<ListSubItem>;

class ListItem : public std::enable_shared_from_this<ListItem> {
public:
    const std::string& Key() const { return key_; }
    void Key(const std::string& key);  // a key in use raises 35602
    const std::string& Text() const { return text_; }
    void Text(const std::string& v) { text_ = v; }
    long Icon() const { return icon_; }
    void Icon(long v) { icon_ = v; }
    long SmallIcon() const { return smallIcon_; }
    void SmallIcon(long v) { smallIcon_ = v; }
    const std::string& Tag() const { return tag_; }
    void Tag(const std::string& v) { tag_ = v; }
    long ForeColor() const { return foreColor_; }
    void ForeColor(long v) { foreColor_ = v; }
    bool Bold() const { return bold_; }
    void Bold(bool v) { bold_ = v; }
    // The text of column i + 1 (1-based); i outside the columns after the first raises 380.
    std::string SubItems(long i) const;
    void SubItems(long i, const std::string& text);
    // The sub-item objects, 1-based, as many as there are columns after the first.
    ListSubItemPtr ListSubItems(long i);
    bool Selected() const;
    void Selected(bool on);
    long Index() const;
    // The width of the item's icon and label in twips (the first column in report view).
    float Width() const;
    ListView* View() const { return view_; }

private:
    friend class ListItems;
    friend class ListView;
    ListSubItemPtr& Slot(long i) const;

    ListView* view_ = nullptr;
    std::string key_;
    std::string text_;
    long icon_ = 0;
    long smallIcon_ = 0;
    std::string tag_;
    long foreColor_ = 0;
    bool bold_ = false;
    mutable std::vector<ListSubItemPtr> subItems_;
};
using ListItemPtr = std::shared_ptr<ListItem>;

}  // namespace forms
