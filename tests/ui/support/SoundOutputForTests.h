// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvane::testing {

// The tests' own sound output reaches no device. Sound is let play there,
// and the gate is waited on until it knows the output opens, so that a
// player opens its file as soon as it is made, as in the game on a machine
// with sound; left to itself the gate would turn players down whenever its
// check happened to answer, and a sound turned down is forgotten. False
// when the gate did not say it opens.
bool openSoundOutputForTests();

} // namespace quorvane::testing
