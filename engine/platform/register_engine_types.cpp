#include "engine/platform/register_engine_types.h"

#include "engine/audio/register_audio_types.h"
#include "engine/core/class_db.h"
#include "engine/core/packed_scene.h"
#include "engine/core/register_core_types.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/register_ui_types.h"

namespace pello {

void register_engine_types() {
    register_core_types();
    // Scene files are resources too; registering makes the kind known by name.
    ClassDB::register_class<PackedScene>();
    register_physics_types();
    register_render_types();
    register_audio_types();
    register_ui_types();
}

}  // namespace pello
