#pragma once
// TimerEnd: the finish line of a speedrun. Each step, if a body inside it stands on the
// floor, Singleton's speedrun timer stops; a player jumping through in the air leaves it
// running.

#include "engine/physics/area_2d.h"

namespace pello {

class TimerEnd : public Area2D {
    PELLO_CLASS(TimerEnd, Area2D)
public:
    static constexpr uint32_t PLAYER_LAYER = 1u << 1;

    TimerEnd();
    static void bind(ClassBinder<TimerEnd>& b);

    bool has_grounded_body() const;

protected:
    void _physics_process(double delta) override;
};

}  // namespace pello
