// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeenFlagStore.h"

#include "GuardedPreferences.h"

namespace quorvane {

// Wraps one boolean preference stored under the key given here; the object keeps no copy of it, so
// each query reads the preferences again.
SeenFlagStore::SeenFlagStore(QString settingsKey, QObject* parent)
    : QObject(parent)
    , settingsKey_(std::move(settingsKey))
{
}

bool SeenFlagStore::hasSeen() const
{
    return GuardedPreferences::instance().value(settingsKey_, false).toBool();
}

void SeenFlagStore::write(bool seen)
{
    // Read before writing, for the comparison below. Resetting a missing key still writes false
    // but signals nothing, as it already read false.
    const bool before = hasSeen();
    GuardedPreferences::instance().setValue(settingsKey_, seen);
    if (before != seen)
        emit hasSeenChanged();
}

} // namespace quorvane
