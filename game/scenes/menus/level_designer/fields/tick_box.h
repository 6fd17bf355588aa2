#pragma once
// TickBox: a property menu row for "bool" values: the label and a button with a tick.
// Pressing toggles it, plays Singleton's "SFX/Confirm" when ticking and "SFX/Back" when
// unticking, and reports "value_changed"(label, ticked).
//
// The tick is a three-frame animation that draws itself in when ticked; a box made ticked
// shows its last frame at once, an unticked box rests on the empty first frame.

#include <string>

#include "engine/ui/box_container.h"

namespace pello {

class Button;
class Label;
class SheetSprite;

class TickBox : public HBoxContainer {
    PELLO_CLASS(TickBox, HBoxContainer)
public:
    TickBox();
    static constexpr const char* TICK_FRAMES = "res://scenes/menus/level_designer/tick.frames.json";
    static constexpr int TICKED_FRAME = 2;
    static void bind(ClassBinder<TickBox>& b);

    void setup(const std::string& label, bool ticked);
    const std::string& get_label_text() const { return label_; }
    bool is_ticked() const { return ticked_; }
    void press();
    SheetSprite* get_tick() const { return tick_; }

private:
    void show_tick();
    std::string label_;
    bool ticked_ = false;
    Label* label_node_ = nullptr;
    Button* button_ = nullptr;
    SheetSprite* tick_ = nullptr;
};

}  // namespace pello
