#pragma once
// The visual script editor loaded as the game loads it, with helpers that make pieces of the
// shipped catalogue by type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "game/scenes/menus/visual_quillet/visual_compiler.h"
#include "game/scenes/menus/visual_quillet/vqs_piece.h"
#include "game/scenes/menus/visual_quillet/vqs_piece_placer.h"
#include "tests/game/game_run.h"

namespace pello::testing {

struct VqsEditor {
    GameRun run{"scenes/menus/visual_quillet/editor"};
    VqsPiecePlacer* main = dynamic_cast<VqsPiecePlacer*>(run.tree.get_current_scene());

    VisualCompiler* compiler() const { return main->get_compiler(); }

    // A piece of the catalogue's `type` at `pos`, its fields filled with `texts`.
    VqsPiece* piece(const std::string& type, Vector2 pos = {}, std::vector<std::string> texts = {}) {
        const PieceRecord* record = main->pieces.find_type(type);
        EXPECT_NE(record, nullptr) << type;
        if (!record) return nullptr;
        VqsPiece* p = main->make_piece(*record, pos);
        for (size_t i = 0; p && i < texts.size() && i < p->line_edits.size(); ++i) p->line_edits[i]->set_text(texts[i]);
        return p;
    }
    // Hangs `child` below `parent` (or inside it), as a drop on the anchor does.
    static void attach(VqsPiece* parent, VqsPiece* child, bool inside = false) {
        const Vector2 target = parent->get_anchor_position(inside ? "inner_connection" : "bottom_connection");
        child->move_by(target - child->get_anchor_position("top_connection"));
        child->connect_to(child->snap_to_others());
        ASSERT_EQ(child->top_connection, parent);
    }
};

}  // namespace pello::testing
