/*
 * Makes the renderer's types known to the class registry and ties two file suffixes to the static
 * functions that load them. register_render_types does both, ending with a call to
 * register_render_loaders on the cache from ResourceCache::get().
 */
#include "engine/render/register_render_types.h"

#include "engine/core/class_db.h"
#include "engine/core/resource_cache.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/camera_2d.h"
#include "engine/render/color_rect.h"
#include "engine/render/cpu_particles_2d.h"
#include "engine/render/gradient.h"
#include "engine/render/light_2d.h"
#include "engine/render/line_2d.h"
#include "engine/render/nine_patch_rect.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/shader.h"
#include "engine/render/shader_material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frames.h"
#include "engine/render/texture_rect.h"
#include "engine/render/viewport.h"
#include "engine/render/viewport_texture.h"

namespace pello {

// Takes the cache as a parameter and touches no class registration, so it can be run alone on a
// separate cache.
void register_render_loaders(ResourceCache& cache) {
    cache.register_loader(".frames", &SpriteFrames::load);
    cache.register_loader(".glsl", &Shader::load);
}

// Each type needs its own line here and its header above; a new render type is not picked up by
// itself.
void register_render_types() {
    ClassDB::register_class<Sprite>();
    ClassDB::register_class<AnimatedSprite>();
    ClassDB::register_class<SpriteFrames>();
    ClassDB::register_class<Polygon2D>();
    ClassDB::register_class<Line2D>();
    ClassDB::register_class<ColorRect>();
    ClassDB::register_class<TextureRect>();
    ClassDB::register_class<NinePatchRect>();
    ClassDB::register_class<Camera2D>();
    ClassDB::register_class<Viewport>();
    ClassDB::register_class<ViewportTexture>();
    ClassDB::register_class<Shader>();
    ClassDB::register_class<ShaderMaterial>();
    ClassDB::register_class<Light2D>();
    ClassDB::register_class<CPUParticles2D>();
    ClassDB::register_class<Gradient>();
    register_render_loaders(ResourceCache::get());
}

}  // namespace pello
