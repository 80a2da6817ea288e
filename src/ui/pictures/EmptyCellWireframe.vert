// SPDX-License-Identifier: GPL-3.0-or-later
// The empty cells' breathing, drawn from one clock value: a breathing cell
// (UV0.y 1, since UV0.x on that clock) grows to breathingPeak and back,
// each half over breathingHalfPeriod seconds, eased in and out, about its
// own centre (NORMAL). The other cells are drawn as the geometry has them.

// The eased fraction of a half at progress x: the ease-in-ease-out cubic
// Bézier (0.42, 0), (0.58, 1), its x solved by bisection as the scene's
// own animation solves it.
float easedInOut(float x)
{
    float low = 0.0;
    float high = 1.0;
    for (int i = 0; i < 20; ++i) {
        float t = (low + high) * 0.5;
        float u = 1.0 - t;
        float bx = 3.0 * u * u * t * 0.42 + 3.0 * u * t * t * 0.58 + t * t * t;
        if (bx < x)
            low = t;
        else
            high = t;
    }
    float t = (low + high) * 0.5;
    float u = 1.0 - t;
    return 3.0 * u * t * t + t * t * t;
}

void MAIN()
{
    vec3 position = VERTEX;
    float elapsed = breathingTime - UV0.x;
    if (UV0.y > 0.5 && elapsed >= 0.0) {
        float phase = mod(elapsed, 2.0 * breathingHalfPeriod);
        float rise = easedInOut(clamp(phase / breathingHalfPeriod, 0.0, 1.0));
        float fall = easedInOut(clamp((phase - breathingHalfPeriod) / breathingHalfPeriod, 0.0, 1.0));
        float scale = 1.0 + (breathingPeak - 1.0) * (phase < breathingHalfPeriod ? rise : 1.0 - fall);
        position = NORMAL + (VERTEX - NORMAL) * scale;
    }
    POSITION = MODELVIEWPROJECTION_MATRIX * vec4(position, 1.0);
}
