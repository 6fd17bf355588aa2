/*
 * Runs one `pello level` command: each branch matches the command word together with its argument
 * count, does the whole job and returns the exit status. A command with the wrong number of words
 * therefore matches no branch and ends at the usage text. Results go to `out` or to the named
 * file, complaints to `err`. The helpers that read and write files report their own failures, so
 * the branches only turn those into a status. info and check go through a LevelModel and need the
 * item catalogue, while code and open work on the bytes alone.
 */
#include "game/scenes/menus/level_designer/level_command.h"

#include <cstdio>
#include <map>
#include <ostream>
#include <string>

#include "engine/io/file_access.h"
#include "game/classes/serializers/level_code.h"
#include "game/classes/serializers/serializer.h"
#include "game/scenes/menus/level_designer/item_catalogue.h"
#include "game/scenes/menus/level_designer/korvo_import.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/level_checker.h"
#include "game/scenes/menus/level_designer/level_model.h"

namespace pello {

namespace {

constexpr int EXIT_OK = 0;
constexpr int EXIT_BAD = 1;
constexpr int EXIT_ARGS = 2;

const char* USAGE =
    "usage: pello level info FILE\n"
    "       pello level code FILE\n"
    "       pello level open CODE -o FILE\n"
    "       pello level check FILE\n"
    "       pello level import-korvo CODE -o FILE\n";

// Indexed by int(PolygonKind) when info prints its counts, so the order must follow the enum, with
// one name for each of the POLYGON_KIND_COUNT kinds.
const char* KIND_NAMES[] = {"terrain", "water", "camera area"};

std::optional<Bytes> read_level(std::string_view path, std::ostream& err) {
    std::string error;
    std::optional<std::string> text = read_file(path, &error);
    if (!text) {
        err << "pello level: " << error << "\n";
        return std::nullopt;
    }
    return Bytes(text->begin(), text->end());
}

bool write_level(std::string_view path, const Bytes& bytes, std::ostream& err) {
    std::string error;
    // The length is passed along with the pointer, so zero bytes within the level do not cut the
    // text short.
    if (!write_file_atomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error)) {
        err << "pello level: " << error << "\n";
        return false;
    }
    return true;
}

std::optional<LevelModel> read_model(std::string_view path, const ItemCatalogue& catalogue, std::ostream& err) {
    std::optional<Bytes> bytes = read_level(path, err);
    // read_level has already said why the file could not be read; only a failure to make a level
    // of its bytes is reported here, with the path in front.
    if (!bytes) return std::nullopt;
    std::string error;
    std::optional<LevelModel> model = LevelModel::read(*bytes, catalogue, &error);
    if (!model) err << "pello level: " << path << ": " << error << "\n";
    return model;
}

// "CODE -o FILE" -> the two; false when the words do not say that.
bool code_and_output(std::span<const std::string_view> rest, std::string_view& code, std::string_view& output) {
    // Exactly three words with "-o" in the middle. On false, `code` and `output` are left
    // untouched; on true they view the caller's words and copy nothing.
    if (rest.size() != 3 || rest[1] != "-o") return false;
    code = rest[0];
    output = rest[2];
    return true;
}

}  // namespace

