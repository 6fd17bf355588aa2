// The speedrun timer and the HUD's life meter share the top centre of the screen: at every
// window size the game can take (the steps of the base size, and full screens of common
// shapes) the shown meter stays clear of both of the timer's boxes.

#include <gtest/gtest.h>

#include "engine/core/node_2d.h"
#include "engine/core/texture.h"
#include "engine/render/color_rect.h"
#include "engine/render/render_server.h"
#include "engine/render/sprite_frames.h"
#include "engine/ui/font.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/label.h"
#include "game/classes/global/speedrun_timer.h"
#include "game/gui/hud/hud_sprite.h"
#include "game/gui/hud/life_meter.h"
#include "tests/game/game_run.h"

namespace pello::testing {
namespace {

// A ColorRect of the timer's display, in window pixels.
Rect2 timer_box(const SpeedrunTimer& timer, const char* name) {
    auto* display = dynamic_cast<Node2D*>(timer.get_node_or_null("Display"));
    auto* box = dynamic_cast<ColorRect*>(timer.get_node_or_null(NodePath(std::string("Display/") + name)));
    if (!display || !box) return {};
    const Vector2 k = display->get_scale();
    return Rect2(display->get_position() + box->get_position() * k.x, box->get_size() * k.x);
}

// The meter's picture (its base, drawn centred on its position), in window pixels.
Rect2 meter_picture(const LifeMeter& meter, int ui_scale) {
    auto* base = dynamic_cast<HudSprite*>(meter.get_node_or_null("MeterBase"));
    if (!base || !base->get_sprite_frames()) return {};
    const SpriteFrames::Frame* frame = base->get_sprite_frames()->get_frame(base->get_animation(), base->get_frame());
    if (!frame) return {};
    const Vector2 size = frame->region.size != Vector2() ? frame->region.size : frame->texture->get_size();
    const Vector2 centre = meter.get_global_position() + base->get_position();
    return Rect2((centre - size / 2) * real_t(ui_scale), size * real_t(ui_scale));
}

TEST(HudLayout, TheShownLifeMeterStaysClearOfTheTimer) {
    for (Vector2i window : {Vector2i(640, 360), Vector2i(1280, 720), Vector2i(1920, 1080), Vector2i(2560, 1440),
                            Vector2i(1366, 768), Vector2i(1280, 800), Vector2i(1920, 1200), Vector2i(1280, 1024),
                            Vector2i(2560, 1080), Vector2i(3440, 1440), Vector2i(3840, 1080), Vector2i(5120, 1440)}) {
        SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
        GameRun run("tests/timer/hurt_player");
        run.tree.service<RenderServer>().set_window_size(window);
        SpeedrunTimer* timer = run.singleton().timer();
        ASSERT_TRUE(timer);
        // An hour on the clock: the widest total the box is sized for in a run.
        timer->frames = 60 * 60 * 60;
        run.step(2);
        // Losing health slides the meter in to where it stays while health is low.
        run.player()->health.hp = 5;
        run.step(40);
        auto* meter = dynamic_cast<LifeMeter*>(run.tree.get_root()->get_node_or_null("Main/Player/Camera/HUD/HUDControl/LifeMeter"));
        ASSERT_TRUE(meter);
        ASSERT_GE(meter->progress, 1);
        const int ui_scale = run.tree.service<GuiRoot>().get_ui_scale();
        const Rect2 picture = meter_picture(*meter, ui_scale);
        ASSERT_GT(picture.size.y, 0);
        // The timer is drawn at the scale of the interface around it.
        auto* display = dynamic_cast<Node2D*>(timer->get_node_or_null("Display"));
        ASSERT_TRUE(display);
        EXPECT_EQ(display->get_scale(), Vector2(real_t(ui_scale), real_t(ui_scale)));
        for (const char* box : {"MainRect", "SplitRect"}) {
            const Rect2 rect = timer_box(*timer, box);
            ASSERT_GT(rect.size.y, 0) << box;
            EXPECT_FALSE(rect.intersects(picture, true)) << box << " reaches the meter";
        }
    }
}

TEST(HudLayout, TheTimersBoxFitsTheTotalAsCloselyPastAnHourAsBefore) {
    GameRun run("tests/timer/hurt_player");
    SpeedrunTimer* timer = run.singleton().timer();
    ASSERT_TRUE(timer);
    auto* box = dynamic_cast<ColorRect*>(timer->get_node_or_null("Display/MainRect"));
    ASSERT_TRUE(box);
    // The box is sized for the widest digits (zeros) so that it keeps its width while they
    // change: the room it leaves around a total of zeros as long as the one shown must be
    // the same at 9:59, 59:59, 1:00:00 and 10:00:00.
    std::vector<double> spare;
    for (int seconds : {599, 3599, 3600, 36000}) {
        timer->frames = seconds * 60;
        run.step(1);
        const Label* total = timer->total_label();
        const Label* fraction = timer->total_ms_label();
        std::string zeros = total->get_text();
        for (char& c : zeros) c = c == ':' ? ':' : '0';
        spare.push_back(box->get_size().x - 2 * total->get_theme_font()->get_string_width(zeros) -
                        fraction->get_theme_font()->get_string_width(".000"));
        SCOPED_TRACE(total->get_text());
        EXPECT_DOUBLE_EQ(spare.back(), spare.front());
    }
}

}  // namespace
}  // namespace pello::testing
