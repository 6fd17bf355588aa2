#pragma once
// CanvasItem: a node that is drawn in 2D.
//
// Drawing is recorded, not immediate: update() marks the item, and the next time the
// renderer asks for get_draw_commands() the old commands are dropped and _draw() records new
// ones with the draw_* calls (which only work inside _draw). Items start out marked, and
// entering the tree or changing visibility marks them again.
//
// Transforms: an item's canvas (global) transform is its parent item's times its own; a
// parent that is not a CanvasItem (a plain Node, a CanvasLayer) starts a new chain, as does
// set_as_top_level. The global transform is cached and the cache is dropped down the subtree
// when any transform above changes. Items that set_notify_transform(true) (physics bodies,
// areas) then receive NOTIFICATION_TRANSFORM_CHANGED.
//
// Visibility, modulate and z: an item shows when it and every CanvasItem above it (up to the
// first non-item) are visible. Colour is modulate of every item above times its own modulate
// times self_modulate (self_modulate does not reach children). z_index is relative to the
// parent's effective z unless z_as_relative is off.
//
// Clipping: an item that clips its children has everything below it (not its own drawing)
// cut to its clip rect, which the renderer maps to the screen as a scissor rectangle (the
// bounding box when rotated); nested clips intersect. A CanvasLayer or a top-level item
// starts afresh, so a popup is never cut by the list that opened it.

#include <memory>
#include <vector>

#include "engine/core/draw_command.h"
#include "engine/core/node.h"
#include "engine/math/color.h"
#include "engine/math/rect2.h"
#include "engine/math/transform2d.h"

namespace pello {

class CanvasLayer;
class Resource;
class Texture;

class CanvasItem : public Node {
    PELLO_CLASS(CanvasItem, Node)

public:
    enum : int {
        NOTIFICATION_TRANSFORM_CHANGED = 2000,
        NOTIFICATION_DRAW = 30,
        NOTIFICATION_VISIBILITY_CHANGED = 43,
    };
    // Bounds of z_index: the renderer sorts within this range.
    static constexpr int Z_MIN = -4096;
    static constexpr int Z_MAX = 4096;

    CanvasItem();
    ~CanvasItem() override;

    static void bind(ClassBinder<CanvasItem>& b);

    // --- Visibility ---
    bool is_visible() const { return visible_; }
    void set_visible(bool visible);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Visible, in a tree, and every CanvasItem above (up to the first non-item) visible.
    bool is_visible_in_tree() const;

    // --- Colour ---
    Color get_modulate() const { return modulate_; }
    void set_modulate(Color c);
    Color get_self_modulate() const { return self_modulate_; }
    void set_self_modulate(Color c);
    // Modulate of this item and every item above it, times self_modulate.
    Color get_global_modulate() const;

    // --- Z order ---
    int get_z_index() const { return z_index_; }
    // Clamped to Z_MIN..Z_MAX.
    void set_z_index(int z);
    bool is_z_relative() const { return z_as_relative_; }
    void set_z_as_relative(bool relative) { z_as_relative_ = relative; }
    // The z the renderer sorts by: z_index plus the parents' while relative.
    int get_effective_z_index() const;
    bool is_draw_behind_parent() const { return show_behind_parent_; }
    void set_draw_behind_parent(bool behind) { show_behind_parent_ = behind; }

    // --- Lights and material ---
    int get_light_mask() const { return light_mask_; }
    void set_light_mask(int mask) { light_mask_ = mask; }
    // Interpreted by the renderer (a shader material); null for the default.
    const std::shared_ptr<Resource>& get_material() const { return material_; }
    void set_material(std::shared_ptr<Resource> material) { material_ = std::move(material); }
    bool get_use_parent_material() const { return use_parent_material_; }
    void set_use_parent_material(bool use) { use_parent_material_ = use; }

    // --- Clipping ---
    bool is_clipping_children() const { return clip_children_; }
    void set_clip_children(bool clip);
    // The area children are cut to, in this item's space. Controls answer with their own
    // rectangle; other items use the one set here.
    virtual Rect2 get_clip_rect() const { return clip_rect_; }
    void set_clip_rect(const Rect2& rect);

