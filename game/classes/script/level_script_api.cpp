/*
 * Carries out the commands a level script calls on its "level" object. The host node leads to the
 * current scene, which holds the player and the named items, and to the Singleton, which holds
 * coins, sounds and music. A command that must be turned down leaves a message through refuse(),
 * and the gate set up by LevelScript fetches it with take_error(). Level variables are stored as
 * metadata on the scene, not in this object, so they outlast a restart of the script.
 */
#include "game/classes/script/level_script_api.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "engine/audio/audio_stream_player.h"
#include "engine/core/canvas_item.h"
#include "engine/core/class_binder.h"
#include "engine/core/node_2d.h"
#include "engine/core/object_db.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "game/classes/entity/enemy/klonder/klonder.h"
#include "game/classes/global/course_music.h"
#include "game/classes/global/singleton.h"
#include "game/classes/player/player_character.h"
#include "game/classes/solid/static_solid/static_solid.h"
#include "game/gui/dialog_box/dialog_box.h"
#include "game/scenes/menus/visual_quillet/quillet_interpreter.h"

namespace pello {

namespace {

constexpr const char* DIALOG_BOX_PATH = "Player/Camera/HUD/HUDControl/DialogBox";

}  // namespace

// One hook shared by all instances. While it is unset, spawn() treats every item name as unknown
// instead of calling an empty function.
std::function<std::string(const std::string&)> LevelScriptApi::item_scene;

LevelScriptApi::LevelScriptApi() = default;

// Binding a method is only half of adding a command: allows() goes by the OPERATIONS list, so the
// name has to be there as well.
void LevelScriptApi::bind(ClassBinder<LevelScriptApi>& b) {
    b.method("say", &LevelScriptApi::say)
        .method("give_coins", &LevelScriptApi::give_coins)
        .method("take_coins", &LevelScriptApi::take_coins)
        .method("give_water", &LevelScriptApi::give_water)
        .method("take_water", &LevelScriptApi::take_water)
        .method("give_health", &LevelScriptApi::give_health)
        .method("take_health", &LevelScriptApi::take_health)
        .method("spawn", &LevelScriptApi::spawn)
        .method("move", &LevelScriptApi::move)
        .method("show", &LevelScriptApi::show)
        .method("hide", &LevelScriptApi::hide)
        .method("set_speed", &LevelScriptApi::set_speed)
        .method("play_sound", &LevelScriptApi::play_sound)
        .method("play_music", &LevelScriptApi::play_music)
        .method("wait", &LevelScriptApi::wait)
        .method("set_var", &LevelScriptApi::set_var)
        .method("get_var", &LevelScriptApi::get_var)
        .method("warp", &LevelScriptApi::warp)
        .method("attack", &LevelScriptApi::attack);
}

bool LevelScriptApi::allows(const std::string& operation) {
    return std::any_of(std::begin(OPERATIONS), std::end(OPERATIONS), [&](const char* op) { return operation == op; });
}

void LevelScriptApi::attach(Node* host, QuilletInterpreter* interpreter) {
    host_ = host;
    interpreter_ = interpreter;
}

// Reading the message also clears it, which makes room for the next refusal, since refuse() does
// not overwrite one that is waiting.
std::string LevelScriptApi::take_error() { return std::exchange(error_, std::string()); }

// The first message wins: if one command refuses twice, the script hears the original cause and
// not what followed from it.
void LevelScriptApi::refuse(std::string message) {
    if (error_.empty()) error_ = std::move(message);
}

// Null without a host, with a host outside the tree, or with no current scene, so callers have to
// check.
Node* LevelScriptApi::level() const {
    SceneTree* tree = host_ ? host_->get_tree() : nullptr;
    return tree ? tree->get_current_scene() : nullptr;
}

PlayerCharacter* LevelScriptApi::player() const {
    Node* scene = level();
    return scene ? object_cast<PlayerCharacter>(scene->get_node_or_null("Player")) : nullptr;
}

// A null result has already been refused with a message, so callers just return.
Node* LevelScriptApi::named(const std::string& name) {
    Node* scene = level();
    if (!scene || name.empty()) {
        refuse("no item is named '" + name + "' in this level");
        return nullptr;
    }
    // Found once, then known by id: a script naming the same item again and again does not
    // search the level each time. The item may since have gone, or been renamed or moved
    // to another level, so a known one is checked before it is used.
    auto known = found_.find(name);
    if (known != found_.end()) {
        Node* node = ObjectDB::get_as<Node>(known->second);
        if (node && node->get_name() == name && scene->is_ancestor_of(node)) return node;
        found_.erase(known);
    }
    Node* found = scene->find_node(name);
    if (!found) {
        refuse("no item is named '" + name + "' in this level");
        return nullptr;
    }
    // At the bound the whole cache is dropped. That costs only fresh searches, because the entries
    // are shortcuts and hold nothing else.
    if (found_.size() >= size_t(MAX_VARIABLES)) found_.clear();
    // The id is stored and not the pointer, so an item freed later leaves no dangling pointer
    // here.
    found_[name] = found->get_instance_id();
    return found;
}

// `what` completes the message, as in "the number of coins must be 0 or more". Zero passes;
// negative numbers, NaN and infinities do not.
bool LevelScriptApi::count_ok(double n, const char* what) {
    if (std::isfinite(n) && n >= 0) return true;
    refuse(std::string("the ") + what + " must be 0 or more");
    return false;
}

void LevelScriptApi::say(const std::string& text) {
    Node* scene = level();
    auto* box = scene ? object_cast<DialogBox>(scene->get_node_or_null(DIALOG_BOX_PATH)) : nullptr;
    if (!box) return refuse("this level has no dialog box to say a line in");
    if (text.empty()) return refuse("'say' needs a line to say");
    box->load_lines({text});
}

void LevelScriptApi::give_coins(int count) {
    if (!count_ok(count, "number of coins")) return;
    if (Singleton* s = host_ ? Singleton::of(*host_) : nullptr) {
        // Added in 64 bits and then capped: 2147483640 coins plus 100 would overflow an int, but
        // here it stops at 2147483647.
        s->coin_total = int(std::min<int64_t>(int64_t(s->coin_total) + count, std::numeric_limits<int>::max()));
    }
}

void LevelScriptApi::take_coins(int count) {
    if (!count_ok(count, "number of coins")) return;
    // Taking 30 from 12 coins leaves 0, and the shortfall is not reported to the script.
    if (Singleton* s = host_ ? Singleton::of(*host_) : nullptr) s->coin_total = std::max(0, s->coin_total - count);
}

void LevelScriptApi::give_water(double amount) {
    if (!count_ok(amount, "amount of water")) return;
    // A full pack is 100: giving 25 to 90 ends at 100. With no player in the level the command
    // does nothing and does not refuse.
    if (PlayerCharacter* p = player()) p->pack.water = std::min(100.0, p->pack.water + amount);
}

void LevelScriptApi::take_water(double amount) {
    if (!count_ok(amount, "amount of water")) return;
    if (PlayerCharacter* p = player()) p->pack.water = std::max(0.0, p->pack.water - amount);
}

void LevelScriptApi::give_health(int amount) {
    if (!count_ok(amount, "amount of health")) return;
    // More than a whole bar changes nothing more, and cannot overflow the sum.
    if (PlayerCharacter* p = player()) p->receive_health(std::min(amount, 1000));
}

void LevelScriptApi::take_health(int amount) {
    if (!count_ok(amount, "amount of health")) return;
    // Zero gets past count_ok(), so it is stopped here and a hit of no strength never reaches the
    // player.
    if (PlayerCharacter* p = player(); p && amount > 0) p->take_damage(std::min(amount, 1000));
}

void LevelScriptApi::spawn(const std::string& item, double x, double y) {
    const std::string scene_path = item_scene ? item_scene(item) : std::string();
    if (scene_path.empty()) return refuse("no catalogue item is called '" + item + "'");
    std::string error;
    std::unique_ptr<Node> made = load_scene(scene_path, ResourceCache::get(), &error);
    if (!made) return refuse("'" + item + "' cannot be made: " + error);
    // Placed before it joins the tree, so it is never in the level at another spot. An item that
    // is not a Node2D is added without a position.
    if (auto* at = object_cast<Node2D>(made.get())) at->set_position(Vector2(real_t(x), real_t(y)));
    Node* scene = level();
    // The new node is still owned by `made`, so returning here frees it.
    if (!scene) return refuse("there is no level to spawn into");
    // Spawned items go under the level's "Items" node when there is one, otherwise directly under
    // the scene root.
    Node* items = scene->get_node_or_null("Items");
    (items ? items : scene)->add_child(std::move(made));
}

void LevelScriptApi::move(const std::string& name, double x, double y) {
    Node* node = named(name);
    if (!node) return;
    auto* at = object_cast<Node2D>(node);
    if (!at) return refuse("'" + name + "' cannot be moved");
    // The position is relative to the item's parent, not to the level's origin.
    at->set_position(Vector2(real_t(x), real_t(y)));
}

// Tries the node's own "hidden" property first, with the opposite of `shown`. If that is accepted,
// visibility and collision are not touched here. Otherwise visibility is set, and a StaticSolid is
// enabled or disabled along with it.
void LevelScriptApi::set_shown(const std::string& name, bool shown) {
    Node* node = named(name);
    if (!node) return;
    // A platform made to be hidden keeps its own setting; anything else drawn is shown or
    // hidden, and a hidden solid stops being solid.
    if (node->has_property("hidden") && node->try_set("hidden", Variant(!shown))) return;
    auto* item = object_cast<CanvasItem>(node);
    if (!item) return refuse("'" + name + "' cannot be shown or hidden");
    item->set_visible(shown);
    if (auto* solid = object_cast<StaticSolid>(node)) solid->set_disabled(!shown);
}

void LevelScriptApi::show(const std::string& name) { set_shown(name, true); }
void LevelScriptApi::hide(const std::string& name) { set_shown(name, false); }

void LevelScriptApi::set_speed(const std::string& name, double speed) {
    Node* node = named(name);
    if (!node) return;
    // A speed that is NaN or infinite gets the same refusal as an item without the property.
    // Negative speeds are passed on to the item.
    if (!std::isfinite(speed) || !node->has_property("speed") || !node->try_set("speed", Variant(speed))) {
        refuse("'" + name + "' is not a moving solid");
    }
}

void LevelScriptApi::play_sound(const std::string& name) {
    Singleton* s = host_ ? Singleton::of(*host_) : nullptr;
    auto* sound = s ? object_cast<AudioStreamPlayer>(s->get_node_or_null("SFX/" + name)) : nullptr;
    // A slash would make the name a path to a node deeper down, so such a name is refused even
    // when a player was found there.
    if (!sound || name.find('/') != std::string::npos) return refuse("there is no sound called '" + name + "'");
    sound->play();
}

std::string LevelScriptApi::music_path(const std::string& track) {
    // A plain name, never a path: a script cannot reach other files through it.
    const bool plain = !track.empty() && track.size() <= 64 && std::all_of(track.begin(), track.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain) return {};
    std::string path = std::string(MUSIC_FOLDER) + track + ".ogg";
    // Empty stands both for a name that is not plain and for a missing file; play_music() reports
    // the two alike.
    return file_exists(path) ? path : std::string();
}

std::vector<std::string> LevelScriptApi::music_tracks() {
    std::vector<std::string> tracks;
    std::string error;
    if (auto entries = list_dir(MUSIC_FOLDER, &error)) {
        for (const DirEntry& e : *entries) {
            if (e.is_dir || !e.name.ends_with(".ogg")) continue;
            std::string track = e.name.substr(0, e.name.size() - 4);
            // Checked with the same rule play_music() uses, so the list offers only names it
            // accepts: "cave_2.ogg" is listed as "cave_2", while "Cave.ogg" is left out for its
            // capital.
            if (!music_path(track).empty()) tracks.push_back(std::move(track));
        }
    }
    std::sort(tracks.begin(), tracks.end());
    // unique() drops only neighbouring repeats, so the sort has to come first.
    tracks.erase(std::unique(tracks.begin(), tracks.end()), tracks.end());
    return tracks;
}

void LevelScriptApi::play_music(const std::string& track) {
    Singleton* s = host_ ? Singleton::of(*host_) : nullptr;
    auto* music = s ? object_cast<CourseMusic>(s->get_node_or_null("CourseMusic")) : nullptr;
    // `song` is empty in two cases: the script asked for NO_MUSIC, or the track is unknown. The
    // next test tells them apart, and for the first the empty string goes on to the music player.
    const std::string song = track == NO_MUSIC ? std::string() : music_path(track);
    if (track != NO_MUSIC && song.empty()) {
        std::string known;
        for (const std::string& t : music_tracks()) known += (known.empty() ? "" : ", ") + t;
        return refuse("there is no music track called '" + track + "' (there are " + known + ", and " + NO_MUSIC + ")");
    }
    if (!music) return refuse("this game has no music player");
    music->set_scene_song(song);
}

void LevelScriptApi::wait(int steps) {
    if (!count_ok(steps, "number of steps")) return;
    // A wait of 0 is accepted and the program simply carries on.
    if (interpreter_ && steps > 0) interpreter_->suspend(steps);
}

void LevelScriptApi::set_var(const std::string& name, const Variant& value) {
    Node* scene = level();
    if (!scene) return;
    if (value.type() == Variant::OBJECT) return refuse("a level variable holds numbers and texts only");
    Dictionary vars = scene->get_meta(VARIABLES_META, Variant(Dictionary())).as_dictionary();
    // The limit applies to new names only, so a level that is full can still change the variables
    // it has.
    if (!vars.has(Variant(name)) && vars.size() >= size_t(MAX_VARIABLES)) {
        return refuse("a level holds at most " + std::to_string(MAX_VARIABLES) + " variables");
    }
    if (value.type() == Variant::STRING && value.as_string().size() > MAX_VARIABLE_TEXT) {
        return refuse("a level variable holds at most " + std::to_string(MAX_VARIABLE_TEXT) + " bytes of text");
    }
    vars[Variant(name)] = value;
    // Needed above all for the first variable, when the dictionary came from the default and is
    // not yet attached to the scene.
    scene->set_meta(VARIABLES_META, Variant(vars));
}

Variant LevelScriptApi::get_var(const std::string& name) {
    Node* scene = level();
    // With no level the result is a default Variant, not the 0 given for an unset name.
    if (!scene) return Variant();
    const Dictionary vars = scene->get_meta(VARIABLES_META, Variant(Dictionary())).as_dictionary();
    const Variant* value = vars.find(Variant(name));
    // A variable never set reads as 0, so a counter can start without being set first.
    return value ? *value : Variant(0.0);
}

void LevelScriptApi::warp(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return refuse("the point to warp to must be two numbers");
    PlayerCharacter* p = player();
    if (!p) return refuse("there is no player to warp");
    p->set_position(Vector2(real_t(x), real_t(y)));
    // The speed is cleared so that the player does not arrive still falling or running from the
    // old place.
    p->vel = Vector2();
}

void LevelScriptApi::attack(const std::string& name) {
    Node* node = named(name);
    if (!node) return;
    auto* klonder = object_cast<Klonder>(node);
    if (!klonder) return refuse("'" + name + "' is not a Klonder");
    // One already on its way down, or rising back, is left to finish.
    klonder->attack();
}

}  // namespace pello
