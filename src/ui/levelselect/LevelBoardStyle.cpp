// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelBoardStyle.h"

#include "LevelBoard.h"
#include "ui/levelselect/LevelSelectLights.h"
#include "ui/levelselect/LevelSelectSlot.h"
#include "ui/levelselect/LevelThumbnail.h"
#include "ui/pictures/CubeMaterial.h"

#include <QtMath>

#include <cmath>

namespace quorvane {
namespace {

// Converts the board's shared constants for glass, slots, thumbnails and lights into the values
// QML binds to. The getters keep no state and compute their result on each call, which suits
// properties declared constant. The helpers here carry the unit changes: radians become degrees,
// light intensities become renderer brightness, and emission is folded into a mark's colour. The
// last getters convert between display-encoded gray and linear light, so it matters which of the
// two a value is in.
QVector3D degrees(const BoardVector& radians)
{
    return QVector3D(float(qRadiansToDegrees(radians.x)), float(qRadiansToDegrees(radians.y)),
                     float(qRadiansToDegrees(radians.z)));
}

// The scale multiplies the channels as they stand, without any conversion to linear light first.
QColor color(const RGBComponents& rgb, double scale = 1.0)
{
    return QColor::fromRgbF(float(rgb.red * scale), float(rgb.green * scale), float(rgb.blue * scale));
}

// The renderer's standard light is 1 where the lights' intensities count 1000.
double brightness(double intensity)
{
    return intensity / 1000.0;
}

// A colour with its own colour added as emission at `emission`, as an unlit
// surface gives it: brighter than white where the emission takes it there
// (the bloom reads the light it gives; the marks' view, drawn through the
// bloom, dims it to white in its own hue).
QColor withEmission(const QColor& colour, double emission)
{
    const auto channel = [&](float value) { return float(value * (1.0 + emission)); };
    // One factor for all three channels keeps their ratio and so the hue. fromRgbF keeps values
    // above 1 in an extended format: the badge's red 0.95 at emission 0.55 becomes 0.95 x 1.55 =
    // 1.4725.
    return QColor::fromRgbF(channel(colour.redF()), channel(colour.greenF()), channel(colour.blueF()));
}

} // namespace

double LevelBoardStyle::glassDiffuseAlpha() const { return CubeMaterial::glass().diffuseAlpha; }
double LevelBoardStyle::glassOpacity() const { return CubeMaterial::glass().opacity; }
double LevelBoardStyle::glassRoughness() const { return CubeMaterial::glass().roughness; }
double LevelBoardStyle::glassSpecularAmount() const { return CubeMaterial::glass().specularAmount; }
double LevelBoardStyle::glassFresnelPower() const { return CubeMaterial::glass().fresnelPower; }
double LevelBoardStyle::glassClearcoatAmount() const { return CubeMaterial::glass().clearcoatAmount; }
double LevelBoardStyle::glassClearcoatRoughness() const { return CubeMaterial::glass().clearcoatRoughness; }
double LevelBoardStyle::glassEmissionIntensity() const { return CubeMaterial::glass().emissionIntensity; }

QVector3D LevelBoardStyle::thumbnailOffset() const { return toVector3D(LevelThumbnail::offset); }
double LevelBoardStyle::thumbnailScale() const { return LevelThumbnail::scale; }

double LevelBoardStyle::chamferRadius() const { return LevelSelectSlot::chamferRadius; }
QVector3D LevelBoardStyle::markRotation() const { return QVector3D(0, 180, 0); }
QVector3D LevelBoardStyle::badgePosition() const { return toVector3D(LevelSelectSlot::badgePosition); }
double LevelBoardStyle::badgeSide() const { return LevelSelectSlot::badgeSide; }
double LevelBoardStyle::badgeOutlineSide() const { return LevelSelectSlot::badgeOutlineSide; }
QColor LevelBoardStyle::badgeColor() const { return QColor::fromRgbF(0.95f, 0.78f, 0.2f); }

QVector3D LevelBoardStyle::lockIconPosition() const { return toVector3D(LevelSelectSlot::lockIconPosition); }
double LevelBoardStyle::lockIconSide() const { return LevelSelectSlot::lockIconSide; }
QColor LevelBoardStyle::lockColor() const { return QColor::fromRgbF(0.85f, 0.65f, 0.13f); }

QColor LevelBoardStyle::badgeFillShown() const { return withEmission(badgeColor(), badgeFillEmission()); }
QColor LevelBoardStyle::badgeOutlineShown() const { return withEmission(badgeColor(), badgeOutlineEmission()); }
// At emission 0.2 only the red passes 1: 0.85 x 1.2 = 1.02, while the green reaches 0.65 x 1.2 =
// 0.78.
QColor LevelBoardStyle::lockIconShown() const { return withEmission(lockColor(), lockIconEmission()); }

QVariantList LevelBoardStyle::directionalLights() const
{
    QVariantList lights;
    for (const LevelSelectLight& light : levelSelectLights) {
        // Ambient light has no direction and reaches QML through keyAmbientColor() instead.
        if (light.kind != LevelSelectLight::Kind::directional)
            continue;
        // A light without a position sits at the origin, and one without angles stays unrotated,
        // so each map has all five keys.
        lights.append(QVariantMap{
            {QStringLiteral("position"), toVector3D(light.position.value_or(BoardVector{}))},
            {QStringLiteral("eulerRotation"), degrees(light.eulerAngles.value_or(BoardVector{}))},
            {QStringLiteral("brightness"), brightness(light.intensity)},
            {QStringLiteral("color"), color(light.color)},
            {QStringLiteral("mask"), light.mask},
        });
    }
    return lights;
}

QColor LevelBoardStyle::keyAmbientColor() const
{
    // The first ambient light in the table decides, and later ones are ignored. Its strength is
    // folded into the colour: white at intensity 400 gives a gray of 0.4.
    for (const LevelSelectLight& light : levelSelectLights)
        if (light.kind == LevelSelectLight::Kind::ambient)
            return color(light.color, brightness(light.intensity));
    // Black adds no light, so a table without an ambient entry needs no special case in QML.
    return QColor(Qt::black);
}

// The namespace qualifier is needed, as the bare name would find this member function and not the
// constant.
double LevelBoardStyle::environmentGray() const { return quorvane::environmentGray; }
double LevelBoardStyle::environmentIntensity() const { return quorvane::environmentIntensity; }

QColor LevelBoardStyle::environmentColor() const
{
    // The strength scales the encoded gray here, whereas environmentRadiance() decodes it first: a
    // gray of 0.5 at strength 1 gives 0.5 here and about 0.214 there.
    return color({environmentGray(), environmentGray(), environmentGray()}, environmentIntensity());
}

double LevelBoardStyle::environmentRadiance() const
{
    const double gray = environmentGray();
    // The sRGB decoding curve: a straight line near black, a power curve above it.
    const double linear = gray <= 0.04045 ? gray / 12.92 : std::pow((gray + 0.055) / 1.055, 2.4);
    return linear * environmentIntensity();
}

QColor LevelBoardStyle::backdropColor() const
{
    const double level = backdropLevel();
    // The inverse curve, from linear to display values. The level 0.02 lies above the straight
    // part, so it becomes 1.055 x 0.02^(1/2.4) - 0.055, about 0.152.
    const auto display = float(level <= 0.0031308 ? 12.92 * level : 1.055 * std::pow(level, 1 / 2.4) - 0.055);
    return QColor::fromRgbF(display, display, display);
}

int LevelBoardStyle::keyLightsMask() const { return BoardMask::keyLights; }

} // namespace quorvane
