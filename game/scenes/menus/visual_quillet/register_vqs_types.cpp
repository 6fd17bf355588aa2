/*
 * Hands each node class of the visual script editor to ClassDB. The call has to come before a
 * scene file that names one of these classes is loaded, and a further class needs its own line.
 */
#include "game/scenes/menus/visual_quillet/register_vqs_types.h"

#include "engine/core/class_db.h"
#include "game/scenes/menus/visual_quillet/quillet.h"
#include "game/scenes/menus/visual_quillet/visual_compiler.h"
#include "game/scenes/menus/visual_quillet/vqs_grid.h"
#include "game/scenes/menus/visual_quillet/vqs_piece.h"
#include "game/scenes/menus/visual_quillet/vqs_piece_placer.h"

namespace pello {

void register_vqs_types() {
    ClassDB::register_class<Quillet>();
    ClassDB::register_class<VisualCompiler>();
    ClassDB::register_class<VqsGrid>();
    ClassDB::register_class<VqsPiece>();
    ClassDB::register_class<VqsPiecePlacer>();
}

}  // namespace pello
