/*
 * Runs one level script from the events of a zone. _ready checks `when`, loads the script and
 * connects the body signals; if the check or the load fails, usable_ stays false and fire()
 * refuses from then on. The signal handlers, the interact key and the pending start all go through
 * fire(), which starts the script and runs its first slice; _physics_process then steps it while
 * it is running. Errors from any of these end in report().
 */
#include "game/classes/script/script_trigger.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/rectangle_shape_2d.h"
#include "engine/core/canvas_layer.h"
#include "engine/ui/label.h"
#include "game/classes/global/singleton.h"

namespace pello {

ScriptTrigger::ScriptTrigger() {
    set_collision_layer(0);
    set_collision_mask(PLAYER_LAYER);
    // The shape below shares this box, so set_size can resize the zone later through box_. Extents
    // are half sizes: 16 by 16 here is a default size of 32 by 32.
    box_ = std::make_shared<RectangleShape2D>();
    box_->set_extents(Vector2(16, 16));
    auto shape = std::make_unique<CollisionShape2D>();
    shape->set_name("Shape");
    shape->set_shape(box_);
    add_child(std::move(shape));
}

void ScriptTrigger::bind(ClassBinder<ScriptTrigger>& b) {
    b.field("script", &ScriptTrigger::script)
        .field("when", &ScriptTrigger::when)
        .field("once", &ScriptTrigger::once)
        .property("size", &ScriptTrigger::get_size, &ScriptTrigger::set_size)
        .method("fire", &ScriptTrigger::fire);
}

Vector2 ScriptTrigger::get_size() const { return box_->get_extents() * 2; }

// Sides below 1 are raised to 1, so a size of (32, 0) is stored as extents (16, 0.5).
void ScriptTrigger::set_size(Vector2 size) { box_->set_extents(Vector2(std::max<real_t>(size.x, 1), std::max<real_t>(size.y, 1)) / 2); }

std::string ScriptTrigger::shown_error() const {
    return error_line_ && error_line_->is_visible() ? error_line_->get_text() : std::string();
}

void ScriptTrigger::report(const std::string& message) {
    const std::string text = "Script trigger '" + get_name() + "': " + message;
    if (Singleton* s = Singleton::of(*this)) {
        s->log_msg(text, Singleton::ERROR);
    }
    // The line is built at the first error and reused afterwards; the children own it, and
    // error_line_ just points to it.
    if (!error_line_) {
        auto layer = std::make_unique<CanvasLayer>();
        layer->set_name("ErrorLayer");
        layer->set_layer(ERROR_LAYER);
        auto label = std::make_unique<Label>();
        label->set_name("ErrorLine");
        label->set_auto_translate(false);
        label->set_position(Vector2(4, 4));
        label->set_modulate(Color(1, 0.45f, 0.4f, 1));
        error_line_ = layer->add_child(std::move(label));
        add_child(std::move(layer));
    }
    error_line_->set_text(text);
    error_line_->show();
    error_steps_ = ERROR_STEPS;
}

void ScriptTrigger::_ready() {
    if (std::find(std::begin(WHEN_CHOICES), std::end(WHEN_CHOICES), when) == std::end(WHEN_CHOICES)) {
        report("'" + when + "' is not a time to run: enter, leave, interact or start");
        return;
    }
    std::string error;
    usable_ = script_.load(script, this, error);
    if (!usable_) {
        report(error);
        return;
    }
    connect("body_entered", this, [this](const Array&) {
        ++players_inside_;
        if (when == "enter") fire();
    });
    connect("body_exited", this, [this](const Array&) {
        // Held at zero, so an exit without a counted entry cannot make the interact test miss a
        // later player.
        players_inside_ = std::max(0, players_inside_ - 1);
        if (when == "leave") fire();
    });
    // The level's own script waits for the first step, when the whole level is in place.
    start_pending_ = when == "start";
}

bool ScriptTrigger::fire() {
    if (!usable_ || script_.empty() || (once && fired_) || script_.running()) return false;
    // Set before the start, so with `once` a script that fails to start is not tried again.
    fired_ = true;
    if (!script_.start()) {
        report(script_.last_error());
        return false;
    }
    // The first slice runs at once, so what the script does is seen on the step it fired.
    if (!script_.step()) report(script_.last_error());
    return true;
}

void ScriptTrigger::_physics_process(double /*delta*/) {
    // Comes before the usable_ test, so an error reported by _ready is hidden in time as well.
    if (error_steps_ > 0 && --error_steps_ == 0 && error_line_) error_line_->hide();
    if (!usable_) return;
    if (start_pending_) {
        start_pending_ = false;
        // fire() has already run a slice, so going on would step the script twice in one physics
        // step.
        if (fire()) return;
    }
    SceneTree* tree = get_tree();
    if (when == "interact" && players_inside_ > 0 && tree && tree->get_input().is_action_just_pressed("interact")) {
        if (fire()) return;
    }
    if (script_.running() && !script_.step()) report(script_.last_error());
}

}  // namespace pello
