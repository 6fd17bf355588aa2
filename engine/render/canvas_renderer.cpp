/*
 * Draws a scene tree by flattening it into a sorted list of items and turning that into batched
 * triangles. draw_tree makes a pass for each Viewport due an update, deepest first, and then one
 * for the main picture. Each pass goes through draw_view, which walks the nodes, sorts the items
 * found and has emit_item write them to the RenderList that is then given to the backend. The
 * layer, item, light and material lists are members refilled for each view, and items refer to
 * layers by index, so the walk must finish before anything is emitted.
 */
#include "engine/render/canvas_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/canvas_item.h"
#include "engine/core/canvas_layer.h"
#include "engine/core/object_db.h"
#include "engine/core/scene_tree.h"
#include "engine/core/texture.h"
#include "engine/render/camera_2d.h"
#include "engine/render/light_2d.h"
#include "engine/render/shader_material.h"
#include "engine/render/viewport.h"
#include "engine/render/viewport_texture.h"

namespace pello {

namespace {

constexpr const char* VIEWPORT_GROUP = "_viewports";

// The light passes: VERTEX is in view pixels; the two rows map it into the light texture.
constexpr const char* LIGHT_PRELUDE = R"(
uniform sampler2D light_texture;
uniform vec4 light_color;
uniform vec4 light_row0;
uniform vec4 light_row1;
vec4 light_sample() {
    vec3 p = vec3(VERTEX, 1.0);
    vec2 luv = vec2(dot(light_row0.xyz, p), dot(light_row1.xyz, p));
    if (luv.x < 0.0 || luv.y < 0.0 || luv.x > 1.0 || luv.y > 1.0) return vec4(0.0);
    return texture(light_texture, luv) * light_color;
}
)";
// Multiplies the item's own colour by the light; the pass's blend mode then adds the product to
// the picture or subtracts it.
const std::string LIGHT_ADD = std::string(LIGHT_PRELUDE) +
                              "void fragment() { vec4 l = light_sample(); COLOR = vec4(COLOR.rgb * l.rgb, COLOR.a * l.a); }\n";
// Puts the light's colour in place of the item's, keeping the item's alpha as the shape that is
// lit.
const std::string LIGHT_MIX = std::string(LIGHT_PRELUDE) +
                              "void fragment() { vec4 l = light_sample(); COLOR = vec4(l.rgb, COLOR.a * l.a); }\n";
// Leaves the colour alone and scales alpha, so outside the light texture, where the sample is
// zero, the item vanishes.
const std::string LIGHT_MASK = std::string(LIGHT_PRELUDE) +
                               "void fragment() { vec4 l = light_sample(); COLOR.a *= l.a; }\n";

enum BuiltinShader { SHADER_LIGHT_ADD = 1, SHADER_LIGHT_MIX = 2, SHADER_LIGHT_MASK = 3 };

// Packs three sort criteria into one integer: layer number in the top 16 bits, then the layer's
// order, then z in the low 32. Adding 32768 makes negative values compare correctly as unsigned:
// layer -1 becomes 32767 and sorts below layer 0 at 32768. The clamps keep one field from spilling
// into the next.
uint64_t sort_key(int layer_number, int layer_order, int z) {
    uint64_t number = uint64_t(std::clamp(layer_number, -32768, 32767) + 32768);
    uint64_t order = uint64_t(std::clamp(layer_order, 0, 65535));
    uint64_t zz = uint64_t(std::clamp(z, CanvasItem::Z_MIN, CanvasItem::Z_MAX) + 32768);
    return (number << 48) | (order << 32) | zz;
}

int view_depth(const Node* node) {
    int depth = 0;
    for (const Node* p = node->get_parent(); p; p = p->get_parent())
        if (object_cast<Viewport>(p)) ++depth;
    return depth;
}

// The overlap of two clips; a disabled clip is no limit.
ClipRect intersect(const ClipRect& a, const ClipRect& b) {
    if (!a.enabled) return b;
    if (!b.enabled) return a;
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Clips that do not overlap give width or height 0, not a negative size: spans 0 to 10 and 20
    // to 30 give x0 = 20, x1 = 10 and width 0. The result stays enabled, and emit_item drops the
    // item.
    return {true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

ShaderUniform uniform_vec4(const char* name, float a, float b, float c, float d) {
    ShaderUniform u;
    u.name = name;
    u.type = ShaderUniform::Type::vec4;
    u.value[0] = a;
    u.value[1] = b;
    u.value[2] = c;
    u.value[3] = d;
    return u;
}

}  // namespace

void CanvasRenderer::draw_tree(SceneTree& tree, RenderTargetHandle target, Vector2i size, Color clear_color, float time,
                               Vector2 view_size, real_t view_scale) {
    auto started = std::chrono::steady_clock::now();
    stats_ = {};

    std::vector<std::pair<int, Viewport*>> views;
    for (Node* n : tree.get_nodes_in_group(VIEWPORT_GROUP))
        if (auto* v = object_cast<Viewport>(n)) views.push_back({view_depth(v), v});
    // Deeper views come first, so that a nested view's picture is ready when the view around it
    // samples it. Views of equal depth keep their group order.
    std::stable_sort(views.begin(), views.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [depth, view] : views) {
        // A disabled view that has no target yet is still drawn once, which gives its texture a
        // picture to show.
        if (view->get_update_mode() == Viewport::UPDATE_DISABLED && view->render_target) continue;
        if (!view->render_target) view->render_target = backend_->render_target_create(view->get_size_i());
        else backend_->render_target_resize(view->render_target, view->get_size_i());
        view_list_.reset();
        view_list_.target = view->render_target;
        view_list_.size = view->get_size_i();
        view_list_.clear_color = view->has_transparent_background() ? Color(0, 0, 0, 0) : view->get_clear_color();
        view_list_.time = time;
        draw_view(view, &tree, view, view_list_);
        stats_.draw_calls += backend_->draw(view_list_);
        stats_.vertices += int(view_list_.vertices.size());
        ++stats_.render_targets;
        // Changed only after the draw, so a single requested update is followed by rest until the
        // mode is set again.
        if (view->get_update_mode() == Viewport::UPDATE_ONCE) view->set_update_mode(Viewport::UPDATE_DISABLED);
    }

    view_list_.reset();
    view_list_.target = target;
    view_list_.size = {std::max(size.x, 1), std::max(size.y, 1)};
    view_list_.clear_color = clear_color;
    view_list_.time = time;
    draw_view(tree.get_root(), &tree, nullptr, view_list_, view_size, view_scale);
    stats_.draw_calls += backend_->draw(view_list_);
    stats_.vertices += int(view_list_.vertices.size());
    stats_.texture_memory = backend_->texture_memory();
    stats_.vertex_memory = backend_->vertex_memory();
    stats_.cpu_time = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Builds the draw list of one view. `list` must be freshly reset, with its size set. A null
// `viewport` stands for the main view.
void CanvasRenderer::draw_view(Node* root, SceneTree* tree, const Viewport* viewport, RenderList& list,
                               Vector2 view_size, real_t view_scale) {
    tree_ = tree;
    layers_.clear();
    items_.clear();
    lights_.clear();
    // Holds indices into `list.uniform_sets`, so entries from the previous view would point into a
    // list that has been reset.
    material_sets_.clear();

    // Without a positive `view_size` the camera works with the target's own pixel size.
    Vector2 size = view_size.x > 0 && view_size.y > 0 ? view_size : list.size.to_vector2();
    picture_transform_ = Transform2D{{view_scale, 0}, {0, view_scale}, {0, 0}};
    if (Camera2D* camera = Camera2D::current_of(tree, viewport)) view_transform_ = camera->get_canvas_transform(size);
    else view_transform_ = viewport ? viewport->get_canvas_transform() : Transform2D();
    // The picture scale is applied after the camera, so camera limits and zoom stay in unscaled
    // view units.
    view_transform_ = picture_transform_ * view_transform_;
    // Entry 0 is the view's own canvas, with number 0. CanvasLayers are appended after it, so one
    // that also has number 0 draws above it, and negative numbers draw below.
    layers_.push_back({view_transform_, 0, 0});

    WalkState state;
    if (root)
        for (Node* child : root->get_children()) walk(child, state, root);

    std::vector<uint64_t> keys(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        const Layer& l = layers_[size_t(items_[i].layer)];
        keys[i] = sort_key(l.number, l.order, items_[i].z);
    }
    // Most of the work is skipped when tree order is already draw order. Otherwise the stable sort
    // keeps tree order among equal keys, which is what places children over their parents.
    if (!std::is_sorted(keys.begin(), keys.end())) {
        std::vector<uint32_t> order(items_.size());
        for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
        std::vector<Item> sorted;
        sorted.reserve(items_.size());
        for (uint32_t i : order) sorted.push_back(items_[i]);
        items_.swap(sorted);
    }

    BatchBuilder batches(list);
    for (const Item& item : items_) emit_item(item, batches);
}

void CanvasRenderer::walk(Node* node, const WalkState& state, const Node* root) {
    if (auto* item = object_cast<CanvasItem>(node)) {
        visit_item(item, state, root);
        return;
    }
    if (object_cast<Viewport>(node)) return;  // drawn in its own pass
    // Starts from a fresh state, so modulate, z and material are not inherited through a node that
    // is not a CanvasItem.
    WalkState next;
    next.layer = state.layer;
    next.clip = state.clip;  // a plain node cuts the transform chain, not the clip
    if (auto* layer = object_cast<CanvasLayer>(node)) {
        if (!layer->is_visible()) return;
        next.clip = ClipRect{};  // a layer is its own drawing space
        Layer l;
        l.number = layer->get_layer();
        // The position in `layers_` breaks ties: of two layers with the same number, the one later
        // in the tree draws on top.
        l.order = int(layers_.size());
        Transform2D t = layer->get_transform();
        if (layer->is_following_viewport()) {
            // Follows the camera, with its scroll scaled: slower layers look farther away.
            Transform2D follow = view_transform_;
            // Only the scroll is scaled, not the zoom: at scale 0.5 an origin of -200 becomes
            // -100, so the layer moves half as far as the canvas.
            follow.origin = follow.origin * layer->get_follow_viewport_scale();
            t = follow * t;
        } else {
            // Such a layer ignores the camera but still grows with the picture scale.
            t = picture_transform_ * t;
        }
        l.transform = t;
        next.layer = int(layers_.size());
        layers_.push_back(l);
    }
    for (Node* child : node->get_children()) walk(child, next, root);
}

void CanvasRenderer::visit_item(CanvasItem* item, const WalkState& state, const Node* root) {
    // Returning before the children are visited hides the whole branch, including lights in it.
    if (!item->is_visible()) return;
    Color modulate = state.in_item ? state.modulate * item->get_modulate() : item->get_modulate();
    // A top-level item is placed on its own, so it is not cut by the items above it either.
    ClipRect clip = item->is_set_as_top_level() ? ClipRect{} : state.clip;
    // Relative z adds up along the chain of items: index 3 under a parent at 2 gives 5.
    int z = item->is_z_relative() && state.in_item ? state.z + item->get_z_index() : item->get_z_index();
    const ShaderMaterial* material =
        item->get_use_parent_material() ? state.material : object_cast<ShaderMaterial>(item->get_material().get());
    WalkState child{modulate, material, z, state.layer, true, clip};
    // Set on the child state only: the item's own drawing is cut by the clips above it, not by its
    // own rectangle.
    if (item->is_clipping_children()) child.clip = intersect(clip, view_clip_rect(item, state.layer));

    if (auto* light = object_cast<Light2D>(item); light && light->is_enabled() && light->get_texture())
        lights_.push_back({light, state.layer});

    // Children flagged to draw behind are pushed before the item and the rest after it. Their z
    // still goes first in the sort, so this order decides only among equal z within a layer.
    const auto& children = item->get_children();
    for (Node* c : children)
        if (auto* ci = object_cast<CanvasItem>(c); ci && ci->is_draw_behind_parent()) walk(c, child, root);
    // Self modulate goes into this entry alone; `child` carries the plain modulate, so descendants
    // are not tinted by it.
    items_.push_back({item, modulate * item->get_self_modulate(), material, z, state.layer, uint32_t(items_.size()),
                      item->get_light_mask(), clip});
    for (Node* c : children) {
        auto* ci = object_cast<CanvasItem>(c);
        if (!ci || !ci->is_draw_behind_parent()) walk(c, child, root);
    }
}

ClipRect CanvasRenderer::view_clip_rect(const CanvasItem* item, int layer) const {
    Transform2D m = layers_[size_t(layer)].transform * item->get_global_transform();
    Rect2 r = m.xform(item->get_clip_rect());
    // Rounded to the nearest pixel edge: a pixel is kept when its centre is inside, the rule
    // the triangles themselves are drawn by.
    int x0 = int(std::lround(r.position.x)), y0 = int(std::lround(r.position.y));
    // Both edges are rounded, rather than the width, so neighbouring clips meet without gap or
    // overlap. A span from 10.4 to 15.6 becomes 10 to 16, width 6.
    int x1 = int(std::lround(r.position.x + r.size.x)), y1 = int(std::lround(r.position.y + r.size.y));
    return {true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Returns 0 when there is nothing to sample: no texture, or a ViewportTexture whose view cannot be
// resolved or has no target yet. `user` is the item that a ViewportTexture is resolved from, and
// is null for material parameters.
TextureHandle CanvasRenderer::texture_handle(const std::shared_ptr<Texture>& texture, const CanvasItem* user) {
    if (!texture) return 0;
    if (auto* vt = object_cast<ViewportTexture>(texture.get())) {
        Viewport* view = vt->resolve(user);
        return view && view->render_target ? backend_->render_target_texture(view->render_target) : 0;
    }
    return resources_->texture(texture);
}

// Returns the index of the material's uniform set in `list` and stores its shader in `shader`. The
// set is built on first use in a view and then shared, which lets items with the same material
// keep the same batch key. Without a usable shader it returns -1 and leaves `shader` at 0.
int CanvasRenderer::material_uniforms(const ShaderMaterial* material, RenderList& list, ShaderHandle& shader) {
    shader = resources_->shader(material->get_shader());
    if (!shader) return -1;
    for (auto& [m, index] : material_sets_)
        if (m == material) return index;
    std::vector<ShaderUniform> uniforms;
    for (const auto& [key, value] : material->get_shader_params()) {
        ShaderUniform u;
        u.name = key.as_string();
        switch (value.type()) {
            case Variant::BOOL:
            case Variant::INT:
            case Variant::REAL:
                u.type = ShaderUniform::Type::real;
                u.value[0] = float(value.as_real());
                break;
            case Variant::VECTOR2: {
                Vector2 v = value.as_vector2();
                u.type = ShaderUniform::Type::vec2;
                u.value[0] = float(v.x);
                u.value[1] = float(v.y);
                break;
            }
            case Variant::COLOR: {
                Color c = value.as_color();
                u = uniform_vec4("", c.r, c.g, c.b, c.a);
                // uniform_vec4 replaced the whole uniform, name included, so the name is set
                // again.
                u.name = key.as_string();
                break;
            }
            case Variant::OBJECT: {
                // The parameter holds an object id, so the texture may be gone by now. `continue`
                // then moves on to the next parameter, and no half-filled uniform is pushed.
                auto* texture = ObjectDB::get_as<Texture>(value.as_object_id());
                if (!texture) continue;
                auto owned = std::static_pointer_cast<Texture>(texture->weak_from_this().lock());
                if (!owned) continue;
                u.type = ShaderUniform::Type::texture;
                u.texture = texture_handle(owned, nullptr);
                break;
            }
            default: continue;  // strings, arrays...: nothing a shader can take
        }
        uniforms.push_back(std::move(u));
    }
    int index = int(list.uniform_sets.size());
    list.uniform_sets.push_back(std::move(uniforms));
    material_sets_.push_back({material, index});
    return index;
}

// Copies the scratch geometry of one item into the list under `key`; the lit path calls this once
// per pass.
void CanvasRenderer::append_scratch(BatchBuilder& batches, const BatchKey& key) {
    RenderList& list = batches.list();
    for (const Primitive& p : scratch_prims_) {
        float slot = batches.begin(p.texture, key);
        uint32_t base = uint32_t(list.vertices.size());
        for (uint32_t i = 0; i < p.vertex_count; ++i) {
            Vertex2D v = scratch_vertices_[p.first_vertex + i];
            // The slot is known only now, since each pass may land in a different batch.
            v.slot = slot;
            list.vertices.push_back(v);
        }
        for (uint32_t i = 0; i < p.index_count; ++i)
            list.indices.push_back(base + scratch_indices_[p.first_index + i] - p.first_vertex);
        batches.end();
    }
}

void CanvasRenderer::emit_item(const Item& item, BatchBuilder& batches) {
    if (item.clip.enabled && (item.clip.width == 0 || item.clip.height == 0)) return;  // wholly cut away
    const std::vector<DrawCommand>& commands = item.item->get_draw_commands();
    if (commands.empty()) return;
    RenderList& list = batches.list();
    const Transform2D m = layers_[size_t(item.layer)].transform * item.item->get_global_transform();
    const Color tint = item.color;

    BatchKey key;
    key.clip = item.clip;
    if (item.material) key.uniform_set = material_uniforms(item.material, list, key.shader);
    // If the shader is not available the item falls back to the default one, and clearing the set
    // lets it batch with plain items.
    if (!key.shader) key.uniform_set = -1;

    bool layer_has_lights = false;
    // A coarse test on layer and mask only. An item may take the lit path and still find no light
    // in range, in which case it is drawn once from scratch space.
    for (const LightRef& l : lights_)
        if (l.layer == item.layer && (l.light->get_item_cull_mask() & item.light_mask)) layer_has_lights = true;

    auto put = [&](std::vector<Vertex2D>& out, const DrawVertex& dv, float slot) {
        Vector2 p = m.xform(dv.position);
        out.push_back({float(p.x), float(p.y), float(dv.uv.x), float(dv.uv.y), dv.color.r * tint.r,
                       dv.color.g * tint.g, dv.color.b * tint.b, dv.color.a * tint.a, slot});
    };

    bool drew = false;
    if (!layer_has_lights) {
        for (const DrawCommand& cmd : commands) {
            if (cmd.indices.empty() || cmd.vertices.empty()) continue;
            float slot = batches.begin(texture_handle(cmd.texture, item.item), key);
            uint32_t base = uint32_t(list.vertices.size());
            for (const DrawVertex& dv : cmd.vertices) put(list.vertices, dv, slot);
            // An index past the end is held to the command's last vertex, so it cannot reach
            // another primitive's: with four vertices, 9 becomes 3.
            for (uint32_t idx : cmd.indices) list.indices.push_back(base + std::min<uint32_t>(idx, uint32_t(cmd.vertices.size() - 1)));
            batches.end();
            drew = true;
        }
        if (drew) ++stats_.draw_items;
        return;
    }

    // Lit path: build the item once in scratch space, then draw it once per pass.
    scratch_vertices_.clear();
    scratch_indices_.clear();
    scratch_prims_.clear();
    // Starts inside out, so the first vertex sets both corners.
    Vector2 lo{1e30, 1e30}, hi{-1e30, -1e30};
    for (const DrawCommand& cmd : commands) {
        if (cmd.indices.empty() || cmd.vertices.empty()) continue;
        Primitive p{texture_handle(cmd.texture, item.item), uint32_t(scratch_vertices_.size()),
                    uint32_t(cmd.vertices.size()), uint32_t(scratch_indices_.size()), uint32_t(cmd.indices.size())};
        for (const DrawVertex& dv : cmd.vertices) {
            put(scratch_vertices_, dv, 0);
            const Vertex2D& v = scratch_vertices_.back();
            lo = {std::min(lo.x, real_t(v.x)), std::min(lo.y, real_t(v.y))};
            hi = {std::max(hi.x, real_t(v.x)), std::max(hi.y, real_t(v.y))};
        }
        for (uint32_t idx : cmd.indices)
            scratch_indices_.push_back(p.first_vertex + std::min<uint32_t>(idx, p.vertex_count - 1));
        scratch_prims_.push_back(p);
    }
    if (scratch_prims_.empty()) return;
    Rect2 bounds{lo, hi - lo};

    struct Pass {
        BatchKey key;
    };
    std::vector<Pass> passes;
    bool masked = false;
    for (const LightRef& ref : lights_) {
        Light2D* light = ref.light;
        if (ref.layer != item.layer || !(light->get_item_cull_mask() & item.light_mask)) continue;
        if (item.z < light->get_z_range_min() || item.z > light->get_z_range_max()) continue;
        Vector2 tex_size = light->get_texture()->get_size();
        if (tex_size.x <= 0 || tex_size.y <= 0) continue;
        Transform2D to_view = layers_[size_t(ref.layer)].transform * light->get_texture_transform();
        Rect2 area = to_view.xform(Rect2({0, 0}, tex_size));
        bool touches = area.intersects(bounds, true);
        // A light that misses the item adds nothing and is skipped, but a mask that misses must
        // still run, because it hides the item.
        if (!touches && light->get_mode() != Light2D::MODE_MASK) continue;
        // One mask pass takes the place of the item's draw; a second would draw the item again.
        if (light->get_mode() == Light2D::MODE_MASK && masked) continue;

        // The inverse takes view pixels to light texture pixels, and dividing by the size gives 0
        // to 1. For a 200 pixel wide texture placed unrotated at x = 100, row 0 is (1/200, 0,
        // -0.5), so view x = 200 samples at 0.5.
        Transform2D inv = to_view.affine_inverse();
        float w = float(tex_size.x), h = float(tex_size.y);
        Color c = light->get_color();
        float e = float(light->get_energy());
        std::vector<ShaderUniform> uniforms;
        ShaderUniform tex;
        tex.name = "light_texture";
        tex.type = ShaderUniform::Type::texture;
        tex.texture = texture_handle(light->get_texture(), light);
        uniforms.push_back(tex);
        // Energy scales the colour but not alpha.
        uniforms.push_back(uniform_vec4("light_color", c.r * e, c.g * e, c.b * e, c.a));
        uniforms.push_back(uniform_vec4("light_row0", float(inv.x.x) / w, float(inv.y.x) / w, float(inv.origin.x) / w, 0));
        uniforms.push_back(uniform_vec4("light_row1", float(inv.x.y) / h, float(inv.y.y) / h, float(inv.origin.y) / h, 0));
        int set = int(list.uniform_sets.size());
        list.uniform_sets.push_back(std::move(uniforms));

        Pass pass;
        // Each light and item pair has its own set, so a light pass never shares a batch with
        // another light or item.
        pass.key.uniform_set = set;
        pass.key.clip = item.clip;
        switch (light->get_mode()) {
            case Light2D::MODE_ADD:
            case Light2D::MODE_SUB:
                pass.key.shader = resources_->builtin_shader(SHADER_LIGHT_ADD, "light (add)", LIGHT_ADD.c_str());
                pass.key.blend = light->get_mode() == Light2D::MODE_ADD ? BlendMode::add : BlendMode::sub;
                passes.push_back(pass);
                break;
            case Light2D::MODE_MIX:
                pass.key.shader = resources_->builtin_shader(SHADER_LIGHT_MIX, "light (mix)", LIGHT_MIX.c_str());
                passes.push_back(pass);
                break;
            case Light2D::MODE_MASK:
                // Replaces the item's own draw: it shows only through the mask.
                pass.key.shader = resources_->builtin_shader(SHADER_LIGHT_MASK, "light (mask)", LIGHT_MASK.c_str());
                // With `masked` left false, the item gets its ordinary draw below.
                if (!pass.key.shader) break;
                // Drawn at once, while other passes wait in `passes`, so the masked item lies
                // beneath its lights whatever their order.
                append_scratch(batches, pass.key);
                masked = true;
                break;
        }
    }
    // The unlit picture goes first under the item's own material; the light passes then blend over
    // it.
    if (!masked) append_scratch(batches, key);
    for (const Pass& pass : passes)
        if (pass.key.shader) append_scratch(batches, pass.key);
    // Counts the item once, however many passes it took.
    ++stats_.draw_items;
}

}  // namespace pello
