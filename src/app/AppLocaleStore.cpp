// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppLocaleStore.h"

#include <QSettings>

namespace quorvane {

std::optional<QString> AppLocaleStore::storedLanguageCode()
{
    const QVariant stored = QSettings().value(settingsKey);
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    return stored.toString();
}

AppLocaleStore::AppLocaleStore(QObject* parent)
    : QObject(parent)
{
    // Through the setter, so that a stored value of the wrong type is
    // cleaned up the same way an explicit reset would.
    setPreferredLanguageCode(storedLanguageCode());
}

void AppLocaleStore::setPreferredLanguageCode(std::optional<QString> code)
{
    QSettings settings;
    if (code)
        settings.setValue(settingsKey, *code);
    else
        settings.remove(settingsKey);

    if (code == code_)
        return;
    code_ = std::move(code);
    emit preferredLanguageCodeChanged();
}

} // namespace quorvane
