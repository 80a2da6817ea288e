// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/game/GameHeaderTitleData.h"
#include "ui/game/GameScreenAdapter.h"

#include "support/ComponentWindow.h"

#include <QColor>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace quorvane {
namespace {

using Event = GameScreenAdapter::HeaderEvent;

// The header alone in a window, made with the given inputs over a default set.
class HeaderWindow : public testing::ComponentWindow {
public:
    // The inputs go in when the component is made, so a case describes a starting state and not a
    // later change.
    explicit HeaderWindow(const QVariantMap& inputs)
        : ComponentWindow(QUrl("qrc:/Quorvane/UI/game/DesktopGameHeaderView.qml"), withDefaults(inputs), {1300, 80})
    {
    }

    QQuickItem* header() const { return root(); }

private:
    // Static because it runs while the base class's arguments are evaluated, before there is a
    // HeaderWindow to call it on.
    static QVariantMap withDefaults(const QVariantMap& inputs)
    {
        QVariantMap all{
            {"title", QVariant::fromValue(GameHeaderTitleData(GameHeaderTitle{1, 3, "Stripes", "Child's Room"}))},
            {"canUndo", true},
            {"canRedo", false},
            {"chapterAccentColor", QColor("orange")},
            {"isHintEnabled", true},
            {"isHintActive", false},
            {"isTutorialAvailable", true},
        };
        // Inserting a map replaces the values of keys already present and adds the rest:
        // isHintEnabled false takes the place of the default true, while hasBackAction, which has
        // no default here, is simply added.
        all.insert(inputs);
        return all;
    }
};

// Every case makes its own header, so the inputs of one never reach another. The tests look
// controls up by object name, which ties those names in the QML to the strings used here.
class DesktopGameHeaderViewTest : public QObject {
    Q_OBJECT

private slots:
    void eachControlReportsItsEvent_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariantMap>("inputs");
        // A list rather than a single event, so that an empty one can say that the click must
        // report nothing.
        QTest::addColumn<QList<int>>("reported");

        QTest::newRow("back") << "backButton" << QVariantMap{} << QList<int>{int(Event::DidTapBack)};
        QTest::newRow("undo") << "undoButton" << QVariantMap{} << QList<int>{int(Event::Undo)};
        // Relies on the default canRedo being false; undo reports in the row above because canUndo
        // is true.
        QTest::newRow("redo with nothing to redo") << "redoButton" << QVariantMap{} << QList<int>{};
        QTest::newRow("zoom out") << "zoomOutButton" << QVariantMap{} << QList<int>{int(Event::DidTapZoomMinus)};
        QTest::newRow("zoom in") << "zoomInButton" << QVariantMap{} << QList<int>{int(Event::DidTapZoomPlus)};
        QTest::newRow("fit") << "fitButton" << QVariantMap{} << QList<int>{int(Event::DidTapZoomFit)};
        QTest::newRow("tutorial") << "tutorialButton" << QVariantMap{} << QList<int>{int(Event::DidTapTutorial)};
        QTest::newRow("hint") << "hintButton" << QVariantMap{} << QList<int>{int(Event::DidTapHint)};
        QTest::newRow("hint without a solution")
            << "hintButton" << QVariantMap{{"isHintEnabled", false}, {"isHintActive", true}} << QList<int>{};
    }
    void eachControlReportsItsEvent()
    {
        QFETCH(QString, control);
        QFETCH(QVariantMap, inputs);
        QFETCH(QList<int>, reported);
        HeaderWindow window(inputs);
        QVERIFY(window.header());
        QVERIFY(window.exposed());
        // The header is held as a plain QQuickItem, so its signal is named by text and found at
        // run time; the signature must match exactly, int parameter included.
        QSignalSpy events(window.header(), SIGNAL(headerEvent(int)));

        // The click has to succeed in the rows that expect no event too, so an empty list there
        // means a control that was clicked and stayed silent.
        QVERIFY(window.click(control));

        QList<int> got;
        for (const auto& arguments : events)
            got << arguments.at(0).toInt();
        // Comparing whole lists also catches an event reported twice or an extra one beside the
        // right one.
        QCOMPARE(got, reported);
    }

