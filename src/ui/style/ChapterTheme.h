// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvane {

// How the story overlays of a chapter paint their backdrop: a flat base colour
// with either a diagonal gradient over it or scanlines drawn across it.
class NarrativeBackground {
    Q_GADGET
    QML_VALUE_TYPE(narrativeBackground)
    Q_PROPERTY(Style style MEMBER style CONSTANT)
    Q_PROPERTY(QColor baseColor MEMBER baseColor CONSTANT)
    Q_PROPERTY(QList<QColor> overlayGradientColors MEMBER overlayGradientColors CONSTANT)
    // Undefined in QML for the gradient style.
    Q_PROPERTY(QVariant scanlineColor READ scanlineColorValue CONSTANT)

public:
    enum class Style { Gradient, Scanlines };
    Q_ENUM(Style)

    Style style = Style::Gradient;
    QColor baseColor;
    // From top-leading to bottom-trailing; empty for the scanline style.
    QList<QColor> overlayGradientColors;
    // Present only for the scanline style.
    std::optional<QColor> scanlineColor;

    QVariant scanlineColorValue() const;

    friend bool operator==(const NarrativeBackground&, const NarrativeBackground&) = default;
};

// The colours of one story chapter: its background gradient, accents, text
// tint and narrative backdrop.
class ChapterTheme {
    Q_GADGET
    QML_VALUE_TYPE(chapterTheme)
    Q_PROPERTY(int chapterNumber MEMBER chapterNumber CONSTANT)
    Q_PROPERTY(QList<QColor> backgroundColors MEMBER backgroundColors CONSTANT)
    Q_PROPERTY(QColor accentColor MEMBER accentColor CONSTANT)
    Q_PROPERTY(QColor secondaryAccent MEMBER secondaryAccent CONSTANT)
    Q_PROPERTY(QColor textTint MEMBER textTint CONSTANT)
    Q_PROPERTY(quorvane::NarrativeBackground narrativeBackground MEMBER narrativeBackground CONSTANT)

public:
    int chapterNumber = 1;
    // The two colours of the background gradient, in order.
    QList<QColor> backgroundColors;
    QColor accentColor;
    QColor secondaryAccent;
    QColor textTint;
    NarrativeBackground narrativeBackground;

    // Chapters 2, 3 and 4 have themes of their own; every other number,
    // including 0, negative numbers and chapters not written yet, gets chapter 1's.
    static ChapterTheme theme(int chapter);

    friend bool operator==(const ChapterTheme&, const ChapterTheme&) = default;
};

// ChapterTheme.theme(chapter) for QML.
class ChapterThemeSingleton : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ChapterTheme)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE quorvane::ChapterTheme theme(int chapter) const { return ChapterTheme::theme(chapter); }
};

} // namespace quorvane
