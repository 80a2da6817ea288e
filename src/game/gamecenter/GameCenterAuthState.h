// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace quorvane {

// Where signing in stands. The text is the alias when authenticated, the
// reason when restricted, the error's description when failed.
struct GameCenterAuthState {
    enum class Kind { unauthenticated, authenticating, authenticated, restricted, failed };

    Kind kind = Kind::unauthenticated;
    std::string text;

    bool operator==(const GameCenterAuthState&) const = default;
};

} // namespace quorvane
