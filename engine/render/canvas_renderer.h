#pragma once
// CanvasRenderer: turns a tree's canvas items into RenderLists and hands them to a backend.
//
// One pass per view (the main view and every Viewport, innermost first):
//   1. Walk the view's subtree in tree order, skipping hidden items and nested views. Each
//      CanvasLayer opens a layer; an item's draw colour is the product of the modulates above
//      it (up to the first non-item) times its own and its self modulate; its z is relative
//      to its parent's unless told otherwise; children marked to show behind their parent
//      come before it. Lights are noted per layer.
//   2. Sort the items by layer (layer number, then tree order of the layers), then z, keeping
//      tree order among equals.
//      An item that clips its children gives everything below it (down to the next
//      CanvasLayer or top-level item) its clip rect on the view, cut by any clip above.
//   3. For each item, fetch its draw commands (running _draw when a redraw is queued), map
//      the vertices through the item's canvas transform and its layer's transform (the
//      camera's for the default layer), and append them through the BatchBuilder. Lights
//      that touch an item add a lit copy of it, or mask it.
// The default layer uses the view's current Camera2D, or the view's own canvas transform.

#include <memory>
#include <vector>

#include "engine/math/transform2d.h"
#include "engine/render/batch_builder.h"
#include "engine/render/render_list.h"
#include "engine/render/render_resources.h"
#include "engine/render/render_stats.h"

namespace pello {

class CanvasItem;
class CanvasLayer;
class Light2D;
class Node;
class SceneTree;
class ShaderMaterial;
class Viewport;

class CanvasRenderer {
public:
    CanvasRenderer(RenderBackend* backend, RenderResources* resources) : backend_(backend), resources_(resources) {}

    // Draws every Viewport of `tree`, then the main view into `target` of `size`. The main
    // view is laid out in `view_size` pixels (the target's size when zero), each drawn at
    // `view_scale` target pixels: a pixel-art picture smaller than the view it shows.
    void draw_tree(SceneTree& tree, RenderTargetHandle target, Vector2i size, Color clear_color, float time,
                   Vector2 view_size = {}, real_t view_scale = 1);
    // Draws one view: the subtree of `root` (nested Viewports excluded) into `list`'s target,
    // laid out in `view_size` (the list's size when zero) and scaled by `view_scale`.
    void draw_view(Node* root, SceneTree* tree, const Viewport* viewport, RenderList& list, Vector2 view_size = {},
                   real_t view_scale = 1);

    const RenderStats& stats() const { return stats_; }

private:
    struct Layer {
        Transform2D transform;  // layer space to view pixels
        int number = 0;
        int order = 0;
    };
    struct Item {
        CanvasItem* item;
        Color color;
        const ShaderMaterial* material;
        int z;
        int layer;  // index into layers_
        uint32_t order;
        int light_mask;
        ClipRect clip;  // where the item may draw; disabled for anywhere
    };
    struct LightRef {
        Light2D* light;
        int layer;
    };
    struct WalkState {
        Color modulate{1, 1, 1, 1};
        const ShaderMaterial* material = nullptr;
        int z = 0;
        int layer = 0;
        bool in_item = false;
        ClipRect clip;
    };
    struct Primitive {
        TextureHandle texture;
        uint32_t first_vertex, vertex_count, first_index, index_count;
    };

    void walk(Node* node, const WalkState& state, const Node* root);
    void visit_item(CanvasItem* item, const WalkState& state, const Node* root);
    ClipRect view_clip_rect(const CanvasItem* item, int layer) const;
    int material_uniforms(const ShaderMaterial* material, RenderList& list, ShaderHandle& shader);
    TextureHandle texture_handle(const std::shared_ptr<class Texture>& texture, const CanvasItem* user);
    void emit_item(const Item& item, BatchBuilder& batches);
    void append_scratch(BatchBuilder& batches, const BatchKey& key);

    RenderBackend* backend_;
    RenderResources* resources_;
    SceneTree* tree_ = nullptr;
    Transform2D picture_transform_;  // view pixels to target pixels
    Transform2D view_transform_;
    std::vector<Layer> layers_;
    std::vector<Item> items_;
    std::vector<LightRef> lights_;
    std::vector<Vertex2D> scratch_vertices_;
    std::vector<uint32_t> scratch_indices_;
    std::vector<Primitive> scratch_prims_;
    std::vector<std::pair<const ShaderMaterial*, int>> material_sets_;
    RenderList view_list_;
    RenderStats stats_;
};

}  // namespace pello
