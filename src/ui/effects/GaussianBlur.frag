// SPDX-License-Identifier: GPL-3.0-or-later
// One pass of a separable Gaussian blur along `direction`, one texel of the
// source in texture coordinates. The last pass may colour the result with
// `tint` (a glow: the blurred coverage in one colour) and cut it to a
// rounded rectangle of the item's size.
#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 direction;
    // In texels; 0 passes the source through.
    float sigma;
    // Premultiplied; fully transparent keeps the source's own colours.
    vec4 tint;
    vec2 size;
    // 0 keeps the whole rectangle.
    float radius;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    // Three sigmas hold all but a thousandth of the weight; the callers keep
    // sigma small by downsampling, and the bound keeps a stray value cheap.
    int reach = int(min(ceil(3.0 * sigma), 24.0));
    vec4 sum = texture(source, qt_TexCoord0);
    float total = 1.0;
    for (int i = 1; i <= reach; ++i) {
        float weight = exp(-0.5 * float(i * i) / (sigma * sigma));
        sum += weight * (texture(source, qt_TexCoord0 + float(i) * direction)
                         + texture(source, qt_TexCoord0 - float(i) * direction));
        total += 2.0 * weight;
    }
    vec4 blurred = sum / total;
    vec4 colour = tint.a > 0.0 ? tint * blurred.a : blurred;

    float coverage = 1.0;
    if (radius > 0.0) {
        vec2 halfSize = size * 0.5;
        vec2 point = qt_TexCoord0 * size - halfSize;
        float r = min(radius, min(halfSize.x, halfSize.y));
        vec2 corner = abs(point) - (halfSize - vec2(r));
        float distance = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - r;
        coverage = clamp(0.5 - distance, 0.0, 1.0);
    }
    fragColor = colour * coverage * qt_Opacity;
}
