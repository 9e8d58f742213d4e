#include <gtest/gtest.h>

#include <functional>

#include "IdeBarsFixture.h"

using namespace office;

TEST_F(IdeBarsTest, ClicksAndExecuteRaiseEverySinkInOrderWithTheFlagsPassedAlong) {
    const auto bar = bars_->Add("Tools", msoBarTop, false, true);
    const auto button = AddButton(bar->Controls(), "&Go");
    const auto other = AddButton(bar->Controls(), "Other");
    const auto first = CommandBarEvents::Create(button);
    auto second = CommandBarEvents::Create(button);
    const auto otherSink = CommandBarEvents::Create(other);
    ClickLog log;
    auto w1 = log.Watch(first, "first");
    auto c1 = first->Click.Connect([&](CommandBarControlPtr c, bool& handled, bool&) {
        EXPECT_EQ(c, button);
        handled = true;
    });
    auto w2 = log.Watch(second, "second");
    auto c2 = second->Click.Connect([&](CommandBarControlPtr, bool&, bool& cancel) { cancel = true; });
    auto w3 = log.Watch(otherSink, "other");

    EXPECT_TRUE(button->UserClick());
    button->Execute();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"first: &Go", "second: &Go handled", "first: &Go",
                                                   "second: &Go handled"}));
    // A released sink raises nothing; the others go on.
    log.lines.clear();
    second.reset();
    button->Execute();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"first: &Go"}));
    EXPECT_TRUE(ran_.empty());  // an own control runs no command
}

TEST_F(IdeBarsTest, AHiddenOrDisabledControlCannotBeClickedAndADisabledOneCannotBeExecuted) {
    const auto bar = bars_->Add("Tools", msoBarTop, false, true);
    const auto button = AddButton(bar->Controls(), "Go");
    ClickLog log;
    auto w = log.Watch(CommandBarEvents::Create(button));  // the sink object is released at once
    const auto sink = CommandBarEvents::Create(button);
    auto w2 = log.Watch(sink);
    button->Visible(false);
    EXPECT_FALSE(button->UserClick());
    button->Execute();  // code still reaches a hidden control
    button->Visible(true);
    button->Enabled(false);
    EXPECT_FALSE(button->UserClick());
    EXPECT_EQ(vb::TryStep([&] { button->Execute(); }), kErrMethodFailed);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Go"}));
    // A pop-up opens rather than acts.
    const auto popup = bar->Controls()->Add(msoControlPopup, 1, "", {}, true);
    EXPECT_FALSE(popup->UserClick());
}

TEST_F(IdeBarsTest, ACopyOfABuiltInCommandStartsAsTheCommandAndIsEnabledWhileItIs) {
    const auto bar = bars_->Add("Context", msoBarPopup, false, true);
    const auto save = Button(bar->Controls()->Add(msoControlButton, 3, "", {}, true));
    const auto end = Button(bar->Controls()->Add(msoControlButton, 228, "", {}, true));
    const auto popupCopy = bar->Controls()->Add(msoControlPopup, 3038, "", {}, true);
    const auto own = AddButton(bar->Controls(), "Own");
    EXPECT_EQ(save->Caption(), "Sa&ve Project");
    EXPECT_EQ(save->FaceId(), 3);
    EXPECT_EQ(save->Id(), 3);
    EXPECT_TRUE(save->BuiltIn());
    EXPECT_EQ(popupCopy->Caption(), "Add &Form");
    EXPECT_FALSE(own->BuiltIn());
    EXPECT_EQ(own->Id(), kCustomControlId);
    save->Caption("Save &It");  // a copy's caption is its own once set
    EXPECT_EQ(bars_->FindControl(1, 3)->Caption(), "Sa&ve Project");

    const auto original = bars_->FindControl(msoControlButton, 228);
    EXPECT_FALSE(end->Enabled());
    EXPECT_FALSE(original->Enabled());
    bars_->Command(228)->Enabled(true);  // the program starts
    EXPECT_TRUE(end->Enabled());
    EXPECT_TRUE(original->Enabled());
    end->Enabled(false);  // an own setting can only disable further
    EXPECT_FALSE(end->Enabled());
    EXPECT_TRUE(original->Enabled());
}

