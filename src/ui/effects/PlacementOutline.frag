// SPDX-License-Identifier: GPL-3.0-or-later
// Three rounded-rectangle outlines centred on the item, each of its own scale,
// opacity and line half-width (one ring per vector component), in one colour.
// Where rings overlap the strongest one shows.
#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 viewSize;
    vec2 blockSize;
    float cornerRadius;
    vec4 ringScales;
    vec4 ringOpacities;
    vec4 lineHalfWidths;
};

float roundedRectDistance(vec2 p, vec2 halfSize, float radius)
{
    vec2 q = abs(p) - halfSize + vec2(radius);
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - radius;
}

void main()
{
    // Points from the item's centre.
    vec2 p = (qt_TexCoord0 - 0.5) * viewSize;
    float outline = 0.0;
    for (int i = 0; i < 3; ++i) {
        float scale = ringScales[i];
        float d = roundedRectDistance(p, blockSize * 0.5 * scale, cornerRadius * scale);
        // 1 on the outline, 0 from the half-width out (smoothstep needs rising edges).
        float coverage = (1.0 - smoothstep(0.0, lineHalfWidths[i], abs(d))) * ringOpacities[i];
        outline = max(outline, coverage);
    }
    float alpha = outline * qt_Opacity;
    fragColor = vec4(vec3(0.72, 0.68, 0.82) * alpha, alpha);
}
