// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiModule.h"

#include "ui/feedback/GameFeedback.h"
#include "ui/style/FontFamilies.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtDebug>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quorvane_UIPlugin)

namespace quorvane::testing {

void useUiModule(QQmlEngine& engine)
{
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
