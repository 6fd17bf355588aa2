/*
 * Runs the visual script editor: pieces are made from catalogue records, dragged and snapped,
 * typed in through a search box, compiled and run. Sidebar presses, scene pieces, opened files,
 * pastes and undo all end in setup and connect_to, so the links between the pieces are the one
 * state the rest reads. Edits raise no events here; each frame _process compares the graph with
 * the last recorded state to find undo steps, and with a text key to decide whether the source
 * panel needs compiling. A running program is resumed in slices from the same frame call, and what
 * it prints is buffered and shown once a frame. The catalogue has to be loaded before buttons or
 * pieces are made, and the buttons keep pointers into it.
 */
#include "game/scenes/menus/visual_quillet/vqs_piece_placer.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/object_db.h"
#include "engine/core/packed_scene.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/ui/box_container.h"
#include "engine/io/file_access.h"
#include "engine/io/paths.h"
#include "engine/ui/button.h"
#include "engine/ui/file_dialog.h"
#include "engine/ui/font.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/rich_text_label.h"
#include "game/gui/layout/dropdown_menu.h"
#include "game/scenes/menus/visual_quillet/quillet.h"
#include "game/scenes/menus/visual_quillet/visual_compiler.h"
#include "game/scenes/menus/visual_quillet/vqs_grid.h"
#include "game/scenes/menus/visual_quillet/vqs_piece.h"

