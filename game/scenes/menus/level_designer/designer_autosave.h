#pragma once
// DesignerAutosave: keeps a copy of the level being edited in `user://levels/.autosave.lvl`
// ("Autosave", a child of the designer root), so a crash loses at most half a minute.
//
// The copy is written (atomically, like every user file) every 30 s while the level has
// changes since it was last saved or copied, and whenever test play starts. Saving the level
// to its file removes the copy, since nothing is then at risk. The copy never goes anywhere
// but its own file: the user's own level files are written only by Save.
//
// When the first designer of a game run starts and a copy is there, the game stopped with
// unsaved changes: a question (DesignerPrompt "RecoverOffer", by keys or mouse) offers to
// restore them (added to the level as one undo step) or to throw them away.

#include <string>

#include "engine/core/node.h"
#include "engine/core/object_id.h"

namespace pello {

class Control;
class LdMain;

class DesignerAutosave : public Node {
    PELLO_CLASS(DesignerAutosave, Node)
public:
    static constexpr const char* AUTOSAVE_PATH = "user://levels/.autosave.lvl";
    static constexpr double INTERVAL_SECONDS = 30;

    static void bind(ClassBinder<DesignerAutosave>& b);

    // Writes the copy now; false (logged) when it cannot be written.
    bool write_now();
    // Removes the copy (after a save, or when the user throws it away).
    static void remove_copy();
    static bool copy_exists();
    // The recovery offer's answers.
    void restore();
    void discard();
    Control* get_offer() const;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    LdMain* designer() const;
    void show_offer();
    void close_offer();
    double since_write_ = 0;
    uint64_t written_serial_ = 0;
    ObjectId offer_;
};

}  // namespace pello
