/*
 * Runs the game without a window: run() sets a clock driven by the step count, brings in the scene
 * and loops over physics steps, or passes on to run_replay(). prepare() serves both ways and
 * checks the script, the scene and the traced fields before the first step. After each step
 * print_trace() writes one JSON line if traces were asked for, with trace_value() converting the
 * properties. Results go to out_, failures to the log and the exit status.
 */
#include "engine/platform/headless_runner.h"

#include <charconv>
#include <cstdlib>
#include <ostream>

#include "engine/core/log.h"
#include "engine/core/os.h"
#include "engine/core/resource.h"
#include "engine/core/scene_loader.h"
#include "engine/io/file_access.h"
#include "engine/platform/replay_playback.h"
#include "engine/platform/replay_recorder.h"

namespace pello {

namespace {

// Colours are floats; print their own shortest digits (0.1, not 0.10000000149011612).
double float_as_double(float f) {
    // 0.1f becomes the text "0.1" and then the double 0.1, which JSON prints as 0.1. The shortest
    // digits of a float take far fewer than 32 characters, so there is room for the ending zero
    // that strtod needs.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, f);
    if (ec != std::errc()) return f;
    *end = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace

HeadlessRunner::HeadlessRunner(SceneTree& tree, ResourceCache& cache, std::ostream& out)
    : tree_(tree), cache_(cache), out_(out) {}

Json HeadlessRunner::trace_value(const Variant& value) {
    switch (value.type()) {
        case Variant::NIL:
            return nullptr;
        case Variant::BOOL:
            return *value.get_if<bool>();
        case Variant::INT:
            return *value.get_if<int64_t>();
        case Variant::REAL:
            return *value.get_if<double>();
        case Variant::STRING:
            return *value.get_if<std::string>();
        case Variant::VECTOR2: {
            Vector2 v = *value.get_if<Vector2>();
            return Json::array({v.x, v.y});
        }
        case Variant::RECT2: {
            Rect2 r = *value.get_if<Rect2>();
            return Json::array({r.position.x, r.position.y, r.size.x, r.size.y});
        }
        case Variant::COLOR: {
            Color c = *value.get_if<Color>();
            return Json::array(
                {float_as_double(c.r), float_as_double(c.g), float_as_double(c.b), float_as_double(c.a)});
        }
        case Variant::ARRAY: {
            Json out = Json::array();
            for (const Variant& v : value.as_array()) out.push_back(trace_value(v));
            return out;
        }
        case Variant::DICTIONARY: {
            Json out = Json::object();
            for (const auto& [k, v] : value.as_dictionary()) out[k.as_string()] = trace_value(v);
            return out;
        }
        // Objects are printed as a name rather than by their contents: a node by its path, a
        // resource by its path when it has one, anything else by its class.
        case Variant::OBJECT: {
            Object* o = value.as_object();
            if (!o) return nullptr;
            if (auto* node = object_cast<Node>(o)) return node->get_path().to_string();
            if (auto* res = object_cast<Resource>(o); res && !res->get_path().empty()) return res->get_path();
            return o->get_class();
        }
        default:
            return value.to_text();
    }
}

// With a root named "root", "/root/Main", "root/Main" and "Main" all find the same node. A path
// that is only the root's name, or is empty, gives the root; a path that leads nowhere gives null.
Node* HeadlessRunner::find_node(const SceneTree& tree, const std::string& path) {
    Node* root = tree.get_root();
    std::string_view rest = path;
    while (rest.starts_with("/")) rest.remove_prefix(1);
    const std::string& root_name = root->get_name();
    if (rest == root_name) return root;
    if (rest.starts_with(root_name + "/")) rest.remove_prefix(root_name.size() + 1);
    if (rest.empty()) return root;
    return root->get_node_or_null(NodePath(rest));
}

// Stops at the first failure. error must not be null, as messages are written straight to it.
// Traces come last because their nodes are looked up in the scene.
bool HeadlessRunner::prepare(const CommandLine& options, std::string* error) {
    if (!options.input_file.empty()) {
        const InputMap& map = tree_.get_input().get_input_map();
        script_ = InputScript::load(
            options.input_file, [&map](std::string_view action) { return map.has_action(action); }, error);
        if (!script_) return false;
    }

    // A scene that is already running in the tree is kept.
    if (!tree_.get_current_scene()) {
        std::string why;
        std::unique_ptr<Node> scene = load_scene(options.scene, cache_, &why);
        if (!scene) {
            *error = "cannot load scene '" + options.scene + "': " + why;
            return false;
        }
        if (!tree_.set_current_scene(std::move(scene), options.scene)) {
            *error = "cannot start scene '" + options.scene + "'";
            return false;
        }
    }

    // One trace prints the key "position"; with two, keys such as "root/Main/Player:position" keep
    // the same field of two nodes apart.
    bool prefixed = options.traces.size() > 1;
    for (const TraceRequest& spec : options.traces) {
        Node* node = find_node(tree_, spec.node_path);
        if (!node) {
            *error = "--trace: no node at '" + spec.node_path + "' in scene '" + options.scene + "'";
            return false;
        }
        TracedNode traced{spec.node_path, {}};
        for (const std::string& field : spec.fields) {
            // A field name is checked once here, so a misspelt one ends the run instead of
            // printing null at each step.
            if (!node->has_property(field)) {
                *error = "--trace: " + node->get_class() + " at '" + spec.node_path + "' has no field '" + field + "'";
                return false;
            }
            traced.fields.push_back({prefixed ? spec.node_path + ":" + field : field, field});
        }
        traces_.push_back(std::move(traced));
    }
    return true;
}

void HeadlessRunner::print_trace(uint64_t step) {
    Json line = Json::object();
    line["step"] = step;
    for (const TracedNode& traced : traces_) {
        // Looked up by path every step: a node freed mid-run prints null, and one that a
        // scene reload put back at the same path is traced again.
        Node* node = find_node(tree_, traced.path);
        for (const TracedField& f : traced.fields) {
            bool valid = false;
            // valid stays false for a missing node as well as for a missing property, so the key
            // is printed either way and the lines keep the same keys.
            Variant value = node ? node->get(f.field, &valid) : Variant();
            line[f.key] = valid ? trace_value(value) : Json(nullptr);
        }
    }
    // Indent -1 keeps the object on one line, and `replace` swaps invalid UTF-8 for a substitute
    // character where dump() would otherwise throw.
    out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

int HeadlessRunner::run(const CommandLine& options) {
    // Game time is step time: a clock the game reads advances 1/60 s per step.
    uint64_t start_steps = tree_.get_physics_step_count();
    // Works out microseconds from the whole step count, so rounding does not add up: 3 steps give
    // 50000, not 3 times 16666.
    OS::set_clock([this, start_steps] {
        return uint64_t((tree_.get_physics_step_count() - start_steps) * 1000000 / SceneTree::PHYSICS_TICKS_PER_SECOND);
    });
    // Takes the clock away on every return, replays included, since the lambda holds a pointer to
    // this runner.
    struct RestoreClock {
        ~RestoreClock() { OS::set_clock({}); }
    } restore;

    std::string error;
    if (!options.replay_file.empty()) return run_replay(options);
    // A recorded run starts from the state before its scene came in, as a run in play does.
    std::optional<Replay> header;
    if (!options.record_file.empty()) {
        ReplayHooks& hooks = tree_.service<ReplayHooks>();
        header = hooks.new_header ? hooks.new_header() : Replay();
        header->scene = options.scene;
    }
    if (header && !tree_.get_current_scene()) {
        std::unique_ptr<Node> scene = load_scene(options.scene, cache_, &error);
        if (!scene) {
            log_error("pello: cannot load scene '" + options.scene + "': " + error);
            return 1;
        }
        ReplayPlayback::start_scene(tree_, std::move(scene), options.scene);
    }
    if (!prepare(options, &error)) {
        log_error("pello: " + error);
        return 1;
    }
    ReplayRecorder* recorder = header ? &tree_.service<ReplayRecorder>() : nullptr;
    if (recorder) recorder->start(std::move(*header), true);

    Input& input = tree_.get_input();
    // Steps count from 1, as in the input script, so --steps 3 runs and prints 1, 2 and 3, and
    // --steps 0 runs none.
    for (uint64_t step = 1; !options.steps || step <= uint64_t(*options.steps); ++step) {
        if (script_) {
            for (const InputScriptEvent& e : script_->events_before(int64_t(step))) {
                if (e.pressed)
                    input.action_press(e.action);
                else
                    input.action_release(e.action);
            }
        }
        tree_.physics_step();
        tree_.frame_step(SceneTree::PHYSICS_DELTA);
        steps_run_ = step;
        if (!traces_.empty()) print_trace(step);
        // Tested after the trace, so the step that quits is printed and counted.
        if (tree_.is_quitting()) break;
    }
    out_.flush();
    if (recorder) {
        // The recording is encoded and written in one go after the loop; a failed write returns 1
        // in place of the game's exit code.
        std::vector<uint8_t> bytes = encode_replay(recorder->finish(tree_.is_quitting() ? "quit" : "end"));
        if (!write_file_atomic(options.record_file,
                               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error)) {
            log_error("pello: --record: " + error);
            return 1;
        }
    }
    return tree_.is_quitting() ? tree_.get_exit_code() : 0;
}

std::optional<Replay> HeadlessRunner::load_replay(const std::string& path, std::string* error) {
    std::optional<std::string> bytes = read_file(path, error);
    if (!bytes) return std::nullopt;
    return parse_replay(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), path, error);
}

int HeadlessRunner::run_replay(const CommandLine& options) {
    std::string error;
    std::optional<Replay> replay = load_replay(options.replay_file, &error);
    ReplayPlayback& playback = tree_.service<ReplayPlayback>();
    if (!replay || !playback.begin(std::move(*replay), cache_, &error)) {
        log_error("pello: --replay " + options.replay_file + ": " + error);
        return 1;
    }
    // The command line allows no --scene with --replay, so the replay's own scene name goes in for
    // prepare() to use.
    CommandLine traced = options;
    traced.scene = playback.replay().scene;
    if (!prepare(traced, &error)) {
        log_error("pello: " + error);
        return 1;
    }
    // The limit is tested before step(), so no step beyond it is played.
    while ((!options.steps || steps_run_ < uint64_t(*options.steps)) && playback.step()) {
        ++steps_run_;
        if (!traces_.empty()) print_trace(steps_run_);
        if (tree_.is_quitting()) break;
    }
    // The end state is printed for a diverged run too; the exit status then tells the two apart.
    out_ << playback.end_state().dump() << '\n';
    out_.flush();
    if (!playback.divergence().empty()) {
        log_error("pello: " + options.replay_file + ": " + playback.divergence());
        return EXIT_DIVERGED;
    }
    return 0;
}

}  // namespace pello
