/*
 * Builds the water body as a child when the box becomes ready. Size is read only then, so a later
 * change does not reshape the water.
 */
#include "game/classes/ld_item/ld_water_box.h"

#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"

namespace pello {

void LdWaterBox::bind(ClassBinder<LdWaterBox>& b) { b.field("size", &LdWaterBox::size); }

// Sizes are made positive and at least 8: (-100, 4) becomes (100, 8).
void LdWaterBox::_ready() {
    // A box without width or height would be a water body nothing can enter.
    Vector2 extent(std::max(real_t(8), std::abs(size.x)), std::max(real_t(8), std::abs(size.y)));
    std::string error;
    std::unique_ptr<Node> water = load_scene(WATER_SCENE, ResourceCache::get(), &error);
    if (!water) {
        log_error("LdWaterBox::_ready: " + error);
        return;
    }
    // The outline is set before the child is added, so the water enters with its final shape.
    water->set("polygon", Array{Variant(Vector2(0, 0)), Variant(Vector2(extent.x, 0)), Variant(extent),
                                Variant(Vector2(0, extent.y))});
    add_child(std::move(water));
}

}  // namespace pello
