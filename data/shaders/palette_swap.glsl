// Replaces up to two source colours by two target colours (enemy palette variants). A texel
// within "tolerance" of a source colour takes the matching target, keeping its alpha.
uniform vec4 source_a;
uniform vec4 target_a;
uniform vec4 source_b;
uniform vec4 target_b;
uniform float tolerance;

void fragment() {
    vec4 texel = texture(TEXTURE, UV);
    if (distance(texel.rgb, source_a.rgb) <= tolerance) COLOR.rgb = target_a.rgb * VERTEX_COLOR.rgb;
    else if (distance(texel.rgb, source_b.rgb) <= tolerance) COLOR.rgb = target_b.rgb * VERTEX_COLOR.rgb;
}
