/*
 * Keeps an edited item's picture, click box and stored values in step. Values go through
 * set_property, which shows and then stores them; mouse following, putting down and copying use
 * the same path. The ghost flag decides the rest: _enter_tree and _process pull a ghost to the
 * mouse, and _input ends that state. The designer is looked up at each use, and without one a
 * ghost stays where it is and ignores input.
 */
#include "game/classes/ld_item/ld_item.h"

#include <cmath>
#include <numbers>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_tree.h"
#include "engine/core/texture.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/rectangle_shape_2d.h"
#include "engine/render/shader.h"
#include "engine/render/shader_material.h"
#include "game/classes/ld_item/item_placer.h"

namespace pello {

namespace {

// Click box of an item without a texture, so it can still be found and deleted.
constexpr real_t EMPTY_HALF_SIZE = 8;

// The input map is reached through the tree, so a node outside one matches no action.
bool event_is(const Node& node, const InputEvent& event, std::string_view action) {
    SceneTree* tree = node.get_tree();
    return tree && tree->get_input().get_input_map().event_is_action(event, action);
}

}  // namespace

LdItem::LdItem() {
    // The item and the collision shape share this box, which lets fit_click_area resize it later
    // without searching for the child.
    click_box_ = std::make_shared<RectangleShape2D>();
    click_box_->set_extents(Vector2(EMPTY_HALF_SIZE, EMPTY_HALF_SIZE));
    auto area = std::make_unique<Area2D>();
    area->set_name("ClickArea");
    area->set_collision_layer(CLICK_LAYER);
    area->set_collision_mask(0);
    area->set_monitoring(false);
    auto shape = std::make_unique<CollisionShape2D>();
    shape->set_name("Shape");
    shape->set_shape(click_box_);
    area->add_child(std::move(shape));
    click_area_ = add_child(std::move(area));
}

LdItem::~LdItem() = default;

void LdItem::bind(ClassBinder<LdItem>& b) {
    b.field("item_id", &LdItem::item_id)
        .field("properties", &LdItem::properties)
        .field("ghost", &LdItem::ghost)
        .field("glow_factor", &LdItem::glow_factor)
        .field("pulse", &LdItem::pulse)
        .method("set_glowing", &LdItem::set_glowing)
        .method("set_property",
                [](LdItem& item, std::string label, Variant value) { item.set_property(label, std::move(value)); })
        .method("update_visual_property", &LdItem::update_visual_property);
}

ItemPlacer* LdItem::designer() const { return ItemPlacer::of(*this); }

void LdItem::set_property(const std::string& label, Variant value) {
    // Showing comes first because the next line moves the value into the map and leaves nothing
    // dependable to read.
    update_visual_property(label, value);
    properties.set(Variant(label), std::move(value));
}

// A label without a branch here has no visible effect; set_property still stores it.
void LdItem::update_visual_property(const std::string& label, const Variant& value) {
    if (label == "Disabled") {
        disabled_look_ = value.as_bool();
        // Dimming halves red, green and blue in modulate and keeps its alpha. The ghost's half
        // opacity is in self_modulate, so neither setting overwrites the other.
        float f = disabled_look_ ? 0.5f : 1.0f;
        Color c = get_modulate();
        set_modulate(Color(f, f, f, c.a));
    } else if (label == "Scale") {
        set_scale(value.as_vector2());
    } else if (label == "Position") {
        set_position(value.as_vector2());
    } else if (label == "Rotation") {
        set_rotation_degrees(static_cast<real_t>(value.as_real()));
    } else if (label == "Mirror") {
        set_flip_h(value.as_bool());
    }
}

void LdItem::set_placed_texture(const std::string& path) {
    // The path is kept even if loading fails, so make_copy hands the same path on to the copy.
    texture_path_ = path;
    if (path.empty()) {
        set_texture(nullptr);
    } else {
        std::string error;
        auto texture = ResourceCache::get().load_as<Texture>(path, &error);
        if (!texture) log_error("LdItem::set_placed_texture: " + error);
        set_texture(texture);
    }
    fit_click_area();
}

void LdItem::fit_click_area() {
    const auto& texture = get_texture();
    if (texture && texture->get_width() > 0 && texture->get_height() > 0) {
        // Extents are half sizes: a 32 by 48 texture gives (16, 24).
        click_box_->set_extents(Vector2(real_t(texture->get_width()) / 2, real_t(texture->get_height()) / 2));
    } else {
        click_box_->set_extents(Vector2(EMPTY_HALF_SIZE, EMPTY_HALF_SIZE));
    }
    // The box is shared, so its owner must re-read it.
    click_area_->update_shapes();
}

void LdItem::set_glowing(bool should_glow) {
    glowing_ = should_glow;
    if (!should_glow) {
        // Only the sprite lets go of the material; glow_material_ keeps it, so switching the glow
        // on again needs no new one.
        set_material(nullptr);
        return;
    }
    if (!glow_material_) {
        glow_material_ = std::make_shared<ShaderMaterial>();
        std::string error;
        auto shader = ResourceCache::get().load_as<Shader>(GLOW_SHADER, &error);
        if (!shader) log_error("LdItem::set_glowing: " + error);
        glow_material_->set_shader(shader);
    }
    set_material(glow_material_);
    // Written here too, so the outline is right before the next _process. The sine term runs from
    // 0.25 to 0.75 and is then scaled by glow_factor; at pulse 0 it is 0.5.
    glow_material_->set_shader_param("outline_color", Color(1, 1, 1, float((std::sin(pulse) * 0.25 + 0.5) * glow_factor)));
}

void LdItem::update_opacity() {
    Color c = get_self_modulate();
    c.a = ghost ? 0.5f : 1.0f;
    set_self_modulate(c);
}

std::unique_ptr<LdItem> LdItem::make_copy() const {
    auto copy = std::make_unique<LdItem>();
    copy->set_name(get_name());
    copy->item_id = item_id;
    copy->set_placed_texture(texture_path_);
    // Going through set_property gives the copy the look of each value as well as the value
    // itself.
    for (const auto& [label, value] : properties) copy->set_property(label.as_string(), value);
    // Comes after the properties so that the item's actual position wins over a stored "Position",
    // since set_item_position moves the item without touching the map.
    copy->set_position(get_position());
    copy->glow_factor = glow_factor;
    // Cleared before the copy enters a tree, so _enter_tree does not pull it to the mouse.
    copy->ghost = false;
    copy->update_opacity();
    return copy;
}

void LdItem::_enter_tree() {
    update_opacity();
    if (ghost) {
        if (ItemPlacer* main = designer()) {
            // Moves the ghost under the mouse on entry instead of leaving it at its old position
            // until the first _process.
            Vector2 at = main->get_snapped_mouse_position();
            set_property("Position", Variant(at));
        }
    }
}

void LdItem::_process(double /*delta*/) {
    if (glowing_) {
        // The wrap keeps pulse below one full turn without a jump in the sine: 6.25 + 0.1 = 6.35
        // becomes about 0.067.
        pulse = std::fmod(pulse + PULSE_STEP, 2 * std::numbers::pi);
        if (glow_material_)
            glow_material_->set_shader_param("outline_color",
                                             Color(1, 1, 1, float((std::sin(pulse) * 0.25 + 0.5) * glow_factor)));
    }
    if (!ghost) return;
    ItemPlacer* main = designer();
    if (!main) return;
    Vector2 at = main->get_snapped_mouse_position();
    // The mouse position is snapped, so small movements often give the same point and the property
    // is left alone.
    if (at != get_position()) set_property("Position", Variant(at));
}

void LdItem::put_down() {
    ghost = false;
    update_opacity();
}

void LdItem::_input(InputEvent& event) {
    // Only releases count. A press passes through unhandled, even one of the two placement
    // actions.
    if (!ghost || event.is_pressed()) return;
    ItemPlacer* main = designer();
    if (!main) return;
    if (event_is(*this, event, "ld_place")) {
        // The ghost may not have moved since the last frame: put down where the mouse is now.
        set_property("Position", Variant(main->get_snapped_mouse_position()));
        // On this branch the ghost flag stays set and placing_done is not called, so the designer
        // remains in placing and the next release can drop another copy.
        if (get_tree()->get_input().is_action_pressed("ld_keep_place")) {
            std::unique_ptr<LdItem> copy = make_copy();
            if (Node* parent = get_parent()) parent->add_child(std::move(copy));
        } else {
            put_down();
            main->placing_done();
        }
        event.handled = true;
    } else if (event_is(*this, event, "ld_cancel_placement")) {
        // With the flag cleared, _process and _input leave the item alone should it outlive this
        // call.
        ghost = false;
        main->placing_done();
        queue_free();
        event.handled = true;
    }
}

}  // namespace pello
