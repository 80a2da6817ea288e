// SPDX-License-Identifier: GPL-3.0-or-later
#include "PointCloudSwarmGeometry.h"

#include <QImage>
#include <QSizeF>
#include <QVector3D>

#include <cstdio>
#include <cstring>

namespace quorvane {
namespace {

// One vertex: position, colour, then the size factor as the first texture coordinate.
struct SwarmVertex {
    float position[3];
    float color[4];
    float size[2];
};
// The stride, the attribute offsets and the raw writes in advance() rely on nine packed floats, 9
// * 4 = 36 bytes; a new member has to be added in all of these places.
static_assert(sizeof(SwarmVertex) == 36);

// Handed to the shape sampler as its output function. The flush makes a line appear at once even
// when stdout is a pipe or a file, which is otherwise buffered in blocks.
void printLine(const std::string& line)
{
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

// Only pngAssetName is required: a value that is no map, or a map without that key, means no
// shape. A missing centre becomes the origin, as a default QVector3D is zero.
std::optional<PointCloudPNGShape2D> shapeFrom(const QVariant& value)
{
    const QVariantMap map = value.toMap();
    if (map.isEmpty() || !map.contains(QStringLiteral("pngAssetName")))
        return std::nullopt;
    PointCloudPNGShape2D shape;
    shape.pngAssetName = map.value(QStringLiteral("pngAssetName")).toString().toStdString();
    const QVector3D center = map.value(QStringLiteral("center")).value<QVector3D>();
    shape.center = {center.x(), center.y(), center.z()};
    const QSizeF bounds = map.value(QStringLiteral("bounds"), QSizeF(1, 1)).toSizeF();
    shape.boundsWidth = float(bounds.width());
    shape.boundsHeight = float(bounds.height());
    shape.rotationRadians = map.value(QStringLiteral("rotationRadians"), 0.0).toFloat();
    shape.alphaThreshold = map.value(QStringLiteral("alphaThreshold"), 0.5).toFloat();
    return shape;
}

SwarmConfiguration configurationFrom(const QVariantMap& map)
{
    // Its member defaults double as the fallbacks below, so a key left out of the map keeps its
    // default, and the empty map the constructor passes is a valid configuration.
    SwarmConfiguration c;
    auto number = [&](const char* key, float fallback) {
        return map.value(QLatin1String(key), fallback).toFloat();
    };
    c.particleCount = map.value(QStringLiteral("particleCount"), c.particleCount).toInt();
    c.swarmStrength = number("swarmStrength", c.swarmStrength);
    c.pointScale = number("pointScale", c.pointScale);
    c.cameraOrbitEnabled = map.value(QStringLiteral("cameraOrbitEnabled"), false).toBool();
    c.sourceShape = shapeFrom(map.value(QStringLiteral("sourceShape")));
    c.targetShape = shapeFrom(map.value(QStringLiteral("targetShape")));
    const QVariant progress = map.value(QStringLiteral("morphProgress"));
    // A missing or null value leaves morphProgress as it was initialised, while an explicit 0 is
    // stored.
    if (progress.isValid() && !progress.isNull())
        c.morphProgress = progress.toFloat();
    c.sourceHoldDuration = number("sourceHoldDuration", c.sourceHoldDuration);
    c.autoMorphPeriod = number("autoMorphPeriod", c.autoMorphPeriod);
    c.oscillationAmplitude = number("oscillationAmplitude", c.oscillationAmplitude);
    c.oscillationDepth = number("oscillationDepth", c.oscillationDepth);
    c.transitLift = number("transitLift", c.transitLift);
    return c.clamped();
}

} // namespace

// Shapes are PNG resources at :/<asset name>.png, as sounds are at :/<name>.wav.
std::optional<SwarmImage> PointCloudSwarmGeometry::loadShapeImage(const std::string& assetName)
{
    const QImage loaded(QStringLiteral(":/%1.png").arg(QString::fromStdString(assetName)));
    if (loaded.isNull())
        return std::nullopt;
    // Fixes the byte order to red, green, blue, alpha, with colour already multiplied by alpha,
    // whatever format the PNG was decoded to.
    const QImage image = loaded.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    SwarmImage result{image.width(), image.height(), {}};
    const std::size_t rowBytes = std::size_t(image.width()) * 4;
    result.rgba.resize(rowBytes * std::size_t(image.height()));
    // Copied by row so that the result is tightly packed whatever stride QImage uses between its
    // scan lines.
    for (int row = 0; row < image.height(); ++row)
        std::memcpy(result.rgba.data() + rowBytes * std::size_t(row), image.constScanLine(row), rowBytes);
    return result;
}

PointCloudSwarmGeometry::PointCloudSwarmGeometry(QQuick3DObject* parent)
    : QQuick3DGeometry(parent)
{
    // Has to run before the renderer is built below, because now() reads this clock.
    clock_.start();
    setPrimitiveType(PrimitiveType::Points);
    setStride(sizeof(SwarmVertex));
    addAttribute(Attribute::PositionSemantic, offsetof(SwarmVertex, position), Attribute::F32Type);
    addAttribute(Attribute::ColorSemantic, offsetof(SwarmVertex, color), Attribute::F32Type);
    addAttribute(Attribute::TexCoord0Semantic, offsetof(SwarmVertex, size), Attribute::F32Type);
    // The motion keeps every point inside this sphere.
    setBounds(QVector3D(-6, -6, -6), QVector3D(6, 6, 6));
    renderer_ = std::make_unique<SwarmRenderer>(configurationFrom({}), SwarmShapeSampler(loadShapeImage, printLine),
                                                now());
}

PointCloudSwarmGeometry::~PointCloudSwarmGeometry() = default;

void PointCloudSwarmGeometry::setConfiguration(const QVariantMap& configuration)
{
    // An equal map ends here, so a binding that yields the same values neither reaches the
    // renderer nor emits the signal.
    if (configuration == configuration_)
        return;
    configuration_ = configuration;
    renderer_->applyConfiguration(configurationFrom(configuration_), now());
    emit configurationChanged();
}

void PointCloudSwarmGeometry::setViewportSize(const QSizeF& size)
{
    if (size == viewportSize_)
        return;
    viewportSize_ = size;
    renderer_->setDrawableSize(size.width(), size.height());
    emit viewportSizeChanged();
}

QMatrix4x4 PointCloudSwarmGeometry::viewProjection() const
{
    // QMatrix4x4 takes its values row by row; the renderer's are column-major.
    return QMatrix4x4(renderer_->uniforms().viewProjectionMatrix.data()).transposed();
}

float PointCloudSwarmGeometry::pointScale() const
{
    return renderer_->configuration().pointScale;
}

int PointCloudSwarmGeometry::pointCount() const
{
    return int(renderer_->gpuPoints().size());
}

// Steps the renderer to the present time, then repacks its points into the vertex layout and hands
// them to Qt Quick 3D. The points are read after drawFrame(), so the buffer shows the frame just
// computed.
void PointCloudSwarmGeometry::advance()
{
    const bool completed = renderer_->drawFrame(now());
    const auto& points = renderer_->gpuPoints();
    // Can stay uninitialised because the loop assigns each vertex whole; 1000 points take 36000
    // bytes.
    QByteArray data(qsizetype(points.size() * sizeof(SwarmVertex)), Qt::Uninitialized);
    auto* vertex = reinterpret_cast<SwarmVertex*>(data.data());
    // The point's fourth position value is its size and moves to the first texture coordinate; the
    // second is just filled with 0.
    for (const SwarmRenderer::GPUPoint& point : points) {
        *vertex++ = {{point.positionAndSize[0], point.positionAndSize[1], point.positionAndSize[2]},
                     {point.color[0], point.color[1], point.color[2], point.color[3]},
                     {point.positionAndSize[3], 0}};
    }
    setVertexData(data);
    update();
    emit frameAdvanced();
    // Queued, so that handlers run from the event loop after advance() has returned and may change
    // the configuration without re-entering it.
    if (completed)
        QMetaObject::invokeMethod(this, &PointCloudSwarmGeometry::autoMorphCompleted, Qt::QueuedConnection);
}

// Seconds on the scale the renderer is given everywhere in this class: 2.5 s after construction it
// returns 3.5.
double PointCloudSwarmGeometry::now() const
{
    // Shifted by a second: the renderer takes a time of 0 for "no frame yet".
    return 1.0 + double(clock_.nsecsElapsed()) / 1e9;
}

} // namespace quorvane
