// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A synchronous signal: emit() calls every connected slot, in connection
// order, before it returns. connect() hands back a Subscription that
// disconnects the slot when it is destroyed.
//
// Re-entrancy, all safe:
// - a slot may disconnect itself or any other slot while the signal emits; a
//   slot disconnected before its turn is not called;
// - a slot connected while the signal emits is first called by the next emit;
// - a slot may destroy the signal (or the object that owns it);
// - a Subscription may outlive its signal (disconnecting is then a no-op).
// A disconnected slot's function (and what it captured) is released as soon
// as it is not running.
//
// Single-threaded, like the whole model.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quorvane {

namespace detail {
struct SlotState {
    virtual ~SlotState() = default;
    bool connected = true;
    int running = 0;
    virtual void releaseFunction() = 0;
};
} // namespace detail

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept
        : slot_(std::move(other.slot_))
    {
    }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            disconnect();
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { disconnect(); }

    void disconnect()
    {
        if (auto slot = slot_.lock()) {
            slot->connected = false;
            if (slot->running == 0)
                slot->releaseFunction();
        }
        slot_.reset();
    }

    bool connected() const
    {
        const auto slot = slot_.lock();
        return slot && slot->connected;
    }

private:
    template<class...>
    friend class Signal;
    explicit Subscription(std::weak_ptr<detail::SlotState> slot)
        : slot_(std::move(slot))
    {
    }

    std::weak_ptr<detail::SlotState> slot_;
};

template<class... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&&) noexcept = default;

    Subscription connect(Slot slot)
    {
        std::erase_if(slots_, [](const auto& record) { return !record->connected; });
        auto record = std::make_shared<Record>();
        record->function = std::move(slot);
        slots_.push_back(record);
        return Subscription(record);
    }

    void emit(Args... args)
    {
        if (slots_.empty())
            return;
        // The snapshot keeps every record alive through the loop, which
        // touches nothing of *this: a slot may destroy the signal.
        const std::vector<std::shared_ptr<Record>> snapshot = slots_;
        for (const auto& record : snapshot) {
            if (!record->connected)
                continue;
            ++record->running;
            struct Finish {
                Record& record;
                ~Finish()
                {
                    if (--record.running == 0 && !record.connected)
                        record.releaseFunction();
                }
            } finish{*record};
            record->function(args...);
        }
    }

    std::size_t connectionCount() const
    {
        std::size_t count = 0;
        for (const auto& record : slots_)
            count += record->connected ? 1 : 0;
        return count;
    }

private:
    struct Record final : detail::SlotState {
        Slot function;
        void releaseFunction() override { function = nullptr; }
    };

    std::vector<std::shared_ptr<Record>> slots_;
};

} // namespace quorvane
