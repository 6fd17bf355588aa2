#pragma once
// GuiRoot: the interface side of one scene tree: the interface area and scale, keyboard
// focus, hover, mouse capture, the clipboard, queued container sorts, and the GUI input pass.
//
// Input routing (input_event):
//   mouse, wheel and touch: the topmost visible control under the pointer (higher canvas
//     layer first, then later in the tree) that does not ignore the mouse gets the event in
//     its own coordinates. If it does not consume it and its filter is PASS, its parent gets
//     it next; a STOP control consumes whatever reaches it (a wheel notch it does not use
//     still climbs to the controls above it, so lists of buttons scroll). A press captures the pointer:
//     motion and the release go to the pressed control until every button is up, so a
//     button knows whether it was let go over itself, even when a node's _input consumed the
//     release first. Touches act as the left button.
//   keys, pad buttons and axes, actions: the focused control; if it leaves the event, the
//     interface actions move the focus ("ui_focus_next", shift for back, "ui_up" ...), within
//     the innermost focus scope (Control::focus_scope) around the focused control.
//   modal controls (push_modal): while the latest one pushed is visible, the pointer reaches
//     only it and what lies inside it; a click elsewhere is consumed and does nothing
//     underneath. A modal that is hidden or freed simply stops counting.
// Whatever a control consumes is marked handled, and the game's unhandled-input pass skips
// it. The pass must run after the nodes' _input and before their _unhandled_input.
//
// Everything held about controls is by ObjectId, so a control freed at any time is simply
// forgotten.

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/tree_service.h"
#include "engine/input/input_event.h"
#include "engine/math/vector2.h"
#include "engine/ui/control.h"

namespace pello {

class GuiRoot : public TreeService {
public:
    // The game's base resolution: the interface area before any scaling.
    static constexpr real_t DEFAULT_WIDTH = 640;
    static constexpr real_t DEFAULT_HEIGHT = 360;

    // --- Area and scale ---
    // Window size in pixels; top controls are laid out again.
    void set_viewport_size(Vector2 size);
    Vector2 get_viewport_size() const { return viewport_size_; }
    // Whole-number interface scale (at least 1); the HUD sets it from the screen scale.
    void set_ui_scale(int scale);
    int get_ui_scale() const { return ui_scale_; }
    // Window size divided by the scale, rounded up: the area top controls are laid out in.
    Vector2 get_ui_size() const;
    // The largest whole-number scale at which the base resolution fits in `window` (at least 1).
    static int scale_for_window(Vector2 window);
    // Where the window's size in pixels comes from (the platform connects the renderer's).
    // Read now and before each frame: whenever it changed, the interface area becomes the
    // window and the scale scale_for_window of it. A scale set in between stays until the
    // window changes again.
    void set_window_size_source(std::function<Vector2i()> source);
    void follow_window();

    // --- Input ---
    // The GUI pass; true when a control consumed the event (it is then marked handled).
    bool input_event(InputEvent& event);
    // The tree's call between the nodes' _input and _unhandled_input passes.
    void input(InputEvent& event) override { input_event(event); }
    // A release the game's own _input consumed still ends the press a control captured: the
    // control hears of it, and the next press finds the pointer free.
    void input_consumed(const InputEvent& event) override;
    // For Control::accept_event.
    void accept_current_event();
    // Topmost control accepting the mouse at a window position; null when none.
    Control* find_control_at(Vector2 screen_position) const;

    // --- Focus and hover ---
    Control* get_focus_owner() const;
    // Null clears the focus.
    void set_focus(Control* control);
    Control* get_hovered() const;
    // The control focus moves to from `from` in a direction, or for next/previous; null
    // when there is none.
    Control* find_focus_neighbour(Control* from, Control::Side direction) const;
    Control* find_next_focus(Control* from, bool forward) const;

    // --- Modal controls ---
    void push_modal(Control* control);
    void pop_modal(Control* control);
    // The latest pushed modal that is visible; null when none.
    Control* get_modal() const;

    // --- Clipboard ---
    // The platform may connect the system clipboard; by default the text stays here.
    std::function<void(const std::string&)> clipboard_set_hook;
    std::function<std::string()> clipboard_get_hook;
    void set_clipboard(const std::string& text);
    std::string get_clipboard() const;

    // --- Layout ---
    void queue_sort(Control* control);
    // Runs every queued sort (and those they queue in turn), parents before children.
    void flush_layout();
    void before_frame(double) override {
        follow_window();
        flush_layout();
    }
    void after_frame(double) override { flush_layout(); }

    // Kept by Control as it enters and leaves.
    void control_entered(Control* control);
    void control_exited(Control* control);

private:
    void deliver_mouse(Control* target, InputEvent& event);
    void deliver_key(InputEvent& event);
    bool navigate(const InputEvent& event);
    void set_hovered(Control* control);
    void collect_controls(Node* node, int layer, std::vector<std::pair<int, Control*>>& out) const;
    bool focusable(const Control* c) const;

    Vector2 viewport_size_{DEFAULT_WIDTH, DEFAULT_HEIGHT};
    std::function<Vector2i()> window_size_source_;
    Vector2i followed_window_size_;
    int ui_scale_ = 1;
    ObjectId focus_;
    ObjectId hovered_;
    ObjectId capture_;
    std::vector<ObjectId> modals_;
    uint32_t buttons_down_ = 0;
    InputEvent* current_event_ = nullptr;
    std::string clipboard_;
    std::vector<ObjectId> pending_sorts_;
    std::unordered_set<Control*> controls_;
    bool listening_locale_ = false;
};

}  // namespace pello
