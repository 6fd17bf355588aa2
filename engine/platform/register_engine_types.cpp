#include "engine/platform/register_engine_types.h"

#include "engine/core/class_db.h"
#include "engine/core/packed_scene.h"
#include "engine/core/register_core_types.h"

// Each module joins when its target is part of the build (which defines PELLO_HAS_<MODULE>).
#ifdef PELLO_HAS_PHYSICS
#include "engine/physics/register_physics_types.h"
#endif
#ifdef PELLO_HAS_RENDER
#include "engine/render/register_render_types.h"
#endif
#ifdef PELLO_HAS_AUDIO
#include "engine/audio/register_audio_types.h"
#endif
#ifdef PELLO_HAS_UI
#include "engine/ui/register_ui_types.h"
#endif

namespace pello {

void register_engine_types() {
    register_core_types();
    // Scene files are resources too; registering makes the kind known by name.
    ClassDB::register_class<PackedScene>();
#ifdef PELLO_HAS_PHYSICS
    register_physics_types();
#endif
#ifdef PELLO_HAS_RENDER
    register_render_types();
#endif
#ifdef PELLO_HAS_AUDIO
    register_audio_types();
#endif
#ifdef PELLO_HAS_UI
    register_ui_types();
#endif
}

}  // namespace pello
