// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalizedResource.h"

#include "AppLocaleStore.h"

namespace quorvane {

LocalizedResource::LocalizedResource(const AppLocaleStore& store, QObject* parent)
    : QObject(parent)
{
    takeOverLanguage(store.preferredLanguageCode());
    connect(&store, &AppLocaleStore::preferredLanguageCodeChanged, this,
            [this, &store] { takeOverLanguage(store.preferredLanguageCode()); });
}

LocalizedResource::LocalizedResource(const std::optional<QString>& languageCode, QObject* parent)
    : QObject(parent)
{
    takeOverLanguage(languageCode);
}

QString LocalizedResource::string(L10n textKey) const
{
    return QString::fromStdString(localizedString(key(textKey), localeIdentifier_));
}

void LocalizedResource::takeOverLanguage(const std::optional<QString>& code)
{
    // An empty code is no choice, like a missing one.
    if (code && !code->isEmpty())
        localeIdentifier_ = code->toStdString();
    else
        localeIdentifier_.reset();

    QVariantMap texts = buildTexts();
    if (texts == texts_)
        return;
    texts_ = std::move(texts);
    emit textsChanged();
}

QVariantMap LocalizedResource::buildTexts() const
{
    QVariantMap texts;
    for (const L10n textKey : allL10nCases())
        texts.insert(QString::fromUtf8(key(textKey)), string(textKey));
    return texts;
}

} // namespace quorvane
