// Korvo level codes and tile groupings files from arbitrary text. The first byte picks what
// the rest is read as; codes are read with the shipped groupings and a small size limit so
// that each run stays quick.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/classes/serializers/korvo_to_ostrel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static pello::KorvoToOstrel* reader = [] {
        auto* r = new pello::KorvoToOstrel();
        r->tile_groupings = PELLO_DATA_DIR "/scenes/menus/level_designer/codes/tile_groupings.xml";
        r->max_level_tiles = 1 << 14;
        r->log_error = [](const std::string&) {};
        return r;
    }();
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        reader->read_groupings(text, "fuzz");
    } else {
        reader->deserialize(text);
    }
    return 0;
}
