// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/swarm/SwarmShapeSampler.h"

#include <map>
#include <string>
#include <vector>

namespace quorvane::testing {

// An image of the given size whose every pixel has the given alpha.
inline SwarmImage filledImage(int width, int height, std::uint8_t alpha)
{
    SwarmImage image{width, height, std::vector<std::uint8_t>(std::size_t(width * height * 4), 0)};
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = alpha;
    return image;
}

// A sampler over a fixed set of images that records what it logs.
struct RecordingSampler {
    std::map<std::string, SwarmImage> images;
    std::vector<std::string> lines;

    SwarmShapeSampler make()
    {
        return SwarmShapeSampler(
            [this](const std::string& name) -> std::optional<SwarmImage> {
                const auto found = images.find(name);
                return found == images.end() ? std::nullopt : std::optional(found->second);
            },
            [this](const std::string& line) { lines.push_back(line); });
    }
};

inline PointCloudPNGShape2D shapeNamed(std::string name, SwarmVector center = {}, float width = 2, float height = 2)
{
    return {std::move(name), center, width, height, 0, 0.5f};
}

} // namespace quorvane::testing
