// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bridge/BlockDefinitionData.h"
#include "ui/style/ThemeColor.h"
#include "support/PlacedBlockScene.h"
#include "ui/bridge/ModelConversions.h"
#include "support/ScreenshotRenderer.h"

#include "plugins/DefaultBlocks.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QTest>
#include <QVariantList>

#include <optional>
#include <utility>
#include <vector>

namespace quorvane {

// The built-in blocks as the gallery scene reads them.
class GalleryBlocks : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList definitions MEMBER definitions CONSTANT)

public:
    // CONSTANT means the property has no change signal, so the list must be complete before the
    // scene loads. Its order is also the index order that gallery() writes into the faces.
    QVariantList definitions;
};

namespace {

// Every built-in block's static face on the dark background, then one empty
// slot of each kind in each highlight state and the placed blocks of the
// scene, drawn as the canvas draws them. Items are written out one by one
// (not repeated) so that the test finds them by name.
QByteArray gallery(int blockCount)
{
    // Each face fetches its definition by index, so blockCount must not exceed the length of
    // GalleryBlocks.definitions. The object name is joined in QML from the definition's name, and
    // the colour test looks it up as "face " plus that name.
    QByteArray faces;
    for (int index = 0; index < blockCount; ++index)
        faces += QStringLiteral("BlockDefinitionContent { definition: GalleryBlocks.definitions[%1]; "
                                "objectName: \"face \" + definition.name; width: implicitWidth; height: implicitHeight }\n")
                     .arg(index)
                     .toUtf8();
    QByteArray slotItems;
    // Columns are the name suffix, highlightState, isActive and ghostPreviewLabel. The last two
    // are pasted as bare QML, so undefined stays a keyword while the label brings its own quotes.
    // The last row becomes objectName "slot ghost" with highlightState "accepting", isActive true
    // and label "AND".
    const char* states[][4] = {
        {"none", "none", "false", "undefined"},     {"active", "none", "true", "undefined"},
        {"accepting", "accepting", "false", "undefined"}, {"rejecting", "rejecting", "false", "undefined"},
        {"hinting", "hinting", "false", "undefined"}, {"ghost", "accepting", "true", "\"AND\""},
    };
    for (const auto& state : states) {
        // The plain and the notched view of a state are written next to each other. The Grid fills
        // two rows from top to bottom, so each state becomes one column.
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
    // The id given to rootBlockViews must match the Rectangle's id. That Rectangle starts at the
    // window's origin, which is what lets measuredRect use canvas coordinates as window
    // coordinates.
    return "import QtQuick\nimport Quorvane.UI\nimport Quorvane.Testing\n"
           "Rectangle { id: gallery; width: 1180; height: 700; color: ThemeColor.backgroundPrimary\n"
           "Flow { x: 24; y: 24; width: parent.width - 48; spacing: 16\n"
        + faces + "}\nGrid { x: 24; y: parent.height - 150; rows: 2; flow: Grid.TopToBottom; spacing: 24\n" + slotItems
        + "}\n" + testing::PlacedBlockScene::rootBlockViews("gallery") + "}\n";
}

// The blocks of the rule Color <- AND(x >= 3, y < 2), each with its parent.
struct NestedRule {
    Uuid color, both, atLeast, x, three, below, y, two;

    // All blocks are placed first because plugging needs the ids of both ends. Only the Color
    // block gets a real position; the others start at the origin and then go into a parent's
    // socket.
    explicit NestedRule(testing::PlacedBlockScene& scene)
        : color(scene.place("Color", {850, 570}))
        , both(scene.place("AND", {0, 0}))
        , atLeast(scene.place("Greater Than Or Equal", {0, 0}))
        , x(scene.place("Variable X", {0, 0}))
        , three(scene.place("Number", {0, 0}))
        , below(scene.place("Less Than", {0, 0}))
        , y(scene.place("Variable Y", {0, 0}))
        , two(scene.place("Number", {0, 0}))
    {
        scene.controller().setNumberValue(three, 3);
        scene.controller().setNumberValue(two, 2);
        // The arguments are child, parent and input index. Index 0 is the left operand, so x at 0
        // and the 3 at 1 read as x >= 3.
        scene.plug(x, atLeast, 0);
        scene.plug(three, atLeast, 1);
        scene.plug(y, below, 0);
        scene.plug(two, below, 1);
        scene.plug(atLeast, both, 0);
        scene.plug(below, both, 1);
        scene.plug(both, color, 0);
    }

    // Direct parents are enough: if x lies in atLeast, atLeast in both and both in color, then x
    // lies in color too.
    std::vector<std::pair<Uuid, Uuid>> childParentPairs() const
    {
        return {{both, color}, {atLeast, both}, {below, both}, {x, atLeast}, {three, atLeast}, {y, below}, {two, below}};
    }
};

// The tolerance holds for each channel separately and alpha is ignored. With tolerance 3, (10, 10,
// 10) matches (13, 7, 10) but not (14, 10, 10).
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

// Inside the top padding, in the middle: a block's body, never label or slot.
QColor bodyColour(const QImage& image, const QRect& block)
{
    return image.pixelColor(block.center().x(), block.top() + 4);
}

// QRect's right() and bottom() are the last pixels inside it, hence <=: a left of 10 and a width
// of 5 visit columns 10 to 14. The tolerance of 24 also counts glyph edge pixels that are slightly
// blended with the body.
int lightPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += near(image.pixelColor(x, y), ThemeColor::textOnMaterial(), 24) ? 1 : 0;
    }
    return count;
}

} // namespace

