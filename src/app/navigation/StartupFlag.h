// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvane {

// One "has been shown" flag of the start-up overlays as navigation uses it;
// the application keeps it in the preferences.
class StartupFlag {
public:
    virtual ~StartupFlag() = default;
    virtual bool hasSeen() const = 0;
    virtual void markSeen() = 0;
    // Writes false: a reset game is told apart from one that never ran.
    virtual void reset() = 0;
};

} // namespace quorvane
