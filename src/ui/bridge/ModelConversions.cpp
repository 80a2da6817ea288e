// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelConversions.h"

#include <QtDebug>

namespace quorvane {

// Carries identifiers, text and colours from the model's types to Qt's, and identifiers back
// again. The overloads for optional identifiers and QML arguments build on the plain ones. Text
// that cannot be parsed comes back as an empty optional.
QString toQString(const Uuid& id)
{
    return QString::fromStdString(id.toString());
}

QString toQString(const std::optional<Uuid>& id)
{
    return id ? toQString(*id) : QString();
}

QString toQString(std::string_view text)
{
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::optional<Uuid> uuidFromQString(const QString& text)
{
    return Uuid::fromString(text.toStdString());
}

std::optional<Uuid> identifierArgument(const QString& text, const char* operation)
{
    std::optional<Uuid> id = uuidFromQString(text);
    if (!id)
        qWarning().nospace() << operation << " - not an identifier: " << text;
    return id;
}

QColor toQColor(const BlockColor& color)
{
    const BlockColor::Components rgba = color.components();
    return QColor::fromRgbF(float(rgba.red), float(rgba.green), float(rgba.blue), float(rgba.alpha));
}

QColor toQColor(BasicColor color)
{
    const RGBComponents rgb = rgbComponents(color);
    return QColor::fromRgbF(float(rgb.red), float(rgb.green), float(rgb.blue));
}

} // namespace quorvane
