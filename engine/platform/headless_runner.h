#pragma once
// The game loop with no window, no GL and no sound device.
//
// Game time advances exactly 1/60 s per physics step however fast the machine is: each step
// applies the scripted input for that step, runs one physics step and one frame step of
// 1/60 s, and prints the trace line. The process clock (OS::ticks_msec) is replaced by the
// step clock for the run, so nothing in the game can see the machine's speed and two runs
// with the same input print the same lines.
//
// With --replay the run is a recorded one: its scene, start and input come from the file,
// and its end state prints as one JSON line after the last step (see ReplayPlayback).
//
// Everything that can be wrong with a run is checked before its first step: the input file
// (its actions against the tree's input map), the scene, every traced node and field.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/scene_tree.h"
#include "engine/core/variant.h"
#include "engine/io/json.h"
#include "engine/platform/command_line.h"
#include "engine/platform/input_script.h"
#include "engine/platform/replay.h"

namespace pello {

class ResourceCache;

class HeadlessRunner {
public:
    // Trace lines go to `out`, problems to the log.
    HeadlessRunner(SceneTree& tree, ResourceCache& cache, std::ostream& out);

    // Runs as the command line says and returns the process's exit status: 0 (or the code the
    // game quit with) after the run, 1 when it could not start.
    int run(const CommandLine& options);

    // Exit status of a replay that played a different run from the one it recorded.
    static constexpr int EXIT_DIVERGED = 3;
    // Reads and checks a replay file.
    static std::optional<Replay> load_replay(const std::string& path, std::string* error);

    // The steps so far.
    uint64_t get_steps_run() const { return steps_run_; }

    // A Variant as a trace prints it: vectors [x, y], rectangles [x, y, w, h], colours
    // [r, g, b, a], nodes by path, resources by path, freed objects null.
    static Json trace_value(const Variant& value);
    // The node a trace names: "root/Main/Player", "/root/Main/Player" and "Main/Player" are
    // the same node. Null when there is none.
    static Node* find_node(const SceneTree& tree, const std::string& path);

private:
    struct TracedField {
        std::string key;    // field name, or "path:field" when several nodes are traced
        std::string field;
    };
    struct TracedNode {
        std::string path;  // as given
        std::vector<TracedField> fields;
    };

    bool prepare(const CommandLine& options, std::string* error);
    int run_replay(const CommandLine& options);
    void print_trace(uint64_t step);

    SceneTree& tree_;
    ResourceCache& cache_;
    std::ostream& out_;
    std::optional<InputScript> script_;
    std::vector<TracedNode> traces_;
    uint64_t steps_run_ = 0;
};

}  // namespace pello
