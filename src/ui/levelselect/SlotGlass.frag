// SPDX-License-Identifier: GPL-3.0-or-later
// The slot glass: a clear, physically based surface whose reflections of
// the lights and the gray surroundings grow towards grazing angles by the
// material's own fresnel power. What the glass reflects lies on it, so the
// reflections are added whole over what shows through, not thinned by the
// glass's transparency as its faint body colour is (the material blends
// premultiplied).
//
// The view blends display values, in which a little light added to a dark
// backdrop shows far brighter than it is; the light is therefore handed
// over as the step it makes on display over the board's dark surroundings
// (backdropLevel, linear).
void MAIN()
{
    BASE_COLOR = vec4(1.0);
    METALNESS = 0.0;
    ROUGHNESS = glassRoughness;
    SPECULAR_AMOUNT = specularAmount;
    FRESNEL_POWER = fresnelPower;
    EMISSIVE_COLOR = vec3(emission);
}

// The sRGB transfer, as the view encodes its output.
vec3 toDisplay(vec3 linear)
{
    return mix(12.92 * linear, 1.055 * pow(linear, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), linear));
}

vec3 fromDisplay(vec3 display)
{
    return mix(display / 12.92, pow((display + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), display));
}

void POST_PROCESS()
{
    float alpha = diffuseAlpha * glassOpacity;
    vec3 added = DIFFUSE.rgb * alpha + SPECULAR + EMISSIVE;
    vec3 backdrop = vec3(backdropLevel);
    vec3 lift = toDisplay(backdrop + added) - toDisplay(backdrop);
    COLOR_SUM = vec4(fromDisplay(lift), alpha);
}
