#include "game/gui/pause/unpause.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/render/render_server.h"
#include "game/classes/global/singleton.h"
#include "game/gui/pause/pause_content.h"

namespace pello {

void Unpause::bind(ClassBinder<Unpause>& b) {
    b.method("_on_Unpause_button_down", &Unpause::_on_Unpause_button_down)
        .method("_on_Unpause_button_up", &Unpause::_on_Unpause_button_up);
}

void Unpause::_ready() {
    connect("button_down", this, [this](const Array&) { _on_Unpause_button_down(); });
    connect("button_up", this, [this](const Array&) { _on_Unpause_button_up(); });
    if (SceneTree* tree = get_tree()) {
        const double width = tree->service<RenderServer>().get_view_size().x;
        const real_t scale = real_t(2 * std::max(std::floor(width / Singleton::DEFAULT_SIZE.x), 1.0));
        set_scale(Vector2(scale, scale));
    }
}

void Unpause::_process(double /*delta*/) {
    const Singleton* s = Singleton::of(*this);
    set_visible(s && s->touch_control);
}

bool Unpause::may_act() const {
    const Singleton* s = Singleton::of(*this);
    if (!s || !get_tree()) return false;
    auto feedback = s->meta_pauses.find("feedback");
    if (feedback != s->meta_pauses.end() && feedback->second) return false;
    for (const Node* n = get_parent(); n; n = n->get_parent()) {
        if (auto* menu = object_cast<PauseContent>(n)) return menu->get_opacity() >= 1;
    }
    return false;
}

void Unpause::_on_Unpause_button_down() {
    if (!may_act()) return;
    get_tree()->get_input().action_press("pause");
    holding_pause_ = true;
}

// The release does not wait for the menu: by the time the finger lifts, the press has already
// closed it and it is fading out, and a press never let go would leave "pause" held for good.
void Unpause::_on_Unpause_button_up() {
    if (!holding_pause_ || !get_tree()) return;
    get_tree()->get_input().action_release("pause");
    holding_pause_ = false;
}

}  // namespace pello
