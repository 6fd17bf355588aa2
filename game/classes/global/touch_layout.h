#pragma once
// TouchLayout: a touch-button layout string, parsed.
//
//   corners  "@"-separated, up to four; corner n goes to the anchor anchor_order[n]
//   rows     "#"-separated; row 0 runs along the anchor's screen edge
//   cells    "/"-separated; cell 0 sits at the anchor's side edge
//   cell     "_" for an empty place, or  picture-id ":" action ("," action)*
//
// Parsing is all-or-nothing: a bad string gives no layout and one message that names the
// source and the place (corner, row and cell, counted from 0), so a typo in a layout never
// shows half a set of buttons.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pello {

class TouchLayout {
public:
    static constexpr int MAX_CORNERS = 4;

    struct Button {
        int corner = 0;
        int row = 0;
        // Place in the row as written, and the row's cell count (right-hand anchors reverse it).
        int cell = 0;
        int row_length = 0;
        std::string id;
        std::vector<std::string> actions;
    };

    // Null on a bad string, with `error` set to "<source>: corner C, row R, cell N: <what>".
    static std::optional<TouchLayout> parse(std::string_view text, std::string_view source,
                                            std::string* error = nullptr);

    int corner_count = 0;
    std::vector<Button> buttons;
};

}  // namespace pello
