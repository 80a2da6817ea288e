// SPDX-License-Identifier: GPL-3.0-or-later
// One corner of a rounded panel covered with what lies behind the panel:
// the source's picture shows outside the panel's rounded outline (with an
// antialiased edge one pixel wide) and nothing shows inside it.
#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    // The panel's size and this piece's rectangle in the panel.
    vec2 panelSize;
    vec4 pieceRect;
    // This piece's rectangle in the source, in texture coordinates.
    vec4 sourceRect;
    float radius;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 halfSize = panelSize * 0.5;
    vec2 point = pieceRect.xy + qt_TexCoord0 * pieceRect.zw - halfSize;
    float r = min(radius, min(halfSize.x, halfSize.y));
    vec2 corner = abs(point) - (halfSize - vec2(r));
    float distance = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - r;
    float outside = 1.0 - clamp(0.5 - distance, 0.0, 1.0);
    fragColor = texture(source, sourceRect.xy + qt_TexCoord0 * sourceRect.zw) * outside * qt_Opacity;
}
