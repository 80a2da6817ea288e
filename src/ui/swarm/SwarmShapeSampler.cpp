// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/swarm/SwarmShapeSampler.h"

#include "ui/swarm/SwarmRandom.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quorvane {

// Turns a picture's opaque pixels, or a spiral when there is no usable picture, into resting
// points for particles. sampleShapeAnchors() loads the image, lets opaquePixels() list the
// candidates, then draws from them at random and maps them into the shape's bounds, rotation and
// centre. An empty result tells the caller to use spiralAnchors() instead. The only state that
// changes between calls is the set of asset names already reported as missing.
SwarmShapeSampler::SwarmShapeSampler(ImageLoader loader, Log log)
    : loader_(std::move(loader))
    , log_(std::move(log))
{
}

std::optional<std::vector<SwarmVector>> SwarmShapeSampler::sampleShapeAnchors(
    const std::optional<PointCloudPNGShape2D>& shape, int count, std::uint64_t salt)
{
    if (!shape)
        return std::nullopt;
    // An empty loader is treated like a missing asset.
    const std::optional<SwarmImage> image = loader_ ? loader_(shape->pngAssetName) : std::nullopt;
    if (!image) {
        // insert() reports true only for a new name, which limits the message to one per asset.
        if (loggedMissingShapeAssets_.insert(shape->pngAssetName).second && log_)
            log_(std::string(swarmLogPrefix) + "Missing PNG asset: " + shape->pngAssetName);
        return std::nullopt;
    }
    const std::optional<std::vector<Pixel>> pixels = opaquePixels(*image, shape->alphaThreshold);
    if (!pixels)
        return std::nullopt;
    if (pixels->empty()) {
        if (log_)
            log_(std::string(swarmLogPrefix) + "PNG asset has no opaque pixels above alpha threshold: "
                 + shape->pngAssetName);
        return std::nullopt;
    }

    SwarmRandom random(salt);
    const float width = float(std::max(image->width, 1));
    const float height = float(std::max(image->height, 1));
    const float aspect = float(image->width) / float(std::max(image->height, 1));
    const float bx = shape->boundsWidth <= 0.0001f ? 0.0001f : shape->boundsWidth;
    const float by = shape->boundsHeight <= 0.0001f ? 0.0001f : shape->boundsHeight;
    // Fits the picture inside the bounds without distorting it. A 200 × 100 image in 1 × 1 bounds
    // becomes 1 × 0.5; a 100 × 200 one becomes 0.5 × 1.
    const float sizeX = aspect < bx / by ? aspect * by : bx;
    const float sizeY = aspect < bx / by ? by : bx / std::max(aspect, 0.0001f);
    const float sine = std::sin(shape->rotationRadians);
    const float cosine = std::cos(shape->rotationRadians);

    std::vector<SwarmVector> anchors;
    anchors.reserve(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // Pixels are drawn with replacement, so count may exceed their number and several points
        // may share one.
        const Pixel pixel = (*pixels)[std::size_t(random.below(std::uint64_t(pixels->size())))];
        const float jx = random.uniform(-0.5f, 0.5f);
        const float jy = random.uniform(-0.5f, 0.5f);
        // The jitter spreads points over the pixel's whole square, hiding the grid.
        const float u = (float(pixel.column) + 0.5f + jx) / width;
        const float v = (float(pixel.row) + 0.5f + jy) / height;
        const float localX = sizeX * (u - 0.5f);
        // Rows run downwards while y runs upwards, hence the flipped sign.
        const float localY = sizeY * (0.5f - v);
        anchors.push_back({shape->center.x + localX * cosine - localY * sine,
                           shape->center.y + localX * sine + localY * cosine, shape->center.z});
    }
    return anchors;
}

std::vector<SwarmVector> SwarmShapeSampler::spiralAnchors(float side, int count, std::uint64_t seed)
{
    SwarmRandom random(seed);
    std::vector<SwarmVector> anchors;
    anchors.reserve(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // Runs from 0 to 1 inclusive; the floor of 2 avoids dividing by zero for a single point.
        const float t = float(i) / float(std::max(count, 2) - 1);
        const float angle = t * 31.415924f + random.uniform(-0.12f, 0.12f);
        // The square root keeps the outer turns from thinning out, as the radius grows from 0.2 to
        // 1.15.
        const float radius = std::sqrt(t) * 0.95f + 0.2f;
        const float z = random.uniform(-0.15f, 0.15f);
        anchors.push_back({side * 0.55f + radius * std::cos(angle), radius * 0.75f * std::sin(angle * 0.93f), z});
    }
    return anchors;
}

std::optional<std::vector<SwarmShapeSampler::Pixel>> SwarmShapeSampler::opaquePixels(const SwarmImage& image,
                                                                                    float alphaThreshold)
{
    // The exact size check keeps the alpha index below within the buffer.
    if (image.width < 1 || image.height < 1
        || image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return std::nullopt;
    // NaN is caught first, as clamp() would pass it on to the integer conversion.
    const float threshold = std::isnan(alphaThreshold) ? 0.0f : std::clamp(alphaThreshold, 0.0f, 1.0f);
    // Truncates: 0.5 gives 127, so an alpha of 128 passes. At 0 only fully transparent pixels drop
    // out; at 1 none pass.
    const int limit = int(threshold * 255.0f);
    std::vector<Pixel> pixels;
    // Only a starting capacity; the list grows past it when needed.
    pixels.reserve(std::min(std::size_t(image.width) * std::size_t(image.height) / 2, std::size_t(64000)));
    for (int row = 0; row < image.height; ++row) {
        for (int column = 0; column < image.width; ++column) {
            const std::size_t alpha = (std::size_t(row) * std::size_t(image.width) + std::size_t(column)) * 4 + 3;
            if (image.rgba[alpha] > limit)
                pixels.push_back({column, row});
        }
    }
    return pixels;
}

} // namespace quorvane
