// Swaps the three shell greens of the Tortel pictures (the palette's leaf, grass and moss)
// for the Tortel's colour, "color0" light to "color2" dark, keeping alpha and tint.
uniform vec4 color0;
uniform vec4 color1;
uniform vec4 color2;

void fragment() {
    vec4 texel = texture(TEXTURE, UV);
    if (distance(texel.rgb, vec3(0.651, 0.863, 0.306)) < 0.02) COLOR.rgb = color0.rgb * VERTEX_COLOR.rgb;
    else if (distance(texel.rgb, vec3(0.337, 0.659, 0.243)) < 0.02) COLOR.rgb = color1.rgb * VERTEX_COLOR.rgb;
    else if (distance(texel.rgb, vec3(0.184, 0.431, 0.247)) < 0.02) COLOR.rgb = color2.rgb * VERTEX_COLOR.rgb;
}
