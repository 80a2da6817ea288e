// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SeenFlagStore.h"

namespace quorvane {

// The mission brief has been begun.
class MissionBriefStore : public SeenFlagStore {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root view owns the start-up flags.")

public:
    static constexpr const char* settingsKey = "HasSeenMissionBrief";

    explicit MissionBriefStore(QObject* parent = nullptr)
        : SeenFlagStore(QString::fromLatin1(settingsKey), parent)
    {
    }
};

} // namespace quorvane
