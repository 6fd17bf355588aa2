/*
 * Turns a line-based text description of a bitmap font into glyph bitmaps, and these into a
 * texture atlas with lookup tables. Parser::run() hands lines to statement(), or to pending_row()
 * while a glyph block is open. finish() then applies composed glyphs, capitals standing in for
 * lower case, the fallback font and the blanks, in that order, before build_atlas() packs the
 * result. A failed parse reports one message and returns null, so a half-built font never gets
 * out. derive() makes bold and italic variants from the same bitmaps, and get_variant() keeps
 * them.
 */
#include "engine/ui/pixel_font.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "engine/core/texture.h"
#include "engine/io/file_access.h"
#include "engine/ui/utf8.h"

namespace pello {

namespace {

// Atlas width: a power of two wide enough for a few rows of a Latin-1 font.
constexpr int ATLAS_WIDTH = 256;
// Sanity limits: a source asking for more is a mistake, not a font.
constexpr int MAX_ROWS = 64;
constexpr int MAX_GLYPH_WIDTH = 64;
constexpr int MAX_FALLBACK_DEPTH = 4;

// Runs of spaces and tabs count as one separator, and a blank line gives an empty list. The words
// are views into `line`, which must outlive them.
std::vector<std::string_view> split_blanks(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

std::optional<int> to_int(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be the number: "12x", an empty word and an overflowing value all give
    // nothing. A minus sign does parse, and the caller's range check deals with it.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// "A", "é" or "U+00E9".
std::optional<char32_t> to_char(std::string_view s) {
    // The length test lets a lone "U" through to the single-character path below, where it means
    // the letter itself.
    if (s.size() > 2 && (s[0] == 'U' || s[0] == 'u') && s[1] == '+') {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(s.data() + 2, s.data() + s.size(), v, 16);
        if (ec != std::errc() || p != s.data() + s.size() || v > 0x10FFFF) return std::nullopt;
        return char32_t(v);
    }
    std::u32string d = utf8_decode(s);
    if (d.size() != 1 || d[0] == 0xFFFD) return std::nullopt;
    return d[0];
}

// `relative` taken from the folder of `path`, with ".." resolved here: virtual paths refuse
// ".." themselves, and "../bylight/bylight.font" next to ruby.font is a sibling, not an escape.
std::string sibling_path(std::string_view path, std::string_view relative) {
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
    size_t prefix_end = dir.find("://");
    size_t floor = prefix_end == std::string::npos ? 0 : prefix_end + 3;
    while (relative.substr(0, 3) == "../") {
        size_t up = dir.rfind('/');
        if (up == std::string::npos || up < floor) break;  // leave the rest for the path check to refuse
        dir.resize(up);
        relative.remove_prefix(3);
    }
    return dir.empty() ? std::string(relative) : dir + "/" + std::string(relative);
}

}  // namespace

// Holds the state of a single parse: header numbers, named marks, compositions waiting for
// finish() and the font being filled. Use a parser for one run() only, since the font it returns
// is the one it was created with.
class PixelFont::Parser {
public:
    Parser(std::string_view path, std::string* error) : path_(path), error_(error) {}

    std::shared_ptr<PixelFont> run(std::string_view text) {
        int line_no = 0;
        size_t pos = 0;
        // A text that ends in a newline yields one last empty line, which statement() accepts. An
        // empty text also passes through once and is then refused by finish() for its missing
        // header.
        while (pos <= text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++line_no;
            pos = end + 1;
            // While a block is open its lines bypass statement(), so a row starting with '#' is
            // read as pixels and not as a comment. A blank line inside a block is an error for the
            // same reason.
            if (pending_) {
                if (!pending_row(line, line_no)) return nullptr;
            } else if (!statement(line, line_no)) {
                return nullptr;
            }
            if (end == text.size()) break;
        }
        if (pending_) {
            fail(pending_line_, "glyph grid ends after " + std::to_string(pending_text_.size()) + " of " +
                                    std::to_string(rows_) + " rows");
            return nullptr;
        }
        return finish();
    }

private:
    // A row of a glyph written as a block under its `glyph X` line.
    bool pending_row(std::string_view line, int n) {
        std::vector<std::string_view> w = split_blanks(line);
        if (w.size() != 1) return fail(n, "expected a grid row of the glyph begun on line " + std::to_string(pending_line_));
        pending_text_.emplace_back(w[0]);
        if (int(pending_text_.size()) < rows_) return true;
        // Two filler words stand where the keyword and the character would be, since add_glyph()
        // reads rows from index 2. The rest are views into pending_text_, which must stay
        // unchanged until add_glyph() returns.
        std::vector<std::string_view> words{"glyph", "?"};
        for (const std::string& r : pending_text_) words.push_back(r);
        pending_ = false;
        return add_glyph(pending_char_, words, pending_line_);
    }

    bool add_glyph(char32_t c, const std::vector<std::string_view>& w, int n) {
        if (font_->bitmaps_.count(c)) return fail(n, "glyph U+" + hex(c) + " defined twice");
        std::optional<Bitmap> b = grid(w, 2, rows_, n);
        if (!b) return false;
        // The first row lies baseline_ rows above the baseline: with 9 rows and a baseline of 7,
        // the last two rows hang below it. Spacing and baseline are read here, so a later header
        // line does not alter glyphs already added.
        b->top = baseline_;
        b->advance = b->width + spacing_;
        font_->bitmaps_[c] = std::move(*b);
        return true;
    }

    struct Mark {
        Bitmap bitmap;
        bool above = true;
    };
    // A composition is only recorded while reading, so its base and marks may be defined further
    // down in the text.
    struct Compose {
        char32_t target;
        char32_t base;
        std::vector<std::string> marks;
        int line;
    };

    bool fail(int line, const std::string& what) {
        std::string msg = path_ + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what;
        if (error_) *error_ = msg;
        return false;
    }

    bool need_header(int line) {
        // The starting values 0 and -1 mean "not given yet"; a baseline of 0 is a valid setting.
        if (rows_ <= 0 || baseline_ < 0) return fail(line, "'rows' and 'baseline' must come before the first grid");
        return true;
    }

    // Grid rows into a bitmap; `expect_rows` 0 accepts any count.
    std::optional<Bitmap> grid(const std::vector<std::string_view>& words, size_t first, int expect_rows, int line) {
        Bitmap b;
        b.height = int(words.size() - first);
        if (expect_rows > 0 && b.height != expect_rows) {
            fail(line, "expected " + std::to_string(expect_rows) + " rows, got " + std::to_string(b.height));
            return std::nullopt;
        }
        if (b.height == 0) {
            fail(line, "a grid needs at least one row");
            return std::nullopt;
        }
        // The first row sets the width that the others must match.
        b.width = int(words[first].size());
        if (b.width > MAX_GLYPH_WIDTH) {
            fail(line, "grid wider than " + std::to_string(MAX_GLYPH_WIDTH));
            return std::nullopt;
        }
        for (size_t i = first; i < words.size(); ++i) {
            std::string_view row = words[i];
            if (int(row.size()) != b.width) {
                fail(line, "row " + std::to_string(i - first + 1) + " is " + std::to_string(row.size()) +
                               " wide, the first is " + std::to_string(b.width));
                return std::nullopt;
            }
            for (char c : row) {
                if (c != '.' && c != '#') {
                    fail(line, std::string("grid rows hold only '.' and '#', found '") + c + "'");
                    return std::nullopt;
                }
                // Pixels are stored row by row, one entry each, so (x, y) is at y * width + x.
                // place_mark() and derive() write their bitmaps in the same layout.
                b.bits.push_back(c == '#');
            }
        }
        return b;
    }

    bool statement(std::string_view line, int n) {
        std::vector<std::string_view> w = split_blanks(line);
        if (w.empty() || w[0][0] == '#') return true;
        std::string_view key = w[0];
        // Shared by the numeric header statements. `out` is written only after the checks pass,
        // and a repeated statement replaces the earlier value.
        auto number = [&](int& out, int lo, int hi) {
            if (w.size() != 2) return fail(n, "'" + std::string(key) + "' takes one number");
            std::optional<int> v = to_int(w[1]);
            if (!v || *v < lo || *v > hi) {
                return fail(n, "'" + std::string(key) + "' wants a number from " + std::to_string(lo) + " to " +
                                   std::to_string(hi) + ", got '" + std::string(w[1]) + "'");
            }
            out = *v;
            return true;
        };
        if (key == "name") {
            if (w.size() != 2) return fail(n, "'name' takes one word");
            font_->family_ = std::string(w[1]);
            return true;
        }
        if (key == "rows") return number(rows_, 1, MAX_ROWS);
        if (key == "baseline") return number(baseline_, 0, MAX_ROWS);
        if (key == "top") return number(top_, 0, MAX_ROWS);
        if (key == "bottom") return number(bottom_, 0, MAX_ROWS);
        if (key == "spacing") return number(spacing_, 0, 16);
        if (key == "space") return number(space_, 0, MAX_GLYPH_WIDTH);
        if (key == "fallback") {
            if (w.size() != 2) return fail(n, "'fallback' takes one path");
            fallback_ = std::string(w[1]);
            fallback_line_ = n;
            return true;
        }
        if (key == "case") {
            if (w.size() != 2 || w[1] != "upper") return fail(n, "only 'case upper' is known");
            upper_ = true;
            return true;
        }
        if (key == "glyph") {
            if (!need_header(n)) return false;
            if (w.size() < 2) return fail(n, "'glyph' wants a character");
            std::optional<char32_t> c = to_char(w[1]);
            if (!c) return fail(n, "'" + std::string(w[1]) + "' is not one character or U+XXXX");
            if (w.size() == 2) {  // the rows follow, one per line
                // From here run() sends lines to pending_row() until rows_ of them have arrived.
                pending_ = true;
                pending_char_ = *c;
                pending_line_ = n;
                pending_text_.clear();
                return true;
            }
            return add_glyph(*c, w, n);
        }
        if (key == "mark") {
            if (!need_header(n)) return false;
            if (w.size() < 4 || (w[2] != "above" && w[2] != "below")) {
                return fail(n, "'mark' wants a name, 'above' or 'below', and its rows");
            }
            // A mark may have a height of its own, hence the 0. Defining a name again replaces the
            // earlier mark.
            std::optional<Bitmap> b = grid(w, 3, 0, n);
            if (!b) return false;
            marks_[std::string(w[1])] = Mark{std::move(*b), w[2] == "above"};
            return true;
        }
        if (key == "compose") {
            if (w.size() < 4) return fail(n, "'compose' wants a character, a base and at least one mark");
            std::optional<char32_t> c = to_char(w[1]);
            std::optional<char32_t> base = to_char(w[2]);
            if (!c || !base) return fail(n, "'compose' characters must be one character or U+XXXX");
            Compose comp{*c, *base, {}, n};
            for (size_t i = 3; i < w.size(); ++i) comp.marks.emplace_back(w[i]);
            composes_.push_back(std::move(comp));
            return true;
        }
        return fail(n, "unknown statement '" + std::string(key) + "'");
    }

    bool compose(const Compose& c) {
        // Compositions run in the order they were written, so a composed glyph can serve as the
        // base of a later one, but not of an earlier one.
        auto it = font_->bitmaps_.find(c.base);
        if (it == font_->bitmaps_.end()) return fail(c.line, "compose: no base glyph for U+" + hex(c.base));
        if (font_->bitmaps_.count(c.target)) return fail(c.line, "compose: U+" + hex(c.target) + " already defined");
        Bitmap out = it->second;
        for (const std::string& name : c.marks) {
            auto m = marks_.find(name);
            if (m == marks_.end()) return fail(c.line, "compose: unknown mark '" + name + "'");
            // Each mark is placed on the result of the one before, so a second mark above lands
            // over the first.
            out = place_mark(out, m->second);
        }
        font_->bitmaps_[c.target] = std::move(out);
        return true;
    }

    // Base and mark on one grid; the result is tall enough for both.
    Bitmap place_mark(const Bitmap& base, const Mark& mark) const {
        // The search stops at the first row with a lit pixel; the height itself means none was
        // found, and a blank base then counts from its top row.
        int highest = base.height;  // first lit row of the base
        for (int y = 0; y < base.height && highest == base.height; ++y)
            for (int x = 0; x < base.width; ++x)
                if (base.at(x, y)) {
                    highest = y;
                    break;
                }
        if (highest == base.height) highest = 0;
        // Mark rows relative to the baseline (negative above it).
        int base_top_rel = -base.top;
        int mark_top;
        if (mark.above) {
            int limit = -(baseline_ + top_);  // the highest row a line has room for
            int lit_top = base_top_rel + highest;
            // With baseline 7 and top 2 the limit is -9. For a mark 2 high, a small letter lit
            // from row 2 has lit_top -5 and the mark goes to -8, with a blank row between. A
            // capital lit from row 0 has lit_top -7; -10 would pass the limit, so the blank row is
            // given up and the mark goes to -9.
            mark_top = lit_top - 1 - mark.bitmap.height;  // one blank row over the base
            if (mark_top < limit) mark_top = lit_top - mark.bitmap.height;
        } else {
            // Row 0 is the first one under the baseline.
            mark_top = 0;
        }
        // The new grid covers both parts. A capital spanning -7 to 2 with its mark at -9 gives 11
        // rows and a top of 9, so the baseline stays where it was.
        int new_top_rel = std::min(base_top_rel, mark_top);
        int new_bottom_rel = std::max(base_top_rel + base.height, mark_top + mark.bitmap.height);
        Bitmap out;
        out.width = std::max(base.width, mark.bitmap.width);
        out.height = new_bottom_rel - new_top_rel;
        out.top = -new_top_rel;
        // The advance grows by as much as the width does, which keeps the base's spacing after the
        // glyph.
        out.advance = base.advance + (out.width - base.width);
        out.bits.assign(size_t(out.width * out.height), 0);
        // The narrower part is centred, rounding to the left: a mark 2 wide on a base 5 wide
        // starts at column 1. Both loops below only set pixels, so neither part erases the other.
        int base_dx = (out.width - base.width) / 2;
        int mark_dx = (out.width - mark.bitmap.width) / 2;
        for (int y = 0; y < base.height; ++y)
            for (int x = 0; x < base.width; ++x)
                if (base.at(x, y)) out.bits[size_t((y + base_top_rel - new_top_rel) * out.width + x + base_dx)] = 1;
        for (int y = 0; y < mark.bitmap.height; ++y)
            for (int x = 0; x < mark.bitmap.width; ++x)
                if (mark.bitmap.at(x, y)) out.bits[size_t((y + mark_top - new_top_rel) * out.width + x + mark_dx)] = 1;
        return out;
    }

    static std::string hex(char32_t c) {
        static const char* d = "0123456789ABCDEF";
        std::string s;
        for (int shift = 12; shift >= 0; shift -= 4) s += d[(c >> shift) & 15];
        return s;
    }

    std::shared_ptr<PixelFont> finish() {
        if (!need_header(0)) return nullptr;
        if (baseline_ > rows_) {
            fail(0, "'baseline' is below the last row");
            return nullptr;
        }
        // This must come before the capitals are copied, so that a composed U+00C9 can also stand
        // in for U+00E9.
        for (const Compose& c : composes_)
            if (!compose(c)) return nullptr;
        if (upper_) {
            std::vector<std::pair<char32_t, Bitmap>> add;
            for (char32_t c = 0; c < 256; ++c) {
                char32_t up = to_upper_latin1(c);
                // A lower-case letter with a glyph of its own keeps it; only a missing one gets a
                // copy of its capital.
                if (up != c && !font_->bitmaps_.count(c) && font_->bitmaps_.count(up)) {
                    add.emplace_back(c, font_->bitmaps_[up]);
                }
            }
            for (auto& [c, b] : add) font_->bitmaps_[c] = std::move(b);
        }
        // Last, so a lower-case letter shows this font's capital rather than the fallback's.
        if (!fallback_.empty()) {
            // A chain of fallbacks that loops back would recurse forever.
            static int depth = 0;
            // Each nested load() adds a level, so a font can have a chain of four fallbacks below
            // it and a fifth is refused. The count drops again right after the call, whether or
            // not the load succeeded.
            if (depth >= MAX_FALLBACK_DEPTH) {
                fail(fallback_line_, "fallback: chain deeper than " + std::to_string(MAX_FALLBACK_DEPTH) +
                                         " fonts (does it loop?)");
                return nullptr;
            }
            std::string err;
            ++depth;
            std::shared_ptr<PixelFont> fb = PixelFont::load(sibling_path(path_, fallback_), &err);
            --depth;
            if (!fb) {
                fail(fallback_line_, "fallback: " + err);
                return nullptr;
            }
            for (const auto& [c, bm] : fb->bitmaps_) {
                // This font's own glyphs win. Borrowed ones keep their height above the baseline
                // but take this font's spacing, and the blanks are passed over because they are
                // set from space_ below.
                if (font_->bitmaps_.count(c)) continue;
                Bitmap copy = bm;
                copy.advance = copy.width + spacing_;
                if (c == U' ' || c == 0xA0) continue;
                font_->bitmaps_[c] = std::move(copy);
            }
        }
        // Space and no-break space carry just an advance, and replace any grid given for them.
        for (char32_t blank : {U' ', char32_t(0xA0)}) {
            Bitmap b;
            b.advance = space_;
            font_->bitmaps_[blank] = b;
        }
        // The top and bottom settings add line room without touching the bitmaps: top 2, 9 rows,
        // bottom 1 and baseline 7 give a height of 12 and an ascent of 9.
        font_->height_ = top_ + rows_ + bottom_;
        font_->ascent_ = top_ + baseline_;
        font_->space_advance_ = space_;
        font_->build_atlas();
        return font_;
    }

    std::string path_;
    std::string* error_;
    std::shared_ptr<PixelFont> font_ = std::make_shared<PixelFont>();
    int rows_ = 0, baseline_ = -1, top_ = 0, bottom_ = 0, spacing_ = 1, space_ = 3;
    bool upper_ = false;
    std::string fallback_;
    int fallback_line_ = 0;
    std::map<std::string, Mark> marks_;
    bool pending_ = false;
    char32_t pending_char_ = 0;
    int pending_line_ = 0;
    std::vector<std::string> pending_text_;
    std::vector<Compose> composes_;
};

PixelFont::PixelFont() = default;

void PixelFont::bind(ClassBinder<PixelFont>& b) {
    b.property_read_only("family_name", [](const PixelFont& f) { return f.get_family_name(); });
}

std::shared_ptr<PixelFont> PixelFont::parse(std::string_view text, std::string_view path, std::string* error) {
    Parser p(path, error);
    std::shared_ptr<PixelFont> f = p.run(text);
    // Within the parser the path serves error messages and finding the fallback; the font gets it
    // only once parsing has succeeded.
    if (f) f->set_path(std::string(path));
    return f;
}

std::shared_ptr<PixelFont> PixelFont::load(std::string_view path, std::string* error) {
    std::string err;
    std::optional<std::string> text = read_file(path, &err);
    if (!text) {
        if (error) *error = err;
        return nullptr;
    }
    return parse(*text, path, error);
}

void PixelFont::build_atlas() {
    // Shelf packing in code-point order: deterministic, and compact enough for a few hundred
    // small glyphs. One blank pixel around every glyph keeps neighbours from bleeding.
    std::vector<char32_t> order;
    for (const auto& [c, b] : bitmaps_) order.push_back(c);
    std::sort(order.begin(), order.end());
    std::unordered_map<char32_t, Vector2i> place;
    int x = 1, y = 1, shelf = 0;
    for (char32_t c : order) {
        const Bitmap& b = bitmaps_[c];
        if (b.width == 0) continue;
        // A glyph that would leave no blank column at the right edge opens a new shelf, placed
        // below the tallest glyph of the current one. The width limit on grids ensures that a
        // glyph fits on a fresh shelf.
        if (x + b.width + 1 > ATLAS_WIDTH) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        place[c] = {x, y};
        x += b.width + 1;
        shelf = std::max(shelf, b.height);
    }
    // The height is the smallest power of two that holds the last shelf and its border: a shelf 9
    // high at y = 19 needs 29 rows and gets 32.
    int height = 1;
    while (height < y + shelf + 1) height *= 2;
    atlas_ = std::make_shared<Image>(ATLAS_WIDTH, height);
    for (char32_t c : order) {
        const Bitmap& b = bitmaps_[c];
        Glyph g;
        g.advance = b.advance;
        if (b.width > 0) {
            Vector2i p = place[c];
            for (int gy = 0; gy < b.height; ++gy)
                for (int gx = 0; gx < b.width; ++gx)
                    if (b.at(gx, gy)) atlas_->set_pixel(p.x + gx, p.y + gy, Color(1, 1, 1, 1));
            g.atlas_rect = Rect2(p.x, p.y, b.width, b.height);
            // The offset is measured from a pen on the baseline, so a glyph with top 7 starts 7
            // pixels above it.
            g.offset = Vector2(0, -b.top);
        }
        // Codes below 256 go into arrays with a presence flag for direct lookup, the others into a
        // map.
        if (c < 256) {
            latin_[c] = g;
            latin_present_[c] = true;
        } else {
            other_[c] = g;
        }
    }
    // This has to follow the loop, since it looks '?' up in the tables just filled. Without that
    // glyph an unknown character is drawn as a gap as wide as a space.
    if (has_char(U'?')) {
        fallback_ = get_glyph(U'?');
    } else {
        fallback_.advance = space_advance_;
    }
    texture_ = Texture::from_image(atlas_);
}

bool PixelFont::has_char(char32_t c) const { return c < 256 ? latin_present_[c] : other_.count(c) > 0; }

const Font::Glyph& PixelFont::get_glyph(char32_t c) const {
    if (c < 256) return latin_present_[c] ? latin_[c] : fallback_;
    auto it = other_.find(c);
    return it == other_.end() ? fallback_ : it->second;
}

const PixelFont::Bitmap* PixelFont::get_bitmap(char32_t c) const {
    auto it = bitmaps_.find(c);
    return it == bitmaps_.end() ? nullptr : &it->second;
}

std::shared_ptr<PixelFont> PixelFont::derive(bool bold, bool italic) const {
    auto out = std::make_shared<PixelFont>();
    out->family_ = family_ + (bold ? "-bold" : "") + (italic ? "-italic" : "");
    out->height_ = height_;
    out->ascent_ = ascent_;
    out->space_advance_ = space_advance_;
    for (const auto& [c, b] : bitmaps_) {
        Bitmap d = b;
        if (b.width > 0) {
            // Each style needs one more column, so a glyph 5 wide becomes 7 wide when both bold
            // and italic, and the writes below stay within the row.
            int extra = (bold ? 1 : 0) + (italic ? 1 : 0);
            d.width = b.width + extra;
            d.bits.assign(size_t(d.width * d.height), 0);
            for (int y = 0; y < b.height; ++y) {
                // Slant: rows in the upper half of the ascent move right by one.
                int shift = italic && (b.top - y) > (ascent_ - 1) / 2 ? 1 : 0;
                for (int x = 0; x < b.width; ++x) {
                    if (!b.at(x, y)) continue;
                    d.bits[size_t(y * d.width + x + shift)] = 1;
                    // Bold lights the pixel to the right of each lit one as well.
                    if (bold) d.bits[size_t(y * d.width + x + shift + 1)] = 1;
                }
            }
            // Only bold widens the advance; a slanted glyph leans into the spacing that follows
            // it.
            d.advance = b.advance + (bold ? 1 : 0);
        }
        out->bitmaps_[c] = std::move(d);
    }
    // The atlas is built from the finished bitmaps and may need the space advance, so both are set
    // before this.
    out->build_atlas();
    out->set_path(get_path());
    return out;
}

std::shared_ptr<PixelFont> PixelFont::get_variant(bool bold, bool italic) const {
    // The plain style is this font itself. The font must be owned by a shared_ptr, or
    // shared_from_this() throws.
    if (!bold && !italic) return std::const_pointer_cast<PixelFont>(std::static_pointer_cast<const PixelFont>(shared_from_this()));
    // Slot 0 is bold, 1 italic and 2 both. A variant is derived on first request and kept, so
    // later calls return the same font and atlas.
    int slot = bold && italic ? 2 : (bold ? 0 : 1);
    if (!variants_[size_t(slot)]) variants_[size_t(slot)] = derive(bold, italic);
    return variants_[size_t(slot)];
}

}  // namespace pello
