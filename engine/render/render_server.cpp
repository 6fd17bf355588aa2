/*
 * Plans each frame's layout, has the canvas renderer draw the tree, and keeps the handles needed
 * to read the result back or free it later. Resources and canvas hold raw pointers to the backend,
 * so the three are replaced together in set_backend, which also releases the view targets. Window
 * questions go to the window control when one is set and to the headless fields otherwise. Time
 * advances in after_frame, not in draw_frame, so drawing twice in one step shows shaders the same
 * time.
 */
#include "engine/render/render_server.h"

#include "engine/core/object_db.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/render/camera_2d.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/viewport.h"

namespace pello {

namespace {
// Freed textures and views give their GPU memory back this often.
constexpr uint64_t COLLECT_EVERY_FRAMES = 120;
}

RenderServer::RenderServer() { set_backend(std::make_unique<NullRenderBackend>()); }

RenderServer::~RenderServer() {
    canvas_.reset();
    resources_.reset();
}

// The order matters: view targets and uploaded resources are freed through the old backend, so
// they must go before backend_ is reassigned. The canvas goes before the resources it points to.
// The release flag is kept in the server and handed to each new RenderResources, so it survives
// the swap.
void RenderServer::set_backend(std::unique_ptr<RenderBackend> backend) {
    release_view_targets();
    canvas_.reset();
    resources_.reset();
    backend_ = std::move(backend);
    resources_ = std::make_unique<RenderResources>(backend_.get());
    resources_->set_release_uploaded_images(release_uploaded_images_);
    canvas_ = std::make_unique<CanvasRenderer>(backend_.get(), resources_.get());
    last_target_ = 0;
}

void RenderServer::set_release_uploaded_images(bool on) {
    release_uploaded_images_ = on;
    resources_->set_release_uploaded_images(on);
}

void RenderServer::shutdown_backend() { set_backend(std::make_unique<NullRenderBackend>()); }

void RenderServer::release_view_targets() {
    // The views keep their handles; they belong to the backend about to go.
    if (SceneTree* tree = get_tree()) {
        for (Node* n : tree->get_nodes_in_group("_viewports"))
            if (auto* v = object_cast<Viewport>(n)) v->render_target = 0;
    }
    // The constructor gets here through set_backend before any backend exists.
    if (backend_) {
        for (auto& [target, owner] : view_targets_) backend_->render_target_free(target);
        if (picture_) backend_->render_target_free(picture_);
    }
    view_targets_.clear();
    picture_ = 0;
}

Vector2i RenderServer::get_window_size() const { return window_ ? window_->get_window_size() : headless_size_; }

// A size with a zero or negative side is ignored, leaving the current size in place.
void RenderServer::set_window_size(Vector2i size) {
    if (size.x <= 0 || size.y <= 0) return;
    if (window_) window_->set_window_size(size);
    else headless_size_ = size;
}

// Planned from the current window size on each call, not from presentation_, so it follows a
// resize before the next frame is drawn. The two position mappings and the scale below do the
// same.
Vector2i RenderServer::get_view_size() const { return PixelPresentation::plan(get_window_size(), pixel_base_).view; }

// Unlike the mappings used for positions, the plan for drawing also takes the current camera's
// horizontal zoom, or 0 when there is no camera.
PixelPresentation RenderServer::plan_presentation(Vector2i size) const {
    const Camera2D* camera = Camera2D::current_of(get_tree(), nullptr);
    return PixelPresentation::plan(size, pixel_base_, camera ? double(camera->get_zoom().x) : 0.0);
}

Vector2 RenderServer::window_to_view(Vector2 position) const {
    return PixelPresentation::plan(get_window_size(), pixel_base_).window_to_view(position);
}

Vector2 RenderServer::view_to_window(Vector2 position) const {
    return PixelPresentation::plan(get_window_size(), pixel_base_).view_to_window(position);
}

real_t RenderServer::window_to_view_scale() const {
    return real_t(PixelPresentation::plan(get_window_size(), pixel_base_).window_to_view_scale());
}

Vector2i RenderServer::get_screen_size() const {
    // A headless "screen" is the common desktop size, so window-size logic behaves as on a PC.
    return window_ ? window_->get_screen_size() : Vector2i{1920, 1080};
}

bool RenderServer::is_fullscreen() const { return window_ ? window_->is_fullscreen() : headless_fullscreen_; }

void RenderServer::set_fullscreen(bool on) {
    if (window_) window_->set_fullscreen(on);
    else headless_fullscreen_ = on;
}

bool RenderServer::is_window_minimized() const { return window_ && window_->is_minimized(); }

bool RenderServer::has_vsync() const { return window_ ? window_->has_vsync() : headless_vsync_; }

void RenderServer::set_vsync(bool on) {
    if (window_) window_->set_vsync(on);
    else headless_vsync_ = on;
}

void RenderServer::draw_frame(RenderTargetHandle target, Vector2i size) {
    SceneTree* tree = get_tree();
    if (!tree) return;
    // Runs before the size and the layout are worked out, so a window size changed by the hook
    // already counts for this frame.
    if (before_draw_hook) before_draw_hook();
    if (size.x <= 0 || size.y <= 0) size = get_window_size();
    presentation_ = plan_presentation(size);
    if (presentation_.direct) {
        canvas_->draw_tree(*tree, target, size, clear_color_, float(time_));
    } else {
        // The off-screen picture is created on the first indirect frame and then kept, being
        // resized to the plan each time. It is freed when the backend is replaced.
        if (!picture_)
            picture_ = backend_->render_target_create(presentation_.picture);
        else
            backend_->render_target_resize(picture_, presentation_.picture);
        canvas_->draw_tree(*tree, picture_, presentation_.picture, clear_color_, float(time_),
                           presentation_.view.to_vector2(), real_t(presentation_.view_to_picture()));
        // Copies the finished picture into the real target at the planned placement, so read_frame
        // reads `target` in both branches.
        backend_->present(picture_, target, size, presentation_.placement);
    }
    last_target_ = target;
    last_size_ = size;
    // Recorded after drawing, so targets given to views during the draw are included. The instance
    // id is stored instead of a pointer because the view may be freed before the next sweep.
    for (Node* n : tree->get_nodes_in_group("_viewports"))
        if (auto* v = object_cast<Viewport>(n); v && v->render_target)
            view_targets_[v->render_target] = v->get_instance_id();
    // The counter is raised first, so the sweeps fall on frames 120, 240 and so on.
    if (++frames_drawn_ % COLLECT_EVERY_FRAMES == 0) {
        resources_->collect();
        for (auto it = view_targets_.begin(); it != view_targets_.end();) {
            // The id no longer resolves, so the view is gone and its target has no other owner to
            // free it.
            if (!ObjectDB::get(it->second)) {
                backend_->render_target_free(it->first);
                it = view_targets_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// `out` is assigned only on success; on failure it is left as it was and `error` says why.
bool RenderServer::read_frame(Image& out, std::string& error) {
    if (!backend_->has_gpu()) {
        error = "no picture to read: the renderer has no GPU (headless null backend)";
        return false;
    }
    if (last_size_.x <= 0 || last_size_.y <= 0) {
        error = "no frame has been drawn yet";
        return false;
    }
    Image image(last_size_.x, last_size_.y);
    std::vector<uint8_t> pixels;
    // The length check keeps the image's buffer in step with its width and height, since the
    // buffer is replaced whole below.
    if (!backend_->read_pixels(last_target_, last_size_, pixels) || pixels.size() != image.get_data().size()) {
        error = "reading the frame back from the GPU failed";
        return false;
    }
    image.get_data() = std::move(pixels);
    out = std::move(image);
    return true;
}

void RenderServer::after_frame(double delta) { time_ += delta; }

}  // namespace pello
