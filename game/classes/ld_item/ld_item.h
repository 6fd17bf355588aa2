#pragma once
// LdItem: one catalogue item standing in the level being edited, drawn with the catalogue's
// "Placed" texture.
//
// The item's property values live in `properties`, in catalogue order: that map is what the
// level file writes and what test play copies onto the real object. `set_property` stores a
// value and shows what can be shown of it (Disabled dims, Scale, Position, Rotation in
// degrees, Mirror flips).
//
// A ghost is an item that has been chosen but not put down: it follows the snapped mouse at
// half opacity until "ld_place" is released (it is put down, or with "ld_keep_place" held a
// copy is put down and the ghost follows on) or "ld_cancel_placement" is released (it goes).
// It reads these from the raw input, before the interface, so a release over a panel still
// counts.
//
// The child "ClickArea", a box the size of the texture, is what the selection rectangle
// finds. It sits on a layer of its own and watches nothing.

#include <memory>
#include <string>

#include "engine/core/variant.h"
#include "engine/render/sprite.h"
#include "game/classes/serializers/level_file_item.h"

namespace pello {

class Area2D;
class ItemPlacer;
class RectangleShape2D;
class ShaderMaterial;

class LdItem : public Sprite, public LevelFileItem {
    PELLO_CLASS(LdItem, Sprite)
public:
    // Layer of the click areas: no game object uses bit 30.
    static constexpr uint32_t CLICK_LAYER = 1u << 30;
    static constexpr const char* GLOW_SHADER = "res://shaders/glow.glsl";
    // The glow's pulse step per frame, radians.
    static constexpr double PULSE_STEP = 0.1;

    LdItem();
    ~LdItem() override;
    static void bind(ClassBinder<LdItem>& b);

    int item_id = 0;
    Dictionary properties;
    bool ghost = false;
    double glow_factor = 1;
    double pulse = 0;

    void set_glowing(bool should_glow);
    bool is_glowing() const { return glowing_; }
    void update_visual_property(const std::string& label, const Variant& value);

    // An item put down where this one is: same number, texture and look, its own copy of the
    // values, not a ghost.
    std::unique_ptr<LdItem> make_copy() const;

    const std::string& get_texture_path() const { return texture_path_; }

    // --- LevelFileItem ---
    int get_item_id() const override { return item_id; }
    void set_item_id(int id) override { item_id = id; }
    const Dictionary& get_properties() const override { return properties; }
    void set_property(const std::string& label, Variant value) override;
    void set_placed_texture(const std::string& path) override;
    void set_item_position(Vector2 position) override { set_position(position); }

protected:
    void _enter_tree() override;
    void _process(double delta) override;
    void _input(InputEvent& event) override;

private:
    ItemPlacer* designer() const;
    void put_down();
    void update_opacity();
    void fit_click_area();

    Area2D* click_area_ = nullptr;
    std::shared_ptr<RectangleShape2D> click_box_;
    std::shared_ptr<ShaderMaterial> glow_material_;
    std::string texture_path_;
    bool glowing_ = false;
    bool disabled_look_ = false;
};

}  // namespace pello
