#pragma once

namespace pello {

// The visual script editor's kinds and the layout containers it builds on.
void register_vqs_types();

}  // namespace pello
