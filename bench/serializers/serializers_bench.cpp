// Level file and tile conversion speed. Run with --benchmark_format=json.
//   level encode / decode: 100,000 items and 1,000 polygons (target: under 30 ms each way)
//   TileToPoly on the 1,900 x 11 sample (target: under 5 ms), beside the plain conversion
//   that scans every edge when gluing and traces each shape in a grid of the level's size;
//   the plain one reports how many times slower it is ("ratio").
//   TileToPoly on one square shape with 1,024, 4,096 and 16,384 one-cell holes in rows and
//   columns (target: 16,384 holes under 100 ms; the cost grows with the holes, not their square)

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/classes/serializers/korvo_to_ostrel.h"
#include "game/classes/serializers/serializer.h"
#include "game/classes/serializers/tile_to_poly.h"
#include "tests/serializers/fake_level_designer.h"

namespace pello {
namespace {

FakeDesigner& big_level() {
    static FakeDesigner* d = [] {
        auto* level = new FakeDesigner();
        for (int i = 0; i < 100000; ++i) {
            auto item = std::make_unique<FakeItem>();
            item->item_id = i % 7 == 0 ? 0 : 3;
            if (item->item_id == 0) {
                item->properties = {{"Position", Vector2(i % 5000, i / 5000)}};
            } else {
                item->properties = {{"Position", Vector2(i * 8 % 40000, -i % 3000)}, {"Disabled", i % 2 == 0},
                                    {"Count", i}, {"Offset", -i}, {"Speed", i * 0.5}, {"Text", "coin"}};
            }
            level->items.push_back(std::move(item));
        }
        for (int i = 0; i < 1000; ++i) {
            auto t = std::make_unique<FakeTerrain>();
            for (int v = 0; v < 16; ++v) t->outline.push_back({v * 32.0, (v % 4) * 16.0});
            t->position = {i * 600.0, 100.0};
            t->z_index = i % 10;
            level->terrains.push_back(std::move(t));
        }
        return level;
    }();
    return *d;
}

void BM_LevelEncode(benchmark::State& state) {
    FakeDesigner& level = big_level();
    auto items = level.item_views();
    auto terrains = level.terrain_views();
    for (auto _ : state) {
        Serializer s;
        Bytes bytes = s.generate_level_binary(items, terrains, level);
        benchmark::DoNotOptimize(bytes.data());
        state.counters["bytes"] = static_cast<double>(bytes.size());
    }
}
BENCHMARK(BM_LevelEncode)->Unit(benchmark::kMillisecond);

// A designer whose items keep their values in a reserved list: what reading the file costs,
// without the growth of a property dictionary per item.
class LeanItem : public LevelFileItem {
public:
    int get_item_id() const override { return id; }
    void set_item_id(int i) override { id = i; }
    const Dictionary& get_properties() const override { return empty; }
    void set_property(const std::string& label, Variant value) override {
        if (values.empty()) values.reserve(8);
        values.emplace_back(&label, std::move(value));
    }
    void set_placed_texture(const std::string& path) override { texture = &path; }
    void set_item_position(Vector2 p) override { position = p; }

