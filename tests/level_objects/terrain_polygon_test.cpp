// The terrain polygon node: what one redraw builds, the glow, the sheet, and the scene.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/core/texture.h"
#include "engine/physics/collision_polygon_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/static_body_2d.h"
#include "game/classes/solid/terrain/terrain_decorations.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/classes/solid/terrain/terrain_sprite_sheet.h"
#include "game/classes/solid/terrain/terrain_top_edges.h"
#include "level_objects_fixture.h"

namespace pello {
namespace {

using Points = std::vector<Vector2>;
using Tiles = std::vector<TerrainTile>;

// Runs clockwise on a screen where y points down: segment 0 is the top, 1 the right side, 2 the
// bottom and 3 the left side. The repeated first vertex adds a closing segment of zero length,
// which must not produce a band or caps.
const Points SQUARE{{0, 0}, {64, 0}, {64, 64}, {0, 64}, {0, 0}};

// The terrain here is built directly and never enters a scene tree, so setting an outline does not
// draw it. draw() therefore calls redraw() itself.
class TerrainPolygonTest : public test::LevelObjectsTest {
protected:
    TerrainPolygon terrain;

    void draw(const Points& outline) {
        terrain.set_polygon(outline);
        terrain.redraw();
    }
    // Keeps the order in which the pieces were built, so comparisons check the sequence as well as
    // the set of tiles.
    Tiles piece_tiles() const {
        Tiles out;
        for (const auto& p : terrain.get_decorations()->get_pieces()) out.push_back(p.tile);
        return out;
    }
};

TEST_F(TerrainPolygonTest, SquareBuildsFillBandsCapsAndCollision) {
    draw(SQUARE);
    // Top quad and its shade, the bottom, then the two sides.
    EXPECT_EQ(piece_tiles(), (Tiles{TerrainTile::TOP, TerrainTile::TOP_SHADE, TerrainTile::BOTTOM, TerrainTile::EDGE,
                                    TerrainTile::EDGE}));
    const auto& pieces = terrain.get_decorations()->get_pieces();
    // Bands reach 16 px to each side of the outline, so the top edge at y = 0 covers -16 to 16.
    // Vertices start on the outer side and follow the segment's direction. The bottom edge runs
    // right to left at y = 64, so its quad begins at (64, 80) and comes back along y = 48.
    EXPECT_EQ(pieces[0].points, (Points{{0, -16}, {64, -16}, {64, 16}, {0, 16}}));
    EXPECT_EQ(pieces[2].points, (Points{{64, 80}, {0, 80}, {0, 48}, {64, 48}}));
    EXPECT_EQ(pieces[3].layer, 1);
    EXPECT_EQ(pieces[0].layer, 2);

    const auto& queue = terrain.get_top_edges()->segment_queue;
    // One left and one right cap entry for the single top run; the zero-length closing segment
    // adds none.
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_TRUE(queue[0].left);
    EXPECT_FALSE(queue[1].left);
    // Both caps of the square only touch its sides: corner tiles without shade.
    EXPECT_EQ(terrain.get_top_edges()->get_pieces().size(), 2u);

    EXPECT_EQ(terrain.get_body()->get_polygon(), SQUARE);
    EXPECT_EQ(terrain.get_body()->get_texture(), terrain.get_tile(TerrainTile::BODY));
    EXPECT_EQ(terrain.get_collision()->get_polygon(), SQUARE);
}

TEST_F(TerrainPolygonTest, RedrawReplacesThePreviousPieces) {
    draw(SQUARE);
    // If redraw() added to the old pieces, the queue would hold four entries and the decorations
    // nine pieces, five from the square and four from this triangle.
    draw({{0, 0}, {64, 0}, {64, 64}, {0, 0}});
    EXPECT_EQ(terrain.get_top_edges()->segment_queue.size(), 2u);
    EXPECT_EQ(piece_tiles().size(), 4u);  // top, shade, two sides
}

TEST_F(TerrainPolygonTest, TopRunAcrossVertexZeroGetsFourCaps) {
    // The outline starts in the middle of the top side, so the top is split into two runs, (32, 0)
    // to (64, 0) and (0, 0) to (32, 0), with two caps each. The first and last entries meet at x =
    // 32, and their outer corners lie 16 px above the outline.
    draw({{32, 0}, {64, 0}, {64, 64}, {0, 64}, {0, 0}, {32, 0}});
    const auto& queue = terrain.get_top_edges()->segment_queue;
    ASSERT_EQ(queue.size(), 4u);
    EXPECT_EQ(queue[0].record.vertices[0], Vector2(32, -16));
    EXPECT_EQ(queue[3].record.vertices[1], Vector2(32, -16));
}

TEST_F(TerrainPolygonTest, GlowingDrawsHalfTransparentWithoutTopShading) {
    draw(SQUARE);
    // No draw() follows, so the setter itself has to rebuild the pieces. The same holds for
    // switching the glow off below, which must bring back the shade piece and the plain white
    // colour.
    terrain.set_glowing(true);
    EXPECT_TRUE(terrain.shallow);
    EXPECT_EQ(piece_tiles(), (Tiles{TerrainTile::TOP, TerrainTile::BOTTOM, TerrainTile::EDGE, TerrainTile::EDGE}));
    for (const auto& p : terrain.get_decorations()->get_pieces()) EXPECT_EQ(p.color, terrain.shallow_color);
    for (const auto& p : terrain.get_top_edges()->get_pieces()) EXPECT_EQ(p.color, terrain.shallow_color);
    EXPECT_EQ(terrain.get_body()->get_color(), terrain.shallow_color);

    terrain.set_glowing(false);
    EXPECT_EQ(piece_tiles().size(), 5u);
    EXPECT_EQ(terrain.get_body()->get_color(), Color(1, 1, 1, 1));
}

TEST_F(TerrainPolygonTest, UpDirectionTurnsDownDirectionAndEdges) {
    // Set by property name, which has to go through the same update as a direct setter for the
    // down direction to turn along.
    terrain.set("up_direction", Vector2(1, 0));
    EXPECT_EQ(terrain.get_down_direction(), Vector2(-1, 0));
    // The down direction follows the up direction only.
    terrain.set("down_direction", Vector2(0, 1));
    EXPECT_EQ(terrain.get_down_direction(), Vector2(-1, 0));
    draw(SQUARE);
    const auto& queue = terrain.get_top_edges()->segment_queue;
    ASSERT_EQ(queue.size(), 2u);
    // With up pointing to +x, segment 1 from (64, 0) to (64, 64) is the top run, and its outer
    // side lies 16 px further right, at x = 80.
    EXPECT_EQ(queue[0].record.vertices[0], Vector2(80, 0));  // the right-facing wall
}

TEST_F(TerrainPolygonTest, EdgeTypesFromSceneStyleKeys) {
    // Scene files write dictionary keys as text.
    terrain.edge_types = Dictionary{{"0", int(NONE)}, {Variant(2), int(TOP)}, {"x", 1}, {Variant(3), 9}};
    std::map<int, EdgeType> want{{0, NONE}, {2, TOP}};
    LogCapture log;
    EXPECT_EQ(terrain.get_edge_type_overrides(), want);
    EXPECT_EQ(log.count(LogLevel::WARNING), 2);  // the bad key and the bad type are named
    draw(SQUARE);
    // Segment 0 has no band, so the top quad and its shade come from segment 2, the lower side,
    // and no bottom piece is left. The two sides keep the type given by their angle.
    EXPECT_EQ(piece_tiles(), (Tiles{TerrainTile::TOP, TerrainTile::TOP_SHADE, TerrainTile::EDGE, TerrainTile::EDGE}));
}

TEST_F(TerrainPolygonTest, SheetIsSlicedIntoTheSameTexturesInPlace) {
    auto sheet = std::make_shared<Image>(140, 71, Color(0, 0, 0, 1));
    const TerrainTile all[] = {TerrainTile::EDGE, TerrainTile::BODY,   TerrainTile::TOP_CORNER,
                               TerrainTile::TOP,  TerrainTile::BOTTOM, TerrainTile::TOP_CORNER_SHADE,
                               TerrainTile::TOP_SHADE};
    for (int t = 0; t < 7; ++t) {
        Vector2i o = TerrainSpriteSheet::tile_origin(all[t]);
        // Each pixel encodes where it came from: red is ten times the tile's index, green its x
        // and blue its y within the tile. Pixel (31, 31) of the fourth tile is thus (30, 31, 31),
        // and a wrong origin or a shifted copy shows up in the corner checks below.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) sheet->set_pixel(o.x + x, o.y + y, Color::from_rgba8(uint8_t(10 * t), uint8_t(x), uint8_t(y)));
    }
    // The texture object must survive the change of sheet, because the body polygon holds the same
    // pointer and would otherwise go on showing the old tile.
    std::shared_ptr<Texture> before = terrain.get_tile(TerrainTile::TOP);
    terrain.set_texture_spritesheet(Texture::from_image(sheet));
    EXPECT_EQ(terrain.get_tile(TerrainTile::TOP), before);
    for (int t = 0; t < 7; ++t) {
        SCOPED_TRACE(t);
        const auto& tile = terrain.get_tile(all[t]);
        EXPECT_TRUE(tile->repeat);
        ASSERT_EQ(tile->get_image()->get_size(), Vector2i(32, 32));
        EXPECT_EQ(tile->get_image()->get_pixel(0, 0), Color::from_rgba8(uint8_t(10 * t), 0, 0));
        EXPECT_EQ(tile->get_image()->get_pixel(31, 31), Color::from_rgba8(uint8_t(10 * t), 31, 31));
    }
}

TEST_F(TerrainPolygonTest, SmallSheetLeavesMissingPixelsTransparent) {
    // At 16 by 16 the sheet covers just part of the EDGE tile and none of TOP. Pixels beyond it
    // must come out with zero alpha rather than be read from outside the image, and the warning is
    // logged once the capture is in place.
    auto sheet = std::make_shared<Image>(16, 16, Color(1, 0, 0, 1));
    LogCapture log;
    terrain.set_texture_spritesheet(Texture::from_image(sheet));
    EXPECT_TRUE(log.contains("smaller than the tiles need"));
    const auto& edge = *terrain.get_tile(TerrainTile::EDGE)->get_image();
    EXPECT_EQ(edge.get_pixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(edge.get_pixel(20, 20).a, 0);
    EXPECT_EQ(terrain.get_tile(TerrainTile::TOP)->get_image()->get_pixel(0, 0).a, 0);
}

TEST_F(TerrainPolygonTest, SceneBuildsASolidOfItsKindThatEnteringRedraws) {
    std::string error;
    std::unique_ptr<Node> node = load_scene("classes/solid/terrain/terrain_polygon", ResourceCache::get(), &error);
    ASSERT_TRUE(node) << error;
    // The typed pointer is taken before the node is moved into the tree. It does not own the
    // terrain and stays valid as long as the tree keeps the node.
    auto* t = dynamic_cast<TerrainPolygon*>(node.get());
    ASSERT_TRUE(t);
    t->set_polygon({{0, 0}, {128, 0}, {128, 64}, {0, 64}, {0, 0}});
    EXPECT_TRUE(t->get_decorations()->get_pieces().empty());  // drawn when it enters

    SceneTree tree;
    auto root = std::make_unique<Node2D>();
    root->add_child(std::move(node));
    tree.set_current_scene(std::move(root));
    EXPECT_EQ(t->get_decorations()->get_pieces().size(), 5u);
    EXPECT_EQ(t->get_child_count(), 4);  // the scene's layers, none made twice
    // The kind of solid sits in bits 16 to 23 of the collision layer, so the shift and mask
    // isolate it; 128 means that bit 23 alone is set within that byte.
    EXPECT_EQ((t->get_static_body()->get_collision_layer() >> 16) & 0xff, 128u);  // grass
    // The sheet was sliced: the fill is no longer the unsliced magenta.
    EXPECT_NE(t->get_tile(TerrainTile::BODY)->get_image()->get_pixel(16, 16), Color(1, 0, 1, 1));

    tree.physics_step();
    // (64, 32) is the centre of the 128 by 64 outline. A single hit shows that the terrain has one
    // collision shape there, and its collider must lead back to the terrain's own static body.
    auto hits = tree.service<PhysicsWorld>().intersect_point({64, 32}, 4);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(PhysicsWorld::collider_of(hits[0].collider_id), t->get_static_body());

    // A new outline while in the level redraws at once.
    t->set_polygon({{0, 0}, {64, 0}, {64, 64}, {0, 0}});
    // Nothing here calls redraw(), so the drop from five pieces to four can come only from
    // set_polygon() on a node inside the tree.
    EXPECT_EQ(t->get_decorations()->get_pieces().size(), 4u);
}

}  // namespace
}  // namespace pello
