// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/style/ChapterTheme.h"

#include "support/UiModule.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

namespace quorvane {

// Checks the chapter themes both from C++ and as QML reads them. Chapters 1 to 4 have a theme of
// their own and the other numbers tested fall back to chapter 1, so a caller gets a usable theme
// for them too. The remaining tests compare fields that depend on each other: scanlines against
// the overlay gradient, and the overlay's first colour against the chapter background. The last
// test loads a small QML object and reads its properties back, covering the conversion of an
// optional colour.
class ChapterThemeTest : public QObject {
    Q_OBJECT

private slots:
    void chaptersWithoutThemeOfTheirOwnGetChapterOne_data()
    {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("themeChapter");
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("negative") << -3 << 1;
        QTest::newRow("beyond the last") << 17 << 1;
        // The first number after the last own theme, which catches an upper bound that is off by
        // one.
        QTest::newRow("five, just past four") << 5 << 1;
        QTest::newRow("two") << 2 << 2;
        QTest::newRow("three") << 3 << 3;
        QTest::newRow("four") << 4 << 4;
    }

    void chaptersWithoutThemeOfTheirOwnGetChapterOne()
    {
        QFETCH(int, chapter);
        QFETCH(int, themeChapter);
        const ChapterTheme theme = ChapterTheme::theme(chapter);
        QCOMPARE(theme.chapterNumber, themeChapter);
        // Compares the complete themes, so a fallback that carried the right chapter number but
        // other colours would still fail.
        QCOMPARE(theme, ChapterTheme::theme(themeChapter));
    }

    void onlyChapterTwoDrawsScanlines_data()
    {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<bool>("scanlines");
        QTest::newRow("1") << 1 << false;
        QTest::newRow("2") << 2 << true;
        QTest::newRow("3") << 3 << false;
        QTest::newRow("4") << 4 << false;
    }

    // Scanlines and the overlay gradient exclude each other: chapter 2 has a scanline colour and
    // no gradient stops, while the others have three stops and no scanline colour.
    void onlyChapterTwoDrawsScanlines()
    {
        QFETCH(int, chapter);
        QFETCH(bool, scanlines);
        const NarrativeBackground background = ChapterTheme::theme(chapter).narrativeBackground;
        QCOMPARE(background.style == NarrativeBackground::Style::Scanlines, scanlines);
        QCOMPARE(background.scanlineColor.has_value(), scanlines);
        QCOMPARE(background.overlayGradientColors.size(), scanlines ? 0 : 3);
        // The stops are indexed only in this branch, after the comparison above has established
        // that there are three of them.
        if (!scanlines) {
            // Strong, clear, fainter: the middle stop lets the base show through.
            QCOMPARE(background.overlayGradientColors[1].alpha(), 0);
            QVERIFY(background.overlayGradientColors[0].alphaF() > background.overlayGradientColors[2].alphaF());
        }
    }

    void latePaletteChaptersReuseTheirBackgroundInTheNarrativeGradient()
    {
        for (int chapter : {3, 4}) {
            const ChapterTheme theme = ChapterTheme::theme(chapter);
            QColor overlay = theme.narrativeBackground.overlayGradientColors.first();
            // The overlay uses the background's colour with its own transparency. QColor equality
            // includes alpha, so it is made opaque first to compare the colour alone.
            overlay.setAlphaF(1.0f);
            QCOMPARE(overlay, theme.backgroundColors.first());
        }
    }

    void qmlReadsThemesWithAbsentScanlineColourAsUndefined()
    {
        QQmlEngine engine;
        // Must come before the component is created, so that the import of Quorvane.UI resolves.
        testing::useUiModule(engine);
        QQmlComponent component(&engine);
        // The bindings do the checking on the QML side: an empty optional has to arrive as
        // undefined, not as some default colour, for the comparison with undefined to work.
        // Chapter -1 also takes the fallback here, so firstNumber is expected to be 1.
        component.setData(R"(
            import QtQuick
            import Quorvane.UI
            QtObject {
                readonly property var second: ChapterTheme.theme(2)
                readonly property var first: ChapterTheme.theme(-1)
                readonly property bool secondHasScanlines: second.narrativeBackground.scanlineColor !== undefined
                readonly property bool firstHasScanlines: first.narrativeBackground.scanlineColor !== undefined
                readonly property color secondAccent: second.accentColor
                readonly property int firstNumber: first.chapterNumber
                readonly property int backgroundCount: second.backgroundColors.length
            }
        )",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        // A failed import or a syntax error yields a null object; the component's own error text
        // then explains the failure.
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("secondHasScanlines").toBool(), true);
        QCOMPARE(object->property("firstHasScanlines").toBool(), false);
        // Read back as a QColor and compared with the C++ theme, so the test holds no colour value
        // of its own and survives a palette change.
        QCOMPARE(object->property("secondAccent").value<QColor>(), ChapterTheme::theme(2).accentColor);
        QCOMPARE(object->property("firstNumber").toInt(), 1);
        QCOMPARE(object->property("backgroundCount").toInt(), 2);
    }
};

} // namespace quorvane

// Uses the GUI variant of the macro, since the QML object imports QtQuick and handles colours.
QTEST_MAIN(quorvane::ChapterThemeTest)
#include "ChapterThemeTest.moc"
