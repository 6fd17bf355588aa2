/*
 * Loads the ui_gallery scene at two window sizes that both give the interface a 640 x 360 area,
 * checks its layout and text positions, and saves a picture of each. A pass sets the viewport and
 * scale, loads the scene under a new canvas layer and runs a frame before anything is measured.
 * Two recursive walks then check the nodes, and the tree is rasterised into an image sampled for
 * drawn pixels. The layer is freed at the end of a pass, so the next one starts without it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "canvas_raster.h"
#include "engine/core/canvas_layer.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/ui/container.h"
#include "engine/ui/label.h"
#include "ui_fixture.h"

namespace pello {
namespace {

class GalleryTest : public UiFixture {
protected:
    // Returns null, with a failure already recorded, when the scene does not load; it also returns
    // null when the scene's root is not a Control. The caller therefore has to assert on the
    // result before using it.
    Control* load() {
        std::string err;
        std::unique_ptr<Node> scene = load_scene("scenes/dev/ui_gallery", ResourceCache::get(), &err);
        EXPECT_TRUE(scene) << err;
        if (!scene) return nullptr;
        auto layer = std::make_unique<CanvasLayer>();
        layer->add_child(std::move(scene));
        Node* l = tree.get_current_scene()->add_child(std::move(layer));
        frame();
        return object_cast<Control>(l->get_child(0));
    }

    // Visible children of every container must not overlap one another.
    void expect_no_overlaps(Node* node) {
        if (auto* box = object_cast<Container>(node)) {
            std::vector<Control*> kids = box->get_sorted_children();
            for (size_t i = 0; i < kids.size(); ++i)
                for (size_t j = i + 1; j < kids.size(); ++j)
                    EXPECT_FALSE(kids[i]->get_rect().intersects(kids[j]->get_rect()))
                        << kids[i]->get_path().to_string() << " overlaps " << kids[j]->get_path().to_string();
        }
        // The descent stops at a hidden control, since nothing below it shows.
        if (auto* c = object_cast<Control>(node); c && !c->is_visible()) return;
        for (Node* child : node->get_children()) expect_no_overlaps(child);
    }

    // Glyph quads land on whole window pixels, so pixel text is never resampled.
    void expect_crisp_text(Node* node) {
        if (auto* label = object_cast<Label>(node); label && label->is_visible_in_tree()) {
            Transform2D xf = label->get_screen_transform();
            for (const DrawCommand& cmd : label->get_draw_commands()) {
                for (const DrawVertex& v : cmd.vertices) {
                    // Checked after the full transform: under a plain scale of 3, a vertex at 10.5
                    // would land on 31.5 and fail.
                    Vector2 p = xf.xform(v.position);
                    EXPECT_EQ(p, p.round()) << label->get_path().to_string();
                }
            }
        }
        for (Node* child : node->get_children()) expect_crisp_text(child);
    }
};

TEST_F(GalleryTest, CapturesAtBothSizesWithoutOverlaps) {
    struct Size {
        int w, h, scale;
        const char* file;
    };
    for (Size s : {Size{640, 360, 1, "ui_gallery_640x360.png"}, Size{1920, 1080, 3, "ui_gallery_1920x1080.png"}}) {
        gui().set_viewport_size(Vector2(s.w, s.h));
        gui().set_ui_scale(s.scale);
        Control* root = load();
        ASSERT_TRUE(root);
        EXPECT_EQ(root->get_size(), Vector2(640, 360));
        expect_no_overlaps(root);
        expect_crisp_text(root);
        Image shot(s.w, s.h, Color(0, 0, 0, 1));
        raster_tree(tree.get_root(), shot);
        std::string err;
        EXPECT_TRUE(shot.save_png(std::string(PELLO_TEST_TMP) + "/" + s.file, &err)) << err;
        // Something was drawn in every quarter of the screen.
        for (int q = 0; q < 4; ++q) {
            int lit = 0;
            // For q = 3 at 640 x 360 this samples y from 180 to 359 and x from 320 to 639, every
            // third pixel. The image starts black, so red above 0.1 means something was drawn
            // there.
            for (int y = (q / 2) * s.h / 2; y < (q / 2 + 1) * s.h / 2; y += 3)
                for (int x = (q % 2) * s.w / 2; x < (q % 2 + 1) * s.w / 2; x += 3)
                    if (shot.get_pixel(x, y).r > 0.1f) ++lit;
            EXPECT_GT(lit, 0) << s.file << " quarter " << q;
        }
        // queue_free waits for the frame below; without it the old gallery would still be in the
        // tree during the next pass.
        tree.get_current_scene()->get_child(0)->queue_free();
        frame();
    }
}

}  // namespace
}  // namespace pello
