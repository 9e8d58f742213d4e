#include "platform/msghook/MsgHook.h"

#include <map>

#include "platform/vb/Error.h"
#include "platform/win/Desktop.h"

namespace msghook {

namespace {

struct Slot {
    long message = 0;
    bool listed = false;  // MessageNumber was set
    int passOn = -1;
};

}  // namespace

// Shared with the hook on the window, so a handler that destroys the control leaves the hook
// something valid to return to.
struct MsgHook::State {
    std::map<int, Slot> slots;
    vb::Event<long, win::WPARAM, win::LPARAM, win::LRESULT&> message;

    const Slot* Listing(win::UINT msg) const {
        for (const auto& [index, slot] : slots) {
            if (slot.listed && static_cast<win::UINT>(slot.message) == msg) return &slot;
        }
        return nullptr;
    }
};

MsgHook::MsgHook() : state_(std::make_shared<State>()), Message(state_->message) {}

MsgHook::~MsgHook() = default;

void MsgHook::hWnd(win::HWND h) {
    // Setting the window already hooked keeps the hook where it stands in the window's chain.
    if (h == hwnd_ && h != 0 && hook_.Connected() && win::Desktop::Instance().IsWindow(h)) return;
    hook_.Disconnect();
    hwnd_ = h;
    if (h == 0 || !win::Desktop::Instance().IsWindow(h)) return;
    std::weak_ptr<State> weak = state_;
    hook_ = win::Desktop::Instance().AddHook(
        h, [weak](win::HWND, win::UINT msg, win::WPARAM w, win::LPARAM l, win::LRESULT& result) {
            const auto state = weak.lock();  // kept while the handler runs
            if (!state) return false;
            const Slot* slot = state->Listing(msg);
            if (!slot) return false;
            const bool passOn = slot->passOn != 0;  // decided before the handler can change the slots
            win::LRESULT retVal = 0;
            state->message.Raise(static_cast<long>(msg), w, l, retVal);
            if (passOn) return false;
            result = retVal;
            return true;
        });
}

long MsgHook::MessageNumber(int index) const {
    if (index < 0) throw vb::Error(vb::kErrSubscript);
    const auto it = state_->slots.find(index);
    return it == state_->slots.end() ? 0 : it->second.message;
}

void MsgHook::MessageNumber(int index, long message) {
    if (index < 0) throw vb::Error(vb::kErrSubscript);
    Slot& slot = state_->slots[index];
    slot.message = message;
    slot.listed = true;
}

int MsgHook::PassOn(int index) const {
    if (index < 0) throw vb::Error(vb::kErrSubscript);
    const auto it = state_->slots.find(index);
    return it == state_->slots.end() ? Slot{}.passOn : it->second.passOn;
}

void MsgHook::PassOn(int index, int flag) {
    if (index < 0) throw vb::Error(vb::kErrSubscript);
    state_->slots[index].passOn = flag;
}

}  // namespace msghook
