#include "game/classes/global/speedrun_timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/class_binder.h"
#include "engine/core/node_2d.h"
#include "engine/core/scene_tree.h"
#include "engine/render/color_rect.h"
#include "engine/render/render_server.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "game/classes/global/flag_server.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/text_focus.h"

namespace pello {

namespace {

constexpr double STEPS_PER_SECOND = 60;
// The box colours: the palette's ink, a little see-through so the room shows behind.
const Color BOX_COLOUR(0.114f, 0.102f, 0.169f, 0.75f);
// The assist mark: the palette's dusk, so it reads apart from the times.
const Color ASSIST_COLOUR(0.235f, 0.204f, 0.361f, 0.9f);

std::unique_ptr<Label> make_label(const char* name) {
    auto label = std::make_unique<Label>();
    label->set_name(name);
    label->set_auto_translate(false);
    label->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return label;
}

}  // namespace

SpeedrunTimer::SpeedrunTimer() { set_layer(LAYER); }

void SpeedrunTimer::bind(ClassBinder<SpeedrunTimer>& b) {
    b.field("running", &SpeedrunTimer::running)
        .field("frames", &SpeedrunTimer::frames)
        .field("split_frames", &SpeedrunTimer::split_frames)
        .field("shown", &SpeedrunTimer::shown)
        .field("assisted", &SpeedrunTimer::assisted)
        .field("last_split", &SpeedrunTimer::last_split, PropertyUsage::NONE)
        .method("split_timer", &SpeedrunTimer::split_timer);
}

std::pair<std::string, std::string> SpeedrunTimer::format_time(double seconds) {
    const long long total_ms = std::max(0LL, std::llround(seconds * 1000));
    const long long ms = total_ms % 1000;
    const long long whole = total_ms / 1000;
    const long long s = whole % 60, n = (whole / 60) % 60, h = whole / 3600;
    char main[48], fraction[8];
    if (h > 0) {
        std::snprintf(main, sizeof main, "%lld:%02lld:%02lld", h, n, s);
    } else {
        std::snprintf(main, sizeof main, "%lld:%02lld", n, s);
    }
    std::snprintf(fraction, sizeof fraction, ".%03lld", ms);
    return {main, fraction};
}

Node2D* SpeedrunTimer::display() const { return object_cast<Node2D>(get_node_or_null("Display")); }
Label* SpeedrunTimer::total_label() const { return object_cast<Label>(get_node_or_null("Display/Total")); }
Label* SpeedrunTimer::total_ms_label() const { return object_cast<Label>(get_node_or_null("Display/TotalMS")); }
Label* SpeedrunTimer::split_label() const { return object_cast<Label>(get_node_or_null("Display/SplitRect/Split")); }

void SpeedrunTimer::_ready() {
    if (!display()) build_display();
    show_total();
}

// The display is made here rather than in a scene file: Singleton creates the timer by
// class, and the box is laid out from the font's widths every step anyway.
void SpeedrunTimer::build_display() {
    auto root = std::make_unique<Node2D>();
    root->set_name("Display");
    auto main_rect = std::make_unique<ColorRect>();
    main_rect->set_name("MainRect");
    main_rect->set_color(BOX_COLOUR);
    root->add_child(std::move(main_rect));
    auto total = make_label("Total");
    // The minutes and seconds are drawn twice as large as the fraction.
    total->set_scale(Vector2(2, 2));
    total->set_align(TextAlign::RIGHT);
    root->add_child(std::move(total));
    root->add_child(make_label("TotalMS"));
    auto split_rect = std::make_unique<ColorRect>();
    split_rect->set_name("SplitRect");
    split_rect->set_color(BOX_COLOUR);
    auto split = make_label("Split");
    split->set_text("0:00.000");
    split_rect->add_child(std::move(split));
    root->add_child(std::move(split_rect));
    auto assist_rect = std::make_unique<ColorRect>();
    assist_rect->set_name("AssistRect");
    assist_rect->set_color(ASSIST_COLOUR);
    auto assist = make_label("Assist");
    assist->set_auto_translate(true);
    assist->set_text("Assisted");
    assist_rect->add_child(std::move(assist));
    assist_rect->set_visible(false);
    root->add_child(std::move(assist_rect));
    add_child(std::move(root));
}

void SpeedrunTimer::split_timer() {
    last_split = split_frames;
    // Truncated to whole milliseconds: a split never reads longer than it took.
    const double ms = std::floor(split_frames * 1000.0 / STEPS_PER_SECOND);
    auto [main, fraction] = format_time(ms / 1000);
    if (Label* split = split_label()) split->set_text(main + fraction);
    split_frames = 0;
}

std::string SpeedrunTimer::format_delta(int64_t steps) {
    const int64_t ms = (steps < 0 ? -steps : steps) * 1000 / int64_t(STEPS_PER_SECOND);
    char text[32];
    std::snprintf(text, sizeof text, "%c%lld.%03lld", steps < 0 ? '-' : '+', static_cast<long long>(ms / 1000),
                  static_cast<long long>(ms % 1000));
    return text;
}

void SpeedrunTimer::show_split_delta(int64_t steps) {
    Label* split = split_label();
    if (!split) return;
    const double ms = std::floor(last_split * 1000.0 / STEPS_PER_SECOND);
    auto [main, fraction] = format_time(ms / 1000);
    split->set_text(main + fraction + " " + format_delta(steps));
}

void SpeedrunTimer::try_reset() {
    SceneTree* tree = get_tree();
    Node* scene = tree->get_current_scene();
    if (!scene || scene->get_filename().find("tutorial") == std::string::npos) return;
    if (tree->is_paused() || !shown) return;
    Singleton* singleton = Singleton::of(*this);
    if (!singleton) return;
    start_run();
    singleton->warp_location = Vector2(RESET_X, RESET_Y);
    // Objects of this room may still be collected in this step; their flags go at the change.
    if (FlagServer* flags = FlagServer::of(*this)) flags->reset_flag_dict_on_leaving();
    // No player is carried: the run starts from a fresh character.
    singleton->warp_to(RESET_SCENE_PATH, nullptr);
}

void SpeedrunTimer::start_run() {
    frames = 0;
    split_frames = 0;
    running = true;
    const Singleton* singleton = Singleton::of(*this);
    assisted = singleton && singleton->assisted();
}

bool SpeedrunTimer::in_room() const {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    if (!scene || !scene->get_node_or_null("Player")) return false;
    // An open options page covers the room; the timer would sit on top of its controls.
    for (Node* page : tree->get_nodes_in_group(OPTIONS_GROUP)) {
        auto* item = object_cast<CanvasItem>(page);
        if (item && item->is_visible_in_tree()) return false;
    }
    return true;
}

void SpeedrunTimer::show_total() {
    const double ms = std::round(frames * 1000.0 / STEPS_PER_SECOND);
    auto [main, fraction] = format_time(ms / 1000);
    if (Label* total = total_label()) total->set_text(main);
    if (Label* total_ms = total_ms_label()) total_ms->set_text(fraction);
}

// The box is sized from a mask of zeros rather than the text itself, so it keeps its width
// while the digits change and only grows when a digit is added.
void SpeedrunTimer::layout_total() {
    Label* total = total_label();
    Label* total_ms = total_ms_label();
    auto* main_rect = object_cast<ColorRect>(get_node_or_null("Display/MainRect"));
    if (!total || !total_ms || !main_rect) return;
    const auto ms_font = total_ms->get_theme_font();
    const auto font = total->get_theme_font();
    if (!ms_font || !font) return;
    const double f = ms_font->get_string_width(".000");
    std::string mask = total->get_text();
    for (char& c : mask) {
        if (c >= '0' && c <= '9') c = '0';
    }
    const double g = 2 * font->get_string_width(mask);
    const double r = (g + 1 + f) / 2 + 2;
    const double height = 2.0 * font->get_height() + 2;
    main_rect->set_position(Vector2(real_t(-r), 0));
    main_rect->set_size(Vector2(real_t(2 * r), real_t(height)));
    total_ms->set_margin(Control::SIDE_LEFT, real_t(r - f - 2));
    total_ms->set_margin(Control::SIDE_RIGHT, real_t(r));
    total_ms->set_margin(Control::SIDE_TOP, real_t(height - ms_font->get_height() - 2));
    total->set_margin(Control::SIDE_LEFT, real_t(r - f - g - 2));
    total->set_margin(Control::SIDE_RIGHT, real_t(r - f - g / 2 - 2));
    total->set_margin(Control::SIDE_TOP, 1);
    display_shift_ = 0;
    if (auto* split_rect = object_cast<ColorRect>(get_node_or_null("Display/SplitRect"))) {
        Label* split = split_label();
        const double w = split ? ms_font->get_string_width(split->get_text()) + 4 : 40;
        const double split_height = ms_font->get_height() + 2;
        // Beside the total, level with its fraction, rather than under it: the HUD's life
        // meter comes down to just below the total's box, and a second row would reach into it.
        split_rect->set_position(Vector2(real_t(r + SPLIT_GAP), real_t(height - split_height)));
        split_rect->set_size(Vector2(real_t(w), real_t(split_height)));
        if (split) split->set_position(Vector2(2, 1));
        // The pair is centred on the screen, which keeps it between the pause menu's tabs.
        display_shift_ = (SPLIT_GAP + w) / 2;
        auto* assist_rect = object_cast<ColorRect>(get_node_or_null("Display/AssistRect"));
        auto* assist = object_cast<Label>(get_node_or_null("Display/AssistRect/Assist"));
        if (assist_rect && assist) {
            assist_rect->set_visible(assisted);
            const double aw = ms_font->get_string_width(assist->get_displayed_text()) + 4;
            assist_rect->set_position(Vector2(real_t(r + 2 * SPLIT_GAP + w), real_t(height - split_height)));
            assist_rect->set_size(Vector2(real_t(aw), real_t(split_height)));
            assist->set_position(Vector2(2, 1));
            if (assisted) display_shift_ += (SPLIT_GAP + aw) / 2;
        }
    }
}

void SpeedrunTimer::_physics_process(double /*delta*/) {
    SceneTree* tree = get_tree();
    if (!tree) return;
    const Input& input = tree->get_input();
    // A "t" or "r" typed into a text edit (a designer field, the console) is text, not a key.
    if (!TextFocus::is_typing(*this)) {
        if (input.is_action_just_pressed("timer_show")) shown = !shown;
        if (input.is_action_just_pressed("reset")) try_reset();
    }
    set_visible(shown && in_room());

    const Singleton* singleton = Singleton::of(*this);
    const bool meta_paused = singleton && singleton->meta_paused;
    // An assist turned on at any time during a run marks the run.
    if (running && singleton && singleton->assisted()) assisted = true;
    if (running && !meta_paused) {
        ++frames;
        ++split_frames;
    }
    show_total();
    layout_total();

    const double width = tree->service<RenderServer>().get_view_size().x;
    // The interface's own scale (the whole multiple of the base size that fits both ways),
    // so a very wide window does not blow the timer up past the HUD around it.
    const double scale = singleton ? singleton->get_screen_scale(-1) : 1.0;
    if (Node2D* root = display()) {
        root->set_scale(Vector2(real_t(scale), real_t(scale)));
        root->set_position(Vector2(real_t(std::floor(width / 2 - display_shift_ * scale)), real_t(TOP * scale)));
    }
}

}  // namespace pello
