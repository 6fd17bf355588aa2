/*
 * Collects the ids of bodies through the enter and exit signals and uses that list on each physics
 * step to lift falling bodies onto the net's top edge. _ready must connect the signals first,
 * since catch_bodies sees only what the handlers put in `bodies`. Leaving is handled apart from
 * catching: the exit handler drops the id and may refill the pack. Positive y is down throughout,
 * so a negative vel.y means rising.
 */
#include "game/classes/zone/safety_net.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/object_db.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/rectangle_shape_2d.h"
#include "game/classes/global/singleton.h"
#include "game/classes/misc/mover.h"
#include "game/classes/player/player_character.h"

namespace pello {

namespace {

// The first rectangle shape among a node's CollisionShape2D children, with its node.
const RectangleShape2D* first_rectangle(const Node& node, const CollisionShape2D** holder = nullptr) {
    // The search ends at the first CollisionShape2D, whatever shape it holds: if that one is no
    // rectangle the result is null, even when a rectangle follows.
    for (int i = 0; i < node.get_child_count(); ++i) {
        auto* shape = object_cast<CollisionShape2D>(node.get_child(i));
        if (!shape) continue;
        if (holder) *holder = shape;
        return object_cast<RectangleShape2D>(shape->get_shape().get());
    }
    return nullptr;
}

bool is_rocketing(const PlayerCharacter& player, const Singleton* singleton) {
    if (!singleton || singleton->classic) return false;
    if (player.pack.current_nozzle != Singleton::ROCKET || !player.get_tree()) return false;
    return player.get_tree()->get_input().is_action_pressed("aquapak");
}

}  // namespace

SafetyNet::SafetyNet() {
    set_collision_layer(0);
    set_collision_mask(PLAYER_LAYER);
}

void SafetyNet::bind(ClassBinder<SafetyNet>& b) {
    b.method("_on_body_entered", &SafetyNet::_on_body_entered)
        .method("_on_body_exited", &SafetyNet::_on_body_exited);
}

void SafetyNet::_ready() {
    connect("body_entered", this, "_on_body_entered");
    connect("body_exited", this, "_on_body_exited");
}

void SafetyNet::_on_body_entered(Object* body) {
    if (!body) return;
    ObjectId id = body->get_instance_id();
    if (std::find(bodies.begin(), bodies.end(), id) == bodies.end()) bodies.push_back(id);
}

void SafetyNet::_on_body_exited(Object* body) {
    if (!body) return;
    // The id goes before any test on the body, so bodies that get no refill leave the list too.
    std::erase(bodies, body->get_instance_id());
    auto* player = object_cast<PlayerCharacter>(body);
    if (!player || player->vel.y >= 0) return;
    if (is_rocketing(*player, Singleton::of(*this))) return;
    player->pack.power = FULL_PRESSURE;
}

bool SafetyNet::net_extents(Vector2& extents) const {
    const RectangleShape2D* rect = first_rectangle(*this);
    if (!rect) return false;
    extents = rect->get_extents();
    return true;
}

void SafetyNet::_physics_process(double /*delta*/) { catch_bodies(); }

void SafetyNet::catch_bodies() {
    if (!is_monitoring()) return;
    Vector2 extents;
    if (!net_extents(extents)) return;
    Vector2 net_position = get_global_position();
    // A caught body may leave the tree in its own step: look each one up afresh.
    std::vector<ObjectId> current = bodies;
    for (ObjectId id : current) {
        if (auto* body = ObjectDB::get_as<Node2D>(id)) catch_body(*body, net_position, extents);
    }
}

void SafetyNet::catch_body(Node2D& body, Vector2 net_position, Vector2 extents) {
    const CollisionShape2D* hitbox = object_cast<CollisionShape2D>(body.get_node_or_null("Hitbox"));
    const auto* box = hitbox ? object_cast<RectangleShape2D>(hitbox->get_shape().get()) : nullptr;
    if (!box) return;
    auto* mover = object_cast<Mover>(&body);
    if (!mover) return;
    Vector2 vel = mover->get_vel();
    if (vel.y <= 0) return;
    double h = box->get_extents().y;
    double o = hitbox->get_position().y;
    Vector2 position = body.get_global_position();
    double bottom = position.y + h + o;
    // Net at y 100 with half-height 8, body with h 10 and o 2: at y 98 its bottom is 110, and 110
    // - 4 lies above the net's bottom edge 108, so it is caught and set to y 80, its bottom on the
    // top edge 92. At y 100 the test gives 108 and the body falls on.
    if (bottom - CATCH_ALLOWANCE >= net_position.y + extents.y) return;
    position.y = net_position.y - extents.y - h - o;
    body.set_global_position(position);
    vel.y = CAUGHT_FALL_SPEED;
    mover->set_vel(vel);
}

}  // namespace pello
