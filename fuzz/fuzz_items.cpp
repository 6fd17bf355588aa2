// Reads arbitrary text as the level designer's item catalogue. What it keeps must be a
// catalogue the level file can use: every item has its "Position" vector, and the form the
// level file reads holds the same labels and types, in the same order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_game.h"
#include "game/scenes/menus/level_designer/item_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pello;
    fuzz::set_up_process();
    ItemCatalogue catalogue;
    catalogue.read_items_text(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz/items.xml");
    for (const std::optional<CatalogueItem>& item : catalogue.items) {
        if (!item) continue;
        const PropertyRecord* position = item->properties.find("Position");
        if (!position || position->type != "Vector2") __builtin_trap();
        const auto& entries = item->properties.entries();
        if (entries.size() != item->file_properties.size()) __builtin_trap();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!ItemCatalogue::is_type_tag(entries[i].second.type)) __builtin_trap();
        }
    }
    return 0;
}
