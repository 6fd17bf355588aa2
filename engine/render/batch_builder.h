#pragma once
// Appends triangles to a RenderList and cuts them into as few batches as the draw order
// allows. A new batch starts only when the shader, the blend mode, the shader parameters or
// the clip rectangle change, or when the default shader's batch already holds MAX_BATCH_TEXTURES other
// textures; within a batch each vertex carries the slot of its texture. Custom shaders see a
// single TEXTURE, so their batches break on every texture change.
//
// Usage per primitive: `begin` (returns the first vertex index and the slot to write into
// the vertices), push vertices and indices into the list, then `end`.

#include "engine/render/render_list.h"

namespace pello {

struct BatchKey {
    ShaderHandle shader = 0;
    BlendMode blend = BlendMode::mix;
    int uniform_set = -1;
    ClipRect clip;
    bool operator==(const BatchKey&) const = default;
};

class BatchBuilder {
public:
    explicit BatchBuilder(RenderList& list) : list_(list) {}

    // Makes the current batch fit `texture` under `key`; returns the texture's slot.
    float begin(TextureHandle texture, const BatchKey& key);
    // Closes the primitive: the indices pushed since `begin` join the current batch.
    void end();

    RenderList& list() { return list_; }

private:
    RenderList& list_;
};

}  // namespace pello
