#pragma once
// NoticeBanner: one line at the top of the screen telling the player something they should
// know but need not act on at once: a damaged file of theirs was set aside (the queue of
// engine/io/user_file.h) or a message posted with show(). Each notice stands for a few
// seconds, then the next follows; each is shown once.
//
// It is the `Notices` child of Singleton, a screen layer above the menus and below the
// console, and is built in code like the timer. It runs while the game is paused.

#include <deque>
#include <string>

#include "engine/core/canvas_layer.h"

namespace pello {

class Label;

class NoticeBanner : public CanvasLayer {
    PELLO_CLASS(NoticeBanner, CanvasLayer)
public:
    static constexpr int LAYER = 115;
    // How long a notice stands, in seconds of wall time.
    static constexpr double SHOW_TIME = 6;

    NoticeBanner();
    static void bind(ClassBinder<NoticeBanner>& b);

    // Queues a line (already translated).
    void show(std::string text);
    // The line on screen now ("" when none).
    std::string current() const;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    Label* label() const;
    void take_file_notices();

    std::deque<std::string> queue_;
    double left_ = 0;
};

}  // namespace pello
