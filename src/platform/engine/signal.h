#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A typed report from a lower part of the game to whoever listens above it: the sender knows the
// signal, never its listeners. A listener connects either for as long as it holds the returned
// Connection, or for as long as a component lives (the slot drops out when that component is
// destroyed). Emit calls the slots connected before it started, in connection order; a slot
// disconnected during an emit is not called after that.
class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : live_(std::move(other.live_)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            live_ = std::move(other.live_);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (live_) *live_ = false;
        live_.reset();
    }
    bool Connected() const { return live_ && *live_; }

private:
    template <class... Args>
    friend class Signal;
    explicit Connection(std::shared_ptr<bool> live) : live_(std::move(live)) {}

    std::shared_ptr<bool> live_;
};

template <class... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Connected until the returned Connection is destroyed or disconnected.
    [[nodiscard]] Connection Connect(Slot slot) {
        if (emitting_ == 0) Prune();
        auto live = std::make_shared<bool>(true);
        slots_.push_back({std::move(slot), live, nullptr});
        return Connection(std::move(live));
    }

    // Connected until `owner` (anything with the engine's AliveToken) is destroyed.
    template <class Owner>
    void Connect(Owner& owner, Slot slot) {
        if (emitting_ == 0) Prune();
        slots_.push_back({std::move(slot), nullptr, owner.AliveToken()});
    }

    void Emit(Args... args) {
        const size_t count = slots_.size();  // slots connected by a listener wait for the next emit
        ++emitting_;
        for (size_t i = 0; i < count; ++i) {
            if (!slots_[i].Live()) continue;
            Slot call = slots_[i].call;  // a copy: the slot may disconnect or connect others
            call(args...);
        }
        if (--emitting_ == 0) Prune();
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (const Entry& e : slots_) n += e.Live() ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        Slot call;
        std::shared_ptr<bool> live;         // a Connection's flag
        std::shared_ptr<const bool> owner;  // a component's alive token
        bool Live() const { return live ? *live : owner && *owner; }
    };

    void Prune() {
        std::erase_if(slots_, [](const Entry& e) { return !e.Live(); });
    }

    std::vector<Entry> slots_;
    int emitting_ = 0;
};
