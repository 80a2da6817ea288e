// A bright core in a softer halo, cut round; colours add up where points overlap.
VARYING vec4 vColor;

void MAIN()
{
    vec2 uv = gl_PointCoord * 2.0 - 1.0;
    float r2 = dot(uv, uv);
    if (r2 > 1.0)
        discard;
    float core = exp(-8.0 * r2);
    float glow = exp(-2.6 * r2);
    float intensity = 1.35 * core + 0.55 * glow;
    FRAGCOLOR = vec4(vColor.rgb * intensity, vColor.a * clamp(glow, 0.0, 1.0));
}
