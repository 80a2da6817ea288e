// SPDX-License-Identifier: GPL-3.0-or-later
// A vertical two-colour gradient under a picture, scaled to cover the item
// and faded to pictureOpacity, in one pass that can be drawn without
// blending.
#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 premultipliedTop;
    vec4 premultipliedBottom;
    // The item's share of the picture along each axis, as a crop to cover it.
    vec2 pictureScale;
    float pictureOpacity;
};

layout(binding = 1) uniform sampler2D picture;

void main()
{
    vec4 gradient = mix(premultipliedTop, premultipliedBottom, qt_TexCoord0.y);
    vec4 over = texture(picture, (qt_TexCoord0 - 0.5) * pictureScale + 0.5) * pictureOpacity;
    fragColor = (over + gradient * (1.0 - over.a)) * qt_Opacity;
}
