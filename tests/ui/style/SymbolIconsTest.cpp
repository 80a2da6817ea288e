// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/palette/BlockCategoryStyle.h"
#include "ui/style/SymbolIcons.h"

#include "core/catalogue/BlockCategory.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>

namespace quorvane {
namespace {

// The symbols the screens name, by the screen that shows them (undo, redo
// and the block library have rows of their own below).
const char* const symbolsByScreen[][2] = {
    {"palette empty", "square.grid.2x2"},
    {"trash zone", "trash"},
    {"game back", "chevron.left"},
    {"game breadcrumb", "chevron.right"},
    {"game tutorial", "questionmark.circle"},
    {"game hint", "lightbulb.max"},
    {"game hint active", "lightbulb.max.fill"},
    {"hint all correct", "checkmark.circle.fill"},
    {"compare panel", "rectangle.split.2x1"},
    {"compare matched", "checkmark.seal.fill"},
    {"compare not matched", "target"},
    {"tutorial back", "chevron.left"},
    {"tutorial next", "chevron.right"},
    {"tutorial start", "play.fill"},
    {"tutorial missing picture", "photo"},
    {"video skip", "forward.fill"},
    {"level completed badge", "star.fill"},
    {"level badge", "star"},
    {"level locked", "lock.circle.dotted"},
    {"level locked, second choice", "lock.circle.fill"},
    {"chapter coming soon", "lock.fill"},
    {"chapter fragments", "book.fill"},
    {"menu", "line.3.horizontal.circle.fill"},
    {"menu language", "globe"},
    {"menu music on", "speaker.wave.2.fill"},
    {"menu music off", "speaker.slash.fill"},
    {"menu reset", "trash"},
    {"menu exit", "rectangle.portrait.and.arrow.right"},
};

// Literal symbol names in the compiled-in QML: SymbolIcons.url("…") and
// symbol: "…", so that a view that starts using a new symbol is checked too.
QList<QPair<QString, QString>> symbolsInQml()
{
    // Group 1 captures the name between the quotes, so symbol: "trash" yields trash. Only a
    // literal directly after the colon or the opening bracket matches; a name picked by an
    // expression, such as symbol: on ? "a" : "b", is not collected.
    static const QRegularExpression use(QStringLiteral("(?:SymbolIcons\\.url\\(|symbol:\\s*)\"([^\"]+)\""));
    QList<QPair<QString, QString>> found;
    // ":/" is the root of Qt's resource system, so this walks the QML built into the test binary,
    // not the source tree on disk.
    QDirIterator files(QStringLiteral(":/"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = use.globalMatch(text); match.hasNext();)
            found.append({path, match.next().captured(1)});
    }
    return found;
}

} // namespace

class SymbolIconsTest : public QObject {
    Q_OBJECT

private slots:
    // Gathers rows from four places: the names written out here, the table above, the block
    // categories and the QML scan. A symbol may turn up more than once, as "trash" does in the
    // table; the row's tag carries the screen, category or file, so a failure tells which use is
    // broken.
    void everySymbolTheViewsUseIsADrawableIcon_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::newRow("undo") << QStringLiteral("arrow.uturn.backward");
        QTest::newRow("redo") << QStringLiteral("arrow.uturn.forward");
        QTest::newRow("block library") << QStringLiteral("square.stack.3d.down.right");
        for (const auto& [screen, symbol] : symbolsByScreen)
            QTest::addRow("%s: %s", screen, symbol) << QString::fromLatin1(symbol);
        // The symbol is looked up by the category's title, the same text that tags the row, so a
        // new entry in allBlockCategories gets a row without a change here.
        for (BlockCategory category : allBlockCategories) {
            const QString categoryTitle = QString::fromStdString(std::string(title(category)));
            QTest::addRow("category %s", qPrintable(categoryTitle)) << BlockCategoryStyle::symbol(categoryTitle);
        }
        const auto inQml = symbolsInQml();
        // An empty scan would add no rows and the test would still pass on the others, so finding
        // nothing counts as a failure in itself.
        QVERIFY2(!inQml.isEmpty(), "no symbol found in the compiled-in QML: are the views' sources in the resources?");
        for (const auto& [file, symbol] : inQml)
            QTest::addRow("%s: %s", qPrintable(file), qPrintable(symbol)) << symbol;
    }

    void everySymbolTheViewsUseIsADrawableIcon()
    {
        QFETCH(QString, symbol);
        const QUrl url = SymbolIcons::url(symbol);
        QVERIFY2(!url.isEmpty(), qPrintable(QStringLiteral("no icon for the symbol \"%1\"").arg(symbol)));
        // Reading the SVG needs Qt's SVG image plugin to be installed.
        QImageReader reader(QLatin1Char(':') + url.path());
        // Asks the reader to draw at 24 by 24, so the read below has to render the icon and not
        // just find its file.
        reader.setScaledSize(QSize(24, 24));
        const QImage icon = reader.read();
        QVERIFY2(!icon.isNull(), qPrintable(reader.errorString()));
        // This looks at the image format, which must be able to hold transparency; it does not
        // look at the pixels.
        QVERIFY(icon.hasAlphaChannel());
    }

    void unknownSymbolIsReportedAndGivesNoUrl_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::newRow("not drawn") << QStringLiteral("no.such.symbol");
        // An empty name has to be reported like an unknown one, with nothing between the quotes of
        // the warning.
        QTest::newRow("empty") << QString();
    }

    void unknownSymbolIsReportedAndGivesNoUrl()
    {
        QFETCH(QString, symbol);
        // Must come before the call that warns. Qt Test then swallows that one message, and fails
        // the test if it never arrives, so this line checks the report as well as silencing it.
        // The text has to match exactly.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("SymbolIcons: no icon for the symbol \"%1\"").arg(symbol)));
        QVERIFY(SymbolIcons::url(symbol).isEmpty());
    }
};

} // namespace quorvane

QTEST_MAIN(quorvane::SymbolIconsTest)
#include "SymbolIconsTest.moc"
