// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picker/NumberFieldFormat.h"

#include "core/NumberText.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

QString NumberFieldFormat::text(double value, const QLocale& locale)
{
    // The block's own digits ("0.5", "1e-05", "3"), then the locale's marks.
    // The exponent stays "e": some locales spell it "×10^", which they do not
    // read back.
    QString digits = QString::fromStdString(numberText(value));
    QString result;
    result.reserve(digits.size());
    for (const QChar c : digits) {
        if (c == u'.')
            result += locale.decimalPoint();
        else if (c == u'-')
            result += locale.negativeSign();
        else if (c == u'+')
            result += locale.positiveSign();
        else
            result += c;
    }
    return result;
}

namespace {

// Qt reads no exponent at all in some locales (Swedish writes "×10^"), so a
// mantissa checked in the locale's notation and an integer exponent are
// read apart, then together in the C locale so the rounding stays exact.
std::optional<double> parseWithExponent(const QString& text, const QLocale& locale)
{
    const qsizetype mark = std::max(text.indexOf(u'e'), text.indexOf(u'E'));
    if (mark <= 0)
        return std::nullopt;
    QString mantissa = text.left(mark);
    QString exponent = text.mid(mark + 1);
    bool ok = false;
    locale.toDouble(mantissa, &ok);
    if (!ok)
        return std::nullopt;
    mantissa.replace(locale.negativeSign(), QStringLiteral("-")).replace(locale.decimalPoint(), QStringLiteral("."));
    exponent.replace(locale.negativeSign(), QStringLiteral("-")).replace(locale.positiveSign(), QStringLiteral("+"));
    const int power = exponent.toInt(&ok);
    if (!ok)
        return std::nullopt;
    const double value = QLocale::c().toDouble(mantissa + u'e' + QString::number(power), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

std::optional<double> NumberFieldFormat::parse(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    std::optional<double> value = locale.toDouble(trimmed, &ok);
    if (!ok)
        value = parseWithExponent(trimmed, locale);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

QVariant NumberFieldFormat::parse(const QString& text) const
{
    const std::optional<double> value = parse(text, QLocale());
    return value ? QVariant(*value) : QVariant();
}

} // namespace quorvane
