// SPDX-License-Identifier: GPL-3.0-or-later
#include "BlockCategoryStyle.h"

#include "ui/bridge/ModelConversions.h"

#include "core/catalogue/BlockCategory.h"

#include <QtDebug>

#include <optional>

namespace quorvane {
namespace {

// Both public lookups first turn the title into a category here, then convert that category's
// symbol name or colour to a Qt type. A title that matches none is printed as a warning and gives
// an empty optional, which each caller turns into its own empty value.
std::optional<BlockCategory> categoryTitled(const QString& title)
{
    std::optional<BlockCategory> category = blockCategoryFromTitle(title.toStdString());
    // noquote() because the quotation marks are added by hand; QDebug would otherwise put its own
    // around the string.
    if (!category)
        qWarning().noquote() << "BlockCategoryStyle: no block category titled" << ('"' + title + '"');
    return category;
}

} // namespace

QString BlockCategoryStyle::symbol(const QString& categoryTitle)
{
    const std::optional<BlockCategory> category = categoryTitled(categoryTitle);
    return category ? toQString(iconName(*category)) : QString();
}

QColor BlockCategoryStyle::color(const QString& categoryTitle)
{
    const std::optional<BlockCategory> category = categoryTitled(categoryTitle);
    return category ? toQColor(defaultColor(*category)) : QColor();
}

} // namespace quorvane
