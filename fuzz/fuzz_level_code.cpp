// Reads arbitrary text as a level code. A code that is refused must say why; one that is
// taken must give a level file that reads without running past its end, and encoding those
// bytes again must give a code that decodes to the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/classes/serializers/level_code.h"
#include "game/classes/serializers/serializer.h"
#include "tests/serializers/fake_level_designer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static pello::FakeDesigner* designer = [] {
        auto* d = new pello::FakeDesigner();
        d->catalogue[0] = {{"Position", "Vector2"}};
        d->catalogue[1] = {{"Position", "Vector2"}, {"Name", "String"}, {"Count", "uint"}, {"On", "bool"}};
        return d;
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<pello::Bytes> bytes = pello::LevelCode::decode(text, pello::Serializer::LD_VERSION, &error);
    if (!bytes) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    designer->items.clear();
    designer->terrains.clear();
    pello::Serializer serializer;
    serializer.quiet = true;
    serializer.load_buffer(*bytes, *designer);
    if (serializer.pointer > static_cast<int64_t>(bytes->size())) __builtin_trap();
    std::optional<pello::Bytes> again =
        pello::LevelCode::decode(pello::LevelCode::encode(*bytes), pello::Serializer::LD_VERSION, &error);
    if (!again || *again != *bytes) __builtin_trap();
    return 0;
}