    // Optional controls leave no button behind; an active hint shows as such
    // even while the hint cannot be asked for.
    void optionalControlsAndHintState()
    {
        // Enabled and active are set against each other on purpose: the symbol must follow
        // isHintActive and the button's enabled state isHintEnabled, neither one deciding both.
        HeaderWindow window({{"hasBackAction", false},
                             {"isTutorialAvailable", false},
                             {"isHintEnabled", false},
                             {"isHintActive", true}});
        QVERIFY(window.header());
        QVERIFY(!window.control("backButton")->isVisible());
        QVERIFY(!window.control("tutorialButton")->isVisible());
        QCOMPARE(window.control("hintButton")->property("symbol").toString(), QString("lightbulb.max.fill"));
        QVERIFY(!window.control("hintButton")->isEnabled());
    }

    void breadcrumbShowsOnlyWhatIsKnown_data()
    {
        QTest::addColumn<GameHeaderTitleData>("title");
        QTest::addColumn<bool>("chapterShown");
        QTest::addColumn<bool>("separatorShown");
        QTest::addColumn<bool>("levelShown");
        // The name line is compared in every row, as it always has something to say: without a
        // level name it reads "Current level".
        QTest::addColumn<QString>("nameLine");
        QTest::addColumn<QString>("chapterText"); // of a shown chapter title
        QTest::addColumn<QString>("levelText");   // of a shown level number

        QTest::newRow("everything") << GameHeaderTitleData({1, 3, "Stripes", "Child's Room"}) << true << true << true
                                    << "Stripes" << "Child's Room" << "Level 3";
        // Chapter number 5 is known here, yet nothing stands in for the missing title: the chapter
        // text and the separator both go and "Level 3" stays.
        QTest::newRow("no chapter title") << GameHeaderTitleData({5, 3, "Stripes", std::nullopt}) << false << false
                                          << true << "Stripes" << "" << "Level 3";
        // The separator needs something on both sides. With a chapter title but no level number it
        // is hidden, though the title itself shows.
        QTest::newRow("no level number") << GameHeaderTitleData({1, std::nullopt, std::nullopt, "Child's Room"})
                                         << true << false << false << "Current level" << "Child's Room" << "";
    }
    void breadcrumbShowsOnlyWhatIsKnown()
    {
        QFETCH(GameHeaderTitleData, title);
        QFETCH(bool, chapterShown);
        QFETCH(bool, separatorShown);
        QFETCH(bool, levelShown);
        QFETCH(QString, nameLine);
        QFETCH(QString, chapterText);
        QFETCH(QString, levelText);
        HeaderWindow window({{"title", QVariant::fromValue(title)}});
        QVERIFY(window.header());
        QVERIFY(window.exposed());

        // isVisible() is the effective state in Qt Quick, so an item also counts as hidden when
        // one of its parents is.
        QCOMPARE(window.control("chapterTitleText")->isVisible(), chapterShown);
        QCOMPARE(window.control("breadcrumbSeparator")->isVisible(), separatorShown);
        QCOMPARE(window.control("levelText")->isVisible(), levelShown);
        QCOMPARE(window.control("levelNameText")->property("text").toString(), nameLine);
        // A hidden text may hold anything, so the empty strings in the table are placeholders that
        // are never compared.
        if (chapterShown)
            QCOMPARE(window.control("chapterTitleText")->property("text").toString(), chapterText);
        if (levelShown)
            QCOMPARE(window.control("levelText")->property("text").toString(), levelText);
    }
};

} // namespace
} // namespace quorvane

QTEST_MAIN(quorvane::DesktopGameHeaderViewTest)
#include "DesktopGameHeaderViewTest.moc"
