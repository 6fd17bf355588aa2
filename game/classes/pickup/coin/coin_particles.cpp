/*
 * Restarts a particle burst on entry and deletes the node when emission ends.
 */
#include "game/classes/pickup/coin/coin_particles.h"

#include "engine/core/class_binder.h"

namespace pello {

void CoinParticles::bind(ClassBinder<CoinParticles>& /*b*/) {}

void CoinParticles::_ready() {
    CPUParticles2D::_ready();
    restart();
}

void CoinParticles::_process(double delta) {
    CPUParticles2D::_process(delta);
    // Tested after the base update, which can end the emission.
    if (!is_emitting()) queue_free();
}

}  // namespace pello
