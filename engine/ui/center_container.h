#pragma once
// CenterContainer: children at their minimum size, centred (on whole pixels), or with their
// centre on the top-left corner when `use_top_left` is set.

#include "engine/ui/container.h"

namespace pello {

class CenterContainer : public Container {
    PELLO_CLASS(CenterContainer, Container)

public:
    static void bind(ClassBinder<CenterContainer>& b);
    bool use_top_left = false;

protected:
    Vector2 _get_minimum_size() const override;
    void _sort_children() override;
};

}  // namespace pello
