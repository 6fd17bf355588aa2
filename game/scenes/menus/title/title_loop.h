#pragma once
// TitleLoop: the title song. It starts on its first frame and is never stopped by the
// title, which only fades it (see Title).

#include "engine/audio/audio_stream_player.h"

namespace pello {

class TitleLoop : public AudioStreamPlayer {
    PELLO_CLASS(TitleLoop, AudioStreamPlayer)
public:
    static void bind(ClassBinder<TitleLoop>& b);

    bool started = false;

protected:
    void _process(double delta) override;
};

}  // namespace pello
