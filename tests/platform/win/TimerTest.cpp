/*
 * Checks Timer scheduling on the virtual clock, driven by Desktop::AdvanceTime and DoEvents. A
 * timer falls due one interval after it is switched on or given a new interval. Due timers fire in
 * due-time order, with ties going to the timer enabled first, each at its exact due time. DoEvents
 * fires a late timer once, never re-enters a running handler, and copes with handlers that disable
 * or destroy their timer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "platform/win/Timer.h"

using namespace win;

namespace {
// Records each Tick together with the clock time it fired, so tests can check both order and
// timing.
struct Recorder {
    std::vector<std::string> fired;
    std::vector<std::int64_t> at;
    vb::Connection Watch(Timer& t, const std::string& name) {
        return t.Tick.Connect([this, name] {
            fired.push_back(name);
            at.push_back(vb::CurrentClock().TickMs());
        });
    }
};
}  // namespace

// Trace of the first case: a fires at 100, 200, 300, 400 and 500, and b fires at 250 and 500. At
// 500 both are due, and a, enabled first, fires first.
TEST_F(DesktopTest, DueTimersFireInTimeOrderTiesByAge) {
    struct Case {
        long intervalA, intervalB;
        std::int64_t advance;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {100, 250, 500, {"a", "a", "b", "a", "a", "a", "b"}},
        {250, 100, 300, {"b", "b", "a", "b"}},
        {100, 100, 200, {"a", "b", "a", "b"}},
        {0, 100, 250, {"b", "b"}},  // interval 0 never fires
        {100, 250, 99, {}},
    };
    for (const auto& c : cases) {
        Timer a, b;
        Recorder r;
        auto ca = r.Watch(a, "a");
        auto cb = r.Watch(b, "b");
        a.Interval(c.intervalA);
        b.Interval(c.intervalB);
        a.Enabled(true);
        b.Enabled(true);
        desk().AdvanceTime(c.advance);
        EXPECT_EQ(r.fired, c.expected) << c.intervalA << "/" << c.intervalB << "/" << c.advance;
    }
}

TEST_F(DesktopTest, FiringTimesAreTheDueTimes) {
    Timer t;
    Recorder r;
    auto c = r.Watch(t, "t");
    const std::int64_t start = clock_.TickMs();
    t.Interval(250);
    t.Enabled(true);
    desk().AdvanceTime(760);
    EXPECT_EQ(r.at, (std::vector<std::int64_t>{start + 250, start + 500, start + 750}));
    EXPECT_EQ(clock_.TickMs(), start + 760);
}

// Trace: the timer is due at 100, so 60+40 gives one firing. At 160 it is switched off and on,
// which makes it due at 260, so there is nothing at 250 and a firing at 260. Interval 50, set at
// 260, makes it due at 310.
TEST_F(DesktopTest, ReEnablingRestartsTheIntervalButEnablingTwiceDoesNot) {
    Timer t;
    Recorder r;
    auto c = r.Watch(t, "t");
    t.Interval(100);
    t.Enabled(true);
    desk().AdvanceTime(60);
    t.Enabled(true);  // already on: keeps its due time
    desk().AdvanceTime(40);
    EXPECT_EQ(r.fired.size(), 1u);
    desk().AdvanceTime(60);
    t.Enabled(false);
    t.Enabled(true);  // off and on: a whole interval from now
    desk().AdvanceTime(90);
    EXPECT_EQ(r.fired.size(), 1u);
    desk().AdvanceTime(10);
    EXPECT_EQ(r.fired.size(), 2u);
    t.Interval(50);  // a new interval also restarts
    desk().AdvanceTime(49);
    EXPECT_EQ(r.fired.size(), 2u);
    desk().AdvanceTime(1);
    EXPECT_EQ(r.fired.size(), 3u);
}

TEST_F(DesktopTest, AHandlerThatDisablesItsTimerIsNotCalledAgainEvenFromDoEvents) {
    Timer t;
    int calls = 0;
    t.Interval(10);
    auto c = t.Tick.Connect([&] {
        ++calls;
        t.Enabled(false);
        // Time passes inside the handler, so this DoEvents would find the timer due again if
        // disabling it had not taken it out.
        clock_.Advance(50);
        DoEvents();
    });
    t.Enabled(true);
    desk().AdvanceTime(100);
    EXPECT_EQ(calls, 1);
}

TEST_F(DesktopTest, DoEventsInsideAHandlerDoesNotReEnterItButRunsOtherTimers) {
    Timer slow, fast;
    int depth = 0, maxDepth = 0, fastCalls = 0;
    slow.Interval(100);
    fast.Interval(10);
    auto cs = slow.Tick.Connect([&] {
        maxDepth = std::max(maxDepth, ++depth);
        clock_.Advance(500);  // the handler takes long: both timers are due again
        DoEvents();
        --depth;
    });
    auto cf = fast.Tick.Connect([&] { ++fastCalls; });
    slow.Enabled(true);
    fast.Enabled(true);
    // A maxDepth of 1 shows that the slow handler's own DoEvents did not call it again, while the
    // fast timer still ran.
    desk().AdvanceTime(100);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_GE(fastCalls, 1);
}

TEST_F(DesktopTest, DoEventsFiresDueTimersOnceEach) {
    Timer t;
    int calls = 0;
    auto c = t.Tick.Connect([&] { ++calls; });
    t.Interval(100);
    t.Enabled(true);
    clock_.Advance(1000);  // time moved without the desktop: one late firing, not ten
    DoEvents();
    DoEvents();
    EXPECT_EQ(calls, 1);
    clock_.Advance(100);
    DoEvents();
    EXPECT_EQ(calls, 2);
}

TEST_F(DesktopTest, ATimerDestroyedByItsOwnHandlerIsSafe) {
    auto t = std::make_unique<Timer>();
    Timer other;
    int otherCalls = 0;
    auto co = other.Tick.Connect([&] { ++otherCalls; });
    t->Interval(10);
    other.Interval(10);
    // The handler destroys its own timer while firing; the other timer still fires at 10, 20 and
    // 30.
    auto c = t->Tick.Connect([&] { t.reset(); });
    t->Enabled(true);
    other.Enabled(true);
    desk().AdvanceTime(30);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(otherCalls, 3);
}

TEST_F(DesktopTest, AdvanceTimeNeedsAVirtualClock) {
    // With no current clock, AdvanceTime throws std::logic_error; the fixture's clock is made
    // current again afterwards.
    vb::SetCurrentClock(nullptr);
    EXPECT_THROW(desk().AdvanceTime(10), std::logic_error);
    vb::SetCurrentClock(&clock_);
}

TEST_F(DesktopTest, TimersOfAResetDesktopStayQuietUntilStartedAgain) {
    Timer t;
    int calls = 0;
    auto c = t.Tick.Connect([&] { ++calls; });
    t.Interval(10);
    t.Enabled(true);
    // After Reset the timer does not fire, even though Enabled(false) was never called; switching
    // it off and on schedules it again.
    Desktop::Reset();
    desk().AdvanceTime(50);
    EXPECT_EQ(calls, 0);
    t.Enabled(false);
    t.Enabled(true);
    desk().AdvanceTime(10);
    EXPECT_EQ(calls, 1);
}
