#pragma once
// PanelContainer: a panel whose children fill the style's content area.

#include "engine/ui/container.h"

namespace pello {

class PanelContainer : public Container {
    PELLO_CLASS(PanelContainer, Container)

public:
    PanelContainer();

protected:
    Vector2 _get_minimum_size() const override;
    void _sort_children() override;
    void _draw() override;
};

}  // namespace pello
