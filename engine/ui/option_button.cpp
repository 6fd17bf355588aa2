#include "engine/ui/option_button.h"

#include <algorithm>

#include "engine/core/object_db.h"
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

}  // namespace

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
             o.clear();
             for (std::string& t : items) o.add_item(std::move(t));
         })
        .method("add_item", &OptionButton::add_item, {Variant(-1)})
        .method("select", &OptionButton::select)
        .method("get_selected", &OptionButton::get_selected)
        .method("get_selected_id", &OptionButton::get_selected_id)
        .method("clear", &OptionButton::clear)
        .signal("item_selected", {"index"});
}

void OptionButton::add_item(std::string text, int id) {
    items_.push_back(Item{std::move(text), id < 0 ? int(items_.size()) : id});
    if (selected_ < 0) select(0);
    minimum_size_changed();
}

void OptionButton::clear() {
    close_popup();
    items_.clear();
    selected_ = -1;
    set_text("");
}

const std::string& OptionButton::get_item_text(int index) const {
    static const std::string empty;
    return index >= 0 && index < int(items_.size()) ? items_[size_t(index)].text : empty;
}

int OptionButton::get_item_id(int index) const {
    return index >= 0 && index < int(items_.size()) ? items_[size_t(index)].id : -1;
}

int OptionButton::get_item_index(int id) const {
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
        popup_ = ObjectId();
        p->queue_free();
        grab_focus();
    }
}

void OptionButton::choose(int index) {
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
    // Top level and drawn above its siblings; it spans the interface area.
    popup->set_as_top_level(true);
    popup->set_z_index(CanvasItem::Z_MAX - 1);
    auto* list = popup->add_child<ItemList>();
    list->set_name("List");
    list->activate_on_click = true;
    for (const Item& it : items_) list->add_item(tr(it.text));
    Rect2 r = get_global_rect();
    real_t rows = std::min<real_t>(real_t(items_.size()), 10);
    real_t h = rows * list->get_row_height() + 6;
    add_child(std::move(layer));
    popup->set_rect(Rect2(Vector2(), popup->get_parent_area_size()));
    list->set_rect(Rect2(r.position.x, r.end().y, std::max<real_t>(r.size.x, 40), h));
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

void OptionButton::_draw() {
    Button::_draw();
    // A small down-pointing arrow at the right edge.
    Color c = state_font_color();
    real_t x = get_size().x - 8, y = std::floor(get_size().y / 2) - 1;
    draw_rect(Rect2(x, y, 5, 1), c);
    draw_rect(Rect2(x + 1, y + 1, 3, 1), c);
    draw_rect(Rect2(x + 2, y + 2, 1, 1), c);
}

}  // namespace pello
