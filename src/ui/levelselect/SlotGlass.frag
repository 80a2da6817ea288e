// SPDX-License-Identifier: GPL-3.0-or-later
// The slot glass: a clear, physically based surface under a clear coat.
// What the glass reflects lies on it, so the reflections are added whole
// over what shows through, not thinned by the glass's transparency as its
// faint body colour is (the material blends premultiplied).
//
// The gray surroundings are the same in every direction, so their
// reflection needs no light probe: it is their light weighted by the
// surface's fresnel (its own power) and the share a surface of its
// roughness reflects, as the renderer's split-sum model gives it. A probe
// of one gray would cost a software renderer half a minute for its first
// frame and show the same.
//
// The view blends display values, in which a little light added to a dark
// backdrop shows far brighter than it is; the light is therefore handed
// over as the step it makes on display over the board's dark surroundings
// (backdropLevel, linear).

SHARED_VARS {
    float viewCosine;
    vec3 coatHighlights;
};

// The reflectance of clear glass head-on.
const float glassF0 = 0.04;

void MAIN()
{
    BASE_COLOR = vec4(1.0);
    METALNESS = 0.0;
    ROUGHNESS = glassRoughness;
    SPECULAR_AMOUNT = specularAmount;
    FRESNEL_POWER = fresnelPower;
    EMISSIVE_COLOR = vec3(emission);
    // The glass is two-sided: the far faces, seen from within the cube,
    // reflect and catch the light on their inner side.
    if (!gl_FrontFacing)
        NORMAL = -NORMAL;
    SHARED.viewCosine = clamp(dot(NORMAL, VIEW_VECTOR), 0.0, 1.0);
    SHARED.coatHighlights = vec3(0.0);
}

// A light's highlight on a smooth dielectric surface (GGX), as the
// renderer's own lights draw it.
vec3 highlight(vec3 n, vec3 toLight, vec3 v, vec3 lightColor, float roughness)
{
    float r = clamp(roughness, 0.00001, 1.0);
    float a = r * r;
    float a2 = a * a;
    vec3 h = normalize(v + toLight);
    float nDotL = max(0.0, dot(n, toLight));
    float nDotV = max(0.0, dot(n, v));
    float nDotH = max(0.0, dot(n, h));
    float lDotH = max(0.0, dot(toLight, h));
    float d = 1.0 + (a2 - 1.0) * nDotH * nDotH;
    float distribution = a2 / (3.14159265 * d * d);
    float k = 0.5 * a;
    float visibility = (0.5 / (nDotL * (1.0 - k) + k)) * (0.5 / (nDotV * (1.0 - k) + k));
    float f = glassF0 + (1.0 - glassF0) * pow(1.0 - lDotH, 5.0);
    return nDotL * distribution * visibility * f * lightColor;
}

void SPECULAR_LIGHT()
{
    float reaching = LIGHT_ATTENUATION * SHADOW_CONTRIB;
    SPECULAR += reaching * highlight(NORMAL, TO_LIGHT_DIR, VIEW_VECTOR, LIGHT_COLOR, ROUGHNESS);
    SHARED.coatHighlights += reaching * highlight(NORMAL, TO_LIGHT_DIR, VIEW_VECTOR, LIGHT_COLOR, clearcoatRoughness);
}

// The split-sum scale and bias of a surface's reflectance (an analytic fit).
vec2 reflectanceTerms(float nDotV, float roughness)
{
    vec4 r = roughness * vec4(-1.0, -0.0275, -0.572, 0.022) + vec4(1.0, 0.0425, 1.04, -0.04);
    float a004 = min(r.x * r.x, exp2(-9.28 * nDotV)) * r.x + r.y;
    return vec2(-1.04, 1.04) * a004 + r.zw;
}

// The uniform surroundings as the glass reflects them.
vec3 reflectedSurroundings(float nDotV)
{
    float fresnel = glassF0 + (max(1.0 - glassRoughness, glassF0) - glassF0) * pow(1.0 - nDotV, fresnelPower);
    float share = specularAmount * fresnel;
    vec2 terms = reflectanceTerms(nDotV, glassRoughness);
    return vec3(surroundings) * share * (share * terms.x + terms.y);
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
    float nDotV = SHARED.viewCosine;
    float alpha = diffuseAlpha * glassOpacity;
    vec3 glass = DIFFUSE.rgb * alpha + SPECULAR + reflectedSurroundings(nDotV) + EMISSIVE;

    // The coat reflects at its own fresnel and takes that light from what
    // lies beneath it.
    vec2 coatTerms = reflectanceTerms(nDotV, clearcoatRoughness);
    vec3 coat = SHARED.coatHighlights + vec3(surroundings) * (glassF0 * coatTerms.x + coatTerms.y);
    float coatFresnel = glassF0 + (1.0 - glassF0) * pow(1.0 - nDotV, 5.0);
    vec3 added = glass * (1.0 - clearcoatAmount * coatFresnel) + clearcoatAmount * coat;

    vec3 backdrop = vec3(backdropLevel);
    vec3 lift = toDisplay(backdrop + added) - toDisplay(backdrop);
    COLOR_SUM = vec4(fromDisplay(lift), alpha);
}
