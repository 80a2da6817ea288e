// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlassShadow.h"

#include "ShadowMask.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGTexture>
#include <QSGTextureMaterial>

#include <algorithm>
#include <cmath>
#include <memory>

namespace quorvane {

namespace {

// Draws a soft shadow, with an optional fill over it, as one small picture stretched over the
// item. Setters mark the look dirty and schedule an update; updatePaintNode() then works out the
// picture's size in device pixels, fetches it from picture(), and lays it out as a nine-patch
// whose corners keep their scale. Pictures are cached for all items under a key of shape, radii
// and colours, and each node remembers the key of its texture, so a mere resize usually moves
// vertices only.
struct PictureKey {
    QSize shape;
    int cornerRadius; // in 1/64 pixels
    int shadowRadius; // in 1/64 pixels
    QRgb color;
    QRgb fillColor;

    bool operator==(const PictureKey&) const = default;
};

// Must cover no field that the equality operator ignores, or equal keys could land in different
// buckets and miss the cache.
size_t qHash(const PictureKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.shape.width(), key.shape.height(), key.cornerRadius, key.shadowRadius, key.color,
                      key.fillColor);
}

// How much of the pixel at (x, y) a rounded rectangle of width by height
// pixels covers, with an antialiased edge one pixel wide.
double roundedRectCoverage(int x, int y, int width, int height, double cornerRadius)
{
    const double halfWidth = width / 2.0;
    const double halfHeight = height / 2.0;
    const double radius = std::clamp(cornerRadius, 0.0, std::min(halfWidth, halfHeight));
    // Measures from the pixel's centre to the centre of the nearest corner arc, per axis; the
    // symmetry of the shape lets one formula serve all four corners.
    const double cornerX = std::abs(x + 0.5 - halfWidth) - (halfWidth - radius);
    const double cornerY = std::abs(y + 0.5 - halfHeight) - (halfHeight - radius);
    // Signed distance to the outline, negative inside. In a 10 by 10 shape with radius 4, pixel
    // (0, 0) has 3.5 on both axes, so about 4.95 - 4 = 0.95 and coverage 0; pixel (1, 1) has 2.5,
    // so about -0.46 and coverage 0.96.
    const double distance = std::hypot(std::max(cornerX, 0.0), std::max(cornerY, 0.0))
        + std::min(std::max(cornerX, cornerY), 0.0) - radius;
    return std::clamp(0.5 - distance, 0.0, 1.0);
}

// Few looks exist; only items smaller than the stretchable size add sizes.
constexpr qsizetype pictureCacheLimit = 64;

// The nine-patch: 4 x 4 vertices, 9 quads.
class ShadowNode : public QSGGeometryNode {
public:
    ShadowNode()
        : geometry_(QSGGeometry::defaultAttributes_TexturedPoint2D(), 16, 54)
    {
        geometry_.setDrawingMode(QSGGeometry::DrawTriangles);
        quint16* index = geometry_.indexDataAsUShort();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                const quint16 topLeft = quint16(row * 4 + column);
                // Two triangles sharing a diagonal. The quad at row 1, column 2 starts at vertex 6
                // and uses 6, 7, 10 and 7, 11, 10.
                const quint16 quad[] = {topLeft, quint16(topLeft + 1), quint16(topLeft + 4),
                                        quint16(topLeft + 1), quint16(topLeft + 5), quint16(topLeft + 4)};
                index = std::copy(std::begin(quad), std::end(quad), index);
            }
        // Geometry and material are members, so the node is not given ownership flags for them;
        // with those, the base class would delete them a second time.
        setGeometry(&geometry_);
        material_.setFiltering(QSGTexture::Linear);
        material_.setFlag(QSGMaterial::Blending, true);
        setMaterial(&material_);
    }

    void setTexture(std::unique_ptr<QSGTexture> texture)
    {
        // The material only borrows the texture, so it must be given the new pointer right after
        // the old texture is destroyed by this assignment.
        texture_ = std::move(texture);
        material_.setTexture(texture_.get());
        markDirty(DirtyMaterial);
    }
    bool hasTexture() const { return texture_ != nullptr; }
    QSize textureSize() const { return texture_ ? texture_->textureSize() : QSize(); }

