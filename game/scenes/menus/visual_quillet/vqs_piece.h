#pragma once
// VqsPiece: one block of the visual script editor's graph.
//
// A piece shows its catalogue record's line of words and input fields. It hangs from
// `top_connection` (the piece above, or the holster it sits in), may have a piece below
// (`bottom_connection`) and, for a holster, a first piece of an inner chain
// (`inner_connection`). Connections are plain pointers kept symmetric by connect_to,
// detach and delete_self; every piece belongs to the editor's graph, which owns them.
//
// Anchors (top and inner from the top-left corner, bottom from the bottom-left) decide
// where pieces snap: a piece's top anchor meets another's bottom or inner anchor. A holster's
// height is its own `holster_size_y` plus its inner chain's heights; when it changes, the
// pieces below follow, and the change travels up through the holsters that hold it.
//
// Fields are read for the compiler through get_input_text, which checks them by type and
// reports a failed check to the compiler (the text is returned anyway).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/control.h"
#include "game/scenes/menus/visual_quillet/piece_catalogue.h"

namespace pello {

class Button;
class Font;
class LineEdit;
class VisualCompiler;
class VqsPiecePlacer;

class VqsPiece : public Control {
    PELLO_CLASS(VqsPiece, Control)
public:
    static constexpr const char* FONT = "res://fonts/bylight/bylight.font";
    // Two anchors meet when they are at most this far apart (squared: 900).
    static constexpr real_t SNAP_DISTANCE = 30;
    static constexpr real_t HOLSTER_EXTRA = 30;
    enum class Link { NONE, BELOW, INSIDE };
    struct Snap {
        VqsPiece* other = nullptr;
        Link link = Link::NONE;
    };

    VqsPiece();
    static void bind(ClassBinder<VqsPiece>& b);

    PieceRecord json_data;
    std::vector<LineEdit*> line_edits;
    VqsPiece* top_connection = nullptr;
    VqsPiece* inner_connection = nullptr;
    VqsPiece* bottom_connection = nullptr;
    bool being_dragged = false;
    Vector2 drag_offset;
    bool creation_drag = false;
    real_t holster_size_y = 0;
    // A piece written into a scene names its catalogue type; the editor builds it at start.
    std::string catalogue_type;
    std::vector<std::string> field_texts;
    // The compiler a failed field check reports to; the editor sets it.
    VisualCompiler* compiler = nullptr;

    bool is_holster() const { return json_data.display == "holster"; }
    bool is_begin() const { return json_data.display == "begin"; }

    void setup(const PieceRecord& data);
    // The field's type ("expression", "label", "[x|y]", ...), or "" beyond the fields.
    std::string field_type(int idx) const;
    // Field idx checked by its type; with `checked` false the text is taken as it stands.
    std::string get_input_text(int idx, bool checked = true);
    bool validate_varname(const std::string& word, bool should_flag);
    static bool is_varname(std::string_view word);
    static bool is_real_number(std::string_view word);

    // "top_connection", "inner_connection" or "bottom_connection", in graph coordinates;
    // `ok` false when this shape has no such anchor.
    Vector2 get_anchor_position(std::string_view type, bool* ok = nullptr) const;
    bool has_top_anchor() const { return !is_begin(); }

    void set_top_connection(VqsPiece* conn);
    void update_to_fit_pieces();
    // Moves this piece to `position` and everything hanging from it by the same distance.
    void move_piece(Vector2 position);
    void move_by(Vector2 delta);
    // Moves onto the nearest free anchor in reach and tells which (nothing moves without one).
    Snap snap_to_others();
    // Makes the connection a snap reported.
    void connect_to(const Snap& snap);
    // Clears the connection to the piece above or the holster holding this one.
    void detach();
    // Frees the piece below (or inside) and moves it with its chain by (8, 8).
    void disconnect_below();
    void disconnect_inner();
    // Without `recursive` the pieces below and inside stay where they are, free.
    void delete_self(bool recursive);
    // A new piece of the same record with this one's texts in its first fields.
    VqsPiece* clone();
    void dropdown_pressed(int index, const std::string& text);
    void add_input_field_on_press(Button* button, const std::string& field_text);
    // Adds a field as the piece's "+" button does; false when it has none.
    bool add_extra_field();
    // True when `piece` is this piece or hangs from it.
    bool holds(const VqsPiece* piece) const;
    std::string describe() const;

protected:
    void _draw() override;
    void _gui_input(InputEvent& event) override;

private:
    VqsPiecePlacer* placer() const;
    LineEdit* make_field(const std::string& type, Vector2 pos);
    void flag(const std::string& message);
    void field_entered(LineEdit* field);
    std::shared_ptr<Font> font_;
    std::vector<std::string> field_types_;
    Button* plus_button_ = nullptr;
    std::string plus_type_;
    real_t own_width_ = 0;
};

}  // namespace pello
