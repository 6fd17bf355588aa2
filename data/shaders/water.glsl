// The water body's look: the water shape's picture (drawn in the body's own view) tinted
// and made translucent by "water_color", with the animated outline strip laid along the
// surface. The strip is 4 phases of "outline_texture_size" side by side; "outline_phase"
// picks one. Its row 3 is the resting surface line: rows 0 to 2 show just above the water
// (the crest), rows 3 to 11 just below it, found by looking a few pixels up and down.
uniform sampler2D water_texture;
uniform vec4 water_color;
uniform sampler2D outline_texture;
uniform vec2 outline_texture_size;
uniform float outline_phase;

const float SURFACE_ROW = 3.0;
const int MAX_ROWS = 16;

bool is_water(vec2 uv) {
    return uv.y >= 0.0 && uv.y <= 1.0 && texture(water_texture, uv).a > 0.5;
}

void fragment() {
    vec2 px = TEXTURE_PIXEL_SIZE;
    bool here = is_water(UV);
    float rows = outline_texture_size.y;
    float row = -1.0;
    if (here) {
        // Depth below the surface in pixels, if the surface is near.
        for (int i = 1; i <= MAX_ROWS; i++) {
            if (float(i) > rows - SURFACE_ROW) break;
            if (!is_water(UV - vec2(0.0, float(i) * px.y))) {
                row = SURFACE_ROW + float(i - 1);
                break;
            }
        }
    } else {
        for (int i = 1; i <= 3; i++) {
            if (is_water(UV + vec2(0.0, float(i) * px.y))) {
                row = SURFACE_ROW - float(i);
                break;
            }
        }
    }
    vec4 color = here ? vec4(texture(water_texture, UV).rgb, water_color.a) : vec4(0.0);
    if (row >= 0.0 && outline_texture_size.x > 0.0) {
        float x = UV.x / px.x;
        float u = (outline_phase + fract(x / outline_texture_size.x)) / 4.0;
        float v = (row + 0.5) / rows;
        vec4 strip = texture(outline_texture, vec2(u, v));
        color = vec4(mix(color.rgb, strip.rgb, strip.a), max(color.a, strip.a));
    }
    COLOR = color;
}
