/*
 * Replays a kept run as a picture, one pose for each physics step. Each step compares the current
 * scene's id with the remembered one: a new scene resets the count and drops the old track, the
 * same scene adds one to the count. The pose for that count is then shown, and the track is loaded
 * only when the option first asks for it in a room. The count goes on while the option is off, so
 * a ghost switched on midway appears at the right place in its run.
 */
#include "game/gui/replay/ghost.h"

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/object_db.h"
#include "engine/core/scene_tree.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/sprite_frames.h"
#include "game/classes/global/replay_keeper.h"
#include "game/classes/global/singleton.h"
#include "game/classes/misc/character_sprite_sheet.h"

namespace pello {

namespace {

const Color TINT(1, 1, 1, Ghost::OPACITY);

Node2D* room_player(Node* scene) { return scene ? object_cast<Node2D>(scene->get_node_or_null("Player")) : nullptr; }

}  // namespace

// Stopping with the pause keeps step_ from counting paused steps, which GhostTrack leaves out too.
// Without that the two would drift apart.
Ghost::Ghost() {
    set_name("Ghost");
    set_pause_mode(PAUSE_MODE_STOP);
    set_visible(false);
    set_modulate(TINT);
}

void Ghost::bind(ClassBinder<Ghost>& b) {
    b.property_read_only("step", [](const Ghost& g) {
         return int64_t(g.get_step());
     }).property_read_only("has_run", &Ghost::has_run);
}

AnimatedSprite* Ghost::sprite() const { return object_cast<AnimatedSprite>(get_node_or_null("Sprite")); }

void Ghost::_ready() {
    // A Sprite child that already exists is kept, so running this again adds no second one.
    if (sprite()) return;
    auto picture = std::make_unique<AnimatedSprite>();
    picture->set_name("Sprite");
    std::string error;
    if (std::shared_ptr<SpriteFrames> frames = CharacterSpriteSheet::load(CharacterSpriteSheet::HERO, &error))
        picture->set_sprite_frames(std::move(frames));
    else
        log_warning("ghost: " + error);
    // The sprite must not advance by itself, since show_step sets its frame from the pose.
    picture->set_playing(false);
    add_child(std::move(picture));
}

void Ghost::_physics_process(double /*delta*/) {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    // No scene gives the default id, which is also what scene_ starts with, so nothing is entered
    // until a scene exists.
    const ObjectId id = scene ? scene->get_instance_id() : ObjectId();
    if (id != scene_) {
        enter_room(scene);
    } else if (in_room_) {
        ++step_;
    }
    show_step();
}

void Ghost::enter_room(Node* scene) {
    scene_ = scene ? scene->get_instance_id() : ObjectId();
    in_room_ = room_player(scene) != nullptr;
    // The first step the room moves in: the pose after it.
    step_ = in_room_ ? 1 : 0;
    // Cleared for each new scene, so the search for a best run happens at most once per room.
    looked_ = false;
    track_ = GhostTrack();
}

void Ghost::load_run() {
    // Set before the early returns below, so a room without a usable run is not searched again
    // every step.
    looked_ = true;
    SceneTree* tree = get_tree();
    Singleton* singleton = Singleton::of(*this);
    const ReplayKeeper* keeper = tree ? ReplayKeeper::of(*tree) : nullptr;
    if (!keeper || !singleton) return;
    std::optional<Replay> best = keeper->best_run(tree->current_scene_path());
    // A designer level's run is its level's alone; a room of the game has no level bytes.
    if (!best || best->level != singleton->ld_buffer) return;
    AnimatedSprite* picture = sprite();
    // The poses point at GhostTrack's static names and not into the replay, so the track outlives
    // `best`.
    track_ = GhostTrack::from_replay(*best, picture ? picture->get_sprite_frames().get() : nullptr);
    if (Node2D* player = room_player(tree->get_current_scene())) set_z_index(player->get_effective_z_index());
}

void Ghost::show_step() {
    Singleton* singleton = Singleton::of(*this);
    const bool wanted = in_room_ && singleton && singleton->ghost;
    if (wanted && !looked_) load_run();
    if (!wanted || track_.empty()) {
        set_visible(false);
        return;
    }
    const uint64_t last = track_.size() - 1;
    // Steps beyond the last pose. With 101 poses `last` is 100: step 100 gives 0, step 115 gives
    // 15, and step 130 gives 30, which hides the ghost.
    const uint64_t past = step_ > last ? step_ - last : 0;
    if (past >= uint64_t(FADE_STEPS)) {
        set_visible(false);
        return;
    }
    // The track is not empty here and the index is held to `last`, so at() cannot return null.
    // During the fade the last pose stays in place.
    const GhostPose& pose = *track_.at(std::min(step_, last));
    set_position(pose.position);
    Color tint = TINT;
    // Falls in a straight line from OPACITY: 15 steps past the end leave 0.5 * 15 / 30 = 0.25.
    tint.a = OPACITY * real_t(FADE_STEPS - int(past)) / real_t(FADE_STEPS);
    set_modulate(tint);
    if (AnimatedSprite* picture = sprite()) {
        picture->set_animation(*pose.animation);
        picture->set_frame(pose.frame);
        picture->set_flip_h(pose.facing_left);
    }
    set_visible(true);
}

}  // namespace pello
