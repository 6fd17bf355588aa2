#pragma once
// ViewportTexture: the picture a Viewport draws, usable wherever a Texture is (sprites,
// polygons, shader parameters). It names its view by ObjectId, so a texture that outlives
// its view shows nothing instead of reaching freed memory. In scene files it can name the
// view by `viewport_path`, resolved from the scene root of the item that first draws it.

#include <string>

#include "engine/core/object_id.h"
#include "engine/core/texture.h"

namespace pello {

class Node;
class Viewport;

class ViewportTexture : public Texture {
    PELLO_CLASS(ViewportTexture, Texture)

public:
    static void bind(ClassBinder<ViewportTexture>& b);

    // Null once the view is freed, or before a path has been resolved.
    Viewport* get_viewport() const;
    void set_viewport(Viewport* viewport);
    const std::string& get_viewport_path() const { return viewport_path_; }
    void set_viewport_path(std::string path) { viewport_path_ = std::move(path); }
    // Finds the view named by `viewport_path` from `from`'s scene root, once.
    Viewport* resolve(const Node* from);

private:
    ObjectId viewport_;
    std::string viewport_path_;
};

}  // namespace pello
