// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvane {

// The language the player chose ("en" or "cs"), or none to follow the
// system. Kept in the user's preferences under "AppPreferredLanguage".
class AppLocaleStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application shell owns the language store.")
    // For QML: no choice reads as an empty string; assigning undefined resets.
    Q_PROPERTY(QString preferredLanguageCode READ preferredLanguageCodeText WRITE setPreferredLanguageCodeText
                   RESET clearPreferredLanguageCode NOTIFY preferredLanguageCodeChanged)

public:
    static constexpr const char* settingsKey = "AppPreferredLanguage";

    // Loads the stored choice; a missing or non-text value is no choice.
    explicit AppLocaleStore(QObject* parent = nullptr);

    // The stored choice, read without a store and without writing or moving
    // anything (for a start that touches no file): a missing or non-text
    // value is no choice, and so is a preferences file that cannot be read
    // safely as it stands.
    static std::optional<QString> storedLanguageCode();

    std::optional<QString> preferredLanguageCode() const { return code_; }

    // Writes the preferences on every call (no choice removes the stored
    // value) but signals only when the code actually changes.
    void setPreferredLanguageCode(std::optional<QString> code);

signals:
    void preferredLanguageCodeChanged();

private:
    QString preferredLanguageCodeText() const { return code_.value_or(QString()); }
    void setPreferredLanguageCodeText(const QString& code) { setPreferredLanguageCode(code); }
    void clearPreferredLanguageCode() { setPreferredLanguageCode(std::nullopt); }

    std::optional<QString> code_;
};

} // namespace quorvane
