#pragma once
// BoxContainer: children in a row (HBoxContainer) or a column (VBoxContainer), each at its
// minimum length plus a share of the spare room if it has the expand flag (shares follow the
// stretch ratios), separated by the theme constant "separation". Across the box a child
// fills or shrinks by its size flags. `alignment` places the group when nothing expands.

#include "engine/ui/container.h"
#include "engine/ui/rich_text_document.h"

namespace pello {

class BoxContainer : public Container {
    PELLO_CLASS(BoxContainer, Container)

public:
    explicit BoxContainer(bool vertical = false) : vertical_(vertical) {}
    static void bind(ClassBinder<BoxContainer>& b);

    bool is_vertical() const { return vertical_; }
    TextAlign get_alignment() const { return alignment_; }
    void set_alignment(TextAlign a);

protected:
    Vector2 _get_minimum_size() const override;
    void _sort_children() override;

private:
    bool vertical_;
    TextAlign alignment_ = TextAlign::LEFT;
};

class HBoxContainer : public BoxContainer {
    PELLO_CLASS(HBoxContainer, BoxContainer)

public:
    HBoxContainer() : BoxContainer(false) {}
};

class VBoxContainer : public BoxContainer {
    PELLO_CLASS(VBoxContainer, BoxContainer)

public:
    VBoxContainer() : BoxContainer(true) {}
};

}  // namespace pello
