// Reads arbitrary text as the visual script editor's piece catalogue. Every piece it keeps
// has a known shape and category, and a search finds each of them by its own name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_game.h"
#include "game/scenes/menus/visual_quillet/piece_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pello;
    fuzz::set_up_process();
    PieceCatalogue catalogue;
    catalogue.parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz/pieces.json");
    for (const PieceRecord& piece : catalogue.pieces) {
        if (piece.display != "holster" && piece.display != "normal" && piece.display != "begin") __builtin_trap();
        bool known = false;
        for (const char* category : PieceCatalogue::CATEGORIES) known = known || piece.category == category;
        if (!known) __builtin_trap();
        bool found = false;
        for (const PieceRecord* match : catalogue.starting_with(piece.display_name)) found = found || match == &piece;
        if (!found) __builtin_trap();
    }
    return 0;
}
