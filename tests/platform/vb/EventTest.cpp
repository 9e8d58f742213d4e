/*
 * Checks that an Event calls its connected handlers. The Connection returned by Connect removes
 * its handler when destroyed or disconnected, even during a Raise or after the Event is gone.
 * Further tests cover ResumeNext, TryStep, Error descriptions and VirtualClock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"
#include "platform/vb/Event.h"

namespace {

TEST(Event, ConnectionDisconnectsWhenDestroyed) {
    vb::Event<int> ev;
    std::vector<int> seen;
    {
        auto c = ev.Connect([&](int v) { seen.push_back(v); });
        ev.Raise(1);
    }
    // c was destroyed at the closing brace, so this Raise reaches no handler.
    ev.Raise(2);
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_EQ(ev.HandlerCount(), 0u);
}

TEST(Event, ByRefArgumentsReachTheCaller) {
    vb::Event<bool&> ev;
    auto c = ev.Connect([](bool& cancel) { cancel = true; });
    bool cancel = false;
    ev.Raise(cancel);
    EXPECT_TRUE(cancel);
}

TEST(Event, HandlerRemovedDuringRaiseIsNotCalled) {
    vb::Event<> ev;
    int second = 0;
    vb::Connection c2;
    // The first handler connected disconnects the second before the Raise reaches it, so second
    // stays 0.
    auto c1 = ev.Connect([&] { c2.Disconnect(); });
    c2 = ev.Connect([&] { ++second; });
    ev.Raise();
    EXPECT_EQ(second, 0);
}

TEST(Event, ConnectionOutlivingEventIsHarmless) {
    vb::Connection c;
    {
        vb::Event<> ev;
        c = ev.Connect([] {});
    }
    // Disconnecting after the Event is destroyed must not touch it.
    c.Disconnect();
    SUCCEED();
}

TEST(ResumeNext, IgnoresOnlyPlatformErrors) {
    EXPECT_FALSE(vb::ResumeNext([] { throw vb::Error(vb::kErrElementNotFound); }));
    EXPECT_TRUE(vb::ResumeNext([] {}));
    EXPECT_THROW(vb::ResumeNext([] { throw std::logic_error("bug"); }), std::logic_error);
    EXPECT_EQ(vb::TryStep([] { throw vb::Error(91); }), 91);
}

TEST(ErrorText, DefaultDescriptions) {
    EXPECT_EQ(vb::Error(35601).Description(), "Element not found");
    EXPECT_EQ(vb::Error(5, "custom").Description(), "custom");
}

TEST(VirtualClock, DateMovesWithWholeSeconds) {
    vb::VirtualClock clock(46027.0);
    // 1500 ms moves the date by one whole second, while the tick count keeps all 1500 ms.
    clock.Advance(1500);
    EXPECT_DOUBLE_EQ(clock.NowDate(), 46027.0 + 1.0 / 86400.0);
    EXPECT_EQ(clock.TickMs(), 1500);
}

}  // namespace
