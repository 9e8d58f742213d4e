// The per-project collections and the list of loaded projects: lookup by position or exact key.
#include <gtest/gtest.h>

#include "globals/CGlobals.h"
#include "holdings/ColoredItems.h"
#include "holdings/HistItems.h"
#include "holdings/ListViewItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "holdings/TaskItems.h"

using namespace holdings;

TEST(Collections, EmptyCollectionFindsAndRemovesNothing) {
    ListViewItems items;
    EXPECT_EQ(items.Count(), 0);
    // On an empty collection, Item by position or by key gives null, and Remove by either does
    // nothing.
    EXPECT_EQ(items.Item(1), nullptr);
    EXPECT_EQ(items.Item("A"), nullptr);
    items.Remove(1);
    items.Remove("A");
    EXPECT_EQ(items.Count(), 0);
}

TEST(Collections, PositionsAreOneBased) {
    ColoredItems marks;
    const auto a = marks.Add("A", 1);
    const auto b = marks.Add("B", 2);
    EXPECT_EQ(marks.Item(1), a);
    EXPECT_EQ(marks.Item(2), b);
    // Positions below 1 or past Count give null, not an error.
    EXPECT_EQ(marks.Item(0), nullptr);
    EXPECT_EQ(marks.Item(3), nullptr);
    EXPECT_EQ(marks.Item(-1), nullptr);
    // After a removal the positions are counted again, so b moves from 2 to 1.
    marks.Remove(1);
    EXPECT_EQ(marks.Count(), 1);
    EXPECT_EQ(marks.Item(1), b);
    // Removing an out-of-range position leaves the collection unchanged.
    marks.Remove(5);
    EXPECT_EQ(marks.Count(), 1);
}

// Shortcut keys are paths of names, which compare without letter case as the language compares
// them; a task is named by the user's own text, which counts as written.
TEST(Collections, KeysCompareAsTheirKindAndDuplicatesAreKept) {
    ListViewItems items;
    const auto first = items.Add("Form1", "Form1", "CompForm", 0);
    // Add does not refuse a second item with the same key; both are kept.
    const auto second = items.Add("Form1", "Form1 again", "CompForm", 0);
    EXPECT_EQ(items.Count(), 2);
    // Shortcut keys match without letter case, and a lookup or removal by key acts on the earliest
    // match, so "FORM1" removes only first.
    EXPECT_EQ(items.Item("form1"), first);
    EXPECT_EQ(items.Item("Form1"), first);
    items.Remove("FORM1");
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(items.Item("Form1"), second);

    TaskItems tasks;
    const auto review = tasks.Add("Review", "Review", "", 0, 0);
    // Task keys match exactly, so "review" finds nothing and "REVIEW" removes nothing.
    EXPECT_EQ(tasks.Item("review"), nullptr);
    tasks.Remove("REVIEW");
    EXPECT_EQ(tasks.Item("Review"), review);
}

// A task named like a number is found and removed by its name; it is never taken for a position.
TEST(Collections, TextThatLooksLikeANumberIsAKey) {
    TaskItems tasks;
    const auto first = tasks.Add("first", "first", "", 0, 0);
    const auto year = tasks.Add("2024", "2024", "", 0, 0);
    const auto one = tasks.Add("1", "1", "", 0, 0);
    EXPECT_EQ(tasks.Item("2024"), year);
    // A string is always taken as a key and a long as a position: Item("1") gives the third task,
    // while Item(1) gives the first.
    EXPECT_EQ(tasks.Item("1"), one);
    EXPECT_EQ(tasks.Item(1), first);
    // This removes the task keyed "1", at position 3, so first stays at position 1.
    tasks.Remove("1");
    EXPECT_EQ(tasks.Count(), 2);
    EXPECT_EQ(tasks.Item(1), first);
    tasks.Remove(std::string("2024"));
    EXPECT_EQ(tasks.Count(), 1);
    EXPECT_EQ(tasks.Item(1), first);
}

TEST(Collections, TaskAddWithUsedCollectionKeyReturnsTaskButDoesNotListIt) {
    TaskItems tasks;
    // The sixth argument is a collection key that no two listed tasks may share, so b is made and
    // returned but not listed.
    const auto a = tasks.Add("A", "A", "d", 1.5, 3, "k");
    const auto b = tasks.Add("B", "B", "d", 1.5, 3, "k");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Key(), "B");
    EXPECT_EQ(tasks.Count(), 1);
    EXPECT_EQ(tasks.Item(1), a);
    // Without a collection key any number of tasks may share a key.
    tasks.Add("A", "A", "", 0, 0);
    // Tasks without a collection key may share one, so the count is a plus these two.
    tasks.Add("A", "A", "", 0, 0);
    EXPECT_EQ(tasks.Count(), 3);
    // Once the keyed task is gone its collection key is free again.
    tasks.Remove(1);
    tasks.Add("C", "C", "", 0, 0, "k");
    EXPECT_EQ(tasks.Count(), 3);
}

TEST(Collections, TaskNameAndKeyAreIndependent) {
    TaskItems tasks;
    const auto t = tasks.Add("Old", "Old", "", 0, 0);
    // SetName changes only the name; lookups still use the key given to Add.
    t->SetName("New");
    EXPECT_EQ(tasks.Item("New"), nullptr);
    EXPECT_EQ(tasks.Item("Old"), t);
}

