/*
 * Implements the list view's sorting, hit testing, mouse and key handling and text rendering over
 * the rows that ListItems holds. The selected and pressed rows are raw pointers into those rows,
 * and ItemRemoved clears them when a row leaves. A left click comes in two steps: OnMouseDown
 * records the pressed row or header column, and OnClick turns that into ItemClick or ColumnClick.
 * Image keys resolve through weakly held image lists, so a list that is gone raises 35613 when a
 * key is used.
 */
#include "platform/forms/ListView.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/ImageList.h"
#include "platform/forms/SortOrder.h"
#include "platform/vb/Error.h"
#include "platform/win/Types.h"

namespace forms {

namespace {
long ResolveIn(const std::weak_ptr<ImageList>& weak, const ImageArg& image) {
    // A numeric image is used as it is; only a key needs the list.
    if (!image.IsKey()) return image.Index();
    auto list = weak.lock();
    if (!list) throw vb::Error(35613);  // "ImageList must be initialized before it can be used"
    return list->ListImages().Item(image.Key())->Index();
}

}  // namespace

ListView::ListView() : Control("ListView", "ListView20WndClass"), items_(std::make_unique<forms::ListItems>(*this)) {}
ListView::~ListView() = default;

long ListView::ResolveSmallIcon(const ImageArg& image) const { return ResolveIn(smallIcons_, image); }
long ListView::ResolveIcon(const ImageArg& image) const { return ResolveIn(icons_, image); }

void ListView::Sorted(bool on) {
    sorted_ = on;
    Resort();
}

void ListView::SortKey(long k) {
    if (k < 0) throw vb::Error(kErrInvalidPropertyValue);
    sortKey_ = k;
    Resort();
}

void ListView::SortOrder(int order) {
    if (order != lvwAscending && order != lvwDescending) throw vb::Error(kErrInvalidPropertyValue);
    sortOrder_ = order;
    Resort();
}

// A stable sort keeps rows with equal texts in their current order. SortKey k reads sub-item k,
// and a row without that sub-item sorts as empty text. Descending only flips the comparison.
void ListView::Resort() {
    if (!sorted_) return;
    auto textOf = [this](const ListItemPtr& i) -> const std::string& {
        static const std::string empty;
        if (sortKey_ == 0) return i->text_;
        const auto k = static_cast<std::size_t>(sortKey_);
        return k <= i->subItems_.size() && i->subItems_[k - 1] ? i->subItems_[k - 1]->Text() : empty;
    };
    auto& rows = items_->Rows();
    std::stable_sort(rows.begin(), rows.end(), [&](const ListItemPtr& a, const ListItemPtr& b) {
        const int c = CompareNoCase(textOf(a), textOf(b));
        return sortOrder_ == lvwAscending ? c < 0 : c > 0;
    });
}

ListItemPtr ListView::SelectedItem() const { return selected_ ? selected_->shared_from_this() : nullptr; }

void ListView::SelectedItem(const ListItemPtr& item) {
    // Only a row of this view is accepted, or null, which clears the selection.
    if (item && item->View() != this) throw vb::Error(vb::kErrInvalidCall);
    selected_ = item.get();
}

void ListView::ItemRemoved(ListItem& item) {
    if (selected_ == &item) selected_ = nullptr;
    if (pressed_ == &item) pressed_ = nullptr;
}

ListItemPtr ListView::HitTest(float x, float y) const {
    // A point outside the control hits nothing.
    if (x < 0 || y < 0 || x >= static_cast<float>(Width()) || y >= static_cast<float>(Height())) return nullptr;
    if (view_ == lvwList) return HitTestList(x, y);
    const float top = HeaderHeight();
    if (y < top) return nullptr;
    // Rows start below the header. With the header shown (255) and topRow_ 0, y = 600 gives
    // floor(345 / 255) = 1, the second row.
    const long row = topRow_ + static_cast<long>(std::floor((y - top) / static_cast<float>(kRowHeight)));
    const auto& rows = items_->Rows();
    if (row < 0 || row >= static_cast<long>(rows.size())) return nullptr;
    const auto& item = rows[static_cast<std::size_t>(row)];
    // In report view the hit area is the full width with FullRowSelect and the columns' total
    // width without it; in the other views it is the item's own width.
    const float right = view_ == lvwReport ? (fullRowSelect_ ? static_cast<float>(Width()) : columns_.TotalWidth())
                                           : item->Width();
    return x < right ? item : nullptr;
}

// The list view flows its items down a column and on into the next one to the right; every column
// is as wide as the widest item.
ListItemPtr ListView::HitTestList(float x, float y) const {
    const auto& rows = items_->Rows();
    if (rows.empty()) return nullptr;
    // With Height 1000, 3 rows fit per column, so the item index is column * 3 + row.
    const long perColumn = std::max(1L, Height() / kRowHeight);
    float columnWidth = 0;
    for (const auto& item : rows) columnWidth = std::max(columnWidth, item->Width());
    const long column = static_cast<long>(std::floor(x / columnWidth));
    const long row = static_cast<long>(std::floor(y / static_cast<float>(kRowHeight)));
    if (row >= perColumn) return nullptr;
    const long index = column * perColumn + row;
    if (index >= static_cast<long>(rows.size())) return nullptr;
    const auto& item = rows[static_cast<std::size_t>(index)];
    // x must fall within this item's own width inside its column.
    return x - static_cast<float>(column) * columnWidth < item->Width() ? item : nullptr;
}

void ListView::OnMouseDown(int button, int, float x, float y) {
    // Each press starts clean, so an earlier press cannot turn into a later click.
    pressed_ = nullptr;
    pressedColumn_.reset();
    // The right button selects the row under it too (the context menu is for that row), and is no
    // click on a row or header.
    if (button == win::vbRightButton && y >= HeaderHeight()) {
        if (auto hit = HitTest(x, y)) selected_ = hit.get();
        return;
    }
    if (button != win::vbLeftButton) return;
    if (y < HeaderHeight()) {
        // A press on the header remembers the column under x, and the click that follows raises
        // ColumnClick.
        pressedColumn_ = columns_.At(x);
        return;
    }
    if (auto hit = HitTest(x, y)) {
        selected_ = hit.get();
        pressed_ = hit.get();
    }
}

void ListView::OnClick(int button, float, float) {
    if (pressedColumn_) {
        // The column is cleared before ColumnClick is raised, so a later click cannot report it
        // again.
        auto column = std::move(pressedColumn_);
        pressedColumn_.reset();
        ColumnClick.Raise(column);
        return;
    }
    Click.Raise();
    // ItemClick follows Click only when a left press landed on a row, and that row is cleared
    // before ItemClick is raised.
    if (button == win::vbLeftButton && pressed_) {
        ListItem* item = pressed_;
        pressed_ = nullptr;
        ItemClick.Raise(item->shared_from_this());
    }
}

void ListView::UserSelect(long row) {
    const auto& rows = items_->Rows();
    if (rows.empty()) return;
    // Clamping means Down on the last row stays there, and ItemClick is still raised for it.
    row = std::clamp(row, 0L, static_cast<long>(rows.size()) - 1);
    auto item = rows[static_cast<std::size_t>(row)];
    selected_ = item.get();
    // This is the number of rows visible below the header, never below 1: Height 1200 with a 255
    // header gives 945 / 255, so 3.
    const long shown = std::max(1L, static_cast<long>((static_cast<float>(Height()) - HeaderHeight()) / kRowHeight));
    // topRow_ moves only as far as it must to bring the row into view.
    if (row < topRow_) topRow_ = row;
    if (row >= topRow_ + shown) topRow_ = row - shown + 1;
    ItemClick.Raise(item);
}

void ListView::OnKeyDown(int& keyCode, int) {
    // The selection's 0-based position, or -1 when nothing is selected, so Down from no selection
    // picks row 0.
    const long current = selected_ ? selected_->Index() - 1 : -1;
    switch (keyCode) {
        case win::VK_DOWN: UserSelect(current + 1); break;
        case win::VK_UP: UserSelect(current < 0 ? 0 : current - 1); break;
        case win::VK_HOME: UserSelect(0); break;
        case win::VK_END: UserSelect(static_cast<long>(items_->Count()) - 1); break;
        default: break;
    }
}

std::string ListView::Render(int indent) const {
    static const char* const kViews[] = {"icon", "small icon", "list", "report"};
    // A View value outside 0 to 3 is clamped only to pick the name printed.
    std::string out = Indent(indent) + Id() + " ListView: " + kViews[std::clamp(view_, 0, 3)] + RenderStates() + "\n";
    const bool report = view_ == lvwReport;
    if (report && !hideHeaders_ && columns_.Count() > 0) {
        std::string line;
        for (const auto& c : columns_) line += (line.empty() ? "" : " | ") + c->Text();
        out += Indent(indent + 2) + "[" + line + "]\n";
    }
    for (const auto& item : items_->Rows()) {
        std::string line = item->Text();
        if (report) {
            for (long k = 1; k < columns_.Count(); ++k) {
                const auto i = static_cast<std::size_t>(k);
                // Report rows get one cell for each column after the first, and a missing sub-item
                // prints as empty.
                line += " | " + (i <= item->subItems_.size() && item->subItems_[i - 1] ? item->subItems_[i - 1]->Text()
                                                                                      : std::string());
            }
        }
        if (item.get() == selected_) line += " {selected}";
        // A system colour (the high bit set) is the look the user's theme gives, not a mark.
        const bool systemColor = (static_cast<unsigned long>(item->ForeColor()) & 0x80000000ul) != 0;
        // Colour 0 is never printed, and system colours are printed only when the detail is not
        // Plain.
        if (item->ForeColor() != 0 && !(systemColor && CurrentRenderDetail() == RenderDetail::Plain))
            line += " {color " + ColorText(item->ForeColor()) + "}";
        out += Indent(indent + 2) + line + "\n";
    }
    return out;
}

}  // namespace forms
