// A level file of 100,000 items read into the designer's level model, the structure the
// level checker and `pello level` work on (target: under 10 ms). Six items in seven are
// yellow coins, the seventh a door with a room name; the reading's own output and freeing
// the model are not timed.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/classes/serializers/serializer.h"
#include "game/scenes/menus/level_designer/item_catalogue.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/level_model.h"

namespace pello {
namespace {

const ItemCatalogue& catalogue() {
    static const ItemCatalogue c = [] {
        ItemCatalogue made;
        made.read_items(LdMain::CATALOGUE_PATH);
        return made;
    }();
    return c;
}

int item_id(const char* name) {
    for (size_t i = 0; i < catalogue().items.size(); ++i)
        if (catalogue().items[i] && catalogue().items[i]->name == name) return int(i);
    return -1;
}

// An item as written: the catalogue's first values, then its own.
class WrittenItem : public LevelFileItem {
public:
    int get_item_id() const override { return id; }
    void set_item_id(int i) override { id = i; }
    const Dictionary& get_properties() const override { return values; }
    void set_property(const std::string& label, Variant value) override {
        values.set(Variant(label), std::move(value));
    }
    void set_placed_texture(const std::string&) override {}
    void set_item_position(Vector2) override {}
    int id = 0;
    Dictionary values;
};

const Bytes& big_level_file() {
    static const Bytes bytes = [] {
        int coin = item_id("CoinYellow"), door = item_id("Door");
        std::vector<std::unique_ptr<WrittenItem>> items;
        std::vector<const LevelFileItem*> views;
        for (int i = 0; i < 100000; ++i) {
            auto item = std::make_unique<WrittenItem>();
            item->id = i % 7 == 6 ? door : coin;
            for (const auto& [label, value] : catalogue().initial_values(item->id)) item->values.set(label, value);
            item->values.set(Variant("Position"), Variant(Vector2(i * 8 % 40000, -(i % 3000))));
            if (item->id == door) item->values.set(Variant("Scene Path"), Variant("rooms/cellar"));
            views.push_back(item.get());
            items.push_back(std::move(item));
        }
        LevelModel main(catalogue());
        Serializer writer;
        return writer.generate_level_binary(views, {}, main);
    }();
    return bytes;
}

void BM_LevelDecodeIntoModel(benchmark::State& state) {
    const Bytes& bytes = big_level_file();
    size_t items = 0;
    for (auto _ : state) {
        std::optional<LevelModel> model = LevelModel::read(bytes, catalogue(), nullptr);
        state.PauseTiming();
        items = model ? model->items.size() : 0;
        if (items != 100000) state.SkipWithError("the read lost items");
        model.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = double(items);
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_LevelDecodeIntoModel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pello
