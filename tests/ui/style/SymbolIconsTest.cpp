// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/style/SymbolIcons.h"

#include <QImageReader>
#include <QTest>

namespace quorvane {

class SymbolIconsTest : public QObject {
    Q_OBJECT

private slots:
    void everySymbolTheViewsUseIsADrawableIcon_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::newRow("undo") << QStringLiteral("arrow.uturn.backward");
        QTest::newRow("redo") << QStringLiteral("arrow.uturn.forward");
        QTest::newRow("block library") << QStringLiteral("square.stack.3d.down.right");
    }

    void everySymbolTheViewsUseIsADrawableIcon()
    {
        QFETCH(QString, symbol);
        const QUrl url = SymbolIcons::url(symbol);
        QVERIFY(url.isValid());
        // Reading the SVG needs Qt's SVG image plugin to be installed.
        QImageReader reader(QLatin1Char(':') + url.path());
        reader.setScaledSize(QSize(24, 24));
        const QImage icon = reader.read();
        QVERIFY2(!icon.isNull(), qPrintable(reader.errorString()));
        QVERIFY(icon.hasAlphaChannel());
    }

    void unknownSymbolIsReportedAndGivesNoUrl_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::newRow("not drawn") << QStringLiteral("no.such.symbol");
        QTest::newRow("empty") << QString();
    }

    void unknownSymbolIsReportedAndGivesNoUrl()
    {
        QFETCH(QString, symbol);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("SymbolIcons: no icon for the symbol \"%1\"").arg(symbol)));
        QVERIFY(SymbolIcons::url(symbol).isEmpty());
    }
};

} // namespace quorvane

QTEST_MAIN(quorvane::SymbolIconsTest)
#include "SymbolIconsTest.moc"
