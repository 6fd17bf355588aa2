/*
 * Answers text questions about the running scene with JSON lines. answer_pending() counts the
 * frame, gathers what is waiting on standard input in a buffer, cuts whole lines off it and prints
 * what answer() returns for each. answer() tries the built-in questions first and then the
 * handlers registered with add_verb(). The helpers above them wrap values into replies, turn node
 * positions into window pixels and search the tree by name.
 */
#include "engine/platform/sdl/window_probe.h"

#include <fnmatch.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "engine/core/canvas_item.h"
#include "engine/core/canvas_layer.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/headless_runner.h"
#include "engine/render/camera_2d.h"
#include "engine/render/render_server.h"
#include "engine/ui/control.h"
#include "engine/ui/gui_root.h"

namespace pello {

namespace {

std::string reply(const char* kind, Json value) {
    Json out = Json::object();
    out["probe"] = kind;
    out["value"] = std::move(value);
    return out.dump();
}

std::string error_reply(const std::string& message) {
    Json out = Json::object();
    out["probe"] = "error";
    out["message"] = message;
    return out.dump();
}

Json rect_json(Vector2 position, Vector2 size) {
    return Json::array({position.x, position.y, size.x, size.y});
}

// Where a canvas item is drawn in window pixels: its layer's transform, or the camera's for
// the room's own layer, in the game's view, then through the letterbox bars to the window.
Json screen_rect(SceneTree& tree, Node* node) {
    const RenderServer& render = tree.service<RenderServer>();
    // Maps both corners and takes their difference, so the size is scaled along with the position.
    // With the view shown at twice its size and no bars, corners (10, 5) and (30, 15) become (20,
    // 10) and (60, 30), which gives [20, 10, 40, 20].
    auto window_rect = [&render](Vector2 a, Vector2 b) {
        a = render.view_to_window(a);
        b = render.view_to_window(b);
        return rect_json(a, b - a);
    };
    if (auto* control = object_cast<Control>(node)) {
        Transform2D t = control->get_screen_transform();
        return window_rect(t.xform(Vector2()), t.xform(control->get_size()));
    }
    auto* item = object_cast<CanvasItem>(node);
    // A node that is no canvas item has no place on the screen and yields JSON null, the same
    // value the caller gives for an absent node.
    if (!item) return nullptr;
    Transform2D t = item->get_global_transform();
    // An item in a canvas layer takes only the layer's transform; the camera applies just to items
    // outside one. With neither, the global transform is used as it is.
    if (CanvasLayer* layer = item->get_canvas_layer()) {
        t = layer->get_transform() * t;
    } else if (Camera2D* camera = Camera2D::current_of(&tree, nullptr)) {
        t = camera->get_canvas_transform(render.get_view_size().to_vector2()) * t;
    }
    // Only a Control has a size to report here, so other items give their origin twice and come
    // out with width and height 0.
    const Vector2 at = t.xform(Vector2());
    return window_rect(at, at);
}

// Tests the node before its children, which gives tree order, and goes on below a match, so nested
// nodes of the same name are all listed.
void find_named(Node* node, const std::string& pattern, Json& out) {
    if (fnmatch(pattern.c_str(), node->get_name().c_str(), 0) == 0) out.push_back(node->get_path().to_string());
    for (Node* child : node->get_children()) find_named(child, pattern, out);
}

}  // namespace

WindowProbe::WindowProbe(SceneTree& tree, std::function<Json()> window_info)
    : tree_(tree), window_info_(std::move(window_info)) {}

void WindowProbe::answer_pending() {
    // Counted before any question is read, so the "frame" answer includes the current frame: it is
    // 1 during the first call.
    ++frames_;
    while (open_) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        // A timeout of 0 makes poll return at once. It has to come before each read, because
        // reading an empty pipe or terminal would stall the frame. A hang-up also counts as
        // readable, so that the read below can see the end of the input.
        if (poll(&fd, 1, 0) <= 0 || !(fd.revents & (POLLIN | POLLHUP))) break;
        char chunk[4096];
        ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
        // At the end of the input or on a read error, polling stops for good. Lines already in the
        // buffer are still answered below.
        if (n <= 0) {
            open_ = false;
            break;
        }
        buffer_.append(chunk, size_t(n));
    }
    size_t end;
    bool answered = false;
    // A line without its newline stays in the buffer for a later frame: after "frame\nsce" the
    // first question is answered and "sce" waits for its rest.
    while ((end = buffer_.find('\n')) != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::fputs((answer(line) + "\n").c_str(), stdout);
        answered = true;
    }
    // Standard output is usually fully buffered when it goes to a pipe, so without the flush the
    // asker could wait for an answer that is still held here.
    if (answered) std::fflush(stdout);
}

