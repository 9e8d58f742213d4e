// The task list's view settings: widths and sort order restored when the list is shown, sorting by
// column clicks, and stored only by the list the user works with, only when they changed.
#include <gtest/gtest.h>

#include "tests/support/ToolWindowsFixture.h"

#include "platform/forms/ColumnHeaders.h"
#include "platform/win/Desktop.h"
#include "shared/ListViewSettings.h"

namespace {

using test_support::ToolWindowsTest;
using vbide::IdeBuilder;

// The section that every list setting in these tests is read from and written to, under the
// "Quorvane" application.
constexpr const char* kSection = "Quorvane - Task List";

class ListSettingsTest : public ToolWindowsTest {
protected:
    // Tasks are added as b, a, c, so an ascending sort by name shows up as a reordering to "abc"
    // and not as insertion order.
    void Start() {
        Connect(IdeBuilder().project("Alpha").module("modMain").build());
        for (const char* name : {"b", "a", "c"}) {
            state("Alpha")->TaskItems()->Add(name, name, std::string("note ") + name, 46000, 0);
        }
        tasks().Show();
        tasks().BuildList();
    }
    // Joins each row's SubItems(1) text in display order; the names are one letter long, so the
    // result spells out the row order.
    std::string Order() {
        std::string s;
        for (const auto& row : taskList().ListItems().Rows()) s += row->SubItems(1);
        return s;
    }
    // Starts 30 units into the first column and adds the widths of every column before the target,
    // so the click lands inside it. For column 3 with the default widths: 30 + 329 + 1460 = 1819.
    // Half the header height keeps the click on the header row.
    void ClickHeader(long column) {
        auto& list = taskList();
        float x = 30;
        for (long i = 1; i < column; ++i) x += list.ColumnHeaders().Item(i)->Width();
        list.UserClickAt(x, forms::ListView::kHeaderHeight / 2.0f);
    }
    // Each test ticks before it checks stored settings, so any work that waits on the desktop
    // clock has run.
    void Tick() { win::Desktop::Instance().AdvanceTime(750); }
};

TEST_F(ListSettingsTest, FirstStartSortsByNameAscendingWithTheDefaultWidths) {
    Start();
    EXPECT_EQ(Order(), "abc");
    std::string widths;
    for (long i = 1; i <= 5; ++i) widths += std::to_string(static_cast<long>(taskList().ColumnHeaders().Item(i)->Width())) + " ";
    EXPECT_EQ(widths, "329 1460 1000 4000 1000 ");
    Tick();
    EXPECT_EQ(Setting(kSection, "OrderBy"), "<none>") << "nothing changed, nothing is written";
}

// Column clicks one after the other: the names' order after each.
struct ClickCase {
    // One-based column numbers, clicked in this order through ClickHeader.
    std::vector<long> columns;
    const char* order;
    // The stored sort key is zero-based (column 2 gives "1", column 4 gives "3"), and direction
    // "1" means descending.
    const char* orderBy;
    const char* direction;
};

class SortClicks : public ListSettingsTest, public ::testing::WithParamInterface<ClickCase> {};

// Trace for {2, 4}: the list starts sorted by column 2 ascending, so the first click flips it to
// descending ("cba"). Column 4 holds "note b", "note a", "note c", so sorting it keeps the
// direction and still gives "cba".
TEST_P(SortClicks, AgainFlipsAnotherColumnKeepsTheDirection) {
    const auto& c = GetParam();
    Start();
    for (const long column : c.columns) ClickHeader(column);
    EXPECT_EQ(Order(), c.order);
    Tick();
    // What the next start reads (a value never changed from its default is not written).
    EXPECT_EQ(registry::GetSetting("Quorvane", kSection, "OrderBy", "1"), c.orderBy);
    EXPECT_EQ(registry::GetSetting("Quorvane", kSection, "Order", "0"), c.direction);
}

INSTANTIATE_TEST_SUITE_P(Clicks, SortClicks,
                         ::testing::Values(ClickCase{{2}, "cba", "1", "1"}, ClickCase{{2, 2}, "abc", "1", "0"},
                                           ClickCase{{2, 4}, "cba", "3", "1"}, ClickCase{{4}, "abc", "3", "0"}));

TEST_F(ListSettingsTest, OnlyTheListInUseStoresAndOnlyWhatChanged) {
    SaveSetting(kSection, "Col2Width", "2000");
    Start();
    // The docked host's list exists too, with widths the user never sees.
    auto documentList = tasks().Frame().Document();
    ASSERT_TRUE(documentList);
    // This changes the floating list, which is the one in use right after Start.
    taskList().ColumnHeaders().Item(3)->Width(1234.5f);
    Tick();
    EXPECT_EQ(Setting(kSection, "Col3Width"), "1234.5");
    EXPECT_EQ(Setting(kSection, "Col2Width"), "2000");
    EXPECT_EQ(Setting(kSection, "Col4Width"), "<none>") << "an unchanged default is not written";

    // A reference is held so the floating list can still be changed after the style switch.
    auto& floating = taskList();
    ClickHeader(3);
    Tick();
    tasks().ChangeStyle(1);
    EXPECT_EQ(taskList().ColumnHeaders().Item(3)->Width(), 1234.5f) << "the docked list takes what was stored";
    // Clicking column 3 gives the zero-based sort key 2, which the docked list restores.
    EXPECT_EQ(taskList().SortKey(), 2);
    floating.ColumnHeaders().Item(3)->Width(777.0f);
    Tick();
    EXPECT_EQ(Setting(kSection, "Col3Width"), "1234.5") << "the floating list, no longer in use, does not write";
}

// ReadWidth accepts either decimal sign, trims spaces, and falls back to the given default (329)
// for text it cannot read or for empty text. WidthText drops a zero fraction.
TEST_F(ListSettingsTest, WidthsAreWrittenWithAPointAndReadWithEitherSign) {
    const std::pair<const char*, float> reads[] = {{"1234.5", 1234.5f}, {"1234,5", 1234.5f}, {" 900 ", 900.0f},
                                                   {"wide", 329.0f},   {"", 329.0f}};
    for (const auto& [text, width] : reads) EXPECT_EQ(shared::ListViewSettings::ReadWidth(text, 329.0f), width) << text;
    EXPECT_EQ(shared::ListViewSettings::WidthText(1234.5f), "1234.5");
    EXPECT_EQ(shared::ListViewSettings::WidthText(1440.0f), "1440");

    SaveSetting(kSection, "Col3Width", "1500,25");
    Start();
    EXPECT_EQ(taskList().ColumnHeaders().Item(3)->Width(), 1500.25f);
    Tick();
    EXPECT_EQ(Setting(kSection, "Col3Width"), "1500.25") << "a width read with a comma is stored with a point";
}

// There is no Tick between the click and Disconnect, so the change must be written on
// disconnection; column 3 is stored as "2".
TEST_F(ListSettingsTest, ASortChangedJustBeforeDisconnectionIsKept) {
    Start();
    ClickHeader(3);
    Disconnect();
    EXPECT_EQ(Setting(kSection, "OrderBy"), "2");
}

}  // namespace
