#pragma once
// CheckBox: a toggle button drawn as a box (ticked while pressed) followed by its text.
// In a ButtonGroup it acts as a radio choice.

#include "engine/ui/button.h"

namespace pello {

class CheckBox : public Button {
    PELLO_CLASS(CheckBox, Button)

public:
    CheckBox();
    explicit CheckBox(std::string text);

protected:
    void _draw() override;
    real_t _content_indent() const override;
    Vector2 _get_minimum_size() const override;

private:
    real_t box_size() const;
};

}  // namespace pello
