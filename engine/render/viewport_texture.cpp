/*
 * Ties a texture to its Viewport by instance id, looked up again on each access.
 */
#include "engine/render/viewport_texture.h"

#include "engine/core/object_db.h"
#include "engine/render/viewport.h"

namespace pello {

void ViewportTexture::bind(ClassBinder<ViewportTexture>& b) {
    b.property("viewport_path", &ViewportTexture::get_viewport_path, &ViewportTexture::set_viewport_path);
}

Viewport* ViewportTexture::get_viewport() const { return ObjectDB::get_as<Viewport>(viewport_); }

void ViewportTexture::set_viewport(Viewport* viewport) {
    // Null clears the link but leaves the texture's last size.
    viewport_ = viewport ? viewport->get_instance_id() : ObjectId();
    if (viewport) set_size(viewport->get_size_i().x, viewport->get_size_i().y);
}

Viewport* ViewportTexture::resolve(const Node* from) {
    if (Viewport* v = get_viewport()) return v;
    if (viewport_path_.empty() || !from) return nullptr;
    // A node without an owner serves as its own base for the path.
    const Node* base = from->get_owner() ? from->get_owner() : from;
    Viewport* v = object_cast<Viewport>(base->get_node_or_null(NodePath(viewport_path_)));
    // Only a successful lookup is stored, so a failed one is tried again on the next call.
    if (v) set_viewport(v);
    return v;
}

}  // namespace pello