    // Places the picture, `border` pixels of it kept unscaled on each side,
    // over `target`; the middle row and column stretch.
    void layOut(const QRectF& target, QSizeF border, qreal pixelRatio)
    {
        const QSize size = textureSize();
        const qreal bx = border.width() / pixelRatio;
        const qreal by = border.height() / pixelRatio;
        // The max() keeps the inner lines from crossing on a narrow target: 20 wide with borders
        // of 12 gives 0, 12, 12, 20, so the middle column shrinks to nothing.
        const qreal xs[] = {target.left(), target.left() + bx, std::max(target.left() + bx, target.right() - bx),
                            target.right()};
        const qreal ys[] = {target.top(), target.top() + by, std::max(target.top() + by, target.bottom() - by),
                            target.bottom()};
        // Texture coordinates run from 0 to 1. A border of 10 in a picture 21 wide gives 10/21 and
        // 11/21, leaving a single pixel to stretch.
        const qreal us[] = {0, border.width() / size.width(), 1 - border.width() / size.width(), 1};
        const qreal vs[] = {0, border.height() / size.height(), 1 - border.height() / size.height(), 1};
        QSGGeometry::TexturedPoint2D* vertex = geometry_.vertexDataAsTexturedPoint2D();
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                (vertex++)->set(float(xs[column]), float(ys[row]), float(us[column]), float(vs[row]));
        markDirty(DirtyGeometry);
    }

    // Describes the picture now in the texture; updatePaintNode() compares it to decide whether a
    // new one is needed.
    PictureKey key{};

private:
    QSGGeometry geometry_;
    QSGTextureMaterial material_;
    std::unique_ptr<QSGTexture> texture_;
};

} // namespace

GlassShadow::GlassShadow(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag Qt Quick never calls updatePaintNode().
    setFlag(ItemHasContents, true);
}

void GlassShadow::setCornerRadius(qreal radius)
{
    if (qFuzzyCompare(cornerRadius_, radius))
        return;
    cornerRadius_ = radius;
    changeLook();
}

void GlassShadow::setShadowRadius(qreal radius)
{
    if (qFuzzyCompare(shadowRadius_, radius))
        return;
    shadowRadius_ = radius;
    changeLook();
}

void GlassShadow::setColor(const QColor& color)
{
    if (color_ == color)
        return;
    color_ = color;
    changeLook();
}

void GlassShadow::setFillColor(const QColor& color)
{
    if (fillColor_ == color)
        return;
    fillColor_ = color;
    changeLook();
}

void GlassShadow::setOffsetY(qreal offset)
{
    if (qFuzzyCompare(offsetY_, offset))
        return;
    // The offset is not part of the picture, only of its placement, so the rebuild this triggers
    // can still find its image in the cache.
    offsetY_ = offset;
    changeLook();
}

void GlassShadow::changeLook()
{
    // Stays set until updatePaintNode() has replaced the texture. That runs while the GUI thread
    // is blocked for synchronisation, so the flag needs no lock.
    lookDirty_ = true;
    emit lookChanged();
    update();
}

