/*
 * Keeps one list view's column widths and sort state in the settings store under one section, read
 * by Apply and written by Save. Apply reads each value, pushes it onto the list and remembers the
 * text it read in widths_, orderBy_ and order_. Save compares the list's current values with those
 * texts and writes only the ones that differ, updating them as it goes. Widths pass through
 * WidthText and ReadWidth, so a stored text reads back whichever decimal sign it has. SortPause
 * turns sorting off for a scope and restores it at the end.
 */
#include "shared/ListViewSettings.h"

#include <cstdio>

#include "platform/forms/ColumnHeaders.h"
#include "platform/forms/ListView.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"
#include "shared/SettingsApp.h"

namespace shared {

namespace {

// Builds the value name of column i, which counts from 1 like ColumnHeaders; for example 3 gives
// "Col3Width".
std::string ColumnKey(long i) {
    std::string key = "Col";
    key += std::to_string(i);
    key += "Width";
    return key;
}

}  // namespace

ListViewSettings::ListViewSettings(std::string section, std::vector<float> defaultWidths)
    : section_(std::move(section)), defaults_(std::move(defaultWidths)) {}

std::string ListViewSettings::WidthText(float width) {
    // Seven significant digits, as a single-precision number prints; "." always.
    char buffer[32];
    // %.7g drops trailing zeros: 1440.0f gives "1440" and 1234.5f gives "1234.5".
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(width));
    return buffer;
}

float ListViewSettings::ReadWidth(const std::string& text, float fallback) {
    std::string t = vb::Trim(text);
    // A comma counts as the decimal sign only when no point is present: "1234,5" reads as 1234.5,
    // while "1234.5" is left as it is.
    if (t.find('.') == std::string::npos) t = vb::Replace(t, ",", ".");
    // Empty or non-numeric text, after trimming, yields the fallback.
    if (!vb::IsNumeric(t)) return fallback;
    return static_cast<float>(vb::Val(t));
}

void ListViewSettings::Apply(forms::ListView& list) {
    const long count = list.ColumnHeaders().Count();
    // One slot per column now on the list, replacing any texts from an earlier Apply.
    widths_.assign(static_cast<std::size_t>(count), std::string());
    for (long i = 1; i <= count; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        // Columns past the defaults given to the constructor get 1200 twips.
        const float def = at < defaults_.size() ? defaults_[at] : 1200.0f;
        const std::string text = registry::GetSetting(kApp, section_, ColumnKey(i), WidthText(def));
        // The stored text, or the default's text when none is stored, is recorded as already
        // written, so Save skips it until the width changes.
        widths_[at] = text;
        // A width the list refuses is skipped, and the next column is still set.
        vb::ResumeNext([&] { list.ColumnHeaders().Item(i)->Width(ReadWidth(text, def)); });
    }
    // Sorting is off while the key and order change and on again at the end, so the list re-sorts
    // once with both.
    list.Sorted(false);
    // The default "1" is the second column, since SortKey counts from 0; the default Order "0" is
    // ascending.
    orderBy_ = registry::GetSetting(kApp, section_, "OrderBy", "1");
    order_ = registry::GetSetting(kApp, section_, "Order", "0");
    vb::ResumeNext([&] { list.SortKey(vb::CInt(orderBy_)); });
    vb::ResumeNext([&] { list.SortOrder(vb::CLng(order_)); });
    list.Sorted(true);
    applied_ = true;
}

void ListViewSettings::ColumnClick(forms::ListView& list, const forms::ColumnHeader& column) {
    list.Sorted(false);
    // Header indexes count from 1 and SortKey from 0, so clicking the second header gives 1.
    const long clicked = column.Index() - 1;
    if (list.SortKey() == clicked) {
        list.SortOrder(list.SortOrder() == forms::lvwAscending ? forms::lvwDescending : forms::lvwAscending);
    } else {
        list.SortKey(clicked);
    }
    list.Sorted(true);
}

// last changes only after SaveSetting returns, so a failed save is tried again by the next Save;
// the result still reports that the value differed.
bool ListViewSettings::Write(const std::string& key, const std::string& value, std::string& last) {
    if (value == last) return false;
    vb::ResumeNext([&] {
        registry::SaveSetting(kApp, section_, key, value, registry::SettingKind::Number);
        last = value;
    });
    return true;
}

bool ListViewSettings::Save(const forms::ListView& list) {
    if (!applied_) return false;
    bool wrote = false;
    const long count = list.ColumnHeaders().Count();
    // Columns added since Apply get empty texts, which any width differs from, so they are
    // written.
    if (widths_.size() < static_cast<std::size_t>(count)) widths_.resize(static_cast<std::size_t>(count));
    for (long i = 1; i <= count; ++i) {
        // |= lets every Write run; no short-circuit skips a later key.
        wrote |= Write(ColumnKey(i), WidthText(list.ColumnHeaders().Item(i)->Width()),
                       widths_[static_cast<std::size_t>(i - 1)]);
    }
    wrote |= Write("OrderBy", std::to_string(list.SortKey()), orderBy_);
    wrote |= Write("Order", std::to_string(list.SortOrder()), order_);
    return wrote;
}

// Records whether the list was sorting and turns sorting off; the destructor puts that value back,
// so a list that was sorting re-sorts once when the scope ends.
SortPause::SortPause(forms::ListView& list) : list_(list), sorted_(list.Sorted()) { list_.Sorted(false); }

SortPause::~SortPause() { list_.Sorted(sorted_); }

}  // namespace shared
