#pragma once
// Control: the base of every interface element: a rectangle placed by anchors and margins.
//
// Layout. Each side has an anchor (0 to 1, a fraction of the parent's rectangle) and a
// margin (pixels from that anchor point):
//     left = anchor_left * parent_width + margin_left     (likewise top)
//     right = anchor_right * parent_width + margin_right  (likewise bottom)
// so a control anchored left 0 / right 1 with margins 4 / -4 stays 4 pixels inside both
// edges of a parent of any width, and one with both anchors at 1 keeps its size and hugs
// the right edge. The parent is the parent Control, or the interface area (window size
// divided by the interface scale) for a control that starts a tree of controls. A rectangle
// smaller than the minimum size grows: to the right and down by default (grow direction).
// Containers place their children by rewriting the children's margins (fit_child_in_rect).
//
// Recomputing is immediate: changing an anchor, a margin, the minimum size or a parent's
// size lays out the control and, when its size changed, its children, and sends
// NOTIFICATION_RESIZED and "resized". Containers sort their children later, once per frame,
// when GuiRoot flushes the queued sorts (queue_sort), which folds many changes into one pass.
//
// Input. GuiRoot hands interface events to _gui_input in the control's own coordinates;
// a control consumes one with accept_event(). See gui_root.h for the routing rules.
//
// Drawing happens at whole pixels of interface space; the interface scale is applied to the
// top control's transform, so a whole-number scale keeps pixel text crisp.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/canvas_item.h"
#include "engine/math/rect2.h"

namespace pello {

class Font;
class GuiRoot;
class StyleBox;
class Theme;

class Control : public CanvasItem {
    PELLO_CLASS(Control, CanvasItem)

public:
    enum Side : int { SIDE_LEFT = 0, SIDE_TOP = 1, SIDE_RIGHT = 2, SIDE_BOTTOM = 3 };
    enum SizeFlags : int { SIZE_FILL = 1, SIZE_EXPAND = 2, SIZE_EXPAND_FILL = 3, SIZE_SHRINK_CENTER = 4, SIZE_SHRINK_END = 8 };
    enum MouseFilter : int { MOUSE_FILTER_STOP, MOUSE_FILTER_PASS, MOUSE_FILTER_IGNORE };
    enum FocusMode : int { FOCUS_NONE, FOCUS_CLICK, FOCUS_ALL };
    enum GrowDirection : int { GROW_BEGIN, GROW_END, GROW_BOTH };
    enum LayoutPreset : int {
        PRESET_TOP_LEFT,
        PRESET_TOP_RIGHT,
        PRESET_BOTTOM_LEFT,
        PRESET_BOTTOM_RIGHT,
        PRESET_CENTER,
        PRESET_TOP_WIDE,
        PRESET_BOTTOM_WIDE,
        PRESET_FULL_RECT,
    };
    enum : int {
        NOTIFICATION_RESIZED = 40,
        NOTIFICATION_MOUSE_ENTER = 41,
        NOTIFICATION_MOUSE_EXIT = 42,
        NOTIFICATION_FOCUS_ENTER = 44,
        NOTIFICATION_FOCUS_EXIT = 45,
        NOTIFICATION_THEME_CHANGED = 46,
        NOTIFICATION_TRANSLATION_CHANGED = 47,
        NOTIFICATION_SORT_CHILDREN = 50,
    };

    Control();
    ~Control() override;
    static void bind(ClassBinder<Control>& b);

    // --- Anchors and margins ---
    real_t get_anchor(Side side) const { return anchor_[side]; }
    // With `keep_margin` off the margin is adjusted so the rectangle stays where it is.
    void set_anchor(Side side, real_t value, bool keep_margin = false);
    real_t get_margin(Side side) const { return margin_[side]; }
    void set_margin(Side side, real_t value);
    void set_anchors_preset(LayoutPreset preset, bool keep_margins = false);
    // Anchors of the preset and margins that give the current size at that place.
    void set_anchors_and_margins_preset(LayoutPreset preset);
    GrowDirection get_h_grow_direction() const { return grow_h_; }
    void set_h_grow_direction(GrowDirection g);
    GrowDirection get_v_grow_direction() const { return grow_v_; }
    void set_v_grow_direction(GrowDirection g);

    // --- Rectangle (parent's coordinates) ---
    Vector2 get_position() const { return position_; }
    Vector2 get_size() const { return size_; }
    Rect2 get_rect() const { return Rect2(position_, size_); }
    // Moves or sizes the control by changing its margins (anchors are kept).
    void set_position(Vector2 position);
    void set_size(Vector2 size);
    void set_rect(const Rect2& rect);
    Vector2 get_global_position() const { return get_global_transform().origin; }
    // Rectangle on the canvas layer.
    Rect2 get_global_rect() const;
    // Rectangle in window pixels (canvas layer transform applied).
    Transform2D get_screen_transform() const;
    // The rectangle the anchors refer to.
    Vector2 get_parent_area_size() const;

