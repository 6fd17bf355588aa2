// level_format_doc: writes the level file's documentation, its tables from the catalogue.
//
//   level_format_doc CATALOGUE OUT.md           writes OUT.md
//   level_format_doc --check CATALOGUE OUT.md   exits 1 when OUT.md is out of date

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "game/scenes/menus/level_designer/item_catalogue.h"

namespace {

const char* HEAD = R"(# The level file

<!-- Written by tools/level_format_doc from the item catalogue; do not edit by hand. -->

A level file (`.lvl`) holds the items and polygons of a level made in the designer. The same
bytes travel inside a level code and through test play. There are no field names and no type
tags: an item record is only readable with the item catalogue
(`data/scenes/menus/level_designer/items.xml`), whose item numbers and property orders are
listed below. New kinds are only ever appended to the catalogue, and an item's properties are
never reordered, so every file written so far reads as it did.

Integers are big-endian; `float` is the one little-endian field.

## Layout

| # | Field | Bytes | Content |
|---|---|---|---|
| 1 | Version | 1 | 0, 1 or 2 (below); a newer version is refused, naming it |
| 2 | Title | 3 + n | the level's name (version 0: empty) |
| 3 | Author | 3 + n | the level's author (version 0: empty) |
| 4 | Mission count | 1 | version 0: 1; version 1: the number of settings |
| 5 | Missions | two strings each | version 0: one mission of two empty strings; version 1: one setting each, key then value (`background`, `music`, and keys later versions add) |
| 6 | Item records | | item number (2), then one value per catalogue property of the kind's record, in catalogue order; from version 2 then its name |
| 7 | Terminator | 2 | FF FF |
| 8 | Polygon count | 3 | |
| 9 | Polygon records | | material (2), z index (2, signed), vertex count (2), vertices (3 + 3 signed each, level pixels) |

A string is a 3-byte byte count then that many bytes of UTF-8.

## Values

| Type | Bytes | Encoding |
|---|---|---|
| bool | 1 | 1 true, 0 false; any non-zero byte reads as true |
| uint | 3 | unsigned |
| sint | 3 | two's complement |
| float | 4 | IEEE-754 single, least significant byte first |
| Vector2 | 6 | x then y, 3-byte signed each, cut toward zero |
| String | 3 + n | as above |

## Versions

- **0**: terrain polygons only, the material field 0; title, author and missions empty.
- **1**: the level's name and author in the title and author, its settings in the missions,
  and polygons of other kinds: the material field's high byte is the kind (0 terrain,
  1 water, 2 camera area), its low byte the terrain material (0 grass, 1 stone, 2 snow).
- **2**: every item record ends with the item's name (a String; empty for none), the name
  scripts find it by. Kinds that declare a `Name` of their own keep it in their record, as in
  version 1, and have no second one.

A level is written in the lowest version that holds what it uses (version 2 only when an
item of a kind without a `Name` of its own is named), so a version 0 or 1 file opened and
saved again is the same, byte for byte.

## Level codes

A level code is the file as one line of text: `PL`, the version in decimal, `.`, then the
file compressed with zlib (whose stream carries an Adler-32 checksum) and written in
base64url without padding. Blanks and line breaks inside a code are ignored. `pello level
code FILE` prints one; `pello level open CODE -o FILE` writes it back.

## Item numbers and property orders

Every item has a `Position` (Vector2) among its properties; values follow in the order below.

)";

std::string tables(const pello::ItemCatalogue& catalogue) {
    std::ostringstream out;
    out << "| Number | Item | Properties, in file order |\n|---|---|---|\n";
    for (size_t id = 0; id < catalogue.items.size(); ++id) {
        const auto& entry = catalogue.items[id];
        if (!entry) continue;
        out << "| " << id << " | " << entry->name << " | ";
        bool first = true;
        for (const auto& [label, record] : entry->properties.entries()) {
            out << (first ? "" : ", ") << label << " (" << record.type << (record.in_record ? "" : ", version 2")
                << ")";
            first = false;
        }
        out << " |\n";
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    bool check = argc == 4 && std::string(argv[1]) == "--check";
    if (argc != 3 && !check) {
        std::cerr << "usage: level_format_doc [--check] CATALOGUE OUT.md\n";
        return 2;
    }
    std::string catalogue_path = argv[check ? 2 : 1];
    std::string out_path = argv[check ? 3 : 2];
    pello::ItemCatalogue catalogue;
    if (!catalogue.read_items(catalogue_path) || !catalogue.errors.empty()) {
        std::cerr << "level_format_doc: " << catalogue_path << " does not read cleanly\n";
        return 1;
    }
    std::string text = std::string(HEAD) + tables(catalogue);
    if (check) {
        std::ifstream in(out_path, std::ios::binary);
        std::stringstream have;
        have << in.rdbuf();
        if (have.str() == text) return 0;
        std::cerr << out_path << " is out of date: run `cmake --build <dir> --target level_format_doc_data`\n";
        return 1;
    }
    std::ofstream out(out_path, std::ios::binary);
    out << text;
    return out ? 0 : 1;
}
