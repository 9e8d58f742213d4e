#pragma once
// The Timer control: a desktop timer that runs only while its form is loaded.  Enabled is True
// for a new timer, as in the designer; the event is Tick (the language's `Timer` event).
#include "platform/forms/Control.h"
#include "platform/win/Timer.h"

namespace forms {

class Timer : public Control {
public:
    Timer();
    long Interval() const { return interval_; }
    void Interval(long ms);
    bool Enabled() const { return enabled_; }
    void Enabled(bool v) override;
    using Control::Enabled;
    bool CanHaveFocus() const override { return false; }

    vb::Event<> Tick;
    // See win::Timer: a handler's word that its tick changed nothing, and the ticks skipped for it.
    void Quiet(std::int64_t firings = win::Timer::kEveryTick) { timer_.Quiet(firings); }
    vb::Event<std::int64_t> Skipped;

protected:
    void OnWindowCreated() override { Sync(); }
    void OnWindowDestroyed() override { timer_.Enabled(false); }
    std::string RenderValue() const override;
    std::string RenderStates() const override { return ""; }

private:
    void Sync();

    win::Timer timer_;
    vb::Connection tick_, skipped_;
    long interval_ = 0;
    bool enabled_ = true;
};

}  // namespace forms
