#pragma once
// DesignerShortcuts: the level designer's keyboard shortcuts ("Shortcuts", the designer's
// last child, so it sees every event before the tools and the interface do).
//
//   Ctrl+Z undo; Ctrl+Y and Ctrl+Shift+Z redo
//   Ctrl+S save (to the level's file; the save dialog when it has none), Ctrl+Shift+S save as
//   Ctrl+O open, Ctrl+N new level (both asking first over unsaved changes)
//   Ctrl+C, Ctrl+X, Ctrl+V copy, cut and paste the selection as a level code
//   arrow keys nudge the selection a pixel, with Shift a grid cell (no selection: they pan)
//   + and - zoom in and out about the middle of the view, Ctrl+0 back to 1
//   T starts test play with the player at the cursor, F5 from the level's player start
//   J shows or hides the jumps from the player start (ArcOverlay)
//   Ctrl+Q leaves the designer for the title (asking first over unsaved changes)
//
// While a dialog is up (a file dialog, a question) they all wait.
//
// While a text field has the keyboard these keys edit the text instead. Every key and
// button event also tells the designer an input came, so the next frame at rest records
// what it changed as one undo step.

#include "engine/core/node.h"

namespace pello {

class LdMain;

class DesignerShortcuts : public Node {
    PELLO_CLASS(DesignerShortcuts, Node)
public:
    static void bind(ClassBinder<DesignerShortcuts>& b);

    // The top bar's New and Ctrl+N: a new level, asking first over unsaved changes.
    void request_new_level();
    // Ctrl+S: to the level's file, or through the save dialog.
    void save();

protected:
    void _input(InputEvent& event) override;

private:
    LdMain* designer() const;
    bool handle_ctrl_key(const InputEvent& event);
    bool nudge(const InputEvent& event);
    bool zoom_key(const InputEvent& event);
};

}  // namespace pello