namespace pello {

namespace {

// Suggestion lines: 4 pixels from the panel's top and apart; the highlighted one is greyed.
constexpr real_t SUGGESTION_GAP = 4;
const Color HIGHLIGHTED(0.8f, 0.8f, 0.8f, 1);

std::string scene_for(const PieceRecord& record) {
    if (record.display == "holster") return VqsPiecePlacer::HOLSTER_SCENE;
    if (record.display == "begin") return VqsPiecePlacer::BEGIN_SCENE;
    return VqsPiecePlacer::PIECE_SCENE;
}

}  // namespace

// catalogue_path is read in _ready, so setting it later has no effect on the buttons and pieces
// already made. program_running can only be read, as it is asked of the interpreter each time.
void VqsPiecePlacer::bind(ClassBinder<VqsPiecePlacer>& b) {
    b.field("catalogue_path", &VqsPiecePlacer::catalogue_path)
        .field("selected_index", &VqsPiecePlacer::selected_index)
        .field("phantom_selected_option", &VqsPiecePlacer::phantom_selected_option)
        .property_read_only("program_running", [](const VqsPiecePlacer& p) { return p.program_running(); })
        .method("run_pressed", &VqsPiecePlacer::run_pressed)
        .method("phantom_text_change", &VqsPiecePlacer::phantom_text_change)
        .method("phantom_text_entered", &VqsPiecePlacer::phantom_text_entered);
}

// The node getters look the node up on each call and give null when it is missing or of another
// type, so callers have to check.
Control* VqsPiecePlacer::get_graph() const { return object_cast<Control>(get_node_or_null("UI/Graph")); }
VisualCompiler* VqsPiecePlacer::get_compiler() const {
    return object_cast<VisualCompiler>(get_node_or_null("Quillet/VisualCompiler"));
}
LineEdit* VqsPiecePlacer::get_phantom() const { return object_cast<LineEdit>(get_node_or_null("UI/Graph/Phantom")); }

void VqsPiecePlacer::set_status(const std::string& text) {
    if (auto* status = object_cast<Label>(get_node_or_null("UI/Status"))) status->set_text(text);
}

// Translation goes through the status label; without that label the key itself is shown.
std::string VqsPiecePlacer::tr_status(const std::string& key) const {
    auto* status = object_cast<Label>(get_node_or_null("UI/Status"));
    return status ? status->tr(key) : key;
}

// The signals are wired first, then the catalogue is loaded, and only then come the buttons and
// the scene's pieces, since both read the catalogue. Missing nodes are skipped, so a scene with
// only part of the interface still starts.
void VqsPiecePlacer::_ready() {
    VisualCompiler* compiler = get_compiler();
    if (!compiler) log_error("VqsPiecePlacer::_ready: no Quillet/VisualCompiler");
    Node* run = get_node_or_null("UI/Run");
    if (compiler) {
        compiler->graph = get_graph();
        compiler->run_button = run;
    }
    if (run) run->connect("pressed", this, [this](const Array&) { run_pressed(); });
    if (Node* stop = get_node_or_null("UI/Stop")) stop->connect("pressed", this, [this](const Array&) { stop_pressed(); });
    if (Node* clear = get_node_or_null("UI/Output/Clear")) {
        clear->connect("pressed", this, [this](const Array&) { clear_output(); });
    }
    if (Node* save = get_node_or_null("UI/Save")) save->connect("pressed", this, [this](const Array&) { popup_dialog("UI/SaveDialog"); });
    if (Node* open = get_node_or_null("UI/Open")) open->connect("pressed", this, [this](const Array&) { popup_dialog("UI/OpenDialog"); });
    for (const char* name : {"UI/SaveDialog", "UI/OpenDialog"}) {
        auto* d = object_cast<FileDialog>(get_node_or_null(name));
        if (!d) continue;
        // Worked out here and captured by value, because `name` is gone when the dialog's signal
        // arrives.
        const bool saving = std::string_view(name) == "UI/SaveDialog";
        d->set_mode(saving ? FileDialog::MODE_SAVE_FILE : FileDialog::MODE_OPEN_FILE);
        if (d->get_filters().empty()) d->add_filter(GRAPH_FILTER);
        d->hide();
        d->connect("file_selected", this, [this, saving](const Array& a) {
            if (a.empty()) return;
            if (saving) {
                save_graph(a[0].as_string());
            } else {
                open_graph(a[0].as_string());
            }
        });
    }
    if (auto* quillet = get_node_as<Quillet>("Quillet")) {
        // What the program prints goes to the log at once but only into a buffer for the panel,
        // which show_output fills later.
        quillet->set_output([this](std::string_view text) {
            log_info(text);
            write_output(text);
        });
    }
    if (LineEdit* phantom = get_phantom()) {
        phantom->connect("text_changed", this, [this](const Array& a) { phantom_text_change(a.empty() ? "" : a[0].as_string()); });
        phantom->connect("text_entered", this, [this](const Array& a) { phantom_text_entered(a.empty() ? "" : a[0].as_string()); });
    }
    // Only the first error is shown, and the editor goes on with whatever records were loaded.
    if (!pieces.load(catalogue_path) || !pieces.errors.empty()) {
        set_status(pieces.errors.empty() ? std::string() : pieces.errors.front());
    }
    add_buttons();
    build_scene_pieces();
    // With nothing selected yet, this hides the search box and its list.
    handle_phantom_node();
}

// Works in two passes: every written piece is set up first, and only then do they snap, because a
// piece can only meet anchors of pieces that already have their shape.
void VqsPiecePlacer::build_scene_pieces() {
    Control* graph = get_graph();
    if (!graph) return;
    std::vector<VqsPiece*> written;
    for (Node* n : graph->get_children()) {
        auto* piece = object_cast<VqsPiece>(n);
        if (!piece || piece->catalogue_type.empty()) continue;
        const PieceRecord* record = pieces.find_type(piece->catalogue_type);
        if (!record) {
            log_error("VqsPiecePlacer: " + graph->get_path_to(piece).to_string() + ": no piece of type \"" +
                      piece->catalogue_type + "\" in " + catalogue_path);
            continue;
        }
        // The position written in the scene is kept aside and put back after setup, since the
        // snapping below depends on it.
        const Vector2 at = piece->get_position();
        piece->compiler = get_compiler();
        piece->setup(*record);
        piece->set_position(at);
        // Stops at the shorter of the two lists: texts without a field are dropped, and fields
        // without a text keep what setup gave them.
        for (size_t i = 0; i < piece->field_texts.size() && i < piece->line_edits.size(); ++i) {
            piece->line_edits[i]->set_text(piece->field_texts[i]);
        }
        written.push_back(piece);
    }
    // In graph order, each piece joins the anchor it was written next to.
    for (VqsPiece* piece : written) piece->connect_to(piece->snap_to_others());
}

// Empties the list before filling it, so calling it again doesn't double the buttons. Records keep
// their catalogue order within a category.
void VqsPiecePlacer::add_buttons() {
    Node* list = get_node_or_null("UI/Sidebar/Scroll/List");
    if (!list) {
        log_error("VqsPiecePlacer::add_buttons: no UI/Sidebar/Scroll/List");
        return;
    }
    while (list->get_child_count() > 0) list->remove_child(list->get_child(0));
    for (const char* category : PieceCatalogue::CATEGORIES) {
        auto heading = std::make_unique<Label>();
        heading->set_text(category);
        heading->set_align(TextAlign::CENTER);
        list->add_child(std::move(heading));
        for (const PieceRecord& record : pieces.pieces) {
            // A record whose category is not among CATEGORIES gets no button at all, though the
            // search box and files can still find it.
            if (record.category != category) continue;
            auto button = std::make_unique<Button>(record.display_name);
            button->set_text_align(TextAlign::RIGHT);
            // A button that takes no focus leaves the keyboard with the field being typed in.
            button->set_focus_mode(Control::FOCUS_NONE);
            button->set_auto_translate(false);
            // The button's callback keeps this address, so the records in `pieces` must not move
            // or be replaced while the buttons exist.
            const PieceRecord* rec = &record;
            // Reacts to the press and not to the full click, so the new piece hangs on the mouse
            // while the button is held; the release reaches _input, which drops it.
            button->connect("button_down", this, [this, rec](const Array&) { drag_begin(*rec); });
            list->add_child(std::move(button));
        }
    }
}

// Returns a piece that the graph already owns, or null after logging why. The piece is set up but
// connected to nothing; that is left to the caller.
VqsPiece* VqsPiecePlacer::make_piece(const PieceRecord& record, Vector2 position) {
    Control* graph = get_graph();
    if (!graph) return nullptr;
    std::string error;
    const std::string path = "res://" + scene_for(record) + ".scene";
    auto scene = ResourceCache::get().load_as<PackedScene>(path, &error);
    std::unique_ptr<Node> made = scene ? scene->instantiate(&error) : nullptr;
    auto* piece = object_cast<VqsPiece>(made.get());
    if (!piece) {
        log_error("VqsPiecePlacer::make_piece: cannot make " + path + ": " + error);
        return nullptr;
    }
    // Ownership passes to the typed pointer only after the cast has succeeded, so a scene with
    // another root is still freed by `made`.
    made.release();
    std::unique_ptr<VqsPiece> owned(piece);
    owned->compiler = get_compiler();
    owned->setup(record);
    owned->set_position(position);
    VqsPiece* raw = graph->add_child(std::move(owned));
    // The search box and its list stay drawn over every piece.
    for (const char* overlay : {"Phantom", "PhantomPanel"}) {
        // Each overlay goes to the last place in turn. From Phantom, PhantomPanel, new piece the
        // order becomes PhantomPanel, new piece, Phantom and then new piece, Phantom,
        // PhantomPanel, so the list also lies over the box.
        if (Node* n = graph->get_node_or_null(overlay)) graph->move_child(n, graph->get_child_count() - 1);
    }
    return raw;
}

// An earlier drag is finished first, so its piece gets connected before `dragged_` is overwritten.
// A piece in a creation drag has its corner at the mouse and needs no drag_offset.
VqsPiece* VqsPiecePlacer::drag_begin(const PieceRecord& record) {
    end_drag();
    VqsPiece* piece = make_piece(record, graph_mouse());
    if (!piece) return nullptr;
    piece->creation_drag = true;
    dragged_ = piece;
    return piece;
}

// Applies the inverse of the graph's screen transform, so that the result can be compared with
// piece positions however far the camera has moved. Without a graph or tree it is (0, 0).
Vector2 VqsPiecePlacer::graph_mouse() const {
    Control* graph = get_graph();
    SceneTree* tree = get_tree();
    if (!graph || !tree) return Vector2();
    return graph->get_screen_transform().affine_inverse().xform(tree->get_input().get_mouse_position());
}

void VqsPiecePlacer::piece_pressed(VqsPiece* piece) {
    end_drag();
    // Remembers where the piece was gripped, so it doesn't jump to the mouse. A piece at (100, 50)
    // gripped at (110, 60) stores (-10, -10); with the mouse at (200, 60) it then goes to (190,
    // 50).
    piece->drag_offset = piece->get_position() - graph_mouse();
    piece->being_dragged = true;
    // Only the link upwards is cut; what hangs below or inside stays linked and travels with the
    // piece.
    piece->detach();
    dragged_ = piece;
}

// Snaps once more and makes that connection, the step that plain dragging leaves out. It does
// nothing without a drag, so it can be called before starting a new one.
void VqsPiecePlacer::end_drag() {
    VqsPiece* piece = dragged_;
    dragged_ = nullptr;
    if (!piece) return;
    piece->connect_to(piece->snap_to_others());
    piece->being_dragged = false;
    piece->creation_drag = false;
}

// Must be called before a piece is freed, or the placer would keep a dangling pointer. A dragged
// piece is let go without being connected, and losing the selected one closes the search box.
void VqsPiecePlacer::forget(VqsPiece* piece) {
    if (dragged_ == piece) dragged_ = nullptr;
    if (selected_node == piece) select(nullptr, -1);
}

// The order matters: shortcuts come first, mouse motion never gets past its own branch, a release
// ends a drag, and only then do the search box's keys get their turn.
void VqsPiecePlacer::_input(InputEvent& event) {
    SceneTree* tree = get_tree();
    if (!tree) return;
    if (shortcut(event)) {
        event.handled = true;
        return;
    }
    const InputMap& map = tree->get_input().get_input_map();
    if (event.is_mouse_motion()) {
        if (dragged_) {
            const Vector2 mouse = graph_mouse();
            // The place is worked out from the mouse anew on each motion, not from where the last
            // snap put the piece. That is how a snapped piece comes loose again once the mouse has
            // carried it out of reach.
            dragged_->move_piece(dragged_->creation_drag ? mouse : mouse + dragged_->drag_offset);
            dragged_->snap_to_others();
            event.handled = true;
        } else if (tree->get_input().is_action_pressed("ld_alt_click")) {
            // The camera moves against the mouse, so the graph follows it.
            const real_t scale = real_t(std::max(1, tree->service<GuiRoot>().get_ui_scale()));
            // Mouse motion is in screen pixels and is divided by the interface scale. At scale 2 a
            // motion of 10 to the right moves the camera by -5 and so the graph by +5.
            set_camera(camera_position_ - event.relative / scale);
        }
        return;
    }
    // A release counts wherever the mouse is, so a drag can't outlive the button.
    if (dragged_ && !event.is_pressed() && map.event_is_action(event, "ld_place")) {
        end_drag();
        event.handled = true;
        return;
    }
    LineEdit* phantom = get_phantom();
    // The selection keys below work only while the search box is open; otherwise the event is left
    // for others.
    if (!event.is_pressed() || !phantom || !phantom->is_visible()) return;
    if (map.event_is_action(event, "vqs_select_up")) {
        move_phantom_selection(-1);
        event.handled = true;
    } else if (map.event_is_action(event, "vqs_select_down")) {
        move_phantom_selection(1);
        event.handled = true;
    } else if (map.event_is_action(event, "vqs_cancel_selection")) {
        select(nullptr, -1);
        event.handled = true;
    }
}

void VqsPiecePlacer::_unhandled_input(InputEvent& event) {
    SceneTree* tree = get_tree();
    if (!tree || !event.is_pressed()) return;
    // A click on the empty graph ends the selection, closing the search box.
    if (tree->get_input().get_input_map().event_is_action(event, "ld_place") && selected_node) select(nullptr, -1);
}

void VqsPiecePlacer::open_context_menu(VqsPiece* piece) {
    Node* ui = get_node_or_null("UI");
    SceneTree* tree = get_tree();
    if (!ui || !tree) return;
    std::vector<std::string> options = {"Duplicate", "Delete", "Delete all", "---", "Insert below"};
    if (piece->is_holster()) options.emplace_back("Insert inner");
    // A prefixed entry stands for a connection that does not exist. This entry has index 5 in the
    // list for a plain piece but 6 for a holster, where "Insert inner" comes before it, so a place
    // in the list does not name an action by itself.
    options.emplace_back(std::string(piece->bottom_connection ? "" : DropdownMenu::CAPTION_PREFIX) + "Disconnect below");
    if (piece->is_holster()) {
        options.emplace_back(std::string(piece->inner_connection ? "" : DropdownMenu::CAPTION_PREFIX) + "Disconnect inner");
    }
    auto menu = std::make_unique<DropdownMenu>();
    menu->set_name("ContextMenu");
    if (auto* root = object_cast<Control>(get_node_or_null("UI/Sidebar"))) menu->set_theme(root->get_theme());
    menu->set_options(options);
    // The menu keeps the id instead of the pointer, because the piece may be deleted while the
    // menu is open; the lookup then finds nothing and the choice is ignored.
    const ObjectId target = piece->get_instance_id();
    menu->connect("button_pressed", this, [target](const Array& a) {
        if (a.size() < 2) return;
        if (auto* p = ObjectDB::get_as<VqsPiece>(target)) p->dropdown_pressed(int(a[0].as_int()), a[1].as_string());
    });
    const real_t scale = real_t(std::max(1, tree->service<GuiRoot>().get_ui_scale()));
    DropdownMenu* raw = ui->add_child(std::move(menu));
    raw->set_position(tree->get_input().get_mouse_position() / scale);
}

// An index from 0 up is a field of the piece, -1 asks for the search box below it and -2 for the
// one inside a holster. A null piece ends the selection. Selecting also takes away the red tint
// that show_failure leaves.
void VqsPiecePlacer::select(VqsPiece* piece, int index) {
    selected_node = piece;
    selected_index = index;
    if (piece) {
        piece->set_modulate(Color(1, 1, 1, 1));
        if (index >= 0 && index < int(piece->line_edits.size()) && !piece->line_edits[size_t(index)]->has_focus()) {
            piece->line_edits[size_t(index)]->grab_focus();
        }
    }
    handle_phantom_node();
}

// For a piece at (100, 40) that is 20 high, the point below is (100, 60) and the inner one (120,
// 66). It reads the current selection, so it has to be asked before select changes that.
Vector2 VqsPiecePlacer::insertion_point() const {
    if (!selected_node) return Vector2();
    const Vector2 pos = selected_node->get_position();
    if (selected_index == -2) return pos + Vector2(20, 26);
    return pos + Vector2(0, selected_node->get_size().y);
}

// Closes the box and forgets the matches first, whatever is selected, and opens it again only for
// index -1 or -2. The list stays hidden until something is typed.
void VqsPiecePlacer::handle_phantom_node() {
    LineEdit* phantom = get_phantom();
    auto* panel = object_cast<Control>(get_node_or_null("UI/Graph/PhantomPanel"));
    if (!phantom || !panel) return;
    phantom->hide();
    panel->hide();
    phantom_possible_pieces.clear();
    if (!selected_node || (selected_index != -1 && selected_index != -2)) {
        // Focus is given up only when the box holds it, so a field that select has just focused
        // keeps the keyboard.
        if (phantom->has_focus()) phantom->release_focus();
        return;
    }
    phantom->clear();
    phantom->set_rect(Rect2(insertion_point() + Vector2(2, 2),
                            Vector2(selected_node->get_size().x, phantom->get_combined_minimum_size().y)));
    phantom->show();
    phantom->grab_focus();
}

void VqsPiecePlacer::phantom_text_change(const std::string& text) {
    LineEdit* phantom = get_phantom();
    auto* panel = object_cast<Control>(get_node_or_null("UI/Graph/PhantomPanel"));
    if (!phantom || !panel) return;
    while (panel->get_child_count() > 0) panel->remove_child(panel->get_child(0));
    phantom_possible_pieces.clear();
    // Each change of the text puts the choice back on the first match, so Enter without moving the
    // selection takes that one.
    phantom_selected_option = 0;
    if (text.empty()) {
        panel->hide();
        return;
    }
    phantom_possible_pieces = pieces.starting_with(text);
    std::shared_ptr<Font> font = phantom->get_theme_font();
    // A line may run 94 pixels past the width of the box before it is cut: a box 120 wide leaves
    // room for 214.
    const real_t room = phantom->get_size().x - 6 + 100;
    // Without a font, 6 pixels a character stand in for the width, and 10 for the line height
    // further down.
    auto width_of = [&](const std::string& s) { return font ? font->get_string_size(s).x : real_t(s.size() * 6); };
    real_t y = SUGGESTION_GAP;
    for (size_t i = 0; i < phantom_possible_pieces.size(); ++i) {
        const std::string& name = phantom_possible_pieces[i]->display_name;
        // The split falls at the typed length but shows the catalogue's own letters: "pr" and
        // "print" give "pr" and "int". It needs names at least as long as the text, as substr
        // throws for a start beyond the end.
        std::string typed = name.substr(0, text.size());
        std::string rest = name.substr(text.size());
        while (!rest.empty() && width_of(typed + rest) > room) rest.pop_back();
        while (!typed.empty() && width_of(typed) > room) typed.pop_back();
        auto line = std::make_unique<RichTextLabel>();
        line->set_fit_content_height(true);
        line->set_bbcode("[color=" + std::string(HIGHLIGHT) + "]" + typed + "[/color]" + rest);
        line->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
        RichTextLabel* raw = panel->add_child(std::move(line));
        const real_t h = font ? real_t(font->get_height()) : 10;
        raw->set_rect(Rect2(SUGGESTION_GAP, y, phantom->get_size().x - 2 * SUGGESTION_GAP, h));
        raw->set_modulate(i == 0 ? HIGHLIGHTED : Color(1, 1, 1, 1));
        y += h + SUGGESTION_GAP;
    }
    panel->set_rect(Rect2(phantom->get_position() + Vector2(0, phantom->get_size().y + 4), Vector2(phantom->get_size().x, y)));
    panel->set_visible(!phantom_possible_pieces.empty());
}

// Stops at both ends without wrapping: with three matches, a step down from the last stays at 2.
// The check for an empty list is needed because std::clamp must not get an upper bound of -1 under
// a lower one of 0.
void VqsPiecePlacer::move_phantom_selection(int step) {
    if (phantom_possible_pieces.empty()) return;
    phantom_selected_option =
        std::clamp(phantom_selected_option + step, 0, int(phantom_possible_pieces.size()) - 1);
    if (Node* panel = get_node_or_null("UI/Graph/PhantomPanel")) {
        // Child i shows match i, since phantom_text_change adds the lines in the order of the
        // matches.
        for (int i = 0; i < panel->get_child_count(); ++i) {
            if (auto* c = object_cast<Control>(panel->get_child(i))) {
                c->set_modulate(i == phantom_selected_option ? HIGHLIGHTED : Color(1, 1, 1, 1));
            }
        }
    }
}

// The typed text is not used; the highlighted match decides. With no matches the index 0 is
// already out of range and nothing happens.
void VqsPiecePlacer::phantom_text_entered(const std::string& /*text*/) {
    if (!selected_node || phantom_selected_option < 0 ||
        phantom_selected_option >= int(phantom_possible_pieces.size())) {
        return;
    }
    const PieceRecord record = *phantom_possible_pieces[size_t(phantom_selected_option)];
    VqsPiece* host = selected_node;
    const int mode = selected_index;
    VqsPiece* piece = make_piece(record, insertion_point());
    if (!piece) return;
    const VqsPiece::Link link = mode == -2 ? VqsPiece::Link::INSIDE : VqsPiece::Link::BELOW;
    // Typed pieces go exactly where asked, also between two connected pieces: the old
    // follower moves down and hangs below the new piece.
    VqsPiece* follower = link == VqsPiece::Link::INSIDE ? host->inner_connection : host->bottom_connection;
    // The follower has to let go first, so that the host's anchor is free for the new piece.
    if (follower) follower->detach();
    // A begin piece can't hang from anything: it stays loose at the insertion point, and the
    // follower goes back to its host.
    if (piece->has_top_anchor()) {
        piece->connect_to({host, link});
        if (follower) {
            // Brings the follower's top anchor onto the new piece's bottom one, with its whole
            // chain. A bottom anchor at (100, 80) and a top anchor at (100, 60) give a move of (0,
            // 20).
            follower->move_by(piece->get_anchor_position("bottom_connection") - follower->get_anchor_position("top_connection"));
            follower->connect_to({piece, VqsPiece::Link::BELOW});
        }
    } else if (follower) {
        follower->connect_to({host, link});
    }
    if (!piece->line_edits.empty()) {
        select(piece, 0);
    } else {
        // A piece without fields opens the next search box at once, so a script can be typed
        // without the mouse. Only a holster that was itself inserted inside another goes on
        // inside; others go on below.
        select(piece, mode == -2 && piece->is_holster() ? -2 : -1);
    }
}

void VqsPiecePlacer::popup_dialog(const char* name) {
    auto* d = object_cast<FileDialog>(get_node_or_null(name));
    if (!d) return;
    // The first time, start in the player's own scripts folder.
    if (!d->has_meta("scripts_dir_set")) {
        // Marked before the folder is tried, so a failure isn't repeated at each opening and a
        // folder the player has moved to since is kept.
        d->set_meta("scripts_dir_set", Variant(true));
        std::string error;
        if (make_dirs(VqsGraphFile::FOLDER, &error)) {
            if (std::optional<std::string> dir = globalize_path(VqsGraphFile::FOLDER, PathAccess::write, &error)) {
                d->set_current_dir(*dir);
            }
        } else {
            log_warning("VqsPiecePlacer: " + error);
        }
    }
    d->popup_centered_ratio(0.75);
}

// A compile that fails does not prevent saving: the graph is captured with an empty program. The
// compiler's id and echo_fields are put back afterwards, so saving doesn't change the names the
// next run gets.
GraphDocument VqsPiecePlacer::current_document() {
    VisualCompiler* compiler = get_compiler();
    if (!compiler) return {};
    // The program is written along, quietly and without drawing unique names for good.
    const int id = compiler->id;
    compiler->echo_fields = false;
    const bool compiled = compiler->compile_only(false);
    compiler->echo_fields = true;
    compiler->id = id;
    // This local list hides the member `pieces`, the catalogue, for the rest of the method.
    std::vector<VqsPiece*> pieces = compiler->graph_pieces();
    for (VqsPiece* p : pieces) p->set_modulate(Color(1, 1, 1, 1));
    return VqsGraphFile::capture(pieces, compiled ? compiler->source_code : std::string());
}

bool VqsPiecePlacer::save_graph(const std::string& path) {
    std::string error;
    if (!VqsGraphFile::save(path, current_document(), &error)) {
        log_error("VqsPiecePlacer: " + error);
        set_status(error);
        return false;
    }
    set_status(tr_status("Saved") + " " + path);
    return true;
}

// The file is read completely before the graph is touched, so one that can't be loaded leaves the
// graph as it was. The next record_edits sees the new graph as an edit, so opening a file can be
// undone.
bool VqsPiecePlacer::open_graph(const std::string& path) {
    std::string error;
    std::optional<GraphDocument> doc = VqsGraphFile::load(path, &pieces, &error);
    if (!doc) {
        log_error("VqsPiecePlacer: " + error);
        set_status(error);
        return false;
    }
    load_document(*doc);
    set_status(tr_status("Opened") + " " + path);
    return true;
}

// The program is stopped first, so that no error of the old script is reported against the pieces
// that replace it.
void VqsPiecePlacer::clear_graph() {
    VisualCompiler* compiler = get_compiler();
    if (!compiler) return;
    if (auto* quillet = get_node_as<Quillet>("Quillet")) quillet->stop();
    for (VqsPiece* piece : compiler->graph_pieces()) {
        if (!piece->top_connection) piece->delete_self(true);
    }
    // Pieces in a circle have no top; whatever is left goes as well.
    for (VqsPiece* piece : compiler->graph_pieces()) piece->delete_self(false);
}

void VqsPiecePlacer::load_document(const GraphDocument& doc) {
    clear_graph();
    add_document(doc, Vector2());
}

// Works in three passes: make the pieces, link them, then put them back in place. The result has
// one entry for each piece of the document, null where none could be made, because `inner` and
// `below` are indices into that same order.
std::vector<VqsPiece*> VqsPiecePlacer::add_document(const GraphDocument& doc, Vector2 offset) {
    std::vector<VqsPiece*> made;
    for (const GraphPiece& g : doc.pieces) {
        const PieceRecord* record = pieces.find_type(g.type);
        VqsPiece* piece = record ? make_piece(*record, g.position + offset) : nullptr;
        made.push_back(piece);
        if (!piece) continue;
        // Presses the "+" until there are enough fields: a piece built with one field and saved
        // with three gets two more. It ends early when the piece has no such button, and the
        // surplus texts are dropped.
        while (piece->line_edits.size() < g.fields.size() && piece->add_extra_field()) {
        }
        for (size_t i = 0; i < g.fields.size() && i < piece->line_edits.size(); ++i) piece->line_edits[i]->set_text(g.fields[i]);
    }
    // Inner chains first, deepest last in the list: a holster grows once its contents hang in it.
    for (size_t i = made.size(); i-- > 0;) {
        const GraphPiece& g = doc.pieces[i];
        if (!made[i]) continue;
        // A negative index means no link. A link to a piece that couldn't be made is left out, so
        // the chain breaks there and the rest still loads.
        if (g.inner >= 0 && made[size_t(g.inner)]) made[size_t(g.inner)]->connect_to({made[i], VqsPiece::Link::INSIDE});
        if (g.below >= 0 && made[size_t(g.below)]) made[size_t(g.below)]->connect_to({made[i], VqsPiece::Link::BELOW});
    }
    // Linking can move pieces, as a holster that grows pushes down what hangs below it, so the
    // saved positions are written again at the end.
    for (size_t i = 0; i < made.size(); ++i) {
        if (made[i]) made[i]->set_position(doc.pieces[i].position + offset);
    }
    return made;
}

// Compares the graph with `current_` and pushes the state before the change. Nothing is recorded
// during a drag, so a whole drag becomes one step. The first call only takes the starting state,
// which is no edit.
void VqsPiecePlacer::record_edits() {
    VisualCompiler* compiler = get_compiler();
    if (!compiler || dragged_) return;
    GraphDocument now = VqsGraphFile::capture(compiler->graph_pieces(), std::string());
    if (!recorded_once_) {
        recorded_once_ = true;
        current_ = std::move(now);
        return;
    }
    if (now == current_) return;
    // Only texts changed: the same pieces at the same places with the same links.
    bool texts_only = now.pieces.size() == current_.pieces.size();
    for (size_t i = 0; texts_only && i < now.pieces.size(); ++i) {
        GraphPiece a = now.pieces[i];
        // With the old texts put into the copy, any difference left must be in type, place or
        // links.
        a.fields = current_.pieces[i].fields;
        texts_only = a == current_.pieces[i];
    }
    // A run of text changes pushes only its first: typing "abc" over three frames stores the state
    // before the "a", and one undo removes all three letters. A pause doesn't end the run, since
    // unchanged frames return above; a change of another kind does.
    if (!(texts_only && typing_)) {
        undo_.push_back(current_);
        if (undo_.size() > UNDO_STEPS) undo_.erase(undo_.begin());
    }
    typing_ = texts_only;
    // After a new edit the undone states no longer follow from the present one.
    redo_.clear();
    current_ = std::move(now);
}

void VqsPiecePlacer::restore(const GraphDocument& doc) {
    // The selected piece is about to be deleted, so the selection has to go first.
    select(nullptr, -1);
    load_document(doc);
    // Taking the document as the current state keeps the next record_edits from seeing the
    // restored graph as a new edit.
    current_ = doc;
    typing_ = false;
}

// Changes since the last frame are recorded first, so they are undone too instead of being lost.
// With states A, B and then C, undo_ holds A and B; one undo moves C to redo_ and brings back B.
bool VqsPiecePlacer::undo() {
    record_edits();
    if (undo_.empty()) return false;
    redo_.push_back(current_);
    GraphDocument doc = std::move(undo_.back());
    undo_.pop_back();
    restore(doc);
    return true;
}

bool VqsPiecePlacer::redo() {
    // A fresh edit found here empties redo_, and the call then gives false.
    record_edits();
    if (redo_.empty()) return false;
    undo_.push_back(current_);
    GraphDocument doc = std::move(redo_.back());
    redo_.pop_back();
    restore(doc);
    return true;
}

// Copies the piece with everything below and inside it. The clipboard is a document and not
// pointers, so it outlives the pieces it came from.
bool VqsPiecePlacer::copy_chain(VqsPiece* first) {
    VisualCompiler* compiler = get_compiler();
    if (!compiler || !first) return false;
    std::vector<VqsPiece*> chain;
    for (VqsPiece* piece : compiler->graph_pieces()) {
        if (first->holds(piece)) chain.push_back(piece);
    }
    // The first piece of the copy is the one copied from, so a paste puts it at the mouse.
    std::stable_partition(chain.begin(), chain.end(), [first](VqsPiece* p) { return p == first; });
    clipboard_ = VqsGraphFile::capture(chain, std::string());
    return true;
}

bool VqsPiecePlacer::paste_chain(Vector2 at) {
    if (clipboard_.pieces.empty()) return false;
    // Shifts all pieces by the same amount. With the first at (40, 30) and the mouse at (100, 100)
    // the offset is (60, 70), and a piece at (40, 60) lands at (100, 130). The copy is linked
    // within itself but not to the graph.
    add_document(clipboard_, at - clipboard_.pieces.front().position);
    return true;
}

// True means the key was used and _input marks it handled; an undo with nothing to undo gives
// false and passes the key on. Repeats from a held key are ignored.
bool VqsPiecePlacer::shortcut(const InputEvent& event) {
    if (!event.is_key() || !event.is_pressed() || event.echo || !event.modifiers.ctrl) return false;
    // A field being typed in keeps its own keys.
    SceneTree* tree = get_tree();
    if (tree && object_cast<LineEdit>(tree->service<GuiRoot>().get_focus_owner())) return false;
    switch (event.keycode) {
        case Key::Z: return event.modifiers.shift ? redo() : undo();
        case Key::Y: return redo();
        case Key::C: return copy_chain(selected_node ? selected_node : piece_under_mouse());
        case Key::V: return paste_chain(graph_mouse());
        default: return false;
    }
}

bool VqsPiecePlacer::program_running() const {
    auto* quillet = get_node_as<Quillet>("Quillet");
    return quillet && quillet->running();
}

void VqsPiecePlacer::stop_pressed() {
    auto* quillet = get_node_as<Quillet>("Quillet");
    if (!quillet || !quillet->running()) return;
    quillet->stop();
    set_status(tr_status("The program was stopped."));
}

// The program runs before show_output, so what it prints in this frame is shown in the same frame.
void VqsPiecePlacer::_process(double /*delta*/) {
    record_edits();
    auto* quillet = get_node_as<Quillet>("Quillet");
    if (quillet && quillet->running()) {
        // Runs the program for one frame's budget only, so a long or endless one doesn't freeze
        // the editor; it goes on from there in the next frame.
        const bool ok = quillet->resume(VisualCompiler::FRAME_BUDGET);
        if (!ok || !quillet->running()) report_run_end(ok);
    }
    show_output();
    // The source panel follows the graph: it is compiled again whenever a piece, a field or
    // a connection changed, or the mouse moved onto another piece.
    VisualCompiler* compiler = get_compiler();
    if (!compiler || !get_node_or_null("UI/Source/Text")) return;
    std::string key;
    for (VqsPiece* piece : compiler->graph_pieces()) {
        key += std::to_string(reinterpret_cast<uintptr_t>(piece)) + ":" +
               std::to_string(reinterpret_cast<uintptr_t>(piece->top_connection)) + ":" +
               std::to_string(reinterpret_cast<uintptr_t>(piece->bottom_connection)) + ":" +
               std::to_string(reinterpret_cast<uintptr_t>(piece->inner_connection));
        // The separators keep neighbouring texts apart, so fields "ab" and "c" give another key
        // than "a" and "bc". Positions are left out, so moving a piece without relinking it does
        // not compile.
        for (LineEdit* field : piece->line_edits) key += "\x1f" + field->get_text();
        key += '\x1e';
    }
    VqsPiece* hovered = piece_under_mouse();
    key += std::to_string(reinterpret_cast<uintptr_t>(hovered));
    if (key == source_key_) return;
    source_key_ = std::move(key);
    refresh_source(hovered);
}

VqsPiece* VqsPiecePlacer::piece_under_mouse() const {
    VisualCompiler* compiler = get_compiler();
    if (!compiler) return nullptr;
    const Vector2 mouse = graph_mouse();
    VqsPiece* found = nullptr;
    // Pieces later in the graph are drawn over earlier ones.
    for (VqsPiece* piece : compiler->graph_pieces()) {
        if (Rect2(piece->get_position(), piece->get_size()).has_point(mouse)) found = piece;
    }
    return found;
}

void VqsPiecePlacer::refresh_source(VqsPiece* hovered) {
    VisualCompiler* compiler = get_compiler();
    auto* panel = object_cast<RichTextLabel>(get_node_or_null("UI/Source/Text"));
    if (!compiler || !panel) return;
    // A preview draws no unique names for good and reports nothing.
    const int id = compiler->id;
    // The error of the last run is put back after the preview, or a half-built graph would replace
    // it.
    const std::string error = compiler->error_flagged;
    const bool had_error = compiler->has_error;
    VqsPiece* flagged = compiler->node_which_flagged;
    compiler->echo_fields = false;
    compiler->compile_only(false);
    compiler->echo_fields = true;
    compiler->id = id;
    const std::string source = compiler->source_code;
    const std::vector<VqsPiece*> owners = compiler->line_pieces;
    compiler->error_flagged = error;
    compiler->has_error = had_error;
    compiler->node_which_flagged = flagged;

    // An opening bracket would start a tag in the panel, so "a[1]" becomes "a[lb]1]"; a tab
    // becomes two spaces.
    auto escape = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == '[') {
                out += "[lb]";
            } else if (c == '\t') {
                out += "  ";
            } else {
                out += c;
            }
        }
        return out;
    };
    std::string markup;
    size_t start = 0;
    int first_lit = -1;
    // Cuts the source at its line ends. For "a\nb\n" start goes 0, 2, 4 and stops at the size, so
    // a final line end gives no empty third line.
    for (size_t i = 0; start < source.size(); ++i) {
        size_t end = source.find('\n', start);
        if (end == std::string::npos) end = source.size();
        const std::string line = std::to_string(i + 1) + " " + escape(source.substr(start, end - start));
        // The owners are counted from 0 while the shown numbers start at 1, and lines beyond the
        // end of the owners' list are never lit.
        const bool lit = hovered && i < owners.size() && owners[i] == hovered;
        // The first lit line decides the scrolling: index 10 puts line index 7 at the top of the
        // panel.
        if (lit && first_lit < 0) first_lit = int(i);
        markup += lit ? "[color=" + std::string(SOURCE_HIGHLIGHT) + "]" + line + "[/color]\n" : line + "\n";
        start = end + 1;
    }
    panel->set_bbcode(markup);
    // The piece's lines are brought into view, a few lines below the top.
    panel->set_scroll(first_lit < 0 ? 0 : (real_t(first_lit) - 3) * panel->get_line_height());
}