// The scene is rendered once in initTestCase; the tests then only read that image and the measured
// frames, so they don't depend on each other's order.
class BlockGalleryScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure in initTestCase makes Qt Test skip the test functions, so none of them meets
        // an empty rule_ or a missing image.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        for (const auto& [id, definition] : blocks_.definitionMap())
            gallery_.definitions.append(QVariant::fromValue(BlockDefinitionData::from(definition)));
        // The module and type name must match the import and the GalleryBlocks references in the
        // text from gallery(). Definitions, scene and rule are all set up before render() loads
        // that text.
        qmlRegisterSingletonInstance("Quorvane.Testing", 1, 0, "GalleryBlocks", &gallery_);
        scene_.registerAsSingleton();
        rule_.emplace(scene_);
        QVERIFY2(renderer_.render(gallery(int(blocks_.definitionMap().size())), QStringLiteral("block-gallery")), qPrintable(renderer_.error()));
        qInfo().noquote() << "screenshot:" << renderer_.pngPath();
    }

    // Each face stands on its definition's colour, with light text on it.
    void everyBuiltInBlockIsDrawnWithItsColourAndLabel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("color");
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
        // Stop on an empty rectangle, since the samples below would not come from the face.
        QVERIFY(!rect.isEmpty());
        const QColor body = bodyColour(renderer_.image(), rect);
        QVERIFY2(near(body, color, 3), qPrintable(describe(body, color)));
        const int light = lightPixels(renderer_.image(), rect);
        QVERIFY2(light >= 12, qPrintable(QStringLiteral("%1 light pixels").arg(light)));
    }

    // Each block of the rule sits inside its parent's frame, in its own
    // colour, and the Numbers show their values.
    void theNestedRuleIsDrawnInsideItsParentsSlots()
    {
        // Shared edges count as contained, but a frame of zero size fails.
        for (const auto& [child, parent] : rule_->childParentPairs()) {
            QVERIFY(measuredRect(parent).contains(measuredRect(child)));
            const QColor expected = definitionColour(child);
            const QColor body = bodyColour(renderer_.image(), measuredRect(child));
            QVERIFY2(near(body, expected, 3), qPrintable(describe(body, expected)));
        }
        for (const Uuid& number : {rule_->three, rule_->two}) {
            const int light = lightPixels(renderer_.image(), measuredRect(number));
            QVERIFY2(light >= 12, qPrintable(QStringLiteral("%1 light pixels").arg(light)));
        }
    }

    // The outline's left edge takes the state colour; the notched slot's
    // left middle is cut away to the background.
    void emptySlotsShowTheirStateInTheOutline_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QColor>("outline");
        // Row names double as the name suffixes in gallery()'s state table. The active, hinting
        // and ghost slots are drawn but have no row here.
        QTest::newRow("none") << "none" << ThemeColor::textOnMaterial();
        QTest::newRow("accepting") << "accepting" << ThemeColor::accent();
        QTest::newRow("rejecting") << "rejecting" << ThemeColor::destructive();
    }

    void emptySlotsShowTheirStateInTheOutline()
    {
        QFETCH(QString, state);
        QFETCH(QColor, outline);
        const QRect slot = renderer_.itemRect(QStringLiteral("slot ") + state);
        // An outline pixel may be blended with its surroundings, so it gets a tolerance of 30,
        // against 3 for the flat fill at the centre.
        const QColor edge = renderer_.image().pixelColor(slot.left(), slot.center().y());
        QVERIFY2(near(edge, outline, 30), qPrintable(describe(edge, outline)));
        const QColor fill = renderer_.image().pixelColor(slot.center().x(), slot.center().y());
        QVERIFY2(near(fill, ThemeColor::placeholder(), 3), qPrintable(describe(fill, ThemeColor::placeholder())));

        const QRect notched = renderer_.itemRect(QStringLiteral("boolean slot ") + state);
        const QColor notch = renderer_.image().pixelColor(notched.left() + 3, notched.center().y());
        QVERIFY2(near(notch, ThemeColor::backgroundPrimary(), 12),
                 qPrintable(describe(notch, ThemeColor::backgroundPrimary())));
        // The right side's middle still reaches the item's bounding box, so the outline is found
        // there, unlike on the left.
        const QColor right = renderer_.image().pixelColor(notched.right(), notched.center().y());
        QVERIFY2(near(right, outline, 30), qPrintable(describe(right, outline)));
    }

