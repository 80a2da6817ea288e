// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/story/StoryText.h"
#include "ui/style/FontFamilies.h"
#include "ui/swarm/PointCloudSwarmGeometry.h"
#include "ui/swarm/SwarmShapeSampler.h"

#include "game/levels/GameLevel.h"
#include "game/story/LevelNarrative.h"
#include "game/story/LevelTutorial.h"

#include <QDir>
#include <QDirIterator>
#include <QImageReader>
#include <QPainter>
#include <QTest>

#include <string>
#include <vector>

namespace quorvane {
namespace {

// Pictures the screens name directly: the swarm's grid, the title screen's
// cover and wordmark, and the level screens' background.
const char* const screenPictures[] = {"story/grid_mask", "cover", "project_title", "game-bg"};

// Walks the levels in the order of allLevels() and skips those without a narrative or without an
// illustration. Duplicates stay in, so the result has one entry per illustrated level, not per
// distinct picture; the count of 19 below depends on that.
std::vector<std::string> illustrationNames()
{
    std::vector<std::string> names;
    for (const GameLevel& level : GameLevel::allLevels()) {
        const auto narrative = LevelNarrative::forLevelID(level.id);
        // The narrative is tested first: && stops before the illustration name is read from a
        // narrative that is absent.
        if (narrative && narrative->illustrationAssetName)
            names.push_back(*narrative->illustrationAssetName);
    }
    return names;
}

// Appends the names depth first, the left half of a row before the right, so they come out in the
// order the blocks are laid out. Blocks that are neither an image nor a row add nothing, which
// also ends the recursion.
void collectImageNames(const TutorialContentBlock& block, std::vector<std::string>& names)
{
    if (const auto* image = std::get_if<TutorialContentBlock::Image>(&block.content()))
        names.push_back(image->name);
    // Both halves are dereferenced without a test, so a Horizontal block must have a left and a
    // right.
    if (const auto* row = std::get_if<TutorialContentBlock::Horizontal>(&block.content())) {
        collectImageNames(*row->left, names);
        collectImageNames(*row->right, names);
    }
}

std::vector<std::string> tutorialImageNames()
{
    std::vector<std::string> names;
    for (const auto& [levelID, tutorial] : LevelTutorial::byLevelID())
        for (const TutorialPage& page : tutorial.pages)
            for (const TutorialContentBlock& block : page.blocks)
                collectImageNames(block, names);
    return names;
}

// Gives a null image both when the name has no source and when the file cannot be decoded; callers
// that must tell the two apart ask pictureSource() first.
QImage picture(const QString& name)
{
    const QUrl source = pictureSource(name);
    // QImage opens compiled-in files by a ":" path, not by a URL: qrc:/cover.png has the path
    // /cover.png and is opened as :/cover.png.
    return source.isEmpty() ? QImage() : QImage(QLatin1Char(':') + source.path());
}

} // namespace

// Every picture the game looks up by name is compiled in, and the swarm
// finds a shape in each one it samples.
class GamePicturesTest : public QObject {
    Q_OBJECT

private slots:
    // The prefix in the row name tells which part of the game asks for a picture that turns out to
    // be missing.
    void everyNamedPictureIsCompiledIn_data()
    {
        QTest::addColumn<QString>("name");
        for (const std::string& name : illustrationNames())
            QTest::addRow("narrative %s", name.c_str()) << QString::fromStdString(name);
        for (const std::string& name : tutorialImageNames())
            QTest::addRow("tutorial %s", name.c_str()) << QString::fromStdString(name);
        for (const char* name : screenPictures)
            QTest::addRow("screen %s", name) << QString::fromLatin1(name);
    }

    void everyNamedPictureIsCompiledIn()
    {
        QFETCH(QString, name);
        // Tested before decoding, because picture() would return the same null image for an
        // unknown name.
        QVERIFY2(!pictureSource(name).isEmpty(), qPrintable(QStringLiteral("no picture named \"%1\"").arg(name)));
        QVERIFY2(!picture(name).isNull(), qPrintable(QStringLiteral("the picture \"%1\" cannot be decoded").arg(name)));
    }

    // The reward screen asks for 19 illustrations; the table counts them so
    // that a narrative losing its illustration is noticed too.
    void everyIllustratedLevelHasItsIllustration()
    {
        QCOMPARE(int(illustrationNames().size()), 19);
    }

    void swarmFindsAShapeInEachPicture_data()
    {
        QTest::addColumn<QString>("name");
        for (const std::string& name : illustrationNames())
            QTest::addRow("%s", name.c_str()) << QString::fromStdString(name);
        QTest::addRow("story/grid_mask") << QStringLiteral("story/grid_mask");
    }

