// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picker/NumberFieldFormat.h"

#include "core/NumberText.h"

#include <cmath>

namespace quorvane {

QString NumberFieldFormat::text(double value, const QLocale& locale)
{
    // The block's own digits ("0.5", "1e-05", "3"), then the locale's marks.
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
        else if (c == u'e')
            result += locale.exponential();
        else
            result += c;
    }
    return result;
}

std::optional<double> NumberFieldFormat::parse(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QVariant NumberFieldFormat::parse(const QString& text) const
{
    const std::optional<double> value = parse(text, QLocale());
    return value ? QVariant(*value) : QVariant();
}

} // namespace quorvane
