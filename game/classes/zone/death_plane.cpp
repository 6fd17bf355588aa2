/*
 * Hands the plane's outline to its child area at start and turns each body_entered signal into
 * damage for the current scene's "Player" node.
 */
#include "game/classes/zone/death_plane.h"

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/collision_polygon_2d.h"
#include "game/classes/global/singleton.h"
#include "game/classes/player/player_character.h"

namespace pello {

void DeathPlane::bind(ClassBinder<DeathPlane>& b) { b.method("_on_body_entered", &DeathPlane::_on_body_entered); }

Area2D* DeathPlane::area() const {
    for (int i = 0; i < get_child_count(); ++i) {
        if (auto* a = object_cast<Area2D>(get_child(i))) return a;
    }
    return nullptr;
}

void DeathPlane::_ready() {
    Area2D* a = area();
    if (!a) {
        if (Singleton* s = Singleton::of(*this)) {
            s->log_msg("DeathPlane " + get_path().to_string() + ": no Area2D child, it kills nothing", Singleton::ERROR);
        }
        return;
    }
    // Every CollisionPolygon2D child gets the same points, unconverted, so an offset of the area
    // or of a shape moves the deadly region away from the drawn outline.
    for (int i = 0; i < a->get_child_count(); ++i) {
        if (auto* shape = object_cast<CollisionPolygon2D>(a->get_child(i))) shape->set_polygon(get_polygon());
    }
    a->connect("body_entered", this, "_on_body_entered");
}

void DeathPlane::_on_body_entered(Object* /*body*/) {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    // A scene without a PlayerCharacter named "Player" directly under it takes no damage.
    auto* player = scene ? object_cast<PlayerCharacter>(scene->get_node_or_null("Player")) : nullptr;
    if (player) player->take_damage(DAMAGE);
}

}  // namespace pello
