// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvane {

// How the value picker's number field shows and reads numbers: in the
// notation of the player's locale (its decimal separator and minus sign),
// with the digits a Number block shows. QML uses the current default locale.
class NumberFieldFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The shortest text that reads back as the same value ("2.5", "2,5",
    // "1e-05"), without group separators so it edits cleanly.
    static QString text(double value, const QLocale& locale);
    // The finite number the text spells in the locale's notation, blanks
    // around it ignored, group separators allowed; nothing for anything else
    // (empty text, letters, a value beyond the double range, inf, nan), so a
    // typo never becomes a block's value.
    static std::optional<double> parse(const QString& text, const QLocale& locale);

    Q_INVOKABLE QString text(double value) const { return text(value, QLocale()); }
    // A number, or undefined.
    Q_INVOKABLE QVariant parse(const QString& text) const;
};

} // namespace quorvane
