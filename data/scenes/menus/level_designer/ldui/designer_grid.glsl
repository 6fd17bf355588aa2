// The level designer's background grid, drawn over one rectangle that covers the view:
// faint lines every 8 level pixels, stronger every 64 and on the axes, one level pixel wide
// whatever the zoom. "camera_position" is the level point at the view's top-left corner,
// "view_zoom" the level pixels per screen pixel; VERTEX is the fragment's screen pixel.
uniform vec2 camera_position;
uniform float view_zoom;

const float CELL = 8.0;
const float MAJOR = 64.0;
const vec4 MINOR_LINE = vec4(1.0, 1.0, 1.0, 0.10);
const vec4 MAJOR_LINE = vec4(1.0, 1.0, 1.0, 0.24);
const vec4 AXIS_LINE = vec4(0.85, 0.95, 1.0, 0.65);

// The line through one level column (or row) c, transparent between lines.
vec4 line_at(float c) {
    if (c == 0.0) return AXIS_LINE;
    if (mod(c, MAJOR) == 0.0) return MAJOR_LINE;
    if (mod(c, CELL) == 0.0) return MINOR_LINE;
    return vec4(0.0);
}

void fragment() {
    vec2 level = floor(camera_position + VERTEX * view_zoom);
    vec4 x = line_at(level.x);
    vec4 y = line_at(level.y);
    // Where two lines cross the stronger one shows.
    vec4 line = x.a >= y.a ? x : y;
    COLOR.rgb = mix(COLOR.rgb, line.rgb, line.a);
}