    // Sampled as the reward screen samples them (alpha above 0.2); a silhouette
    // covers part of its square, neither nothing nor an opaque background.
    void swarmFindsAShapeInEachPicture()
    {
        QFETCH(QString, name);
        // Collects the sampler's messages so that a failure below can show the first of them. The
        // callback holds a reference to this list, so it is declared before the sampler and
        // outlives it.
        std::vector<std::string> log;
        SwarmShapeSampler sampler(PointCloudSwarmGeometry::loadShapeImage,
                                  [&](const std::string& line) { log.push_back(line); });
        PointCloudPNGShape2D shape;
        shape.pngAssetName = name.toStdString();
        shape.alphaThreshold = 0.2f;
        const auto anchors = sampler.sampleShapeAnchors(shape, 4000, 1);
        QVERIFY2(anchors.has_value(), log.empty() ? "no anchors" : log.front().c_str());
        QCOMPARE(int(anchors->size()), 4000);

        // Loaded again with the loader and threshold the sampler used, so the coverage is measured
        // under the same conditions as the sampling.
        const auto image = PointCloudSwarmGeometry::loadShapeImage(shape.pngAssetName);
        QVERIFY(image.has_value());
        const auto opaque = SwarmShapeSampler::opaquePixels(*image, shape.alphaThreshold);
        QVERIFY(opaque.has_value());
        // The product is taken in double, so a large picture cannot overflow int. For 256 x 256
        // pixels, 13107 opaque ones give 0.2 and pass, while a fully opaque picture gives 1.0 and
        // fails.
        const double covered = double(opaque->size()) / (double(image->width) * image->height);
        QVERIFY2(covered > 0.02 && covered < 0.85,
                 qPrintable(QStringLiteral("%1 covers %2% of its picture").arg(name).arg(covered * 100, 0, 'f', 1)));
    }

    // Not a check: every picture and icon on one sheet, kept beside the
    // other screenshots for a person to look at.
    void drawContactSheet()
    {
        QStringList names;
        for (const std::string& name : illustrationNames())
            names << QString::fromStdString(name);
        for (const std::string& name : tutorialImageNames())
            names << QString::fromStdString(name);
        for (const char* name : screenPictures)
            names << QString::fromLatin1(name);
        QStringList icons;
        QDirIterator iconFiles(QStringLiteral(":/Quorvane/UI/icons"), {QStringLiteral("*.svg")}, QDir::Files);
        while (iconFiles.hasNext())
            icons << iconFiles.next();
        // QDirIterator promises no order, so sorting keeps the sheet the same from run to run.
        icons.sort();

        constexpr int cell = 200, label = 22, columns = 6, iconCell = 100, iconColumns = 12;
        // Rounds up to whole rows: 12 names give (12 + 5) / 6 = 2 rows, 13 give 3.
        const int pictureRows = int((names.size() + columns - 1) / columns);
        const int iconRows = int((icons.size() + iconColumns - 1) / iconColumns);
        QImage sheet(columns * cell, pictureRows * (cell + label) + iconRows * (iconCell + label) + 16,
                     QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so it is filled before anything is drawn.
        sheet.fill(QColor(0x1d, 0x2a, 0x3a));
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setPen(QColor(0xaa, 0xb4, 0xc8));
        QFont font(FontFamilies::monospace());
        font.setPixelSize(11);
        painter.setFont(font);
        for (int index = 0; index < names.size(); ++index) {
            const QRect box((index % columns) * cell, (index / columns) * (cell + label), cell, cell);
            const QImage image = picture(names[index]);
            if (!image.isNull()) {
                // Leaves 8 pixels free on each side: a 400 x 200 picture is fitted into 184 x 184
                // as 184 x 92.
                const QSize fitted = image.size().scaled(box.size() - QSize(16, 16), Qt::KeepAspectRatio);
                painter.drawImage(QRect(box.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted), image);
            }
            painter.drawText(QRect(box.left(), box.bottom(), cell, label), Qt::AlignCenter,
                             image.isNull() ? names[index] + QStringLiteral(" (missing)") : names[index]);
        }
        // The 16 pixels between the two grids are the same 16 added to the sheet's height; change
        // them together, or the last icon row is cut off.
        const int iconTop = pictureRows * (cell + label) + 16;
        for (int index = 0; index < icons.size(); ++index) {
            const QRect box((index % iconColumns) * iconCell + (sheet.width() - iconColumns * iconCell) / 2,
                            iconTop + (index / iconColumns) * (iconCell + label), iconCell, iconCell);
            QImageReader reader(icons[index]);
            // Set before read(), so the SVG is rendered at 32 x 32 rather than at its own size.
            reader.setScaledSize(QSize(32, 32));
            painter.drawImage(box.center() - QPoint(16, 16), reader.read());
            painter.drawText(QRect(box.left(), box.bottom() - 20, iconCell, label + 8), Qt::AlignCenter,
                             QFileInfo(icons[index]).completeBaseName());
        }
        // Painting must have ended before the image is saved.
        painter.end();
        // mkpath() also succeeds when the folder exists; save() would not create it.
        QVERIFY(QDir().mkpath(QStringLiteral("screenshots")));
        const QString path = QDir::current().filePath(QStringLiteral("screenshots/pictures-contact-sheet.png"));
        QVERIFY(sheet.save(path));
        qInfo().noquote() << "contact sheet:" << path;
    }
};

} // namespace quorvane

QTEST_MAIN(quorvane::GamePicturesTest)
#include "GamePicturesTest.moc"
