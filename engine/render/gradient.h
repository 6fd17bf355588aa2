#pragma once
// Gradient: colours at offsets from 0 to 1, blended linearly in between; before the first
// offset the first colour holds, after the last the last. Particles use one as their colour
// over their life.

#include <vector>

#include "engine/core/resource.h"
#include "engine/math/color.h"

namespace pello {

class Gradient : public Resource {
    PELLO_CLASS(Gradient, Resource)

public:
    Gradient();
    static void bind(ClassBinder<Gradient>& b);

    const std::vector<real_t>& get_offsets() const { return offsets_; }
    void set_offsets(std::vector<real_t> offsets);
    const std::vector<Color>& get_colors() const { return colors_; }
    void set_colors(std::vector<Color> colors);
    Color interpolate(real_t offset) const;

private:
    void sort_points();

    std::vector<real_t> offsets_;
    std::vector<Color> colors_;
};

}  // namespace pello
