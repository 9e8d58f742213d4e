// Quiet ticks on the virtual clock: each case runs twice, once with handlers that say when their
// tick changed nothing and once with handlers that never say it (every firing happens).  What the
// handlers do must come out the same, at the same times, while the first run calls them far less.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "platform/win/Timer.h"

using namespace win;

namespace {

// A small world the handlers share: a flag one timer raises and another watches, a message window,
// and the log of everything they did, with the time.
struct World {
    bool flag = false;
    bool messageSeen = false;
    HWND window = 0;
    std::vector<std::string> log;
    long calls = 0;
    bool honest = true;  // false: no handler says Quiet
    std::int64_t start = vb::CurrentClock().TickMs();

    void Note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(vb::CurrentClock().TickMs() - start));
    }
};

// What one timer does at its tick.
using Behaviour = std::function<void(World&, Timer&)>;

struct TimerPlan {
    long interval;
    Behaviour tick;
    std::function<void(World&, std::int64_t)> skipped;  // may be empty
};

void Quiet(World& w, Timer& t, std::int64_t firings = Timer::kEveryTick) {
    if (w.honest) t.Quiet(firings);
}

// Never changes anything.
TimerPlan Idle(long interval) {
    return {interval, [](World& w, Timer& t) { Quiet(w, t); }, {}};
}

// Acts at every tick (and says nothing).
TimerPlan Busy(long interval) {
    return {interval, [](World& w, Timer&) { w.Note("busy"); }, {}};
}

// Counts its ticks and acts at every n-th, as an autosave counts minutes; quiet until then.
TimerPlan EveryNth(long interval, int n) {
    auto count = std::make_shared<std::int64_t>(0);
    return {interval,
            [count, n](World& w, Timer& t) {
                if (++*count % n == 0) {
                    w.Note("nth");
                    return;
                }
                Quiet(w, t, n - *count % n - 1);
            },
            [count](World&, std::int64_t k) { *count += k; }};
}

// The ticks of a timer whose handler acts at its first tick at or after `at` that come before that
// one: a handler that reads the clock says so, or its time would be skipped.
std::int64_t TicksBefore(const World& w, long interval, std::int64_t at) {
    const std::int64_t now = vb::CurrentClock().TickMs() - w.start;
    return now >= at ? Timer::kEveryTick : (at - now + interval - 1) / interval - 1;
}

// Changes the shared flag once, at its first tick at or after `at` (and is quiet otherwise).
TimerPlan RaisesFlagAt(long interval, std::int64_t at) {
    return {interval, [at, interval](World& w, Timer& t) {
                if (!w.flag && vb::CurrentClock().TickMs() - w.start >= at) {
                    w.flag = true;
                    w.Note("raise");
                    return;
                }
                Quiet(w, t, w.flag ? Timer::kEveryTick : TicksBefore(w, interval, at));
            },
            {}};
}

// Posts a message once, at its first tick at or after `at`, and claims its ticks were quiet.
TimerPlan PostsAt(long interval, std::int64_t at) {
    auto posted = std::make_shared<bool>(false);
    return {interval, [at, posted, interval](World& w, Timer& t) {
                if (!*posted && vb::CurrentClock().TickMs() - w.start >= at) {
                    *posted = true;
                    PostMessageA(w.window, WM_USER, 0, 0);
                }
                Quiet(w, t, *posted ? Timer::kEveryTick : TicksBefore(w, interval, at));
            },
            {}};
}

// Notes the first tick that sees the flag or the message.
TimerPlan Watcher(long interval) {
    auto seen = std::make_shared<int>(0);
    return {interval, [seen](World& w, Timer& t) {
                const int now = (w.flag ? 1 : 0) | (w.messageSeen ? 2 : 0);
                if (now != *seen) {
                    *seen = now;
                    w.Note("saw" + std::to_string(now));
                    return;
                }
                Quiet(w, t);
            },
            {}};
}

struct Outcome {
    std::vector<std::string> log;
    long calls = 0;
};

class QuietTimers : public DesktopTest {
protected:
    // `make` gives the timers afresh, each with its own state.
    Outcome Play(const std::function<std::vector<TimerPlan>()>& make, std::int64_t wait, bool honest, int waits = 1) {
        Desktop::Reset();
        World w;
        w.honest = honest;
        desk().RegisterClass("QuietTest", [&w](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
            if (msg == WM_USER) w.messageSeen = true;
            return 0;
        });
        w.window = Make("QuietTest", "watched");
        std::vector<std::unique_ptr<Timer>> timers;
        std::vector<vb::Connection> links;
        for (const TimerPlan& plan : make()) {
            auto t = std::make_unique<Timer>();
            Timer* raw = t.get();
            links.push_back(t->Tick.Connect([&w, raw, tick = plan.tick] {
                ++w.calls;
                tick(w, *raw);
            }));
            if (plan.skipped) links.push_back(t->Skipped.Connect([&w, f = plan.skipped](std::int64_t k) { f(w, k); }));
            t->Interval(plan.interval);
            t->Enabled(true);
            timers.push_back(std::move(t));
        }
        for (int i = 0; i < waits; ++i) desk().AdvanceTime(wait / waits);
        links.clear();
        timers.clear();
        Desktop::Reset();  // the window procedure holds on to this world
        return {w.log, w.calls};
    }
};

}  // namespace

