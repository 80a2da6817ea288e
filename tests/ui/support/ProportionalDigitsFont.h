// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace quorvane::testing {

// A TrueType font made here, in memory, whose digits are NOT of equal width:
// "1" is narrow, "0" and "8" are wide. The machines the tests run on may have
// only fonts with equal-width digits, which would hide a layout that relies
// on the font for that. Each glyph is a filled box of its advance's width.
// It covers the space, "-", ".", the digits and "e".
QByteArray proportionalDigitsFontData();

// Registers the font with the application's font database once and returns
// its family name; empty when the database refuses it.
QString proportionalDigitsFontFamily();

} // namespace quorvane::testing
