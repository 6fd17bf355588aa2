/*
 * Exposes the four content margins to the class binder; drawing is left to subclasses, because
 * draw() is pure virtual.
 */
#include "engine/ui/style_box.h"

namespace pello {

void StyleBox::bind(ClassBinder<StyleBox>& b) {
    b.field("content_margin_left", &StyleBox::content_margin_left)
        .field("content_margin_top", &StyleBox::content_margin_top)
        .field("content_margin_right", &StyleBox::content_margin_right)
        .field("content_margin_bottom", &StyleBox::content_margin_bottom);
}

}  // namespace pello
