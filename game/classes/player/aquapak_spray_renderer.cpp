/*
 * Sets up and drives the sprite that shows the off-screen spray view. `_ready` settles which view
 * and renderer the level keeps, `refresh` sizes the view and the picture and hands the view's
 * texture to the material, and `follow_view` runs each frame to copy the main canvas transform and
 * undo it on the sprite. The `last_` fields, written by `refresh`, are how `follow_view` notices a
 * new size or scale. The view is held by id and looked up at each use, so it may be null.
 */
#include "game/classes/player/aquapak_spray_renderer.h"

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/object_db.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_tree.h"
#include "engine/core/texture.h"
#include "engine/platform/state_hash.h"
#include "engine/render/camera_2d.h"
#include "engine/render/render_server.h"
#include "engine/render/shader.h"
#include "engine/render/shader_material.h"
#include "engine/render/viewport.h"
#include "engine/render/viewport_texture.h"

namespace pello {

namespace {
constexpr const char* LEVEL_ROOT = "Main";
constexpr const char* PARTICLES_NAME = "SprayParticles";
// Marks on the level root naming its spray view and renderer.
constexpr const char* VIEW_MARK = "spray_view";
constexpr const char* RENDERER_MARK = "spray_renderer";
}  // namespace

AquapakSprayRenderer::AquapakSprayRenderer() = default;
AquapakSprayRenderer::~AquapakSprayRenderer() = default;

void AquapakSprayRenderer::bind(ClassBinder<AquapakSprayRenderer>& b) {
    b.method("refresh", &AquapakSprayRenderer::refresh);
}

Viewport* AquapakSprayRenderer::get_view() const { return ObjectDB::get_as<Viewport>(view_); }

// The nearest ancestor named `Main` wins; without one the current scene serves, and outside a tree
// the result is null.
Node* AquapakSprayRenderer::level_root() const {
    for (Node* n = get_parent(); n; n = n->get_parent()) {
        if (n->get_name() == LEVEL_ROOT) return n;
    }
    return get_tree() ? get_tree()->get_current_scene() : nullptr;
}

Vector2 AquapakSprayRenderer::window_size() const {
    SceneTree* tree = get_tree();
    if (!tree) return Vector2(RenderServer::DEFAULT_WINDOW_SIZE.x, RenderServer::DEFAULT_WINDOW_SIZE.y);
    Vector2i size = tree->service<RenderServer>().get_view_size();
    return Vector2(size.x, size.y);
}

Transform2D AquapakSprayRenderer::main_canvas_transform() const {
    Camera2D* camera = Camera2D::current_of(get_tree(), nullptr);
    return camera ? camera->get_canvas_transform(window_size()) : Transform2D();
}

void AquapakSprayRenderer::_ready() {
    // It is sized to the window: view state, not the run's.
    add_to_group(VIEW_STATE_GROUP);
    // Placed in canvas coordinates wherever it sits in the tree.
    set_as_top_level(true);
    // Comes before every `refresh` below, since `refresh` passes on the view's texture only when
    // `material_` is already set.
    make_material();

    Node* player = get_parent();
    auto* own_view = player ? object_cast<Viewport>(player->get_node_or_null(VIEW_NAME)) : nullptr;
    Node* main = level_root();
    if (!main) {
        // With no level root nothing can be shared: the player keeps its own view and this sprite
        // stays under it.
        if (own_view) view_ = own_view->get_instance_id();
        refresh();
        return;
    }

    // The moves wait for the end of the frame, so players entering together find the level's
    // view and renderer through the marks on Main rather than among its children.
    auto* shared = object_cast<Viewport>(main->get_meta(VIEW_MARK).as_object());
    if (!shared) shared = object_cast<Viewport>(main->get_node_or_null(VIEW_NAME));
    // The lookup can also find the player's own view; that one counts as the level's first and
    // takes the branch below.
    if (shared && shared != own_view) {
        if (own_view) {
            // The particles are children of the view, so they are moved out before it is freed and
            // would go with it otherwise.
            if (Node* particles = own_view->get_node_or_null(PARTICLES_NAME)) particles->reparent(shared);
            own_view->queue_free();
        }
        view_ = shared->get_instance_id();
    } else if (own_view) {
        own_view->reparent(main);
        view_ = own_view->get_instance_id();
        main->set_meta(VIEW_MARK, Variant(static_cast<const Object*>(own_view)));
    }

    Node* installed = object_cast<Node>(main->get_meta(RENDERER_MARK).as_object());
    if (!installed) installed = main->get_node_or_null(INSTALLED_NAME);
    if (installed && installed != this) {
        queue_free();
        return;
    }
    main->set_meta(RENDERER_MARK, Variant(static_cast<const Object*>(this)));
    refresh();
    set_name(INSTALLED_NAME);
    reparent(main);
}

// A ShaderMaterial already set on the sprite is used as it is, with its own shader. Otherwise one
// is made, and a failed load is logged and leaves it without a shader.
void AquapakSprayRenderer::make_material() {
    if (auto given = std::dynamic_pointer_cast<ShaderMaterial>(get_material())) {
        material_ = given;
        return;
    }
    material_ = std::make_shared<ShaderMaterial>();
    std::string error;
    auto shader = ResourceCache::get().load_as<Shader>(SPRAY_SHADER, &error);
    if (!shader) log_error("AquapakSprayRenderer '" + get_name() + "': " + error + "; the spray is drawn plain");
    material_->set_shader(shader);
    set_material(material_);
}

void AquapakSprayRenderer::refresh() {
    const Vector2 size = window_size();
    Viewport* view = get_view();
    if (view) view->set_size(size);
    set_texture(Texture::from_image(std::make_shared<Image>(int(size.x), int(size.y))));
    if (material_ && view) {
        material_->set_shader_param("viewport_texture", Variant(static_cast<const Object*>(view->get_texture().get())));
    }
    last_window_size_ = size;
    last_scale_ = main_canvas_transform().get_scale();
}

void AquapakSprayRenderer::_process(double) { follow_view(); }

void AquapakSprayRenderer::follow_view() {
    const Transform2D canvas = main_canvas_transform();
    const Vector2 scale = canvas.get_scale();
    if (scale != last_scale_ || window_size() != last_window_size_) refresh();
    if (Viewport* view = get_view()) view->set_canvas_transform(canvas);
    // A zero scale has no inverse, so the sprite keeps its last placement for this frame.
    if (scale.x == 0 || scale.y == 0) return;
    const Vector2 inverse(1 / scale.x, 1 / scale.y);
    set_scale(inverse);
    // The world point at the middle of the window. With a 640 by 360 window, scale 2 and origin
    // (-100, -40) it is ((320 + 100) / 2, (180 + 40) / 2) = (210, 110), and the sprite is drawn at
    // scale 0.5.
    set_position((last_window_size_ / 2 - canvas.origin) * inverse);
    if (material_) {
        Camera2D* camera = Camera2D::current_of(get_tree(), nullptr);
        // Without a camera the zoom counts as 1, so the shader gets ZOOM_FACTOR itself.
        const double zoom = camera ? camera->get_zoom().x : 1.0;
        material_->set_shader_param("zoom", zoom * ZOOM_FACTOR);
    }
}

}  // namespace pello
