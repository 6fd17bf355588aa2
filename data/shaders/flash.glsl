// Brightens a picture toward white by "flash_factor" (0 = as drawn, 1 = white), keeping its
// alpha: the coin counter's pickup flash.
uniform float flash_factor;

void fragment() {
    COLOR.rgb = mix(COLOR.rgb, vec3(1.0), clamp(flash_factor, 0.0, 1.0));
}
