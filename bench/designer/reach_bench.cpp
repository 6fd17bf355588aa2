// The level checker's reach test (which pickups no jump can reach), on the shipped sample
// level and on a big generated course.
//   clear arcs: every move played once in the clear, as the first check of a process does
//   check, cold: a check with nothing kept from an earlier one
//   check after an edit: the designer's check before a save, one coin moved since the last
//   check, the segments' cache kept
// The course: 20,000 px of hills cut into 250 px pieces with a gap every seventh piece,
// ledges, a wooden platform over every gap, 1,000 coins at jumping height along the way and
// five far out of reach.

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/io/file_access.h"
#include "game/scenes/menus/level_designer/arc_lab.h"
#include "game/scenes/menus/level_designer/item_catalogue.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/level_checker.h"
#include "game/scenes/menus/level_designer/level_model.h"
#include "game/scenes/menus/level_designer/reach_cache.h"

namespace pello {
namespace {

constexpr const char* SAMPLE = "res://scenes/levels/samples/pebble_shore.lvl";
constexpr real_t COURSE = 20000;
constexpr real_t PIECE = 250;

const ItemCatalogue& catalogue() {
    static const ItemCatalogue c = [] {
        ItemCatalogue made;
        made.read_items(LdMain::CATALOGUE_PATH);
        return made;
    }();
    return c;
}

LevelModel::Item item(const char* name, Vector2 at) {
    LevelModel::Item out;
    for (size_t i = 0; i < catalogue().items.size(); ++i)
        if (catalogue().items[i] && catalogue().items[i]->name == name) out.id = int(i);
    for (const auto& [label, value] : catalogue().initial_values(out.id)) out.values.set(label, value);
    out.values.set(Variant("Position"), Variant(at));
    out.position = at;
    return out;
}

real_t surface(real_t x) { return real_t(-40 * std::sin(x / 310.0) - 25 * std::sin(x / 97.0)); }

LevelModel sample_level() {
    std::optional<std::string> text = read_file(SAMPLE);
    std::optional<LevelModel> level =
        text ? LevelModel::read(Bytes(text->begin(), text->end()), catalogue(), nullptr) : std::nullopt;
    return level ? *level : LevelModel(catalogue());
}

LevelModel course() {
    LevelModel level(catalogue());
    int piece = 0;
    for (real_t x0 = 0; x0 < COURSE; x0 += PIECE, ++piece) {
        if (piece % 7 == 3) {
            level.items.push_back(item("WoodenPlatform", Vector2(x0 + PIECE / 2, -80)));
            continue;
        }
        LevelModel::Polygon ground;
        real_t ledge = piece % 5 == 1 ? -30 : 0;
        for (real_t x = x0; x <= x0 + PIECE + 0.001f; x += 12.5f) ground.points.push_back({x, surface(x) + ledge});
        ground.points.push_back({x0 + PIECE, 300});
        ground.points.push_back({x0, 300});
        level.polygons.push_back(std::move(ground));
    }
    level.items.push_back(item("PlayerStart", Vector2(40, surface(40) - 20)));
    level.items.push_back(item("Shine", Vector2(COURSE - 60, surface(COURSE - 60) - 40)));
    for (int i = 0; i < 1000; ++i) {
        real_t x = 10 + real_t(i) * (COURSE - 20) / 1000;
        level.items.push_back(item("CoinYellow", Vector2(x, surface(x) - 40 - real_t(i % 4) * 20)));
    }
    for (int i = 0; i < 5; ++i) level.items.push_back(item("CoinYellow", Vector2(1000 + real_t(i) * 3000, -600)));
    return level;
}

void BM_ClearArcs(benchmark::State& state) {
    for (auto _ : state) {
        ArcLab lab;
        lab.add_outline({{-8, 0}, {8, 0}, {8, 32}, {-8, 32}});
        size_t steps = 0;
        for (const JumpMove& move : ArcLab::moves())
            for (int facing : {1, -1}) steps += lab.play(move, facing, Vector2()).body.size();
        benchmark::DoNotOptimize(steps);
    }
    state.counters["moves"] = double(ArcLab::moves().size() * 2);
}
BENCHMARK(BM_ClearArcs)->Unit(benchmark::kMillisecond);

void check_cold(benchmark::State& state, const LevelModel& level) {
    ArcLab::clear_arcs();
    size_t found = 0;
    for (auto _ : state) found = LevelChecker::check(level).size();
    state.counters["items"] = double(level.items.size());
    state.counters["problems"] = double(found);
}

void check_after_edit(benchmark::State& state, LevelModel level) {
    ReachCache cache;
    LevelChecker::check(level, &cache);
    LevelModel::Item& moved = level.items.back();
    size_t found = 0;
    real_t shift = 8;
    for (auto _ : state) {
        moved.position.x += shift;
        shift = -shift;
        found = LevelChecker::check(level, &cache).size();
    }
    state.counters["items"] = double(level.items.size());
    state.counters["problems"] = double(found);
}

void BM_CheckSampleCold(benchmark::State& state) { check_cold(state, sample_level()); }
BENCHMARK(BM_CheckSampleCold)->Unit(benchmark::kMillisecond);

void BM_CheckSampleAfterEdit(benchmark::State& state) { check_after_edit(state, sample_level()); }
BENCHMARK(BM_CheckSampleAfterEdit)->Unit(benchmark::kMillisecond);

void BM_CheckCourseCold(benchmark::State& state) { check_cold(state, course()); }
BENCHMARK(BM_CheckCourseCold)->Unit(benchmark::kMillisecond);

void BM_CheckCourseAfterEdit(benchmark::State& state) { check_after_edit(state, course()); }
BENCHMARK(BM_CheckCourseAfterEdit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pello
