// SPDX-License-Identifier: GPL-3.0-or-later
// Unlit, faint and see-through. The colour is given as the window shows it
// (not converted to linear light), as an unlit built-in material ends up;
// premultiplied, so the picture's alpha adds up as the view's other
// see-through parts do.
void MAIN()
{
    float alpha = wireColor.a * wireOpacity;
    FRAGCOLOR = vec4(wireColor.rgb * alpha, alpha);
}
