#pragma once
// The title decorations' easing: a quartic ease-out, fast at first and settling gently.

#include <algorithm>

namespace pello {

inline double title_ease(double x) {
    x = std::clamp(x, 0.0, 1.0);
    const double r = 1 - x;
    return 1 - r * r * r * r;
}

}  // namespace pello
