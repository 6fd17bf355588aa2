/*
 * Builds a vector row out of two number rows, which do the filtering and stepping. When either
 * axis changes, the row drops the axis's own label and value, reads both texts again and sends the
 * whole vector under its own label.
 */
#include "game/scenes/menus/level_designer/fields/vector_field.h"

#include "engine/core/class_binder.h"
#include "engine/ui/label.h"
#include "game/scenes/menus/level_designer/fields/number_field.h"
#include "game/scenes/menus/level_designer/fields/number_text.h"

namespace pello {

namespace {

std::string number_text(real_t v) {
    // A whole value goes in as an integer, so 3.0 is written without a fraction; 2.5 differs from
    // its whole part 2 and stays a double.
    Variant value = (v == real_t(int64_t(v))) ? Variant(int64_t(v)) : Variant(double(v));
    return value.to_text();
}

}  // namespace

VectorField::VectorField() {
    label_node_ = add_child(std::make_unique<Label>());
    label_node_->set_name("Label");
    x_ = add_child(std::make_unique<NumberField>());
    x_->set_name("X");
    y_ = add_child(std::make_unique<NumberField>());
    y_->set_name("Y");
    // The axes report here; the row reports the whole vector.
    for (NumberField* axis : {x_, y_})
        axis->connect("value_changed", this,
                      [this](const Array&) { emit_signal("value_changed", label_, get_value()); });
}

void VectorField::bind(ClassBinder<VectorField>& b) { b.signal("value_changed", {"label", "value"}); }

void VectorField::setup(const std::string& label, Vector2 value) {
    label_ = label;
    label_node_->set_text(label);
    x_->setup("X", number_text(value.x));
    y_->setup("Y", number_text(value.y));
}

Vector2 VectorField::get_value() const {
    // An axis with no number in it counts as 0: "1.5" and "-" give (1.5, 0).
    return Vector2(real_t(NumberText::read_real(x_->get_text())), real_t(NumberText::read_real(y_->get_text())));
}

}  // namespace pello
