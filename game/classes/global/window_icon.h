#pragma once
// The window's icon: Pello's front view from the compiled icon art (data/icons/pello.art),
// enlarged by whole pixels so it stays crisp where the desktop shows it large.

#include <optional>

#include "engine/io/image.h"

namespace pello {

inline constexpr const char* ICON_ART = "res://icons/pello";
// 32 x 32 art shown as 128 x 128.
inline constexpr int ICON_ENLARGE = 4;

// Nothing (with the reason logged) when the compiled art is missing or unreadable.
std::optional<Image> load_window_icon();

}  // namespace pello
