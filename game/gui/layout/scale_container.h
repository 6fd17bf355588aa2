#pragma once
// ScaleContainer: draws its children scaled by `scale` and reserves the room the scaled child
// takes, so a box around it (the level name in the pause menu) fits the drawn size. With
// several children the last one sets the minimum size.

#include "engine/ui/container.h"

namespace pello {

class ScaleContainer : public Container {
    PELLO_CLASS(ScaleContainer, Container)
public:
    static void bind(ClassBinder<ScaleContainer>& b);

    Vector2 get_content_scale() const { return scale_; }
    void set_content_scale(Vector2 scale);

protected:
    void _sort_children() override;
    Vector2 _get_minimum_size() const override { return min_size_; }

private:
    Vector2 scale_{1, 1};
    Vector2 min_size_;
};

}  // namespace pello
