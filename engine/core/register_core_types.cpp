/*
 * Passes each core class to ClassDB by type alone, beginning with Object, which Resource derives
 * from; a core class added later needs its own line here.
 */
#include "engine/core/register_core_types.h"

#include "engine/core/canvas_item.h"
#include "engine/core/canvas_layer.h"
#include "engine/core/class_db.h"
#include "engine/core/node.h"
#include "engine/core/node_2d.h"
#include "engine/core/resource.h"
#include "engine/core/texture.h"

namespace pello {

void register_core_types() {
    ClassDB::register_class<Object>();
    ClassDB::register_class<Node>();
    ClassDB::register_class<CanvasItem>();
    ClassDB::register_class<Node2D>();
    ClassDB::register_class<CanvasLayer>();
    ClassDB::register_class<Resource>();
    ClassDB::register_class<Texture>();
}

}  // namespace pello
