#pragma once
// The reduced window frame of the code database and macro definitions windows: one window of the
// component's own, never docked, made hidden when the add-in starts, shown on request, hidden by
// the user's close box and unloaded only when the add-in disconnects.  `Window` is the form: it
// takes the global object (SetoG), prepares itself in FormLoadHelper, shows itself modeless
// (ShowModeless) and only hides on the user's close.  Every member continues past the platform's failures and reports none.
#include <memory>

#include "platform/forms/Form.h"
#include "platform/vb/Error.h"
#include "platform/win/Api.h"

namespace globals {
class CGlobals;
}

namespace shared {

template <class Interface, class Window>
class ReducedFrame : public Interface {
public:
    std::shared_ptr<globals::CGlobals> oG() const override { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) override { oG_ = std::move(value); }

    // Neither argument is used: the window is a form of the component's own.
    void CreateWindows(const std::shared_ptr<vbide::AddIn>& /*AddIn*/,
                       const std::shared_ptr<void>& /*ConnectObject*/) override {
        vb::ResumeNext([&] {
            window_ = std::make_shared<Window>();
            forms::Load(*window_);
        });
        vb::ResumeNext([&] { handle_ = window_ ? window_->hWnd() : 0; });
        vb::ResumeNext([&] {
            if (window_) window_->SetoG(oG_);
        });
        vb::ResumeNext([&] {
            if (window_) window_->FormLoadHelper();
        });
    }
    void Show() override {
        vb::ResumeNext([&] {
            if (window_) window_->ShowModeless();
        });
    }
    // Nothing in the suite hides these windows but the user.
    void Hide() override {}
    void DestroyWindows() override {
        vb::ResumeNext([&] {
            if (window_) forms::Unload(*window_);
        });
    }
    void SetFocus() override { Show(); }
    win::HWND NormalWindowHandle() const override { return handle_; }
    std::shared_ptr<forms::Form> NormalWindow() override { return window_; }
    bool Visible() const override { return handle_ != 0 && win::IsWindowVisible(handle_) != 0; }

    // The window itself, for the host and the tests.
    const std::shared_ptr<Window>& Form() const { return window_; }

private:
    std::shared_ptr<globals::CGlobals> oG_;
    std::shared_ptr<Window> window_;
    win::HWND handle_ = 0;
};

}  // namespace shared