QImage GlassShadow::picture(QSize shapePixels, qreal cornerRadiusPixels, qreal shadowRadiusPixels, const QColor& color,
                            const QColor& fillColor)
{
    // The cache is shared by every shadow, and windows may render on threads of their own. The
    // lock is held while a picture is made too, so two threads never build the same one side by
    // side.
    static QMutex mutex;
    static QHash<PictureKey, QImage> cache;
    // Rounding the radii to 1/64 pixel makes them comparable as integers: 12.3 becomes 787, and
    // tiny floating-point differences do not add entries.
    const PictureKey key{shapePixels, int(std::lround(cornerRadiusPixels * 64)), int(std::lround(shadowRadiusPixels * 64)),
                         color.rgba(), fillColor.rgba()};
    const QMutexLocker lock(&mutex);
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;

    const ShadowMask mask(shapePixels.width(), shapePixels.height(), cornerRadiusPixels, shadowRadiusPixels);
    QImage image(mask.width(), mask.height(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < mask.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            const double alpha = color.alphaF() * mask.at(x, y);
            // The fill over the shadow, premultiplied, as the two would blend.
            const double fill = fillColor.alpha() == 0 ? 0.0
                : fillColor.alphaF() * roundedRectCoverage(x - mask.margin(), y - mask.margin(), shapePixels.width(),
                                                           shapePixels.height(), cornerRadiusPixels);
            const auto channel = [&](double shadow, double filled) {
                // Premultiplied channels: with a fill of 0.5 over a shadow of 0.4, the shadow
                // contributes 0.4 * 0.5 = 0.2 and the total alpha is 0.7.
                return int(std::lround((filled * fill + shadow * alpha * (1 - fill)) * 255));
            };
            line[x] = qRgba(channel(color.redF(), fillColor.redF()), channel(color.greenF(), fillColor.greenF()),
                            channel(color.blueF(), fillColor.blueF()), int(std::lround((fill + alpha * (1 - fill)) * 255)));
        }
    }
    // A full cache is emptied at once. Images already returned stay valid, because QImage shares
    // its data by reference count.
    if (cache.size() >= pictureCacheLimit)
        cache.clear();
    cache.insert(key, image);
    return image;
}

QSGNode* GlassShadow::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<ShadowNode*>(old);
    // With nothing to draw, the old node has to be deleted here, as returning null does not free
    // it; its texture goes with it.
    if (width() <= 0 || height() <= 0 || (color_.alpha() == 0 && fillColor_.alpha() == 0) || !window()) {
        delete node;
        return nullptr;
    }
    if (!node)
        node = new ShadowNode;

    // The picture is made in device pixels, so that it stays sharp on a
    // high-density screen; its size follows the item's only below the
    // stretchable size.
    const qreal ratio = window()->effectiveDevicePixelRatio();
    const int stretchable = ShadowMask::stretchableSize(cornerRadius_ * ratio, shadowRadius_ * ratio);
    // At a ratio of 2 an item 100 wide asks for 200 pixels, cut to the stretchable size if that is
    // smaller. At least one pixel remains, even for an item narrower than that.
    const QSize shape(std::min(stretchable, std::max(1, int(std::lround(width() * ratio)))),
                      std::min(stretchable, std::max(1, int(std::lround(height() * ratio)))));
    const PictureKey key{shape, int(std::lround(cornerRadius_ * ratio * 64)), int(std::lround(shadowRadius_ * ratio * 64)),
                         color_.rgba(), fillColor_.rgba()};
    // Beyond the stretchable size, growing the item leaves the key unchanged, so the texture is
    // kept and only the layout below is redone. A new device pixel ratio changes the radii in the
    // key.
    if (!node->hasTexture() || lookDirty_ || !(node->key == key)) {
        const QImage image = picture(shape, cornerRadius_ * ratio, shadowRadius_ * ratio, color_, fillColor_);
        // The caller owns the texture that the window creates, so it goes straight into a
        // unique_ptr held by the node.
        node->setTexture(std::unique_ptr<QSGTexture>(
            window()->createTextureFromImage(image, QQuickWindow::TextureHasAlphaChannel)));
        node->key = key;
        lookDirty_ = false;
    }

    // The picture has the blur's room around the shape; all but the middle
    // pixel row and column of the shape is kept at scale 1.
    const QSize size = node->textureSize();
    // Half the difference between picture and shape, brought back to item units: 60 pixels against
    // 40 at a ratio of 2 gives 5 on each side.
    const qreal margin = (size.width() - shape.width()) / 2.0 / ratio;
    // Reaches past the item's own bounds by the margin, so the blur falls outside while the shape
    // matches the item's size.
    const QRectF target(-margin, -margin + offsetY_, width() + 2 * margin, height() + 2 * margin);
    // A picture 61 pixels wide keeps 30 on each side and stretches the one in the middle.
    node->layOut(target, QSizeF((size.width() - 1) / 2.0, (size.height() - 1) / 2.0), ratio);
    return node;
}

} // namespace quorvane