TEST_F(QuietTimers, SkipOnlyWhatCannotMatter) {
    constexpr std::int64_t kHour = 3'600'000;
    struct Case {
        const char* name;
        std::vector<TimerPlan> (*timers)();
        std::int64_t wait;
        bool fewerCalls;  // the honest run must call the handlers far less often
    };
    using T = std::vector<TimerPlan>;
    const std::vector<Case> cases = {
        {"quiet timers are skipped", [] { return T{Idle(10), Idle(250), Idle(60'000)}; }, kHour, true},
        {"a timer that changes keeps firing", [] { return T{Idle(10), Busy(750)}; }, 60'000, true},
        {"a counting timer acts at its time", [] { return T{Idle(10), EveryNth(60'000, 5)}; }, kHour, true},
        {"a counting timer of one tick acts every tick", [] { return T{EveryNth(1000, 1), Idle(10)}; }, 60'000,
         true},
        {"another timer's change wakes the watcher",
         [] { return T{Watcher(250), Idle(10), RaisesFlagAt(1000, 1'234'567)}; }, kHour, true},
        {"a posted message wakes the watcher",
         [] { return T{Idle(10), PostsAt(60'000, 1'800'000), Watcher(750)}; }, kHour, true},
        {"ties at the same due time keep their order",
         [] { return T{EveryNth(100, 7), RaisesFlagAt(700, 4'900), Watcher(100), EveryNth(700, 3)}; }, 60'000,
         false},
    };
    for (const Case& c : cases) {
        const Outcome honest = Play(c.timers, c.wait, true);
        const Outcome reference = Play(c.timers, c.wait, false);
        EXPECT_EQ(honest.log, reference.log) << c.name;
        if (c.fewerCalls) {
            EXPECT_LT(honest.calls * 20, reference.calls) << c.name;
        }
    }
}

TEST_F(QuietTimers, AWaitInStepsDoesWhatOneWaitDoes) {
    const auto timers = [] {
        return std::vector<TimerPlan>{EveryNth(60'000, 5), Idle(10), Watcher(250), RaisesFlagAt(1000, 700'000)};
    };
    const Outcome once = Play(timers, 3'600'000, true);
    EXPECT_EQ(Play(timers, 3'600'000, true, 60).log, once.log);
    EXPECT_EQ(Play(timers, 3'600'000, false, 8).log, once.log);
}

TEST_F(QuietTimers, WhatHappensBetweenTwoWaitsWakesEveryTimer) {
    Timer t;
    int calls = 0;
    auto c = t.Tick.Connect([&] {
        ++calls;
        t.Quiet();
    });
    t.Interval(100);
    t.Enabled(true);
    desk().AdvanceTime(100'000);
    EXPECT_EQ(calls, 1);
    // The caller may have changed anything the handler reads: the next wait asks it again.
    desk().AdvanceTime(100'000);
    EXPECT_EQ(calls, 2);
}

TEST_F(QuietTimers, SwitchingATimerFromOutsideUnsettlesIt) {
    Timer quiet, other;
    int calls = 0;
    auto c = quiet.Tick.Connect([&] {
        ++calls;
        quiet.Quiet();
    });
    bool switched = false;
    auto o = other.Tick.Connect([&] {
        // Switched off and on from another handler: it starts a fresh interval and must speak again.
        if (!switched) {
            switched = true;
            quiet.Enabled(false);
            quiet.Enabled(true);
        }
        other.Quiet();
    });
    quiet.Interval(100);
    other.Interval(5'050);
    quiet.Enabled(true);
    other.Enabled(true);
    desk().AdvanceTime(100'000);
    EXPECT_EQ(calls, 2);  // at 100, then at 5,150 after the restart
}

TEST_F(QuietTimers, AQuietTickThatSendsAMessageIsNotQuiet) {
    const HWND h = Make("Plain", "target");
    Timer t;
    int calls = 0;
    auto c = t.Tick.Connect([&] {
        ++calls;
        SendMessageA(h, WM_USER, 0, 0);
        t.Quiet();
    });
    t.Interval(1000);
    t.Enabled(true);
    desk().AdvanceTime(60'000);
    EXPECT_EQ(calls, 60);
}

TEST_F(QuietTimers, AStopBetweenStepsEndsTheWaitThere) {
    Timer t;
    auto c = t.Tick.Connect([] {});
    t.Interval(100);
    t.Enabled(true);
    const std::int64_t start = clock_.TickMs();
    struct Stop {};
    int asked = 0;
    EXPECT_THROW(desk().AdvanceTime(10'000'000,
                                    [&](std::int64_t gone) {
                                        if (++asked == 3) throw Stop{};
                                        EXPECT_EQ(gone, clock_.TickMs() - start);
                                    }),
                 Stop);
    EXPECT_LT(clock_.TickMs() - start, 10'000'000);
}
