// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/blocks/BlockShadowImages.h"

#include "ui/blocks/BlockShadow.h"

#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QStringList>
#include <QVariantMap>

#include <cmath>

namespace quorvane {
namespace {

// "<blur>" for the nine-patch picture, "<blur>/<width>x<height>" for a
// small body's own; anything else gives a null picture.
class BlockShadowImageProvider : public QQuickImageProvider {
public:
    BlockShadowImageProvider()
        : QQuickImageProvider(QQuickImageProvider::Image)
    {
    }

    // Answers an id the checks below turn down with a null picture, in which case the size
    // reported through the pointer is empty too.
    QImage requestImage(const QString& id, QSize* size, const QSize& /*requestedSize*/) override
    {
        const QStringList parts = id.split(QLatin1Char('/'));
        bool blurRead = false;
        const double blur = parts.value(0).toDouble(&blurRead);
        QImage image;
        // Text that is no number leaves blurRead false, and NaN fails both comparisons. The upper
        // bound keeps the box radius at 32 or less.
        if (blurRead && blur > 0 && blur <= 64) {
            if (parts.size() == 1) {
                image = BlockShadow::ninePatch(blur);
            } else if (parts.size() == 2) {
                const QStringList sides = parts[1].split(QLatin1Char('x'));
                const int width = sides.value(0).toInt();
                const int height = sides.value(1).toInt();
                // A missing or unreadable side has become 0 by now, so "2/40" and "2/40x" both end
                // here without a picture.
                if (sides.size() == 2 && width > 0 && height > 0 && width <= 4096 && height <= 4096)
                    image = BlockShadow::paint(QSize(width, height), blur);
            }
        }
        if (size)
            *size = image.size();
        return image;
    }
};

} // namespace

BlockShadowImages* BlockShadowImages::create(QQmlEngine* engine, QJSEngine*)
{
    // The engine owns the provider it is given, and adding one under a name already in use would
    // replace it, hence the test first.
    if (!engine->imageProvider(QLatin1String(providerId)))
        engine->addImageProvider(QLatin1String(providerId), new BlockShadowImageProvider);
    return new BlockShadowImages;
}

QVariantMap BlockShadowImages::shadow(double blur, double bodyWidth, double bodyHeight) const
{
    const QString base = QStringLiteral("image://%1/%2").arg(QLatin1String(providerId)).arg(blur);
    // For blur 2 the spread is 3 and the smallest side 2 * (12 + 3) + 1 = 31. A 100 by 40 body
    // then stretches the shared picture with border 18, while a 100 by 20 body asks for "2/100x20"
    // with border 0.
    const int smallest = BlockShadow::minimumBodySide(blur);
    const bool stretches = bodyWidth >= smallest && bodyHeight >= smallest;
    // The provider refuses a side of 0, so a body not yet laid out, or thinner than half a pixel,
    // asks for one pixel instead.
    const QString source = stretches ? base
                                     : base + QStringLiteral("/%1x%2")
                                                  .arg(std::max(1L, std::lround(bodyWidth)))
                                                  .arg(std::max(1L, std::lround(bodyHeight)));
    return {{QStringLiteral("source"), source},
            {QStringLiteral("border"), stretches ? BlockShadow::border(blur) : 0},
            {QStringLiteral("spread"), BlockShadow::spread(blur)}};
}

} // namespace quorvane
