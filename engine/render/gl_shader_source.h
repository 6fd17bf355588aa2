#pragma once
// GLSL text of the canvas programs. Every program shares one vertex stage; a custom shader's
// fragment code is wrapped so that it sees a small set of built-ins (COLOR, UV, VERTEX, ...)
// instead of raw GLSL plumbing, which keeps data/shaders/*.glsl short and readable.

#include <string>

namespace pello::gl_shader_source {

// The shared vertex stage: pixel positions to clip space, with y flipped for the window.
const char* vertex();
// The default fragment stage for a batch of `textures` textures (1 to MAX_BATCH_TEXTURES):
// texture by per-vertex slot, times the vertex colour. A software rasteriser runs every
// branch of the slot chain for every pixel, so a batch samples only as many textures as it
// holds.
std::string default_fragment(int textures);
// Wraps a custom shader's code (uniform declarations plus `void fragment()`).
std::string wrap_fragment(const std::string& code);

}  // namespace pello::gl_shader_source