std::string WindowProbe::answer(const std::string& question) {
    size_t space = question.find(' ');
    // Without a space the position is npos and substr takes the whole question as the verb,
    // leaving the rest empty.
    std::string verb = question.substr(0, space);
    std::string rest = space == std::string::npos ? std::string() : question.substr(space + 1);

    if (verb == "frame") return reply("frame", frames_);
    if (verb == "focus") {
        const Control* focus = tree_.service<GuiRoot>().get_focus_owner();
        return reply("focus", focus ? Json(focus->get_path().to_string()) : Json(nullptr));
    }
    if (verb == "scene") return reply("scene", tree_.current_scene_path());
    if (verb == "window") return reply("window", window_info_ ? window_info_() : Json(nullptr));
    if (verb == "find") {
        if (rest.empty()) return error_reply("find needs a node name");
        Json out = Json::array();
        find_named(tree_.get_root(), rest, out);
        return reply("find", std::move(out));
    }
    if (verb == "children") {
        Node* node = HeadlessRunner::find_node(tree_, rest);
        if (!node) return reply("children", nullptr);
        Json out = Json::array();
        for (Node* child : node->get_children()) out.push_back(child->get_path().to_string());
        return reply("children", std::move(out));
    }
    if (verb == "rect") {
        Node* node = HeadlessRunner::find_node(tree_, rest);
        return reply("rect", node ? screen_rect(tree_, node) : Json(nullptr));
    }
    if (verb == "get") {
        size_t colon = rest.find(':');
        if (colon == std::string::npos || colon + 1 == rest.size()) return error_reply("get wants NODE:field,...");
        Node* node = HeadlessRunner::find_node(tree_, rest.substr(0, colon));
        if (!node) return reply("get", nullptr);
        Json values = Json::object();
        std::string fields = rest.substr(colon + 1);
        size_t start = 0;
        // Cuts the list at its commas, with the end of the string standing in for the last one.
        // For "hp,x" the first round takes "hp" and moves start to 3, the second takes "x" and
        // moves start to 5, past the length of 4, which ends the loop.
        while (start <= fields.size()) {
            size_t comma = std::min(fields.find(',', start), fields.size());
            std::string field = fields.substr(start, comma - start);
            bool valid = false;
            Variant value = node->get(field, &valid);
            // One unknown field fails the whole question; the values gathered so far are dropped,
            // so an answer never lacks a requested field silently.
            if (!valid) return error_reply(node->get_class() + " at '" + rest.substr(0, colon) + "' has no field '" + field + "'");
            values[field] = HeadlessRunner::trace_value(value);
            start = comma + 1;
        }
        return reply("get", std::move(values));
    }
    // Reached only when no built-in question matched, so a handler cannot replace one of those. If
    // a verb was added twice, the first handler answers.
    for (const auto& [name, handler] : verbs_) {
        if (name != verb) continue;
        const std::string failure = handler(rest);
        return failure.empty() ? reply(verb.c_str(), true) : error_reply(failure);
    }
    return error_reply("unknown question '" + verb + "'");
}

void WindowProbe::add_verb(std::string verb, std::function<std::string(const std::string& rest)> handler) {
    verbs_.emplace_back(std::move(verb), std::move(handler));
}

}  // namespace pello
