#pragma once
// A synchronous event source. Connecting returns a Connection that disconnects when destroyed,
// so a sink that goes away can never be called.  Raising while handlers connect or disconnect is safe:
// a handler removed during a raise is not called afterwards; one added during a raise waits for the next.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vb {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& o) noexcept : disconnect_(std::exchange(o.disconnect_, nullptr)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            disconnect_ = std::exchange(o.disconnect_, nullptr);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (disconnect_) std::exchange(disconnect_, nullptr)();
    }
    bool Connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Connection Connect(Handler h) {
        auto slot = std::make_shared<Slot>(Slot{std::move(h), true});
        state_->slots.push_back(slot);
        std::weak_ptr<State> weakState = state_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Connection([weakState, weakSlot] {
            auto s = weakSlot.lock();
            if (s) s->alive = false;
            if (auto st = weakState.lock()) st->Compact();
        });
    }

    // Arguments are passed as given; declare reference parameters (e.g. `bool&`) for ByRef arguments.
    void Raise(Args... args) const {
        auto keep = state_;
        const std::vector<std::shared_ptr<Slot>> snapshot = keep->slots;
        ++keep->raising;
        try {
            for (const auto& s : snapshot) {
                if (s->alive) s->handler(args...);
            }
        } catch (...) {
            --keep->raising;
            keep->Compact();
            throw;
        }
        --keep->raising;
        keep->Compact();
    }

    std::size_t HandlerCount() const {
        std::size_t n = 0;
        for (const auto& s : state_->slots) n += s->alive ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        Handler handler;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        int raising = 0;
        void Compact() {
            if (raising > 0) return;
            std::erase_if(slots, [](const auto& s) { return !s->alive; });
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace vb
