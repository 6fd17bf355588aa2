#pragma once
// SpriteFrames: the named animations of a frame-animated sprite.
//
// Loaded from an animation description (".frames", JSON text) naming one atlas image and the
// animations cut from it:
//
//   {
//     "atlas": "character.png",              relative to the file's folder, or res://...
//     "animations": {
//       "walk": {"speed": 12, "loop": true, "frames": [[0, 0, 32, 32], [32, 0, 32, 32]]},
//       "idle": {"speed": 5, "loop": false, "strip": {"start": [0, 32], "size": [32, 32], "count": 4}}
//     }
//   }
//
// "frames" lists rectangles in atlas pixels; "strip" is a shorthand for `count` equal frames
// left to right from `start`, wrapping to the next row at the atlas's right edge. "speed" is
// frames per second (default 5), "loop" defaults to true. A malformed file fails with an
// error naming the file and the entry; a missing or broken atlas is reported once and the
// frames show the magenta placeholder, so the sprite stays visible.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/resource.h"
#include "engine/math/rect2.h"

namespace pello {

class ResourceCache;
class Texture;

class SpriteFrames : public Resource {
    PELLO_CLASS(SpriteFrames, Resource)

public:
    struct Frame {
        std::shared_ptr<Texture> texture;
        Rect2 region;  // atlas pixels; an empty rect means the whole texture
    };
    struct Animation {
        std::vector<Frame> frames;
        real_t speed = 5;  // frames per second
        bool loop = true;
    };

    static void bind(ClassBinder<SpriteFrames>& b);

    // The ResourceCache loader for ".frames" files.
    static std::shared_ptr<Resource> load(const std::string& path, std::string* error);
    // Builds from description text; `source` names it in errors and anchors relative atlas paths.
    static std::shared_ptr<SpriteFrames> parse(std::string_view text, const std::string& source, ResourceCache& cache,
                                               std::string* error);

    bool has_animation(std::string_view name) const;
    std::vector<std::string> get_animation_names() const;
    void add_animation(const std::string& name);

    int get_frame_count(std::string_view anim) const;
    // Null when the animation or the frame does not exist.
    const Frame* get_frame(std::string_view anim, int index) const;
    void add_frame(const std::string& anim, std::shared_ptr<Texture> texture, Rect2 region = {});

    real_t get_animation_speed(std::string_view anim) const;
    void set_animation_speed(const std::string& anim, real_t fps);
    bool get_animation_loop(std::string_view anim) const;
    void set_animation_loop(const std::string& anim, bool loop);

    const Animation* find(std::string_view anim) const;

private:
    Animation& ensure(const std::string& name);

    std::unordered_map<std::string, Animation> animations_;
    std::vector<std::string> order_;  // names in file order
};

}  // namespace pello
