/*
 * Watches frame rate and physics time step by step and prints a line when either lags. Each
 * physics step reads the current figures from the render server and the PerformanceClock and hands
 * them to check, which keeps the best frame rate and two counters of slow steps in a row. Those
 * counters alone decide when a line is due. dump_json is separate: it gathers figures from the
 * tree's services on request and changes none of this state.
 */
#include "game/classes/global/performance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "engine/audio/audio_service.h"
#include "engine/core/class_binder.h"
#include "engine/core/object_db.h"
#include "engine/core/os.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_tree.h"
#include "engine/io/json.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_server.h"
#include "game/classes/global/performance_clock.h"

namespace pello {

Performance::Performance() {
    set_name("Performance");
    set_pause_mode(PAUSE_MODE_PROCESS);
}

void Performance::bind(ClassBinder<Performance>& b) {
    b.field("max_fps", &Performance::max_fps, PropertyUsage::NONE)
        .field("fps_lag", &Performance::fps_lag, PropertyUsage::NONE)
        .field("physics_lag", &Performance::physics_lag, PropertyUsage::NONE);
}

// The clock must exist before the first step it is to measure.
void Performance::_enter_tree() { get_tree()->service<PerformanceClock>(); }

std::ostream& Performance::out() const { return out_ ? *out_ : std::cerr; }

void Performance::check(double fps, double physics_time, double step_time, uint64_t msec) {
    // Returns before any state changes, so frame rates seen while loading neither raise max_fps
    // nor count as slow steps.
    if (msec <= QUIET_MSEC) return;
    max_fps = std::max(int(fps), max_fps);
    // One frame per second of slack is allowed: with a best of 60, 59 is fine and 58.9 counts. A
    // single good step sets the counter back to 0.
    fps_lag = fps < max_fps - 1 ? fps_lag + 1 : 0;
    physics_lag = physics_time > step_time ? physics_lag + 1 : 0;
    char line[128];
    // With the present constants this holds at counts 10, 70, 130 and so on, so a drop of fewer
    // than 10 steps is never printed.
    if (fps_lag % REPORT_EVERY == FPS_REPORT_AFTER) {
        std::snprintf(line, sizeof line, "FPS lag. FPS:%d Max:%d", int(fps), max_fps);
        out() << line << std::endl;
    }
    // Holds at 1, 61, 121. A count of 0 leaves remainder 0, so nothing is printed without a lag.
    if (physics_lag % REPORT_EVERY == 1) {
        std::snprintf(line, sizeof line, "PHYSICS lag. Loss:%f Delta:%f", physics_time - step_time, step_time);
        out() << line << std::endl;
    }
}

void Performance::_physics_process(double delta) {
    SceneTree* tree = get_tree();
    const double fps = tree->service<RenderServer>().get_fps();
    // The clock sets this figure when a step ends, so it belongs to the last finished step.
    const double physics_time = tree->service<PerformanceClock>().get_physics_time();
    check(fps, physics_time, delta, OS::ticks_msec());
    if (tree->get_input().is_action_just_pressed("dump")) out() << dump_json() << std::endl;
}

// Figures the engine does not keep (collision pairs and islands) print as 0.
std::string Performance::dump_json() const {
    SceneTree* tree = get_tree();
    // The services are reached through the tree, so outside one there is nothing to report.
    if (!tree) return "{}";
    const RenderServer& render = tree->service<RenderServer>();
    const RenderStats& stats = render.get_stats();
    const PerformanceClock& clock = tree->service<PerformanceClock>();
    Json j = Json::object();
    j["fps"] = render.get_fps();
    j["process"] = clock.get_process_time();
    j["physics"] = clock.get_physics_time();
    j["objects"] = ObjectDB::get_object_count();
    j["resources"] = ResourceCache::get().get_cached_count();
    j["nodes"] = tree->get_node_count();
    const size_t nodes = Node::get_instance_count();
    const size_t in_tree = size_t(tree->get_node_count());
    // Both counts are unsigned, and a plain subtraction would wrap to a huge number if the tree's
    // count were the larger.
    j["orphans"] = nodes > in_tree ? nodes - in_tree : 0;
    j["render_items"] = stats.draw_items;
    j["draw_calls"] = stats.draw_calls;
    j["mem_texture"] = stats.texture_memory;
    j["mem_vertex"] = stats.vertex_memory;
    j["rigids"] = tree->service<PhysicsWorld>().space().object_count();
    j["pairs"] = 0;
    j["islands"] = 0;
    j["latency"] = tree->service<AudioService>().get_output().get_latency();
    return j.dump();
}

}  // namespace pello
