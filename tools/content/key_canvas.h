#pragma once
// A picture made of palette keys rather than colours.
//
// Art is composed in keys so that drawing commands can paint "only over key X" (shading a
// body without spilling onto the background) and so that an outline can be traced around
// whatever is opaque at the end. Colours are looked up only when a finished frame is written
// into the atlas. '.' is transparent. Anything drawn outside the canvas is clipped.
//
// Shapes use pixel centres: a pixel (x, y) belongs to a disc when its centre (x + 0.5, y + 0.5)
// lies inside, so `disc 16 16 8` is a symmetric 16-pixel ball.

#include <string>
#include <vector>

namespace pello {

class KeyCanvas {
public:
    KeyCanvas() = default;
    KeyCanvas(int width, int height, char fill = '.');

    int width() const { return width_; }
    int height() const { return height_; }
    char at(int x, int y) const;
    // Paints one pixel; with a non-empty `mask`, only over pixels whose key is in the mask.
    void paint(int x, int y, char key, const std::string& mask = {});

    void disc(double cx, double cy, double r, char key, const std::string& mask = {});
    void oval(double cx, double cy, double rx, double ry, char key, const std::string& mask = {});
    void rect(int x, int y, int w, int h, char key, const std::string& mask = {});
    void line(int x0, int y0, int x1, int y1, char key, const std::string& mask = {});
    // Fills the polygon through `xy` (x0, y0, x1, y1, ...): a pixel is inside when its centre
    // is, by the even-odd rule, so peaks and battlements need no pixel rows.
    void polygon(const std::vector<double>& xy, char key, const std::string& mask = {});
    // Copies the opaque pixels of `src` with its top-left corner at (x, y).
    void stamp(const KeyCanvas& src, int x, int y, const std::string& mask = {});
    // Puts `key` on every transparent pixel that touches an opaque one side by side.
    void outline(char key);
    void recolor(char from, char to);
    // Moves the whole picture; what leaves the canvas is lost.
    void shift(int dx, int dy);

    // A mirrored and/or turned copy; quarter turns are clockwise as seen on screen.
    KeyCanvas transformed(bool flip_x, bool flip_y, int quarter_turns) const;

    const std::string& keys() const { return keys_; }
    bool operator==(const KeyCanvas&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::string keys_;  // row by row from the top-left
};

}  // namespace pello
