// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiModule.h"

#include "support/WaitBound.h"
#include "ui/feedback/GameFeedback.h"
#include "ui/style/FontFamilies.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtDebug>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quorvane_UIPlugin)

namespace quorvane::testing {

void useUiModule(QQmlEngine& engine)
{
    // The tests' one wait bound (support/WaitBound.h), for the timeouts of
    // tryCompare, tryVerify and SignalSpy.wait: TestWait.milliseconds.
    static const int waitType = qmlRegisterSingletonType(
        "Quorvane.Testing", 1, 0, "TestWait", [](QQmlEngine*, QJSEngine* script) {
            QJSValue bound = script->newObject();
            bound.setProperty(QStringLiteral("milliseconds"), waitMilliseconds());
            return bound;
        });
    Q_UNUSED(waitType);
    // The module's qmldir lives under the resource root.
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The views draw their texts in the game's fonts, as in the game.
    FontFamilies::install();
}

GameFeedback* gameFeedback(QQmlEngine& engine)
{
    // The module registers its types when something first imports it.
    QQmlComponent importer(&engine);
    importer.setData("import QtQml\nimport Quorvane.UI\nQtObject {}", QUrl());
    std::unique_ptr<QObject> imported(importer.create());
    if (!imported) {
        qWarning().noquote() << importer.errorString();
        return nullptr;
    }
    return engine.singletonInstance<GameFeedback*>(qmlTypeId("Quorvane.UI", 1, 0, "GameFeedback"));
}

} // namespace quorvane::testing
