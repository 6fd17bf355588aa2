#pragma once
// TickBox: a property menu row for "bool" values: the label and a button with a tick.
// Pressing toggles it, plays Singleton's "SFX/Confirm" when ticking and "SFX/Back" when
// unticking, and reports "value_changed"(label, ticked).

#include <string>

#include "engine/ui/box_container.h"

namespace pello {

class Button;
class Label;

class TickBox : public HBoxContainer {
    PELLO_CLASS(TickBox, HBoxContainer)
public:
    TickBox();
    static void bind(ClassBinder<TickBox>& b);

    void setup(const std::string& label, bool ticked);
    const std::string& get_label_text() const { return label_; }
    bool is_ticked() const { return ticked_; }
    void press();

private:
    void show_tick();
    std::string label_;
    bool ticked_ = false;
    Label* label_node_ = nullptr;
    Button* button_ = nullptr;
};

}  // namespace pello
