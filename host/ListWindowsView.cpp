/*
 * Lets text commands see and drive the workbench and task list windows as a user would. The
 * installer hands each new component to NoteWorkbench or NoteAgenda, which keep only weak
 * references. Every command first resolves a name with Find to a caption, a frame and the current
 * list, which may still be null. RenderListWindow turns that list into text; ClickListRow and
 * FocusListWindow first demand a list and a shown window. ClickListRow then finds a row by key, by
 * cell text or as a column header, works out where a pointer would be, and sends the mouse move
 * before the click.
 */
#include "host/ListWindowsView.h"

#include <algorithm>
#include <cmath>

#include "agenda/CAgenda.h"
#include "agenda/CtlAgenda.h"
#include "holdings/ColorMarks.h"
#include "platform/forms/ListView.h"
#include "platform/vb/Strings.h"
#include "shared/ToolFrameRow.h"
#include "workbench/CWorkbench.h"
#include "workbench/CtlWorkbench.h"

namespace host {

namespace {

// A weak reference does not keep the component alive, so once it is destroyed lock() yields null
// and the window is reported as absent.
std::weak_ptr<workbench::CWorkbench>& Workbench() {
    static std::weak_ptr<workbench::CWorkbench> w;
    return w;
}

std::weak_ptr<agenda::CAgenda>& Agenda() {
    static std::weak_ptr<agenda::CAgenda> a;
    return a;
}

// An empty name matches nothing; otherwise the caption must equal the name or contain it, compared
// as text, so a part of the caption is enough.
bool Names(const std::string& caption, const std::string& name) {
    return !name.empty() && (vb::StrComp(caption, name, vb::CompareMethod::Text) == 0 ||
                             vb::InStr(caption, name, vb::CompareMethod::Text) > 0);
}

// The window's component as the frame members see it, and its current list.
struct ListWindow {
    const char* caption;
    contracts::ToolWindowFrame* frame;
    std::shared_ptr<forms::ListView> list;
};

// The workbench is tried first, so a name that fits both captions picks the workbench; the list is
// null while the component has no control yet.
ListWindow Find(const std::string& name) {
    if (const auto w = Workbench().lock(); w && Names(shared::kWorkbenchFrame.caption, name)) {
        const auto control = w->Control();
        return {shared::kWorkbenchFrame.caption, w.get(), control ? control->ListViewBench() : nullptr};
    }
    if (const auto a = Agenda().lock(); a && Names(shared::kAgendaFrame.caption, name)) {
        const auto control = a->Control();
        return {shared::kAgendaFrame.caption, a.get(), control ? control->ListView() : nullptr};
    }
    throw CommandError("no workbench or task list window \"" + name + "\" (Quorvane is not connected?)");
}

forms::ListView& RequireList(const ListWindow& w) {
    if (!w.list) throw CommandError(std::string("the window \"") + w.caption + "\" has no list yet");
    return *w.list;
}

// The columns shown: every column whose header says something.
std::vector<long> ShownColumns(const forms::ListView& list) {
    std::vector<long> out;
    for (long i = 1; i <= list.ColumnHeaders().Count(); ++i) {
        if (!list.ColumnHeaders().Item(i)->Text().empty()) out.push_back(i);
    }
    return out;
}

// Column 1 is the row's own text and column n is sub-item n-1, so column 3 reads SubItems(2).
std::string Cell(const forms::ListItem& row, long column) {
    return column == 1 ? row.Text() : row.SubItems(column - 1);
}

// Where a user points at the row: on its first column, half a row down.
void PointAtRow(const forms::ListView& list, const forms::ListItem& row, float& x, float& y) {
    const long index = row.Index() - 1;
    if (list.View() == forms::lvwList) {
        const long perColumn = std::max(1L, list.Height() / forms::ListView::kRowHeight);
        float columnWidth = 0;
        for (const auto& r : list.ListItems().Rows()) columnWidth = std::max(columnWidth, r->Width());
        x = static_cast<float>(index / perColumn) * columnWidth + 30;
        y = (static_cast<float>(index % perColumn) + 0.5f) * forms::ListView::kRowHeight;
    } else {
        x = 30;
        y = list.HeaderHeight() + (static_cast<float>(index) + 0.5f) * forms::ListView::kRowHeight;
    }
}

}  // namespace

void NoteWorkbench(const std::shared_ptr<workbench::CWorkbench>& workbench) { Workbench() = workbench; }
void NoteAgenda(const std::shared_ptr<agenda::CAgenda>& agenda) { Agenda() = agenda; }

namespace {

// Only a window style of 1 reads as docked; every other value reads as floating.
std::string FrameState(const contracts::ToolWindowFrame& frame) {
    return std::string("tool window, ") + (frame.Visible() ? "shown" : "hidden") + ", " +
           (frame.WindowStyle() == 1 ? "docked" : "floating");
}

}  // namespace

// Unlike Find, this needs the exact caption.
std::string ListWindowState(const std::string& caption) {
    if (const auto w = Workbench().lock(); w && caption == shared::kWorkbenchFrame.caption) return FrameState(*w);
    if (const auto a = Agenda().lock(); a && caption == shared::kAgendaFrame.caption) return FrameState(*a);
    return "";
}

std::string RenderListWindow(const std::string& name) {
    const ListWindow w = Find(name);
    std::string s = std::string(w.caption) + "  [" + FrameState(*w.frame) + "]\n";
    if (!w.list) return s;
    const auto& list = *w.list;
    // Only the report view shows several columns, and only those whose header has text; every
    // other view prints column 1 alone.
    const bool report = list.View() == forms::lvwReport;
    const std::vector<long> columns = report ? ShownColumns(list) : std::vector<long>{1};
    if (report) {
        std::string header;
        for (const long c : columns) {
            header += (header.empty() ? "" : " | ") + list.ColumnHeaders().Item(c)->Text();
            // SortKey counts columns from 0, hence c - 1.
            if (list.Sorted() && list.SortKey() == c - 1) header += list.SortOrder() == forms::lvwAscending ? " ^" : " v";
        }
        s += "  [" + header + "]\n";
    } else {
        s += "  (list view)\n";
    }
    for (const auto& row : list.ListItems().Rows()) {
        std::string line;
        for (const long c : columns) line += (line.empty() ? "" : " | ") + Cell(*row, c);
        if (row->Selected()) line += "  {selected}";
        // A fore colour of 0 adds no colour mark.
        if (row->ForeColor() != 0) line += "  {" + holdings::ColorMarkName(row->ForeColor()) + "}";
        s += "  " + line + "\n";
    }
    if (list.ListItems().Count() == 0) s += "  (empty)\n";
    return s;
}

void ClickListRow(const std::string& name, const std::string& item, ClickKind kind) {
    const ListWindow w = Find(name);
    auto& list = RequireList(w);
    if (!w.frame->Visible()) throw CommandError(std::string("the window \"") + w.caption + "\" is hidden");
    float x = 30, y = 0;
    // Half a row below the last row, in the space under the rows.
    if (item == "--empty") {
        y = list.HeaderHeight() + (static_cast<float>(list.ListItems().Count()) + 0.5f) * forms::ListView::kRowHeight;
    } else {
        forms::ListItemPtr row;
        // A key wins; failing that, a row whose cell in any column equals the text, including
        // columns with empty headers, and two such rows are an error.
        if (list.ListItems().Exists(item)) {
            row = list.ListItems().Item(item);
        } else {
            for (const auto& r : list.ListItems().Rows()) {
                bool shows = false;
                for (long c = 1; c <= list.ColumnHeaders().Count() && !shows; ++c) {
                    shows = vb::StrComp(Cell(*r, c), item, vb::CompareMethod::Text) == 0;
                }
                if (!shows) continue;
                if (row) {
                    throw CommandError("several rows of \"" + std::string(w.caption) + "\" show \"" + item +
                                       "\": give the row's key (e.g. Project/Name)");
                }
                row = r;
            }
        }
        if (!row) {
            // No row: a column header of that caption, in the report view.
            float left = 0;
            // The left edge adds up the widths of every earlier column, those with empty headers
            // too; the click lands 30 in and halfway down the header, with no mouse move and no
            // lower-edge check.
            for (long c = 1; c <= list.ColumnHeaders().Count() && list.View() == forms::lvwReport; ++c) {
                const auto column = list.ColumnHeaders().Item(c);
                if (!column->Text().empty() && vb::StrComp(column->Text(), item, vb::CompareMethod::Text) == 0) {
                    list.UserClickAt(left + 30, list.HeaderHeight() / 2, 1);
                    return;
                }
                left += column->Width();
            }
            throw CommandError("the window \"" + std::string(w.caption) + "\" has no row or column \"" + item + "\"");
        }
        PointAtRow(list, *row, x, y);
    }
    // Nothing is scrolled, so a point at or past the list's height counts as out of sight.
    if (y >= static_cast<float>(list.Height())) {
        throw CommandError("the row \"" + item + "\" is below the window's lower edge");
    }
    list.UserMouseMove(x, y);
    switch (kind) {
        // Button 1 is sent for a click and button 2 for a right click.
        case ClickKind::Click: list.UserClickAt(x, y, 1); break;
        case ClickKind::DoubleClick: list.UserDblClickAt(x, y); break;
        case ClickKind::RightClick: list.UserClickAt(x, y, 2); break;
    }
}

void FocusListWindow(const std::string& name) {
    const ListWindow w = Find(name);
    auto& list = RequireList(w);
    if (!w.frame->Visible()) throw CommandError(std::string("the window \"") + w.caption + "\" is hidden");
    list.SetFocus();
}

}  // namespace host