std::string escape_for_terminal(std::string_view text) {
    std::string out;
    for (char c : text) {
        // char may be signed. Without the cast a byte such as 0xC3 would be negative, compare
        // below 0x20, and UTF-8 letters would come out escaped.
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            // Room for a backslash, an x, two hex digits and the closing zero: a newline (10)
            // becomes \x0A.
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

int run_level_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << USAGE;
        return EXIT_ARGS;
    }
    std::string_view command = args[0];
    std::span<const std::string_view> rest = args.subspan(1);
    ItemCatalogue catalogue;
    // Called by the branches that need the catalogue, after their arguments have matched, so code
    // and open run even where the catalogue cannot be read.
    auto load_catalogue = [&]() {
        if (catalogue.read_items(LdMain::CATALOGUE_PATH)) return true;
        err << "pello level: cannot read the item catalogue " << LdMain::CATALOGUE_PATH << "\n";
        return false;
    };

    if (command == "info" && rest.size() == 1) {
        if (!load_catalogue()) return EXIT_BAD;
        std::optional<LevelModel> level = read_model(rest[0], catalogue, err);
        if (!level) return EXIT_BAD;
        out << "name: " << escape_for_terminal(level->settings.name) << "\n";
        out << "author: " << escape_for_terminal(level->settings.author) << "\n";
        out << "version: " << level->version << "\n";
        // Both key and value come from the level, so both are escaped.
        for (const auto& [key, value] : level->settings.values)
            out << escape_for_terminal(key) << ": " << escape_for_terminal(value) << "\n";
        // The map prints the names in sorted order. Items the catalogue does not know are counted
        // under their number, such as "#12".
        std::map<std::string, int> by_kind;
        for (const LevelModel::Item& item : level->items) ++by_kind[level->item_name(item.id)];
        out << "items: " << level->items.size() << "\n";
        for (const auto& [name, count] : by_kind) out << "  " << name << ": " << count << "\n";
        int polygons[POLYGON_KIND_COUNT] = {};
        for (const LevelModel::Polygon& p : level->polygons) ++polygons[int(p.kind)];
        out << "polygons: " << level->polygons.size() << "\n";
        // Kinds without a polygon get no line; the total above is printed even at 0.
        for (int k = 0; k < POLYGON_KIND_COUNT; ++k)
            if (polygons[k]) out << "  " << KIND_NAMES[k] << ": " << polygons[k] << "\n";
        return EXIT_OK;
    }
    if (command == "code" && rest.size() == 1) {
        std::optional<Bytes> bytes = read_level(rest[0], err);
        if (!bytes) return EXIT_BAD;
        // The bytes are encoded as they stand, without being read as a level first.
        out << LevelCode::encode(*bytes) << "\n";
        return EXIT_OK;
    }
    std::string_view code, output;
    if (command == "open" && code_and_output(rest, code, output)) {
        std::string error;
        // Decoding comes before any writing, so a bad code leaves an existing output file as it
        // was.
        std::optional<Bytes> bytes = LevelCode::decode(code, Serializer::LD_VERSION, &error);
        if (!bytes) {
            err << "pello level: not a good level code: " << error << "\n";
            return EXIT_BAD;
        }
        return write_level(output, *bytes, err) ? EXIT_OK : EXIT_BAD;
    }
    if (command == "check" && rest.size() == 1) {
        if (!load_catalogue()) return EXIT_BAD;
        std::optional<LevelModel> level = read_model(rest[0], catalogue, err);
        if (!level) return EXIT_BAD;
        // No ReachCache is passed: one run checks one level once, so there would be nothing to
        // reuse.
        std::vector<LevelProblem> problems = LevelChecker::check(*level);
        // A message can quote a room path or name from the level, hence the escaping.
        for (const LevelProblem& p : problems) out << escape_for_terminal(p.message) << "\n";
        if (problems.empty()) out << "No problems found.\n";
        // Findings make the status 1, the same as an unreadable file; a script that must tell them
        // apart has to look at which stream was written.
        return problems.empty() ? EXIT_OK : EXIT_BAD;
    }
    if (command == "import-korvo" && code_and_output(rest, code, output)) {
        if (!load_catalogue()) return EXIT_BAD;
        std::string error;
        std::optional<Bytes> bytes = KorvoImport::to_level_file(code, catalogue, &error);
        if (!bytes) {
            err << "pello level: " << error << "\n";
            return EXIT_BAD;
        }
        return write_level(output, *bytes, err) ? EXIT_OK : EXIT_BAD;
    }
    err << USAGE;
    return EXIT_ARGS;
}

}  // namespace pello
