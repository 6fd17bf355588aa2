#pragma once
// CoinParticles: the burst left where a coin was collected. It starts emitting as it enters
// the level and removes itself on the first frame on which it no longer emits (a one-shot
// emitter switches itself off after one cycle).

#include "engine/render/cpu_particles_2d.h"

namespace pello {

class CoinParticles : public CPUParticles2D {
    PELLO_CLASS(CoinParticles, CPUParticles2D)
public:
    static void bind(ClassBinder<CoinParticles>& b);

protected:
    void _ready() override;
    void _process(double delta) override;
};

}  // namespace pello
