// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the part of the source inside a rounded rectangle of the item's size,
// with an antialiased edge one pixel wide.
#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;
    float radius;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 halfSize = size * 0.5;
    vec2 point = qt_TexCoord0 * size - halfSize;
    float r = min(radius, min(halfSize.x, halfSize.y));
    vec2 corner = abs(point) - (halfSize - vec2(r));
    float distance = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - r;
    float coverage = clamp(0.5 - distance, 0.0, 1.0);
    fragColor = texture(source, qt_TexCoord0) * coverage * qt_Opacity;
}
