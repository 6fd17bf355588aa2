#pragma once
// Makes the entity bases and the harmless creatures (passive/) known to ClassDB by name, so scene files can make them.
// Safe to repeat.

namespace pello {

void register_entity_types();

}  // namespace pello
