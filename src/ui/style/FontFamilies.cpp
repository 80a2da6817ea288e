// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontFamilies.h"

#include <QFont>
#include <QGuiApplication>

namespace quorvane {

void FontFamilies::install()
{
    // Substitutes are tried only when a family is not installed.
    QFont::insertSubstitution(sans(), QStringLiteral("sans-serif"));
    QFont::insertSubstitution(monospace(), QStringLiteral("monospace"));
    QFont::insertSubstitution(serif(), QStringLiteral("serif"));
    QFont font = QGuiApplication::font();
    font.setFamily(sans());
    QGuiApplication::setFont(font);
}

} // namespace quorvane
