// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/CubeMaterial.h"

#include <array>

namespace quorvane::CubeMaterial {
namespace {

// Builds the opaque-by-default inputs of each shared surface on first use and hands out references
// to statics, which stay valid until the program ends. The colour table and empty() both start
// from makeMaterial, while glass() and wireframe() return their structs' default values.
CubeSurface makeMaterial(BasicColor color)
{
    CubeSurface surface;
    surface.diffuse = rgbComponents(color);
    surface.emission = surface.diffuse;
    return surface;
}

// Function-local statics: built once, safely, whichever thread asks first.
const std::array<CubeSurface, allBasicColors.size()>& colorMaterials()
{
    static const auto materials = [] {
        std::array<CubeSurface, allBasicColors.size()> table{};
        for (std::size_t i = 0; i < allBasicColors.size(); ++i)
            table[i] = makeMaterial(allBasicColors[i]);
        return table;
    }();
    return materials;
}

} // namespace

const CubeSurface& material(std::optional<BasicColor> color)
{
    if (!color)
        return empty();
    // The enum value is used as the index, so allBasicColors has to list the colours in value
    // order from zero; otherwise a colour would get another's surface.
    return colorMaterials()[static_cast<std::size_t>(*color)];
}

const CubeSurface& empty()
{
    static const CubeSurface surface = [] {
        // A changed copy, so the shared gray surface keeps its own opacity.
        CubeSurface transparentGray = makeMaterial(BasicColor::gray);
        transparentGray.opacity = 0.0;
        return transparentGray;
    }();
    return surface;
}

const GlassSurface& glass()
{
    static const GlassSurface surface;
    return surface;
}

const WireframeSurface& wireframe()
{
    static const WireframeSurface surface;
    return surface;
}

} // namespace quorvane::CubeMaterial
