#pragma once
// CoinPickup: a pickup worth coins. Collecting one adds to Singleton's coin_total and, while
// the player is hurt (hp below MAX_HEALTH_FOR_COINS), to the player's coins_toward_health,
// which the life meter turns into health. Its effect is the shared coin sound of Singleton
// (SFX/Coin) and a burst of coin particles that outlives the coin.

#include <memory>

#include "game/classes/pickup/pickup.h"

namespace pello {

class Texture;

class CoinPickup : public Pickup {
    PELLO_CLASS(CoinPickup, Pickup)
public:
    // Coins count toward health only below full health.
    static constexpr int MAX_HEALTH_FOR_COINS = 8;
    static constexpr const char* PARTICLES_SCENE = "res://classes/pickup/coin/coin_particles.scene";

    static void bind(ClassBinder<CoinPickup>& b);

    // `player` may be any body; only a PlayerCharacter gains health progress.
    void _add_coins(int count, Object* player);

    std::shared_ptr<Texture> particle_texture;

protected:
    void _pickup_effect() override;
};

}  // namespace pello
