// SPDX-License-Identifier: GPL-3.0-or-later
// The empty cells' breathing, drawn from one clock value: a breathing cell
// (UV0.y 1, since UV0.x on that clock) grows to breathingPeak and back,
// each half over breathingHalfPeriod seconds, eased in and out, about its
// own centre (NORMAL). The other cells are drawn as the geometry has them.

// The eased fraction of a half at progress x: the ease-in-ease-out cubic
// Bézier (0.42, 0), (0.58, 1), as the scene's own animation has it. Its x
// is solved by Newton's method from t = x: four steps leave it a thousandth
// of a per cent off, far below a pixel, and a software renderer runs this
// for every corner of every cell in every frame.
float easedInOut(float x)
{
    float t = x;
    for (int i = 0; i < 4; ++i) {
        float u = 1.0 - t;
        float bx = 3.0 * u * u * t * 0.42 + 3.0 * u * t * t * 0.58 + t * t * t;
        float slope = 3.0 * u * u * 0.42 + 6.0 * u * t * (0.58 - 0.42) + 3.0 * t * t * (1.0 - 0.58);
        t = clamp(t - (bx - x) / max(slope, 1e-4), 0.0, 1.0);
    }
    float u = 1.0 - t;
    return 3.0 * u * t * t + t * t * t;
}

void MAIN()
{
    vec3 position = VERTEX;
    float elapsed = breathingTime - UV0.x;
    if (UV0.y > 0.5 && elapsed >= 0.0) {
        float phase = mod(elapsed, 2.0 * breathingHalfPeriod);
        float rising = phase < breathingHalfPeriod ? 1.0 : 0.0;
        float eased = easedInOut(clamp(phase / breathingHalfPeriod - (1.0 - rising), 0.0, 1.0));
        float scale = 1.0 + (breathingPeak - 1.0) * mix(1.0 - eased, eased, rising);
        position = NORMAL + (VERTEX - NORMAL) * scale;
    }
    POSITION = MODELVIEWPROJECTION_MATRIX * vec4(position, 1.0);
}
