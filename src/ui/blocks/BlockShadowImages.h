// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace quorvane {

// Hands the block views the pictures of their shadows (see BlockShadow):
// one nine-patch picture per blur, shared by every block and so drawn and
// uploaded once, and a picture of its own only for a body smaller than the
// nine-patch allows. Made by the engine, it installs the image provider the
// sources name on that engine.
//
//     BorderImage {
//         readonly property var shadow: BlockShadowImages.shadow(2, width, height)
//         source: shadow.source
//         border { left: shadow.border; top: shadow.border; right: shadow.border; bottom: shadow.border }
//     }
class BlockShadowImages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static BlockShadowImages* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // {source, border, spread} for the shadow of a body of that size:
    // the picture's url, its nine-patch border (0 for a picture of the
    // body's own size) and how far it reaches past the body.
    Q_INVOKABLE QVariantMap shadow(double blur, double bodyWidth, double bodyHeight) const;

    static constexpr const char* providerId = "quorvane-block-shadow";

private:
    // Private: the engine must make it through create(), which installs the provider.
    explicit BlockShadowImages(QObject* parent = nullptr)
        : QObject(parent)
    {
    }
};

} // namespace quorvane
