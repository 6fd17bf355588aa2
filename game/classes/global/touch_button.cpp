/*
 * Keeps a finger count for one button and reacts only when it leaves or reaches zero, passing the
 * actions to the nearest TouchControls among its ancestors. The same count selects which half of
 * the atlas column pair is shown.
 */
#include "game/classes/global/touch_button.h"

#include "engine/core/class_binder.h"
#include "game/classes/global/touch_controls.h"

namespace pello {

TouchButton::TouchButton() {
    set_centered(false);
    set_region(true);
}

void TouchButton::bind(ClassBinder<TouchButton>& b) { b.field("id", &TouchButton::id); }

int TouchButton::id_index(std::string_view id) {
    for (size_t i = 0; i < ID_LIST.size(); ++i) {
        if (ID_LIST[i] == id) return int(i);
    }
    return -1;
}

// Index 9 gives column pair 1 and row 2, so its region starts at (40, 42).
Rect2 TouchButton::released_region(int index) {
    const int column_pair = index / TEXTURE_COLUMN_SIZE;
    const int row = index % TEXTURE_COLUMN_SIZE;
    return Rect2(Vector2(real_t(2 * BUTTON_SIZE.x * column_pair), real_t(BUTTON_SIZE.y * row)), BUTTON_SIZE);
}

TouchControls* TouchButton::controls() const {
    for (Node* n = get_parent(); n; n = n->get_parent()) {
        if (auto* c = object_cast<TouchControls>(n)) return c;
    }
    return nullptr;
}

void TouchButton::touch_down() {
    if (fingers_++ > 0) return;
    if (TouchControls* c = controls()) {
        for (const std::string& action : actions) c->press(action);
    }
    show_state();
}

void TouchButton::touch_up() {
    if (fingers_ <= 0) return;
    if (--fingers_ > 0) return;
    if (TouchControls* c = controls()) {
        for (const std::string& action : actions) c->release(action);
    }
    show_state();
}

// Dropping the count to one sends touch_up down its last-finger path, so each action is released
// once even if three fingers were resting here.
void TouchButton::release_fingers() {
    if (fingers_ <= 0) return;
    fingers_ = 1;
    touch_up();
}

void TouchButton::set_atlas(std::shared_ptr<Texture> atlas, Vector2 origin) {
    atlas_origin_ = origin;
    set_texture(std::move(atlas));
    show_state();
}

void TouchButton::show_state() {
    const int index = id_index(id);
    // An id outside ID_LIST leaves the region as it was.
    if (index < 0) return;
    Rect2 region = released_region(index);
    region.position += atlas_origin_;
    if (is_held()) region.position.x += BUTTON_SIZE.x;
    set_region_rect(region);
}

}  // namespace pello
