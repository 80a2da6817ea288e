// SPDX-License-Identifier: GPL-3.0-or-later
// A layer (premultiplied, in floating point) with a bloom's light added over
// and through it. Where their sum goes beyond white, all three channels are
// scaled down together until the brightest is white: a light beyond white
// keeps its hue, where the screen alone would clip each channel and turn a
// bright gold into yellow. The alpha is the layer's, so where the layer is
// clear the light is added over what lies beneath.
#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
};

layout(binding = 1) uniform sampler2D source;
layout(binding = 2) uniform sampler2D light;

void main()
{
    vec4 layer = texture(source, qt_TexCoord0);
    vec3 colour = layer.rgb + texture(light, qt_TexCoord0).rgb;
    float brightest = max(colour.r, max(colour.g, colour.b));
    if (brightest > 1.0)
        colour /= brightest;
    fragColor = vec4(colour, layer.a) * qt_Opacity;
}
