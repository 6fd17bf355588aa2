/*
 * Turns pieces into JSON text and back through GraphDocument, whose links are indices into its own
 * list. capture fills a document from live pieces, and to_text, to_line and save write it out.
 * load hands a file's text to parse, which checks the header keys, then each piece record, then
 * the links between records, and stops at the first refusal. The caller gets a whole document, or
 * nullopt and one message; no live piece is made or changed here.
 */
#include "game/scenes/menus/visual_quillet/vqs_graph_file.h"

#include <algorithm>
#include <unordered_map>

#include "engine/io/file_access.h"
#include "engine/io/json.h"
#include "engine/ui/line_edit.h"
#include "game/scenes/menus/visual_quillet/piece_catalogue.h"
#include "game/scenes/menus/visual_quillet/vqs_piece.h"

namespace pello {

namespace {

// A failure while reading: the first one found ends the reading.
struct Refusal {
    // Place in the document, such as pieces[2].below; parse puts the source name before it and
    // `what` after it.
    std::string where;
    std::string what;
};

// A missing or null key succeeds and leaves `out` alone, which for a GraphPiece means -1, no link.
std::optional<Refusal> read_link(const Json& rec, const char* key, int count, int& out, const std::string& where) {
    auto it = rec.find(key);
    if (it == rec.end() || it->is_null()) return std::nullopt;
    // The range is checked in 64 bits before the cast to int, so a huge number cannot wrap into a
    // valid index. With 3 pieces, 0 to 2 pass, while 3, -1 and 2.0 are refused.
    if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() >= count) {
        return Refusal{where + "." + key,
                       "expected the index of another piece (0 to " + std::to_string(count - 1) + "), found " +
                           json_excerpt(*it)};
    }
    out = int(it->get<int64_t>());
    return std::nullopt;
}

// Fills `piece` as it goes, so after a refusal it is half read and parse drops it. `count` is the
// length of the whole list, so a link may name a piece that comes later.
std::optional<Refusal> read_piece(const Json& rec, int count, const std::string& where, GraphPiece& piece) {
    if (!rec.is_object()) return Refusal{where, "expected an object, found " + json_type_name(rec)};
    auto type = rec.find("type");
    if (type == rec.end() || !type->is_string()) return Refusal{where + ".type", "expected the piece type as a text"};
    piece.type = type->get<std::string>();
    auto pos = rec.find("position");
    if (pos == rec.end() || !pos->is_array() || pos->size() != 2 || !(*pos)[0].is_number() || !(*pos)[1].is_number()) {
        return Refusal{where + ".position", "expected two numbers [x, y]"};
    }
    piece.position = Vector2(real_t((*pos)[0].get<double>()), real_t((*pos)[1].get<double>()));
    auto fields = rec.find("fields");
    // The list may be missing, which leaves the fields empty, but a null here is refused, unlike a
    // null link.
    if (fields != rec.end()) {
        if (!fields->is_array()) return Refusal{where + ".fields", "expected a list of texts"};
        for (size_t i = 0; i < fields->size(); ++i) {
            if (!(*fields)[i].is_string()) {
                return Refusal{where + ".fields[" + std::to_string(i) + "]", "expected a text, found " +
                                                                                 json_type_name((*fields)[i])};
            }
            piece.fields.push_back((*fields)[i].get<std::string>());
        }
    }
    if (auto r = read_link(rec, "below", count, piece.below, where)) return r;
    return read_link(rec, "inner", count, piece.inner, where);
}

// Links must make chains: each piece hangs from one place at most, never from itself or
// its own chain; a start or function piece hangs from nothing; only holsters hold pieces.
std::optional<Refusal> check_links(const GraphDocument& doc, const PieceCatalogue* catalogue) {
    const int n = int(doc.pieces.size());
    // parent[c] is the piece that c hangs from, or -1. It fills as links are met, so a second
    // claim is caught: if pieces 0 and 1 both name 2 as "below", piece 1 is refused because
    // parent[2] is already 0.
    std::vector<int> parent(size_t(n), -1);
    auto record = [&](int i) { return catalogue ? catalogue->find_type(doc.pieces[size_t(i)].type) : nullptr; };
    for (int i = 0; i < n; ++i) {
        const GraphPiece& p = doc.pieces[size_t(i)];
        const std::string where = "pieces[" + std::to_string(i) + "]";
        if (catalogue && !record(i)) return Refusal{where + ".type", "no piece of type \"" + p.type + "\" in the catalogue"};
        if (p.inner >= 0 && catalogue && record(i)->display != "holster") {
            return Refusal{where + ".inner", "only a holster piece holds pieces inside it"};
        }
        // Both keys share one table, so a piece named as both "below" and "inner" of the same
        // holder is refused at "inner".
        for (const auto& [key, child] : {std::pair{"below", p.below}, std::pair{"inner", p.inner}}) {
            if (child < 0) continue;
            if (child == i) return Refusal{where + "." + key, "a piece cannot hang from itself"};
            if (parent[size_t(child)] >= 0) {
                return Refusal{where + "." + key, "piece " + std::to_string(child) + " already hangs from piece " +
                                                      std::to_string(parent[size_t(child)])};
            }
            if (catalogue && record(child)->display == "begin") {
                return Refusal{where + "." + key, "piece " + std::to_string(child) + " starts a chain; nothing holds it"};
            }
            parent[size_t(child)] = i;
        }
    }
    for (int i = 0; i < n; ++i) {
        // Up from each piece: a chain that comes back to where it began is a loop.
        int steps = 0;
        for (int at = parent[size_t(i)]; at >= 0; at = parent[size_t(at)]) {
            // The step limit catches a circle that the starting piece is not part of. Say 0 and 2
            // hang from 1, and 1 hangs from 2: from 0 the walk goes 1, 2, 1, 2 without meeting 0,
            // and its fourth step passes n = 3.
            if (at == i || ++steps > n) {
                return Refusal{"pieces[" + std::to_string(i) + "]", "the pieces hang from each other in a circle"};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

namespace {

Json to_json(const GraphDocument& doc) {
    Json pieces = Json::array();
    for (const GraphPiece& p : doc.pieces) {
        Json rec = Json::object();
        rec["type"] = p.type;
        rec["position"] = Json::array({double(p.position.x), double(p.position.y)});
        rec["fields"] = p.fields;
        // An absent link is left out, since read_link would refuse a written -1.
        if (p.below >= 0) rec["below"] = p.below;
        if (p.inner >= 0) rec["inner"] = p.inner;
        pieces.push_back(std::move(rec));
    }
    Json root = Json::object();
    root["format"] = VqsGraphFile::FORMAT;
    root["version"] = VqsGraphFile::VERSION;
    root["pieces"] = std::move(pieces);
    root["quillet"] = doc.quillet;
    return root;
}

}  // namespace

std::string VqsGraphFile::to_text(const GraphDocument& doc) {
    // Non-ASCII text stays as UTF-8. Bytes that are not valid UTF-8 become U+FFFD where the
    // default handler would throw, so such a text does not come back byte for byte.
    return to_json(doc).dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string VqsGraphFile::to_line(const GraphDocument& doc) {
    // An indent of -1 puts no line breaks between values, and breaks inside strings are written as
    // escapes, so the result is a single line.
    return to_json(doc).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<GraphDocument> VqsGraphFile::parse(std::string_view text, std::string_view source,
                                                 const PieceCatalogue* catalogue, std::string* error) {
    auto refuse = [&](const Refusal& r) -> std::optional<GraphDocument> {
        if (error) *error = std::string(source) + ": " + r.where + ": " + r.what;
        return std::nullopt;
    };
    std::string why;
    // parse_json is given `source` too, so its message goes out as it is, without the prefix that
    // refuse adds.
    std::optional<Json> json = parse_json(text, source, &why);
    if (!json) {
        if (error) *error = why;
        return std::nullopt;
    }
    if (!json->is_object()) return refuse({"the top", "expected an object, found " + json_type_name(*json)});
    auto format = json->find("format");
    // A format that is not a string compares unequal and is refused here too.
    if (format == json->end() || *format != FORMAT) {
        return refuse({"format", std::string("expected \"") + FORMAT + "\": this is not a script graph"});
    }
    auto version = json->find("version");
    if (version == json->end() || !version->is_number_integer() || version->get<int64_t>() < 1) {
        return refuse({"version", "expected a whole number from 1"});
    }
    // With VERSION at 1, version 0 is refused above, 1 passes and 2 gets this message.
    if (version->get<int64_t>() > VERSION) {
        return refuse({"version", "version " + std::to_string(version->get<int64_t>()) +
                                      " was written by a newer game; this one reads up to " + std::to_string(VERSION)});
    }
    auto pieces = json->find("pieces");
    if (pieces == json->end() || !pieces->is_array()) return refuse({"pieces", "expected a list of pieces"});
    GraphDocument doc;
    const int count = int(pieces->size());
    for (int i = 0; i < count; ++i) {
        GraphPiece piece;
        if (auto r = read_piece((*pieces)[size_t(i)], count, "pieces[" + std::to_string(i) + "]", piece)) return refuse(*r);
        doc.pieces.push_back(std::move(piece));
    }
    // A missing program leaves `quillet` empty. Nothing here compares the program with the pieces.
    auto quillet = json->find("quillet");
    if (quillet != json->end()) {
        if (!quillet->is_string()) return refuse({"quillet", "expected the program as a text"});
        doc.quillet = quillet->get<std::string>();
    }
    if (auto r = check_links(doc, catalogue)) return refuse(*r);
    return doc;
}

bool VqsGraphFile::save(std::string_view path, const GraphDocument& doc, std::string* error) {
    return write_file_atomic(path, to_text(doc), error);
}

std::optional<GraphDocument> VqsGraphFile::load(std::string_view path, const PieceCatalogue* catalogue,
                                                std::string* error) {
    std::optional<std::string> text = read_file(path, error);
    if (!text) return std::nullopt;
    // The path doubles as the source name in messages.
    return parse(*text, path, catalogue, error);
}

GraphDocument VqsGraphFile::capture(const std::vector<VqsPiece*>& pieces, std::string quillet) {
    GraphDocument doc;
    doc.quillet = std::move(quillet);
    std::unordered_map<const VqsPiece*, int> index;
    // Every index is noted before any piece is captured, because a link may lead to a piece later
    // in the list.
    for (size_t i = 0; i < pieces.size(); ++i) index[pieces[i]] = int(i);
    // A link to a piece outside `pieces` becomes -1, so capturing part of a graph leaves no index
    // without a piece.
    auto at = [&](const VqsPiece* p) {
        auto it = p ? index.find(p) : index.end();
        return it == index.end() ? -1 : it->second;
    };
    for (const VqsPiece* p : pieces) {
        GraphPiece g;
        g.type = p->json_data.type;
        g.position = p->get_position();
        for (const LineEdit* field : p->line_edits) g.fields.push_back(field->get_text());
        g.below = at(p->bottom_connection);
        g.inner = at(p->inner_connection);
        doc.pieces.push_back(std::move(g));
    }
    return doc;
}

}  // namespace pello
