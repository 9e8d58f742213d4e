#pragma once
// A list view.  Fixed geometry: in report view a header row of kHeaderHeight twips, then rows of
// kRowHeight; in the other views rows of kRowHeight from the top, one item per row.
//
// The user's actions: a left click on a row selects it (MouseDown, MouseUp, Click, ItemClick); a
// right-button press on a row selects it too, without ItemClick; a click on a column header raises
// ColumnClick only; a double click raises DblClick; Up/Down/Home/End move the selection (ItemClick).  Sorting compares the texts of the SortKey column (0: the item's
// Text) without regard to case; it is kept while Sorted is on.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/ColumnHeaders.h"
#include "platform/forms/Control.h"
#include "platform/forms/ListItems.h"

namespace forms {

class ImageList;

inline constexpr int lvwIcon = 0;
inline constexpr int lvwSmallIcon = 1;
inline constexpr int lvwList = 2;
inline constexpr int lvwReport = 3;
inline constexpr int lvwAscending = 0;
inline constexpr int lvwDescending = 1;

class ListView : public Control {
public:
    static constexpr long kRowHeight = 255;
    static constexpr long kHeaderHeight = 255;

    ListView();
    ~ListView() override;

    forms::ListItems& ListItems() { return *items_; }
    const forms::ListItems& ListItems() const { return *items_; }
    forms::ColumnHeaders& ColumnHeaders() { return columns_; }
    const forms::ColumnHeaders& ColumnHeaders() const { return columns_; }
    int View() const { return view_; }
    void View(int v) { view_ = v; }
    bool Sorted() const { return sorted_; }
    void Sorted(bool on);
    long SortKey() const { return sortKey_; }
    void SortKey(long k);
    int SortOrder() const { return sortOrder_; }
    void SortOrder(int order);
    ListItemPtr SelectedItem() const;
    void SelectedItem(const ListItemPtr& item);  // no event
    std::shared_ptr<forms::ImageList> SmallIcons() const { return smallIcons_.lock(); }
    void SmallIcons(const std::shared_ptr<forms::ImageList>& list) { smallIcons_ = list; }
    std::shared_ptr<forms::ImageList> Icons() const { return icons_.lock(); }
    void Icons(const std::shared_ptr<forms::ImageList>& list) { icons_ = list; }
    std::shared_ptr<forms::ImageList> ColumnHeaderIcons() const { return headerIcons_.lock(); }
    void ColumnHeaderIcons(const std::shared_ptr<forms::ImageList>& list) { headerIcons_ = list; }
    bool FullRowSelect() const { return fullRowSelect_; }
    void FullRowSelect(bool v) { fullRowSelect_ = v; }
    bool HideColumnHeaders() const { return hideHeaders_; }
    void HideColumnHeaders(bool v) { hideHeaders_ = v; }
    bool HideSelection() const { return hideSelection_; }
    void HideSelection(bool v) { hideSelection_ = v; }

    // The item on the row at (x, y) in twips, or nullptr.
    ListItemPtr HitTest(float x, float y) const;

    vb::Event<ColumnHeaderPtr> ColumnClick;
    vb::Event<ListItemPtr> ItemClick;

    std::string Render(int indent = 0) const override;

    // --- For items ---
    void Resort();
    void ItemRemoved(ListItem& item);
    long ResolveSmallIcon(const ImageArg& image) const;
    long ResolveIcon(const ImageArg& image) const;
    ListItem* Selected() const { return selected_; }
    void Select(ListItem* item) { selected_ = item; }
    float HeaderHeight() const { return view_ == lvwReport && !hideHeaders_ ? static_cast<float>(kHeaderHeight) : 0; }

    void OnKeyDown(int& keyCode, int shift) override;

protected:
    void OnMouseDown(int button, int shift, float x, float y) override;
    void OnClick(int button, float x, float y) override;

private:
    void UserSelect(long row);
    ListItemPtr HitTestList(float x, float y) const;

    std::unique_ptr<forms::ListItems> items_;
    forms::ColumnHeaders columns_;
    int view_ = lvwIcon;
    bool sorted_ = false;
    long sortKey_ = 0;
    int sortOrder_ = lvwAscending;
    ListItem* selected_ = nullptr;
    ListItem* pressed_ = nullptr;
    ColumnHeaderPtr pressedColumn_;
    std::weak_ptr<forms::ImageList> smallIcons_, icons_, headerIcons_;
    bool fullRowSelect_ = false;
    bool hideHeaders_ = false;
    bool hideSelection_ = true;
    long topRow_ = 0;
};

}  // namespace forms
