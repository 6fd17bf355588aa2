// Draws a one-pixel outline of "outline_color" around the opaque part of a picture: the
// level designer's selection glow.
uniform vec4 outline_color;

void fragment() {
    float a = COLOR.a;
    float around = 0.0;
    around = max(around, texture(TEXTURE, UV + vec2(TEXTURE_PIXEL_SIZE.x, 0.0)).a);
    around = max(around, texture(TEXTURE, UV - vec2(TEXTURE_PIXEL_SIZE.x, 0.0)).a);
    around = max(around, texture(TEXTURE, UV + vec2(0.0, TEXTURE_PIXEL_SIZE.y)).a);
    around = max(around, texture(TEXTURE, UV - vec2(0.0, TEXTURE_PIXEL_SIZE.y)).a);
    if (a < 0.5 && around >= 0.5) COLOR = outline_color;
}
