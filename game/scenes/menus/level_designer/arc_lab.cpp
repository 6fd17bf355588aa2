#include "game/scenes/menus/level_designer/arc_lab.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node_2d.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/collision_polygon_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/convex_decomposition.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ray_cast_2d.h"
#include "engine/physics/rectangle_shape_2d.h"
#include "engine/physics/static_body_2d.h"
#include "engine/platform/register_engine_types.h"
#include "game/classes/player/player_character.h"
#include "game/classes/player/player_constants.h"
#include "game/register_game_types.h"
#include "game/scenes/menus/level_designer/test_play.h"

namespace pello {

namespace {

constexpr const char* INPUT_MAP = "res://project/input_map.json";

// The moves the checker tries. What a jump reaches between two of them (a shorter run-up, a
// jump let go early) lies inside what the two reach from the points along a surface.
std::vector<JumpMove> make_moves() {
    const double run = ArcLab::run_speed();
    return {
        {"single jump", 0, 0, false, 0},
        {"single jump", 0, 0, false, 1},
        {"single jump", 0, run, false, 1},
        {"single jump", 0, run, false, 0},
        {"double jump", 1, 0, false, 0},
        {"double jump", 1, 0, false, 1},
        {"double jump", 1, run, false, 1},
        {"double jump", 1, run, false, 0},
        {"triple jump", 2, run, false, 1},
        {"triple jump", 2, run, false, 0},
        {"triple jump", 2, run, false, -1},
        {"backflip", 0, 0, true, 0},
        {"backflip", 0, 0, true, -1},
        {"dive", 0, run, false, 1, 12},
        {"dive", 1, run, false, 1, 14},
        {"dive", 1, run, false, 1, 26},
        {"dive", 2, run, false, 1, 34},
        {"hover", 1, 0, false, 0, 0, 1, 1},
        {"hover", 1, run, false, 1, 0, 1, 22},
        {"hover", 2, run, false, 1, 0, 1, 30},
        {"rocket", 0, 0, false, 0, 0, 2, 1, false},
        {"rocket", 0, 0, false, 1, 0, 2, 1, false},
        {"rocket", 1, 0, false, 0, 0, 2, 1},
    };
}

// The player's scene with only what moves the body: its pictures, sounds and camera (with the
// HUD under it) take no part in a move, and making them costs far more than the move.
std::unique_ptr<Node> make_player_body() {
    std::string error;
    std::unique_ptr<Node> made = load_scene(TestPlay::PLAYER_SCENE, ResourceCache::get(), &error);
    if (!dynamic_cast<PlayerCharacter*>(made.get())) {
        log_error("ArcLab: " + error);
        return nullptr;
    }
    for (Node* child : std::vector<Node*>(made->get_children()))
        if (!dynamic_cast<CollisionShape2D*>(child) && !dynamic_cast<RayCast2D*>(child) &&
            !dynamic_cast<Area2D*>(child))
            std::unique_ptr<Node> gone = made->remove_child(child);
    return made;
}

Rect2 shape_rect(const Node* player, const char* path) {
    auto* shape = dynamic_cast<const CollisionShape2D*>(player->get_node_or_null(path));
    auto rect = shape ? std::dynamic_pointer_cast<RectangleShape2D>(shape->get_shape()) : nullptr;
    if (!rect) return Rect2();
    Vector2 extents = rect->get_extents();
    return Rect2(shape->get_position() - extents, extents * 2);
}

}  // namespace

ArcLab::ArcLab() {
    static const bool registered = [] {
        register_engine_types();
        register_game_types();
        return true;
    }();
    (void)registered;
    install_scene_loader(tree_, ResourceCache::get());
    std::string error;
    if (!tree_.get_input().get_input_map().load_from_file(INPUT_MAP, &error)) log_error("ArcLab: " + error);
    auto ground = std::make_unique<Node2D>();
    ground->set_name("Ground");
    ground_ = tree_.get_root()->add_child(std::move(ground));
    space_ = &tree_.service<PhysicsWorld>().space();
}

ArcLab::~ArcLab() = default;

std::span<const JumpMove> ArcLab::moves() {
    static const std::vector<JumpMove> all = make_moves();
    return all;
}

double ArcLab::run_speed() {
    // Each grounded step brakes, then the held direction pulls; the speed settles where the
    // two cancel.
    double v = 0;
    for (int i = 0; i < 200; ++i) v = player::resist(v, 0.3, 1.15) + player::WALK_ACCEL;
    return v;
}

void ArcLab::add_outline(const std::vector<Vector2>& outline) {
    auto body = std::make_unique<StaticBody2D>();
    body->set_collision_layer(SOLID_LAYER);
    body->set_collision_mask(0);
    auto shape = std::make_unique<CollisionPolygon2D>();
    // An outline that cannot be cut into convex pieces collides by its edges, as the terrain
    // does; saying so here keeps the node from reporting it at every check.
    if (!ConvexDecomposition::check_outline(ConvexDecomposition::clean_outline(outline)).empty())
        shape->set_build_mode(CollisionPolygon2D::BUILD_SEGMENTS);
    shape->set_polygon(outline);
    body->add_child(std::move(shape));
    ground_->add_child(std::move(body));
}

void ArcLab::step(PlayerCharacter& player, JumpArc& arc, Vector2 feet) {
    Vector2 at = player.get_global_position() - feet;
    Rect2 body = shape_rect(&player, "Hitbox");
    Rect2 reach = body.merge(shape_rect(&player, "Feet/Shape"));
    body.position += at;
    reach.position += at;
    arc.body.push_back(body);
    arc.reach.push_back(reach);
    arc.bounds = arc.reach.size() == 1 ? reach : arc.bounds.merge(reach);
}

JumpArc ArcLab::play(const JumpMove& move, int facing, Vector2 feet) {
    JumpArc arc;
    arc.move = &move;
    arc.facing = facing;
    static const std::unique_ptr<Node> body = make_player_body();
    if (!body) return arc;
    std::unique_ptr<Node> made = body->duplicate();
    auto* player = static_cast<PlayerCharacter*>(made.get());
    player->set_name("Player");
    player->set_position(feet - Vector2(0, FEET));
    player->facing_direction = facing;
    if (move.nozzle > 0) {
        player->pack.collected_nozzles[size_t(move.nozzle - 1)] = true;
        player->pack.current_nozzle = move.nozzle;
    }
    tree_.get_root()->add_child(std::move(made));
    Input& input = tree_.get_input();
    input.release_all();
    // The body starts touching the ground; a step finds it standing.
    tree_.physics_step();
    tree_.physics_step();
    if (move.backflip) {
        input.action_press("dive");  // nearly still, "dive" crouches
        tree_.physics_step();
        tree_.physics_step();
    }
    if (move.chain > 0) {
        player->jump.double_jump_state = move.chain;
        player->jump.double_jump_frames = player::DOUBLE_JUMP_TIME;
    }
    player->vel.x = move.run_speed * facing;
    const Vector2 start = feet;
    step(*player, arc, start);
    if (move.jump) input.action_press("jump");
    if (move.backflip) input.action_release("dive");
    if (move.steer != 0) input.action_press(move.steer * facing > 0 ? "right" : "left");
    bool left_ground = false;
    for (int s = 1; s <= MAX_STEPS; ++s) {
        if (s == move.dive_at) input.action_press("dive");
        if (s == move.spray_at) input.action_press("aquapak");
        tree_.physics_step();
        step(*player, arc, start);
        if (!player->is_on_floor()) {
            left_ground = true;
        } else if (left_ground) {
            arc.landed = true;
            break;
        }
        // A take-off that never comes (a ceiling right above) or a fall into nothing.
        if (!left_ground && s > 45) break;
        if (player->get_global_position().y + FEET - start.y > FALL_LIMIT) break;
    }
    input.release_all();
    std::unique_ptr<Node> gone = tree_.get_root()->remove_child(player);
    return arc;
}

const std::vector<JumpArc>& ArcLab::clear_arcs() {
    static const std::vector<JumpArc> arcs = [] {
        ArcLab lab;
        // A ledge just wider than the body: the arc falls past it unless it comes straight down.
        lab.add_outline({{-8, 0}, {8, 0}, {8, 32}, {-8, 32}});
        std::vector<JumpArc> made;
        for (const JumpMove& move : moves())
            for (int facing : {1, -1}) made.push_back(lab.play(move, facing, Vector2()));
        return made;
    }();
    return arcs;
}

}  // namespace pello
