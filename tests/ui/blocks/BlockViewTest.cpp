// SPDX-License-Identifier: GPL-3.0-or-later
// The placed block views as the canvas creates them: what a tap asks of the
// owner, and the frames the views measure for the canvas's hit test.
#include "bridge/BridgeTestSupport.h"
#include "support/PlacedBlockScene.h"
#include "support/ScreenshotRenderer.h"
#include "support/WaitBound.h"
#include "support/WaitPastTimers.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <cstdlib>
#include <optional>

namespace quorvane {

using testing::PlacedBlockScene;

class BlockViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        scene_.registerAsSingleton();

        freeNumber_ = scene_.place("Number", {120, 80});
        const PlacedBlockScene::ComparisonRule rule = scene_.placeComparisonRule({420, 120});
        rule_ = rule.color;
        comparison_ = rule.comparison;
        variable_ = rule.variable;
        nestedNumber_ = scene_.place("Number", {0, 0});
        scene_.plug(nestedNumber_, comparison_, 1);
        emptyRule_ = scene_.place("Color", {160, 260});

        QVERIFY2(renderer_.render(PlacedBlockScene::canvasScene(720, 360), QStringLiteral("block-views")),
                 qPrintable(renderer_.error()));
        QVERIFY2(scene_.waitUntilMeasured(), "a block was never measured");
    }

    // A tap on a value asks for the picker of the block holding it, however
    // deep; a label that is not a value asks for nothing.
    void tappingAValueAsksForTheValuePicker_data()
    {
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free Number") << "freeNumber" << toQString(freeNumber_);
        QTest::newRow("Number inside a comparison") << "nestedNumber" << toQString(nestedNumber_);
        QTest::newRow("Color swatch") << "swatch" << toQString(rule_);
        QTest::newRow("variable x") << "variable" << QString();
    }

    void tappingAValueAsksForTheValuePicker()
    {
        QFETCH(QString, tapped);
        QFETCH(QString, expected);
        QSignalSpy requests(&scene_, &PlacedBlockScene::valuePickerRequested);
        QTest::mouseClick(window(), Qt::LeftButton, {}, tapPoint(tapped));
        if (expected.isEmpty()) {
            QVERIFY(testing::waitPastTimers(50));
            QCOMPARE(requests.count(), 0);
            return;
        }
        QUORVANE_TRY_COMPARE(requests.count(), 1);
        QCOMPARE(requests.at(0).at(0).toString(), expected);
    }

    // The canvas here is the window's content, so canvas space is window
    // space: a root block is centred on its position, and nested blocks lie
    // inside their parents.
    void framesAreMeasuredInCanvasSpace()
    {
        QCOMPARE(frame(freeNumber_).center(), QPointF(120, 80));
        QCOMPARE(frame(rule_).center(), QPointF(420, 120));
        QCOMPARE(viewRect(freeNumber_), frame(freeNumber_));
        QVERIFY(frame(rule_).contains(frame(comparison_)));
        QVERIFY(frame(comparison_).contains(frame(variable_)));
        QVERIFY(frame(comparison_).contains(frame(nestedNumber_)));
        QVERIFY(frame(variable_).right() <= frame(nestedNumber_).left());
    }

    // Measuring again without a move writes an equal value, which the block
    // keeps to itself; a move is measured on a later turn.
    void onlyAChangedFrameNotifiesTheBlock()
    {
        WorkspaceBlock& block = blockOf(freeNumber_);
        int notifications = 0;
        const Subscription counting = block.blockPosition().didChange().connect([&] { ++notifications; });
        QVERIFY(QMetaObject::invokeMethod(view(freeNumber_), "measure"));
        QCoreApplication::processEvents();
        QCOMPARE(notifications, 0);

        const QRectF before = frame(freeNumber_);
        scene_.controller().moveBlock(freeNumber_, {150, 80});
        QUORVANE_TRY_COMPARE(frame(freeNumber_).center(), QPointF(150, 80));
        QCOMPARE(frame(freeNumber_).size(), before.size());
        QVERIFY(notifications >= 1);
    }

    // Accepting wins over rejecting, both over the hint; the dragged block's
    // label shows in the active slot only.
    void anEmptySlotShowsTheStateOfItsTarget_data()
    {
        QTest::addColumn<QStringList>("lists");
        QTest::addColumn<QString>("state");
        QTest::newRow("in no list") << QStringList() << "none";
        QTest::newRow("accepting and rejecting") << QStringList{"accepting", "rejecting", "hint"} << "accepting";
        QTest::newRow("rejecting") << QStringList{"rejecting", "hint"} << "rejecting";
        QTest::newRow("hint only") << QStringList{"hint"} << "hinting";
    }

    void anEmptySlotShowsTheStateOfItsTarget()
    {
        QFETCH(QStringList, lists);
        QFETCH(QString, state);
        QQuickItem* rule = view(emptyRule_);
        const QVariantMap target{{"blockID", toQString(emptyRule_)}, {"socketID", toQString(controllerSocket(emptyRule_))}};
        const QVariantMap elsewhere{{"blockID", toQString(rule_)}, {"socketID", target.value("socketID")}};
        const auto listFor = [&](const char* name) {
            return QVariantList{elsewhere} + (lists.contains(name) ? QVariantList{target} : QVariantList());
        };
        rule->setProperty("acceptingSocketTargets", listFor("accepting"));
        rule->setProperty("rejectingSocketTargets", listFor("rejecting"));
        rule->setProperty("hintSocketTarget", lists.contains("hint") ? QVariant(target) : QVariant(elsewhere));
        rule->setProperty("ghostPreviewLabel", QStringLiteral("AND"));
        const QQuickItem* slot = testing::findItem(*rule, QStringLiteral("emptySlot"));
        QCOMPARE(slot->property("highlightState").toString(), state);
        QVERIFY(!slot->property("ghostPreviewLabel").isValid());

        rule->setProperty("activeSocketTarget", target);
        QCOMPARE(slot->property("ghostPreviewLabel").toString(), QStringLiteral("AND"));
        rule->setProperty("activeSocketTarget", QVariant());
    }

    // The pulsing border lies on the block the hint names and nowhere else.
    void theHintBorderShowsOnTheHighlightedBlockOnly()
    {
        const QRectF number = frame(freeNumber_);
        const QPoint numberEdge(int(number.left()) + 1, int(number.center().y()));
        const QPoint ruleEdge(int(frame(rule_).left()) + 1, int(frame(rule_).top()) + 20);
        const QImage before = window()->grabWindow();
        for (QQuickItem* item : {view(freeNumber_), view(rule_)})
            item->setProperty("hintHighlightBlockID", toQString(freeNumber_));
        const QColor plain = before.pixelColor(numberEdge);
        QImage after;
        const auto change = [&] {
            after = window()->grabWindow();
            const QColor hinted = after.pixelColor(numberEdge);
            return std::abs(plain.red() - hinted.red()) + std::abs(plain.green() - hinted.green())
                + std::abs(plain.blue() - hinted.blue());
        };
        QUORVANE_TRY_VERIFY2(change() > 60, qPrintable(QStringLiteral("%1 became %2")
                                                        .arg(plain.name(), after.pixelColor(numberEdge).name())));
        for (QQuickItem* item : {view(freeNumber_), view(rule_)})
            item->setProperty("hintHighlightBlockID", QString());
        QCOMPARE(after.pixelColor(ruleEdge), before.pixelColor(ruleEdge));
    }

    // A nested block at rest draws straight into the window: no canvas and
    // no layer of its own anywhere in the tree, so that a large workspace
    // holds no picture per block. Faded for a drag, the block becomes one
    // flat picture, and only that block.
    void aBlockAtRestHoldsNoPictureOfItsOwn()
    {
        QQuickItem* rule = view(rule_);
        QCOMPARE(picturesIn(*rule), QStringList());
        rule->setProperty("draggedBlockID", toQString(rule_));
        QCOMPARE(picturesIn(*rule), QStringList{QStringLiteral("layer")});
        rule->setProperty("draggedBlockID", QString());
        QCOMPARE(picturesIn(*rule), QStringList());
    }

    // A value edit reaches the face of its own block: the swatch takes the
    // colour and a nested Number its new label.
    void valueEditsReachTheirFaces()
    {
        QQuickItem* swatch = testing::findItem(*view(rule_), QStringLiteral("colorSwatch"));
        QVERIFY(scene_.controller().setColorValue(rule_, BasicColor::green));
        QCOMPARE(swatch->property("color").value<QColor>(), toQColor(BasicColor::green));
        QVERIFY(scene_.controller().setNumberValue(nestedNumber_, 42));
        QUORVANE_TRY_VERIFY(testing::findItem(*view(rule_), QStringLiteral("valueLabel")) != nullptr);
        QStringList labels;
        collectLabels(*view(rule_), labels);
        QVERIFY2(labels.contains(QStringLiteral("42")), qPrintable(labels.join(',')));
    }

    // The empty socket's frame is known once drawn and kept, unchanged,
    // after a block fills the socket; the filled socket is not measured again.
    void anEmptySocketKeepsItsLastFrameOnceFilled()
    {
        const Uuid socket = controllerSocket(emptyRule_);
        const std::optional<Rect> empty = socketFrame(emptyRule_, socket);
        QVERIFY(empty.has_value());
        QVERIFY(frame(emptyRule_).contains(toQRectF(*empty)));

        const Uuid child = scene_.place("Less Than", {0, 0});
        scene_.plug(child, emptyRule_, 0);
        QUORVANE_TRY_VERIFY(!frame(child).isEmpty());
        QUORVANE_TRY_VERIFY(frame(emptyRule_).contains(frame(child)));
        QCOMPARE(socketFrame(emptyRule_, socket), empty);
    }

