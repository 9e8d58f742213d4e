/*
 * Tests a TreeView on a loaded, shown form: placing nodes relative to a key, unique case-sensitive
 * keys, removal with renumbering, sorting, images, hit testing, mouse and key handling, label
 * editing and what held nodes keep. Each fixture handler appends the event name with its node key
 * or mouse button to trail, so a test checks the exact order of events. Build gives a four-node
 * tree keyed by slash paths with Billing collapsed. Failures are compared by error number through
 * ErrOf.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "FormsFixture.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TreeView.h"
#include "platform/win/Desktop.h"

using namespace forms;

namespace {
class TreeFixture : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form = std::make_unique<Form>("FTree");
        tree = form->Add<TreeView>("tvwExplore");
        // The height is ten rows of 255, the row band that HitTest checks. The width 3000 bounds
        // hits, so x 3000 already misses.
        tree->Move(0, 0, 3000, 255 * 10);
        // Build's keys are written with "/", so FullPath equals the key until the separator
        // changes.
        tree->PathSeparator("/");
        Load(*form);
        form->Show();
        c.push_back(tree->NodeClick.Connect([this](NodePtr n) { trail.push_back("NodeClick " + n->Key()); }));
        c.push_back(tree->Expand.Connect([this](NodePtr n) { trail.push_back("Expand " + n->Key()); }));
        c.push_back(tree->Collapse.Connect([this](NodePtr n) { trail.push_back("Collapse " + n->Key()); }));
        c.push_back(tree->Click.Connect([this] { trail.push_back("Click"); }));
        c.push_back(tree->DblClick.Connect([this] { trail.push_back("DblClick"); }));
        c.push_back(tree->MouseDown.Connect([this](int b, int, float, float) { trail.push_back("MouseDown " + std::to_string(b)); }));
        c.push_back(tree->MouseUp.Connect([this](int b, int, float, float) { trail.push_back("MouseUp " + std::to_string(b)); }));
    }
    // Billing
    //   Billing/Modules
    //     Billing/Modules/modMain
    //   Billing/Forms
    void Build() {
        // An empty relative key with -1 makes a root. Later adds hang children under the parent's
        // key, so indexes run 1 Billing, 2 Modules, 3 modMain, 4 Forms. Forms follows Modules
        // because it is added after it.
        auto& n = tree->Nodes();
        n.Add({}, -1, "Billing", "Billing");
        n.Add("Billing", tvwChild, "Billing/Modules", "Modules");
        n.Add("Billing/Modules", tvwChild, "Billing/Modules/modMain", "modMain");
        n.Add("Billing", tvwChild, "Billing/Forms", "Forms");
    }
    // Thirty below the row's top, so a click lands inside that row rather than on its boundary.
    float RowY(int row) const { return static_cast<float>(row * TreeView::kRowHeight + 30); }

    std::unique_ptr<Form> form;
    std::shared_ptr<TreeView> tree;
    std::vector<std::string> trail;
    std::vector<vb::Connection> c;
};
}  // namespace

TEST_F(TreeFixture, AddPlacesNodesByRelationship) {
    auto& n = tree->Nodes();
    // b2 is the first child. tvwPrevious and tvwNext put b1 and b3 beside it, and tvwFirst and
    // tvwLast put b0 and b9 at the ends of its siblings, which gives b0 b1 b2 b3 b9.
    n.Add({}, -1, "b", "B");
    n.Add("b", tvwChild, "b2", "two");
    n.Add("b2", tvwPrevious, "b1", "one");
    n.Add("b2", tvwNext, "b3", "three");
    n.Add("b2", tvwFirst, "b0", "zero");
    n.Add("b2", tvwLast, "b9", "nine");
    // Relative to a root, tvwFirst places the new node first among the roots.
    n.Add("b", tvwFirst, "a", "A");  // a root before b
    n.Add({}, -1, "c", "C");
    std::vector<std::string> kids;
    for (auto k = n.Item("b")->Child(); k; k = k->Next()) kids.push_back(k->Key());
    EXPECT_EQ(kids, (std::vector<std::string>{"b0", "b1", "b2", "b3", "b9"}));
    EXPECT_EQ(n.Item("b")->Children(), 5);
    EXPECT_EQ(n.Item("b")->Previous()->Key(), "a");
    EXPECT_EQ(n.Item("b3")->Parent()->Key(), "b");
    EXPECT_EQ(n.Item("b")->Parent(), nullptr);
    EXPECT_EQ(n.Item("b9")->FirstSibling()->Key(), "b0");
    EXPECT_EQ(n.Item("b0")->LastSibling()->Key(), "b9");
    EXPECT_EQ(n.Item("b3")->Root()->Key(), "b");
    EXPECT_EQ(n.Item(1)->Key(), "b");  // indexes follow the order of adding
    // Index counts adding order, not tree order, so a is 7 although it is the first root.
    EXPECT_EQ(n.Item("a")->Index(), 7);
    // A relationship outside the known constants fails with 5.
    EXPECT_EQ(ErrOf([&] { n.Add("b", 9, "x", "x"); }), 5);
}

TEST_F(TreeFixture, KeysAreUniqueCaseSensitiveAndLookupsFailWith35601) {
    Build();
    auto& n = tree->Nodes();
    EXPECT_EQ(ErrOf([&] { n.Add({}, -1, "Billing", "again"); }), 35602);
    // The duplicate is refused before anything is inserted.
    EXPECT_EQ(n.Count(), 4);  // the failed add added nothing
    EXPECT_NE(n.Add({}, -1, "billing", "lower case is another key"), nullptr);
    EXPECT_EQ(ErrOf([&] { n.Item("BILLING"); }), 35601);
    EXPECT_EQ(ErrOf([&] { n.Item(0); }), 35601);
    // After the lower-case add there are five nodes, so both 0 and 6 lie outside 1..5.
    EXPECT_EQ(ErrOf([&] { n.Item(6); }), 35601);
    EXPECT_EQ(ErrOf([&] { n.Add("nowhere", tvwChild, "x", "x"); }), 35601);
    EXPECT_FALSE(n.Exists("BILLING"));
    EXPECT_EQ(n.TryItem("nowhere"), nullptr);
    // A key made of digits stays a string key and is found as text.
    n.Add({}, -1, "123", "numeric key");
    EXPECT_EQ(n.Item("123")->Text(), "numeric key");
    auto node = n.Item("Billing/Forms");
    // Renaming onto a key already in use fails like a duplicate add.
    EXPECT_EQ(ErrOf([&] { node->Key("Billing"); }), 35602);
    node->Key("Billing/Designers");
    EXPECT_TRUE(n.Exists("Billing/Designers"));
    EXPECT_FALSE(n.Exists("Billing/Forms"));
}

TEST_F(TreeFixture, RemoveTakesTheSubtreeAndRenumbers) {
    Build();
    auto& n = tree->Nodes();
    auto modMain = n.Item("Billing/Modules/modMain");
    tree->SelectedItem(modMain);
    // Removing Modules takes modMain with it: the count goes from 4 to 2.
    n.Remove("Billing/Modules");
    EXPECT_EQ(n.Count(), 2);
    EXPECT_FALSE(n.Exists("Billing/Modules/modMain"));
    // Forms was 4 and closes the gap to 2.
    EXPECT_EQ(n.Item(2)->Key(), "Billing/Forms");
    EXPECT_EQ(n.Item("Billing/Forms")->Index(), 2);
    EXPECT_EQ(n.Item("Billing")->Children(), 1);
    EXPECT_EQ(modMain->Parent(), nullptr);
    // A removed node is detached: Parent is null and Index raises 35605.
    EXPECT_EQ(ErrOf([&] { modMain->Index(); }), 35605);
    EXPECT_EQ(tree->SelectedItem()->Key(), "Billing/Forms");  // the selection moved to the next sibling
    // Index 1 is Billing, whose removal takes Forms too and leaves nothing to select.
    n.Remove(1);
    EXPECT_EQ(n.Count(), 0);
    EXPECT_EQ(tree->SelectedItem(), nullptr);
    EXPECT_EQ(ErrOf([&] { n.Remove("Billing"); }), 35601);
}

TEST_F(TreeFixture, FullPathUsesThePathSeparator) {
    Build();
    EXPECT_EQ(tree->Nodes().Item("Billing/Modules/modMain")->FullPath(), "Billing/Modules/modMain");
    tree->PathSeparator("\\");
    EXPECT_EQ(tree->Nodes().Item("Billing/Modules/modMain")->FullPath(), "Billing\\Modules\\modMain");
}

TEST_F(TreeFixture, SortedChildrenStayInTextOrderIgnoringCase) {
    auto& n = tree->Nodes();
    auto root = n.Add({}, -1, "r", "Root");
    root->Sorted(true);
    for (const char* t : {"delta", "Alpha", "charlie", "Bravo", "alpha"}) n.Add("r", tvwChild, t, t);
    std::vector<std::string> texts;
    for (auto k = root->Child(); k; k = k->Next()) texts.push_back(k->Text());
    EXPECT_EQ(texts, (std::vector<std::string>{"Alpha", "alpha", "Bravo", "charlie", "delta"}));
    // Changing the text re-sorts: aardvark now comes before Alpha, so the node keyed delta moves
    // to the front.
    n.Item("delta")->Text("aardvark");
    EXPECT_EQ(root->Child()->Key(), "delta");
}

TEST_F(TreeFixture, ImagesAreIndexesOrKeysOfTheImageList) {
    auto images = form->Add<ImageList>("imgNodes");
    images->ListImages().Add(0, "Collapsed", win::LoadPicture("Collapsed"));
    images->ListImages().Add(0, "Expanded", win::LoadPicture("Expanded"));
    auto& n = tree->Nodes();
    // An image given by key needs an image list; without one the add fails with 35613.
    EXPECT_EQ(ErrOf([&] { n.Add({}, -1, "k", "t", "Expanded"); }), 35613);  // no image list yet
    tree->ImageList(images);
    // Expanded was the second image added, so its key resolves to 2. Image 0 stays 0.
    EXPECT_EQ(n.Add({}, -1, "a", "A", "Expanded")->Image(), 2);
    EXPECT_EQ(n.Add({}, -1, "b", "B", images->ListImages()("Collapsed")->Index())->Image(), 1);
    EXPECT_EQ(n.Add({}, -1, "c", "C", 0)->Image(), 0);
    EXPECT_EQ(ErrOf([&] { n.Add({}, -1, "d", "D", "Missing"); }), 35601);
    // A missing image key fails the whole add.
    EXPECT_FALSE(n.Exists("d"));
}

TEST_F(TreeFixture, ClicksSelectToggleAndRaiseEventsInOrder) {
    Build();
    // Rows: 0 Billing (collapsed).
    tree->UserClickAt(400, RowY(0));
    // A click on the text selects the node and focuses the tree. NodeClick comes last, after
    // Click.
    EXPECT_EQ(trail, (std::vector<std::string>{"MouseDown 1", "MouseUp 1", "Click", "NodeClick Billing"}));
    EXPECT_TRUE(tree->HasFocus());
    trail.clear();
    tree->UserClickAt(100, RowY(0));  // on the expander
    // On the expander the node toggles between MouseDown and MouseUp, and no NodeClick is raised.
    EXPECT_EQ(trail, (std::vector<std::string>{"MouseDown 1", "Expand Billing", "MouseUp 1", "Click"}));
    trail.clear();
    // Rows: 0 Billing, 1 Modules, 2 Forms.  A right click selects nothing.
    tree->UserClickAt(800, RowY(2), win::vbRightButton);
    // Row 2 is Forms now that Billing is expanded. The right button raises the mouse events and
    // Click but leaves Billing selected.
    EXPECT_EQ(trail, (std::vector<std::string>{"MouseDown 2", "MouseUp 2", "Click"}));
    EXPECT_EQ(tree->SelectedItem()->Key(), "Billing");
    trail.clear();
    tree->UserDblClickAt(800, RowY(1));
    // The first press selects Modules. The double click then raises DblClick, toggles the node and
    // ends with a second MouseUp.
    EXPECT_EQ(trail, (std::vector<std::string>{"MouseDown 1", "MouseUp 1", "Click", "NodeClick Billing/Modules",
                                               "DblClick", "Expand Billing/Modules", "MouseUp 1"}));
    // "-" marks an expanded node. Children indent under it, and the tree line notes focus.
    EXPECT_EQ(tree->Render(),
              "tvwExplore TreeView focused\n"
              "  - Billing\n"
              "    - Modules {selected}\n"
              "        modMain\n"
              "      Forms\n");
}

TEST_F(TreeFixture, HitTestMapsRowsInTwips) {
    Build();
    tree->Nodes().Item("Billing")->Expanded(true);
    struct Case {
        float x, y;
        const char* key;
    };
    // Rows are 255 tall: y 0..254 is Billing, 255..509 Modules, 510..764 Forms. 765 lies past the
    // last visible row. x must lie in 0..2999.
    const std::vector<Case> cases = {
        {10, 0, "Billing"},      {2999, 254, "Billing"}, {10, 255, "Billing/Modules"},
        {10, 509, "Billing/Modules"}, {10, 510, "Billing/Forms"}, {10, 765, nullptr}, {3000, 10, nullptr},
        {-1, 10, nullptr},
    };
    for (const auto& c : cases) {
        auto hit = tree->HitTest(c.x, c.y);
        if (c.key)
            EXPECT_TRUE(hit && hit->Key() == c.key) << c.x << "," << c.y;
        else
            EXPECT_EQ(hit, nullptr) << c.x << "," << c.y;
    }
}

TEST_F(TreeFixture, KeysMoveTheSelectionAndExpand) {
    Build();
    tree->SetFocus();
    tree->SelectedItem(tree->Nodes().Item("Billing"));
    struct Step {
        int vk;
        const char* selected;
        const char* event;
    };
    // Right expands a collapsed node, then steps into its first child. Left on a child goes to the
    // parent, then collapses it. End goes to the last visible node, here Billing itself, and still
    // raises NodeClick. Each key raises exactly one event.
    const std::vector<Step> steps = {
        {win::VK_RIGHT, "Billing", "Expand Billing"},
        {win::VK_RIGHT, "Billing/Modules", "NodeClick Billing/Modules"},
        {win::VK_DOWN, "Billing/Forms", "NodeClick Billing/Forms"},
        {win::VK_LEFT, "Billing", "NodeClick Billing"},
        {win::VK_LEFT, "Billing", "Collapse Billing"},
        {win::VK_END, "Billing", "NodeClick Billing"},
    };
    for (const auto& s : steps) {
        trail.clear();
        tree->UserKey(s.vk);
        EXPECT_EQ(tree->SelectedItem()->Key(), s.selected) << s.vk;
        EXPECT_EQ(trail, std::vector<std::string>{s.event}) << s.vk;
    }
}

TEST_F(TreeFixture, AZeroedKeyCodeStopsTheKey) {
    Build();
    tree->SelectedItem(tree->Nodes().Item("Billing"));
    auto stop = tree->KeyDown.Connect([](int& code, int&) {
        if (code == win::VK_RIGHT) code = 0;
    });
    tree->UserKey(win::VK_RIGHT);
    // The handler zeroed the code, so Right neither expanded nor moved the selection.
    EXPECT_FALSE(tree->Nodes().Item("Billing")->Expanded());
}

TEST_F(TreeFixture, EnsureVisibleExpandsAncestorsWithoutEvents) {
    Build();
    auto modMain = tree->Nodes().Item("Billing/Modules/modMain");
    EXPECT_FALSE(modMain->Visible());
    // True because ancestors had to be expanded. The repeat call returns false, and neither call
    // raises Expand.
    EXPECT_TRUE(modMain->EnsureVisible());
    EXPECT_TRUE(modMain->Visible());
    EXPECT_TRUE(tree->Nodes().Item("Billing")->Expanded());
    EXPECT_TRUE(trail.empty());
    EXPECT_FALSE(modMain->EnsureVisible());
}

TEST_F(TreeFixture, LabelEditingCanBeCancelledOrChanged) {
    Build();
    tree->SelectedItem(tree->Nodes().Item("Billing"));
    int cancelBefore = 1;
    auto before = tree->BeforeLabelEdit.Connect([&](int& cancel) { cancel = cancelBefore; });
    auto after = tree->AfterLabelEdit.Connect([](int& cancel, std::string& text) {
        if (text.empty()) cancel = 1;
        text += "!";
    });
    tree->StartLabelEdit();
    // BeforeLabelEdit set cancel, so no edit started.
    EXPECT_FALSE(tree->Editing());
    cancelBefore = 0;
    tree->UserKey(win::VK_F2);
    ASSERT_TRUE(tree->Editing());
    tree->UserType("Sales");
    tree->UserKey(win::VK_RETURN);
    // Typing replaced the whole label, and the text AfterLabelEdit changed is the text kept.
    EXPECT_EQ(tree->Nodes().Item("Billing")->Text(), "Sales!");
    tree->StartLabelEdit();
    tree->UserType("x");
    tree->UserKey(win::VK_ESCAPE);
    // Escape drops the typed text without changing the label.
    EXPECT_EQ(tree->Nodes().Item("Billing")->Text(), "Sales!");
    tree->StartLabelEdit();
    tree->UserKey(win::VK_BACK);
    tree->UserKey(win::VK_RETURN);  // emptied: AfterLabelEdit cancels
    // One Backspace empties the selected label. The handler's cancel wins over its appended "!".
    EXPECT_EQ(tree->Nodes().Item("Billing")->Text(), "Sales!");

    // Selecting another node ends the edit with the typed text, before the selection moves.
    tree->StartLabelEdit();
    tree->UserType("East");
    std::string selectedWhenEnded;
    // A second handler runs along with the first, which still appends "!".
    auto ended = tree->AfterLabelEdit.Connect(
        [&](int&, std::string&) { selectedWhenEnded = tree->SelectedItem()->Key(); });
    // The long overload picks by index: 2 is Modules.
    tree->SelectedItem(tree->Nodes().Item(2L));
    EXPECT_FALSE(tree->Editing());
    EXPECT_EQ(tree->Nodes().Item("Billing")->Text(), "East!");
    // The edit ended while Billing was still selected.
    EXPECT_EQ(selectedWhenEnded, "Billing");
}

// A click into another window takes the keyboard focus there, whatever it lands on (a list's row,
// a label that takes no focus, the window itself): the label being edited here ends with what was
// typed, and the next key goes to that window, never into the label.
TEST_F(TreeFixture, AClickIntoAnotherWindowEndsTheLabelEdit) {
    Build();
    Form other("FOther");
    auto list = other.Add<ListBox>("lstKeys");
    list->Move(0, 0, 2000, 1000);
    list->AddItem("Ctrl+Shift+A");
    list->AddItem("Ctrl+Shift+B");
    auto caption = other.Add<Label>("lblKeys");
    Load(other);
    other.Show();
    struct Case {
        const char* what;
        std::function<void()> click;
    } cases[] = {
        {"a list's row", [&] { list->UserClickAt(100, ListBox::kRowHeight * 1.5f); }},
        {"a label", [&] { caption->UserClick(); }},
        {"the window", [&] { win::Desktop::Instance().Send(other.hWnd(), win::WM_LBUTTONDOWN, win::MK_LBUTTON, 0); }},
    };
    for (const auto& c : cases) {
        tree->SelectedItem(tree->Nodes().Item("Billing"));
        tree->UserKey(win::VK_F2);
        tree->UserType(std::string("Sales ") + c.what);
        ASSERT_TRUE(tree->Editing()) << c.what;
        c.click();
        EXPECT_FALSE(tree->Editing()) << c.what;
        EXPECT_FALSE(tree->HasFocus()) << c.what;
        // The key must reach the other window: a space in the label would change the expected
        // text.
        win::Desktop::Instance().PressKey(win::VK_SPACE);
        // No AfterLabelEdit handler is connected here, so the typed text is kept unchanged.
        EXPECT_EQ(tree->Nodes().Item("Billing")->Text(), std::string("Sales ") + c.what);
    }
}

TEST_F(TreeFixture, ADoubleClickConsumedByAHookNeverToggles) {
    Build();
    // Returning true for WM_LBUTTONDBLCLK consumes the message before the tree sees it.
    auto hook = desk().AddHook(tree->hWnd(), [](win::HWND, win::UINT m, win::WPARAM, win::LPARAM, win::LRESULT&) {
        return m == win::WM_LBUTTONDBLCLK;
    });
    tree->UserDblClickAt(800, RowY(0));
    EXPECT_FALSE(tree->Nodes().Item("Billing")->Expanded());
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "DblClick"), 0);
}

TEST_F(TreeFixture, ManyNodesByKey) {
    auto& n = tree->Nodes();
    const auto K = [](int i) {
        std::string k = "k";
        k += std::to_string(i);
        return k;
    };
    n.Add({}, -1, "root", "root");
    for (int i = 0; i < 5000; ++i) n.Add("root", tvwChild, K(i), std::to_string(i));
    for (int i = 0; i < 5000; i += 2) n.Remove(K(i));
    // 5001 nodes less the 2500 even keys leaves root plus the 2500 odd ones.
    EXPECT_EQ(n.Count(), 2501);
    // After renumbering, k1 follows root at 2 and k4999 is last at 2501.
    EXPECT_EQ(n.Item(2)->Key(), "k1");
    EXPECT_EQ(n.Item("k4999")->Index(), 2501);
    EXPECT_EQ(n.Item(2501)->Key(), "k4999");
    EXPECT_EQ(n.Item("root")->Children(), 2500);
}

// Random adds, removals of whole subtrees and key changes, checked after every step against a plain
// map: the key index must find every live key (also past collisions and the shifts a removal makes)
// and none of the removed ones.
TEST_F(TreeFixture, KeyLookupsFollowRandomAddsRemovesAndRekeys) {
    auto& n = tree->Nodes();
    std::map<std::string, std::string> live;  // key -> parent key ("" for a root)
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t bound) {
        // A linear congruential step. The shift drops the low bits before the modulo.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    const auto anyLive = [&]() -> std::string {
        auto it = live.begin();
        std::advance(it, static_cast<long>(next(static_cast<std::uint32_t>(live.size()))));
        return it->first;
    };
    int made = 0;
    for (int step = 0; step < 3000; ++step) {
        const auto action = next(10);
        if (live.empty() || action < 6) {
            // Keys share one of forty prefixes and differ only in the counter, so many keys look
            // alike yet each is unique.
            const std::string key = "P/C" + std::to_string(next(40)) + "/m" + std::to_string(made++);
            // One add in four, and every add into an empty tree, makes a root.
            const std::string parent = live.empty() || next(4) == 0 ? "" : anyLive();
            if (parent.empty())
                n.Add({}, -1, key, key);
            else
                n.Add(parent, tvwChild, key, key);
            live[key] = parent;
        } else if (action < 8) {
            const std::string doomed = anyLive();
            n.Remove(doomed);
            // The subtree goes with it.
            for (bool again = true; again;) {
                again = false;
                for (auto it = live.begin(); it != live.end(); ++it) {
                    if (it->first == doomed || (!it->second.empty() && !live.count(it->second))) {
                        live.erase(it);
                        again = true;
                        break;
                    }
                }
            }
            EXPECT_FALSE(n.Exists(doomed));
        } else {
            const std::string old = anyLive();
            const std::string renamed = old + "r";
            // Renaming onto a live key would fail as a duplicate, so that step is skipped.
            if (live.count(renamed)) continue;
            n.Item(old)->Key(renamed);
            live[renamed] = live[old];
            live.erase(old);
            // Children keep the same node, so their recorded parent key follows the rename.
            for (auto& [k, parent] : live) {
                if (parent == old) parent = renamed;
            }
            EXPECT_FALSE(n.Exists(old));
        }
        ASSERT_EQ(n.Count(), static_cast<long>(live.size())) << "step " << step;
    }
    for (const auto& [key, parent] : live) {
        const auto node = n.TryItem(key);
        ASSERT_TRUE(node) << key;
        EXPECT_EQ(node->Key(), key);
        EXPECT_EQ(node->Parent() ? node->Parent()->Key() : "", parent);
    }
}

TEST_F(TreeFixture, NodesHeldAfterRemovalOrAfterTheTreeKeepTheirText) {
    Build();
    auto& n = tree->Nodes();
    const NodePtr removed = n.Item("Billing/Modules/modMain");
    n.Remove(removed);
    // New nodes take the storage of dropped ones, never of one still held.
    for (int i = 0; i < 600; ++i) n.Add("Billing", tvwChild, "x" + std::to_string(i), "x");
    // removed still reads its own key and text, so none of the new nodes took its storage.
    EXPECT_EQ(removed->Key(), "Billing/Modules/modMain");
    EXPECT_EQ(removed->Text(), "modMain");
    EXPECT_FALSE(removed->Parent());

    const NodePtr kept = n.Item("Billing/Forms");
    // With the form and tree gone, kept still reads its key and text, and Tree() is null.
    form.reset();
    tree.reset();
    EXPECT_EQ(kept->Key(), "Billing/Forms");
    EXPECT_EQ(kept->Text(), "Forms");
    EXPECT_EQ(kept->Tree(), nullptr);
}
