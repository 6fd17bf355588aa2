/*
 * Checks that images survive PNG encoding in memory and on disk, that a failed load leaves the
 * target as it was, and that blit clips its block against both images. The tests compare whole
 * images built by one gradient helper.
 */
#include "engine/io/image.h"

#include "tests/io/scratch_dirs.h"

namespace pello {
namespace {

using ImageTest = test::ScratchDirs;

// Each position gets its own colour, so swapped or shifted pixels show up. Alpha is 0 at the
// origin while blue is 200, so a round trip must keep colour even under full transparency.
Image gradient(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) image.set_pixel(x, y, Color::from_rgba8(x * 40, y * 60, 200, (x + y) * 30));
    }
    return image;
}

TEST_F(ImageTest, PngRoundTripKeepsEveryPixel) {
    Image image = gradient(5, 3);
    Image decoded;
    ASSERT_TRUE(decoded.load_png_from_memory(image.encode_png()));
    EXPECT_EQ(decoded, image);

    std::string error;
    ASSERT_TRUE(image.save_png("user://shots/shot.png", &error)) << error;
    Image loaded;
    ASSERT_TRUE(loaded.load_png("user://shots/shot.png", &error)) << error;
    EXPECT_EQ(loaded, image);
}

TEST_F(ImageTest, BadPngLeavesImageUnchangedAndNamesSource) {
    Image image = gradient(2, 2);
    std::string png = image.encode_png();
    // One input is no PNG at all, the other starts as a real one but is cut in half.
    for (std::string bytes : {std::string("not a png"), png.substr(0, png.size() / 2)}) {
        Image target = gradient(1, 1);
        std::string error;
        EXPECT_FALSE(target.load_png_from_memory(bytes, "res://art/bad.png", &error));
        EXPECT_NE(error.find("res://art/bad.png"), std::string::npos) << error;
        EXPECT_EQ(target, gradient(1, 1));
    }
}

TEST_F(ImageTest, BlitClipsAtEveryEdge) {
    Image src = gradient(4, 4);
    Image dst(3, 3, Color(0, 0, 0, 1));
    // Block hangs off the top-left of the destination and the right of the source.
    dst.blit(src, {2, 1}, {3, 3}, {-1, 0});
    // Column 0 of the destination takes source column 2 + 1 = 3. Column 1 would need source column
    // 4, which doesn't exist, so it stays black.
    EXPECT_EQ(dst.get_pixel(0, 0), src.get_pixel(3, 1));
    EXPECT_EQ(dst.get_pixel(0, 2), src.get_pixel(3, 3));
    EXPECT_EQ(dst.get_pixel(1, 0), Color(0, 0, 0, 1));
    // Wholly outside: nothing changes, nothing is touched out of bounds.
    Image before = dst;
    dst.blit(src, {0, 0}, {4, 4}, {3, 0});
    dst.blit(src, {-10, -10}, {4, 4}, {0, 0});
    EXPECT_EQ(dst, before);
    EXPECT_EQ(dst.get_pixel(-1, 5), Color(0, 0, 0, 0));
}

}  // namespace
}  // namespace pello