private:
    // "canvas" for every canvas and "layer" for every item drawn through a
    // layer in the tree of `item`.
    static QStringList picturesIn(QQuickItem& item)
    {
        QStringList found;
        if (item.inherits("QQuickCanvasItem") && item.isVisible())
            found.append(QStringLiteral("canvas"));
        if (const QObject* layer = item.property("layer").value<QObject*>(); layer && layer->property("enabled").toBool())
            found.append(QStringLiteral("layer"));
        for (QQuickItem* child : item.childItems())
            found += picturesIn(*child);
        return found;
    }

    // The texts of the value labels in the tree of `item`.
    static void collectLabels(QQuickItem& item, QStringList& labels)
    {
        if (item.objectName() == QLatin1String("valueLabel")) {
            for (QQuickItem* child : item.childItems())
                if (const QVariant text = child->property("text"); text.isValid())
                    labels.append(text.toString());
        }
        for (QQuickItem* child : item.childItems())
            collectLabels(*child, labels);
    }

    QQuickWindow* window() const { return renderer_.window(); }

    WorkspaceBlock& blockOf(const Uuid& id) { return *scene_.controller().workspace().get().block(id); }

    QRectF frame(const Uuid& id) { return toQRectF(blockOf(id).blockPosition().get().frame); }

    std::optional<Rect> socketFrame(const Uuid& blockID, const Uuid& socketID)
    {
        const auto& sockets = blockOf(blockID).blockPosition().get().socketsPositions;
        const auto found = sockets.find(socketID);
        return found == sockets.end() ? std::nullopt : std::optional<Rect>(found->second);
    }

    Uuid controllerSocket(const Uuid& blockID)
    {
        const auto& definitions = scene_.controller().blockDefinitions().get();
        return definitions.at(blockOf(blockID).definitionID()).inputSockets().at(0).id;
    }

    QQuickItem* view(const Uuid& rootBlock) const
    {
        return renderer_.item(QStringLiteral("block ") + toQString(rootBlock));
    }

    QRectF viewRect(const Uuid& rootBlock) const
    {
        const QQuickItem* item = view(rootBlock);
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }

    QPoint tapPoint(const QString& tapped)
    {
        if (tapped == QLatin1String("swatch")) {
            const QQuickItem* swatch = testing::findItem(*view(rule_), QStringLiteral("colorSwatch"));
            return swatch->mapToScene(QPointF(swatch->width() / 2, swatch->height() / 2)).toPoint();
        }
        const Uuid& block = tapped == QLatin1String("freeNumber") ? freeNumber_
            : tapped == QLatin1String("nestedNumber")             ? nestedNumber_
                                                                  : variable_;
        return frame(block).center().toPoint();
    }

    testing::QuietDiagnostics quiet_;
    PlacedBlockScene scene_;
    testing::ScreenshotRenderer renderer_;
    Uuid freeNumber_, rule_, comparison_, variable_, nestedNumber_, emptyRule_;
};

} // namespace quorvane

QTEST_MAIN(quorvane::BlockViewTest)
#include "BlockViewTest.moc"
