/*
 * Implements drawing on a grid of one-character keys. The shape commands and stamps work out which
 * pixels they cover and hand each one to paint, which does the clipping and the mask test, so they
 * may run past the edges freely. Reads outside the grid give the transparent key. Operations that
 * read and write the same picture work from a copy taken first.
 */
#include "tools/content/key_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pello {

// Negative sizes become 0. The key string is sized from the clamped members, so they must stay
// declared before it.
KeyCanvas::KeyCanvas(int width, int height, char fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      keys_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

char KeyCanvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return '.';
    return keys_[static_cast<size_t>(y) * width_ + x];
}

// The mask is tested against the key now in the cell, so earlier drawing decides what later
// commands may cover. Painting '.' erases.
void KeyCanvas::paint(int x, int y, char key, const std::string& mask) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    char& cell = keys_[static_cast<size_t>(y) * width_ + x];
    if (!mask.empty() && mask.find(cell) == std::string::npos) return;
    cell = key;
}

void KeyCanvas::disc(double cx, double cy, double r, char key, const std::string& mask) {
    oval(cx, cy, r, r, key, mask);
}

// A centre exactly on the edge counts as inside: radius 1 around (16.5, 16.5) paints a plus of
// five pixels. A radius of 0 or less draws nothing.
void KeyCanvas::oval(double cx, double cy, double rx, double ry, char key, const std::string& mask) {
    if (rx <= 0 || ry <= 0) return;
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) paint(x, y, key, mask);
        }
    }
}

void KeyCanvas::polygon(const std::vector<double>& xy, char key, const std::string& mask) {
    const size_t n = xy.size() / 2;
    if (n < 3) return;
    double top = xy[1], bottom = xy[1];
    for (size_t i = 1; i < n; ++i) {
        top = std::min(top, xy[2 * i + 1]);
        bottom = std::max(bottom, xy[2 * i + 1]);
    }
    std::vector<double> crossings;
    for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); ++y) {
        const double cy = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < n; ++i) {
            const double ax = xy[2 * i], ay = xy[2 * i + 1];
            const double bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
            // Keeps only edges with one end at or above the row's centre line and the other below.
            // This skips level edges, so the division below never sees zero, and counts a corner
            // shared by two edges once, so crossings come in pairs.
            if ((ay <= cy) == (by <= cy)) continue;
            crossings.push_back(ax + (cy - ay) / (by - ay) * (bx - ax));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Pixels whose centre lies between the two crossings.
            const int from = static_cast<int>(std::ceil(crossings[k] - 0.5));
            // Crossings at 2.2 and 6.4 give from = 2 and to = 5, whose centres are 2.5 and 5.5.
            const int to = static_cast<int>(std::floor(crossings[k + 1] - 0.5));
            for (int x = from; x <= to; ++x) paint(x, y, key, mask);
        }
    }
}

void KeyCanvas::rect(int x, int y, int w, int h, char key, const std::string& mask) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) paint(i, j, key, mask);
}

void KeyCanvas::line(int x0, int y0, int x1, int y1, char key, const std::string& mask) {
    // Bresenham: every step moves one pixel, so lines have no gaps and no doubled corners.
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    // From (0, 0) to (4, 2) this paints (0, 0), (1, 1), (2, 1), (3, 2), (4, 2). Both ends are
    // painted, and equal ends give one pixel.
    while (true) {
        paint(x0, y0, key, mask);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void KeyCanvas::stamp(const KeyCanvas& src, int x, int y, const std::string& mask) {
    for (int j = 0; j < src.height_; ++j) {
        for (int i = 0; i < src.width_; ++i) {
            char k = src.at(i, j);
            if (k != '.') paint(x + i, y + j, k, mask);
        }
    }
}

void KeyCanvas::outline(char key) {
    // Neighbours are read from the copy, so freshly painted outline pixels do not count as opaque
    // and the outline stays one pixel thick.
    const KeyCanvas before = *this;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (before.at(x, y) != '.') continue;
            bool touches = before.at(x - 1, y) != '.' || before.at(x + 1, y) != '.' ||
                           before.at(x, y - 1) != '.' || before.at(x, y + 1) != '.';
            if (touches) paint(x, y, key);
        }
    }
}

void KeyCanvas::recolor(char from, char to) {
    std::replace(keys_.begin(), keys_.end(), from, to);
}

// The canvas is cleared before the copy is stamped back, so uncovered pixels become transparent.
void KeyCanvas::shift(int dx, int dy) {
    const KeyCanvas before = *this;
    std::fill(keys_.begin(), keys_.end(), '.');
    stamp(before, dx, dy);
}

KeyCanvas KeyCanvas::transformed(bool flip_x, bool flip_y, int quarter_turns) const {
    KeyCanvas flipped(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            flipped.paint(flip_x ? width_ - 1 - x : x, flip_y ? height_ - 1 - y : y, at(x, y));
    // Brings any turn count into 0 .. 3, so -1 becomes 3. The flips were applied first; swapping
    // the order would change the result for odd turns.
    int turns = ((quarter_turns % 4) + 4) % 4;
    KeyCanvas out = flipped;
    for (int t = 0; t < turns; ++t) {
        // One clockwise quarter turn (y down): the left column becomes the top row.
        KeyCanvas turned(out.height_, out.width_);
        for (int y = 0; y < out.height_; ++y)
            for (int x = 0; x < out.width_; ++x) turned.paint(out.height_ - 1 - y, x, out.at(x, y));
        out = turned;
    }
    return out;
}

}  // namespace pello
