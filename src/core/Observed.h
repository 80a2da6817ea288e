// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An observed property of a long-lived model object.
//
// - set(v) with a value equal to the stored one stores v and notifies no one;
//   any other set(v) emits willChange, stores v, then emits didChange.
// - modify(f) changes the value in place and always notifies (before and
//   after), without comparing.
// - Construction, setSilently() (for decoding) and modifySilently() notify
//   no one.
// Readers that want to follow a property connect to its signals; nothing is
// registered by get().

#include "core/Signal.h"

#include <concepts>
#include <utility>

namespace quorvane {

template<std::equality_comparable T>
class Observed {
public:
    Observed()
        requires std::default_initializable<T>
    = default;
    explicit Observed(T initial)
        : value_(std::move(initial))
    {
    }
    Observed(const Observed&) = delete;
    Observed& operator=(const Observed&) = delete;

    const T& get() const noexcept { return value_; }

    // Returns whether observers were notified.
    bool set(T newValue)
    {
        if (value_ == newValue) {
            // Still stored: equal by the type's own rule (an identifier, say)
            // need not mean identical.
            value_ = std::move(newValue);
            return false;
        }
        willChange_.emit();
        value_ = std::move(newValue);
        didChange_.emit();
        return true;
    }

    // mutate(T&) changes the value in place; didChange follows even if it throws.
    template<class F>
    void modify(F&& mutate)
    {
        willChange_.emit();
        try {
            std::forward<F>(mutate)(value_);
        } catch (...) {
            didChange_.emit();
            throw;
        }
        didChange_.emit();
    }

    void setSilently(T newValue) { value_ = std::move(newValue); }

    // Changes the value in place and notifies no one: for an owner whose
    // change leaves the value equal by the type's own rule, where set() of a
    // changed copy would have been silent too, without making the copy.
    template<class F>
    void modifySilently(F&& mutate)
    {
        std::forward<F>(mutate)(value_);
    }

    // Connecting an observer changes nothing observed, so an owner can hand
    // out a property as const (read and watch, not write).
    Signal<>& willChange() const noexcept { return willChange_; }
    Signal<>& didChange() const noexcept { return didChange_; }

private:
    T value_{};
    mutable Signal<> willChange_;
    mutable Signal<> didChange_;
};

} // namespace quorvane
