#include "game/classes/console/console.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/input/key.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/style_box_flat.h"
#include "game/classes/console/http_poster.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/text_focus.h"

namespace pello {

namespace {

// A log line as Singleton::log_msg writes it ("\n[color=#rrggbb]text[/color]"), as text.
std::string plain_text(std::string_view markup) {
    if (markup.starts_with('\n')) markup.remove_prefix(1);
    constexpr std::string_view OPEN = "[color=#";
    if (markup.starts_with(OPEN) && markup.size() > OPEN.size() + 7 && markup[OPEN.size() + 6] == ']')
        markup.remove_prefix(OPEN.size() + 7);
    if (markup.ends_with("[/color]")) markup.remove_suffix(8);
    return std::string(markup);
}

}  // namespace

Console::Console() {
    set_name("Console");
    set_layer(LAYER);
    set_visible(false);
    // The console must answer its key while the game is paused, by itself above all.
    set_pause_mode(PAUSE_MODE_PROCESS);
}

Console::~Console() = default;

void Console::bind(ClassBinder<Console>& b) {
    b.field("log_text", &Console::log_text)
        .field("hist_index", &Console::hist_index)
        .field("hook_name", &Console::hook_name)
        .method("append_log", &Console::append_log)
        .method("run_command", &Console::run_command);
}

HttpPoster& Console::poster() {
    if (!poster_) poster_ = std::make_unique<HttpPoster>();
    return *poster_;
}

LineEdit* Console::get_input() const { return object_cast<LineEdit>(get_node_or_null("Input")); }
RichTextLabel* Console::get_logger() const { return object_cast<RichTextLabel>(get_node_or_null("Logger")); }
Singleton* Console::singleton() const { return Singleton::of(*this); }

void Console::append_log(const std::string& markup) {
    log_text += markup;
    remember_log_line(LogLevel::INFO, plain_text(markup));
    if (RichTextLabel* logger = get_logger()) logger->append_bbcode(markup);
}

// The log and the input line are made here unless a scene gave them, so the console works
// the same whether Singleton makes it in code or a scene file provides a styled one.
void Console::ensure_children() {
    // A dim backdrop keeps the log readable over bright rooms.
    if (!get_node_or_null("Backdrop")) {
        auto backdrop = std::make_unique<Panel>();
        backdrop->set_name("Backdrop");
        backdrop->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
        backdrop->set_anchors_preset(Control::PRESET_FULL_RECT);
        auto style = std::make_shared<StyleBoxFlat>();
        style->bg_color = Color(0.114f, 0.102f, 0.169f, 0.55f);
        backdrop->add_theme_stylebox_override("panel", style);
        add_child(std::move(backdrop));
        move_child(get_node("Backdrop"), 0);
    }
    if (!get_logger()) {
        auto logger = std::make_unique<RichTextLabel>();
        logger->set_name("Logger");
        logger->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
        logger->set_anchor(Control::SIDE_LEFT, 0);
        logger->set_anchor(Control::SIDE_RIGHT, 1);
        logger->set_anchor(Control::SIDE_TOP, 1);
        logger->set_anchor(Control::SIDE_BOTTOM, 1);
        logger->set_margin(Control::SIDE_LEFT, 4);
        logger->set_margin(Control::SIDE_RIGHT, -4);
        logger->set_margin(Control::SIDE_BOTTOM, -INPUT_HEIGHT);
        logger->set_bbcode(log_text);
        add_child(std::move(logger));
    }
    if (!get_input()) {
        auto input = std::make_unique<LineEdit>();
        input->set_name("Input");
        input->set_anchor(Control::SIDE_LEFT, 0);
        input->set_anchor(Control::SIDE_RIGHT, 1);
        input->set_anchor(Control::SIDE_TOP, 1);
        input->set_anchor(Control::SIDE_BOTTOM, 1);
        input->set_margin(Control::SIDE_LEFT, 4);
        input->set_margin(Control::SIDE_RIGHT, -4);
        input->set_margin(Control::SIDE_TOP, -INPUT_HEIGHT + 4);
        input->set_margin(Control::SIDE_BOTTOM, -4);
        input->set_focus_mode(Control::FOCUS_CLICK);
        input->placeholder_text = "command";
        add_child(std::move(input));
    }
}

void Console::_ready() {
    ensure_children();
    layout_logger();
}

// The log grows upward from the input line as lines are added.
void Console::layout_logger() {
    RichTextLabel* logger = get_logger();
    Singleton* s = singleton();
    if (!logger || !s) return;
    double top = -INPUT_HEIGHT - (s->line_count + 1) * (logger->get_line_height() + 1);
    if (logger->get_margin(Control::SIDE_TOP) != top) logger->set_margin(Control::SIDE_TOP, top);
}

void Console::set_open(bool open) {
    set_visible(open);
    Singleton* s = singleton();
    if (SceneTree* tree = get_tree()) tree->set_paused(open || (s && s->pause_menu));
    if (s) s->set_pause("console", open);
    if (LineEdit* input = get_input()) {
        if (open) {
            input->grab_focus();
        } else {
            input->release_focus();
        }
    }
}

// Key presses are seen here before any text field: the keys that open and close the
// console never type themselves into the line, and what a fast typist presses and lets go
// of within one frame is remembered for _process.
void Console::_input(InputEvent& event) {
    if (!event.is_key() || !event.pressed) return;
    SceneTree* tree = get_tree();
    if (!tree) return;
    const InputMap& map = tree->get_input().get_input_map();
    if (map.event_is_action(event, "ui_accept")) (event.keycode == Key::Space ? space_accept_ : key_accept_) = true;
    if (map.event_is_action(event, "debug")) {
        // Shift with the key left of 1 types its other character ("~") into the open line.
        if (is_open() && event.unicode != 0 && event.unicode != U'`') {
            typed_over_toggle_ = true;
            return;
        }
        event.handled = true;
    } else if (map.event_is_action(event, "altdebug") && !is_open() && !TextFocus::is_typing(*this)) {
        event.handled = true;
    }
}

void Console::_process(double /*delta*/) {
    collect_post_results();
    SceneTree* tree = get_tree();
    if (!tree) return;
    const Input& input = tree->get_input();
    // "/" only opens the console when it is not being typed into some other text field.
    bool alt_open = input.is_action_just_pressed("altdebug") && !is_open() && !TextFocus::is_typing(*this);
    if ((input.is_action_just_pressed("debug") && !typed_over_toggle_) || alt_open) {
        set_open(!is_open());
    }
    if (is_open()) {
        LineEdit* line = get_input();
        // Space is an accept key for menus, but here it is a blank between words.
        bool accept = key_accept_ || (input.is_action_just_pressed("ui_accept") && !space_accept_ &&
                                      !input.is_key_pressed(Key::Space));
        if (line && accept) {
            std::string cmd = line->get_text();
            line->clear();
            run_command(cmd);
        } else if (line && input.is_action_just_pressed("ui_up") && hist_index < int(history.size())) {
            line->set_text(history[history.size() - 1 - size_t(hist_index)]);
            line->set_caret_position(int(line->get_text32().size()));
            ++hist_index;
        }
    }
    typed_over_toggle_ = key_accept_ = space_accept_ = false;
    layout_logger();
}

void Console::collect_post_results() {
    if (!poster_) return;
    for (const HttpPoster::Result& result : poster_->take_results()) {
        if (!result.ok) log_error("Report not sent: " + result.error + ".");
    }
}

}  // namespace pello
