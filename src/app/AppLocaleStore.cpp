// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppLocaleStore.h"

#include "GuardedPreferences.h"

namespace quorvane {

namespace {

std::optional<QString> languageCode(const QVariant& stored)
{
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    return stored.toString();
}

} // namespace

std::optional<QString> AppLocaleStore::storedLanguageCode()
{
    return languageCode(GuardedPreferences::peek(QString::fromLatin1(settingsKey)));
}

AppLocaleStore::AppLocaleStore(QObject* parent)
    : QObject(parent)
{
    // Through the setter, so that a stored value of the wrong type is
    // cleaned up the same way an explicit reset would.
    setPreferredLanguageCode(languageCode(GuardedPreferences::instance().value(QString::fromLatin1(settingsKey))));
}

void AppLocaleStore::setPreferredLanguageCode(std::optional<QString> code)
{
    GuardedPreferences& preferences = GuardedPreferences::instance();
    if (code)
        preferences.setValue(QString::fromLatin1(settingsKey), *code);
    else
        preferences.remove(QString::fromLatin1(settingsKey));

    if (code == code_)
        return;
    code_ = std::move(code);
    emit preferredLanguageCodeChanged();
}

} // namespace quorvane
