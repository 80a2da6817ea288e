// Round glowing sprites: sized by their factor and the point scale, smaller
// with distance, and never vanishing or blotting out the view.
VARYING vec4 vColor;

void MAIN()
{
    vec4 clip = viewProjection * vec4(VERTEX, 1.0);
    float depth = max(clip.w, 0.12);
    POINT_SIZE = clamp(UV0.x * pointScale / depth, 1.2, 16.0);
    vColor = COLOR;
    POSITION = clip;
}
