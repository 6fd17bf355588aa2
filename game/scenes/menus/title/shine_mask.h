#pragma once
// ShineMask: the light that sweeps a sheen across the logo now and then. It waits off to the
// left of the logo, then crosses it at 30 pixels a frame; once past the right edge it waits
// again, longer than the first time.

#include "engine/render/light_2d.h"

namespace pello {

class ShineMask : public Light2D {
    PELLO_CLASS(ShineMask, Light2D)
public:
    static constexpr double FIRST_WAIT = 7 * 60;
    static constexpr double LATER_WAIT = 9 * 60;
    static constexpr double START_X = -255;
    static constexpr double END_X = 213;
    static constexpr double SPEED = 30;

    static void bind(ClassBinder<ShineMask>& b);

    double countdown = FIRST_WAIT;

protected:
    void _process(double delta) override;
};

}  // namespace pello
