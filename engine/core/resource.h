#pragma once
// Resource: shared data loaded from a file (textures, sounds, scenes, fonts) or made inline
// in a scene file (collision shapes).
//
// Resources are held by std::shared_ptr: a Variant names one by ObjectId, and the binding of
// a shared_ptr property gets the owning pointer back with weak_from_this(), so every
// resource must be owned by a shared_ptr before it is handed around. `path` is the file it
// came from (empty for inline ones); the ResourceCache sets it.

#include <memory>
#include <string>

#include "engine/core/object.h"

namespace pello {

class Resource : public Object, public std::enable_shared_from_this<Resource> {
    PELLO_CLASS(Resource, Object)

public:
    static void bind(ClassBinder<Resource>& b);

    const std::string& get_path() const { return path_; }
    void set_path(std::string path) { path_ = std::move(path); }
    // A name for people (the designer's lists); defaults to empty.
    const std::string& get_resource_name() const { return resource_name_; }
    void set_resource_name(std::string name) { resource_name_ = std::move(name); }

private:
    std::string path_;
    std::string resource_name_;
};

}  // namespace pello
