/*
 * Keeps a number as the text of its line edit and reads the value from it at each report, so no
 * second copy can drift. Typing goes through on_text_changed, which strips characters that are not
 * allowed before reporting; the buttons write a stepped text and report by themselves. setup fills
 * the row without a report.
 */
#include "game/scenes/menus/level_designer/fields/number_field.h"

#include "engine/core/class_binder.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/utf8.h"
#include "game/scenes/menus/level_designer/fields/number_text.h"

namespace pello {

NumberField::NumberField() {
    label_node_ = add_child(std::make_unique<Label>());
    label_node_->set_name("Label");
    edit_ = add_child(std::make_unique<LineEdit>());
    edit_->set_name("Input");
    edit_->set_custom_minimum_size(Vector2(48, 0));
    edit_->connect("text_changed", this, [this](const Array&) { on_text_changed(); });
    Button* up = add_child(std::make_unique<Button>("+"));
    up->set_name("Up");
    up->connect("pressed", this, [this](const Array&) { press_up(); });
    Button* down = add_child(std::make_unique<Button>("-"));
    down->set_name("Down");
    down->connect("pressed", this, [this](const Array&) { press_down(); });
}

void NumberField::bind(ClassBinder<NumberField>& b) {
    b.method("press_up", &NumberField::press_up)
        .method("press_down", &NumberField::press_down)
        .signal("value_changed", {"label", "value"});
}

void NumberField::setup(const std::string& label, const std::string& text) {
    label_ = label;
    label_node_->set_text(label);
    // The flag makes on_text_changed return at once, so filling the row never looks like an edit
    // by the user.
    filtering_ = true;
    edit_->set_text(text);
    filtering_ = false;
}

std::string NumberField::get_text() const { return edit_->get_text(); }

void NumberField::press_up() {
    // Stepping works on the whole part and drops the fraction: "2.7" becomes "3" going up and "1"
    // going down.
    edit_->set_text(NumberText::step(get_text(), 1));
    report();
}

void NumberField::press_down() {
    edit_->set_text(NumberText::step(get_text(), -1));
    report();
}

void NumberField::on_text_changed() {
    if (filtering_) return;
    std::u32string typed = edit_->get_text32();
    std::u32string kept = NumberText::filter(typed);
    if (kept != typed) {
        // Worked out from the unfiltered text, before set_text replaces it: "1a2" with the caret
        // at 2 becomes "12" with the caret at 1.
        int caret = NumberText::caret_after_filter(typed, edit_->get_caret_position());
        filtering_ = true;
        edit_->set_text(utf8_encode(kept));
        edit_->set_caret_position(caret);
        filtering_ = false;
    }
    report();
}

void NumberField::report() { emit_signal("value_changed", label_, NumberText::read_real(get_text())); }

}  // namespace pello
