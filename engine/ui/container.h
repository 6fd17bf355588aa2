#pragma once
// Container: a control that places its children itself. Children's anchors and margins are
// overwritten by the container's sort, which runs on NOTIFICATION_SORT_CHILDREN: whenever the
// container is resized, a child enters, leaves, shows, hides or changes its minimum size or
// size flags (all of which queue a sort, flushed once per frame by GuiRoot).

#include <vector>

#include "engine/ui/control.h"

namespace pello {

class Container : public Control {
    PELLO_CLASS(Container, Control)

public:
    Container();
    static void bind(ClassBinder<Container>& b);

    // Children that take part in the layout: visible Controls, not set as top level.
    std::vector<Control*> get_sorted_children() const;

protected:
    // Places the children in the container's current size.
    virtual void _sort_children() {}
    void _engine_notification(int what) override;
};

}  // namespace pello