    int id = 0;
    std::vector<std::pair<const std::string*, Variant>> values;
    Dictionary empty;
    const std::string* texture = nullptr;
    Vector2 position;
};

class LeanDesigner : public FakeDesigner {
public:
    std::unique_ptr<LevelFileItem> create_item() override { return std::make_unique<LeanItem>(); }
    void add_item(std::unique_ptr<LevelFileItem> item) override { lean_items.push_back(std::move(item)); }
    std::vector<std::unique_ptr<LevelFileItem>> lean_items;
};

template <class Designer>
size_t item_count(const Designer& d) {
    if constexpr (std::is_same_v<Designer, LeanDesigner>) {
        return d.lean_items.size();
    } else {
        return d.items.size();
    }
}

template <class Designer>
void level_decode(benchmark::State& state) {
    FakeDesigner& level = big_level();
    Serializer writer;
    Bytes bytes = writer.generate_level_binary(level.item_views(), level.terrain_views(), level);
    // The reader prints the level header; keep it out of the report.
    std::ostringstream sink;
    std::streambuf* old = std::cout.rdbuf(sink.rdbuf());
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<Designer>();
        state.ResumeTiming();
        Serializer s;
        s.load_buffer(bytes, *target);
        benchmark::DoNotOptimize(target.get());
        state.PauseTiming();
        if (item_count(*target) != level.items.size()) state.SkipWithError("decode lost items");
        target.reset();  // freeing the designer's objects is not part of reading
        sink.str("");
        state.ResumeTiming();
    }
    std::cout.rdbuf(old);
}
void BM_LevelDecode(benchmark::State& state) { level_decode<LeanDesigner>(state); }
BENCHMARK(BM_LevelDecode)->Unit(benchmark::kMillisecond);
// The same read into items that keep a property dictionary each, as the designer's do.
void BM_LevelDecodeIntoDictionaries(benchmark::State& state) { level_decode<FakeDesigner>(state); }
BENCHMARK(BM_LevelDecodeIntoDictionaries)->Unit(benchmark::kMillisecond);

// One grid per tile group of the long sample, with its group's cells set to 1.
const std::vector<TileToPoly::Grid>& sample_grids() {
    static std::vector<TileToPoly::Grid>* grids = [] {
        auto* out = new std::vector<TileToPoly::Grid>();
        std::ifstream in(PELLO_DATA_DIR "/scenes/menus/level_designer/codes/sample_codes.json");
        nlohmann::json samples = nlohmann::json::parse(in, nullptr, false);
        std::string code = samples.value("long_run", "");
        KorvoToOstrel reader;
        reader.tile_groupings = PELLO_DATA_DIR "/scenes/menus/level_designer/codes/tile_groupings.xml";
        KorvoToOstrel::TileGroupings groupings = reader.convert_xml_to_readable();
        size_t tiles_start = code.find('~') + 1;
        std::string tiles = code.substr(tiles_start, code.find('~', tiles_start) - tiles_start);
        KorvoToOstrel::TileColumns columns = KorvoToOstrel::parse_tiles(tiles, 1900, 11);
        for (size_t g = 0; g < groupings.groups.size(); ++g) {
            TileToPoly::Grid grid = TileToPoly::create_2d_grid(1901, 12);
            bool used = false;
            for (size_t x = 0; x < columns.size(); ++x) {
                for (size_t y = 0; y < columns[x].size(); ++y) {
                    auto it = groupings.code_to_group.find(KorvoToOstrel::tile_token(columns[x][y]));
                    if (it != groupings.code_to_group.end() && it->second == g) grid[x][y] = used = 1;
                }
            }
            if (used) out->push_back(std::move(grid));
        }
        return out;
    }();
    return *grids;
}

template <class Convert>
size_t convert_sample(Convert convert) {
    size_t polygons = 0;
    for (const TileToPoly::Grid& g : sample_grids()) {
        TileToPoly::Grid grid = g;
        polygons += convert(grid).size();
    }
    return polygons;
}

void BM_TileToPolySample(benchmark::State& state) {
    for (auto _ : state) {
        size_t n = convert_sample([](TileToPoly::Grid& g) { return TileToPoly::get_all_polygons_from_grid(g, 1); });
        state.counters["polygons"] = static_cast<double>(n);
    }
}
BENCHMARK(BM_TileToPolySample)->Unit(benchmark::kMillisecond);

void BM_TileToPolySamplePlain(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Clock::duration plain{}, fast{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        size_t n = convert_sample([](TileToPoly::Grid& g) { return TileToPoly::get_all_polygons_from_grid_scan(g, 1); });
        plain += Clock::now() - t0;
        state.PauseTiming();
        auto t1 = Clock::now();
        convert_sample([](TileToPoly::Grid& g) { return TileToPoly::get_all_polygons_from_grid(g, 1); });
        fast += Clock::now() - t1;
        state.ResumeTiming();
        state.counters["polygons"] = static_cast<double>(n);
    }
    state.counters["ratio"] = fast.count() > 0 ? static_cast<double>(plain.count()) / static_cast<double>(fast.count()) : 0;
}
BENCHMARK(BM_TileToPolySamplePlain)->Unit(benchmark::kMillisecond);

// A filled square of side 2n + 1 with a hole at every odd cell: n * n holes, each one bridged
// to the hole above it, a column of n deep.
void BM_TileToPolyHoles(benchmark::State& state) {
    int n = static_cast<int>(state.range(0)), side = 2 * n + 1;
    TileToPoly::Grid holes = TileToPoly::create_2d_grid(side + 1, side + 1);
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) holes[x][y] = x % 2 == 1 && y % 2 == 1 ? 0 : 1;
    size_t points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TileToPoly::Grid grid = holes;
        state.ResumeTiming();
        std::vector<TileToPoly::Polygon> polygons = TileToPoly::get_all_polygons_from_grid(grid, 1);
        points = polygons.empty() ? 0 : polygons[0].size();
        benchmark::DoNotOptimize(polygons.data());
    }
    state.counters["holes"] = static_cast<double>(n) * n;
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_TileToPolyHoles)->Arg(32)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pello
