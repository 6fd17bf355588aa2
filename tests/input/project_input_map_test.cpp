// The project's action map file: it loads, and it has every action the game reads.

#include <gtest/gtest.h>

#include "engine/input/input_map.h"

namespace pello {
namespace {

// Through res:// as the game loads it, so a misplaced file fails here too.
InputMap load_project_map() {
    InputMap map;
    std::string error;
    EXPECT_TRUE(map.load_from_file("res://project/input_map.json", &error)) << error;
    return map;
}

bool has_key(const InputMap& map, std::string_view action, Key key) {
    return map.action_has_event(action, InputEvent::make_key(key, true));
}

bool has_pad_input(const InputMap& map, std::string_view action) {
    for (const InputEvent& e : map.get_action_list(action)) {
        if (e.is_joy_button() || e.is_joy_motion()) return true;
    }
    return false;
}

// The player-rebindable actions, then the rest that game, menus and editors read.
const char* const REBINDABLE[] = {
    "left", "right", "jump", "dive", "spin", "pound", "aquapak", "switch_aquapak", "pause", "interact", "skip",
    "zoom+", "zoom-", "semi", "reset", "timer_show", "volume_music+", "volume_music-", "volume_sfx+",
    "volume_sfx-", "fullscreen", "screen+", "screen-", "feedback", "debug",
};
const char* const OTHERS[] = {
    "up", "down", "ui_accept", "ui_cancel", "ui_up", "ui_down", "ui_left", "ui_right", "dump", "altdebug",
    "scroll_up", "scroll_down", "ld_place", "ld_keep_place", "ld_cancel_placement", "ld_select", "ld_delete",
    "ld_open_properties", "ld_precise", "ld_exit", "ld_cam_left", "ld_cam_right", "ld_cam_up", "ld_cam_down",
    "ld_cam_pan", "ld_alt_click", "vqs_select_up", "vqs_select_down", "vqs_cancel_selection",
};

TEST(ProjectInputMap, HasEveryActionTheGameReadsWithBindings) {
    InputMap map = load_project_map();
    auto check = [&](const char* name) {
        EXPECT_TRUE(map.has_action(name)) << name;
        EXPECT_FALSE(map.get_action_list(name).empty()) << name << " has no binding";
    };
    for (const char* name : REBINDABLE) check(name);
    for (const char* name : OTHERS) check(name);
}

TEST(ProjectInputMap, DefaultsForMenusAndPlay) {
    InputMap map = load_project_map();
    EXPECT_TRUE(has_key(map, "ui_accept", Key::Enter));
    EXPECT_TRUE(has_key(map, "ui_cancel", Key::Escape));
    // Everything needed to play and to get through the menus works on a pad alone.
    for (const char* name : {"left", "right", "up", "down", "jump", "dive", "spin", "pound", "aquapak",
                             "switch_aquapak", "pause", "interact", "skip", "semi", "ui_accept", "ui_cancel",
                             "ui_up", "ui_down", "ui_left", "ui_right"}) {
        EXPECT_TRUE(has_pad_input(map, name)) << name;
    }
}

}  // namespace
}  // namespace pello
