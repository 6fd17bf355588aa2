#pragma once
// Title: the root of the title screen. It works out the title's drawing scale (read by the
// decorations below it), opens the main menu on a confirming input or a touch, and
// crossfades the title song and the menu song as the menu opens and closes.
//
// Children found by name: Menu (MainMenu), Logo, StartText, TitleLoop (title song),
// MenuLoop (menu song), Version (label). Any of them may be missing; the rest still runs.
//
// The title is a Node2D so that the interface controls under it draw in window pixels: each
// piece sets its own scale (the title scale, or the interface scale for the menu).
//
// Crossfade: `volume_balance` 0 is the title song alone, 1 the menu song alone; it moves
// by FADE_SPEED a frame. The menu song only starts once the balance has reached 1 and is
// never stopped again, so reopening the menu does not restart it. Once a level is being
// started (`dampen`), the menu song just sinks by 1 dB a frame until the scene changes.

#include "engine/core/node_2d.h"

namespace pello {

class AudioStreamPlayer;
class CanvasItem;
class MainMenu;

class Title : public Node2D {
    PELLO_CLASS(Title, Node2D)
public:
    static constexpr double FADE_SPEED = 1.0 / 16;
    // The logo and the start line fade twice as fast as the songs.
    static constexpr double LOGO_FADE_SPEED = 0.125;
    static constexpr double TITLE_SONG_DB = -8;
    static constexpr double MENU_SONG_DB = -68;
    static constexpr double CROSSFADE_DB = 60;
    static constexpr double DAMPEN_DB_PER_FRAME = 1;

    static void bind(ClassBinder<Title>& b);

    // The title scale for a window: the nearer whole multiple of 640 x 360 on the tighter axis.
    static double scale_for(Vector2 window);
    // The scale of the nearest title above `node` (1 outside a title), for the decorations.
    static double scale_of(const Node& node);

    MainMenu* menu() const;
    // Opens the main menu over the start line.
    void open_menu();

    double volume_balance = 0;
    bool dampen = false;
    Vector2 scale{1, 1};

protected:
    void _process(double delta) override;
    void _input(InputEvent& event) override;

private:
    void fade_songs(double dmod);

    // A touch press arrived since the last frame.
    bool touched_ = false;
};

}  // namespace pello
