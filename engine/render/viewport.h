#pragma once
// Viewport: a render-to-texture view. The CanvasItems below it are drawn into its own
// texture (not into the screen), with its own camera or canvas transform, before the screen
// is drawn; `get_texture()` hands out that picture for sprites and shader parameters.
//
// The renderer draws nested views innermost first, so a view may show another's output.
// Without a GPU the texture only has a size.

#include <memory>

#include "engine/core/node.h"
#include "engine/math/color.h"
#include "engine/math/transform2d.h"

namespace pello {

class ViewportTexture;

class Viewport : public Node {
    PELLO_CLASS(Viewport, Node)

public:
    enum UpdateMode : int {
        UPDATE_DISABLED = 0,  // keeps its last picture
        UPDATE_ONCE = 1,      // draws on the next frame, then behaves as disabled
        UPDATE_ALWAYS = 3,    // draws every frame
    };

    Viewport();
    ~Viewport() override;
    static void bind(ClassBinder<Viewport>& b);

    Vector2 get_size() const { return size_; }
    void set_size(Vector2 size);
    Vector2i get_size_i() const;
    bool has_transparent_background() const { return transparent_bg_; }
    void set_transparent_background(bool transparent) { transparent_bg_ = transparent; }
    Color get_clear_color() const { return clear_color_; }
    void set_clear_color(Color color) { clear_color_ = color; }
    UpdateMode get_update_mode() const { return update_mode_; }
    void set_update_mode(UpdateMode mode) { update_mode_ = mode; }

    // Used when no camera of this view is current: maps the view's canvas to its pixels.
    Transform2D get_canvas_transform() const { return canvas_transform_; }
    void set_canvas_transform(const Transform2D& t) { canvas_transform_ = t; }

    // The view's picture, shared by everyone who asks.
    std::shared_ptr<ViewportTexture> get_texture();

    // Nearest Viewport above `node`, or null for the tree's main view.
    static Viewport* of(const Node* node);

    // Renderer bookkeeping: the backend's target, 0 until first drawn.
    uint32_t render_target = 0;

protected:
    void _enter_tree() override;
    void _exit_tree() override;

private:
    Vector2 size_{640, 360};
    Color clear_color_{0, 0, 0, 1};
    Transform2D canvas_transform_;
    std::shared_ptr<ViewportTexture> texture_;
    UpdateMode update_mode_ = UPDATE_ALWAYS;
    bool transparent_bg_ = true;
};

}  // namespace pello
