#pragma once
// An up-down control bound to a text box (its buddy): the arrows step Value by Increment within
// Min..Max (or wrap), write it into the buddy's Text and raise Change.  A number typed into the
// buddy is where the next step starts from.
#include <memory>

#include "platform/forms/Control.h"

namespace forms {

class TextBox;

class UpDown : public Control {
public:
    UpDown() : Control("UpDown", "UpDown20WndClass") {}
    long Min() const { return min_; }
    void Min(long v) { min_ = v; }
    long Max() const { return max_; }
    void Max(long v) { max_ = v; }
    long Increment() const { return increment_; }
    void Increment(long v) { increment_ = v; }
    bool Wrap() const { return wrap_; }
    void Wrap(bool v) { wrap_ = v; }
    long Value() const { return value_; }
    void Value(long v);
    std::shared_ptr<TextBox> BuddyControl() const { return buddy_.lock(); }
    void BuddyControl(const std::shared_ptr<TextBox>& buddy) { buddy_ = buddy; }
    bool CanHaveFocus() const override { return false; }

    vb::Event<> Change;
    vb::Event<> UpClick;
    vb::Event<> DownClick;

    // The user clicks the up or down arrow.
    void UserUp();
    void UserDown();

protected:
    std::string RenderValue() const override;

private:
    void Step(long delta);

    long min_ = 0;
    long max_ = 10;
    long increment_ = 1;
    bool wrap_ = false;
    long value_ = 0;
    std::weak_ptr<TextBox> buddy_;
};

}  // namespace forms