TEST_F(IdeBarsTest, FindControlSearchesTheBarsInOrderAndInsideTheirPopups) {
    const auto end = bars_->FindControl(1, 228);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->Parent()->Name(), "&Run");  // the menu's copy comes before the toolbar's
    EXPECT_EQ(bars_->FindControl({}, 756)->Caption(), "Select &All");
    EXPECT_EQ(bars_->FindControl(msoControlPopup), MenuBar()->Controls()->Item(1L));
    EXPECT_EQ(bars_->FindControl(msoControlPopup, 756), nullptr);
    EXPECT_EQ(bars_->FindControl(1, 4242), nullptr);
    const auto tagged = AddButton(bars_->Add("Tools", msoBarTop, false, true)->Controls(), "t");
    tagged->Tag("mine");
    EXPECT_EQ(bars_->FindControl({}, {}, std::string("mine")), tagged);
    end->Delete();
    EXPECT_EQ(bars_->FindControl(1, 228)->Parent()->Name(), "Standard");
}

// The pattern of an add-in's copy of an IDE command: its sink executes the IDE's own control.
// Whatever the sink does, one click runs the command at most once.
TEST_F(IdeBarsTest, AClickOnACopyRunsTheSinkOnceAndTheCommandOnce) {
    struct Case {
        const char* name;
        bool executesOriginal;
        bool executesItself;
        bool cancels;
        std::size_t runs;
    };
    const Case cases[] = {
        {"sink leaves it to the click", false, false, false, 1},
        {"sink executes the IDE's control", true, false, false, 1},
        {"sink executes the copy itself", false, true, false, 1},
        {"sink cancels the default", false, false, true, 0},
        {"sink cancels and executes the IDE's control", true, false, true, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ran_.clear();
        const auto bar = bars_->Add("Context", msoBarPopup, false, true);
        const auto copy = bar->Controls()->Add(msoControlButton, 3038, "", {}, true);
        const auto sink = CommandBarEvents::Create(copy);
        int sinkCalls = 0;
        auto c = sink->Click.Connect([&](CommandBarControlPtr c, bool&, bool& cancel) {
            ++sinkCalls;
            if (k.executesOriginal) bars_->FindControl(1, c->Id())->Execute();
            if (k.executesItself) c->Execute();
            if (k.cancels) cancel = true;
        });
        EXPECT_TRUE(copy->UserClick());
        EXPECT_EQ(sinkCalls, 1);
        EXPECT_EQ(ran_.size(), k.runs);
        copy->Execute();  // Execute follows the same rule
        EXPECT_EQ(sinkCalls, 2);
        EXPECT_EQ(ran_.size(), 2 * k.runs);
        bar->Delete();
    }
}

// A command that stands on no bar of the IDE: the copy's sink finds the copy itself.
TEST_F(IdeBarsTest, ACopyWhoseSinkFindsTheCopyItselfStillRunsOnce) {
    Command(3196, "Add Pro&ject...", 0);
    const auto bar = bars_->Add("Context", msoBarPopup, false, true);
    const auto copy = bar->Controls()->Add(msoControlButton, 3196, "", {}, true);
    const auto sink = CommandBarEvents::Create(copy);
    int sinkCalls = 0;
    auto c = sink->Click.Connect([&](CommandBarControlPtr, bool&, bool&) {
        ++sinkCalls;
        bars_->FindControl(1, 3196)->Execute();
    });
    copy->UserClick();
    EXPECT_EQ(sinkCalls, 1);
    EXPECT_EQ(ran_, std::vector<long>{3196});
}

// A sink on the IDE's own control (found by id) that lets the click pass unchanged.
TEST_F(IdeBarsTest, ASinkOnABuiltInControlSeesItsClicksAndTheCommandStillRuns) {
    const auto selectAll = bars_->FindControl({}, 756);
    const auto sink = CommandBarEvents::Create(selectAll);
    ClickLog log;
    auto w = log.Watch(sink);
    selectAll->Execute();
    EXPECT_TRUE(selectAll->UserClick());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Select &All", "Select &All"}));
    EXPECT_EQ(ran_, (std::vector<long>{756, 756}));
    // A copy elsewhere is another control: its clicks do not reach this sink.
    bars_->Item("Standard")->Controls()->Add(msoControlButton, 756, "", {}, true)->Execute();
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(ran_.size(), 3u);
}

TEST_F(IdeBarsTest, ASinkMayDeleteItsControlAndTheBarDuringTheClick) {
    const auto bar = bars_->Add("Context", msoBarPopup, false, true);
    const auto copy = bar->Controls()->Add(msoControlButton, 2557, "", {}, true);
    const auto sink = CommandBarEvents::Create(copy);
    auto c = sink->Click.Connect([&](CommandBarControlPtr c, bool&, bool&) {
        c->Delete();
        bar->Delete();
    });
    EXPECT_TRUE(copy->UserClick());
    EXPECT_TRUE(copy->IsDeleted());
    EXPECT_EQ(ran_, std::vector<long>{2557});  // the click was made; the command runs
}
