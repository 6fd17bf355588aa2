#pragma once
// GridContainer: children in rows of `columns` cells, left to right. Each column is as wide
// as its widest child and each row as tall as its tallest; columns (rows) holding a child
// with the expand flag share the spare width (height). Gaps: "h_separation", "v_separation".

#include "engine/ui/container.h"

namespace pello {

class GridContainer : public Container {
    PELLO_CLASS(GridContainer, Container)

public:
    static void bind(ClassBinder<GridContainer>& b);
    int get_columns() const { return columns_; }
    // At least 1.
    void set_columns(int columns);

protected:
    Vector2 _get_minimum_size() const override;
    void _sort_children() override;

private:
    void measure(std::vector<real_t>& widths, std::vector<real_t>& heights, std::vector<bool>& col_expand,
                 std::vector<bool>& row_expand) const;
    int columns_ = 1;
};

}  // namespace pello
