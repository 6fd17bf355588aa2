#pragma once
// Reading JSON text with errors a person can act on: "file:line:column: what went wrong".
// nlohmann reports parse errors by exception and byte offset; these helpers catch them here
// and turn the offset into a line and column, so no exception leaves this module.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pello {

// Objects keep their keys in file order: a file we rewrite (scenes, key bindings) keeps the
// order a person gave it, and what we write reads in a stable, meaningful order.
using Json = nlohmann::ordered_json;

// Parses `text`; `source` (a file name) starts the error line.
std::optional<Json> parse_json(std::string_view text, std::string_view source, std::string* error = nullptr);

// Reads and parses a file given by virtual path.
std::optional<Json> read_json_file(std::string_view path, std::string* error = nullptr);

// parse_json for the text of a file that holds secrets (access tokens in addresses): a
// parse error names the file, the line and the column, and never quotes the text.
std::optional<Json> parse_private_json(std::string_view text, std::string_view source, std::string* error = nullptr);

// 1-based line and column of byte `offset` in `text`.
struct TextPosition {
    int line = 1;
    int column = 1;
};
TextPosition text_position(std::string_view text, size_t offset);

// A value as it appears in a message: its JSON text cut to `max_chars`, or only its type for
// deeply nested values (printing those would recurse as deep as the file asks).
std::string json_excerpt(const Json& value, size_t max_chars = 60);

// Short description of a value's type for messages ("a number", "an object", ...).
std::string json_type_name(const Json& value);

}  // namespace pello
