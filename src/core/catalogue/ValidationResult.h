// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvane {

// The outcome of checking a connection. sameBlock is never produced: a block
// plugged into itself is a circularConnection.
enum class ValidationResult { valid, invalidType, socketOccupied, circularConnection, sameBlock };

} // namespace quorvane
