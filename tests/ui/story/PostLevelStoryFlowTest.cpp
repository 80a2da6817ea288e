// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/story/PostLevelStoryFlow.h"

#include <QSignalSpy>
#include <QTest>

namespace quorvane {

namespace {

// The flow's reports in order: "seen:<id>" and "complete".
struct Recorder {
    // The connections have no context object and last as long as the flow, while the lambdas hold
    // this. The recorder must therefore not be copied or moved, and the flow must not report
    // anything once the recorder is gone.
    explicit Recorder(PostLevelStoryFlow& flow)
    {
        QObject::connect(&flow, &PostLevelStoryFlow::fragmentSeen, [this](const QString& id) {
            events << QStringLiteral("seen:") + id;
        });
        QObject::connect(&flow, &PostLevelStoryFlow::completed, [this] { events << QStringLiteral("complete"); });
    }
    QStringList events;
};

} // namespace

// Steps a flow by hand in the order it expects: fragments are set, the reward is left with
// continueFromReward(), then advanceFragment() is called until the stage is "finished". What the
// flow reports on the way is gathered by a Recorder or a signal spy.
class PostLevelStoryFlowTest : public QObject {
    Q_OBJECT

private slots:
    // The stage lists begin with the stage before the first step and end with "finished" twice,
    // the second showing that a step too many changes nothing. A row with n known fragments thus
    // lists n + 3 stages: 3, 5 and 4 here.
    void walksTheStagesAndReportsInOrder_data()
    {
        QTest::addColumn<QStringList>("fragmentIDs");
        QTest::addColumn<QStringList>("stagesAfterEachStep");
        QTest::addColumn<QStringList>("events");

        QTest::newRow("nothing unseen") << QStringList{} << QStringList{"reward", "finished", "finished"}
                                        << QStringList{"complete"};
        // The expected order is that of the story, not that of the list passed in: the outro of
        // chapter 1 comes before the intro of chapter 2.
        QTest::newRow("end of chapter 1, given out of order")
            << QStringList{"ch2-intro", "ch1-outro-l16"}
            << QStringList{"reward", "fragment-ch1-outro-l16", "fragment-ch2-intro", "finished", "finished"}
            << QStringList{"seen:ch1-outro-l16", "seen:ch2-intro", "complete"};
        QTest::newRow("unknown identifiers are left out")
            << QStringList{"no-such-fragment", "ch1-memory-l04"}
            << QStringList{"reward", "fragment-ch1-memory-l04", "finished", "finished"}
            << QStringList{"seen:ch1-memory-l04", "complete"};
    }

    void walksTheStagesAndReportsInOrder()
    {
        QFETCH(QStringList, fragmentIDs);
        QFETCH(QStringList, stagesAfterEachStep);
        QFETCH(QStringList, events);
        PostLevelStoryFlow flow;
        flow.setFragmentIDs(fragmentIDs);
        // Attached after the fragments are set, so it records the reports of the walk alone.
        Recorder recorder(flow);
        // Three stages mean that there is no fragment to show, the one case where the reward is
        // expected to be dismissed before continuing.
        QCOMPARE(flow.dismissBeforeContinue(), stagesAfterEachStep.size() == 3);

        QStringList stages{flow.stageID()};
        flow.continueFromReward();
        stages << flow.stageID();
        QVERIFY(flow.showCrossfadeBackground());
        // Every further step advances; past the end it changes nothing.
        while (stages.size() < stagesAfterEachStep.size()) {
            // With one fragment this runs twice: the first call moves from the fragment to
            // "finished", the second stays there.
            flow.advanceFragment();
            stages << flow.stageID();
        }
        // Continuing again after the end must not report "complete" a second time; the comparison
        // of events would show it.
        flow.continueFromReward();
        QCOMPARE(stages, stagesAfterEachStep);
        QCOMPARE(recorder.events, events);
    }

    void fragmentsShowInTheirStyle()
    {
        PostLevelStoryFlow flow;
        flow.setFragmentIDs({QStringLiteral("ch1-outro-l16"), QStringLiteral("ch2-intro")});
        flow.continueFromReward();
        QCOMPARE(flow.stageKind(), QStringLiteral("fragment"));
        QCOMPARE(flow.fragmentFontStyle(), QStringLiteral("memoir"));
        QCOMPARE(flow.fragmentTypeLabelKey(), QStringLiteral("story_type_chapter_outro"));
        QCOMPARE(flow.fragmentTextKey(), QStringLiteral("story_ch1_outro_l16"));
        flow.advanceFragment();
        QCOMPARE(flow.fragmentFontStyle(), QStringLiteral("terminal"));
        QCOMPARE(flow.fragmentTypeLabelKey(), QStringLiteral("story_type_chapter_intro"));
    }

    void aVideoFragmentPlaysOnlyWithAVideo_data()
    {
        // QTest compares the type of the streamed value with that of the column, so the rows spell
        // out std::optional<std::string>.
        QTest::addColumn<std::optional<std::string>>("videoAssetName");
        QTest::addColumn<QString>("stageKind");
        QTest::newRow("with a video") << std::optional<std::string>("mnemonic") << QStringLiteral("video");
        QTest::newRow("without one, as text") << std::optional<std::string>() << QStringLiteral("fragment");
    }

    void aVideoFragmentPlaysOnlyWithAVideo()
    {
        QFETCH(std::optional<std::string>, videoAssetName);
        QFETCH(QString, stageKind);
        // A catalogue entry is borrowed for its other fields, and only the type and video are
        // replaced. setFragments() takes the fragment itself, so no identifier has to be looked
        // up.
        StoryFragment fragment = StoryFragment::catalogue().front();
        fragment.type = StoryFragmentType::video;
        fragment.videoAssetName = videoAssetName;
        PostLevelStoryFlow flow;
        flow.setFragments({fragment});
        flow.continueFromReward();
        QCOMPARE(flow.stageKind(), stageKind);
        // The label stays that of a video even when the fragment is shown as text.
        QCOMPARE(flow.fragmentTypeLabelKey(), QStringLiteral("story_type_video"));
    }

    // leaveReward() brings up the backdrop but neither moves the stage on nor reports anything.
    // The second call finds the backdrop already shown, so the change signal is expected once.
    void leavingTheRewardReportsNothing()
    {
        PostLevelStoryFlow flow;
        flow.setFragmentIDs({QStringLiteral("ch1-memory-l04")});
        Recorder recorder(flow);
        QSignalSpy backdrop(&flow, &PostLevelStoryFlow::showCrossfadeBackgroundChanged);
        flow.leaveReward();
        flow.leaveReward();
        QVERIFY(flow.showCrossfadeBackground());
        QCOMPARE(backdrop.count(), 1);
        QCOMPARE(flow.stageID(), QStringLiteral("reward"));
        QVERIFY(recorder.events.isEmpty());
    }
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::PostLevelStoryFlowTest)
#include "PostLevelStoryFlowTest.moc"