// Keeps the last OUTPUT_LINES entries, one for each call, and only marks the panel as out of date;
// show_output draws them.
void VqsPiecePlacer::write_output(std::string_view text, bool error) {
    output_lines_.push_back({std::string(text), error});
    if (output_lines_.size() > size_t(OUTPUT_LINES)) output_lines_.erase(output_lines_.begin());
    output_changed_ = true;
}

void VqsPiecePlacer::show_output() {
    auto* panel = object_cast<RichTextLabel>(get_node_or_null("UI/Output/Text"));
    if (!output_changed_ || !panel) return;
    output_changed_ = false;
    // A program printing many lines a frame lays the panel out once. The view follows the
    // last line while it is at the end; scrolled back with the wheel, it stays where it is.
    const real_t scroll = panel->get_scroll();
    // Measured before the panel is cleared, while its old height is still known. With 500 of
    // content in a panel 200 high, a scroll of 299 or more counts as the end, and 250 is kept.
    const bool at_end = scroll >= panel->get_content_height() - panel->get_size().y - 1;
    panel->clear();
    for (const OutputLine& line : output_lines_) {
        if (line.error) panel->push_color(OUTPUT_ERROR);
        panel->add_text(line.text);
        if (line.error) panel->pop();
        panel->newline();
    }
    panel->set_scroll(at_end ? panel->get_content_height() : scroll);
}

