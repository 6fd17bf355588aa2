#pragma once
// VectorField: a property menu row for "Vector2" values: the label and one number row per
// axis ("X", "Y"). A change of either reports "value_changed"(label, Vector2(x, y)).

#include <string>

#include "engine/math/vector2.h"
#include "engine/ui/box_container.h"

namespace pello {

class Label;
class NumberField;

class VectorField : public HBoxContainer {
    PELLO_CLASS(VectorField, HBoxContainer)
public:
    VectorField();
    static void bind(ClassBinder<VectorField>& b);

    void setup(const std::string& label, Vector2 value);
    const std::string& get_label_text() const { return label_; }
    NumberField* get_axis(char axis) const { return axis == 'X' ? x_ : y_; }
    Vector2 get_value() const;

private:
    std::string label_;
    Label* label_node_ = nullptr;
    NumberField* x_ = nullptr;
    NumberField* y_ = nullptr;
};

}  // namespace pello
