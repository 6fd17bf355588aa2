// The developer console's log: 500 coloured lines in a rich-text label that follows the end.
// Each frame a line is appended and the label is laid out and drawn again, as the console
// does while log_msg writes to it; a second case redraws without new text.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/scene_tree.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/rich_text_label.h"

namespace pello {
namespace {

constexpr int LOG_LINES = 500;
const char* const COLOURS[] = {"f9e8e8", "f2d67c", "f28d7c"};

std::string line(int i) {
    return std::string("[color=#") + COLOURS[i % 3] + "]Warped to res://scenes/levels/tutorial_1/tutorial_1_" +
           std::to_string(i) + " with some more words to wrap[/color]\n";
}

struct Log {
    SceneTree tree;
    RichTextLabel* label = nullptr;
    Log() {
        register_ui_types();
        tree.set_current_scene(std::make_unique<Node>());
        label = tree.get_current_scene()->add_child<RichTextLabel>();
        label->set_rect(Rect2(0, 0, 620, 340));
        label->set_scroll_following(true);
        for (int i = 0; i < LOG_LINES; ++i) label->append_bbcode(line(i));
        label->get_draw_commands();
    }
};

void BM_ConsoleLogAppendLayoutDraw(benchmark::State& state) {
    Log log;
    int i = LOG_LINES;
    for (auto _ : state) {
        log.label->append_bbcode(line(i++));
        log.tree.service<GuiRoot>().flush_layout();
        benchmark::DoNotOptimize(log.label->get_draw_commands().size());
    }
}
BENCHMARK(BM_ConsoleLogAppendLayoutDraw)->Unit(benchmark::kMicrosecond);

void BM_ConsoleLogRedraw(benchmark::State& state) {
    Log log;
    for (auto _ : state) {
        log.label->update();
        benchmark::DoNotOptimize(log.label->get_draw_commands().size());
    }
}
BENCHMARK(BM_ConsoleLogRedraw)->Unit(benchmark::kMicrosecond);

// A full re-layout of all 500 lines, as after a resize or a locale change.
void BM_ConsoleLogResize(benchmark::State& state) {
    Log log;
    real_t w = 620;
    for (auto _ : state) {
        w = w == 620 ? 600 : 620;
        log.label->set_size(Vector2(w, 340));
        benchmark::DoNotOptimize(log.label->get_draw_commands().size());
    }
}
BENCHMARK(BM_ConsoleLogResize)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pello
