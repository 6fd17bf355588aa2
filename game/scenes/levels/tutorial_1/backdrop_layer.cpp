#include "game/scenes/levels/tutorial_1/backdrop_layer.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/object_db.h"
#include "engine/core/scene_tree.h"
#include "engine/core/texture.h"
#include "engine/render/canvas_draw.h"
#include "engine/render/render_server.h"
#include "engine/render/sprite_frames.h"
#include "game/classes/global/singleton.h"
#include "game/classes/misc/character_sprite_sheet.h"

namespace pello {

void BackdropLayer::bind(ClassBinder<BackdropLayer>& b) {
    b.property("texture", &BackdropLayer::get_texture, &BackdropLayer::set_texture)
        .property("frames_path", &BackdropLayer::get_frames_path, &BackdropLayer::set_frames_path)
        .field("anchor_left", &BackdropLayer::anchor_left)
        .field("anchor_top", &BackdropLayer::anchor_top)
        .field("anchor_right", &BackdropLayer::anchor_right)
        .field("anchor_bottom", &BackdropLayer::anchor_bottom)
        .field("margin_left", &BackdropLayer::margin_left)
        .field("margin_top", &BackdropLayer::margin_top)
        .field("margin_right", &BackdropLayer::margin_right)
        .field("margin_bottom", &BackdropLayer::margin_bottom)
        .field("pivot_offset", &BackdropLayer::pivot_offset)
        .field("fill_below", &BackdropLayer::fill_below);
}

void BackdropLayer::set_texture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    update();
}

void BackdropLayer::set_frames_path(const std::string& path) {
    frames_path_ = path;
    if (path.empty()) return;
    std::string error;
    std::shared_ptr<SpriteFrames> frames = CharacterSpriteSheet::load(path, &error);
    if (!frames) {
        log_error("BackdropLayer " + get_name() + ": " + error);
        return;
    }
    const std::vector<std::string> names = frames->get_animation_names();
    std::shared_ptr<Texture> picture =
        names.empty() ? nullptr : CharacterSpriteSheet::frame_texture(*frames, names.front(), 0);
    if (!picture) {
        log_error("BackdropLayer " + get_name() + ": " + path + " has no frame to show");
        return;
    }
    set_texture(std::move(picture));
}

double BackdropLayer::texture_width() const { return texture_ ? texture_->get_width() : 0; }

Vector2 BackdropLayer::window_size() const {
    SceneTree* tree = get_tree();
    if (!tree) return Vector2(Singleton::DEFAULT_SIZE.x, Singleton::DEFAULT_SIZE.y);
    return tree->service<RenderServer>().get_view_size().to_vector2();
}

int BackdropLayer::screen_scale() const { return Singleton::screen_scale_for(window_size(), 1); }

Node2D* BackdropLayer::find_camera() {
    if (auto* camera = ObjectDB::get_as<Node2D>(camera_)) return camera;
    SceneTree* tree = get_tree();
    Node* main = tree ? tree->get_root()->get_node_or_null("Main") : nullptr;
    auto* camera = main ? object_cast<Node2D>(main->find_node("Camera")) : nullptr;
    camera_ = camera ? camera->get_instance_id() : ObjectId();
    return camera;
}

void BackdropLayer::layout(Vector2 window) {
    const Vector2 start(anchor_left * window.x + margin_left, anchor_top * window.y + margin_top);
    const Vector2 end(anchor_right * window.x + margin_right, anchor_bottom * window.y + margin_bottom);
    const Vector2 size(std::max(end.x - start.x, 0.0), std::max(end.y - start.y, 0.0));
    rect_position_ = start;
    const Vector2 s = get_scale();
    set_position(start + pivot_offset - Vector2(pivot_offset.x * s.x, pivot_offset.y * s.y));
    if (size != rect_size_) {
        rect_size_ = size;
        update();
    }
}

void BackdropLayer::_process(double delta) {
    _backdrop_step(60 * delta);
    layout(window_size());
}

void BackdropLayer::_draw() {
    if (!texture_) return;
    const double w = texture_->get_width(), h = texture_->get_height();
    if (w <= 0 || h <= 0 || rect_size_.x <= 0 || rect_size_.y <= 0) return;
    const double shown = std::min(h, rect_size_.y);
    for (double x = 0; x < rect_size_.x; x += w) {
        const double cut = std::min(w, rect_size_.x - x);
        CanvasDraw::textured_quad(*this, texture_, Rect2(x, 0, cut, shown), Rect2(0, 0, cut, shown), Color());
        if (fill_below && rect_size_.y > h) {
            CanvasDraw::textured_quad(*this, texture_, Rect2(x, h, cut, rect_size_.y - h), Rect2(0, h - 1, cut, 1),
                                      Color());
        }
    }
}

}  // namespace pello