    // --- Transforms ---
    // Local transform relative to the parent item (identity for a plain CanvasItem).
    virtual Transform2D get_transform() const { return Transform2D(); }
    // Transform from this item's space to the canvas (its layer's space).
    Transform2D get_global_transform() const;
    // Cuts the transform chain here: the global transform is the local one.
    void set_as_top_level(bool top_level);
    bool is_set_as_top_level() const { return top_level_; }
    void set_notify_transform(bool notify) { notify_transform_ = notify; }
    bool is_transform_notification_enabled() const { return notify_transform_; }
    // Nearest CanvasLayer above, or null for the default layer.
    CanvasLayer* get_canvas_layer() const;
    // Nearest CanvasItem parent, or null where the chain starts.
    CanvasItem* get_parent_item() const;

    // --- Drawing ---
    // Asks for _draw to run again before the next time the item is drawn.
    void update();
    bool is_redraw_queued() const { return redraw_queued_; }
    // The recorded commands, re-recorded first when a redraw is queued.
    const std::vector<DrawCommand>& get_draw_commands();

    void draw_line(Vector2 from, Vector2 to, Color color, real_t width = 1);
    // Connected segments through `points`.
    void draw_polyline(const std::vector<Vector2>& points, Color color, real_t width = 1);
    void draw_rect(const Rect2& rect, Color color, bool filled = true, real_t width = 1);
    void draw_circle(Vector2 center, real_t radius, Color color);
    // Filled polygon (either winding, concave allowed). `colors` has one colour for all
    // points or one per point; `uvs` is empty or one per point.
    void draw_polygon(const std::vector<Vector2>& points, const std::vector<Color>& colors,
                      const std::vector<Vector2>& uvs = {}, std::shared_ptr<Texture> texture = nullptr);
    void draw_colored_polygon(const std::vector<Vector2>& points, Color color, const std::vector<Vector2>& uvs = {},
                              std::shared_ptr<Texture> texture = nullptr);
    // The whole texture with its top-left corner at `position`.
    void draw_texture(const std::shared_ptr<Texture>& texture, Vector2 position, Color modulate = Color());
    // The texture stretched over `rect` (or repeated, with `tile`, at its own size).
    void draw_texture_rect(const std::shared_ptr<Texture>& texture, const Rect2& rect, bool tile = false,
                           Color modulate = Color());
    // The part `src` (texture pixels) of the texture stretched over `dest`.
    void draw_texture_rect_region(const std::shared_ptr<Texture>& texture, const Rect2& dest, const Rect2& src,
                                  Color modulate = Color());
    // Transform applied to everything drawn after it in this _draw.
    void draw_set_transform(Vector2 position, real_t rotation = 0, Vector2 scale = Vector2(1, 1));
    void draw_set_transform_matrix(const Transform2D& transform);
    // Appends an already triangulated command (local positions; the draw transform applies).
    void draw_command(DrawCommand command);

protected:
    // Records the item's drawing with the draw_* calls.
    virtual void _draw() {}
    // Drops the cached global transform here and below, notifying where asked.
    void invalidate_global_transform();
    void _engine_notification(int what) override;

private:
    bool check_drawing(const char* where);
    DrawVertex vertex(Vector2 p, Color c, Vector2 uv = Vector2()) const;
    void add_quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color);

    std::vector<DrawCommand> commands_;
    std::shared_ptr<Resource> material_;
    Transform2D draw_transform_;
    Rect2 clip_rect_;
    mutable Transform2D global_transform_;
    Color modulate_;
    Color self_modulate_;
    int z_index_ = 0;
    int light_mask_ = 1;
    bool visible_ = true;
    bool z_as_relative_ = true;
    bool show_behind_parent_ = false;
    bool use_parent_material_ = false;
    bool top_level_ = false;
    bool clip_children_ = false;
    bool notify_transform_ = false;
    bool redraw_queued_ = true;
    bool drawing_ = false;
    mutable bool global_valid_ = false;
};

}  // namespace pello
