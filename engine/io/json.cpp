#include "engine/io/json.h"

#include <cstdio>

#include "engine/io/file_access.h"

namespace pello {

namespace {

void report(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 1, column 5:
// syntax error while parsing value - invalid literal; last read: 'tru'"; keep the part after
// the position, since we print our own.
std::string clean_message(const std::string& what) {
    std::string text = what;
    if (text.starts_with("[json.exception.")) {
        size_t close = text.find("] ");
        if (close != std::string::npos) text = text.substr(close + 2);
    }
    if (text.starts_with("parse error")) {
        size_t colon = text.find(": ");
        if (colon != std::string::npos) text = text.substr(colon + 2);
    }
    return text;
}

}  // namespace

TextPosition text_position(std::string_view text, size_t offset) {
    TextPosition pos;
    size_t end = offset < text.size() ? offset : text.size();
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++pos.line;
            pos.column = 1;
        } else {
            ++pos.column;
        }
    }
    return pos;
}

std::optional<Json> parse_json(std::string_view text, std::string_view source, std::string* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // e.byte is 1-based and points at the character that could not be read.
        TextPosition pos = text_position(text, e.byte > 0 ? e.byte - 1 : 0);
        report(error, std::string(source) + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) + ": " +
                          clean_message(e.what()));
    } catch (const Json::exception& e) {
        report(error, std::string(source) + ": " + clean_message(e.what()));
    }
    return std::nullopt;
}

std::optional<Json> parse_private_json(std::string_view text, std::string_view source, std::string* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // nlohmann's own message quotes what it last read, which may be a token: only the place.
        TextPosition pos = text_position(text, e.byte > 0 ? e.byte - 1 : 0);
        report(error, std::string(source) + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) +
                          ": not valid JSON here");
    } catch (const Json::exception&) {
        report(error, std::string(source) + ": not valid JSON");
    }
    return std::nullopt;
}

std::optional<Json> read_json_file(std::string_view path, std::string* error) {
    std::string why;
    std::optional<std::string> text = read_file(path, &why);
    if (!text) {
        report(error, why);
        return std::nullopt;
    }
    return parse_json(*text, path, error);
}

namespace {

bool nested_within(const Json& value, int levels) {
    if (!value.is_structured()) return true;
    if (levels == 0) return false;
    for (const Json& child : value) {
        if (!nested_within(child, levels - 1)) return false;
    }
    return true;
}

}  // namespace

std::string json_excerpt(const Json& value, size_t max_chars) {
    // Deep enough for any value worth quoting; the walk stops at this depth.
    constexpr int QUOTED_DEPTH = 8;
    if (!nested_within(value, QUOTED_DEPTH)) return json_type_name(value) + " nested too deep to show";
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > max_chars && max_chars > 3) text = text.substr(0, max_chars - 3) + "...";
    return text;
}

std::string json_type_name(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "a value";
    }
}

}  // namespace pello
