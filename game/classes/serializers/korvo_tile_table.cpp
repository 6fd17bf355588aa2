/*
 * Fills the two maps from a JSON object in one pass, skipping entries whose value is not an
 * integer.
 */
#include "game/classes/serializers/korvo_tile_table.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/io/file_access.h"

namespace pello {

KorvoTileTable::KorvoTileTable(std::string_view path) {
    std::string error;
    std::optional<std::string> text = read_file(path, &error);
    if (!text) {
        std::cerr << "KorvoTileTable: " << error << "\n";
        return;
    }
    // With exceptions off, malformed JSON gives a discarded value, which the object test below
    // turns away.
    nlohmann::json table = nlohmann::json::parse(*text, nullptr, false);
    if (!table.is_object()) {
        std::cerr << "KorvoTileTable: " << path << ": not a JSON object of token -> number\n";
        return;
    }
    for (const auto& [token, number] : table.items()) {
        if (!number.is_number_integer()) {
            std::cerr << "KorvoTileTable: " << path << ": \"" << token << "\" has no whole number, skipped\n";
            continue;
        }
        decode[token] = number.get<int>();
        // If two tokens share a number, decode keeps both and encode the later one.
        encode[number.get<int>()] = token;
    }
}

}  // namespace pello
