/*
 * Drives a combo box on a temporary top toolbar through its list, selection and text, then through
 * user choices that raise Click. Entries are numbered from 1 and ListIndex 0 means nothing is
 * selected. The selection follows its entry as others are inserted or removed. Bad positions raise
 * invalid call without changing the list, and a user choice works only for an existing entry on an
 * enabled combo.
 */
#include <gtest/gtest.h>

#include <functional>

#include "IdeBarsFixture.h"

using namespace office;

TEST_F(IdeBarsTest, AComboBoxKeepsItsListSelectionAndTextInStep) {
    const auto combo = As<CommandBarComboBox>(
        bars_->Add("Tools", msoBarTop, false, true)->Controls()->Add(msoControlComboBox, 1, "", {}, true));
    combo->AddItem("b");
    combo->AddItem("d");
    // An index inserts before that entry: b,d becomes a,b,d, then inserting c at 3 gives a,b,c,d.
    combo->AddItem("a", 1);
    combo->AddItem("c", 3);
    EXPECT_EQ(combo->ListCount(), 4);
    for (long i = 1; i <= 4; ++i) EXPECT_EQ(combo->List(i), std::string(1, static_cast<char>('a' + i - 1)));
    EXPECT_EQ(combo->ListIndex(), 0);

    combo->Text("c");
    EXPECT_EQ(combo->ListIndex(), 3);
    combo->AddItem("first", 1);  // the selection follows its entry
    EXPECT_EQ(combo->ListIndex(), 4);
    combo->RemoveItem(1);
    EXPECT_EQ(combo->ListIndex(), 3);
    combo->ListIndex(4);
    EXPECT_EQ(combo->Text(), "d");
    combo->RemoveItem(4);  // the selected entry goes; its text stays shown
    EXPECT_EQ(combo->ListIndex(), 0);
    EXPECT_EQ(combo->Text(), "d");
    combo->Text("typed");
    EXPECT_EQ(combo->ListIndex(), 0);

    // With three entries left, List, RemoveItem and ListIndex accept 1..3 and AddItem accepts
    // 1..4, so 0, 4, 5 and negative numbers all fail.
    for (auto step : std::vector<std::function<void()>>{
             [&] { combo->List(0); }, [&] { combo->List(4); }, [&] { combo->RemoveItem(4); },
             [&] { combo->AddItem("x", 5); }, [&] { combo->AddItem("x", -1); }, [&] { combo->ListIndex(4); },
             [&] { combo->ListIndex(-1); }})
        EXPECT_EQ(vb::TryStep(step), vb::kErrInvalidCall);
    EXPECT_EQ(combo->ListCount(), 3);
}

TEST_F(IdeBarsTest, ChoosingAnEntryAsAUserSetsTheTextAndRaisesClick) {
    const auto combo = As<CommandBarComboBox>(
        bars_->Add("Tools", msoBarTop, false, true)->Controls()->Add(msoControlComboBox, 1, "", {}, true));
    combo->Caption("Startup:");
    combo->AddItem("One");
    combo->AddItem("Two");
    const auto sink = CommandBarEvents::Create(combo);
    std::vector<std::string> seen;
    auto c = sink->Click.Connect(
        [&](CommandBarControlPtr ctl, bool&, bool&) { seen.push_back(As<CommandBarComboBox>(ctl)->Text()); });
    // Entry 2 exists, so Text becomes "Two" before Click runs; entry 3 is past the list and the
    // disabled combo refuses, so neither adds to seen nor moves ListIndex.
    EXPECT_TRUE(combo->UserChoose(2));
    EXPECT_FALSE(combo->UserChoose(3));
    combo->Enabled(false);
    EXPECT_FALSE(combo->UserChoose(1));
    EXPECT_EQ(seen, std::vector<std::string>{"Two"});
    EXPECT_EQ(combo->ListIndex(), 2);
}
