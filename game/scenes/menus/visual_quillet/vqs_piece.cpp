/*
 * Builds a piece's words and fields from its catalogue record, keeps the links between pieces, and
 * hands checked field texts to the compiler. Links form a tree: top_connection leads up,
 * bottom_connection and inner_connection lead down, and connect_to and detach change both ends
 * together. snap_to_others moves a piece to a free anchor and names the holder, but only
 * connect_to links them; the holsters above then resize through update_to_fit_pieces. setup comes
 * first, since it makes the fields and sizes the rest relies on. Selection and menus go through
 * the placer, which is the current scene.
 */
#include "game/scenes/menus/visual_quillet/vqs_piece.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <sstream>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/ui/button.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "game/scenes/menus/visual_quillet/visual_compiler.h"
#include "game/scenes/menus/visual_quillet/vqs_piece_placer.h"

namespace pello {

namespace {

// Words of a choice field "[a|b|c]"; empty when the type is not a choice.
std::vector<std::string> choice_words(const std::string& type) {
    // "[a|b]" gives "a" and "b". The loop stores a word before it looks for the end, so "[]" gives
    // one empty word and still counts as a choice.
    std::vector<std::string> words;
    if (type.size() < 2 || type.front() != '[' || type.back() != ']') return words;
    std::string inner = type.substr(1, type.size() - 2);
    size_t start = 0;
    while (true) {
        size_t bar = inner.find('|', start);
        words.push_back(inner.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return words;
}

// Category colours of the pieces' panels, from the palette's blues, greens and greys.
Color panel_color(const std::string& category) {
    if (category == "Flow") return Color(0.85f, 0.62f, 0.25f, 1);
    if (category == "Maths") return Color(0.33f, 0.62f, 0.42f, 1);
    if (category == "Objects") return Color(0.35f, 0.5f, 0.8f, 1);
    // Any other category gets this colour.
    return Color(0.55f, 0.45f, 0.65f, 1);
}

// The gap at each side of a piece's line (the piece is 20 pixels wider than its words).
constexpr real_t SIDE = 10;
// A field sits this far down; a holster's bottom bar is this high.
constexpr real_t FIELD_Y = 4;
constexpr real_t BOTTOM_BAR = 12;
// Room between neighbouring words and fields, so a label never touches a field's frame.
constexpr real_t WORD_GAP = 4;

}  // namespace

VqsPiece::VqsPiece() {
    set_mouse_filter(MOUSE_FILTER_STOP);
    set_anchors_preset(PRESET_TOP_LEFT);
}

void VqsPiece::bind(ClassBinder<VqsPiece>& b) {
    // The wrappers narrow two methods for scripts: get_input_text runs with its default checking,
    // and snap_to_others drops its result, so a script call moves the piece without linking it.
    b.field("catalogue_type", &VqsPiece::catalogue_type)
        .field("field_texts", &VqsPiece::field_texts)
        .field("holster_size_y", &VqsPiece::holster_size_y)
        .field("being_dragged", &VqsPiece::being_dragged)
        .field("creation_drag", &VqsPiece::creation_drag)
        .method("get_input_text", [](VqsPiece& p, int idx) { return p.get_input_text(idx); })
        .method("update_to_fit_pieces", &VqsPiece::update_to_fit_pieces)
        .method("snap_to_others", [](VqsPiece& p) { p.snap_to_others(); })
        .method("delete_self", &VqsPiece::delete_self)
        .method("dropdown_pressed", &VqsPiece::dropdown_pressed);
}

// Null outside a tree or when the current scene is of another type; callers then skip the placer's
// part.
VqsPiecePlacer* VqsPiece::placer() const {
    SceneTree* tree = get_tree();
    return tree ? object_cast<VqsPiecePlacer>(tree->get_current_scene()) : nullptr;
}

// Lays out data.segments from left to right, split at white space: "$+type" makes a "+" button,
// "$type" a field, and any other word a label. Call it once per piece, as nothing here removes
// earlier words. Without the font it returns early, with the record stored but no fields and no
// size set.
void VqsPiece::setup(const PieceRecord& data) {
    json_data = data;
    // A piece already in the tree (written in a scene) keeps the name it was given there.
    if (!is_inside_tree()) set_name(data.display_name.empty() ? std::string("Piece") : data.display_name);
    std::string error;
    font_ = ResourceCache::get().load_as<Font>(FONT, &error);
    if (!font_) {
        log_error("VqsPiece::setup: " + error);
        return;
    }
    add_theme_font_override("font", font_);
    const real_t font_h = real_t(font_->get_height());
    real_t x = SIDE;
    std::istringstream words(data.segments);
    std::string word;
    while (words >> word) {
        // Tested before the plain "$" case, which would otherwise take "$+type" as a field of type
        // "+type".
        if (word.rfind("$+", 0) == 0) {
            auto button = std::make_unique<Button>("+");
            button->set_focus_mode(FOCUS_NONE);
            const std::string type = word.substr(2);
            Button* raw = add_child(std::move(button));
            raw->set_position(Vector2(x, FIELD_Y - 2));
            raw->connect("pressed", this, [this, raw, type](const Array&) { add_input_field_on_press(raw, type); });
            plus_button_ = raw;
            plus_type_ = type;
            x += raw->get_combined_minimum_size().x + WORD_GAP;
        } else if (word.rfind('$', 0) == 0) {
            LineEdit* field = make_field(word.substr(1), Vector2(x, FIELD_Y));
            x += field->get_size().x + WORD_GAP;
        } else {
            auto label = std::make_unique<Label>();
            label->set_text(word);
            // The width below is measured on the word as written, so a translated text might not
            // fit it.
            label->set_auto_translate(false);
            label->set_mouse_filter(MOUSE_FILTER_IGNORE);
            const real_t w = font_->get_string_size(word).x;
            Label* raw = add_child(std::move(label));
            raw->set_valign(Label::VALIGN_CENTER);
            raw->set_rect(Rect2(x, FIELD_Y, w, font_h + 8));
            x += w + WORD_GAP;
        }
    }
    // x has run one gap past the last word. With words 30 and 40 wide, x goes 10, 44, 88, so
    // own_width_ is 88 - 10 - 4 = 74 and the piece is 94 wide.
    own_width_ = x - SIDE - WORD_GAP;
    real_t height = font_h + 15;
    if (is_holster()) {
        height += HOLSTER_EXTRA;
        // Height of the holster while empty: update_to_fit_pieces adds the inner pieces to it, and
        // _draw works out the head from it.
        holster_size_y = height;
    }
    set_size(Vector2(own_width_ + 2 * SIDE, height));
    update();
}

// Appends to line_edits and field_types_ together; the two must stay the same length, because a
// field's index is used in both.
LineEdit* VqsPiece::make_field(const std::string& type, Vector2 pos) {
    auto field = std::make_unique<LineEdit>();
    // Named by place, so tests and tools find a piece's fields: "Field0", "Field1", ...
    field->set_name("Field" + std::to_string(line_edits.size()));
    field->placeholder_text = type;
    field->set_focus_mode(FOCUS_ALL);
    if (font_) field->add_theme_font_override("font", font_);
    const real_t hint = font_ ? font_->get_string_size(type).x : 40;
    LineEdit* raw = add_child(std::move(field));
    // Never narrower than a few characters, so a short hint still leaves room to type.
    const real_t width = std::max<real_t>(hint - 8, 24) + 8;
    raw->set_rect(Rect2(pos, Vector2(width, raw->get_combined_minimum_size().y)));
    line_edits.push_back(raw);
    field_types_.push_back(type);
    raw->connect("focus_entered", this, [this, raw](const Array&) {
        for (size_t i = 0; i < line_edits.size(); ++i) {
            if (line_edits[i] == raw) {
                if (VqsPiecePlacer* p = placer()) p->select(this, int(i));
            }
        }
    });
    raw->connect("text_entered", this, [this, raw](const Array&) { field_entered(raw); });
    return raw;
}

// Enter moves the focus to the next field. After the last one the placer is given an insertion
// place instead: -2 for inside a holster, -1 for below, the same numbers dropdown_pressed uses.
void VqsPiece::field_entered(LineEdit* field) {
    VqsPiecePlacer* p = placer();
    if (!p) return;
    for (size_t i = 0; i < line_edits.size(); ++i) {
        if (line_edits[i] != field) continue;
        if (i + 1 < line_edits.size()) {
            line_edits[i + 1]->grab_focus();
        } else {
            field->release_focus();
            p->select(this, is_holster() ? -2 : -1);
        }
        return;
    }
}

// Does what a press on the "+" button does. If the record has several, this uses the last one,
// since setup overwrites plus_button_ each time. False means there is none.
bool VqsPiece::add_extra_field() {
    if (!plus_button_) return false;
    add_input_field_on_press(plus_button_, plus_type_);
    return true;
}

// The new field takes the button's place, and the button and everything to its right move over.
// With the button at x 100 and a field 40 wide, the field lands at 100 and the button at 140. The
// field gets the next free index even when other fields stand to the right of the button.
void VqsPiece::add_input_field_on_press(Button* button, const std::string& field_text) {
    const Vector2 at = button->get_position();
    LineEdit* field = make_field(field_text, at);
    const real_t width = field->get_size().x;
    for (Node* n : get_children()) {
        auto* c = object_cast<Control>(n);
        // The field is left out because it already sits at at.x and would be pushed along with the
        // rest.
        if (c && c != field && c->get_position().x >= at.x) c->set_position(c->get_position() + Vector2(width, 0));
    }
    own_width_ += width;
    set_size(get_size() + Vector2(width, 0));
    update();
}

std::string VqsPiece::field_type(int idx) const {
    if (idx < 0 || idx >= int(field_types_.size())) return {};
    return field_types_[size_t(idx)];
}

// Digits are refused: "speed_x" and "hello.S" pass, "x1" does not. An empty word passes, but
// get_input_text returns on empty text before asking.
bool VqsPiece::is_varname(std::string_view word) {
    for (char c : word) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && c != '_' && c != '.') return false;
    }
    return true;
}

bool VqsPiece::is_real_number(std::string_view word) {
    if (word.empty()) return false;
    double value = 0;
    const char* end = word.data() + word.size();
    // The whole word must be used up, so "-1.5" and "1e3" pass while "1x" and "+1" fail.
    // from_chars ignores the locale, so the decimal sign is always a dot.
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Without a compiler the message is dropped.
void VqsPiece::flag(const std::string& message) {
    if (compiler) compiler->flag(message, this);
}

bool VqsPiece::validate_varname(const std::string& word, bool should_flag) {
    const bool ok = is_varname(word);
    if (!ok && should_flag) flag(word + " is not a valid variable name! At " + json_data.display_name);
    return ok;
}

// A failed check does not change what is returned; it is reported only through flag, so the caller
// must look at the compiler's error. An index out of range goes to the terminal and returns an
// empty text without flagging.
std::string VqsPiece::get_input_text(int idx, bool checked) {
    if (idx < 0 || idx >= int(line_edits.size())) {
        std::cerr << get_name() << " does not have index " << idx << ".\n";
        return {};
    }
    const std::string text = line_edits[size_t(idx)]->get_text();
    if (!compiler || compiler->echo_fields) std::cout << ">>> " << text << "\n";
    if (!checked) return text;
    const std::string& type = field_types_[size_t(idx)];
    const std::vector<std::string> choices = choice_words(type);
    const bool constant = type == "function_name" || !choices.empty();
    // Function names and choices are handed over as constants, so "jump" becomes "jump.S". The
    // checks below use `text`, because the suffixed form would match no choice.
    const std::string handed = constant ? text + ".S" : text;
    if (text.empty()) {
        flag("Input field is empty for " + json_data.display_name);
        return handed;
    }
    if (type == "function_name" || type == "label") {
        validate_varname(text, true);
    } else if (type == "single") {
        if (!is_real_number(text) && !is_varname(text)) {
            flag("Input field type 'single' is not a number nor variable. At " + json_data.display_name);
        }
    } else if (!choices.empty()) {
        if (std::find(choices.begin(), choices.end(), text) == choices.end()) {
            flag(text + " is not a valid input! At " + json_data.display_name);
        }
    }
    return handed;
}

// Linked pieces have matching anchors. A piece at y 30 and 22 high has its bottom anchor at 51, so
// the next piece sits at y 47 with the same x; a piece inside a holster sits 19 right and 21 down
// from it. An unknown type, or an anchor this piece lacks, sets `ok` to false and returns the
// plain position.
Vector2 VqsPiece::get_anchor_position(std::string_view type, bool* ok) const {
    if (ok) *ok = true;
    const Vector2 pos = get_position();
    if (type == "top_connection" && has_top_anchor()) return pos + Vector2(30, 4);
    if (type == "inner_connection" && is_holster()) return pos + Vector2(49, 25);
    if (type == "bottom_connection") return pos + Vector2(0, get_size().y) + Vector2(30, -1);
    if (ok) *ok = false;
    return pos;
}

// Sets the upward link only; the holder's own link must be changed beforehand, as connect_to and
// detach do, because the refit reads it. The former holder's chain is refitted only when `conn` is
// null, so detach before linking elsewhere.
void VqsPiece::set_top_connection(VqsPiece* conn) {
    VqsPiece* old = top_connection;
    top_connection = conn;
    // Going upward refits inner holsters before the outer ones that add up their heights.
    for (VqsPiece* p = conn ? conn : old; p; p = p->top_connection) p->update_to_fit_pieces();
}

// Height is the empty height plus the inner chain: 60 with two pieces of 22 inside gives 104. The
// pieces below move by the difference, so they stay on the bottom anchor.
void VqsPiece::update_to_fit_pieces() {
    if (!is_holster()) return;
    real_t height = holster_size_y;
    for (VqsPiece* p = inner_connection; p; p = p->bottom_connection) height += p->get_size().y;
    const real_t change = height - get_size().y;
    if (change == 0) return;
    set_size(Vector2(get_size().x, height));
    if (bottom_connection) bottom_connection->move_by(Vector2(0, change));
    update();
}

void VqsPiece::move_piece(Vector2 position) { move_by(position - get_position()); }

// Takes along everything that hangs below or inside, at any depth, but not the holder above.
void VqsPiece::move_by(Vector2 delta) {
    set_position(get_position() + delta);
    if (bottom_connection) bottom_connection->move_by(delta);
    if (inner_connection) inner_connection->move_by(delta);
}

// A piece counts as holding itself, which also keeps snap_to_others from picking the piece being
// placed.
bool VqsPiece::holds(const VqsPiece* piece) const {
    if (piece == this) return true;
    return (bottom_connection && bottom_connection->holds(piece)) || (inner_connection && inner_connection->holds(piece));
}

// Takes the first free anchor within reach in child order, not the nearest, and tries below before
// inside. The piece moves with all it holds until the anchors meet; the links stay unchanged until
// connect_to gets the result.
VqsPiece::Snap VqsPiece::snap_to_others() {
    Node* graph = get_parent();
    if (!graph || !has_top_anchor()) return {};
    const Vector2 top = get_anchor_position("top_connection");
    const real_t reach = SNAP_DISTANCE * SNAP_DISTANCE;
    for (Node* n : graph->get_children()) {
        auto* other = object_cast<VqsPiece>(n);
        // Pieces hanging from this one travel with it and cannot hold it.
        if (!other || other->is_queued_for_deletion() || holds(other)) continue;
        const Vector2 bottom = other->get_anchor_position("bottom_connection");
        if ((bottom - top).length_squared() <= reach && !other->bottom_connection) {
            move_by(bottom - top);
            return {other, Link::BELOW};
        }
        if (!other->is_holster()) continue;
        const Vector2 inner = other->get_anchor_position("inner_connection");
        if ((inner - top).length_squared() <= reach && !other->inner_connection) {
            move_by(inner - top);
            return {other, Link::INSIDE};
        }
    }
    return {};
}

// The holder's link is set first, so that the refit in set_top_connection counts this piece.
// Whatever was in that slot is overwritten without being detached, so the slot must be empty, as
// it is in what snap_to_others returns.
void VqsPiece::connect_to(const Snap& snap) {
    if (!snap.other || snap.link == Link::NONE) return;
    if (snap.link == Link::BELOW) {
        snap.other->bottom_connection = this;
    } else {
        snap.other->inner_connection = this;
    }
    set_top_connection(snap.other);
}

// Pieces hanging from this one stay with it, and its position does not change. Clearing the
// holder's link before the refit lets the holsters above shrink.
void VqsPiece::detach() {
    if (!top_connection) return;
    if (top_connection->bottom_connection == this) top_connection->bottom_connection = nullptr;
    if (top_connection->inner_connection == this) top_connection->inner_connection = nullptr;
    set_top_connection(nullptr);
}

void VqsPiece::disconnect_below() {
    // Kept in a local because detach clears bottom_connection.
    VqsPiece* below = bottom_connection;
    if (!below) return;
    below->detach();
    below->move_by(Vector2(8, 8));
}

void VqsPiece::disconnect_inner() {
    VqsPiece* inside = inner_connection;
    if (!inside) return;
    inside->detach();
    inside->move_by(Vector2(8, 8));
}

// With `recursive`, all that hangs from the piece goes too. Otherwise those pieces stay where they
// are as loose chains and are not joined to the holder above: deleting B from A, B, C leaves A and
// C apart.
void VqsPiece::delete_self(bool recursive) {
    if (VqsPiecePlacer* p = placer()) p->forget(this);
    if (recursive) {
        if (bottom_connection) bottom_connection->delete_self(true);
        if (inner_connection) inner_connection->delete_self(true);
    } else {
        if (bottom_connection) bottom_connection->top_connection = nullptr;
        if (inner_connection) inner_connection->top_connection = nullptr;
    }
    bottom_connection = nullptr;
    inner_connection = nullptr;
    detach();
    if (compiler) {
        if (compiler->node_which_flagged == this) compiler->node_which_flagged = nullptr;
        // Entries become null instead of being erased, so the other lines of source_code keep
        // their numbers.
        std::replace(compiler->line_pieces.begin(), compiler->line_pieces.end(), this, static_cast<VqsPiece*>(nullptr));
    }
    // The piece remains a child of the graph until it is freed, hence the queued-for-deletion test
    // in snap_to_others.
    queue_free();
}

// Copies the record and the texts but no links. The loop stops at the shorter list, so texts of
// fields the copy lacks are left behind.
VqsPiece* VqsPiece::clone() {
    VqsPiecePlacer* p = placer();
    if (!p) return nullptr;
    VqsPiece* copy = p->drag_begin(json_data);
    if (!copy) return nullptr;
    for (size_t i = 0; i < copy->line_edits.size() && i < line_edits.size(); ++i) {
        copy->line_edits[i]->set_text(line_edits[i]->get_text());
    }
    return copy;
}

// Choices are matched by their text, so a renamed menu entry must be renamed here as well; an
// unknown text does nothing.
void VqsPiece::dropdown_pressed(int /*index*/, const std::string& text) {
    VqsPiecePlacer* p = placer();
    if (text == "Duplicate") {
        clone();
    } else if (text == "Delete") {
        delete_self(false);
    } else if (text == "Delete all") {
        delete_self(true);
    } else if (text == "Disconnect below") {
        disconnect_below();
    } else if (text == "Disconnect inner") {
        disconnect_inner();
    } else if (text == "Insert below") {
        if (p) p->select(this, -1);
    } else if (text == "Insert inner") {
        if (p) p->select(this, -2);
    }
}

std::string VqsPiece::describe() const {
    const Vector2 pos = get_position();
    return json_data.display_name + " (" + json_data.category + "/" + json_data.type + ") at (" +
           std::to_string(int(pos.x)) + ", " + std::to_string(int(pos.y)) + ")";
}

void VqsPiece::_draw() {
    const Vector2 size = get_size();
    const Color fill = panel_color(json_data.category);
    const Color edge(fill.r * 0.6f, fill.g * 0.6f, fill.b * 0.6f, 1);
    if (is_holster()) {
        // The head keeps the height of a plain piece however tall the holster grows. With the side
        // bar and the half-width bottom bar it frames the inner pieces.
        const real_t head = holster_size_y - HOLSTER_EXTRA;
        draw_rect(Rect2(0, 0, size.x, head), fill);
        draw_rect(Rect2(0, 0, 20, size.y), fill);
        draw_rect(Rect2(0, size.y - BOTTOM_BAR, size.x * 0.5f, BOTTOM_BAR), fill);
        draw_rect(Rect2(0, 0, size.x, head), edge, false);
        draw_rect(Rect2(0, size.y - BOTTOM_BAR, size.x * 0.5f, BOTTOM_BAR), edge, false);
    } else {
        draw_rect(Rect2(Vector2(), size), fill);
        draw_rect(Rect2(Vector2(), size), edge, false);
    }
    // The notch under the bottom anchor shows where the next piece hangs.
    draw_rect(Rect2(24, size.y - 2, 12, 2), edge);
}

// Only presses count; releases return early. accept_event marks a press as used once the placer
// has been told.
void VqsPiece::_gui_input(InputEvent& event) {
    SceneTree* tree = get_tree();
    VqsPiecePlacer* p = placer();
    if (!tree || !p || !event.is_pressed()) return;
    const InputMap& map = tree->get_input().get_input_map();
    if (map.event_is_action(event, "ld_place")) {
        p->piece_pressed(this);
        accept_event();
    } else if (map.event_is_action(event, "ld_alt_click")) {
        p->open_context_menu(this);
        accept_event();
    }
}

}  // namespace pello
