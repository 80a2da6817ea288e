// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelConversions.h"

#include <QtDebug>

namespace quorvane {

QString toQString(const Uuid& id)
{
    return QString::fromStdString(id.toString());
}

QString toQString(const std::optional<Uuid>& id)
{
    return id ? toQString(*id) : QString();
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

} // namespace quorvane
