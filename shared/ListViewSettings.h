#pragma once
// The view settings the workbench and task list keep for their list views: each column's width
// ("Col<n>Width", twips), the sort column ("OrderBy", 0-based) and direction ("Order", 0 ascending,
// 1 descending), in the window's settings section.
//
// Each of a window's two hosts holds a list of its own, and only the one the user works with may
// decide what is stored: the owner applies the stored values when its list is shown, and saves
// only once it applied them, only what changed since, and only while its host is the current one.
// A width is written with "." whatever the user's locale, and read back with "." or ",".
#include <string>
#include <vector>

namespace forms {
class ListView;
class ColumnHeader;
}  // namespace forms

namespace shared {

class ListViewSettings {
public:
    // `section` is the window's caption; `defaultWidths` one per column, in twips.
    ListViewSettings(std::string section, std::vector<float> defaultWidths);

    // Restores the widths and the sort state (the list sorts itself again) and remembers them as
    // stored.
    void Apply(forms::ListView& list);
    bool Applied() const { return applied_; }

    // A click on a column header: the sort column again flips the direction, another column becomes
    // the sort column in the direction the list had.
    static void ColumnClick(forms::ListView& list, const forms::ColumnHeader& column);

    // Writes what differs from what was last applied or written; nothing before Apply.  True when
    // something differed.
    bool Save(const forms::ListView& list);

    // A width as it is written ("1234.5"), and read back from either decimal sign; `fallback` when
    // the text is no number.
    static std::string WidthText(float width);
    static float ReadWidth(const std::string& text, float fallback);

private:
    bool Write(const std::string& key, const std::string& value, std::string& last);

    std::string section_;
    std::vector<float> defaults_;
    bool applied_ = false;
    // The texts last applied or written, by key; written again only when they change.
    std::vector<std::string> widths_;
    std::string orderBy_, order_;
};

// Stops a list re-sorting itself while many rows are added, and sorts it once at the end.
class SortPause {
public:
    explicit SortPause(forms::ListView& list);
    ~SortPause();
    SortPause(const SortPause&) = delete;
    SortPause& operator=(const SortPause&) = delete;

private:
    forms::ListView& list_;
    bool sorted_;
};

}  // namespace shared
