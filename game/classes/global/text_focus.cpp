/*
 * Finds the focused control of the node's tree and answers true for a LineEdit or TextEdit that
 * accepts edits; a node outside any tree gets false.
 */
#include "game/classes/global/text_focus.h"

#include "engine/core/scene_tree.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/text_edit.h"

namespace pello {

bool TextFocus::is_typing(const Node& node) {
    SceneTree* tree = node.get_tree();
    Control* focus = tree ? tree->service<GuiRoot>().get_focus_owner() : nullptr;
    if (auto* line = object_cast<LineEdit>(focus)) return line->editable;
    if (auto* text = object_cast<TextEdit>(focus)) return !text->readonly;
    return false;
}

}  // namespace pello
