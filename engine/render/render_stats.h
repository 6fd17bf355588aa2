#pragma once
// Figures of the last rendered frame, for the performance monitor's dump and the benchmarks.

#include <cstdint>

namespace pello {

struct RenderStats {
    int draw_items = 0;      // canvas items that produced geometry
    int draw_calls = 0;      // backend draw calls, all targets together
    int vertices = 0;        // vertices submitted
    int render_targets = 0;  // render-to-texture views drawn
    int64_t texture_memory = 0;  // bytes in textures and render targets
    int64_t vertex_memory = 0;   // bytes in vertex and index buffers
    double cpu_time = 0;     // seconds spent walking, batching and submitting
};

}  // namespace pello
