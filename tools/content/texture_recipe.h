#pragma once
// A procedural texture source (".tex" files): the generator to run and its settings.
//
//   generator terrain        which generator (terrain, water_outline)
//   seed 7                   any whole number
//   top grass                colours: a palette name or #RRGGBB[AA]
//   blades 0.6               numbers
//
// Each generator names the keys it reads; a key it does not know is an error, so a typo
// cannot silently fall back to a default.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "tools/content/palette.h"
#include "tools/content/source_error.h"

namespace pello {

class TextureRecipe {
public:
    bool parse(std::string_view text, const std::string& file, SourceError& error);

    const std::string& generator() const { return generator_; }
    const std::string& file() const { return file_; }
    int seed() const { return seed_; }

    // Fails (naming the key's line) for a key outside `known`.
    bool check_keys(const std::set<std::string>& known, SourceError& error) const;
    // A colour setting, required; fails with the key's line when missing or not a colour.
    bool color(const std::string& key, const Palette& palette, Rgba8& out, SourceError& error) const;
    // A number setting with a default and a range.
    bool number(const std::string& key, double fallback, double lo, double hi, double& out, SourceError& error) const;

private:
    struct Value {
        std::string text;
        int line = 0;
    };
    std::string file_;
    std::string generator_;
    int seed_ = 1;
    std::map<std::string, Value> values_;
};

}  // namespace pello