    // --- Minimum size and size flags ---
    Vector2 get_custom_minimum_size() const { return custom_minimum_size_; }
    void set_custom_minimum_size(Vector2 size);
    // The larger of the custom minimum and what the control needs for its content.
    Vector2 get_combined_minimum_size() const;
    // Tells the parent container (and this control) that the content's minimum changed.
    void minimum_size_changed();
    int get_h_size_flags() const { return size_flags_h_; }
    void set_h_size_flags(int flags);
    int get_v_size_flags() const { return size_flags_v_; }
    void set_v_size_flags(int flags);
    real_t get_stretch_ratio() const { return stretch_ratio_; }
    void set_stretch_ratio(real_t ratio);

    // --- Scale and pivot (drawing only; layout ignores them) ---
    Vector2 get_scale() const { return scale_; }
    void set_scale(Vector2 scale);
    Vector2 get_pivot_offset() const { return pivot_; }
    void set_pivot_offset(Vector2 pivot);
    Transform2D get_transform() const override;
    // A control that clips its children cuts them to its own rectangle.
    Rect2 get_clip_rect() const override { return Rect2(Vector2(), size_); }

    // --- Input ---
    MouseFilter get_mouse_filter() const { return mouse_filter_; }
    void set_mouse_filter(MouseFilter f) { mouse_filter_ = f; }
    // Marks the event being dispatched as consumed.
    void accept_event();
    // True when `point` (own coordinates) is inside; controls with odd shapes override it.
    virtual bool has_point(Vector2 point) const { return Rect2(Vector2(), size_).has_point(point); }
    bool is_hovered() const;

    // --- Focus ---
    FocusMode get_focus_mode() const { return focus_mode_; }
    void set_focus_mode(FocusMode mode);
    void grab_focus();
    void release_focus();
    bool has_focus() const;
    // Explicit neighbours (paths relative to this control); empty picks by position.
    std::string focus_neighbour_left;
    std::string focus_neighbour_top;
    std::string focus_neighbour_right;
    std::string focus_neighbour_bottom;
    std::string focus_next;
    std::string focus_previous;
    // A focus scope (a menu, a form, a dialog) keeps arrow and Tab moves among the controls
    // inside it: focus never wanders out to whatever else happens to be on screen.
    bool focus_scope = false;

    // --- Theme ---
    const std::shared_ptr<Theme>& get_theme() const { return theme_; }
    void set_theme(std::shared_ptr<Theme> theme);
    // Type names tried after the class chain; "" uses the class chain only.
    std::string theme_type_variation;
    std::shared_ptr<Font> get_theme_font(std::string_view name = "font", std::string_view type = {}) const;
    Color get_theme_color(std::string_view name, std::string_view type = {}) const;
    int get_theme_constant(std::string_view name, std::string_view type = {}) const;
    std::shared_ptr<StyleBox> get_theme_stylebox(std::string_view name, std::string_view type = {}) const;
    void add_theme_font_override(std::string_view name, std::shared_ptr<Font> font);
    void add_theme_color_override(std::string_view name, Color color);
    void add_theme_constant_override(std::string_view name, int value);
    void add_theme_stylebox_override(std::string_view name, std::shared_ptr<StyleBox> box);

    // --- Translation ---
    // Translates through the tree's TranslationServer; the key itself outside a tree.
    std::string tr(std::string_view key) const;

    // The tree's GuiRoot, or null outside a tree.
    GuiRoot* get_gui() const;
    // The control above this one, or null when this one starts a tree of controls.
    Control* get_parent_control() const;

    // Recomputes the rectangle from anchors, margins and the parent (see the note at the top).
    void update_layout();
    // Asks for NOTIFICATION_SORT_CHILDREN at the next layout flush (containers).
    void queue_sort();

protected:
    // Minimum size of the content (text, icon, children for containers).
    virtual Vector2 _get_minimum_size() const { return Vector2(); }
    virtual void _gui_input(InputEvent& /*event*/) {}
    void _engine_notification(int what) override;

    // Places a child of a container in `rect` by its size flags.
    void fit_child_in_rect(Control* child, const Rect2& rect);

private:
    friend class GuiRoot;
    void apply_rect(Vector2 position, Vector2 size);
    void compute_margins_for(Vector2 position, Vector2 size);
    // Themes to search in order: overrides (type ""), themes of this control and those
    // above it, the default theme.
    std::vector<const Theme*> theme_chain() const;
    // `type` (when given), then the variation, then this class and its bases.
    std::vector<std::string> type_chain(std::string_view type) const;

    real_t anchor_[4] = {0, 0, 0, 0};
    real_t margin_[4] = {0, 0, 0, 0};
    Vector2 position_;
    Vector2 size_;
    Vector2 custom_minimum_size_;
    Vector2 scale_{1, 1};
    Vector2 pivot_;
    GrowDirection grow_h_ = GROW_END;
    GrowDirection grow_v_ = GROW_END;
    int size_flags_h_ = SIZE_FILL;
    int size_flags_v_ = SIZE_FILL;
    real_t stretch_ratio_ = 1;
    MouseFilter mouse_filter_ = MOUSE_FILTER_STOP;
    FocusMode focus_mode_ = FOCUS_NONE;
    std::shared_ptr<Theme> theme_;
    std::unique_ptr<Theme> overrides_;
    bool in_layout_ = false;
};

}  // namespace pello