TEST(Collections, AddSetsFieldsAndTagStaysZero) {
    ListViewItems items;
    // Add sets the key, node text, image and colour; Tag is not one of its arguments and starts at
    // 0.
    const auto s = items.Add("P/C", "C", "CompClass", 255);
    EXPECT_EQ(s->Key(), "P/C");
    EXPECT_EQ(s->NodeText(), "C");
    EXPECT_EQ(s->Image(), "CompClass");
    EXPECT_EQ(s->ItemColor(), 255);
    EXPECT_EQ(s->Tag(), 0);
    // NewEnum returns the items as a vector in position order.
    const auto enumerated = items.NewEnum();
    ASSERT_EQ(enumerated.size(), 1u);
    EXPECT_EQ(enumerated[0], s);
}

TEST(Collections, TryToAddRecordsChangesAndRemovesMarks) {
    ColoredItems marks;
    // Colour 0 adds no mark, a new colour on a present key replaces the old one, and 0 on a
    // present key removes the mark.
    marks.TryToAdd("P/C", 0);
    EXPECT_EQ(marks.Count(), 0);
    marks.TryToAdd("P/C", 255);
    marks.TryToAdd("P/C", 128);
    ASSERT_EQ(marks.Count(), 1);
    EXPECT_EQ(marks.Item(1)->Color(), 128);
    marks.TryToAdd("P/C", 0);
    EXPECT_EQ(marks.Count(), 0);
}

TEST(LoadedProjects, AddWiresTheProjectState) {
    auto oG = std::make_shared<globals::CGlobals>();
    LoadedProjects projects;
    // Only projects added after SetoG receive oG, which also reaches their history; all four
    // collections get the project as their parent.
    projects.SetoG(oG);
    const auto p = projects.Add("Billing");
    EXPECT_EQ(p->oG(), oG);
    EXPECT_EQ(p->Key(), "Billing");
    // The file name stays empty because oG has no IDE set.
    EXPECT_EQ(p->sQVI(), "");  // no IDE: no file name
    EXPECT_EQ(p->HistItems()->oG(), oG);
    EXPECT_EQ(p->HistItems()->Parent(), p);
    EXPECT_EQ(p->ListViewItems()->Parent(), p);
    EXPECT_EQ(p->TaskItems()->Parent(), p);
    EXPECT_EQ(p->ColoredItems()->Parent(), p);
    EXPECT_EQ(projects.Item("Billing"), p);
    EXPECT_EQ(projects.Item("billing"), p);  // a project's name in other letter case is its name
    EXPECT_EQ(projects.Item(1), p);
}

TEST(LoadedProjects, DuplicateNamesReachTheEarlierProject) {
    LoadedProjects projects;
    const auto first = projects.Add("P");
    // Both same-named projects are kept; a lookup or removal by name reaches the earlier one
    // first.
    const auto second = projects.Add("P");
    EXPECT_EQ(projects.Count(), 2);
    EXPECT_EQ(projects.Item("P"), first);
    projects.Remove("P");
    EXPECT_EQ(projects.Item("P"), second);
}

TEST(LoadedProjects, AddBeforeGlobalObjectLeavesNullReferences) {
    LoadedProjects projects;
    const auto p = projects.Add("P");
    EXPECT_EQ(p->oG(), nullptr);
    EXPECT_EQ(p->HistItems()->oG(), nullptr);
    EXPECT_EQ(p->sQVI(), "");
}

TEST(LoadedProject, ClearedCollectionComesBackNewAndWithoutParent) {
    LoadedProjects projects;
    const auto p = projects.Add("P");
    p->ColoredItems()->Add("P", 5);
    // Setting a collection to null makes the next getter create a fresh, empty one without a
    // parent and keep returning that one.
    p->SetColoredItems(nullptr);
    const auto fresh = p->ColoredItems();
    EXPECT_EQ(fresh->Count(), 0);
    EXPECT_EQ(fresh->Parent(), nullptr);
    EXPECT_EQ(p->ColoredItems(), fresh);
    p->SetHistItems(nullptr);
    // A history made this way has no oG, even when the project has one.
    EXPECT_EQ(p->HistItems()->oG(), nullptr);
}

TEST(LoadedProject, ParentDoesNotKeepARemovedProjectAlive) {
    LoadedProjects projects;
    const auto tasks = projects.Add("P")->TaskItems();
    // The parent is held only weakly, so removing the project frees it while its tasks live on,
    // and Parent then gives null.
    std::weak_ptr<LoadedProject> weak = tasks->Parent();
    projects.Remove("P");
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(tasks->Parent(), nullptr);
    // The orphaned collection still takes new items.
    tasks->Add("still", "usable", "", 0, 0);
    EXPECT_EQ(tasks->Count(), 1);
}

TEST(HistItems, IndexOutsideTheSlotsReadsEmptyAndWritesNothing) {
    HistItems h;
    // The slots run from 0 to 14: writes outside that range are dropped, and reads there give
    // empty text or 0.
    h.SetHistBackItem(15, "X");
    h.SetHistBackItem(-1, "X");
    h.SetHistNextItemLine(15, 9);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(h.HistBackItem(i), "");
    EXPECT_EQ(h.HistBackItem(15), "");
    EXPECT_EQ(h.HistBackItem(-1), "");
    EXPECT_EQ(h.HistNextItemLine(15), 0);
    EXPECT_EQ(h.HistNextItemColumn(-3), 0);
    // 14 is the last valid slot, so this write is kept.
    h.SetHistNextItemColumn(14, 7);
    EXPECT_EQ(h.HistNextItemColumn(14), 7);
}
