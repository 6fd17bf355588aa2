#pragma once
// TerrainDecorations: the decoration layer of a terrain polygon. Its redraw rebuilds, from
// the polygon's outline, every band piece: side bands first (beneath), then top bands with
// their joint wedges and shading and bottom bands. It also refills the polygon's Body,
// queues the caps for the cap layer, and hands the outline to the collision shape.
//
// The three passes share one working copy of `edge_types`, in the order top, bottom, side:
// a segment the top pass claims is no longer free for the others.

#include <vector>

#include "engine/core/node_2d.h"
#include "game/classes/solid/terrain/terrain_piece.h"

namespace pello {

class TerrainPolygon;
class TerrainTopEdges;
class TerrainEdgeRuns;

class TerrainDecorations : public Node2D {
    PELLO_CLASS(TerrainDecorations, Node2D)

public:
    static void bind(ClassBinder<TerrainDecorations>& b);

    // The whole rebuild for `terrain` (whose child this layer normally is).
    void redraw(TerrainPolygon& terrain);
    // Forgets the pieces of the previous redraw.
    void remove_all_children();
    // The band passes (`add_full`): fills the pieces and queues caps on `caps` when given.
    void add_full(TerrainPolygon& terrain, TerrainTopEdges* caps);

    // What the last redraw made, in creation order.
    const std::vector<TerrainPiece>& get_pieces() const { return pieces_; }

protected:
    void _draw() override;

private:
    void draw_top_from_connected_lines(const std::vector<Vector2>& points, TerrainPolygon& terrain,
                                       TerrainTopEdges* caps);
    void draw_bottom_from_connected_lines(const std::vector<Vector2>& points, const TerrainPolygon& terrain);
    void draw_edges_from_connected_lines(const std::vector<Vector2>& points, const TerrainPolygon& terrain);

    std::vector<TerrainPiece> pieces_;
};

}  // namespace pello
