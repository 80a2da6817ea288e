// SPDX-License-Identifier: GPL-3.0-or-later
// The glow of a filled rectangle, as Glow draws it through its two blur
// passes, worked out here directly: the same Gaussian weights over the same
// texels, which for a rectangle are one sum across times one sum down.
#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    // The texels Glow would copy the glow's area into.
    vec2 texels;
    // The rectangle within them: left, top, right, bottom.
    vec4 box;
    // In texels.
    float sigma;
    // Premultiplied.
    vec4 tint;
};

// Whether the texel whose centre is `centre` lies in [from, to), as a
// rectangle drawn without antialiasing covers it.
float covered(float centre, float from, float to)
{
    return step(from, centre) * (1.0 - step(to, centre));
}

// The blur of the rectangle's extent [from, to) at texel `index`.
float blurred(float index, float from, float to, int reach, float total)
{
    float sum = covered(index + 0.5, from, to);
    for (int i = 1; i <= reach; ++i) {
        float weight = exp(-0.5 * float(i * i) / (sigma * sigma));
        sum += weight * (covered(index + float(i) + 0.5, from, to) + covered(index - float(i) + 0.5, from, to));
    }
    return sum / total;
}

// Between texels, filtered linearly as a texture is sampled.
float sampled(float position, float from, float to, int reach, float total)
{
    float index = position - 0.5;
    float below = floor(index);
    return mix(blurred(below, from, to, reach, total), blurred(below + 1.0, from, to, reach, total), index - below);
}

void main()
{
    int reach = int(min(ceil(3.0 * sigma), 24.0));
    float total = 1.0;
    for (int i = 1; i <= reach; ++i)
        total += 2.0 * exp(-0.5 * float(i * i) / (sigma * sigma));
    vec2 at = qt_TexCoord0 * texels;
    float coverage = sampled(at.x, box.x, box.z, reach, total) * sampled(at.y, box.y, box.w, reach, total);
    fragColor = tint * coverage * qt_Opacity;
}
