#pragma once
// EntityMirrorable: an entity with a facing. `mirror` true flips its sprite horizontally
// (walkers then face left). The flip is applied in the frame step, so it follows `mirror`
// even while the entity is disabled.

#include <string>

#include "game/classes/entity/entity.h"

namespace pello {

class AnimatedSprite;

class EntityMirrorable : public Entity {
    PELLO_CLASS(EntityMirrorable, Entity)
public:
    static void bind(ClassBinder<EntityMirrorable>& b);

    bool mirror = false;
    std::string _sprite_path = "AnimatedSprite";
    AnimatedSprite* sprite = nullptr;

protected:
    void _preempt_all_node_readies() override;
    void _process_override(double delta) override;
};

}  // namespace pello
