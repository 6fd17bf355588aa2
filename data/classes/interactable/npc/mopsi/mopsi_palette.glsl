// Mopsi's palette swap: the six marker colours of its picture become "color0".."color5"
// (two spot colours, four skin colours), keeping each texel's alpha.
uniform vec4 color0;
uniform vec4 color1;
uniform vec4 color2;
uniform vec4 color3;
uniform vec4 color4;
uniform vec4 color5;

bool near(vec3 a, vec3 b) { return distance(a, b) < 0.02; }

void fragment() {
    vec4 texel = texture(TEXTURE, UV);
    vec3 c = texel.rgb;
    if (near(c, vec3(0.878, 0.255, 0.247))) COLOR.rgb = color0.rgb;
    else if (near(c, vec3(0.549, 0.137, 0.259))) COLOR.rgb = color1.rgb;
    else if (near(c, vec3(0.965, 0.890, 0.706))) COLOR.rgb = color2.rgb;
    else if (near(c, vec3(0.851, 0.627, 0.400))) COLOR.rgb = color3.rgb;
    else if (near(c, vec3(0.961, 0.604, 0.651))) COLOR.rgb = color4.rgb;
    else if (near(c, vec3(0.659, 0.267, 0.173))) COLOR.rgb = color5.rgb;
}
