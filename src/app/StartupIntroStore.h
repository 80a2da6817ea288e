// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SeenFlagStore.h"

namespace quorvane {

// The start-up video has been shown, completed or skipped.
class StartupIntroStore : public SeenFlagStore {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root view owns the start-up flags.")

public:
    static constexpr const char* settingsKey = "HasSeenStartupMnemonicIntro";

    explicit StartupIntroStore(QObject* parent = nullptr)
        : SeenFlagStore(QString::fromLatin1(settingsKey), parent)
    {
    }
};

} // namespace quorvane
