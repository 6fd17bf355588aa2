#pragma once
// PreviewOrb: the orb beside the description that previews the selected entry. A change of
// selection plays the ring's "switch" animation; the picture inside (`Inner`, one frame per
// selection number) changes on the ring's fourth frame, when the ring covers it, and the
// ring goes back to "idle" when "switch" ends.

#include "engine/core/node_2d.h"

namespace pello {

class AnimatedSprite;

class PreviewOrb : public Node2D {
    PELLO_CLASS(PreviewOrb, Node2D)
public:
    // The ring's frame that hides the inner picture.
    static constexpr int COVER_FRAME = 3;

    static void bind(ClassBinder<PreviewOrb>& b);

    void transition(int frame);

    int switch_frame = 0;

protected:
    void _ready() override;

private:
    AnimatedSprite* inner() const;
    AnimatedSprite* outer() const;
    void _on_outer_frame_changed();
    void _on_outer_animation_finished();
};

}  // namespace pello
