// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/expression/BasicColor.h"

#include <optional>

namespace quorvane {

// The surface of a cube as the renderer's physically based material sees it.
struct CubeSurface {
    RGBComponents diffuse;
    RGBComponents emission;       // the diffuse colour, switched off by its intensity
    double emissionIntensity = 0.0;
    double metalness = 0.0;
    double roughness = 0.5;
    double specularAmount = 0.0;  // no specular highlight of its own
    double opacity = 0.81;        // the cubes are slightly see-through
    bool doubleSided = true;
    bool writesDepth = true;

    friend bool operator==(const CubeSurface&, const CubeSurface&) = default;
};

// The translucent glass of the level-select scene.
struct GlassSurface {
    RGBComponents diffuse{1, 1, 1};
    double diffuseAlpha = 0.06;
    double opacity = 0.1;
    double metalness = 0.0;
    double roughness = 0.015;
    double specularAmount = 1.0;
    double fresnelPower = 3.5;
    double clearcoatAmount = 1.0;
    double clearcoatRoughness = 0.02;
    RGBComponents emission{1, 1, 1};
    double emissionIntensity = 0.015;
    bool doubleSided = true;
    bool writesDepth = false;
};

// The faint wireframe of an empty cell: unlit gray lines that never hide
// what lies behind them.
struct WireframeSurface {
    RGBComponents color{0.5, 0.5, 0.5};
    double diffuseAlpha = 0.6;
    double emissionAlpha = 0.4;
    double opacity = 0.1;
    bool doubleSided = true;
    bool writesDepth = false;
};

// One shared surface per colour, built once; every cube of a colour draws
// with the same one.
namespace CubeMaterial {

// The surface of a colour; an absent colour gives empty().
const CubeSurface& material(std::optional<BasicColor> color);
// The gray surface made fully transparent.
const CubeSurface& empty();
const GlassSurface& glass();
const WireframeSurface& wireframe();

} // namespace CubeMaterial
} // namespace quorvane
