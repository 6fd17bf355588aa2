/*
 * Shows the selected item as the button's text and, when pressed, builds a covering layer with a
 * list in it as a child of the button. A click outside, a cancel and a choice all pass through
 * close_popup() first; the last two then emit their own signals. The open layer is remembered by
 * object id, not by pointer, and the id is cleared at once although the layer itself is freed
 * later. selected_ is an index into items_, or -1 for none.
 */
#include "engine/ui/option_button.h"

#include <algorithm>

#include "engine/core/object_db.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/ui/font.h"
#include "engine/ui/item_list.h"

namespace pello {

namespace {

// The open list: a full-area layer that closes on a click outside the list.
class OptionPopup : public Control {
    PELLO_CLASS(OptionPopup, Control)

public:
    std::function<void()> on_outside;

protected:
    void _gui_input(InputEvent& event) override {
        if (event.is_mouse_button() && event.pressed) {
            accept_event();
            if (on_outside) on_outside();
        }
    }
};

// The list inside it: cancel closes it as a click outside does.
class OptionList : public ItemList {
    PELLO_CLASS(OptionList, ItemList)

public:
    std::function<void()> on_cancel;

protected:
    void _gui_input(InputEvent& event) override {
        SceneTree* tree = get_tree();
        // Echoes are ignored, so a key held down from before does not cancel. Other events go on
        // to the base class.
        if (tree && event.is_pressed() && !event.is_echo()) {
            const InputMap& map = tree->get_input().get_input_map();
            if (map.has_action("ui_cancel") && map.event_is_action(event, "ui_cancel")) {
                accept_event();
                if (on_cancel) on_cancel();
                return;
            }
        }
        ItemList::_gui_input(event);
    }
};

}  // namespace

Rect2 OptionButton::list_rect(const Rect2& button, real_t list_height, Vector2 area) {
    // In an area 210 high, a button from y = 180 to 200 with a list of 50 does not fit it below
    // (250), so the list goes above at 130. If neither side has room it is pushed up from the
    // bottom edge, but not past 0. The x clamp does the same sideways.
    const real_t width = std::max<real_t>(button.size.x, 40);
    const real_t height = std::min(list_height, area.y);
    real_t y = button.end().y;
    if (y + height > area.y) {
        const real_t above = button.position.y - height;
        y = above >= 0 ? above : std::max<real_t>(0, area.y - height);
    }
    const real_t x = std::clamp(button.position.x, real_t(0), std::max<real_t>(0, area.x - width));
    return Rect2(x, y, width, height);
}

OptionButton::OptionButton() { set_text_align(TextAlign::LEFT); }

void OptionButton::bind(ClassBinder<OptionButton>& b) {
    b.property(
         "items",
         [](const OptionButton& o) {
             std::vector<std::string> out;
             for (const Item& it : o.items_) out.push_back(it.text);
             return out;
         },
         [](OptionButton& o, std::vector<std::string> items) {
             // Rebuilding through add_item() selects the first new item and makes the ids equal to
             // the indices.
             o.clear();
             for (std::string& t : items) o.add_item(std::move(t));
         })
        .method("add_item", &OptionButton::add_item, {Variant(-1)})
        .method("select", &OptionButton::select)
        .method("get_selected", &OptionButton::get_selected)
        .method("get_selected_id", &OptionButton::get_selected_id)
        .method("clear", &OptionButton::clear)
        .method("is_popup_open", &OptionButton::is_popup_open)
        .signal("item_selected", {"index"})
        .signal("popup_cancelled");
}

void OptionButton::add_item(std::string text, int id) {
    // The size is read before the item is stored, so the default id is the new item's own index.
    // The first item added is selected at once, without a signal.
    items_.push_back(Item{std::move(text), id < 0 ? int(items_.size()) : id});
    if (selected_ < 0) select(0);
    minimum_size_changed();
}

void OptionButton::clear() {
    // An open list was filled from the old items, so its indices would no longer match.
    close_popup();
    items_.clear();
    selected_ = -1;
    set_text("");
}

const std::string& OptionButton::get_item_text(int index) const {
    // A static string gives the returned reference something lasting to point to when the index is
    // out of range.
    static const std::string empty;
    return index >= 0 && index < int(items_.size()) ? items_[size_t(index)].text : empty;
}

int OptionButton::get_item_id(int index) const {
    return index >= 0 && index < int(items_.size()) ? items_[size_t(index)].id : -1;
}

int OptionButton::get_item_index(int id) const {
    // With duplicate ids the first item wins.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].id == id) return int(i);
    return -1;
}

void OptionButton::select(int index) {
    if (index < -1 || index >= int(items_.size())) return;
    selected_ = index;
    set_text(index < 0 ? std::string() : items_[size_t(index)].text);
}

bool OptionButton::is_popup_open() const { return ObjectDB::get_as<Control>(popup_) != nullptr; }

void OptionButton::close_popup() {
    if (auto* p = ObjectDB::get_as<Control>(popup_)) {
        // The id is cleared before the focus moves, so a nested call finds nothing to close.
        // Freeing is queued because this often runs inside a callback owned by the popup itself. A
        // hidden button does not take the focus.
        popup_ = ObjectId();
        p->queue_free();
        if (is_visible_in_tree()) grab_focus();
    }
}

void OptionButton::choose(int index) {
    // Closing comes before the signal, so a handler finds the list closed and can change the
    // items.
    close_popup();
    if (index < 0 || index >= int(items_.size())) return;
    select(index);
    emit_signal("item_selected", index);
}

void OptionButton::_pressed() {
    if (is_popup_open() || items_.empty() || !is_inside_tree()) return;
    auto layer = std::make_unique<OptionPopup>();
    OptionPopup* popup = layer.get();
    popup->set_name("Popup");
    popup->on_outside = [this] { close_popup(); };
    // Top level and drawn above its siblings; it spans the interface area, and the keys
    // stay inside it while it is open.
    popup->set_as_top_level(true);
    popup->set_z_index(CanvasItem::Z_MAX - 1);
    popup->focus_scope = true;
    auto* list = popup->add_child<OptionList>();
    list->set_name("List");
    list->activate_on_click = true;
    list->on_cancel = [this] {
        close_popup();
        emit_signal("popup_cancelled");
    };
    for (const Item& it : items_) list->add_item(tr(it.text));
    add_child(std::move(layer));
    // The popup starts a chain of its own, with the interface scale but none of the button's
    // parents' offsets; it takes the rest of their scale (a page drawn larger than the
    // interface) so the list reads as large as the button.
    const Vector2 scale = get_global_transform().get_scale() / popup->get_global_transform().get_scale();
    if (scale.x > 0 && scale.y > 0) popup->set_scale(scale);
    // The rectangle is in the popup's own units: an area 400 wide at scale 2 needs a width of 200.
    // The button is then brought into these same units for list_rect().
    popup->set_rect(Rect2(Vector2(), popup->get_parent_area_size() / popup->get_scale()));
    const Rect2 button = popup->get_global_transform().affine_inverse().xform(get_global_rect());
    // At most ten rows are shown at once: 25 items with rows 12 high give 10 * 12 + 6 = 126.
    const real_t rows = std::min<real_t>(real_t(items_.size()), 10);
    list->set_rect(list_rect(button, rows * list->get_row_height() + 6, popup->get_size()));
    list->select(selected_);
    list->connect("item_activated", this, [this](const Array& a) { choose(int(a[0].as_int())); });
    list->grab_focus();
    popup_ = popup->get_instance_id();
}

Vector2 OptionButton::_get_minimum_size() const {
    Vector2 m = Button::_get_minimum_size();
    std::shared_ptr<Font> f = get_theme_font("font");
    if (!f) return m;
    real_t widest = 0;
    for (const Item& it : items_) widest = std::max(widest, f->get_string_width(tr(it.text)));
    real_t current = f->get_string_width(get_displayed_text());
    // Room for the longest item and the arrow, so choosing never resizes the button.
    m.x += std::max<real_t>(0, widest - current) + 8;
    return m;
}

void OptionButton::_engine_notification(int what) {
    Button::_engine_notification(what);
    if (what == NOTIFICATION_VISIBILITY_CHANGED && !is_visible_in_tree()) close_popup();
}

void OptionButton::_draw() {
    Button::_draw();
    // A small down-pointing arrow at the right edge.
    Color c = state_font_color();
    // Rows of 5, 3 and 1 pixels form the arrow, inside the 8 pixels the minimum size adds.
    real_t x = get_size().x - 8, y = std::floor(get_size().y / 2) - 1;
    draw_rect(Rect2(x, y, 5, 1), c);
    draw_rect(Rect2(x + 1, y + 1, 3, 1), c);
    draw_rect(Rect2(x + 2, y + 2, 1, 1), c);
}

}  // namespace pello
