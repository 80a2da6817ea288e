// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "localization/L10n.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>

namespace quorvane {

class AppLocaleStore;

// Turns text keys into text in the language of the locale store: the
// chosen language, or the system's when there is no choice.
class LocalizedResource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application shell provides the localizer.")
    // Every text by key string, for bindings such as texts.common_next_level.
    // Replaced and signalled only when a language change alters the texts.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY textsChanged)

public:
    // Follows the store's changes; does not own it and keeps no reference
    // to it after a change has been taken over.
    explicit LocalizedResource(const AppLocaleStore& store, QObject* parent = nullptr);
    // Texts in one language for good: the code's, or the system's for none.
    explicit LocalizedResource(const std::optional<QString>& languageCode, QObject* parent = nullptr);

    QString string(L10n key) const;
    QVariantMap texts() const { return texts_; }

signals:
    void textsChanged();

private:
    void takeOverLanguage(const std::optional<QString>& code);
    QVariantMap buildTexts() const;

    std::optional<std::string> localeIdentifier_; // none: no choice, the system decides
    QVariantMap texts_;
};

} // namespace quorvane
