// pello_content_tool: compiles the game's art and sound sources into the files the game
// loads. The build runs it once per source (see CMakeLists.txt); a person can run it too.
//
//   art     SRC.art PALETTE OUT.png OUT.frames.json ATLAS_PATH
//   texture SRC.tex PALETTE OUT.png
//   sfx     SRC.sfx OUT.wav
//   score   SRC.score OUT.ogg (or OUT.wav)
//   preview SRC.art PALETTE OUT.png [SCALE [ANIM...]]   (a contact sheet for the artist)
//
// Errors go to standard error as "file:line: message" and the exit status is 1; outputs
// are written atomically, so a failed run never leaves a half-written asset behind.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/file_access.h"
#include "tools/content/art_document.h"
#include "tools/content/art_preview.h"
#include "tools/content/music_score.h"
#include "tools/content/ogg_encoder.h"
#include "tools/content/palette.h"
#include "tools/content/score_synth.h"
#include "tools/content/sfx_params.h"
#include "tools/content/sfx_synth.h"
#include "tools/content/source_lines.h"
#include "tools/content/sprite_sheet.h"
#include "tools/content/terrain_sheet_generator.h"
#include "tools/content/texture_recipe.h"
#include "tools/content/water_outline_generator.h"
#include "tools/content/wav_encoder.h"

