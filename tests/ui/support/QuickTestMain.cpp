// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the tst_*.qml files of one test folder, each with the UI module
// importable and the engine's haptics going to one shared recorder
// (HapticRecorder in QML).
#include "ui/feedback/GameFeedback.h"
#include "support/RecordingHapticPerformer.h"
#include "support/UiModule.h"

#include <QQmlEngine>
#include <QtQuickTest>

namespace quorvane {

class QuickTestSetup : public QObject {
    Q_OBJECT

public:
    QuickTestSetup()
    {
        qmlRegisterSingletonInstance("Quorvane.Testing", 1, 0, "HapticRecorder", &recorder_);
    }

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        testing::useUiModule(*engine);
        testing::gameFeedback(*engine)->setHapticPerformer(&recorder_);
    }

private:
    testing::RecordingHapticPerformer recorder_;
};

} // namespace quorvane

QUICK_TEST_MAIN_WITH_SETUP(quorvane_ui_qml, quorvane::QuickTestSetup)
#include "QuickTestMain.moc"
