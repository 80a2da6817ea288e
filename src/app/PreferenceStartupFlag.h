// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SeenFlagStore.h"
#include "navigation/StartupFlag.h"

namespace quorvane {

// A start-up flag of the navigation kept in the preferences by its store.
class PreferenceStartupFlag final : public StartupFlag {
public:
    explicit PreferenceStartupFlag(SeenFlagStore& store)
        : store_(store)
    {
    }
    bool hasSeen() const override { return store_.hasSeen(); }
    void markSeen() override { store_.markSeen(); }
    void reset() override { store_.reset(); }

private:
    SeenFlagStore& store_;
};

} // namespace quorvane
