// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChapterTheme.h"

#include <array>

namespace quorvane {

namespace {

// Builds the fixed colour sets of four story chapters and hands them out by chapter number. The
// table is filled once, on the first lookup, from small helpers that make opaque or translucent
// colours and assemble a gradient backdrop; chapter 2 alone gets scanlines instead. Lookups return
// copies, so a caller cannot alter the shared table.
QColor rgb(float red, float green, float blue, float opacity = 1.0f)
{
    return QColor::fromRgbF(red, green, blue, opacity);
}

// Replaces the colour's alpha instead of multiplying it, so the result has exactly the given
// opacity.
QColor withOpacity(QColor color, float opacity)
{
    color.setAlphaF(opacity);
    return color;
}

// The overlay of the gradient style: G strong at the top-leading corner, clear
// in the middle, G fainter at the bottom-trailing corner.
QList<QColor> overlayGradient(const QColor& g, float startOpacity, float endOpacity)
{
    return {withOpacity(g, startOpacity), QColor(Qt::transparent), withOpacity(g, endOpacity)};
}

NarrativeBackground gradientBackground(const QColor& base, QList<QColor> overlay)
{
    return {NarrativeBackground::Style::Gradient, base, std::move(overlay), std::nullopt};
}

std::array<ChapterTheme, 4> buildThemes()
{
    // Named because each of these two serves twice: as the first background colour of its chapter
    // and as the tint of its backdrop's overlay.
    const QColor chapter3Background = rgb(0.18f, 0.18f, 0.20f);
    const QColor chapter4Background = rgb(0.10f, 0.05f, 0.15f);
    // Order matters: theme() finds chapter n at index n - 1 and does not look at the stored
    // chapterNumber.
    return {{
        {1,
         {rgb(0.15f, 0.12f, 0.08f), rgb(0.10f, 0.08f, 0.05f)},
         rgb(0.72f, 0.58f, 0.36f),
         rgb(0.55f, 0.42f, 0.25f),
         rgb(0.85f, 0.75f, 0.58f),
         gradientBackground(rgb(0.12f, 0.08f, 0.05f), overlayGradient(rgb(0.18f, 0.12f, 0.06f), 0.5f, 0.3f))},
        {2,
         {rgb(0.06f, 0.10f, 0.18f), rgb(0.04f, 0.07f, 0.14f)},
         rgb(0.30f, 0.55f, 0.85f),
         rgb(0.20f, 0.40f, 0.65f),
         rgb(0.65f, 0.78f, 0.92f),
         // Qt's standard green, barely there: a faint phosphor sheen.
         {NarrativeBackground::Style::Scanlines, rgb(0.02f, 0.05f, 0.02f), {}, withOpacity(QColor(Qt::green), 0.03f)}},
        {3,
         {chapter3Background, rgb(0.12f, 0.12f, 0.14f)},
         rgb(0.85f, 0.85f, 0.88f),
         rgb(0.70f, 0.18f, 0.18f),
         rgb(0.90f, 0.90f, 0.92f),
         gradientBackground(rgb(0.12f, 0.12f, 0.14f), overlayGradient(chapter3Background, 0.35f, 0.18f))},
        {4,
         {chapter4Background, rgb(0.05f, 0.02f, 0.08f)},
         rgb(0.72f, 0.52f, 0.92f),
         rgb(0.85f, 0.70f, 0.20f),
         rgb(0.80f, 0.65f, 0.95f),
         gradientBackground(rgb(0.05f, 0.02f, 0.08f), overlayGradient(chapter4Background, 0.35f, 0.18f))},
    }};
}

} // namespace

QVariant NarrativeBackground::scanlineColorValue() const
{
    return scanlineColor ? QVariant::fromValue(*scanlineColor) : QVariant();
}

ChapterTheme ChapterTheme::theme(int chapter)
{
    static const std::array<ChapterTheme, 4> themes = buildThemes();
    // The range check comes before indexing, so no number can reach outside the array: 3 gives
    // index 2, while 1, 0, -5 and 9 all give index 0.
    const bool hasOwnTheme = chapter >= 2 && chapter <= 4;
    return themes[hasOwnTheme ? chapter - 1 : 0];
}

} // namespace quorvane
