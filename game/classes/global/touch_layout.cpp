/*
 * Splits a layout string at "@", then "#", then "/", and turns each cell that is not a gap into
 * one entry of a flat button list. The pieces are views into the caller's text; a button copies
 * its picture id and action names into strings of its own, so the finished layout does not need
 * that text. The first bad cell ends the parse and drops the buttons gathered so far.
 */
#include "game/classes/global/touch_layout.h"

#include "game/classes/global/touch_button.h"

namespace pello {

namespace {

// n separators give n + 1 parts, empty ones included: "a//b" gives "a", "" and "b", and an empty
// text gives one empty part. The parser relies on this to notice empty cells and empty action
// names.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace

std::optional<TouchLayout> TouchLayout::parse(std::string_view text, std::string_view source, std::string* error) {
    auto fail = [&](const std::string& place, const std::string& what) -> std::optional<TouchLayout> {
        if (error) *error = std::string(source) + ": " + place + what;
        return std::nullopt;
    };
    const std::vector<std::string_view> corners = split(text, '@');
    if (int(corners.size()) > MAX_CORNERS) {
        return fail("", std::to_string(corners.size()) + " corners, at most " + std::to_string(MAX_CORNERS));
    }
    TouchLayout layout;
    // Counts corners as written, so a corner holding only gaps is included although it adds no
    // button.
    layout.corner_count = int(corners.size());
    for (int c = 0; c < int(corners.size()); ++c) {
        const std::vector<std::string_view> rows = split(corners[size_t(c)], '#');
        for (int r = 0; r < int(rows.size()); ++r) {
            const std::vector<std::string_view> cells = split(rows[size_t(r)], '/');
            for (int n = 0; n < int(cells.size()); ++n) {
                const std::string place = "corner " + std::to_string(c) + ", row " + std::to_string(r) + ", cell " +
                                          std::to_string(n) + ": ";
                const std::string_view cell = cells[size_t(n)];
                // A gap makes no button but still uses up its index: "a:x/_/b:y" gives cells 0 and
                // 2, both with row_length 3.
                if (cell == "_") continue;
                if (cell.empty()) return fail(place, "empty cell (use \"_\" for a gap)");
                // Only the first ":" divides the cell; a later one stays part of an action name.
                const size_t colon = cell.find(':');
                if (colon == std::string_view::npos) {
                    return fail(place, "\"" + std::string(cell) + "\" has no \":\" between picture and actions");
                }
                Button button;
                button.corner = c;
                button.row = r;
                button.cell = n;
                button.row_length = int(cells.size());
                button.id = std::string(cell.substr(0, colon));
                if (TouchButton::id_index(button.id) < 0) {
                    return fail(place, "unknown picture \"" + button.id + "\"");
                }
                // "a:" splits into one empty action and is refused, so every button in a finished
                // layout has at least one action.
                for (std::string_view action : split(cell.substr(colon + 1), ',')) {
                    if (action.empty()) return fail(place, "empty action name in \"" + std::string(cell) + "\"");
                    button.actions.emplace_back(action);
                }
                layout.buttons.push_back(std::move(button));
            }
        }
    }
    return layout;
}

}  // namespace pello
