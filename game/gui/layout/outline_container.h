#pragma once
// OutlineContainer: pins each child to a relative point of the container's rectangle.
//
// Child i's point `item_anchor[i]` (fractions of the child's size) is placed on the
// container's point `anchor_around[i]` (fractions of the container's size), then moved by
// `px_offset[i]` pixels. Missing entries take the defaults (0, 0), (0.5, 0.5) and (0, 0), so a
// child without entries is centred on the top-left corner. A child whose size flag is exactly
// SIZE_FILL on an axis takes the container's size on that axis.

#include <vector>

#include "engine/ui/container.h"

namespace pello {

class OutlineContainer : public Container {
    PELLO_CLASS(OutlineContainer, Container)
public:
    static void bind(ClassBinder<OutlineContainer>& b);

    const std::vector<Vector2>& get_anchor_around() const { return anchor_around_; }
    void set_anchor_around(std::vector<Vector2> v);
    const std::vector<Vector2>& get_item_anchor() const { return item_anchor_; }
    void set_item_anchor(std::vector<Vector2> v);
    const std::vector<Vector2>& get_px_offset() const { return px_offset_; }
    void set_px_offset(std::vector<Vector2> v);

protected:
    void _sort_children() override;

private:
    std::vector<Vector2> anchor_around_;
    std::vector<Vector2> item_anchor_;
    std::vector<Vector2> px_offset_;
};

}  // namespace pello
