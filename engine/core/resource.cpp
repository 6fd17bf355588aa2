#include "engine/core/resource.h"

namespace pello {

void Resource::bind(ClassBinder<Resource>& b) {
    b.property("resource_name", &Resource::get_resource_name, &Resource::set_resource_name);
    // The path is where the resource came from, not something a scene file may change.
    b.property_read_only("resource_path", &Resource::get_path);
}

}  // namespace pello
