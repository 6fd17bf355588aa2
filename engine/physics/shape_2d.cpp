/*
 * Declares the "changed" signal by the name that emit_changed() sends.
 */
#include "engine/physics/shape_2d.h"

namespace pello {

void Shape2D::bind(ClassBinder<Shape2D>& b) { b.signal("changed"); }

}  // namespace pello
