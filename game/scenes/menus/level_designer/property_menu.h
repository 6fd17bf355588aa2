#pragma once
// PropertyMenu: the movable panel ("PropertyMenu" in the interface layer) that shows the
// property values of one placed item as a list of fields, one per property, by type tag:
// "Vector2" a vector field, "bool" a tick box, "uint"/"sint"/"float" a number field,
// "String" a text field. Every change in a field goes straight to the item through
// set_property, which also updates its look.
//
// The panel is dragged by its "Dragger" handle; showing it puts its top-left corner at the
// mouse and stops any drag.

#include "engine/core/object_id.h"
#include "engine/core/variant.h"
#include "engine/ui/panel_container.h"

namespace pello {

class BoxContainer;
class LdItem;

class PropertyMenu : public PanelContainer {
    PELLO_CLASS(PropertyMenu, PanelContainer)
public:
    // Room around the list, interface pixels.
    static constexpr real_t BOX_MARGIN = 36;
    // A text property with this field holds a script: Enter on a saved script's name puts
    // the script itself there.
    static constexpr const char* SCRIPT_FIELD = "script";

    PropertyMenu();
    static void bind(ClassBinder<PropertyMenu>& b);

    Dictionary properties;

    // Rebuilds the fields for the item.
    void set_properties(const Dictionary& new_properties, Node* node);
    // Fills the menu with the item's values and shows it at the mouse.
    void open_for(Node* node);
    void show_at_mouse();
    void on_value_changed(const std::string& label, const Variant& value);
    void resize_box();
    // Moves the panel back inside the interface area.
    void keep_on_screen();

    Node* get_target_node() const;
    BoxContainer* get_list() const { return list_; }

protected:
    void _input(InputEvent& event) override;

private:
    ObjectId target_node_;
    BoxContainer* list_ = nullptr;
    bool following_ = false;
};

}  // namespace pello
