// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace quorvane {

// A decoded shape picture: 8-bit RGBA with premultiplied alpha, rows from the
// top, 4 × width bytes each. The interface decodes the PNG; the sampler only
// reads the alpha bytes.
struct SwarmImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

} // namespace quorvane