void VqsPiecePlacer::clear_output() {
    output_lines_.clear();
    // Nothing is left to draw, so a pending redraw is dropped too.
    output_changed_ = false;
    if (auto* panel = object_cast<RichTextLabel>(get_node_or_null("UI/Output/Text"))) panel->clear();
}

// The camera is the graph point at the view's origin, so the graph goes the opposite way: camera
// (50, 0) puts it at (-50, 0). The grid is told the same position so both stay in step.
void VqsPiecePlacer::set_camera(Vector2 position) {
    camera_position_ = position;
    if (Control* graph = get_graph()) graph->set_position(-camera_position_);
    if (auto* grid = object_cast<VqsGrid>(get_node_or_null("UI/Grid"))) grid->set_camera_position(camera_position_);
}

void VqsPiecePlacer::scroll_to(VqsPiece* piece) {
    if (!piece) return;
    // The view is the screen left of the side bar; the piece comes to its upper left third.
    const Rect2 view(camera_position_, Vector2(640 - 132 - 200, 360 - 120));
    // The view is 308 by 240. A piece wholly inside it leaves the camera alone; one that is cut
    // off, or larger than the view, moves it.
    if (view.encloses(Rect2(piece->get_position(), piece->get_size()))) return;
    set_camera(piece->get_position() - Vector2(60, 60));
}

