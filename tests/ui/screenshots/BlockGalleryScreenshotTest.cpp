// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/blocks/BlockDefinitionData.h"
#include "ui/style/ThemeColor.h"
#include "support/ScreenshotRenderer.h"

#include "plugins/DefaultBlocks.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QTest>
#include <QVariantList>

namespace quorvane {

// The built-in blocks as the gallery scene reads them.
class GalleryBlocks : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList definitions MEMBER definitions CONSTANT)

public:
    // The property is CONSTANT and has no change signal, so the list must be filled before the
    // scene is loaded; bindings would not notice later additions.
    QVariantList definitions;
};

namespace {

// Every built-in block's static face on the dark background, then one empty
// slot of each kind in each highlight state. Items are written out one by one
// (not repeated) so that the test finds them by name.
QByteArray gallery(int blockCount)
{
    // The number put into each face is an index into GalleryBlocks.definitions, so blockCount must
    // not exceed the length of that list.
    QByteArray faces;
    for (int index = 0; index < blockCount; ++index)
        faces += QStringLiteral("BlockDefinitionContent { definition: GalleryBlocks.definitions[%1]; "
                                "objectName: \"face \" + definition.name; width: implicitWidth; height: implicitHeight }\n")
                     .arg(index)
                     .toUtf8();
    QByteArray slotItems;
    // Each row holds the object name's suffix, the highlightState, isActive and the
    // ghostPreviewLabel. The last two are pasted in as bare QML expressions, which is why the
    // ghost label carries its own quotes while undefined has none.
    const char* states[][4] = {
        {"none", "none", "false", "undefined"},     {"active", "none", "true", "undefined"},
        {"accepting", "accepting", "false", "undefined"}, {"rejecting", "rejecting", "false", "undefined"},
        {"hinting", "hinting", "false", "undefined"}, {"ghost", "accepting", "true", "\"AND\""},
    };
    for (const auto& state : states) {
        // Both views of one state are written one after the other. The grid has two rows and fills
        // from top to bottom, so each state becomes one column with the plain slot above the
        // boolean one.
        for (const char* view : {"EmptySlotView", "BooleanEmptySlotView"}) {
            slotItems += QStringLiteral("%1 { objectName: \"%2%3\"; socketWidth: 50; socketHeight: 50; highlightState: \"%4\"; "
                                    "isActive: %5; ghostPreviewLabel: %6 }\n")
                         .arg(QString::fromUtf8(view),
                              QString::fromUtf8(view[0] == 'B' ? "boolean slot " : "slot "),
                              QString::fromUtf8(state[0]), QString::fromUtf8(state[1]), QString::fromUtf8(state[2]),
                              QString::fromUtf8(state[3]))
                         .toUtf8();
        }
    }
    // The brace that opens the Flow is closed only after the faces, and the one for the Grid after
    // the slots, so the pieces must stay in this order.
    return "import QtQuick\nimport Quorvane.UI\nimport Quorvane.Testing\n"
           "Rectangle { width: 1180; height: 660; color: ThemeColor.backgroundPrimary\n"
           "Flow { x: 24; y: 24; width: parent.width - 48; spacing: 16\n"
        + faces + "}\nGrid { x: 24; y: parent.height - 150; rows: 2; flow: Grid.TopToBottom; spacing: 24\n" + slotItems
        + "}\n}\n";
}

// Compares channel by channel with an inclusive limit and ignores alpha. With tolerance 3, a red
// of 100 matches 97 to 103, provided green and blue are as close.
bool near(const QColor& actual, const QColor& expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QString describe(const QColor& actual, const QColor& expected)
{
    return QStringLiteral("found %1, expected %2").arg(actual.name(), expected.name());
}

} // namespace

// The gallery is rendered once, in initTestCase, and the tests then only read pixels from that
// picture. Qt Test runs initTestCase first and skips the other tests if it fails, so they can rely
// on the image being there.
class BlockGalleryScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        // The list must be filled and the singleton registered before render(), because the scene
        // imports Quorvane.Testing and indexes the list while loading. The count passed to
        // gallery() comes from the same map, so each index has an entry.
        for (const auto& [id, definition] : blocks_.definitionMap())
            gallery_.definitions.append(QVariant::fromValue(BlockDefinitionData::from(definition)));
        qmlRegisterSingletonInstance("Quorvane.Testing", 1, 0, "GalleryBlocks", &gallery_);
        QVERIFY2(renderer_.render(gallery(int(blocks_.definitionMap().size())), QStringLiteral("block-gallery")), qPrintable(renderer_.error()));
        qInfo().noquote() << "screenshot:" << renderer_.pngPath();
    }

    // Each face stands on its definition's colour, with light text on it.
    void everyBuiltInBlockIsDrawnWithItsColourAndLabel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("color");
        // The name serves both as the row's tag and as the key that finds the face, so two
        // definitions sharing a name could not be told apart here.
        for (const auto& [id, definition] : blocks_.definitionMap()) {
            const QString name = QString::fromStdString(definition.name());
            QTest::newRow(qPrintable(name)) << name << BlockDefinitionData::from(definition).color;
        }
    }

    void everyBuiltInBlockIsDrawnWithItsColourAndLabel()
    {
        QFETCH(QString, name);
        QFETCH(QColor, color);
        const QRect rect = renderer_.itemRect(QStringLiteral("face ") + name);
        QVERIFY(!rect.isEmpty());
        // Inside the top padding, in the middle: body, never label or slot.
        const QColor body = renderer_.image().pixelColor(rect.center().x(), rect.top() + 4);
        QVERIFY2(near(body, color, 3), qPrintable(describe(body, color)));
        int lightPixels = 0;
        // QRect's bottom() and right() are the last pixels inside the rectangle, hence the
        // inclusive comparisons.
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // The wide tolerance also counts glyph pixels that smoothing has blended slightly with
            // the body colour. The count shows that light marks are present, not what they spell.
            for (int x = rect.left(); x <= rect.right(); ++x)
                lightPixels += near(renderer_.image().pixelColor(x, y), ThemeColor::textOnMaterial(), 24) ? 1 : 0;
        }
        QVERIFY2(lightPixels >= 12, qPrintable(QStringLiteral("%1 light pixels").arg(lightPixels)));
    }

    // The outline's left edge takes the state colour; the notched slot's
    // left middle is cut away to the background.
    void emptySlotsShowTheirStateInTheOutline_data()
    {
        // Only three of the six drawn states have rows here. Each state string must equal a suffix
        // from the table in gallery(), since the slots are looked up by it.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QColor>("outline");
        QTest::newRow("none") << "none" << ThemeColor::textOnMaterial();
        QTest::newRow("accepting") << "accepting" << ThemeColor::accent();
        QTest::newRow("rejecting") << "rejecting" << ThemeColor::destructive();
    }

    void emptySlotsShowTheirStateInTheOutline()
    {
        QFETCH(QString, state);
        QFETCH(QColor, outline);
        const QRect slot = renderer_.itemRect(QStringLiteral("slot ") + state);
        // This is the outermost pixel column, where smoothing can mix the outline with its
        // surroundings, so the tolerance is 30 against 3 for the flat fill below.
        const QColor edge = renderer_.image().pixelColor(slot.left(), slot.center().y());
        QVERIFY2(near(edge, outline, 30), qPrintable(describe(edge, outline)));
        const QColor fill = renderer_.image().pixelColor(slot.center().x(), slot.center().y());
        QVERIFY2(near(fill, ThemeColor::placeholder(), 3), qPrintable(describe(fill, ThemeColor::placeholder())));

        const QRect notched = renderer_.itemRect(QStringLiteral("boolean slot ") + state);
        // Three pixels in from the left would lie within a plain slot; finding the background
        // there shows that the shape is cut away.
        const QColor notch = renderer_.image().pixelColor(notched.left() + 3, notched.center().y());
        QVERIFY2(near(notch, ThemeColor::backgroundPrimary(), 12),
                 qPrintable(describe(notch, ThemeColor::backgroundPrimary())));
        // The left middle is notched, so the outline colour is read on the right edge instead.
        const QColor right = renderer_.image().pixelColor(notched.right(), notched.center().y());
        QVERIFY2(near(right, outline, 30), qPrintable(describe(right, outline)));
    }

private:
    // Members are destroyed in reverse order, so renderer_ goes before the gallery_ object
    // registered with QML, which must outlive any engine using it.
    DefaultBlocks blocks_;
    GalleryBlocks gallery_;
    testing::ScreenshotRenderer renderer_;
};

} // namespace quorvane

// The application is created before the test object and destroyed after it, so the renderer inside
// the test lives entirely within its lifetime. The result of qExec becomes the exit code, nonzero
// when a test fails.
int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    quorvane::BlockGalleryScreenshotTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "BlockGalleryScreenshotTest.moc"
