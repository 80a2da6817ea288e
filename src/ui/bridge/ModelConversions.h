// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The adapters' translations between model values and Qt values. An
// identifier crosses to QML as its 36-character text; an absent one as the
// empty string.

#include "core/Geometry.h"
#include "core/catalogue/BlockColor.h"
#include "core/expression/BasicColor.h"
#include "core/Uuid.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <string_view>

namespace quorvane {

QString toQString(const Uuid& id);
QString toQString(const std::optional<Uuid>& id);
// Model text is UTF-8.
QString toQString(std::string_view text);
// Nothing for text that is not an identifier (the empty string included).
std::optional<Uuid> uuidFromQString(const QString& text);
// The same for an argument handed in from QML, where anything else is the
// caller's mistake: it is reported as "<operation> - not an identifier: ...".
std::optional<Uuid> identifierArgument(const QString& text, const char* operation);

inline QPointF toQPointF(Point point)
{
    return {point.x, point.y};
}
inline Point toPoint(QPointF point)
{
    return {point.x(), point.y()};
}
inline QSizeF toQSizeF(Size size)
{
    return {size.width, size.height};
}
inline Size toSize(QSizeF size)
{
    return {size.width(), size.height()};
}
inline QRectF toQRectF(const Rect& rect)
{
    return {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
}
inline Rect toRect(const QRectF& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// A named system colour takes its light-appearance components.
QColor toQColor(const BlockColor& color);
// Opaque, from the colour's fixed display components.
QColor toQColor(BasicColor color);

} // namespace quorvane
