/*
 * Holds a bool and draws it as one frame of a sprite inside the button. There are two ways to
 * change it: setup jumps straight to the resting frame and stays silent, while press flips the
 * value, animates, plays a sound and reports.
 */
#include "game/scenes/menus/level_designer/fields/tick_box.h"

#include "engine/audio/audio_stream_player.h"
#include "engine/core/class_binder.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/classes/global/singleton.h"
#include "game/classes/misc/sheet_sprite.h"

namespace pello {

TickBox::TickBox() {
    label_node_ = add_child(std::make_unique<Label>());
    label_node_->set_name("Label");
    button_ = add_child(std::make_unique<Button>(" "));
    button_->set_name("Tick");
    button_->set_custom_minimum_size(Vector2(14, 14));
    button_->connect("pressed", this, [this](const Array&) { press(); });
    auto tick = std::make_unique<SheetSprite>();
    tick->set_name("TickMark");
    tick->set_frames_path(TICK_FRAMES);
    tick->set_animation("tick");
    // Half of the button's 14 by 14 minimum size, so the mark sits in its middle.
    tick->set_position(Vector2(7, 7));
    tick_ = button_->add_child(std::move(tick));
    tick_->stop();
}

void TickBox::bind(ClassBinder<TickBox>& b) {
    b.method("press", &TickBox::press).signal("value_changed", {"label", "value"});
}

void TickBox::setup(const std::string& label, bool ticked) {
    label_ = label;
    label_node_->set_text(label);
    ticked_ = ticked;
    show_tick();
}

void TickBox::show_tick() {
    // Stopped first, so an animation still running from a press cannot move on from the frame set
    // here.
    tick_->stop();
    tick_->set_frame(ticked_ ? TICKED_FRAME : 0);
}

void TickBox::press() {
    ticked_ = !ticked_;
    // Back to the empty frame in both cases: ticking draws in from there, unticking stays there.
    tick_->set_frame(0);
    if (ticked_) {
        tick_->play();
    } else {
        tick_->stop();
    }
    // Without Singleton the press is silent but still reported below.
    if (Singleton* singleton = Singleton::of(*this)) {
        auto* sound = dynamic_cast<AudioStreamPlayer*>(singleton->get_node_or_null(ticked_ ? "SFX/Confirm" : "SFX/Back"));
        if (sound) sound->play();
    }
    emit_signal("value_changed", label_, ticked_);
}

}  // namespace pello
