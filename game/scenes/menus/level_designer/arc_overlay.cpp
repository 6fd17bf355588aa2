/*
 * Turns the level as it stands into polylines and keeps them until the level changes. `refresh`
 * reads a model from the designer's bytes, finds the ground under the start and turns each arc
 * into a path. `_process` compares history serials to decide when that work is due again, and
 * `_draw` uses only the stored result.
 */
#include "game/scenes/menus/level_designer/arc_overlay.h"

#include "engine/core/class_binder.h"
#include "game/scenes/menus/level_designer/designer_session.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/level_checker.h"
#include "game/scenes/menus/level_designer/level_model.h"
#include "game/scenes/menus/level_designer/level_reach.h"

namespace pello {

void ArcOverlay::bind(ClassBinder<ArcOverlay>& b) {
    b.property("shown", &ArcOverlay::is_shown, &ArcOverlay::set_shown)
        .property_read_only("path_count", &ArcOverlay::get_path_count)
        .property_read_only("origin", &ArcOverlay::get_origin)
        .method("refresh", &ArcOverlay::refresh);
}

LdMain* ArcOverlay::designer() const { return LdMain::of(*this); }

void ArcOverlay::set_shown(bool on) {
    shown_ = on;
    if (shown_) refresh();
    update();
}

void ArcOverlay::refresh() {
    paths_.clear();
    LdMain* main = designer();
    if (!main) return;
    main->record_change();
    // Read after `record_change`, so a state recorded by that call counts as already handled.
    // Stored before the early returns, so a level with nothing to show is reported once per
    // change, not once per frame.
    serial_ = main->session().history.state_serial();
    std::string error;
    std::optional<LevelModel> model = LevelModel::read(main->level_bytes(), main->catalogue, &error);
    if (!model) {
        main->show_status("No jumps to show: " + error);
        return;
    }
    const LevelModel::Item* start = nullptr;
    // The first item with the start's name wins. `start` points into `model->items`, so the model
    // has to stay alive while it is used.
    for (const LevelModel::Item& item : model->items)
        if (!start && model->item_name(item.id) == LevelChecker::START_NAME) start = &item;
    if (!start) {
        main->show_status("No jumps to show: the level has no player start");
        update();
        return;
    }
    LevelReach reach(*model);
    std::optional<Vector2> feet = reach.ground_below(start->position);
    if (!feet) {
        main->show_status("No jumps to show: there is no ground below the player start");
        update();
        return;
    }
    origin_ = *feet;
    for (const JumpArc& arc : reach.arcs_from(origin_)) {
        Path path;
        // The jumps come placed at the feet already.
        for (const Rect2& body : arc.body) path.points.push_back(body.center());
        // A line needs two points. Dropping shorter arcs also means `_draw` can take
        // `points.back()` without a check.
        if (path.points.size() > 1) paths_.push_back(std::move(path));
    }
    main->show_status("The jumps from the player start: " + std::to_string(paths_.size()));
    update();
}

void ArcOverlay::_process(double /*delta*/) {
    LdMain* main = designer();
    if (!shown_ || !main || main->in_level) return;
    // Back to rest after a change: the jumps go where the level now lets them.
    EditorState state = main->get_editor_state();
    // In any other state the serials stay unequal, so the refresh is only put off until one of
    // these two returns.
    bool at_rest = state == EditorState::IDLE || state == EditorState::PLACING;
    if (at_rest && main->session().history.state_serial() != serial_) refresh();
}

void ArcOverlay::_draw() {
    if (!shown_) return;
    const Color line(1.0f, 0.6f, 0.2f, 0.7f);
    for (const Path& path : paths_) {
        draw_polyline(path.points, line, 1);
        // Where the jump stops: on what it met, or where the lab let it go.
        draw_circle(path.points.back(), 1.5f, line);
    }
    // `origin_` keeps its old value when a refresh stops early, so the dot depends on there being
    // paths.
    if (!paths_.empty()) draw_circle(origin_, 3, Color(1, 1, 1, 0.9f));
}

}  // namespace pello
