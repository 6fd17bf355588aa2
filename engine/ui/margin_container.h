#pragma once
// MarginContainer: children fill the container less the theme constants "margin_left",
// "margin_top", "margin_right" and "margin_bottom".

#include "engine/ui/container.h"

namespace pello {

class MarginContainer : public Container {
    PELLO_CLASS(MarginContainer, Container)

protected:
    Vector2 _get_minimum_size() const override;
    void _sort_children() override;
};

}  // namespace pello
