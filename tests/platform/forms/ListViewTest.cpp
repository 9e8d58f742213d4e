/*
 * Tests the list view's keys, removal, sorting, hit testing, clicks, colours and icons.
 * ListFixture builds a shown form holding a 6000 twip wide report view with three columns, records
 * item, column, click and double-click events in trail, and adds rows through Row, whose name
 * becomes the item text and whose project and type become sub-items 1 and 2. Keys reads the item
 * keys in their current order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FormsFixture.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ListView.h"

using namespace forms;

namespace {
class ListFixture : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form = std::make_unique<Form>("FList");
        lvw = form->Add<ListView>("lvwItems");
        // The height is eight rows of 255 twips, which the list-view flow test relies on.
        lvw->Move(0, 0, 6000, 255 * 8);
        lvw->View(lvwReport);
        lvw->ColumnHeaders().Add(0, "", "Name", 1440);
        lvw->ColumnHeaders().Add(0, "", "Project", 1440);
        lvw->ColumnHeaders().Add(0, "", "Type", 3440);
        form->Show();
        c.push_back(lvw->ItemClick.Connect([this](ListItemPtr i) { trail.push_back("ItemClick " + i->Key()); }));
        c.push_back(lvw->ColumnClick.Connect([this](ColumnHeaderPtr h) { trail.push_back("ColumnClick " + std::to_string(h->Index())); }));
        c.push_back(lvw->Click.Connect([this] { trail.push_back("Click"); }));
        c.push_back(lvw->DblClick.Connect([this] { trail.push_back("DblClick"); }));
    }
    void Row(const std::string& key, const std::string& name, const std::string& project, const std::string& type) {
        auto item = lvw->ListItems().Add(0, key, name);
        item->SubItems(1, project);
        item->SubItems(2, type);
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& i : lvw->ListItems().All()) keys.push_back(i->Key());
        return keys;
    }
    std::unique_ptr<Form> form;
    std::shared_ptr<ListView> lvw;
    std::vector<std::string> trail;
    std::vector<vb::Connection> c;
};
}  // namespace

TEST_F(ListFixture, KeysAreExactAndMissingOnesFail) {
    Row("C/Billing/frmMain", "frmMain", "Billing", "Form");
    Row("42", "modMain", "Billing", "Module");
    // Keys match exactly: the numeric-looking 42 is found as a key while index 2 is positional, a
    // key differing only in case raises 35601, and a duplicate raises 35602 without adding.
    EXPECT_EQ(lvw->ListItems()("42")->Text(), "modMain");  // a numeric-looking key is still a key
    EXPECT_EQ(lvw->ListItems()(2)->Key(), "42");
    EXPECT_EQ(ErrOf([&] { lvw->ListItems()("c/billing/frmmain"); }), 35601);
    EXPECT_EQ(ErrOf([&] { lvw->ListItems().Add(0, "42", "dup"); }), 35602);
    EXPECT_EQ(lvw->ListItems().Count(), 2);
    // Three columns give sub-items 1 and 2 only, so 3 raises 380.
    EXPECT_EQ(ErrOf([&] { lvw->ListItems()(1)->SubItems(3, "x"); }), 380);  // only two columns after the first
}

TEST_F(ListFixture, RemovingWhileIteratingIsSafe) {
    // Odd rows get project A and are removed while iterating All(), leaving k0, k2 and k4;
    // RemoveIf then drops all but k4, including the selected k2.
    for (int i = 0; i < 6; ++i) Row(Numbered("k", i), Numbered("n", i), i % 2 ? "A" : "B", "t");
    for (const auto& item : lvw->ListItems().All()) {
        if (item->SubItems(1) == "A") lvw->ListItems().Remove(item->Index());
    }
    EXPECT_EQ(Keys(), (std::vector<std::string>{"k0", "k2", "k4"}));
    lvw->ListItems().Item("k2")->Selected(true);
    lvw->ListItems().RemoveIf([](const ListItem& item) { return item.Key() != "k4"; });
    EXPECT_EQ(Keys(), std::vector<std::string>{"k4"});
    EXPECT_FALSE(lvw->SelectedItem()) << "a removed selected row leaves no selection behind";
    EXPECT_FALSE(lvw->ListItems().Exists("k0"));
    // A removed key may be added again.
    lvw->ListItems().Add(0, "k0", "again");
    EXPECT_EQ(lvw->ListItems().Item("k0")->Text(), "again");
}

TEST_F(ListFixture, SortingFollowsKeyAndOrderIgnoringCase) {
    Row("a", "beta", "Zed", "Form");
    Row("b", "Alpha", "yak", "Class");
    Row("c", "gamma", "Xen", "Module");
    struct Case {
        long key;
        int order;
        std::vector<std::string> keys;
    };
    // Case is ignored: by text Alpha, beta, gamma gives b, a, c; by project Xen, yak, Zed gives c,
    // b, a; by type Class, Form, Module gives b, a, c, reversed when descending.
    const std::vector<Case> cases = {
        {0, lvwAscending, {"b", "a", "c"}},
        {0, lvwDescending, {"c", "a", "b"}},
        {1, lvwAscending, {"c", "b", "a"}},
        {2, lvwAscending, {"b", "a", "c"}},
        {2, lvwDescending, {"c", "a", "b"}},
    };
    lvw->Sorted(true);
    for (const auto& k : cases) {
        lvw->SortKey(k.key);
        lvw->SortOrder(k.order);
        EXPECT_EQ(Keys(), k.keys) << k.key << "/" << k.order;
    }
    // Kept in order while Sorted is on: sorted as it is added, before its sub-items are set.
    Row("d", "aardvark", "Ant", "Designer");
    // The last sort was by type descending, and d is placed while its type is still empty, so it
    // goes last; sorting by project then puts Ant first.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"c", "a", "b", "d"}));
    lvw->SortKey(1);
    lvw->SortOrder(lvwAscending);
    EXPECT_EQ(Keys().front(), "d");
}

TEST_F(ListFixture, HitTestInReportAndListViews) {
    Row("r1", "frmMain", "Billing", "Form");
    Row("r2", "modMain", "Billing", "Module");
    struct Case {
        int view;
        float x, y;
        const char* key;
    };
    // Report rows start below a 255 twip header, so y 255 is r1, 510 is r2 and 765 is past the
    // last row, while list view rows start at 0; the columns total 6320 twips.
    const std::vector<Case> cases = {
        {lvwReport, 10, 10, nullptr},        // the header
        {lvwReport, 10, 255, "r1"},
        {lvwReport, 6000 - 1 - 1000, 300, "r1"},  // within the columns (6320 wide, cut by the control)
        {lvwReport, 10, 765, nullptr},
        {lvwReport, 100, 510, "r2"},
        {lvwList, 10, 10, "r1"},
        {lvwList, 10, 255, "r2"},
        {lvwList, 2000, 10, nullptr},        // right of the label
    };
    for (const auto& k : cases) {
        lvw->View(k.view);
        auto hit = lvw->HitTest(k.x, k.y);
        if (k.key)
            EXPECT_TRUE(hit && hit->Key() == k.key) << k.view << " " << k.x << "," << k.y;
        else
            EXPECT_EQ(hit, nullptr) << k.view << " " << k.x << "," << k.y;
    }
    // With columns of 300 each, x 1000 lies past all 900 twips of them and hits nothing until
    // FullRowSelect widens the hit to the row; the item reports the first column's 300 as its
    // width.
    lvw->ColumnHeaders()(1)->Width(300);
    lvw->ColumnHeaders()(2)->Width(300);
    lvw->ColumnHeaders()(3)->Width(300);
    lvw->View(lvwReport);
    EXPECT_EQ(lvw->HitTest(1000, 300), nullptr);
    lvw->FullRowSelect(true);
    EXPECT_NE(lvw->HitTest(1000, 300), nullptr);
    EXPECT_FLOAT_EQ(lvw->ListItems()(1)->Width(), 300);
    EXPECT_EQ(ErrOf([&] { lvw->ColumnHeaders()(1)->Width(-1); }), 380);
}

TEST_F(ListFixture, TheListViewFlowsIntoColumnsOfTheWidestLabel) {
    // 8 rows fit the height; 11 items fill one column and start the next.  Labels are 20 + 6 per
    // character pixels wide: "modLongestName" is 104 px = 1560 twips, the width of every column.
    for (int i = 1; i <= 11; ++i) Row(Numbered("k", i), i == 3 ? "modLongestName" : Numbered("m", i), "", "");
    lvw->View(lvwList);
    struct Case {
        float x, y;
        const char* key;
    };
    const std::vector<Case> cases = {
        {10, 10, "k1"},
        {10, 255 * 7 + 10, "k8"},      // the last row of the first column
        {1000, 255 * 2 + 10, "k3"},    // on the widest label
        {1000, 10, nullptr},           // right of a short label, still in the first column
        {1560 + 10, 10, "k9"},         // the second column begins one widest label to the right
        {1560 + 10, 255 * 2 + 10, "k11"},
        {1560 + 10, 255 * 3 + 10, nullptr},  // below the last item
        {3120 + 10, 10, nullptr},      // no third column
    };
    for (const auto& k : cases) {
        auto hit = lvw->HitTest(k.x, k.y);
        if (k.key)
            EXPECT_TRUE(hit && hit->Key() == k.key) << k.x << "," << k.y;
        else
            EXPECT_EQ(hit, nullptr) << k.x << "," << k.y;
    }
    // A click in the second column selects what lies there.
    lvw->UserClickAt(1560 + 10, 255 + 10);
    EXPECT_EQ(lvw->SelectedItem()->Key(), "k10");
}

TEST_F(ListFixture, ClicksOnRowsAndHeaders) {
    Row("r1", "frmMain", "Billing", "Form");
    Row("r2", "modMain", "Billing", "Module");
    // A row click raises Click then ItemClick; the header click at x 1540 hits Project, column 2,
    // and raises only ColumnClick; the double click on r2 raises Click, ItemClick and DblClick.
    lvw->UserClickAt(100, 255 + 20);
    lvw->UserClickAt(1440 + 100, 20);  // the "Project" header
    lvw->UserDblClickAt(100, 510 + 20);
    EXPECT_EQ(trail, (std::vector<std::string>{"Click", "ItemClick r1", "ColumnClick 2", "Click", "ItemClick r2",
                                               "DblClick"}));
    EXPECT_EQ(lvw->SelectedItem()->Key(), "r2");
    trail.clear();
    // The up arrow moves the selection to r1 and raises ItemClick without Click.
    lvw->UserKey(win::VK_UP);
    EXPECT_EQ(trail, (std::vector<std::string>{"ItemClick r1"}));
    trail.clear();
    // A right click selects the row it is on (the context menu is that row's), and is no item click.
    lvw->UserClickAt(100, 510 + 20, win::vbRightButton);
    EXPECT_EQ(lvw->SelectedItem()->Key(), "r2");
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "ItemClick r2"), 0);
}

TEST_F(ListFixture, SubItemColoursAndRendering) {
    Row("r1", "frmMain", "Billing", "Form");
    Row("r2", "modMain", "Billing", "Module");
    // Colouring the item and its first sub-item keeps the sub-item's text; Render marks the
    // selected row and shows colour 128 in hex.
    lvw->ListItems()("r2")->ForeColor(128);
    lvw->ListItems()("r2")->ListSubItems(1)->ForeColor(128);
    EXPECT_EQ(lvw->ListItems()("r2")->ListSubItems(1)->ForeColor(), 128);
    EXPECT_EQ(lvw->ListItems()("r2")->ListSubItems(1)->Text(), "Billing");
    lvw->SelectedItem(lvw->ListItems()("r1"));
    EXPECT_EQ(lvw->Render(),
              "lvwItems ListView: report focused\n"
              "  [Name | Project | Type]\n"
              "  frmMain | Billing | Form {selected}\n"
              "  modMain | Billing | Module {color &H80}\n");
}

TEST_F(ListFixture, SmallIconsByKeyNeedTheImageList) {
    auto images = form->Add<ImageList>("imgList");
    images->ListImages().Add(0, "CompForm", win::LoadPicture("form"));
    images->ListImages().Add(0, "CompUserControl", win::LoadPicture("ctl"));
    // A small icon key raises 35613 until an image list is attached; then SmallIcon holds the
    // image's index, an unknown key raises 35601, and a duplicate image key raises 35602.
    EXPECT_EQ(ErrOf([&] { lvw->ListItems().Add(0, "x", "x", {}, "CompForm"); }), 35613);
    lvw->SmallIcons(images);
    auto item = lvw->ListItems().Add(0, "x", "x", {}, "CompUserControl");
    EXPECT_EQ(item->SmallIcon(), images->ListImages()("CompUserControl")->Index());
    EXPECT_EQ(ErrOf([&] { lvw->ListItems().Add(0, "y", "y", {}, "Nope"); }), 35601);
    EXPECT_EQ(images->ListImages()(2)->Key(), "CompUserControl");
    EXPECT_EQ(ErrOf([&] { images->ListImages().Add(0, "CompForm", win::LoadPicture("again")); }), 35602);
}
