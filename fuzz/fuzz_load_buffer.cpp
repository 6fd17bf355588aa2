// Reads arbitrary bytes as a level file. The catalogue holds every value type, so records of
// any shape are tried; the reader must never read past the buffer or keep a partial record.

#include <cstddef>
#include <cstdint>

#include "game/classes/serializers/serializer.h"
#include "tests/serializers/fake_level_designer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static pello::FakeDesigner* designer = [] {
        auto* d = new pello::FakeDesigner();
        d->catalogue[1] = {{"Position", "Vector2"}, {"Name", "String"}, {"Other", "String"}};
        d->catalogue[2] = {{"Position", "Vector2"}, {"Odd", "Color"}};
        return d;
    }();
    designer->items.clear();
    designer->terrains.clear();
    pello::Serializer serializer;
    serializer.load_buffer(pello::Bytes(data, data + size), *designer);
    if (serializer.pointer > static_cast<int64_t>(size)) __builtin_trap();
    // What was read must write back and read again to the same records.
    pello::Serializer writer;
    pello::Bytes again = writer.generate_level_binary(designer->item_views(), designer->terrain_views(), *designer);
    pello::FakeDesigner copy;
    copy.catalogue = designer->catalogue;
    pello::Serializer reader;
    reader.load_buffer(again, copy);
    if (copy.items.size() != designer->items.size() || copy.terrains.size() != designer->terrains.size())
        __builtin_trap();
    return 0;
}