private:
    // The frame the placed block measured, in image pixels: the gallery is
    // the rule's canvas and fills the window.
    QRect measuredRect(const Uuid& block)
    {
        // Frames are in logical units and the image in device pixels. At a ratio of 2, a frame at
        // (100, 50) sized 80 x 30 becomes (200, 100) sized 160 x 60.
        const QRectF frame = toQRectF(blockOf(block).blockPosition().get().frame);
        const qreal scale = renderer_.image().devicePixelRatio();
        return QRectF(frame.topLeft() * scale, frame.size() * scale).toRect();
    }

    QColor definitionColour(const Uuid& block)
    {
        const auto& definitions = scene_.controller().blockDefinitions().get();
        return BlockDefinitionData::from(definitions.at(blockOf(block).definitionID())).color;
    }

    // The lookup result is dereferenced unchecked, so the id must belong to a block placed in
    // scene_.
    WorkspaceBlock& blockOf(const Uuid& id) { return *scene_.controller().workspace().get().block(id); }

    DefaultBlocks blocks_;
    GalleryBlocks gallery_;
    testing::PlacedBlockScene scene_;
    // Optional because constructing a NestedRule already places blocks; initTestCase does that
    // once the scene is registered.
    std::optional<NestedRule> rule_;
    // Declared last, so it is destroyed first, before the scene and the list that the QML text
    // refers to.
    testing::ScreenshotRenderer renderer_;
};

} // namespace quorvane

int main(int argc, char* argv[])
{
    // The application is created before the test object and outlives it, as the test's members
    // include GUI helpers. qExec's result becomes the exit code, nonzero when a test failed.
    QGuiApplication app(argc, argv);
    quorvane::BlockGalleryScreenshotTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "BlockGalleryScreenshotTest.moc"
