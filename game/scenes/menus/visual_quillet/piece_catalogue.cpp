/*
 * Turns JSON text into piece records and answers lookups over them. load reads the file and hands
 * its text to parse, which drops the previous pieces and errors, checks each record by itself and
 * keeps those that pass. Failures go both to the log and to the errors list. The lookups return
 * pointers into the pieces vector, so they go stale when that vector next changes.
 */
#include "game/scenes/menus/visual_quillet/piece_catalogue.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/io/file_access.h"
#include "engine/io/json.h"

namespace pello {

namespace {

bool one_of(const std::string& s, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return s == w; });
}

}  // namespace

void PieceCatalogue::error(std::string message) {
    log_error(message);
    errors.push_back(std::move(message));
}

bool PieceCatalogue::load(std::string_view path) {
    std::string why;
    std::optional<std::string> text = read_file(path, &why);
    if (!text) {
        // parse, which would clear the old pieces, is not reached on this path.
        pieces.clear();
        error(std::string(path) + ": cannot read the piece catalogue: " + why);
        return false;
    }
    return parse(*text, path);
}

bool PieceCatalogue::parse(std::string_view text, std::string_view source) {
    pieces.clear();
    errors.clear();
    std::string why;
    std::optional<Json> json = parse_json(text, source, &why);
    if (!json) {
        error(why);
        return false;
    }
    const std::string file(source);
    if (!json->is_array()) {
        error(file + ": the piece catalogue must be a list of pieces, found " + json_type_name(*json));
        return false;
    }
    for (size_t i = 0; i < json->size(); ++i) {
        const Json& rec = (*json)[i];
        const std::string where = file + ": piece " + std::to_string(i) + ": ";
        if (!rec.is_object()) {
            error(where + "expected an object, found " + json_type_name(rec));
            continue;
        }
        PieceRecord piece;
        bool ok = true;
        // Notes a missing or non-text key and carries on, so one pass reports such keys together
        // instead of just the first.
        auto take = [&](const char* key, std::string& out) {
            auto it = rec.find(key);
            if (it == rec.end()) {
                error(where + "missing \"" + key + "\"");
                ok = false;
            } else if (!it->is_string()) {
                error(where + "\"" + key + "\" must be text, found " + json_excerpt(*it));
                ok = false;
            } else {
                out = it->get<std::string>();
            }
        };
        take("display-name", piece.display_name);
        take("segments", piece.segments);
        take("display", piece.display);
        take("category", piece.category);
        take("type", piece.type);
        if (!ok) continue;
        if (!one_of(piece.display, {"holster", "normal", "begin"})) {
            error(where + "unknown \"display\" \"" + piece.display + "\" (holster, normal or begin)");
            continue;
        }
        if (!one_of(piece.category, {"Flow", "Maths", "Objects", "Advanced", "Level"})) {
            error(where + "unknown \"category\" \"" + piece.category + "\" (Flow, Maths, Objects, Advanced or Level)");
            continue;
        }
        pieces.push_back(std::move(piece));
    }
    // True even when records were skipped; false is kept for text that does not parse or is not a
    // list.
    return true;
}

std::vector<const PieceRecord*> PieceCatalogue::starting_with(std::string_view prefix) const {
    auto lower = [](std::string_view s) {
        std::string out(s);
        // tolower needs a value in the range of unsigned char, and a plain char can be negative.
        for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string want = lower(prefix);
    std::vector<const PieceRecord*> found;
    for (const PieceRecord& p : pieces) {
        // rfind at position 0 can match only at the start, which makes this a prefix test; an
        // empty prefix matches every piece.
        if (lower(p.display_name).rfind(want, 0) == 0) found.push_back(&p);
    }
    return found;
}

// The first record wins when several share a type, since parse accepts duplicates.
const PieceRecord* PieceCatalogue::find_type(std::string_view type) const {
    for (const PieceRecord& p : pieces) {
        if (p.type == type) return &p;
    }
    return nullptr;
}

}  // namespace pello
