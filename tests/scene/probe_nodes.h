#pragma once
// Node and resource kinds with one property of each value kind, for the scene-file tests.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/node.h"
#include "engine/core/resource.h"
#include "engine/core/texture.h"
#include "tests/io/scratch_dirs.h"

namespace pello::test {

class ProbeShape : public Resource {
    PELLO_CLASS(ProbeShape, Resource)

public:
    static void bind(ClassBinder<ProbeShape>& b) { b.field("extents", &ProbeShape::extents); }
    Vector2 extents{10, 10};
};

class Probe : public Node {
    PELLO_CLASS(Probe, Node)

public:
    static void bind(ClassBinder<Probe>& b);

    int count = 0;
    double speed = 1.5;
    std::string title;
    bool on = true;
    Vector2 offset;
    Rect2 area;
    Color tint;
    NodePath target;
    Array items;
    Dictionary extra;
    std::shared_ptr<ProbeShape> shape;
    std::shared_ptr<Texture> texture;

    // Arguments of every call of hit(), in order.
    std::vector<Array> hits;
    void hit(int amount, const std::string& tag) { hits.push_back({amount, tag}); }
};

void register_probe_types();

// Scratch data folder plus registered probe kinds.
class SceneFiles : public ScratchDirs {
protected:
    void SetUp() override {
        ScratchDirs::SetUp();
        register_probe_types();
    }
    // Writes data/<scene>.scene.
    void scene(const std::string& scene_path, const std::string& text) { put(data / (scene_path + ".scene"), text); }
};

}  // namespace pello::test
