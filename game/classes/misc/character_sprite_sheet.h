#pragma once
// CharacterSpriteSheet: reads the animation descriptions our content tool writes next to each
// compiled sprite atlas (`*.frames.json`) into SpriteFrames, for the player's sprites and
// effects.
//
// The description names the atlas and, per animation, its speed, whether it loops and its
// frames as {"rect": [x, y, w, h], "offset": [x, y]} (docs/content.md). The player's sprites
// draw centred, so a frame whose offset is not minus half its size would be drawn in the
// wrong place: that is reported once per file. Loaded descriptions are kept in the resource
// cache under their path, so every player in a run shares one.

#include <memory>
#include <string>
#include <string_view>

namespace pello {

class SpriteFrames;
class Texture;

class CharacterSpriteSheet {
public:
    // The hero, the water pack, and the effects (dust, spray drop, plume, pound stars).
    static constexpr const char* HERO = "res://classes/player/sprites/pello.frames.json";
    static constexpr const char* AQUAPAK = "res://classes/player/sprites/aquapak.frames.json";
    static constexpr const char* EFFECTS = "res://classes/player/effects/effects.frames.json";

    // Null with `error` naming the file and the entry when the description is unusable. A
    // missing atlas still gives frames (showing the placeholder), as SpriteFrames does.
    static std::shared_ptr<SpriteFrames> load(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<SpriteFrames> parse(std::string_view text, const std::string& source,
                                               std::string* error = nullptr);

    // One frame cut out into a texture of its own, for emitters that draw whole textures.
    // Null when the animation or frame does not exist or the atlas has no pixels.
    static std::shared_ptr<Texture> frame_texture(const SpriteFrames& frames, std::string_view anim, int index);
};

}  // namespace pello
