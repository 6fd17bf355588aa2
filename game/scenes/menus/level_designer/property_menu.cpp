/*
 * Builds a panel of input fields for a level item's properties and writes each change back to the
 * item. The catalogue entry of the item gives every property its type, and set_properties makes
 * the field that fits. Fields report through "value_changed" to on_value_changed, which updates
 * the panel's own dictionary, then the item, then the designer's undo grouping. The target is kept
 * as an id and looked up for each change. The panel opens at the mouse, is dragged by its header
 * and is pushed back inside its parent's area when shown or resized.
 */
#include "game/scenes/menus/level_designer/property_menu.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/object_db.h"
#include "engine/core/packed_scene.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "game/classes/script/level_script.h"
#include "game/classes/ld_item/ld_item.h"
#include "game/scenes/menus/level_designer/fields/number_field.h"
#include "game/scenes/menus/level_designer/fields/text_field.h"
#include "game/scenes/menus/level_designer/fields/tick_box.h"
#include "game/scenes/menus/level_designer/fields/vector_field.h"
#include "game/scenes/menus/level_designer/ld_main.h"

namespace pello {

namespace {

// A missing value or one that is not a number shows as "0", so a number field does not start with
// other text.
std::string number_text(const Variant& v) {
    if (v.is_nil()) return "0";
    return v.is_number() ? v.to_text() : "0";
}

std::string string_text(const Variant& v) { return v.is_nil() ? std::string() : v.as_string(); }

// The text field comes from its scene, which sets how wide its edit is.
std::unique_ptr<TextField> make_text_field() {
    std::string error;
    auto scene = ResourceCache::get().load_as<PackedScene>(TextField::SCENE, &error);
    std::unique_ptr<Node> made = scene ? scene->instantiate(&error) : nullptr;
    // The node stays in its own pointer until its type is known, so a scene with another root is
    // freed on return. Callers get null and must do without the field.
    if (!dynamic_cast<TextField*>(made.get())) {
        log_error(std::string("PropertyMenu: cannot make a text field from ") + TextField::SCENE + ": " + error);
        return nullptr;
    }
    return std::unique_ptr<TextField>(static_cast<TextField*>(made.release()));
}

}  // namespace

PropertyMenu::PropertyMenu() {
    auto column = std::make_unique<VBoxContainer>();
    column->set_name("Column");
    auto header = std::make_unique<HBoxContainer>();
    header->set_name("Header");
    Button* dragger = header->add_child(std::make_unique<Button>("Properties"));
    dragger->set_name("Dragger");
    dragger->set_focus_mode(FOCUS_NONE);
    dragger->set_h_size_flags(SIZE_EXPAND_FILL);
    // The button only switches following on and off; _input does the moving, so the drag goes on
    // when the mouse runs ahead of the header.
    dragger->connect("button_down", this, [this](const Array&) { following_ = true; });
    dragger->connect("button_up", this, [this](const Array&) { following_ = false; });
    Button* close = header->add_child(std::make_unique<Button>("x"));
    close->set_name("Close");
    close->set_focus_mode(FOCUS_NONE);
    close->connect("pressed", this, [this](const Array&) { hide(); });
    column->add_child(std::move(header));
    list_ = column->add_child(std::make_unique<VBoxContainer>());
    list_->set_name("List");
    add_child(std::move(column));
    hide();
}

void PropertyMenu::bind(ClassBinder<PropertyMenu>& b) {
    b.method("resize_box", &PropertyMenu::resize_box)
        .method("on_value_changed",
                [](PropertyMenu& m, std::string label, Variant value) { m.on_value_changed(label, value); });
}

Node* PropertyMenu::get_target_node() const { return ObjectDB::get_as<Node>(target_node_); }

void PropertyMenu::set_properties(const Dictionary& new_properties, Node* node) {
    properties = new_properties;
    // Goes over a copy of the child list, since removing a child changes the list itself. Each
    // removed field is freed at the end of its turn.
    for (Node* child : std::vector<Node*>(list_->get_children())) {
        std::unique_ptr<Node> gone = list_->remove_child(child);
    }
    auto* item = dynamic_cast<LdItem*>(node);
    const LdMain* main = LdMain::of(*this);
    // Without an item, a designer or a catalogue entry this is null; every type below is then
    // empty and no field is made. A single property without a record is left out in the same way.
    const CatalogueItem* entry = (item && main) ? main->catalogue.item(item->item_id) : nullptr;
    for (const auto& [key, value] : properties) {
        std::string label = key.as_string();
        const PropertyRecord* record = entry ? entry->properties.find(label) : nullptr;
        std::string type = record ? record->type : "";
        Node* field = nullptr;
        if (type == "Vector2") {
            auto vector = std::make_unique<VectorField>();
            vector->setup(label, value.as_vector2());
            field = list_->add_child(std::move(vector));
        } else if (type == "bool") {
            auto tick = std::make_unique<TickBox>();
            tick->setup(label, value.as_bool());
            field = list_->add_child(std::move(tick));
        } else if (type == "uint" || type == "sint" || type == "float") {
            auto number = std::make_unique<NumberField>();
            number->setup(label, number_text(value));
            field = list_->add_child(std::move(number));
        } else if (type == "String") {
            if (auto text = make_text_field()) {
                text->setup(label, string_text(value));
                auto* added = list_->add_child(std::move(text));
                field = added;
                if (record && record->var_name && *record->var_name == SCRIPT_FIELD) {
                    // Enter on the name of a saved script puts the script itself in the item.
                    added->get_edit()->connect("text_entered", this, [this, added, label](const Array& a) {
                        std::string error;
                        const std::string doc = LevelScript::attachment(a.empty() ? "" : a[0].as_string(), error);
                        if (!error.empty()) log_error("PropertyMenu: " + error);
                        // With no document found, the typed name stays in the field and the item
                        // is not changed here.
                        if (doc.empty()) return;
                        added->setup(label, doc);
                        on_value_changed(label, Variant(doc));
                    });
                }
            }
        }
        if (field)
            field->connect("value_changed", this, [this](const Array& a) {
                // The signal carries the label and the new value; any other number of arguments is
                // ignored.
                if (a.size() == 2) on_value_changed(a[0].as_string(), a[1]);
            });
    }
    target_node_ = node ? node->get_instance_id() : ObjectId();
    // The list's size is known once the interface has laid it out.
    call_deferred([this]() { resize_box(); });
}

void PropertyMenu::open_for(Node* node) {
    auto* item = dynamic_cast<LdItem*>(node);
    // A node that is not an item gets an empty dictionary, so the panel still opens but without
    // fields.
    set_properties(item ? item->properties : Dictionary(), node);
    show_at_mouse();
}

void PropertyMenu::show_at_mouse() {
    // Clears a drag that was still on when the panel was last hidden, so it does not open stuck to
    // the mouse.
    following_ = false;
    if (SceneTree* tree = get_tree()) {
        real_t scale = real_t(tree->service<GuiRoot>().get_ui_scale());
        // The mouse is in window pixels and the panel in interface units: at scale 2, a mouse at
        // (600, 300) puts it at (300, 150).
        set_position(tree->get_input().get_mouse_position() / scale);
    }
    show();
    keep_on_screen();
}

void PropertyMenu::on_value_changed(const std::string& label, const Variant& value) {
    // The panel's own copy is updated even when the item no longer exists; the rest needs the
    // item.
    properties.set(Variant(label), value);
    auto* item = dynamic_cast<LdItem*>(get_target_node());
    if (!item) return;
    item->set_property(label, value);
    // Typing into one field of one item is one undo step, however many keys it takes.
    if (LdMain* main = LdMain::of(*this)) {
        // The key joins the item's id and the label, as in "property:42:speed", so moving to
        // another field or another item starts a new undo step.
        main->set_merge_key("property:" + std::to_string(item->get_instance_id().value) + ":" + label);
        main->note_input();
    }
}

void PropertyMenu::resize_box() {
    set_size(list_->get_combined_minimum_size() + Vector2(BOX_MARGIN, BOX_MARGIN));
    keep_on_screen();
}

void PropertyMenu::keep_on_screen() {
    // Opened near the bottom or the right the panel would hang off the window.
    Vector2 area = get_parent_area_size();
    Vector2 size = get_combined_minimum_size();
    // Uses the larger of the minimum and the current size, since the current size may not have
    // caught up with newly added fields.
    size = Vector2(std::max(size.x, get_size().x), std::max(size.y, get_size().y));
    Vector2 at = get_position();
    // In an area 400 wide a panel of 120 at x 350 moves to 280. If the panel is wider than the
    // area the inner result is negative, and the outer limit keeps the left edge at 0.
    at.x = std::max(real_t(0), std::min(at.x, area.x - size.x));
    at.y = std::max(real_t(0), std::min(at.y, area.y - size.y));
    set_position(at);
}

void PropertyMenu::_input(InputEvent& event) {
    if (!following_ || !event.is_mouse_motion()) return;
    SceneTree* tree = get_tree();
    real_t scale = tree ? real_t(tree->service<GuiRoot>().get_ui_scale()) : 1;
    // The motion is in window pixels too, so it is divided by the scale to keep the header under
    // the mouse.
    set_position(get_position() + event.relative / scale);
}

}  // namespace pello
