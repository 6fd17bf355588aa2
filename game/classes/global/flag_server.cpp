/*
 * Keeps one list of booleans per scene path, indexed by the ids objects claim. An object claims
 * its id first and then reads or writes its flag; the id counter must be back at 0 before a room's
 * objects claim, or they would get other ids than last time. A full reset can be put off until the
 * current scene is gone, and the next claim or write then carries it out.
 */
#include "game/classes/global/flag_server.h"

#include <cassert>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

namespace pello {

void FlagServer::bind(ClassBinder<FlagServer>& b) {
    b.field("_assign_id", &FlagServer::_assign_id)
        .method("claim_flag_id", &FlagServer::claim_flag_id)
        .method("get_flag_state", &FlagServer::get_flag_state)
        .method("set_flag_state", &FlagServer::set_flag_state)
        .method("reset_assign_id", &FlagServer::reset_assign_id)
        .method("reset_flag_dict", &FlagServer::reset_flag_dict);
}

FlagServer* FlagServer::of(const Node& node) {
    SceneTree* tree = node.get_tree();
    return tree ? object_cast<FlagServer>(tree->get_root()->get_node_or_null("FlagServer")) : nullptr;
}

std::string FlagServer::room_id() const {
    SceneTree* tree = get_tree();
    return tree ? tree->current_scene_path() : std::string();
}

void FlagServer::reset_flag_dict_on_leaving() {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    if (!scene) {
        reset_flag_dict();
        return;
    }
    // Remembers the scene instance, so loading the same room again also counts as leaving it.
    reset_on_leaving_ = scene->get_instance_id();
}

void FlagServer::settle_reset() {
    if (!reset_on_leaving_.is_valid()) return;
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    if (scene && scene->get_instance_id() == reset_on_leaving_) return;
    reset_on_leaving_ = ObjectId();
    reset_flag_dict();
}

int FlagServer::claim_flag_id() {
    // Must come before the reference is taken, since a reset destroys the lists in the map.
    settle_reset();
    std::vector<bool>& flags = _flag_dict[room_id()];
    int id = _assign_id++;
    // Only ever grows the list, so flags set on an earlier visit survive a new claim.
    if (int(flags.size()) <= id) flags.resize(id + 1, false);
    return id;
}

std::vector<int> FlagServer::claim_flag_id_array(int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(claim_flag_id());
    return ids;
}

// Being const, it cannot carry out a waiting reset; the claim that has to precede it in a new room
// does that. An unclaimed id stops at the assert, or with asserts compiled out is logged and reads
// as false.
bool FlagServer::get_flag_state(int id) const {
    auto it = _flag_dict.find(room_id());
    if (it == _flag_dict.end() || id < 0 || id >= int(it->second.size())) {
        assert(false && "flag read before it was claimed");
        log_error("FlagServer: flag " + std::to_string(id) + " was never claimed in this room");
        return false;
    }
    return it->second[id];
}

void FlagServer::set_flag_state(int id, bool state) {
    // While the old scene is still current this changes nothing, so a late pickup is recorded in
    // its own room.
    settle_reset();
    std::vector<bool>& flags = _flag_dict[room_id()];
    if (id < 0 || id >= int(flags.size())) {
        assert(false && "flag written before it was claimed");
        log_error("FlagServer: flag " + std::to_string(id) + " was never claimed in this room");
        return;
    }
    flags[id] = state;
}

}  // namespace pello
