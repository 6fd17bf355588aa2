/*
 * Turns a line-based text description of pixel art into key canvases, where one character stands
 * for one pixel, grouped as named parts and poses and as animations with frames. parse sends the
 * lines in order through parse_line, which stores pixel rows, changes settings or opens a block,
 * and hands what is left to run_command to draw on the canvas that target_ points at. Parts and
 * poses share the one map stamps_, which put copies from, so a stamp has to be defined above its
 * use. The first error ends the parse and is reported through SourceError.
 */
#include "tools/content/art_document.h"

#include <algorithm>

namespace pello {

namespace {

// Frames larger than this are a typo, not art: it keeps a stray "size 3200 32" from
// building a gigantic atlas.
constexpr int MAX_FRAME_SIDE = 512;

// Plain ASCII ranges keep the answer independent of the locale. An empty word is no name.
bool is_name(const std::string& word) {
    if (word.empty()) return false;
    return std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}  // namespace

// Stops at the first unknown character. No character is skipped, so '.' is looked up like the
// others.
bool ArtDocument::check_keys(const SourceLine& line, const std::string& keys, SourceError& error) const {
    for (char k : keys) {
        if (!palette_.has_key(k)) {
            error = {file_, line.number, std::string("key '") + k + "' is not in the palette"};
            return false;
        }
    }
    return true;
}

// Closes the open block, and succeeds when none is open. Only a part has work left here: poses and
// frames are drawn straight into their canvas, but a part's size is known only after its last row.
bool ArtDocument::finish_part(SourceError& error) {
    if (block_ == Block::part) {
        if (part_rows_.empty()) {
            // The error names the part's own header line, since the line being read by now belongs
            // to the next block.
            error = {file_, block_line_, "part '" + block_name_ + "' has no pixel rows"};
            return false;
        }
        // The longest row sets the width, and shorter rows leave the cells to their right
        // unpainted: rows "ab" and "abcd" make a 4 x 2 canvas with two untouched cells in its
        // first row.
        int w = 0;
        for (const auto& row : part_rows_) w = std::max<int>(w, static_cast<int>(row.size()));
        KeyCanvas canvas(w, static_cast<int>(part_rows_.size()));
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < static_cast<int>(part_rows_[y].size()); ++x) canvas.paint(x, y, part_rows_[y][x]);
        stamps_[block_name_] = canvas;
        part_rows_.clear();
    }
    // Without a target, pixel rows and drawing commands are refused until the next header opens a
    // block.
    block_ = Block::none;
    target_ = nullptr;
    return true;
}

bool ArtDocument::parse(std::string_view text, const std::string& file, const Palette& palette, SourceError& error) {
    file_ = file;
    // Works on a copy, so the aliases from key lines do not reach the caller's palette.
    palette_ = palette;
    for (const SourceLine& line : SourceLines::split(text)) {
        if (!parse_line(line, error)) return false;
    }
    // A part at the end of the text has no following header to close it.
    if (!finish_part(error)) return false;
    if (animations_.empty()) {
        error = {file_, 0, "no animations defined"};
        return false;
    }
    for (const auto& anim : animations_) {
        if (anim.frames.empty()) {
            error = {file_, 0, "animation '" + anim.name + "' has no frames"};
            return false;
        }
    }
    // A negative origin counts as unset, each axis on its own, and becomes the frame's middle,
    // rounded down: a width of 33 gives 16. This waits for the last line because size may come
    // after origin.
    if (origin_x_ < 0) origin_x_ = frame_width_ / 2;
    if (origin_y_ < 0) origin_y_ = frame_height_ / 2;
    return true;
}

// Rows are handled first, then settings and block headers; any other word is taken for a drawing
// command. A line that is not a row must hold at least one word, because w[0] is read unchecked.
bool ArtDocument::parse_line(const SourceLine& line, SourceError& error) {
    auto fail = [&](const std::string& message) {
        error = {file_, line.number, message};
        return false;
    };

    if (line.is_row) {
        if (!check_keys(line, line.row, error)) return false;
        if (block_ == Block::part) {
            part_rows_.push_back(line.row);
            return true;
        }
        if (target_ == nullptr) return fail("pixel row outside a part, pose or frame");
        if (row_cursor_ >= target_->height()) return fail("more pixel rows than the frame is tall");
        if (static_cast<int>(line.row.size()) > target_->width()) return fail("pixel row is wider than the frame");
        // A '.' leaves the pixel alone, so rows can be laid over something already drawn. Only
        // rows move row_cursor_, so drawing commands may stand between them.
        for (int x = 0; x < static_cast<int>(line.row.size()); ++x)
            if (line.row[x] != '.') target_->paint(x, row_cursor_, line.row[x]);
        ++row_cursor_;
        return true;
    }

    const auto& w = line.words;
    const std::string& cmd = w[0];
    auto ints = [&](size_t from, size_t count, int* out) {
        if (w.size() < from + count) return false;
        for (size_t i = 0; i < count; ++i)
            if (!parse_int(w[from + i], out[i])) return false;
        return true;
    };

    if (cmd == "size") {
        int v[2];
        if (w.size() != 3 || !ints(1, 2, v)) return fail("expected: size WIDTH HEIGHT");
        // Poses and frames take their canvas size when they are opened, so a later change would
        // leave canvases of different sizes. Parts carry their own size and may come before this
        // line.
        if (frames_started_) return fail("size must come before the first pose or frame");
        if (v[0] < 1 || v[1] < 1 || v[0] > MAX_FRAME_SIDE || v[1] > MAX_FRAME_SIDE)
            return fail("frame size must be 1 to " + std::to_string(MAX_FRAME_SIDE));
        frame_width_ = v[0];
        frame_height_ = v[1];
        return true;
    }
    if (cmd == "origin") {
        int v[2];
        if (w.size() != 3 || !ints(1, 2, v)) return fail("expected: origin X Y");
        origin_x_ = v[0];
        origin_y_ = v[1];
        return true;
    }
    if (cmd == "key") {
        if (w.size() != 3 || w[1].size() != 1) return fail("expected: key CHAR COLOUR_NAME");
        if (!palette_.alias(w[1][0], w[2])) return fail("cannot map '" + w[1] + "' to colour '" + w[2] + "'");
        return true;
    }
    if (cmd == "part" || cmd == "pose") {
        // This has to run before the duplicate check: a part enters stamps_ only when closed, so
        // two neighbouring parts of the same name would otherwise go unnoticed.
        if (!finish_part(error)) return false;
        if (w.size() != 2 || !is_name(w[1])) return fail("expected: " + cmd + " NAME");
        if (stamps_.count(w[1])) return fail("'" + w[1] + "' is defined twice");
        block_name_ = w[1];
        block_line_ = line.number;
        if (cmd == "part") {
            block_ = Block::part;
        } else {
            block_ = Block::pose;
            frames_started_ = true;
            // A pose is in the map from its header on and is drawn in place through target_.
            stamps_[w[1]] = KeyCanvas(frame_width_, frame_height_);
            target_ = &stamps_[w[1]];
            row_cursor_ = 0;
        }
        return true;
    }
    if (cmd == "anim") {
        if (!finish_part(error)) return false;
        if (w.size() < 2 || !is_name(w[1])) return fail("expected: anim NAME [fps N] [loop|once]");
        for (const auto& a : animations_)
            if (a.name == w[1]) return fail("animation '" + w[1] + "' is defined twice");
        ArtAnimation anim;
        anim.name = w[1];
        for (size_t i = 2; i < w.size(); ++i) {
            if (w[i] == "loop") {
                anim.loop = true;
            } else if (w[i] == "once") {
                anim.loop = false;
            } else if (w[i] == "fps" && i + 1 < w.size()) {
                // The number is consumed together with its option: in "anim walk fps 8 once", i
                // goes from 2 to 3 here, and the loop goes on at "once". A trailing "fps" without
                // a number falls through to the unknown option error.
                if (!parse_real(w[i + 1], anim.fps) || anim.fps <= 0) return fail("fps must be a number above 0");
                ++i;
            } else {
                return fail("unknown animation option '" + w[i] + "'");
            }
        }
        animations_.push_back(anim);
        return true;
    }
    if (cmd == "offset") {
        int v[2];
        if (w.size() != 3 || !ints(1, 2, v)) return fail("expected: offset DX DY");
        // An anim line leaves no block open, so Block::none with an empty frame list means that no
        // part, pose or frame has started since.
        if (animations_.empty() || block_ != Block::none || !animations_.back().frames.empty())
            return fail("offset belongs right after an anim line, before its frames");
        animations_.back().offset_x = v[0];
        animations_.back().offset_y = v[1];
        return true;
    }
    if (cmd == "frame") {
        if (!finish_part(error)) return false;
        if (w.size() != 1) return fail("frame takes no arguments");
        if (animations_.empty()) return fail("frame outside an animation (start one with 'anim NAME')");
        frames_started_ = true;
        // Adding a frame may move the earlier ones in memory, so target_ is taken only afterwards.
        // finish_part has already dropped the old pointer.
        auto& frames = animations_.back().frames;
        frames.emplace_back(frame_width_, frame_height_);
        block_ = Block::frame;
        target_ = &frames.back();
        row_cursor_ = 0;
        return true;
    }

    if (target_ == nullptr) {
        if (block_ == Block::part) return fail("a part holds only pixel rows; use a pose to draw with commands");
        return fail("unknown command '" + cmd + "'");
    }
    return run_command(line, *target_, error);
}

// Draws one command on the open pose or frame. The words are copied because the "on KEYS" ending
// is cut off before the commands count their arguments.
bool ArtDocument::run_command(const SourceLine& line, KeyCanvas& canvas, SourceError& error) {
    auto fail = [&](const std::string& message) {
        error = {file_, line.number, message};
        return false;
    };
    std::vector<std::string> w = line.words;
    const std::string cmd = w[0];

    // A trailing "on KEYS" limits painting to pixels that already hold one of the keys.
    std::string mask;
    // "rect 0 0 4 4 a on bc" has 8 words: "bc" becomes the mask, and the 6 words left are what
    // rect expects.
    if (w.size() >= 3 && w[w.size() - 2] == "on") {
        mask = w.back();
        if (!check_keys(line, mask, error)) return false;
        w.resize(w.size() - 2);
    }
    auto key_at = [&](size_t i, char& key) {
        if (i >= w.size() || w[i].size() != 1) return false;
        key = w[i][0];
        return true;
    };
    // Used for disc, oval and poly, whose coordinates may be fractions; put, rect, line, dot and
    // shift take whole pixels through ints.
    auto reals = [&](size_t from, size_t count, double* out) {
        for (size_t i = 0; i < count; ++i)
            if (from + i >= w.size() || !parse_real(w[from + i], out[i])) return false;
        return true;
    };
    auto ints = [&](size_t from, size_t count, int* out) {
        for (size_t i = 0; i < count; ++i)
            if (from + i >= w.size() || !parse_int(w[from + i], out[i])) return false;
        return true;
    };
    // Tells two mistakes apart: a missing or longer word gives the usage text, a single character
    // outside the palette gives the error from check_keys.
    auto checked_key = [&](size_t i, char& key, const char* usage) {
        if (!key_at(i, key)) return fail(std::string("expected: ") + usage);
        return check_keys(line, std::string(1, key), error);
    };

    char key = '.';
    if (cmd == "put") {
        int v[2];
        if (w.size() < 4 || !ints(2, 2, v)) return fail("expected: put NAME X Y [flipx] [flipy] [turn90|turn180|turn270] [on KEYS]");
        auto it = stamps_.find(w[1]);
        if (it == stamps_.end()) return fail("'" + w[1] + "' is not a part or pose defined above");
        bool fx = false, fy = false;
        int turns = 0;
        // Both flips can be combined, but a later turn word replaces an earlier one: "turn90
        // turn180" leaves turns at 2.
        for (size_t i = 4; i < w.size(); ++i) {
            if (w[i] == "flipx") fx = true;
            else if (w[i] == "flipy") fy = true;
            else if (w[i] == "turn90") turns = 1;
            else if (w[i] == "turn180") turns = 2;
            else if (w[i] == "turn270") turns = 3;
            else return fail("unknown put option '" + w[i] + "'");
        }
        canvas.stamp(it->second.transformed(fx, fy, turns), v[0], v[1], mask);
        return true;
    }
    if (cmd == "disc") {
        double v[3];
        if (w.size() != 5 || !reals(1, 3, v)) return fail("expected: disc CX CY R KEY [on KEYS]");
        if (!checked_key(4, key, "disc CX CY R KEY")) return false;
        canvas.disc(v[0], v[1], v[2], key, mask);
        return true;
    }
    if (cmd == "oval") {
        double v[4];
        if (w.size() != 6 || !reals(1, 4, v)) return fail("expected: oval CX CY RX RY KEY [on KEYS]");
        if (!checked_key(5, key, "oval CX CY RX RY KEY")) return false;
        canvas.oval(v[0], v[1], v[2], v[3], key, mask);
        return true;
    }
    if (cmd == "rect" || cmd == "line") {
        int v[4];
        const char* usage = cmd == "rect" ? "rect X Y W H KEY [on KEYS]" : "line X0 Y0 X1 Y1 KEY [on KEYS]";
        if (w.size() != 6 || !ints(1, 4, v)) return fail(std::string("expected: ") + usage);
        if (!checked_key(5, key, usage)) return false;
        if (cmd == "rect") canvas.rect(v[0], v[1], v[2], v[3], key, mask);
        else canvas.line(v[0], v[1], v[2], v[3], key, mask);
        return true;
    }
    if (cmd == "poly") {
        // The command, the key and two numbers per point always make an even count. Three points
        // are the least, giving 8 words and 6 coordinates in xy.
        if (w.size() < 8 || w.size() % 2 != 0) return fail("expected: poly X0 Y0 X1 Y1 X2 Y2 [X Y ...] KEY [on KEYS]");
        std::vector<double> xy(w.size() - 2);
        if (!reals(1, xy.size(), xy.data())) return fail("poly coordinates must be numbers");
        if (!checked_key(w.size() - 1, key, "poly X0 Y0 X1 Y1 X2 Y2 [X Y ...] KEY")) return false;
        canvas.polygon(xy, key, mask);
        return true;
    }
    if (cmd == "dot") {
        if (w.size() < 4 || (w.size() - 2) % 2 != 0) return fail("expected: dot KEY X Y [X Y ...] [on KEYS]");
        if (!checked_key(1, key, "dot KEY X Y")) return false;
        // The key comes first here, so pairs start at word 2: "dot a 1 2 3 4" paints at i = 2 and
        // i = 4.
        for (size_t i = 2; i + 1 < w.size(); i += 2) {
            int v[2];
            if (!ints(i, 2, v)) return fail("dot coordinates must be whole numbers");
            canvas.paint(v[0], v[1], key, mask);
        }
        return true;
    }
    if (cmd == "outline") {
        // The mask was already cut from the words, so an "on" ending has to be refused separately.
        if (w.size() != 2 || !mask.empty()) return fail("expected: outline KEY");
        if (!checked_key(1, key, "outline KEY")) return false;
        canvas.outline(key);
        return true;
    }
    if (cmd == "recolor") {
        char to = '.';
        if (w.size() != 3 || !key_at(1, key) || !key_at(2, to)) return fail("expected: recolor FROM TO");
        if (!check_keys(line, std::string{key, to}, error)) return false;
        canvas.recolor(key, to);
        return true;
    }
    if (cmd == "shift") {
        int v[2];
        if (w.size() != 3 || !ints(1, 2, v)) return fail("expected: shift DX DY");
        canvas.shift(v[0], v[1]);
        return true;
    }
    return fail("unknown command '" + cmd + "'");
}

}  // namespace pello
