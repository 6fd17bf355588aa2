/*
 * Reads a recipe's KEY VALUE lines and hands the settings out by type. parse keeps each value as
 * text with its line number, because only the generator that asks knows whether it is a colour or
 * a number. A generator calls check_keys first, then color and number, which convert on demand and
 * can still point at the source line.
 */
#include "tools/content/texture_recipe.h"

#include "tools/content/json_text.h"
#include "tools/content/source_lines.h"

namespace pello {

bool TextureRecipe::parse(std::string_view text, const std::string& file, SourceError& error) {
    file_ = file;
    values_.clear();
    generator_.clear();
    for (const SourceLine& line : SourceLines::split(text)) {
        auto fail = [&](const std::string& message) {
            error = {file, line.number, message};
            return false;
        };
        if (line.is_row) return fail("pixel rows do not belong in a texture recipe");
        if (line.words.size() != 2) return fail("expected: KEY VALUE");
        const std::string& key = line.words[0];
        const std::string& value = line.words[1];
        if (key == "generator") {
            generator_ = value;
        } else if (key == "seed") {
            if (!parse_int(value, seed_)) return fail("seed must be a whole number");
        } else {
            if (values_.count(key)) return fail("'" + key + "' is set twice");
            values_[key] = {value, line.number};
        }
    }
    if (generator_.empty()) {
        error = {file, 0, "no 'generator' line"};
        return false;
    }
    return true;
}

// The map is ordered by key, so with several unknown keys the alphabetically first is reported,
// not the first in the file.
bool TextureRecipe::check_keys(const std::set<std::string>& known, SourceError& error) const {
    for (const auto& [key, value] : values_) {
        if (!known.count(key)) {
            error = {file_, value.line, "the " + generator_ + " generator has no setting '" + key + "'"};
            return false;
        }
    }
    return true;
}

bool TextureRecipe::color(const std::string& key, const Palette& palette, Rgba8& out, SourceError& error) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        error = {file_, 0, "missing colour '" + key + "'"};
        return false;
    }
    // Palette names are tried first, so a name wins over text that could also be read as a hex
    // colour.
    if (auto named = palette.color_of(it->second.text)) {
        out = *named;
        return true;
    }
    if (auto hex = parse_hex_color(it->second.text)) {
        out = *hex;
        return true;
    }
    error = {file_, it->second.line, "'" + it->second.text + "' is neither a palette colour nor #RRGGBB"};
    return false;
}

bool TextureRecipe::number(const std::string& key, double fallback, double lo, double hi, double& out,
                           SourceError& error) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        // The fallback is returned without a range check, so callers must pass one that lies
        // inside lo to hi.
        out = fallback;
        return true;
    }
    // The limits themselves are accepted. A value outside them has already been written to `out`,
    // so use `out` only after a true result.
    if (!parse_real(it->second.text, out) || out < lo || out > hi) {
        error = {file_, it->second.line, key + " must be a number in " + json_number(lo) + " .. " + json_number(hi)};
        return false;
    }
    return true;
}

}  // namespace pello
