#pragma once
// Makes the feedback form known to ClassDB by name, so scene files can make them. Safe to repeat.

namespace pello {

void register_feedback_types();

}  // namespace pello
