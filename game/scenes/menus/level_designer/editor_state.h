#pragma once
// The level designer's tool state, shared by every tool: a tool that starts from IDLE does
// nothing in any other state, so two tools never act on the same click.

namespace pello {

enum class EditorState : int { IDLE, PLACING, SELECTING, DRAGGING, POLYGON_CREATE, POLYGON_EDIT };

}  // namespace pello
