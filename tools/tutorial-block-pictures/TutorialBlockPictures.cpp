// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: quorvane_tutorial_block_pictures <output folder>
// Writes the tutorial's block pictures (tut_block_*.png) into the folder:
// each shows the named built-in blocks as the palette draws them, centred on
// the tutorial's dark card. Needs an X display (Xvfb).
#include "support/ScreenshotRenderer.h"
#include "ui/bridge/BlockDefinitionData.h"

#include "plugins/DefaultBlocks.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>
#include <QtDebug>

#include <cstdio>

namespace {

// The tutorial frames a small picture in at most 312 × 130 points.
constexpr int cardWidth = 312;
constexpr int cardHeight = 130;

struct Picture {
    const char* name;
    QStringList blocks;
};

// "tut_block_add" sits beside the caption of the AND block, so it shows AND.
const Picture pictures[] = {
    {"tut_block_color", {QStringLiteral("Color")}},
    {"tut_block_equals", {QStringLiteral("Equals")}},
    {"tut_block_variables", {QStringLiteral("Variable X"), QStringLiteral("Variable Y")}},
    {"tut_block_number", {QStringLiteral("Number")}},
    {"tut_block_add", {QStringLiteral("AND")}},
};

// The blocks side by side, enlarged to be read beside their captions but
// never beyond the card.
QByteArray scene(int blockCount)
{
    QByteArray faces;
    for (int index = 0; index < blockCount; ++index)
        faces += QByteArray("BlockDefinitionContent { definition: PictureBlocks.definitions[")
            + QByteArray::number(index) + "]; width: implicitWidth; height: implicitHeight }\n";
    return "import QtQuick\nimport Quorvane.UI\nimport Quorvane.Tools\n"
           "Rectangle { width: " + QByteArray::number(cardWidth) + "; height: " + QByteArray::number(cardHeight)
        + "; color: \"#0e1726\"\n"
          "Row { id: row; anchors.centerIn: parent; spacing: 16\n"
          "scale: Math.min(1.8, (parent.width - 32) / implicitWidth, (parent.height - 24) / implicitHeight)\n"
        + faces + "}\n}\n";
}

} // namespace

namespace quorvane {

// The definitions one picture shows, as the scene reads them.
class PictureBlocks : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList definitions MEMBER definitions CONSTANT)

public:
    QVariantList definitions;
};

} // namespace quorvane

int main(int argc, char* argv[])
{
    // Twice the point size, for sharp pictures on high-density screens.
    qputenv("QT_SCALE_FACTOR", "2");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!output.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", argv[1]);
        return 2;
    }

    const quorvane::DefaultBlocks blocks;
    // One instance for every scene: each renderer's engine reads it afresh.
    quorvane::PictureBlocks shown;
    qmlRegisterSingletonInstance("Quorvane.Tools", 1, 0, "PictureBlocks", &shown);
    for (const Picture& picture : pictures) {
        shown.definitions.clear();
        for (const QString& name : picture.blocks) {
            for (const auto& [id, definition] : blocks.definitionMap()) {
                if (QString::fromStdString(definition.name()) == name)
                    shown.definitions.append(QVariant::fromValue(quorvane::BlockDefinitionData::from(definition)));
            }
        }
        if (shown.definitions.size() != picture.blocks.size()) {
            std::fprintf(stderr, "%s: a block of %s is not built in\n", picture.name,
                         qPrintable(picture.blocks.join(QStringLiteral(", "))));
            return 1;
        }
        quorvane::testing::ScreenshotRenderer renderer;
        if (!renderer.render(scene(int(shown.definitions.size())), QString::fromLatin1(picture.name))) {
            std::fprintf(stderr, "%s: %s\n", picture.name, qPrintable(renderer.error()));
            return 1;
        }
        const QString path = output.filePath(QString::fromLatin1(picture.name) + QStringLiteral(".png"));
        QImage image = renderer.image();
        image.setDevicePixelRatio(1);
        if (!image.convertToFormat(QImage::Format_RGB32).save(path)) {
            std::fprintf(stderr, "%s: cannot write %s\n", picture.name, qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}

#include "TutorialBlockPictures.moc"
