#pragma once
// DialogBox: the box in the HUD (Main/Player/Camera/HUD/HUDControl/DialogBox) that shows what
// signs and characters say.
//
// An interactable locks the player and hands the box its lines (load_lines). Each line is
// translated, its key-name tags [@b,action] are replaced by the name of the first input bound
// to the action, it is word-wrapped to the box (refresh_returns) and then typed out on the
// physics step. The typing counters are per step and never scaled by the frame time, so the
// same line takes the same number of steps on every machine.
//
// Typing: `char_roll` grows by `text_speed` each step and one position of `target_line` is
// output whenever its whole part passes `char_index`. Tags ("[" to "]") are read whole and
// take no time: the visible character after them appears in the same step. Box tags ("[@x,...]")
// change the box (speed, pause, style, portrait, name, width); any other tag is rich text for
// the text area. "skip" held shows the rest of the line at once, "interact" advances.
//
// Layout: the box is anchored to the bottom centre of the HUD; its top margin swoops in over
// the first steps of a dialog and out after the last line, and the left edge grows by
// ICON_WIDTH while a portrait is shown.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/control.h"

namespace pello {

class AnimatedSprite;
class Label;
class PlayerCharacter;
class RichTextLabel;
class StyleBox;

class DialogBox : public Control {
    PELLO_CLASS(DialogBox, Control)
public:
    static constexpr int DEFAULT_WIDTH = 320;
    static constexpr int ICON_WIDTH = 40;
    // Room kept free at the right of a row for the star: the wrap limit is the width less this.
    static constexpr int WRAP_MARGIN = 25;
    // Height of the panel; the top margin moves, the bottom follows it.
    static constexpr int BOX_HEIGHT = 72;
    // The panel's reach past the box's right side: the open box sits 2 pixels right of centre
    // and its left edge reaches 16 (or, with a portrait, 56) pixels out, so 12 centres it.
    static constexpr int PANEL_RIGHT_REACH = 12;

    // A character's faces: either a mood table (mood name to face) or a pair of lists in the
    // same order (mood names, faces) that a face number picks from.
    struct Face {
        std::string frames_path;
        std::string animation;
    };
    struct Character {
        std::map<std::string, Face> moods;
        std::vector<std::string> pair_moods;
        std::vector<Face> pair_faces;
        bool is_pair() const { return !pair_faces.empty(); }
    };

    DialogBox();
    static void bind(ClassBinder<DialogBox>& b);

    // Opens a dialog with these lines and says the first.
    void load_lines(const std::vector<std::string>& lines);
    void say_line(int index);
    // Replaces every [@b,action] by the display name of the action's first input.
    std::string insert_keybind_strings(const std::string& text) const;
    // Word wrapping to 295 + width_offset pixels; every row begins with a blank.
    std::string refresh_returns(const std::string& line) const;

    // Panel styles by key, and the character faces by identifier.
    static const std::map<std::string, std::string>& styles();
    static const std::map<std::string, Character>& characters();

    // The text shown so far (without markup), the current style key, the portrait's state.
    std::string get_shown_text() const;
    const std::string& get_style() const { return style_; }
    bool is_portrait_shown() const;
    std::string get_portrait_face() const;
    std::string get_star_animation() const;

    std::vector<std::string> loaded_lines;
    int line_index = 0;
    std::string raw_line;
    std::string target_line;
    double char_roll = 1;
    int char_index = 1;
    double text_speed = 0.5;
    double pause_time = 0;
    double star_wobble = 0;
    double swoop_timer = 0;
    bool active = false;
    std::optional<std::string> character_id;
    std::string character_name;
    int width_offset = 0;

protected:
    void _ready() override;
    void _physics_process(double delta) override;
    void _draw() override;

private:
    void find_parts();
    void star_step();
    void typing_step();
    // Outputs from char_index while the roll allows; tags are applied as they are reached.
    void output_run();
    void apply_tag(const std::u32string& tag);
    void apply_box_tag(const std::vector<std::string>& args);
    void show_portrait(const std::string& id, int face);
    void line_complete_step();
    void close();
    void release_player();
    void open_layout();
    void closing_layout();
    void place_box(double left, double top);
    void set_star(const std::string& animation);
    void play_sound(const char* name);
    PlayerCharacter* player() const;
    bool action_held(const char* action) const;
    bool action_just_pressed(const char* action) const;
    std::shared_ptr<StyleBox> style_box_for(const std::string& key) const;
    // The nine-patch panel of the style sheet's animation `name` (dialog_box_text.cpp).
    static std::shared_ptr<StyleBox> make_panel_style(const std::string& name);

    RichTextLabel* text_ = nullptr;
    Control* edge_left_ = nullptr;
    Control* block_left_ = nullptr;
    Control* edge_right_ = nullptr;
    AnimatedSprite* portrait_ = nullptr;
    Label* name_ = nullptr;
    AnimatedSprite* star_ = nullptr;
    std::u32string target_;
    // The star's height as the scene places it; it bobs around that.
    double star_rest_y_ = 0;
    std::string style_ = "talk";
    mutable std::map<std::string, std::shared_ptr<StyleBox>> style_boxes_;
};

}  // namespace pello
