// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/swarm/PointCloudPNGShape2D.h"
#include "ui/swarm/SwarmImage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quorvane {

// Every diagnostic line of the swarm begins with this.
inline constexpr char swarmLogPrefix[] = "[PointCloudSwarmView] ";

// Turns shapes into anchor points: where each particle of a formation rests.
// One per renderer, as missing assets are reported once per renderer.
class SwarmShapeSampler {
public:
    // The named asset decoded, or nothing when it cannot be loaded.
    using ImageLoader = std::function<std::optional<SwarmImage>(const std::string& assetName)>;
    // Receives whole diagnostic lines, prefix included, without a newline.
    using Log = std::function<void(const std::string& line)>;

    struct Pixel {
        std::int32_t column = 0;
        std::int32_t row = 0;
        friend bool operator==(const Pixel&, const Pixel&) = default;
    };

    SwarmShapeSampler(ImageLoader loader, Log log);

    // `count` points spread over the shape's opaque pixels, density following
    // the opaque area, drawn from a generator seeded with `salt`. Nothing when
    // there is no shape, its asset is missing (reported once per name), it has
    // no pixel above the threshold (reported every time) or cannot be read.
    std::optional<std::vector<SwarmVector>> sampleShapeAnchors(const std::optional<PointCloudPNGShape2D>& shape,
                                                               int count, std::uint64_t salt);

    // A five-turn spiral centred at x = side × 0.55, for formations without a shape.
    static std::vector<SwarmVector> spiralAnchors(float side, int count, std::uint64_t seed);

    // The pixels whose alpha exceeds the threshold (as a fraction of 255),
    // row by row from the top; nothing for an empty or malformed image.
    static std::optional<std::vector<Pixel>> opaquePixels(const SwarmImage& image, float alphaThreshold);

private:
    ImageLoader loader_;
    Log log_;
    std::set<std::string> loggedMissingShapeAssets_;
};

} // namespace quorvane
