#pragma once
// The message-hook control: catches chosen messages of one window and raises Message for each,
// synchronously, before the window's own procedure sees it.
//
// To hook a window: set hWnd to 0, list the messages in MessageNumber slots 0, 1, ..., give each
// slot its PassOn flag, then set hWnd to the window.  With PassOn 0 the message never reaches the
// window (SendMessage returns the handler's retVal); with any other value the window processes it
// after the event.  A slot whose PassOn was never set passes its message on.
//
// The handler may move the focus, send messages (to this window too), show modal dialogs, set hWnd
// and even destroy the window or the control itself.  A destroyed window takes the hook with it;
// hWnd then still reads the handle last set, as it does after any set.  Several controls on one
// window each see the message in the order they hooked it, until one keeps it from the window.
#include <memory>

#include "platform/vb/Event.h"
#include "platform/win/Types.h"

namespace msghook {

class MsgHook {
    struct State;
    // First: Message refers into it.
    std::shared_ptr<State> state_;

  public:
    MsgHook();
    ~MsgHook();
    MsgHook(const MsgHook&) = delete;
    MsgHook& operator=(const MsgHook&) = delete;

    // 0 = no window.  Setting a handle that is not a window stores it and hooks nothing.
    win::HWND hWnd() const { return hwnd_; }
    void hWnd(win::HWND h);

    // Slots from 0; a negative index raises error 9.  An unset slot reads 0 and catches nothing.
    long MessageNumber(int index) const;
    void MessageNumber(int index, long message);
    int PassOn(int index) const;
    void PassOn(int index, int flag);

    // Message(MsgVal, wParam, lParam, lplRetVal)
    vb::Event<long, win::WPARAM, win::LPARAM, win::LRESULT&>& Message;

  private:
    win::HWND hwnd_ = 0;
    vb::Connection hook_;
};

}  // namespace msghook
