#pragma once
// TerrainTopEdges: the cap layer of a terrain polygon. The decoration layer queues one entry
// per end of every top run; the cap layer's redraw turns the queue into cap pieces (shade,
// clipped to the outline where needed, then the corner tile) and draws them in queue order.

#include <vector>

#include "engine/core/node_2d.h"
#include "game/classes/solid/terrain/terrain_cap.h"
#include "game/classes/solid/terrain/terrain_piece.h"

namespace pello {

class TerrainPolygon;

class TerrainTopEdges : public Node2D {
    PELLO_CLASS(TerrainTopEdges, Node2D)

public:
    static void bind(ClassBinder<TerrainTopEdges>& b);

    // Cap entries, filled by the decoration layer's rebuild.
    std::vector<CapEntry> segment_queue;

    // Builds the cap pieces for the queue against `terrain`'s outline and colour.
    void redraw(const TerrainPolygon& terrain);
    const std::vector<TerrainPiece>& get_pieces() const { return pieces_; }

protected:
    void _draw() override;

private:
    std::vector<TerrainPiece> pieces_;
};

}  // namespace pello
