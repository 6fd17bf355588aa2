/*
 * Passes a line of text between the property menu and the user, with the line edit as its only
 * store. setup writes the label and text, each edit by the user goes through report with the label
 * that setup was given, and that label tells the listener which property changed.
 */
#include "game/scenes/menus/level_designer/fields/text_field.h"

#include "engine/core/class_binder.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"

namespace pello {

TextField::TextField() {
    label_node_ = add_child(std::make_unique<Label>());
    label_node_->set_name("Label");
    edit_ = add_child(std::make_unique<LineEdit>());
    edit_->set_name("Input");
    edit_->set_custom_minimum_size(Vector2(DEFAULT_EDIT_WIDTH, 0));
    edit_->connect("text_changed", this, [this](const Array&) { report(); });
    // Enter sends no value, since each edit has already been reported; it only gives up the focus.
    edit_->connect("text_entered", this, [this](const Array&) { edit_->release_focus(); });
}

void TextField::bind(ClassBinder<TextField>& b) {
    b.property("edit_width", &TextField::get_edit_width, &TextField::set_edit_width)
        .signal("value_changed", {"label", "value"});
}

void TextField::setup(const std::string& label, const std::string& text) {
    label_ = label;
    label_node_->set_text(label);
    // set_text reports nothing: only the user's edits reach the item.
    edit_->set_text(text);
}

std::string TextField::get_text() const { return edit_->get_text(); }

real_t TextField::get_edit_width() const { return edit_->get_custom_minimum_size().x; }

// The width is kept as the edit's minimum size, so the layout may still make it wider; a height of
// 0 sets no minimum of its own.
void TextField::set_edit_width(real_t width) { edit_->set_custom_minimum_size(Vector2(width, 0)); }

void TextField::report() {
    emit_signal("value_changed", label_, get_text());
}

}  // namespace pello
