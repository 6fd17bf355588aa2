/*
 * Shows the player's water pack as an icon, a number, two columns and two flashes. _ready records
 * where the scene placed the moving parts, and later steps compute positions from those records.
 * Each frame _process first calls refresh, which picks the icon and number or hides the meter,
 * then step_columns for sizes and motion, then step_flashes, which compares the pack with the
 * previous frame's values. Scene parts are looked up by path on each use, and a missing one is
 * skipped.
 */
#include "game/gui/hud/water_meter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/light_2d.h"
#include "engine/ui/label.h"
#include "game/classes/player/player_character.h"

namespace pello {

namespace {

constexpr double BOB_WRAP = 120;
constexpr double FLASH_FADE = 0.1;

template <class T>
T* part(const Node& meter, const char* path) {
    // Null when the node is absent or is not a T, so callers test the result before using it.
    return object_cast<T>(meter.get_node_or_null(path));
}

void set_opacity(CanvasItem* item, double opacity) {
    if (!item) return;
    Color m = item->get_modulate();
    m.a = float(opacity);
    item->set_modulate(m);
}

double opacity_of(const CanvasItem* item) { return item ? item->get_modulate().a : 0.0; }

void fade(CanvasItem* item, double dmod) {
    const double a = opacity_of(item);
    // At 60 frames per second a full flash is gone in about ten frames. A missing item reads as
    // opacity 0 and is left alone.
    if (a > 0) set_opacity(item, std::max(a - FLASH_FADE * dmod, 0.0));
}

void set_height(Node2D* column, double height) {
    // The rectangle is one pixel high, so its vertical scale is the column's height in pixels.
    if (column) column->set_scale(Vector2(column->get_scale().x, real_t(height)));
}

// A column that rises from `bottom`: its one-pixel rectangle starts `height` above it.
void set_rising_height(Node2D* column, double bottom, double height) {
    if (!column) return;
    set_height(column, height);
    column->set_position(Vector2(column->get_position().x, real_t(bottom - height)));
}

}  // namespace

void WaterMeter::bind(ClassBinder<WaterMeter>& b) {
    b.field("power_prev", &WaterMeter::power_prev, PropertyUsage::NONE)
        .field("water_prev", &WaterMeter::water_prev, PropertyUsage::NONE)
        .field("icon_bob", &WaterMeter::icon_bob, PropertyUsage::NONE)
        .method("refresh", &WaterMeter::refresh);
}

PlayerCharacter* WaterMeter::player() const {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    return scene ? object_cast<PlayerCharacter>(scene->get_node_or_null("Player")) : nullptr;
}

std::string WaterMeter::water_text(double water) {
    if (water == 100) return "";
    // This test has to come before the conversion to int below, which is undefined for infinity.
    if (std::isinf(water)) return "INF";
    // Scaled to 0..99 so a pack that is not quite full never reads "100".
    return std::to_string(int(std::floor((water + 1) / 100 * 99)));
}

void WaterMeter::_ready() {
    // These must be read before step_columns first moves the parts. Taken later, they would hold
    // an already shifted position and the offsets would add up.
    if (auto* icon = part<Node2D>(*this, "Icon")) icon_y_ = icon->get_position().y;
    if (auto* surface = part<Node2D>(*this, "Surface")) surface_y_ = surface->get_position().y;
    if (auto* filler = part<Node2D>(*this, "Filler")) filler_bottom_ = filler->get_position().y;
    if (auto* power = part<Node2D>(*this, "PowerFiller")) power_bottom_ = power->get_position().y;
    if (auto* mask = part<Light2D>(*this, "PowerMask")) mask_y_ = mask->get_texture_offset().y;
    refresh();
}

void WaterMeter::refresh() {
    PlayerCharacter* p = player();
    const int nozzle = p ? p->pack.current_nozzle : 0;
    static constexpr const char* ICONS[] = {"hover", "rocket", "turbo"};
    // With no player the nozzle is 0, so this return also guards the uses of `p` below. Nozzles 1
    // to 3 map to ICONS entries 0 to 2.
    if (nozzle < 1 || nozzle > 3) {
        set_visible(false);
        return;
    }
    set_visible(true);
    if (auto* icon = part<AnimatedSprite>(*this, "Icon")) icon->play(ICONS[nozzle - 1]);
    const std::string text = water_text(p->pack.water);
    if (auto* full = part<CanvasItem>(*this, "Max")) full->set_visible(text.empty());
    if (auto* label = part<Label>(*this, "WaterMeterLabel")) {
        label->set_visible(!text.empty());
        if (!text.empty()) label->set_text(text);
    }
}

void WaterMeter::step_columns(const PlayerCharacter& p, double dmod) {
    // The icon bobs up to two pixels either way, five times as fast while the pack strains.
    icon_bob = std::fmod(icon_bob + (p.pack.strain ? 0.5 : 0.1) * dmod, BOB_WRAP);
    if (auto* icon = part<Node2D>(*this, "Icon")) {
        icon->set_position(Vector2(icon->get_position().x, real_t(icon_y_ + std::sin(icon_bob) * 2)));
    }
    const bool infinite = std::isinf(p.pack.water);
    // Infinite water is drawn as a full column, since infinity cannot serve as a scale. At 50 the
    // height is 39.5 pixels.
    const double height = infinite ? WATER_HEIGHT : p.pack.water * WATER_HEIGHT / 100;
    set_rising_height(part<Node2D>(*this, "Filler"), filler_bottom_, height);
    // Drawn upward from the column's bottom by its negative scale.
    set_height(part<Node2D>(*this, "BubbleMask/BubbleMaskFiller"), -height);
    set_rising_height(part<Node2D>(*this, "PowerFiller"), power_bottom_, p.pack.power * POWER_HEIGHT / 100);

    const bool wet = p.pack.water > 0;
    for (const char* name : {"Surface", "Bottom", "BubblesBig", "BubblesMedium", "BubblesSmall"}) {
        if (auto* item = part<CanvasItem>(*this, name)) item->set_visible(wet);
    }
    if (auto* surface = part<Node2D>(*this, "Surface"); surface && wet) {
        // The surface sinks as far as the column's top does: at 75 water it sits 19.75 pixels
        // below its scene position.
        const double drop = infinite ? 0.0 : (100 - p.pack.water) * WATER_HEIGHT / 100;
        surface->set_position(Vector2(surface->get_position().x, real_t(surface_y_ + drop)));
    }
    if (auto* mask = part<Light2D>(*this, "PowerMask")) {
        Vector2 offset = mask->get_texture_offset();
        double y = offset.y - mask_y_ - dmod;
        // Keeps the scroll within one period of its start: from -82.5, a step of 1 gives -83.5,
        // which wraps to -0.5.
        if (y < -MASK_PERIOD) y += MASK_PERIOD;
        mask->set_texture_offset(Vector2(offset.x, real_t(mask_y_ + y)));
        mask->set_energy(p.pack.strain ? 1.4f : 1.0f);
    }
}

void WaterMeter::step_flashes(const PlayerCharacter& p, double dmod) {
    auto* power_cover = part<CanvasItem>(*this, "PowerFiller/Cover");
    // Flashes on the frame power arrives at 100, not while it stays there. power_prev starts at
    // 100, so a pack that is full on entering does not flash.
    if (p.pack.power == 100 && power_prev != 100) {
        set_opacity(power_cover, 1);
    } else {
        fade(power_cover, dmod);
    }
    power_prev = p.pack.power;
    auto* cover = part<CanvasItem>(*this, "Cover");
    // Any rise counts, so the cover stays lit through a gradual refill and fades once the water
    // stops rising. A change to infinite water flashes once.
    if (p.pack.water > water_prev) {
        set_opacity(cover, 1);
    } else {
        fade(cover, dmod);
    }
    water_prev = p.pack.water;
}

void WaterMeter::_process(double delta) {
    refresh();
    const PlayerCharacter* p = player();
    if (!p) return;
    const double dmod = 60 * delta;
    // Both steps also run while refresh has hidden the meter, so the previous values stay current
    // for when it shows again.
    step_columns(*p, dmod);
    step_flashes(*p, dmod);
}

}  // namespace pello
