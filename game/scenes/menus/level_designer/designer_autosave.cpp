/*
 * Writes the level to a recovery copy at intervals while it has unsaved changes, and offers a copy
 * found at the start for loading. `_ready` decides on the offer, and its two buttons lead to
 * `restore` or `discard`. `written_serial_` holds the history state the copy is taken to match,
 * which lets `_process` skip writes that would change nothing.
 */
#include "game/scenes/menus/level_designer/designer_autosave.h"

#include <filesystem>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/object_db.h"
#include "engine/io/file_access.h"
#include "engine/io/paths.h"
#include "engine/ui/control.h"
#include "game/scenes/menus/level_designer/designer_prompt.h"
#include "game/scenes/menus/level_designer/designer_session.h"
#include "game/scenes/menus/level_designer/ld_main.h"

namespace pello {

void DesignerAutosave::bind(ClassBinder<DesignerAutosave>& b) {
    b.method("write_now", &DesignerAutosave::write_now)
        .method("restore", &DesignerAutosave::restore)
        .method("discard", &DesignerAutosave::discard);
}

LdMain* DesignerAutosave::designer() const { return LdMain::of(*this); }

bool DesignerAutosave::copy_exists() { return file_exists(AUTOSAVE_PATH); }

void DesignerAutosave::remove_copy() {
    std::string error;
    if (std::optional<std::string> path = globalize_path(AUTOSAVE_PATH, PathAccess::write, &error)) {
        std::error_code ec;
        // The `error_code` form keeps a missing file or a failed removal from throwing; the
        // outcome is not reported.
        std::filesystem::remove(*path, ec);
    }
}

bool DesignerAutosave::write_now() {
    LdMain* main = designer();
    if (!main || main->in_level) return false;
    // Recorded before the bytes and the serial are taken, so both describe the same state.
    main->record_change();
    std::string error;
    Bytes bytes = main->level_bytes();
    if (!make_dirs("user://levels", &error) ||
        !write_file_atomic(AUTOSAVE_PATH, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                           &error)) {
        // `written_serial_` is left as it was, so `_process` tries again after another interval.
        log_warning("DesignerAutosave: " + error);
        return false;
    }
    since_write_ = 0;
    written_serial_ = main->session().history.state_serial();
    return true;
}

void DesignerAutosave::_ready() {
    LdMain* main = designer();
    if (!main) return;
    DesignerSession& session = main->session();
    // The state at the start counts as written, so a level nobody has touched is not copied.
    written_serial_ = session.history.state_serial();
    // Only the first designer of a run can find what a crash left; later ones find their own copy.
    if (!session.started && copy_exists()) show_offer();
}

void DesignerAutosave::_process(double delta) {
    LdMain* main = designer();
    // Waiting while the offer is open keeps a timed write from replacing the copy before the user
    // has answered.
    if (!main || main->in_level || get_offer()) return;
    since_write_ += delta;
    if (since_write_ < INTERVAL_SECONDS) return;
    // Reset before the test below, so an interval with nothing to write is also followed by a full
    // wait.
    since_write_ = 0;
    DesignerSession& session = main->session();
    if (session.is_dirty() && session.history.state_serial() != written_serial_) write_now();
}

// The prompt is held by id, not by pointer, so once it is freed the lookup gives null and the
// timer runs again.
Control* DesignerAutosave::get_offer() const { return ObjectDB::get_as<Control>(offer_); }

void DesignerAutosave::show_offer() {
    LdMain* main = designer();
    Node* layer = main ? main->get_node_or_null("UILayer") : nullptr;
    if (!layer) return;
    DesignerPrompt* prompt = DesignerPrompt::ask(
        *layer, "RecoverOffer", "The game stopped while a level had unsaved changes. Restore them?", "",
        {{"Restore", "Restore", [this]() { restore(); }}, {"Discard", "Throw away", [this]() { discard(); }}});
    offer_ = prompt->get_instance_id();
}

void DesignerAutosave::close_offer() {
    if (auto* prompt = ObjectDB::get_as<DesignerPrompt>(offer_); prompt && !prompt->is_queued_for_deletion()) {
        prompt->hide();
        prompt->queue_free();
    }
    // Cleared at once because `queue_free` may leave the prompt alive for a while, and `get_offer`
    // would still find it.
    offer_ = ObjectId();
}

void DesignerAutosave::restore() {
    LdMain* main = designer();
    // Closed before anything can fail, so the offer goes away even when the copy cannot be read.
    // The file itself stays on disk.
    close_offer();
    if (!main) return;
    std::string error;
    std::optional<std::string> text = read_file(AUTOSAVE_PATH, &error);
    if (!text) {
        main->show_status("Not restored: " + error);
        return;
    }
    // Called on both sides of the load, so the history is given the level as it was and then as
    // restored.
    main->record_change();
    bool whole = main->load_bytes(Bytes(text->begin(), text->end()), &error, true);
    main->record_change();
    main->show_status(whole ? std::string("Restored the unsaved level") : "Restored what could be read: " + error);
    // Still unsaved: the copy stays until the level is saved.
    written_serial_ = 0;
}

// Removes only the file; the level open in the designer is not touched.
void DesignerAutosave::discard() {
    close_offer();
    remove_copy();
    if (LdMain* main = designer()) main->show_status("Threw the unsaved level away");
}

}  // namespace pello
