#pragma once
// MenuSprite: an animated sprite whose frames come from a compiled sprite description
// (`*.frames.json`, written by the content tool from an .art source), set by path so the
// title's scene files can name their pictures. Plays `animation` from the start when told to
// by `playing`, as AnimatedSprite does.

#include <string>

#include "engine/render/animated_sprite.h"

namespace pello {

class MenuSprite : public AnimatedSprite {
    PELLO_CLASS(MenuSprite, AnimatedSprite)
public:
    static void bind(ClassBinder<MenuSprite>& b);

    // Logs and keeps the old frames when the file cannot be used.
    void set_frames_path(const std::string& path);
    const std::string& get_frames_path() const { return frames_path_; }

private:
    std::string frames_path_;
};

}  // namespace pello
