/*
 * Shows queued lines one at a time in a panel across the top of the screen. Each frame moves
 * waiting file notices into the queue, counts the current line down, hides it when its time is up
 * and puts up the next in the same frame. The panel's visibility is the state: hidden means free
 * for another line. Lines posted before _ready has built the panel simply wait in the queue.
 */
#include "game/gui/notice/notice_banner.h"

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/io/user_file.h"
#include "engine/ui/panel.h"
#include "engine/ui/style_box_flat.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/label.h"
#include "engine/ui/translation_server.h"

namespace pello {

namespace {

// The palette's ink behind cream text, as the pause menu's frame.
const Color BACK(0.114f, 0.102f, 0.169f, 0.9f);
const Color INK(0.965f, 0.890f, 0.706f, 1);
constexpr real_t PAD = 3;

// Fills the marks in order and stops when none is left, so a translation with a single mark takes
// the first value and drops the second.
std::string replace_marks(std::string text, const std::string& first, const std::string& second) {
    for (const std::string* value : {&first, &second}) {
        const size_t at = text.find("%s");
        if (at == std::string::npos) break;
        text.replace(at, 2, *value);
    }
    return text;
}

}  // namespace

NoticeBanner::NoticeBanner() {
    set_name("Notices");
    set_layer(LAYER);
    set_pause_mode(PAUSE_MODE_PROCESS);
}

void NoticeBanner::bind(ClassBinder<NoticeBanner>& b) {
    b.method("show", &NoticeBanner::show).method("current", &NoticeBanner::current);
}

Label* NoticeBanner::label() const { return object_cast<Label>(get_node_or_null("Back/Text")); }

void NoticeBanner::_ready() {
    // A label already in place means the banner was built before; entering the tree again must not
    // add a second panel.
    if (label()) return;
    auto back = std::make_unique<Panel>();
    back->set_name("Back");
    back->add_theme_stylebox_override("panel", std::make_shared<StyleBoxFlat>(BACK));
    // The banner lies over the menus, so clicks on it have to pass through to them.
    back->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    back->set_anchor(Control::SIDE_RIGHT, 1);
    auto text = std::make_unique<Label>();
    text->set_name("Text");
    // Lines arrive translated, so the label must not look them up again.
    text->set_auto_translate(false);
    text->set_autowrap(true);
    text->set_align(TextAlign::CENTER);
    text->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    text->add_theme_color_override("font_color", INK);
    text->set_anchor(Control::SIDE_RIGHT, 1);
    text->set_margin(Control::SIDE_LEFT, PAD);
    text->set_margin(Control::SIDE_RIGHT, -PAD);
    text->set_margin(Control::SIDE_TOP, PAD);
    back->add_child(std::move(text));
    back->set_visible(false);
    add_child(std::move(back));
}

void NoticeBanner::show(std::string text) { queue_.push_back(std::move(text)); }

std::string NoticeBanner::current() const {
    const Label* text = label();
    auto* back = object_cast<CanvasItem>(get_node_or_null("Back"));
    // The label keeps its last text after the panel is hidden, so visibility decides whether a
    // line counts as current.
    return text && back && back->is_visible() ? text->get_text() : std::string();
}

void NoticeBanner::take_file_notices() {
    SceneTree* tree = get_tree();
    for (const UserFileNotice& notice : take_user_file_notices()) {
        std::string line = "%s could not be read in full. The game kept your file as %s and goes on with what it could read.";
        // Translated while the marks are still in it: with the paths filled in, the sentence would
        // no longer match its table entry.
        if (tree) line = tree->service<TranslationServer>().translate(line);
        show(replace_marks(line, notice.path, notice.kept_as));
    }
}

void NoticeBanner::_process(double delta) {
    take_file_notices();
    auto* back = object_cast<Panel>(get_node_or_null("Back"));
    Label* text = label();
    if (!back || !text) return;
    // This keeps falling below zero while nothing is shown, which does no harm because showing a
    // line sets it afresh.
    left_ -= delta;
    if (left_ <= 0 && back->is_visible()) back->set_visible(false);
    if (!back->is_visible() && !queue_.empty()) {
        text->set_text(queue_.front());
        queue_.pop_front();
        left_ = SHOW_TIME;
        back->set_visible(true);
    }
    if (back->is_visible()) {
        // The interface area, whatever scale the HUD or a menu set.
        const real_t width = get_tree() ? get_tree()->service<GuiRoot>().get_ui_size().x : 640;
        // The width comes first because the wrapped height read next depends on it; a 640 wide
        // area leaves 634 for the text.
        text->set_size(Vector2(width - 2 * PAD, 0));
        back->set_size(Vector2(width, text->get_content_height() + 2 * PAD));
    }
}

}  // namespace pello
