/*
 * Types out a list of dialog lines in a box at the bottom of the HUD and frees the player when the
 * last one is dismissed. load_lines resets the box and say_line prepares target_, the decoded text
 * with its tags still inside. From then on _physics_process drives everything: typing_step
 * advances char_roll, output_run brings char_index up to it and sends characters and tags on, and
 * line_complete_step waits for "interact". find_parts must run before the first line, since the
 * child pointers are looked up only there.
 */
#include "game/gui/dialog_box/dialog_box.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>

#include "engine/audio/audio_stream_player.h"
#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/animated_sprite.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/style_box.h"
#include "engine/ui/translation_server.h"
#include "engine/ui/utf8.h"
#include "game/classes/global/singleton.h"
#include "game/classes/player/character_sprite.h"
#include "game/classes/player/player_character.h"

namespace pello {

DialogBox::DialogBox() {
    // Bottom centre of the HUD: the margins below are offsets from that point.
    set_anchor(SIDE_LEFT, 0.5, true);
    set_anchor(SIDE_RIGHT, 0.5, true);
    set_anchor(SIDE_TOP, 1, true);
    set_anchor(SIDE_BOTTOM, 1, true);
    set_mouse_filter(MOUSE_FILTER_IGNORE);
    set_visible(false);
}

void DialogBox::bind(ClassBinder<DialogBox>& b) {
    b.field("line_index", &DialogBox::line_index, PropertyUsage::NONE)
        .field("raw_line", &DialogBox::raw_line, PropertyUsage::NONE)
        .field("target_line", &DialogBox::target_line, PropertyUsage::NONE)
        .field("char_roll", &DialogBox::char_roll, PropertyUsage::NONE)
        .field("char_index", &DialogBox::char_index, PropertyUsage::NONE)
        .field("text_speed", &DialogBox::text_speed)
        .field("pause_time", &DialogBox::pause_time, PropertyUsage::NONE)
        .field("star_wobble", &DialogBox::star_wobble, PropertyUsage::NONE)
        .field("swoop_timer", &DialogBox::swoop_timer, PropertyUsage::NONE)
        .field("active", &DialogBox::active, PropertyUsage::NONE)
        .field("character_name", &DialogBox::character_name, PropertyUsage::NONE)
        .field("width_offset", &DialogBox::width_offset, PropertyUsage::NONE)
        .method("load_lines", &DialogBox::load_lines)
        .method("say_line", &DialogBox::say_line)
        .method("insert_keybind_strings", &DialogBox::insert_keybind_strings)
        .method("refresh_returns", &DialogBox::refresh_returns);
}

// The t tag tests a key against this table before storing it in style_, because style_box_for
// reads the table with at(), which throws for an unknown key.
const std::map<std::string, std::string>& DialogBox::styles() {
    // Key to the animation of the panel sheet that holds the nine-patch for it.
    static const std::map<std::string, std::string> table = {
        {"talk", "talk"}, {"pello", "pello"}, {"varro", "varro"},
        {"grusk", "grusk"}, {"sign", "sign"}, {"think", "think"},
    };
    return table;
}

// The m tag looks a face up by mood name in `moods`, the c tag by number in pair_faces. So
// [@c,varro,1] shows "sad", while mopsi has no numbered faces and needs [@c,mopsi][@m,anger].
const std::map<std::string, DialogBox::Character>& DialogBox::characters() {
    static const std::map<std::string, Character> table = [] {
        constexpr const char* MOPSI = "res://gui/dialog_box/faces/mopsi.frames.json";
        constexpr const char* VARRO = "res://gui/dialog_box/faces/varro.frames.json";
        std::map<std::string, Character> t;
        t["mopsi"].moods = {{"anger", Face{MOPSI, "anger"}}};
        t["varro"].pair_moods = {"neutral", "sad"};
        t["varro"].pair_faces = {Face{VARRO, "neutral"}, Face{VARRO, "sad"}};
        return t;
    }();
    return table;
}

void DialogBox::_ready() {
    find_parts();
    set_physics_process(true);
}

void DialogBox::find_parts() {
    text_ = object_cast<RichTextLabel>(get_node_or_null("Text"));
    edge_left_ = object_cast<Control>(get_node_or_null("EdgeLeft"));
    block_left_ = object_cast<Control>(get_node_or_null("BlockLeft"));
    edge_right_ = object_cast<Control>(get_node_or_null("EdgeRight"));
    portrait_ = object_cast<AnimatedSprite>(get_node_or_null("EdgeLeft/Portrait"));
    name_ = object_cast<Label>(get_node_or_null("EdgeLeft/Name"));
    star_ = object_cast<AnimatedSprite>(get_node_or_null("EdgeRight/Star"));
    if (!text_) log_error("DialogBox::find_parts: no rich-text child 'Text'; lines will not show");
    // star_step measures its bob from this height, so it must be read while the star is still at
    // rest.
    if (star_) star_rest_y_ = star_->get_position().y;
    // Dark ink on the light panels.
    const Color ink = Color::from_rgba8(0x1d, 0x1a, 0x2b);
    if (text_) text_->add_theme_color_override("default_color", ink);
    if (name_) name_->add_theme_color_override("font_color", ink);
}

// --- Opening and lines ---

void DialogBox::load_lines(const std::vector<std::string>& lines) {
    if (portrait_) portrait_->set_visible(false);
    if (text_) text_->set_margin(SIDE_LEFT, 8);
    character_id.reset();
    character_name.clear();
    swoop_timer = 0;
    star_wobble = 0;
    line_index = 0;
    width_offset = 0;
    loaded_lines = lines;
    // An empty dialog would leave the player locked with nothing to close it.
    if (loaded_lines.empty()) loaded_lines.push_back("");
    say_line(0);
}

void DialogBox::say_line(int index) {
    if (index < 0 || index >= int(loaded_lines.size())) {
        log_error("DialogBox::say_line: no line " + std::to_string(index));
        return;
    }
    if (text_) text_->clear();
    // The roll starts one ahead of the index, so with no pause running the first typing step
    // already puts out a character.
    char_roll = 1;
    char_index = 0;
    std::string translated = loaded_lines[size_t(index)];
    // Translation comes first because it looks up the loaded line as written, before key names are
    // put in.
    if (SceneTree* tree = get_tree()) translated = tree->service<TranslationServer>().translate(translated);
    // raw_line is kept apart from target_line so that the c and w tags can run refresh_returns on
    // it again in mid-line. Portrait, name, width and style stay as the previous line left them.
    raw_line = insert_keybind_strings(translated);
    target_line = refresh_returns(raw_line);
    target_ = utf8_decode(target_line);
    set_visible(true);
    active = true;
}

// --- Physics step ---

void DialogBox::_physics_process(double /*delta*/) {
    if (active) {
        star_step();
        if (char_index < int(target_.size())) {
            typing_step();
        } else {
            line_complete_step();
        }
        // Closing on this step still lays the box out open once (swoop 0 -> 1).
        open_layout();
        if (name_ && name_->get_text() != character_name) {
            name_->set_visible(!character_name.empty());
            name_->set_text(character_name);
            update();
        }
    } else if (is_visible()) {
        // An inactive box that is still visible is sliding out; once closing_layout hides it, the
        // step does nothing.
        closing_layout();
    }
}

void DialogBox::star_step() {
    if (!star_) return;
    const bool off_rest = star_->get_position().y != star_rest_y_;
    // After leaving "ready" the star goes on bobbing until it passes its rest height, so it does
    // not jump back. The offset is rounded to whole pixels from -2 to 2: at star_wobble 0.3 it is
    // -1, one pixel up.
    if (star_->get_animation() == "ready" || off_rest) {
        star_wobble += 0.1;
        Vector2 p = star_->get_position();
        p.y = star_rest_y_ + std::round(std::sin(-star_wobble) * 2);
        star_->set_position(p);
    } else {
        star_wobble = 0;
    }
}

void DialogBox::typing_step() {
    // Holding "skip" replaces the typed text with the whole line. Box tags are cut out, and those
    // not yet reached are not applied. Setting roll and index both to the end keeps output_run
    // from running below.
    if (action_held("skip")) {
        static const std::regex box_tag(R"(\[@[^\]]*\])");
        if (text_) text_->set_bbcode(std::regex_replace(target_line, box_tag, ""));
        char_roll = double(target_.size());
        char_index = int(target_.size());
    } else {
        set_star("wait");
    }
    if (pause_time <= 0) {
        if (std::floor(char_roll) > char_index) output_run();
        char_roll += text_speed;
    } else {
        // Pauses are counted in characters, not steps: at text_speed 0.5 a pause of 10 lasts 20
        // steps, the time 10 characters would take.
        pause_time -= text_speed;
    }
}

// Puts out characters until char_index has caught up with the whole part of char_roll. Tags cost
// no typing time: they are applied and stepped over, and the character after them goes out in the
// same run, before a pause tag takes hold.
void DialogBox::output_run() {
    const int n = int(target_.size());
    bool after_tag = false;
    while (char_index < n) {
        if (target_[size_t(char_index)] == U'[') {
            const size_t close = target_.find(U']', size_t(char_index));
            if (close != std::u32string::npos) {
                // This has to be a copy: apply_tag may assign a new target_ while the tag is still
                // in use.
                const std::u32string tag = target_.substr(size_t(char_index), close - size_t(char_index) + 1);
                apply_tag(tag);
                // Moves roll and index past the tag. With index 2 and roll 3, the six characters
                // of [@p,5] take both to 8, the first position after it. A tag straight after
                // another finds the two level instead of one apart, hence the extra 1.
                char_roll += double(tag.size()) - 1 + (after_tag ? 1 : 0);
                char_index = int(std::floor(char_roll));
                after_tag = true;
                continue;
            }
            // A "[" that never closes is shown as it stands.
        }
        if (text_) {
            std::string c;
            utf8_append(c, target_[size_t(char_index)]);
            text_->add_text(c);
        }
        if (after_tag) char_roll += 1;
        // One position forward, whatever the roll: a speed above one character per step
        // outputs several characters in the run instead of skipping over them.
        ++char_index;
        after_tag = false;
        if (std::floor(char_roll) <= char_index) break;
    }
}

void DialogBox::apply_tag(const std::u32string& tag32) {
    const std::string tag = utf8_encode(tag32);
    if (tag.size() >= 2 && tag[1] == '@') {
        // "[@x,a,b]" -> {"x", "a", "b"}
        std::vector<std::string> args;
        // [@] gives an empty inner text and so one empty argument, which is why apply_box_tag can
        // read args[0] without a test.
        std::string inner = tag.substr(2, tag.size() - 3);
        size_t start = 0;
        while (true) {
            const size_t comma = inner.find(',', start);
            args.push_back(inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        apply_box_tag(args);
        return;
    }
    if (!text_) return;
    if (tag.size() >= 2 && tag[1] == '/') {
        // A closing tag closes the innermost open one whatever name it carries; a stray one with
        // nothing open is ignored.
        if (text_->get_document().open_tag_count() > 0) text_->pop();
    } else {
        text_->append_bbcode(tag);
    }
}

void DialogBox::apply_box_tag(const std::vector<std::string>& args) {
    const std::string& letter = args[0];
    // Reads the whole of args[1] as a number: "5x", "inf" or a missing argument gives the
    // fallback, but an empty one, as in [@p,], reads as 0.
    auto number = [&](double fallback) {
        if (args.size() < 2) return fallback;
        char* end = nullptr;
        const double v = std::strtod(args[1].c_str(), &end);
        return (end && *end == '\0' && std::isfinite(v)) ? v : fallback;
    };
    if (letter == "s") {
        const double speed = number(text_speed);
        // A speed of zero or less would never finish the line and leave the player locked.
        if (speed > 0) text_speed = speed;
        else log_warning("DialogBox: speed tag needs a positive speed, keeps " + std::to_string(text_speed));
    } else if (letter == "p") {
        pause_time = number(0);
    } else if (letter == "t") {
        const std::string key = args.size() > 1 ? args[1] : "";
        if (styles().count(key)) {
            style_ = key;
            update();
        } else {
            log_warning("DialogBox: unknown box style \"" + key + "\", keeps \"" + style_ + "\"");
        }
    } else if (letter == "c") {
        if (args.size() < 2 || args[1].empty()) {
            if (portrait_) portrait_->set_visible(false);
        } else {
            // -1 stands for no face number; show_portrait then leaves the animation as it is, for
            // an m tag to choose.
            int face = -1;
            if (args.size() > 2) {
                char* end = nullptr;
                const long v = std::strtol(args[2].c_str(), &end, 10);
                if (end && *end == '\0' && !args[2].empty()) face = int(v);
                else log_warning("DialogBox: face number \"" + args[2] + "\" is not a whole number");
            }
            show_portrait(args[1], face);
        }
        // Typing goes on at the same char_index in the new text, so the part up to this tag has to
        // keep its length.
        target_line = refresh_returns(raw_line);
        target_ = utf8_decode(target_line);
    } else if (letter == "m") {
        const std::string mood = args.size() > 1 ? args[1] : "";
        const auto it = character_id ? characters().find(*character_id) : characters().end();
        if (it == characters().end() || !it->second.moods.count(mood)) {
            log_warning("DialogBox: no mood \"" + mood + "\" for the current character");
        } else if (portrait_) {
            portrait_->set_animation(it->second.moods.at(mood).animation);
            portrait_->set("frames_path", it->second.moods.at(mood).frames_path);
        }
    } else if (letter == "n") {
        character_name = args.size() > 1 ? args[1] : "";
    } else if (letter == "w") {
        // [@w] without a number sets the box back to its default width.
        width_offset = int(number(0));
        target_line = refresh_returns(raw_line);
        target_ = utf8_decode(target_line);
    } else if (letter == "/" || letter == "b") {
        // Closing form, and key names already replaced before display.
    } else {
        log_info("Dialog: Unknown tag");
    }
}

// The portrait is shown and the id stored before the lookup, so an unknown id logs an error but
// still gives the box its portrait layout.
void DialogBox::show_portrait(const std::string& id, int face) {
    if (portrait_) portrait_->set_visible(true);
    character_id = id;
    const auto it = characters().find(id);
    if (it == characters().end()) {
        if (Singleton* s = Singleton::of(*this)) s->log_msg("Unknown character \"" + id + "\".", Singleton::ERROR);
        else log_error("Unknown character \"" + id + "\".");
        return;
    }
    if (face < 0) return;
    const Character& c = it->second;
    if (!c.is_pair() || face >= int(c.pair_faces.size())) {
        log_warning("DialogBox: character \"" + id + "\" has no face number " + std::to_string(face));
        return;
    }
    if (portrait_) {
        portrait_->set("frames_path", c.pair_faces[size_t(face)].frames_path);
        portrait_->set_animation(c.pair_faces[size_t(face)].animation);
    }
}

void DialogBox::line_complete_step() {
    set_star("ready");
    if (!action_just_pressed("interact")) return;
    ++line_index;
    if (line_index >= int(loaded_lines.size())) {
        close();
    } else {
        say_line(line_index);
        play_sound("Next");
    }
}

void DialogBox::close() {
    // Only the typing ends here: the box stays visible and closing_layout slides it out, while the
    // player is already released.
    active = false;
    release_player();
    swoop_timer = 0;
    play_sound("Close");
}

void DialogBox::release_player() {
    PlayerCharacter* p = player();
    if (!p) return;
    p->read_pos_x = INFINITY;
    p->locked = false;
    if (auto* sprite = object_cast<CharacterSprite>(p->get_node_or_null("CharacterGroup/CharacterSprite"))) {
        sprite->reading_sign = false;
    }
}

// --- Layout ---

void DialogBox::open_layout() {
    swoop_timer = std::min(int(swoop_timer) + 1, 80);
    const int width = DEFAULT_WIDTH + width_offset;
    double left = 0;
    if (!character_id) {
        left = -width / 2 + 2;
        if (edge_left_) edge_left_->set_margin(SIDE_LEFT, -16);
        if (block_left_) block_left_->set_margin(SIDE_LEFT, 12);
    } else {
        // With a character the box sits further right by half ICON_WIDTH, and the left edge
        // reaches 40 pixels further out. The width itself does not change.
        left = -(width - ICON_WIDTH) / 2 + 2;
        if (edge_left_) edge_left_->set_margin(SIDE_LEFT, -56);
        if (block_left_) block_left_->set_margin(SIDE_LEFT, -28);
    }
    // The timer was counted up first, so it is at least 1 here. Whole division slides the box up
    // fast and then eases it in: the top is -5 at 1, -45 at 2, -65 at 4, and from 14 on it rests
    // at -80.
    const int top = std::max(80 / int(swoop_timer), 5) - 85;
    place_box(left, top);
}

void DialogBox::closing_layout() {
    // Going from 1 to 100 in steps of 0.75 takes 132 steps. The top sinks quickly at first and
    // then slowly: 10 at timer 10, 19 at 100, when the box is hidden. Adding before dividing keeps
    // the divisor above 0.
    swoop_timer = std::min(swoop_timer + 0.75, 100.0);
    const int width = DEFAULT_WIDTH + width_offset;
    const double left = character_id ? -(width - ICON_WIDTH) / 2 : -width / 2;
    place_box(left, 20 - 100 / swoop_timer);
    if (swoop_timer >= 100) set_visible(false);
}

void DialogBox::place_box(double left, double top) {
    const int width = DEFAULT_WIDTH + width_offset;
    set_margin(SIDE_LEFT, left);
    set_margin(SIDE_RIGHT, left + width);
    set_margin(SIDE_TOP, top);
    set_margin(SIDE_BOTTOM, top + BOX_HEIGHT);
}

void DialogBox::_draw() {
    std::shared_ptr<StyleBox> box = style_box_for(style_);
    if (!box) return;
    // The panel reaches out under the left edge (and the portrait when one is shown), and
    // as far past the right side as keeps it centred on the screen.
    const double left = edge_left_ ? edge_left_->get_margin(SIDE_LEFT) : 0;
    const double right = get_size().x + PANEL_RIGHT_REACH;
    box->draw(*this, Rect2(Vector2(left, 0), Vector2(right - left, get_size().y)));
    // The name plate gets a small panel of its own, sized to the name.
    if (name_ && edge_left_ && name_->is_visible() && !character_name.empty()) {
        std::shared_ptr<Font> font = name_->get_theme_font("font");
        // Without a font the width is taken as 8 pixels for each byte of the name. The plate
        // starts 4 pixels left of the label and is 8 wider than the text, leaving 4 on each side.
        const double text_width = font ? font->get_string_width(character_name) : 8.0 * character_name.size();
        const Vector2 at = edge_left_->get_position() + name_->get_position() - Vector2(4, 3);
        box->draw(*this, Rect2(at, Vector2(real_t(text_width + 8), name_->get_size().y + 5)));
    }
}

// Builds each style's box at its first use and keeps it. A null result is kept as well, so _draw
// goes on drawing nothing for that style.
std::shared_ptr<StyleBox> DialogBox::style_box_for(const std::string& key) const {
    auto cached = style_boxes_.find(key);
    if (cached != style_boxes_.end()) return cached->second;
    std::shared_ptr<StyleBox> box = make_panel_style(styles().at(key));
    style_boxes_[key] = box;
    return box;
}

// --- Small helpers ---

void DialogBox::set_star(const std::string& animation) {
    if (star_ && star_->get_animation() != animation) star_->play(animation);
}

void DialogBox::play_sound(const char* name) {
    if (auto* sound = object_cast<AudioStreamPlayer>(get_node_or_null(name))) sound->play();
}

// The nearest PlayerCharacter above the box wins; the scene's "Player" child is asked only when
// there is none, and the result can be null.
PlayerCharacter* DialogBox::player() const {
    for (Node* n = get_parent(); n; n = n->get_parent()) {
        if (auto* p = object_cast<PlayerCharacter>(n)) return p;
    }
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    return scene ? object_cast<PlayerCharacter>(scene->get_node_or_null("Player")) : nullptr;
}

bool DialogBox::action_held(const char* action) const {
    return get_tree() && get_tree()->get_input().is_action_pressed(action);
}

bool DialogBox::action_just_pressed(const char* action) const {
    return get_tree() && get_tree()->get_input().is_action_just_pressed(action);
}

std::string DialogBox::get_shown_text() const { return text_ ? text_->get_text() : std::string(); }

bool DialogBox::is_portrait_shown() const { return portrait_ && portrait_->is_visible(); }

std::string DialogBox::get_portrait_face() const { return portrait_ ? portrait_->get_animation() : std::string(); }

std::string DialogBox::get_star_animation() const { return star_ ? star_->get_animation() : std::string(); }

}  // namespace pello
