#pragma once
// HudSprite: an AnimatedSprite whose frames come from a compiled `.frames.json` atlas named
// by `frames_path`, so interface scenes can name their art by path. Set the path before the
// animation (in file order) so the animation exists when it is chosen.

#include <string>

#include "engine/render/animated_sprite.h"

namespace pello {

class HudSprite : public AnimatedSprite {
    PELLO_CLASS(HudSprite, AnimatedSprite)
public:
    static void bind(ClassBinder<HudSprite>& b);

    const std::string& get_frames_path() const { return frames_path_; }
    // Loads the frames (once per run for each path); a path that does not load is logged
    // with the reason and leaves the sprite empty.
    void set_frames_path(const std::string& path);

private:
    std::string frames_path_;
};

}  // namespace pello
