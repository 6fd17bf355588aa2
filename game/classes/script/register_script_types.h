#pragma once

namespace pello {

// The level's scripts: script triggers, the platforms they show and hide, their API.
void register_script_types();

}  // namespace pello
