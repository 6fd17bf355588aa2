// The console's commands: parsing a line and running it.
//
// A line is split at every blank; its first word, in lower case, picks the command and the
// rest are its arguments, compared as typed. Integer arguments read their leading number,
// a word that is not a number counting as 0; a number beyond NUMBER_LIMIT either way is
// refused, so no command's arithmetic can overflow. Every command reports what it did, or why it
// did nothing, through Singleton::log_msg; a failed command changes nothing.
//
// Scene paths come from whoever types them, so "scene" only accepts relative paths inside
// the game's data folder and every warp checks that the scene file exists first.

#include <charconv>
#include <cctype>
#include <cmath>

#include "engine/core/os.h"
#include "engine/core/random.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/io/json.h"
#include "engine/ui/translation_server.h"
#include "game/classes/console/console.h"
#include "game/classes/console/endpoint_settings.h"
#include "game/classes/console/http_poster.h"
#include "game/classes/console/multipart_body.h"
#include "game/classes/console/report_attachments.h"
#include "game/classes/global/singleton.h"
#include "game/classes/player/player_character.h"

namespace pello {

namespace {

// The room number is appended to this prefix, so "w t1 3" leads to
// scenes/levels/tutorial_1/tutorial_1_3.
constexpr const char* TUTORIAL_FOLDER = "scenes/levels/tutorial_1/tutorial_1_";
constexpr const char* LOBBY_SCENE = "scenes/levels/castle/lobby/castle_lobby";
// "report " and "rename " are both seven characters: the text starts at the eighth.
constexpr size_t FREE_TEXT_START = 7;
// Where a second player appears: above the first, scattered a little so several differ.
constexpr double CHERRY_RISE = 64;
// Largest offset on either axis; with CHERRY_RISE the second player starts 48 to 80 above the
// first.
constexpr double CHERRY_SCATTER = 16;

std::string lower(std::string text) {
    // The cast matters because tolower is undefined for negative values other than EOF, which
    // plain char can hold for bytes above 127.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// "w t1 3" gives "w", "t1", "3", while "hp  5" with two blanks gives "hp", "", "5". Even an empty
// line yields one empty word, so args[0] exists for run_parsed.
std::vector<std::string> Console::split_arguments(const std::string& line) {
    std::vector<std::string> words;
    size_t start = 0;
    for (;;) {
        size_t blank = line.find(' ', start);
        // For the last word blank is npos, and the huge count is clamped by substr to the end of
        // the line.
        words.push_back(line.substr(start, blank - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    return words;
}

// "12abc" gives 12 and "-3" gives -3; "abc", an empty word and a number too large for int give 0.
// Callers that must tell a typed 0 from a failed read have to look at the word itself.
int Console::to_int(const std::string& word) {
    const char* first = word.data();
    const char* last = word.data() + word.size();
    // from_chars accepts a minus sign but no plus, so a leading plus is stepped over here.
    if (first != last && *first == '+') ++first;
    int value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end != first ? value : 0;
}

// Works on the text alone and never touches the disk; scene_exists adds the check for the file.
bool Console::is_safe_scene_path(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    for (char c : path) {
        // Backslash and colon are refused to keep out Windows separators, drive letters and
        // schemes. The unsigned cast lets bytes above 127 pass where a signed char would count as
        // less than a blank.
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < ' ') return false;
    }
    for (const std::string& part : [&] {
             std::vector<std::string> parts;
             size_t start = 0;
             // Collects the part before each slash; the part after the last slash is added below
             // the loop.
             for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1) {
                 parts.push_back(path.substr(start, slash - start));
             }
             parts.push_back(path.substr(start));
             return parts;
         }()) {
        // Only whole parts are compared, so "a/../b" fails but "a/b..c" passes. The empty test
        // catches doubled slashes such as "a//b".
        if (part.empty() || part == "." || part == "..") return false;
    }
    return true;
}

std::string Console::webhook_body(const std::string& content, const std::string& username) {
    Json body = Json::object();
    body["content"] = content;
    body["username"] = username;
    // Text that is not UTF-8 is sent with replacement characters rather than refused.
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Looked up by node name on every call, so no pointer outlives a scene change. A node called
// "Player" of another class gives null as well.
PlayerCharacter* Console::player() const {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    return scene ? object_cast<PlayerCharacter>(scene->get_node_or_null("Player")) : nullptr;
}

// For commands that act on the player. The warps call player() instead, so they raise no error in
// a scene without one.
PlayerCharacter* Console::require_player() {
    PlayerCharacter* p = player();
    if (!p) log_error("No player in this scene.");
    return p;
}

// Without a Singleton the message is dropped.
void Console::log_info(const std::string& text) {
    if (Singleton* s = singleton()) s->log_msg(text, Singleton::INFO);
}

void Console::log_error(const std::string& text) {
    if (Singleton* s = singleton()) s->log_msg(text, Singleton::ERROR);
}

// Both limits are allowed: 1000000 passes, 1000001 is logged and refused. The caller must stop on
// false, as the error has already been reported.
bool Console::number_in_range(int value) {
    if (value >= -NUMBER_LIMIT && value <= NUMBER_LIMIT) return true;
    log_error("Number out of range: give one from " + std::to_string(-NUMBER_LIMIT) + " to " +
              std::to_string(NUMBER_LIMIT) + ".");
    return false;
}

bool Console::scene_exists(const std::string& path) {
    // The order matters: a path that breaks the rules is never turned into a file name or looked
    // up.
    return is_safe_scene_path(path) && file_exists(scene_file_path(path));
}

// _process calls this with the text of the input line. An empty command leaves the history and its
// index as they were.
void Console::run_command(const std::string& cmd) {
    if (cmd.empty()) return;
    // The next press of up then recalls the newest line, which is the one added below.
    hist_index = 0;
    // One leading slash is dropped, so "/w lobby" and "w lobby" run alike and are stored alike.
    std::string line = cmd.front() == '/' ? cmd.substr(1) : cmd;
    // Stored before running, so a mistyped command can be recalled and corrected.
    history.push_back(line);
    run_parsed(line, split_arguments(line));
}

void Console::run_parsed(const std::string& line, const std::vector<std::string>& args) {
    // Only the command word is lowered; args keeps the typed form for comparisons and for the
    // unknown command message.
    const std::string command = lower(args[0]);
    Singleton* s = singleton();
    // The command methods below use singleton() without a null check and rely on this return.
    if (!s) return;
    auto need_argument = [&](size_t count) {
        // count is the index of the argument needed, so 1 asks for at least two words.
        if (args.size() > count) return true;
        log_error("No second argument.");
        return false;
    };

    if (command == "w") {
        warp_command(args);
    } else if (command == "scene") {
        scene_command(args);
    } else if (command == "water" || command == "ref") {
        water_command(args);
    } else if (command == "c") {
        s->classic = !s->classic;
        log_info(s->classic ? "Classic mode enabled." : "Classic mode disabled.");
    } else if (command == "die" || command == "dmg" || command == "fdmg" || command == "hit" || command == "hp" ||
               command == "health") {
        health_command(command, args);
    } else if (command == "designer" || command == "ld") {
        leave_for(DESIGNER_SCENE, "Entered Level Designer.", true);
    } else if (command == "menu") {
        leave_for(MENU_SCENE, "Warped to menu.", true);
    } else if (command == "title") {
        leave_for(TITLE_SCENE, "Warped to title.", true);
    } else if (command == "vqs") {
        leave_for(VQS_SCENE, "Entering VQS editor.", false);
    } else if (command == "aquapak") {
        aquapak_command(args);
    } else if (command == "cherry") {
        cherry_command();
    } else if (command == "locale") {
        if (!need_argument(1)) return;
        // "locale " with a trailing blank splits into two words, the second empty, and so passes
        // the count check above.
        if (args[1].empty()) {
            log_error("No second argument.");
            return;
        }
        if (SceneTree* tree = get_tree()) tree->service<TranslationServer>().set_locale(args[1]);
        log_info("Locale set to \"" + args[1] + "\".");
    } else if (command == "report") {
        // Taken from the line rather than from args, so repeated blanks in the text survive.
        // "report" alone and "report " are not longer than 7 characters and give an empty text.
        std::string text = line.size() > FREE_TEXT_START ? line.substr(FREE_TEXT_START) : std::string();
        if (text.empty()) {
            log_error("Nothing to report.");
            return;
        }
        post_report(text);
    } else if (command == "rename") {
        std::string name = line.size() > FREE_TEXT_START ? line.substr(FREE_TEXT_START) : std::string();
        if (name.empty()) {
            log_error("No name given.");
            return;
        }
        // Set before the post, because post_webhook sends hook_name as the user name and the
        // announcement should already carry the new one.
        hook_name = name;
        post_webhook("renamed to \"" + name + "\"");
    } else {
        log_error("Unknown command \"" + args[0] + "\".");
    }
}

void Console::warp_command(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        log_error("No second argument.");
        return;
    }
    std::string scene;
    const std::string& target = args[1];
    if (target == "t1" || target == "tutorial_1") {
        // "w t1" means room 1, while "w t1 abc" reads as room 0 and goes through only if a scene
        // with that number exists.
        int room = args.size() > 2 ? to_int(args[2]) : 1;
        if (!number_in_range(room)) return;
        scene = TUTORIAL_FOLDER + std::to_string(room);
    } else if (target == "lobby") {
        scene = LOBBY_SCENE;
    }
    // An unknown target leaves scene empty and ends in the same error as a missing file.
    if (scene.empty() || !scene_exists(scene)) {
        log_error("Scene does not exist.");
        return;
    }
    Singleton* s = singleton();
    // Clears any position stored earlier before warp_to runs.
    s->warp_location = Singleton::no_position();
    s->warp_to(scene, player());
    log_info("Warped to " + scene);
}

void Console::scene_command(const std::vector<std::string>& args) {
    if (args.size() < 2 || args[1].empty()) {
        log_error("No second argument.");
        return;
    }
    const std::string& scene = args[1];
    // Tested apart from scene_exists, which repeats it, so that a malformed path gets a different
    // message from a missing scene.
    if (!is_safe_scene_path(scene)) {
        log_error("Not a scene path: give a path inside the game's data, such as scenes/levels/tutorial_1/tutorial_1_1.");
        return;
    }
    if (!scene_exists(scene)) {
        log_error("Scene does not exist.");
        return;
    }
    singleton()->warp_to(scene, player());
    log_info("Warped to " + scene);
}

void Console::water_command(const std::vector<std::string>& args) {
    // run_parsed sends both "water" and "ref" here. args[0] is still as typed, so it is lowered
    // again for "REF" to match.
    bool refill = lower(args[0]) == "ref";
    if (!refill && args.size() < 2) {
        log_error("No second argument.");
        return;
    }
    PlayerCharacter* p = require_player();
    if (!p) return;
    if (refill) {
        // Refilling never lowers the amount: 40 becomes 100, while 250 or infinite water stays as
        // it is.
        p->pack.water = std::max(p->pack.water, 100.0);
        log_info("Water refilled.");
    } else if (args[1] == "inf") {
        // Only the exact word "inf" gets here; "INF" is read as a number and sets the water to 0.
        p->pack.water = INFINITY;
        log_info("Water is now infinite.");
    } else {
        int amount = to_int(args[1]);
        if (!number_in_range(amount)) return;
        p->pack.water = amount;
        log_info("Water set to " + std::to_string(amount));
    }
}

// Arguments are checked in full before the player is looked up, so nothing has changed when an
// error is reported.
void Console::health_command(const std::string& command, const std::vector<std::string>& args) {
    if (command != "die" && args.size() < 2) {
        log_error("No second argument.");
        return;
    }
    // "die" may come without a second word, so args[1] is read only for the other commands, whose
    // count was checked above.
    int amount = command == "die" ? 8 : to_int(args[1]);
    // to_int gives 0 for a word it cannot read, so "hp abc" is refused while "hp 0" is accepted.
    // The damage commands have no such test: "dmg abc" passes 0 on.
    if ((command == "hp" || command == "health") && amount == 0 && args[1] != "0") {
        log_error("Couldn't set HP to " + args[1] + ".");
        return;
    }
    if (!number_in_range(amount)) return;
    int direction = 0;
    if (command == "hit") {
        if (args.size() < 3) {
            log_error("No third argument.");
            return;
        }
        direction = to_int(args[2]);
        // A word that is not a number reads as 0 and is refused here too.
        if (direction != 1 && direction != -1) {
            log_error("The direction must be 1 or -1.");
            return;
        }
    }
    PlayerCharacter* p = require_player();
    if (!p) return;
    const std::string n = std::to_string(amount);
    if (command == "die") {
        p->take_damage(8);
        log_info("Dead.");
    } else if (command == "dmg") {
        p->take_damage(amount);
        log_info("Took " + n + " damage.");
    } else if (command == "fdmg") {
        p->force_damage(amount);
        log_info("Forced " + n + " damage.");
    } else if (command == "hit") {
        p->take_damage_shove(amount, direction);
        log_info("Hit for " + n + " damage.");
    } else {
        // Writes the health directly, without going through the damage methods that the other
        // branches use.
        p->health.hp = amount;
        log_info("Set HP to " + n + ".");
    }
}

void Console::aquapak_command(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        log_error("No second argument.");
        return;
    }
    const std::string& which = args[1];
    // Stays -1 unless the word names a single nozzle; "all" and "none" are told apart by their own
    // flags.
    int nozzle = -1;
    if (which == "h" || which == "hover" || which == "0") nozzle = 0;
    if (which == "r" || which == "rocket" || which == "1") nozzle = 1;
    if (which == "t" || which == "turbo" || which == "2") nozzle = 2;
    bool all = which == "all";
    bool none = which == "none";
    if (nozzle < 0 && !all && !none) return;
    PlayerCharacter* p = require_player();
    if (!p) return;
    if (nozzle >= 0) {
        // Flips the one nozzle, so repeating the command restores the earlier state.
        p->pack.collected_nozzles[size_t(nozzle)] = !p->pack.collected_nozzles[size_t(nozzle)];
        // The order must match the nozzle numbers assigned above, since nozzle is the index.
        static constexpr const char* TOGGLED[] = {"Toggled hover.", "Toggled rocket.", "Toggled turbo."};
        log_info(TOGGLED[nozzle]);
        return;
    }
    // At this point the word is "all" or "none", so a false value for all means "none" and clears
    // the three flags.
    p->pack.collected_nozzles = {all, all, all};
    log_info(all ? "All nozzles enabled." : "All nozzles disabled.");
}

void Console::cherry_command() {
    PlayerCharacter* p = require_player();
    SceneTree* tree = get_tree();
    if (!p || !tree || !tree->get_current_scene()) return;
    std::string error;
    std::unique_ptr<Node> node = load_scene(PLAYER_SCENE, ResourceCache::get(), &error);
    // Only a typed view of the loaded root; node still owns it, so the early return below frees a
    // scene of the wrong class.
    auto* second = object_cast<PlayerCharacter>(node.get());
    if (!second) {
        log_error("No second player: " + (error.empty() ? std::string("the player scene is not a player") : error));
        // An empty error means that the scene loaded but its root has another class.
        return;
    }
    Random& rng = singleton()->rng;
    Vector2 scatter(rng.randf_range(-CHERRY_SCATTER, CHERRY_SCATTER), rng.randf_range(-CHERRY_SCATTER, CHERRY_SCATTER));
    // Negative y is up, so subtracting CHERRY_RISE places the second player above the first. The
    // position is set before the node enters the tree.
    second->set_position(p->get_position() + Vector2(0, -CHERRY_RISE) + scatter);
    // Ownership passes from node to a pointer of the derived type for add_child. Between these two
    // lines second is the only handle, so nothing that can return or throw belongs here.
    node.release();
    tree->get_current_scene()->add_child(std::unique_ptr<PlayerCharacter>(second));
}

// The scene is checked before anything is logged or prepared, so a missing file leaves the running
// game untouched. exit_game is true for the designer, menu and title, and false for "vqs".
void Console::leave_for(const std::string& scene, const std::string& message, bool exit_game) {
    SceneTree* tree = get_tree();
    if (!tree || !scene_exists(scene)) {
        log_error("Scene does not exist.");
        return;
    }
    log_info(message);
    // Runs while the old scene is still current, before the change is requested.
    if (exit_game) singleton()->prepare_exit_game();
    tree->change_scene(scene);
}

void Console::post_webhook(const std::string& content) {
    std::string url = EndpointSettings::webhook_url();
    if (url.empty()) {
        log_error("Report not sent: no webhook address is set (" + EndpointSettings::webhook_hint() + ").");
        return;
    }
    HttpPoster::Request request;
    request.url = std::move(url);
    request.headers = {"Content-Type:application/json"};
    request.body = webhook_body(content, hook_name);
    request.tag = "webhook";
    std::string error;
    // A false return means the request was not accepted, and error says why. Failures after
    // queueing come back later through collect_post_results.
    if (!poster().post(std::move(request), &error)) log_error("Report not sent: " + error + ".");
}

// A report carries what the feedback form's does, as a multipart form: the text under
// hook_name, the game's version and platform as data.txt, then the last replay, the level
// when in the designer and the last log lines. The reply names what went with it.
void Console::post_report(const std::string& text) {
    std::string url = EndpointSettings::webhook_url();
    if (url.empty()) {
        log_error("Report not sent: no webhook address is set (" + EndpointSettings::webhook_hint() + ").");
        return;
    }
    SceneTree* tree = get_tree();
    if (!tree) return;
    // Sources set in report_sources replace the game's own entirely; the two are not merged.
    ReportAttachments::Sources sources = report_sources ? *report_sources : ReportAttachments::game_sources(*tree);
    ReportAttachments::Gathered gathered =
        ReportAttachments::gather(sources, ReportAttachments::Consent{}, ReportAttachments::post_addresses());
    MultipartBody::Parts parts;
    // Gathering has to come first, because the message text ends with a section built from its
    // result.
    parts.message = text + ReportAttachments::left_out_section(gathered);
    parts.username = hook_name;
    std::string data = std::string("platform:") + OS::platform_name() + "\nversion:" + Singleton::VERSION + "\n";
    parts.files.push_back({"data.txt", "text/plain", std::move(data)});
    // The files are moved out of gathered, so from here on parts.files is the list to use.
    // gathered.left_out is untouched and still serves the reply.
    for (MultipartBody::File& file : gathered.files) parts.files.push_back(std::move(file));

    Singleton* s = singleton();
    // Used only when there is no Singleton to lend its generator.
    Random fallback;
    std::string error;
    if (!poster().post(MultipartBody::request(parts, s ? s->rng : fallback, std::move(url), "report"), &error)) {
        log_error("Report not sent: " + error + ".");
        return;
    }
    // Says "Sending" because the post is only queued here; a network failure is logged in a later
    // frame.
    std::string reply = "Sending report with " + ReportAttachments::file_list(parts.files) + ".";
    // Each omitted item adds its own sentence to the reply.
    for (const std::string& what : gathered.left_out) reply += " Left out: " + what + ".";
    log_info(reply);
}

}  // namespace pello
