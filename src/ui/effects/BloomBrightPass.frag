// SPDX-License-Identifier: GPL-3.0-or-later
// The bright part of a picture of two layers (`overlay` over `source`,
// both premultiplied) over an opaque `backdrop`, made smaller: each texel
// of the result averages four of the source's, each kept only when its
// luminance reaches `threshold`, and is scaled by `intensity`. Its alpha is
// 0, so drawn over the picture (premultiplied, as the scene graph blends)
// it adds its light and covers nothing. A layer in floating point may hold
// light beyond white, which counts as it is.
#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float threshold;
    float intensity;
    // One texel of the source in texture coordinates.
    vec2 texel;
    // 1 when that layer's texture runs bottom up.
    float sourceFlipY;
    float overlayFlipY;
    vec4 backdrop;
};

layout(binding = 1) uniform sampler2D source;
layout(binding = 2) uniform sampler2D overlay;

vec2 rows(vec2 at, float flipY)
{
    return vec2(at.x, mix(at.y, 1.0 - at.y, flipY));
}

vec3 bright(vec2 at)
{
    vec4 over = texture(overlay, rows(at, overlayFlipY));
    vec4 under = texture(source, rows(at, sourceFlipY));
    vec3 colour = over.rgb + (1.0 - over.a) * (under.rgb + (1.0 - under.a) * backdrop.rgb);
    float luminance = dot(colour, vec3(0.2126, 0.7152, 0.0722));
    return luminance >= threshold ? colour : vec3(0.0);
}

void main()
{
    vec2 at = qt_TexCoord0;
    vec2 half_ = 0.5 * texel;
    vec3 sum = bright(at + vec2(-half_.x, -half_.y)) + bright(at + vec2(half_.x, -half_.y))
             + bright(at + vec2(-half_.x, half_.y)) + bright(at + vec2(half_.x, half_.y));
    fragColor = vec4(0.25 * intensity * qt_Opacity * sum, 0.0);
}
