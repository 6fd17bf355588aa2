#pragma once
// TextField: a property menu row for "String" values (a sign's or Mopsi's lines, a scene
// path): the label and a one-line text edit holding the text as typed. Every edit reports
// "value_changed"(label, the text); Enter hands the keyboard back to the designer.
//
// The property menu makes it from its scene, SCENE, which sets the width of the edit.

#include <string>

#include "engine/ui/box_container.h"

namespace pello {

class Label;
class LineEdit;

class TextField : public HBoxContainer {
    PELLO_CLASS(TextField, HBoxContainer)
public:
    static constexpr const char* SCENE = "res://scenes/menus/level_designer/fields/text.scene";
    // Wide enough for a short line of dialog before the edit scrolls, interface pixels.
    static constexpr real_t DEFAULT_EDIT_WIDTH = 120;

    TextField();
    static void bind(ClassBinder<TextField>& b);

    void setup(const std::string& label, const std::string& text);
    const std::string& get_label_text() const { return label_; }
    std::string get_text() const;
    LineEdit* get_edit() const { return edit_; }

    real_t get_edit_width() const;
    void set_edit_width(real_t width);

private:
    void report();
    std::string label_;
    Label* label_node_ = nullptr;
    LineEdit* edit_ = nullptr;
};

}  // namespace pello
