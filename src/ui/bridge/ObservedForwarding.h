// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ModelHeaders.h"

namespace quorvane {

// Emits the receiver's Qt signal each time the property notifies its
// observers, and only then: an equal write the property keeps silent stays
// silent. The emission happens inside the model's write, after the value is
// stored, so a slot reads the new value. Ends with the returned subscription.
template<class T, class Receiver>
Subscription forwardDidChange(const Observed<T>& property, Receiver* receiver, void (Receiver::*signal)())
{
    return property.didChange().connect([receiver, signal] { (receiver->*signal)(); });
}

} // namespace quorvane