// Without a piece only the message is shown. The tint stays until the piece is selected or the
// graph is saved.
void VqsPiecePlacer::show_failure(VqsPiece* piece, const std::string& message) {
    std::string text = message;
    if (piece) {
        piece->set_modulate(Color(1, 0.4f, 0.4f, 1));
        text += " (" + tr_status("in the piece") + " " + piece->json_data.display_name + ")";
        scroll_to(piece);
    }
    set_status(text);
    write_output(text, true);
}

void VqsPiecePlacer::report_run_end(bool ok) {
    if (ok) {
        set_status(tr_status("The program ran."));
        return;
    }
    VisualCompiler* compiler = get_compiler();
    auto* quillet = get_node_as<Quillet>("Quillet");
    // The interpreter's current line is traced back to the piece that wrote it; when no piece is
    // found, the message goes out without one.
    VqsPiece* piece = compiler && quillet ? compiler->piece_at_line(quillet->current_line()) : nullptr;
    show_failure(piece, tr_status("The program stopped at an error:") + " " + (quillet ? quillet->last_error() : ""));
}

// An earlier program is stopped before compiling. A program still running after this call is
// carried on by _process, which also reports its end; one that finishes or fails at once is
// reported here.
void VqsPiecePlacer::run_pressed() {
    VisualCompiler* compiler = get_compiler();
    if (!compiler) return;
    if (auto* quillet = get_node_as<Quillet>("Quillet")) quillet->stop();
    switch (compiler->compile(true, true)) {
        // Without a start piece there is nothing to run and nothing to say.
        case VisualCompiler::Outcome::NO_START: set_status(""); break;
        case VisualCompiler::Outcome::FIELD_ERROR:
            show_failure(compiler->node_which_flagged, compiler->error_flagged);
            break;
        case VisualCompiler::Outcome::NOT_RUN:
            set_status(tr_status("No Quillet interpreter is installed; the program was not run."));
            break;
        case VisualCompiler::Outcome::FAILED: report_run_end(false); break;
        case VisualCompiler::Outcome::RUNNING: set_status(tr_status("The program is running.")); break;
        case VisualCompiler::Outcome::RAN: report_run_end(true); break;
    }
}

}  // namespace pello
