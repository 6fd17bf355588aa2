// The water pack's spray. The spray view holds the droplet particles drawn over nothing, at
// the screen's resolution and with the world's camera; this shader turns them into water.
// Each world pixel gathers the droplets' coverage around it, so droplets close together run
// into one stream and lone ones shrink to a dot, and the result is drawn in flat bands, as
// the rest of the art is: a foam rim at the edge, a blue body, an aqua core where the spray
// is thickest. "zoom" is the
// camera's zoom times 1.5, so one world pixel spans 1.5 / zoom screen pixels.
uniform sampler2D viewport_texture;
uniform float zoom;

const vec4 FOAM = vec4(0.933, 0.988, 1.0, 0.95);   // palette foam
const vec4 BODY = vec4(0.247, 0.561, 0.902, 0.85); // palette blue
const vec4 CORE = vec4(0.498, 0.910, 0.941, 0.90); // palette aqua
const float WATER_FROM = 0.2;   // coverage where the water begins
const float FOAM_UNTIL = 0.3;   // ... and where its rim ends
const float CORE_FROM = 1.1;
const int REACH = 2;            // world pixels gathered around each one

void fragment() {
    float world_pixel = 1.5 / max(zoom, 0.001);
    vec2 cell = TEXTURE_PIXEL_SIZE * world_pixel;
    // Whole world pixels, so the water stays pixel art at any zoom.
    vec2 uv = (floor(UV / cell) + 0.5) * cell;
    float sum = 0.0;
    float total = 0.0;
    for (int y = -REACH; y <= REACH; y++) {
        for (int x = -REACH; x <= REACH; x++) {
            float w = float(REACH) + 1.0 - length(vec2(float(x), float(y)));
            if (w <= 0.0) continue;
            sum += texture(viewport_texture, uv + vec2(float(x), float(y)) * cell).a * w;
            total += w;
        }
    }
    float cover = sum / total * 2.0;
    if (cover < WATER_FROM) {
        COLOR = vec4(0.0);
    } else if (cover < FOAM_UNTIL) {
        COLOR = FOAM;
    } else if (cover < CORE_FROM) {
        COLOR = BODY;
    } else {
        COLOR = CORE;
    }
}
