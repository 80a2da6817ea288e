// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the tst_*.qml files of this folder with the UI module importable and
// the palettes of the built-in blocks at hand (PaletteFixture in QML).
#include "PaletteFixture.h"
#include "support/UiModule.h"

#include <QQmlEngine>
#include <QtQuickTest>

namespace quorvane {

class PaletteQuickTestSetup : public QObject {
    Q_OBJECT

public:
    PaletteQuickTestSetup() { fixture_.registerAsSingleton(); }

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) { testing::useUiModule(*engine); }

private:
    testing::PaletteFixture fixture_;
};

} // namespace quorvane

QUICK_TEST_MAIN_WITH_SETUP(quorvane_ui_palette_qml, quorvane::PaletteQuickTestSetup)
#include "PaletteQuickTestMain.moc"
