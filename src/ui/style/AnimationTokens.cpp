// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnimationTokens.h"

namespace quorvane {

// Hands out three springs whose parameters are fixed at compile time, each built on its first
// request and returned by value, and keeps a reduce-motion flag that signals only when its value
// really changes.
Spring AnimationTokens::standardSpring()
{
    static const Spring spring = Spring::make<0.35, 0.7, 0.0>();
    return spring;
}

Spring AnimationTokens::slowSpring()
{
    static const Spring spring = Spring::make<0.6, 0.86, 0.1>();
    return spring;
}

Spring AnimationTokens::fastSpring()
{
    static const Spring spring = Spring::make<0.25, 0.85, 0.0>();
    return spring;
}

void AnimationTokens::setReduceMotion(bool reduceMotion)
{
    if (reduceMotion_ == reduceMotion)
        return;
    reduceMotion_ = reduceMotion;
    emit reduceMotionChanged();
}

} // namespace quorvane
