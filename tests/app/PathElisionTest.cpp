// SPDX-License-Identifier: GPL-3.0-or-later
// Paths made to fit a line in the game's own font: whatever is cut, the
// last name stays whole while it fits by itself, and what is shown never
// runs past the line.
#include "PathElision.h"
#include "ui/style/FontFamilies.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>

namespace quorvane {
namespace {

class PathElisionTest : public QObject {
    Q_OBJECT

    static QFont font()
    {
        QFont font(FontFamilies::sans());
        font.setPixelSize(15);
        return font;
    }

private slots:
    void theLastNameStaysWhole_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qreal>("width");
        // What the line must end with; empty when the path shows unchanged.
        QTest::addColumn<QString>("end");
        // What it must begin with.
        QTest::addColumn<QString>("start");

        const QString kept = QStringLiteral("player_progress.json.corrupt-20250112T063012Z");
        const QString deep = QStringLiteral("/home/player/a rather long folder name for saved games/deeper/"
                                            "and deeper still/.local/share/Quorvane/")
            + kept;
        QTest::newRow("fits") << QStringLiteral("/home/p/Quorvane/") + kept << 2000.0 << QString() << QString();
        // The folder holding the file tells the player the most: it stays
        // whole beside the name, and the path's start before the ellipsis
        // where the line has room for it too.
        for (const qreal width : {560.0, 640.0, 800.0})
            QTest::addRow("deep folders, %g px", width)
                << deep << width << QStringLiteral("…/Quorvane/") + kept << QStringLiteral("/home/pl");
        for (const qreal width :
             {QFontMetricsF(font()).horizontalAdvance(QStringLiteral("…/Quorvane/") + kept) + 1, 480.0})
            QTest::addRow("deep folders, %.0f px: no room for the start", width)
                << deep << width << QStringLiteral("…/Quorvane/") + kept << QStringLiteral("…/Quorvane/");
        QTest::newRow("room for the name and an ellipsis only")
            << deep << QFontMetricsF(font()).horizontalAdvance(QStringLiteral("…/") + kept) + 1 << QStringLiteral("…/") + kept
            << QStringLiteral("…");
        QTest::newRow("a folder keeps its last folder")
            << QStringLiteral("/home/player/a rather long folder name for saved games/deeper/and deeper still/Quorvane")
            << 300.0 << QStringLiteral("…/and deeper still/Quorvane") << QStringLiteral("/home");
        QTest::newRow("and so with a trailing separator")
            << QStringLiteral("/home/player/a rather long folder name for saved games/deeper/and deeper still/Quorvane/")
            << 300.0 << QStringLiteral("…/and deeper still/Quorvane/") << QStringLiteral("/home");
        // A name too wide for the line by itself is cut in its middle.
        QTest::newRow("the name alone is too wide") << deep << 200.0 << QStringLiteral("12Z") << QStringLiteral("/h");
        QTest::newRow("no folder") << kept << 200.0 << QStringLiteral("12Z") << QStringLiteral("pl");
    }

    void theLastNameStaysWhole()
    {
        QFETCH(QString, path);
        QFETCH(qreal, width);
        QFETCH(QString, end);
        QFETCH(QString, start);

        const QString shown = PathElision::elide(path, font(), width);
        QVERIFY2(QFontMetricsF(font()).horizontalAdvance(shown) <= width, qPrintable(shown));
        if (end.isEmpty()) {
            QCOMPARE(shown, path);
            return;
        }
        QCOMPARE(shown.count(QStringLiteral("…")), 1);
        QVERIFY2(shown.endsWith(end), qPrintable(shown));
        QVERIFY2(shown.startsWith(start), qPrintable(shown));
    }
};

} // namespace
} // namespace quorvane

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    quorvane::FontFamilies::install();
    quorvane::PathElisionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PathElisionTest.moc"
