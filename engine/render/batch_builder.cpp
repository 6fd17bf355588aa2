/*
 * Extends the last batch of the list or opens a new one. No earlier batch is reconsidered, because
 * joining it would draw a primitive beneath ones already recorded. A caller pushes its geometry
 * between `begin` and `end`.
 */
#include "engine/render/batch_builder.h"

namespace pello {

float BatchBuilder::begin(TextureHandle texture, const BatchKey& key) {
    if (!list_.batches.empty()) {
        DrawBatch& b = list_.batches.back();
        if (b.shader == key.shader && b.blend == key.blend && b.uniform_set == key.uniform_set && b.clip == key.clip) {
            if (key.shader != 0) {
                if (b.texture_count == 0 || b.textures[0] == texture) {
                    b.textures[0] = texture;
                    b.texture_count = 1;
                    return 0;
                }
            } else {
                for (int i = 0; i < b.texture_count; ++i)
                    if (b.textures[i] == texture) return float(i);
                if (b.texture_count < MAX_BATCH_TEXTURES) {
                    b.textures[b.texture_count] = texture;
                    return float(b.texture_count++);
                }
            }
        }
    }
    DrawBatch b;
    b.shader = key.shader;
    b.blend = key.blend;
    b.uniform_set = key.uniform_set;
    b.clip = key.clip;
    b.first_index = uint32_t(list_.indices.size());
    b.textures[0] = texture;
    b.texture_count = 1;
    list_.batches.push_back(b);
    return 0;
}

void BatchBuilder::end() {
    DrawBatch& b = list_.batches.back();
    // Recounted from the start of the batch rather than added up: after three quads of six indices
    // in one batch this gives 18.
    b.index_count = uint32_t(list_.indices.size()) - b.first_index;
}

}  // namespace pello
