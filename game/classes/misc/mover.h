#pragma once
// Mover: a body that keeps its own velocity (`vel`, what it moves by each step) rather than
// leaving it to the physics. What reacts to how a body moves without knowing its kind (a
// safety net catching a fall, water splashing under a body coming down) reads and sets the
// velocity through this. The player, the entities, Glidra, the Aquapak's entity, box pieces
// and falling logs are movers.

#include "engine/math/vector2.h"

namespace pello {

class Mover {
public:
    virtual Vector2 get_vel() const = 0;
    virtual void set_vel(Vector2 vel) = 0;

protected:
    ~Mover() = default;
};

}  // namespace pello
