// level_codes: writes the sample Korvo level codes and the tile number table.
//
//   level_codes LAYOUT_DIR OUT_DIR     reads LAYOUT_DIR/*.layout, writes OUT_DIR/sample_codes.json
//                                      (layout name -> code) and OUT_DIR/tile_numbers.json
//   level_codes --check LAYOUT_DIR OUT_DIR   exits 1 when the files in OUT_DIR are out of date

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/level_codes/level_code_writer.h"

namespace fs = std::filesystem;

namespace {

// Returns the file's bytes unchanged, since binary mode does no newline translation and --check
// compares exact text. A file that can't be opened gives an empty string, not an error, so under
// --check a missing sample_codes.json counts as out of date.
std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes to a sibling, such as sample_codes.json.tmp, then renames it over the target, so a failed
// write leaves the old file in place.
bool write_atomic(const fs::path& path, const std::string& text) {
    fs::path tmp = path;
    tmp += ".tmp";
    {
        // The enclosing block closes the stream before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing forces buffered text out, so a write error shows up here and not unnoticed in
        // the destructor.
        if (!out.flush()) {
            std::cerr << tmp.string() << ": cannot write\n";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        std::cerr << path.string() << ": " << ec.message() << "\n";
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = argc == 4 && std::string(argv[1]) == "--check";
    if (argc != 3 && !check) {
        std::cerr << "usage: level_codes [--check] LAYOUT_DIR OUT_DIR\n";
        return 2;
    }
    fs::path layouts = argv[check ? 2 : 1], out_dir = argv[check ? 3 : 2];

    std::vector<fs::path> files;
    std::error_code ec;
    // With ec passed, a directory that can't be opened yields an empty loop, and the test below
    // reports it.
    for (const auto& entry : fs::directory_iterator(layouts, ec)) {
        if (entry.path().extension() == ".layout") files.push_back(entry.path());
    }
    if (ec) {
        std::cerr << layouts.string() << ": " << ec.message() << "\n";
        return 1;
    }
    // Directory order is unspecified and ordered_json keeps insertion order, so sorting keeps the
    // output the same between runs, as --check needs.
    std::sort(files.begin(), files.end());

    nlohmann::ordered_json codes = nlohmann::ordered_json::object();
    for (const fs::path& file : files) {
        std::string error;
        auto code = pello::LevelCodeWriter::code_from_layout(read_all(file), file.string(), &error);
        // One bad layout ends the run before either output is touched.
        if (!code) {
            std::cerr << error << "\n";
            return 1;
        }
        // The key drops folder and extension: a/maze.layout becomes "maze".
        codes[file.stem().string()] = *code;
    }
    const std::pair<std::string, std::string> outputs[] = {
        {"sample_codes.json", codes.dump(1) + "\n"},
        {"tile_numbers.json", pello::LevelCodeWriter::tile_number_table()},
    };
    // A failure doesn't stop the loop, so one run handles both files.
    int status = 0;
    for (const auto& [name, text] : outputs) {
        fs::path target = out_dir / name;
        if (check) {
            if (read_all(target) != text) {
                std::cerr << target.string() << " is out of date; run the level_codes target\n";
                status = 1;
            }
        } else if (!write_atomic(target, text)) {
            status = 1;
        }
    }
    return status;
}
