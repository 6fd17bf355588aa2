#pragma once
// SheetSprite: an AnimatedSprite whose animations come from a compiled sprite description
// (`*.frames.json`, written by the content tool from an `.art` source), named by path in the
// scene file. Pickups, boxes and hearts use it so their scenes need only the path and the
// animation name.
//
// Set `frames_path` before `animation` in a scene (properties are set in file order); an
// unusable description is logged with its path and leaves the sprite without frames.

#include <string>

#include "engine/render/animated_sprite.h"

namespace pello {

class SheetSprite : public AnimatedSprite {
    PELLO_CLASS(SheetSprite, AnimatedSprite)
public:
    static void bind(ClassBinder<SheetSprite>& b);

    const std::string& get_frames_path() const { return frames_path_; }
    void set_frames_path(const std::string& path);

private:
    std::string frames_path_;
};

}  // namespace pello
