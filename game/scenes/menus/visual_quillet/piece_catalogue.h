#pragma once
// PieceCatalogue: the visual script editor's pieces, read from a JSON list of records.
//
// Each record needs the text keys "display-name", "segments", "display" ("holster", "normal"
// or "begin"), "category" ("Flow", "Maths", "Objects", "Advanced", or "Level": what a level's
// script may do) and "type". A record
// that is not an object, misses a key, has a key that is not text or names an unknown shape
// or category is skipped with an error naming the file and the record's index; the rest of
// the file is still read. A file that cannot be read or is not a list yields no pieces.

#include <string>
#include <string_view>
#include <vector>

namespace pello {

struct PieceRecord {
    std::string display_name;
    std::string segments;
    std::string display;
    std::string category;
    std::string type;
};

class PieceCatalogue {
public:
    static constexpr const char* CATEGORIES[] = {"Flow", "Maths", "Objects", "Advanced", "Level"};

    // Replaces the pieces by those of `path`; false when the file itself could not be used.
    bool load(std::string_view path);
    // Reads catalogue text; `source` names it in messages.
    bool parse(std::string_view text, std::string_view source);

    // Records whose display name begins with `prefix`, ignoring case, in catalogue order.
    std::vector<const PieceRecord*> starting_with(std::string_view prefix) const;
    const PieceRecord* find_type(std::string_view type) const;

    std::vector<PieceRecord> pieces;
    std::vector<std::string> errors;

private:
    void error(std::string message);
};

}  // namespace pello
