/*
 * Shows the checker's findings as a list of buttons and marks their places through a separate node
 * under the designer. `refresh` rebuilds the findings, rows and marks together, so a row's index
 * always matches its entry in `problems_`. `pick` relies on that index to find the item and move
 * the camera to it.
 */
#include "game/scenes/menus/level_designer/check_panel.h"

#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/render/camera_2d.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/scenes/menus/level_designer/ld_main.h"

namespace pello {

void CheckOverlay::_draw() {
    constexpr int SEGMENTS = 24;
    for (Vector2 at : marks) {
        std::vector<Vector2> ring;
        // Runs to SEGMENTS inclusive: the 25th point falls on the first again and closes the ring.
        for (int i = 0; i <= SEGMENTS; ++i) {
            real_t a = real_t(i) * 6.2831853f / SEGMENTS;
            ring.push_back(at + Vector2(std::cos(a), std::sin(a)) * RING_RADIUS);
        }
        draw_polyline(ring, Color(1, 0.25f, 0.2f, 0.9f), 2);
    }
}

CheckPanel::CheckPanel() {
    set_name("CheckPanel");
    auto list = std::make_unique<VBoxContainer>();
    list->set_name("List");
    list_ = add_child(std::move(list));
    hide();
}

void CheckPanel::bind(ClassBinder<CheckPanel>& b) {
    b.method("toggle", &CheckPanel::toggle).method("pick", &CheckPanel::pick);
}

LdMain* CheckPanel::designer() const { return LdMain::of(*this); }

// Creates the overlay on first use. It belongs to the designer, not to this panel, so it is looked
// up by name each time instead of being kept as a pointer.
CheckOverlay* CheckPanel::overlay() const {
    LdMain* main = designer();
    if (!main) return nullptr;
    if (auto* found = dynamic_cast<CheckOverlay*>(main->get_node_or_null("CheckOverlay"))) return found;
    auto made = std::make_unique<CheckOverlay>();
    made->set_name("CheckOverlay");
    made->set_z_index(200);
    return main->add_child(std::move(made));
}

void CheckPanel::toggle() {
    if (is_visible()) {
        hide();
        if (CheckOverlay* o = overlay()) {
            o->marks.clear();
            o->update();
        }
        return;
    }
    refresh();
    show();
}

void CheckPanel::refresh() {
    LdMain* main = designer();
    if (!main) return;
    problems_ = main->check_level();
    // Walks a copy of the list, since `remove_child` changes the original. Each removed row is
    // destroyed when `gone` goes out of scope.
    for (Node* child : std::vector<Node*>(list_->get_children())) std::unique_ptr<Node> gone = list_->remove_child(child);
    if (problems_.empty()) {
        auto label = std::make_unique<Label>();
        label->set_text("No problems found.");
        list_->add_child(std::move(label));
    }
    CheckOverlay* o = overlay();
    if (o) o->marks.clear();
    for (size_t i = 0; i < problems_.size(); ++i) {
        auto line = std::make_unique<Button>(problems_[i].message);
        line->set_name("Problem" + std::to_string(i));
        // A row that took the focus would make `CanvasCursor::_input` ignore its keys.
        line->set_focus_mode(FOCUS_NONE);
        Button* added = list_->add_child(std::move(line));
        int index = int(i);
        added->connect("pressed", this, [this, index](const Array&) { pick(index); });
        // A negative `item` means the finding has no item: it gets a row but no ring, and `pick`
        // does nothing for it.
        if (o && problems_[i].item >= 0) o->marks.push_back(problems_[i].at);
    }
    if (o) o->update();
    main->show_status(problems_.empty() ? "The checker found nothing"
                                        : "The checker found " + std::to_string(problems_.size()));
}

void CheckPanel::pick(int index) {
    LdMain* main = designer();
    if (!main || index < 0 || size_t(index) >= problems_.size()) return;
    const LevelProblem& p = problems_[size_t(index)];
    if (p.item < 0) return;
    Node* item = main->object_at(0, p.item);
    if (!item) return;
    main->select_objects({item});
    // Bring it into view: the view's middle on the item.
    if (auto* camera = dynamic_cast<Camera2D*>(main->get_node_or_null("Camera"))) {
        // With a view size of 640 and a zoom of 0.5 the middle is 640 * 0.5 / 2 = 160, so an item
        // at x = 1000 puts the camera at 840.
        Vector2 middle = camera->get_view_size() * camera->get_zoom() / 2;
        camera->set_position(p.at - middle);
    }
}

}  // namespace pello
