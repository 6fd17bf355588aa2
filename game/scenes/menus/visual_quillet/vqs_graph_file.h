#pragma once
// VqsGraphFile: a visual script saved as a file, or held in a level's script property.
//
// The document is JSON:
//
//   {"format": "pello-script-graph", "version": 1,
//    "pieces": [{"type": "start", "position": [40, 30], "fields": [], "below": 1},
//               {"type": "print", "position": [40, 47], "fields": ["hello.S"]}],
//    "quillet": "print hello.S\n"}
//
// "pieces" lists the pieces in graph order (the order that decides which functions come
// first and which start piece runs). "type" is a piece type of the catalogue; "position" is
// the piece's top-left corner in the graph; "fields" the texts of its input fields, in order
// (more than the piece's own fields adds fields through its "+" button); "below" and
// "inner" are indices in "pieces" of the piece hung below it and of the first piece inside
// it (a holster), left out when there is none. "quillet" is the program compiled when the
// file was written: what a level runs, so a level needs no editor to play its scripts. A
// later version may add keys; this reader ignores keys it does not know.
//
// Reading checks everything before anything is used: a bad file is refused whole with one
// line naming the file and the place ("pieces[2].below: ..."), so nothing already in the
// editor is lost. Files are written atomically.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector2.h"

namespace pello {

class PieceCatalogue;
class VqsPiece;

struct GraphPiece {
    std::string type;
    Vector2 position;
    std::vector<std::string> fields;
    int below = -1;
    int inner = -1;
    bool operator==(const GraphPiece&) const = default;
};

struct GraphDocument {
    std::vector<GraphPiece> pieces;
    std::string quillet;
    bool operator==(const GraphDocument&) const = default;
};

class VqsGraphFile {
public:
    static constexpr const char* FORMAT = "pello-script-graph";
    static constexpr int VERSION = 1;
    static constexpr const char* FOLDER = "user://scripts/";
    static constexpr const char* EXTENSION = ".json";

    static std::string to_text(const GraphDocument& doc);
    // The same document on one line, as a level keeps it in a text property.
    static std::string to_line(const GraphDocument& doc);
    // With a catalogue, piece types and holster links are checked against it as well.
    static std::optional<GraphDocument> parse(std::string_view text, std::string_view source,
                                              const PieceCatalogue* catalogue, std::string* error);
    static bool save(std::string_view path, const GraphDocument& doc, std::string* error);
    static std::optional<GraphDocument> load(std::string_view path, const PieceCatalogue* catalogue,
                                             std::string* error);

    // The document of these pieces (graph order), with their connections and `quillet`.
    static GraphDocument capture(const std::vector<VqsPiece*>& pieces, std::string quillet);
};

}  // namespace pello
