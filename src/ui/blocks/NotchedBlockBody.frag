// SPDX-License-Identifier: GPL-3.0-or-later
// The body of a notched block in one colour: a rounded rectangle with a half
// circle cut into the middle of its left edge, with an antialiased edge one
// pixel wide. Drawn straight from the outline's distance, it needs no
// texture of the block's size.
#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;
    float radius;
    float notchRadius;
    vec4 color;
};

void main()
{
    vec2 halfSize = size * 0.5;
    vec2 point = qt_TexCoord0 * size;
    float r = min(radius, min(halfSize.x, halfSize.y));
    vec2 corner = abs(point - halfSize) - (halfSize - vec2(r));
    float outside = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - r;
    float inNotch = notchRadius - length(point - vec2(0.0, halfSize.y));
    float coverage = clamp(0.5 - max(outside, inNotch), 0.0, 1.0);
    fragColor = vec4(color.rgb * color.a, color.a) * coverage * qt_Opacity;
}
