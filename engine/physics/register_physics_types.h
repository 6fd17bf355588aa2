#pragma once
// Registers the physics node kinds and shape resources with ClassDB (so scene files can use
// them) and routes the physics layer's error reports to the engine log.

namespace pello {

void register_physics_types();

}  // namespace pello