namespace pello {
namespace {

// Status 2 marks a wrong command line, apart from the 1 used when a source or output fails.
int usage() {
    std::fprintf(stderr,
                 "usage: pello_content_tool art SRC.art PALETTE OUT.png OUT.frames.json ATLAS_PATH\n"
                 "       pello_content_tool texture SRC.tex PALETTE OUT.png\n"
                 "       pello_content_tool sfx SRC.sfx OUT.wav\n"
                 "       pello_content_tool score SRC.score OUT.ogg|OUT.wav\n"
                 "       pello_content_tool preview SRC.art PALETTE OUT.png [SCALE [ANIM...]]\n");
    return 2;
}

// Returns the exit status so that a command can print the error and leave in one statement.
int report(const SourceError& error) {
    std::fprintf(stderr, "%s\n", error.text().c_str());
    return 1;
}

// On failure the message is already printed and `text` is untouched, so callers only need to
// return 1.
bool read_source(const std::string& path, std::string& text) {
    std::string message;
    auto bytes = read_file(path, &message);
    if (!bytes) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return false;
    }
    text = std::move(*bytes);
    return true;
}

// Creates the parent directory before writing, so an output may go into a folder that does not
// exist yet. Like read_source, it prints its own errors.
bool write_output(const std::string& path, const std::string& bytes) {
    std::string message;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, and there is then no directory to make.
    if (!parent.empty() && !make_dirs(parent.string(), &message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return false;
    }
    if (!write_file_atomic(path, bytes, &message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return false;
    }
    return true;
}

// Prints both read and parse errors itself, so a caller must not report them again.
bool load_palette(const std::string& path, Palette& palette) {
    std::string text;
    if (!read_source(path, text)) return false;
    SourceError error;
    if (!palette.parse(text, path, error)) {
        report(error);
        return false;
    }
    return true;
}

// The palette is loaded before the art is parsed, because parsing checks keys against it. The
// sheet is built only from a document that parsed without error.
int compile_art(const std::vector<std::string>& a) {
    if (a.size() != 5) return usage();
    Palette palette;
    std::string text;
    if (!load_palette(a[1], palette) || !read_source(a[0], text)) return 1;
    ArtDocument doc;
    SourceError error;
    if (!doc.parse(text, a[0], palette, error)) return report(error);
    SpriteSheet sheet;
    sheet.build(doc);
    // The && makes the order matter: the JSON is written only once the PNG has been, and a failure
    // of either gives status 1.
    return write_output(a[2], sheet.atlas().encode_png()) && write_output(a[3], sheet.to_json(a[4])) ? 0 : 1;
}

// Parses the art just as compile_art does, so a source with errors gives the same report here
// instead of a picture.
int preview_art(const std::vector<std::string>& a) {
    if (a.size() < 3) return usage();
    int scale = 4;
    // The scale must be a whole number; the renderer then clamps it to 1 .. 16, so 50 draws at 16.
    if (a.size() >= 4 && !parse_int(a[3], scale)) return usage();
    // With three arguments the offset is min(3, 4) = 3, which is the end, so the list is empty and
    // every animation is drawn. Without the min the iterator would pass the end.
    const std::vector<std::string> only(a.begin() + std::min<size_t>(a.size(), 4), a.end());
    Palette palette;
    std::string text;
    if (!load_palette(a[1], palette) || !read_source(a[0], text)) return 1;
    ArtDocument doc;
    SourceError error;
    if (!doc.parse(text, a[0], palette, error)) return report(error);
    return write_output(a[2], ArtPreview::render(doc, scale, only).encode_png()) ? 0 : 1;
}

// The recipe names its generator, and that choice decides which class fills the image. Both get
// the same recipe and palette and report through the same error.
int compile_texture(const std::vector<std::string>& a) {
    if (a.size() != 3) return usage();
    Palette palette;
    std::string text;
    if (!load_palette(a[1], palette) || !read_source(a[0], text)) return 1;
    TextureRecipe recipe;
    SourceError error;
    if (!recipe.parse(text, a[0], error)) return report(error);
    Image image;
    bool ok = false;
    if (recipe.generator() == "terrain") {
        ok = TerrainSheetGenerator::generate(recipe, palette, image, error);
    } else if (recipe.generator() == "water_outline") {
        ok = WaterOutlineGenerator::generate(recipe, palette, image, error);
    } else {
        error = {a[0], 0, "unknown generator '" + recipe.generator() + "' (terrain or water_outline)"};
    }
    if (!ok) return report(error);
    return write_output(a[2], image.encode_png()) ? 0 : 1;
}

int compile_sfx(const std::vector<std::string>& a) {
    if (a.size() != 2) return usage();
    std::string text;
    if (!read_source(a[0], text)) return 1;
    SfxParams params;
    SourceError error;
    if (!params.parse(text, a[0], error)) return report(error);
    return write_output(a[1], WavEncoder::encode(SfxSynth::render(params))) ? 0 : 1;
}

// Renders the score to samples once and lets the output name pick the encoder.
int compile_score(const std::vector<std::string>& a) {
    if (a.size() != 2) return usage();
    std::string text;
    if (!read_source(a[0], text)) return 1;
    MusicScore score;
    SourceError error;
    if (!score.parse(text, a[0], error)) return report(error);
    const std::vector<float> samples = ScoreSynth::render(score);
    // The test is case-sensitive, and any name without this ending gets WAV data.
    if (!a[1].ends_with(".ogg")) return write_output(a[1], WavEncoder::encode(samples)) ? 0 : 1;
    std::string message;
    // One channel, at the sample rate the WAV encoder declares, so both formats describe the same
    // samples.
    const std::string ogg = OggEncoder::encode(samples, 1, WavEncoder::SAMPLE_RATE, &message);
    // An empty result is how the encoder signals failure. Its message names no file, so the source
    // path is put in front.
    if (ogg.empty()) {
        std::fprintf(stderr, "%s: %s\n", a[0].c_str(), message.c_str());
        return 1;
    }
    return write_output(a[1], ogg) ? 0 : 1;
}

}  // namespace
}  // namespace pello

int main(int argc, char** argv) {
    if (argc < 2) return pello::usage();
    const std::string command = argv[1];
    // Drops the program name and the command, so args[0] is the source path in every command. The
    // argc check above keeps argv + 2 within the array.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "art") return pello::compile_art(args);
    if (command == "texture") return pello::compile_texture(args);
    if (command == "sfx") return pello::compile_sfx(args);
    if (command == "score") return pello::compile_score(args);
    if (command == "preview") return pello::preview_art(args);
    return pello::usage();
}
