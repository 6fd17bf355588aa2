// Runs the real tool on a small sprite source and reads its outputs back: every frame's
// pixels are found in the PNG exactly where the JSON says, with nothing bleeding into the
// border around it, and the animation settings survive.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/io/image.h"
#include "tools/content/art_document.h"

namespace pello {
namespace {

namespace fs = std::filesystem;

// Colour values may have six or eight hex digits. ink and shadow share the same red, green and
// blue and differ only in alpha (shadow's is 0x80), so a PNG that lost its alpha would fail the
// pixel comparison.
const char* PALETTE = "k ink #1d1a2b\ny sun #ffd84a\no orange #e8702a\nx shadow #1d1a2b80\n";

// Three animations; "still" repeats the first frame of "walk", which the atlas stores once.
const char* SPRITE =
    "size 4 3\n"
    "origin 2 3\n"
    "anim walk fps 12 loop\n"
    "frame\n|kyyk\n|.oo.\n|x..x\n"
    "frame\n|yk..\n|.ky.\n|..ok\n"
    "anim jump fps 7.5 once\n"
    "offset 1 -2\n"
    "frame\n|oooo\n|....\n|kkkk\n"
    "anim still fps 1 loop\n"
    "frame\n|kyyk\n|.oo.\n|x..x\n";

// Binary mode keeps the bytes unchanged. A file that can't be opened reads as "", which
// json::parse then rejects by throwing.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before the tool
// is started.
void write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

TEST(AtlasRoundTrip, FramesLandWhereTheJsonSays) {
    const fs::path dir = fs::path(PELLO_TEST_TMP) / "atlas_round_trip";
    // Outputs left by an earlier run would let the checks below pass without the tool writing
    // anything.
    fs::remove_all(dir);
    fs::create_directories(dir);
    write(dir / "palette.txt", PALETTE);
    write(dir / "hero.art", SPRITE);
    // Only `dir` has been created, not its "out" folder, so the test also needs the tool to make
    // the folder it writes to.
    const fs::path png = dir / "out" / "hero.png", json_path = dir / "out" / "hero.frames.json";
    const std::string command = std::string("\"") + PELLO_CONTENT_TOOL + "\" art \"" + (dir / "hero.art").string() +
                                "\" \"" + (dir / "palette.txt").string() + "\" \"" + png.string() + "\" \"" +
                                json_path.string() + "\" res://sprites/hero.png";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    Palette palette;
    ArtDocument doc;
    SourceError error;
    // The expected pixels come from parsing the same source text here, independently of the PNG
    // and JSON that the tool wrote.
    ASSERT_TRUE(palette.parse(PALETTE, "palette.txt", error));
    ASSERT_TRUE(doc.parse(SPRITE, "hero.art", palette, error)) << error.text();

    Image atlas;
    ASSERT_TRUE(atlas.load_png(png.string()));
    const nlohmann::json json = nlohmann::json::parse(slurp(json_path));
    EXPECT_EQ(json["atlas"], "res://sprites/hero.png");
    EXPECT_EQ(json["atlas_size"], nlohmann::json({atlas.get_width(), atlas.get_height()}));
    EXPECT_EQ(json["frame_size"], nlohmann::json({4, 3}));

    const auto& anims = json["animations"];
    ASSERT_EQ(anims.size(), 3u);
    EXPECT_EQ(anims["jump"]["speed"], 7.5);
    EXPECT_EQ(anims["jump"]["loop"], false);
    EXPECT_EQ(anims["walk"]["loop"], true);
    // Offset = the animation's offset minus the origin: where the frame's corner is drawn.
    EXPECT_EQ(anims["jump"]["frames"][0]["offset"], nlohmann::json({1 - 2, -2 - 3}));
    // walk sets no offset, so only the origin counts: 0 - 2 and 0 - 3.
    EXPECT_EQ(anims["walk"]["frames"][0]["offset"], nlohmann::json({-2, -3}));
    EXPECT_EQ(anims["still"]["frames"][0]["rect"], anims["walk"]["frames"][0]["rect"]);

    for (const ArtAnimation& anim : doc.animations()) {
        const auto& frames = anims[anim.name]["frames"];
        ASSERT_EQ(frames.size(), anim.frames.size()) << anim.name;
        for (size_t f = 0; f < anim.frames.size(); ++f) {
            const auto& rect = frames[f]["rect"];
            const int rx = rect[0], ry = rect[1], rw = rect[2], rh = rect[3];
            ASSERT_EQ(rw, 4);
            ASSERT_EQ(rh, 3);
            // Running from -1 to rw and rh inclusive covers a one-pixel border: a 4x3 frame checks
            // 6x5 = 30 pixels, 12 inside and 18 around it, which must equal Rgba8{}.
            for (int y = -1; y <= rh; ++y) {
                for (int x = -1; x <= rw; ++x) {
                    // Pixels are four bytes each, row by row. The index relies on the rect
                    // standing at least one pixel in from the atlas edges: with rx 0, x = -1 would
                    // mean the end of the row above.
                    const uint8_t* px = &atlas.get_data()[(static_cast<size_t>(ry + y) * atlas.get_width() + rx + x) * 4];
                    const bool inside = x >= 0 && y >= 0 && x < rw && y < rh;
                    const Rgba8 want = inside ? palette.color(anim.frames[f].at(x, y)) : Rgba8{};
                    EXPECT_EQ((Rgba8{px[0], px[1], px[2], px[3]}), want)
                        << anim.name << " frame " << f << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(AtlasRoundTrip, ABadSourceFailsAndWritesNothing) {
    const fs::path dir = fs::path(PELLO_TEST_TMP) / "atlas_bad_source";
    // The exists() checks at the end mean something only if no output from an earlier run is left
    // here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    write(dir / "palette.txt", PALETTE);
    // 'q' is not one of the palette's keys, so the third line can't be drawn.
    write(dir / "bad.art", "anim a\nframe\n|kq\n");
    const fs::path png = dir / "bad.png";
    const std::string command = std::string("\"") + PELLO_CONTENT_TOOL + "\" art \"" + (dir / "bad.art").string() +
                                "\" \"" + (dir / "palette.txt").string() + "\" \"" + png.string() + "\" \"" +
                                (dir / "bad.frames.json").string() + "\" res://bad.png 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(fs::exists(png));
    EXPECT_FALSE(fs::exists(dir / "bad.frames.json"));
}

}  // namespace
}  // namespace pello
