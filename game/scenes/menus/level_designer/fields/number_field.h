#pragma once
// NumberField: a property menu row for "uint", "sint" and "float" values: the label, a text
// edit that takes only number characters, and up and down buttons that step the whole
// number. Every change reports "value_changed"(label, the text read as a real).

#include <string>

#include "engine/ui/box_container.h"

namespace pello {

class Button;
class Label;
class LineEdit;

class NumberField : public HBoxContainer {
    PELLO_CLASS(NumberField, HBoxContainer)
public:
    NumberField();
    static void bind(ClassBinder<NumberField>& b);

    void setup(const std::string& label, const std::string& text);
    const std::string& get_label_text() const { return label_; }
    std::string get_text() const;
    LineEdit* get_edit() const { return edit_; }
    void press_up();
    void press_down();

private:
    void on_text_changed();
    void report();
    std::string label_;
    Label* label_node_ = nullptr;
    LineEdit* edit_ = nullptr;
    bool filtering_ = false;
};

}  // namespace pello
