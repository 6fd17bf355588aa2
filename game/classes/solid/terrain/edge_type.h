#pragma once
// How one outline segment of a terrain polygon is decorated. Values are stored in scene and
// level files (the `edge_types` overrides), so they never change.

namespace pello {

enum EdgeType : int {
    NONE = 0,    // no band at all
    TOP = 1,     // grassy top band with joint wedges and end caps
    BOTTOM = 2,  // underside band
    SIDE = 3,    // plain side band
};

}  // namespace pello
