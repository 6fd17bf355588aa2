// DialogBox, text preparation: key names put into a line, word wrapping to the box, and the
// panel style sheet. Kept apart from the typing so each half stays short.

#include <regex>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"
#include "engine/render/sprite_frames.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/style_box_texture.h"
#include "engine/ui/utf8.h"
#include "game/classes/misc/character_sprite_sheet.h"
#include "game/gui/dialog_box/dialog_box.h"

namespace pello {

namespace {

constexpr const char* PANEL_SHEET = "res://gui/dialog_box/panels.frames.json";
// Width of the fixed border of each panel picture.
constexpr real_t PANEL_PATCH = 6;

}  // namespace

std::string DialogBox::insert_keybind_strings(const std::string& text) const {
    static const std::regex keybind_tag(R"(\[@b[^\]]*\])");
    std::string out;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), keybind_tag), end; it != end; ++it) {
        const std::smatch& m = *it;
        out.append(last, m[0].first);
        const std::string tag = m.str();
        // "[@b,jump]": one separator between "b" and the name.
        const std::string action = tag.size() > 5 ? tag.substr(4, tag.size() - 5) : std::string();
        std::string shown = action;
        const SceneTree* tree = get_tree();
        const InputMap* map = tree ? &tree->get_input().get_input_map() : nullptr;
        if (map && map->has_action(action) && !map->get_action_list(action).empty()) {
            shown = event_display_text(map->get_action_list(action).front());
        } else {
            // Shown as the action's name so the sentence still reads.
            log_warning("DialogBox: no input bound to \"" + action + "\" for its key name");
        }
        out += shown;
        last = m[0].second;
    }
    out.append(last, text.cend());
    return out;
}

std::string DialogBox::refresh_returns(const std::string& line) const {
    const std::u32string s = utf8_decode(line);
    const size_t n = s.size();
    const double limit = DEFAULT_WIDTH - WRAP_MARGIN + width_offset;
    std::shared_ptr<Font> font = text_ ? text_->get_theme_font("normal_font") : nullptr;
    if (!font) font = get_theme_font("normal_font");
    auto measure = [&](const std::u32string& word) { return font ? double(font->get_string_width(word)) : 0.0; };

    std::vector<size_t> breaks;  // positions before which a line break goes
    double width = 0;
    size_t i = 0;
    while (i < n) {
        const size_t start = i;
        std::u32string word = U" ";
        while (i < n && s[i] != U' ' && s[i] != U'\n') {
            if (s[i] != U'[') {
                word += s[i++];
                continue;
            }
            // Tags take no room: skip to the character after a "]" that no "[" follows, so
            // runs of adjacent tags go together. The skip stops at the last character.
            while (i + 1 < n) {
                if (s[i] == U']' && s[i + 1] != U'[') {
                    ++i;
                    break;
                }
                ++i;
            }
            if (i + 1 == n && s[i] == U']') ++i;
            if (i < n && s[i] == U' ') break;
        }
        if (i < n && s[i] == U'\n') {
            width = 0;
        } else {
            const double w = measure(word);
            width += w;
            if (width >= limit && start > 0) {
                breaks.push_back(start);
                width = w;
            }
        }
        ++i;
    }

    std::u32string out = U" ";
    size_t next_break = 0;
    for (size_t k = 0; k < n; ++k) {
        if (next_break < breaks.size() && breaks[next_break] == k) {
            out += U"\n ";
            ++next_break;
        }
        out += s[k];
        if (s[k] == U'\n') out += U' ';
    }
    return utf8_encode(out);
}

std::shared_ptr<StyleBox> DialogBox::make_panel_style(const std::string& name) {
    std::string error;
    std::shared_ptr<SpriteFrames> sheet = CharacterSpriteSheet::load(PANEL_SHEET, &error);
    if (!sheet) {
        log_error("DialogBox::make_panel_style: " + error);
        return nullptr;
    }
    const SpriteFrames::Frame* frame = sheet->get_frame(name, 0);
    if (!frame) {
        log_error(std::string("DialogBox::make_panel_style: ") + PANEL_SHEET + " has no panel \"" + name + "\"");
        return nullptr;
    }
    auto box = std::make_shared<StyleBoxTexture>();
    box->texture = frame->texture;
    box->region = frame->region;
    box->set_patch_margin_all(PANEL_PATCH);
    return box;
}

}  // namespace pello
