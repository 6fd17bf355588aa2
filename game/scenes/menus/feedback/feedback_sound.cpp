/*
 * Finds the AudioStreamPlayer with the given name under Singleton's SFX node and plays it; a node
 * of another type there stays silent.
 */
#include "game/scenes/menus/feedback/feedback_sound.h"

#include <string>

#include "engine/audio/audio_stream_player.h"
#include "game/classes/global/singleton.h"

namespace pello {

void FeedbackSound::play(const Node& node, std::string_view name) {
    Singleton* s = Singleton::of(node);
    if (!s) return;
    if (auto* sound = object_cast<AudioStreamPlayer>(s->get_node_or_null("SFX/" + std::string(name)))) sound->play();
}

}  // namespace pello
