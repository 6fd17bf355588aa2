/*
 * Goes over a level's items once for mistakes that belong to a single item, then looks at the
 * level as a whole, and last at items out of reach. The findings keep that order. inside_terrain
 * is the shared test behind several of them: where items stand, where doors send the player, and
 * which unreachable items have been named already.
 */
#include "game/scenes/menus/level_designer/level_checker.h"

#include <algorithm>

#include "engine/core/scene_loader.h"
#include "engine/io/file_access.h"
#include "engine/math/geometry.h"
#include "game/scenes/menus/level_designer/level_reach.h"

namespace pello {

namespace {

// Casting to int drops the fraction towards zero: (12.9, -3.7) reads as "(12, -3)".
std::string at_text(Vector2 p) { return "(" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ")"; }

const Variant* value(const LevelModel::Item& item, const char* label) { return item.values.find(Variant(label)); }

}  // namespace

bool LevelChecker::inside_terrain(const LevelModel& level, Vector2 point) {
    // Fewer than three points enclose no area, so such a polygon is passed over, as are water and
    // camera areas.
    for (const LevelModel::Polygon& p : level.polygons)
        if (p.kind == PolygonKind::TERRAIN && p.points.size() >= 3 && geometry::is_point_in_polygon(point, p.points))
            return true;
    return false;
}

std::vector<LevelProblem> LevelChecker::check(const LevelModel& level, ReachCache* reach_cache) {
    std::vector<LevelProblem> problems;
    int start = -1;
    bool finish = false;
    for (size_t i = 0; i < level.items.size(); ++i) {
        const LevelModel::Item& item = level.items[i];
        std::string name = level.item_name(item.id);
        // Only the first start counts. Its index doubles as the flag: start still at -1 after the
        // loop means there is none.
        if (name == START_NAME && start < 0) start = int(i);
        for (const char* f : FINISH_NAMES) finish = finish || name == f;
        if (inside_terrain(level, item.position))
            problems.push_back({name + " at " + at_text(item.position) + " stands inside solid terrain", int(i), item.position});
        // Doors and pipes: a target room, and a target point.
        const Variant* scene = value(item, "Scene Path");
        const Variant* target = value(item, "Target Pos");
        const Variant* move = value(item, "Move To Scene");
        // With "Move To Scene" on and a scene path present, only the path is judged. The target is
        // tested against this level's terrain in the other branch.
        if (scene && move && move->as_bool()) {
            std::string path = scene->as_string();
            if (path.empty() || !file_exists(scene_file_path(path)))
                problems.push_back({name + " at " + at_text(item.position) + " leads to a room that does not exist: \"" +
                                        path + "\"",
                                    int(i), item.position});
        } else if (target && move && inside_terrain(level, target->as_vector2())) {
            problems.push_back({name + " at " + at_text(item.position) + " sends the player into solid terrain at " +
                                    at_text(target->as_vector2()),
                                int(i), target->as_vector2()});
        }
    }
    if (start < 0) problems.push_back({"The level has no player start", -1, Vector2()});
    if (!finish) problems.push_back({"Nothing finishes the level: place a shine or a timer end", -1, Vector2()});
    if (start >= 0) {
        Vector2 at = level.items[size_t(start)].position;
        for (const LevelModel::Polygon& p : level.polygons) {
            // Skipped areas do not reach the break below, so the area judged is the first camera
            // area with at least three points.
            if (p.kind != PolygonKind::CAMERA_AREA || p.points.size() < 3) continue;
            if (!geometry::is_point_in_polygon(at, p.points))
                problems.push_back({"The camera area does not contain the player start at " + at_text(at), start, at});
            break;  // test play bounds the camera by the first area
        }
    }
    for (int i : LevelReach(level).unreachable(reach_cache)) {
        const LevelModel::Item& item = level.items[size_t(i)];
        // One standing in terrain is named for that already.
        if (inside_terrain(level, item.position)) continue;
        // The trailing true sets out_of_reach, which the findings above leave false.
        problems.push_back(
            {level.item_name(item.id) + " at " + at_text(item.position) + " lies where no jump can reach", i,
             item.position, true});
    }
    return problems;
}

}  // namespace pello
