/*
 * Turns a JSON animation description into SpriteFrames and can cut single frames out again. load
 * answers from the resource cache or reads the file and passes its text to parse, which checks the
 * top level, finds the atlas and has read_animation check and add each entry. A malformed entry
 * rejects the whole description, while an atlas that fails to load is only logged and replaced.
 * Failures travel back as a null result with the reason in the optional error string.
 */
#include "game/classes/misc/character_sprite_sheet.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/texture.h"
#include "engine/io/file_access.h"
#include "engine/io/json.h"
#include "engine/render/placeholder_texture.h"
#include "engine/render/sprite_frames.h"

namespace pello {

namespace {

// Returning false lets a check report and leave in one statement; callers that want no text pass
// null.
bool fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// Demands exactly count finite numbers. On failure out may be partly filled, so callers use it
// only after a true result.
bool read_numbers(const Json& value, size_t count, double* out) {
    if (!value.is_array() || value.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<double>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

std::string sibling_path(const std::string& source, const std::string& relative) {
    if (relative.find("://") != std::string::npos || relative.rfind('/', 0) == 0) return relative;
    size_t slash = source.rfind('/');
    return slash == std::string::npos ? relative : source.substr(0, slash + 1) + relative;
}

// One animation's entry; false with `error` set when it is malformed.
bool read_animation(const std::string& name, const Json& a, const std::shared_ptr<Texture>& atlas, SpriteFrames& frames,
                    bool& offset_warned, const std::string& source, std::string* error) {
    const std::string place = source + ": animation \"" + name + "\"";
    if (!a.is_object()) return fail(error, place + " must be an object");
    auto speed = a.find("speed");
    if (speed != a.end() && (!speed->is_number() || speed->get<double>() < 0))
        return fail(error, place + ": \"speed\" must be a number of frames per second, 0 or more");
    auto loop = a.find("loop");
    if (loop != a.end() && !loop->is_boolean()) return fail(error, place + ": \"loop\" must be true or false");
    auto list = a.find("frames");
    if (list == a.end() || !list->is_array() || list->empty())
        return fail(error, place + ": \"frames\" must be a non-empty list");

    // Speed, loop and the list itself are checked before anything is added. A bad frame further
    // down still leaves a half-filled animation behind, which is harmless because parse then drops
    // the whole set.
    frames.add_animation(name);
    // Without its own entries an animation runs at 5 frames per second and loops.
    frames.set_animation_speed(name, speed != a.end() ? speed->get<double>() : 5.0);
    frames.set_animation_loop(name, loop != a.end() ? loop->get<bool>() : true);
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& f = (*list)[i];
        double r[4], o[2];
        auto rect = f.is_object() ? f.find("rect") : f.end();
        // The order of these tests matters: r has values only once read_numbers has succeeded, so
        // the size checks must come last.
        if (!f.is_object() || rect == f.end() || !read_numbers(*rect, 4, r) || r[2] <= 0 || r[3] <= 0)
            return fail(error, place + ": frame " + std::to_string(i) +
                                   " needs \"rect\": [x, y, w, h] with a positive width and height");
        auto offset = f.find("offset");
        if (offset != f.end() && !read_numbers(*offset, 2, o))
            return fail(error, place + ": frame " + std::to_string(i) + ": \"offset\" must be [x, y]");
        // The sprites draw every frame centred on their origin.
        if (offset != f.end() && !offset_warned && (o[0] != -std::floor(r[2] / 2) || o[1] != -std::floor(r[3] / 2))) {
            // For a 16 by 24 frame the expected offset is [-8, -12]; an odd width of 15 expects
            // -7. The offset is only compared, not stored in the frames, and the flag is shared by
            // all animations of one parse.
            offset_warned = true;
            log_warning(place + ": frame " + std::to_string(i) +
                        " is not centred on the sprite's origin; it is drawn centred");
        }
        frames.add_frame(name, atlas, Rect2(r[0], r[1], r[2], r[3]));
    }
    return true;
}

}  // namespace

std::shared_ptr<SpriteFrames> CharacterSpriteSheet::load(const std::string& path, std::string* error) {
    ResourceCache& cache = ResourceCache::get();
    // An entry of another type under this path fails the cast and counts as not cached.
    if (auto cached = std::dynamic_pointer_cast<SpriteFrames>(cache.get_cached(path))) return cached;
    std::string read_error;
    std::optional<std::string> text = read_file(path, &read_error);
    if (!text) {
        fail(error, path + ": " + read_error);
        return nullptr;
    }
    std::shared_ptr<SpriteFrames> frames = parse(*text, path, error);
    // Only a successful result is cached, so a broken description is read and reported again on
    // the next call.
    if (frames) cache.add(path, frames);
    return frames;
}

std::shared_ptr<SpriteFrames> CharacterSpriteSheet::parse(std::string_view text, const std::string& source,
                                                          std::string* error) {
    std::optional<Json> json = parse_json(text, source, error);
    if (!json) return nullptr;
    if (!json->is_object()) {
        fail(error, source + ": an animation description must be an object, not " + json_type_name(*json));
        return nullptr;
    }
    auto atlas_it = json->find("atlas");
    if (atlas_it == json->end() || !atlas_it->is_string()) {
        fail(error, source + ": \"atlas\" must name the image the frames are cut from");
        return nullptr;
    }
    auto anims = json->find("animations");
    if (anims == json->end() || !anims->is_object()) {
        fail(error, source + ": \"animations\" must be an object of named animations");
        return nullptr;
    }

    // Reached only after both required entries have passed, so a description lacking one never
    // loads an image.
    const std::string atlas_path = sibling_path(source, atlas_it->get<std::string>());
    std::string atlas_error;
    std::shared_ptr<Texture> atlas = ResourceCache::get().load_as<Texture>(atlas_path, &atlas_error);
    if (!atlas) {
        // The description is fine: keep the animations and show the placeholder.
        log_error(source + ": atlas not loaded, showing the placeholder: " + atlas_error);
        atlas = PlaceholderTexture::get();
    }

    auto frames = std::make_shared<SpriteFrames>();
    bool offset_warned = false;
    for (auto it = anims->begin(); it != anims->end(); ++it) {
        // Returning null here discards the animations already read; callers never receive a
        // partial set.
        if (!read_animation(it.key(), it.value(), atlas, *frames, offset_warned, source, error)) return nullptr;
    }
    return frames;
}

std::shared_ptr<Texture> CharacterSpriteSheet::frame_texture(const SpriteFrames& frames, std::string_view anim,
                                                             int index) {
    const SpriteFrames::Frame* frame = frames.get_frame(anim, index);
    if (!frame || !frame->texture || !frame->texture->get_image()) return nullptr;
    const Image& atlas = *frame->texture->get_image();
    // A region without area stands for the whole texture.
    const Rect2 r = frame->region.has_area() ? frame->region : Rect2({0, 0}, frame->texture->get_size());
    auto image = std::make_shared<Image>(int(r.size.x), int(r.size.y));
    // The pixels are copied into a new image, so the result does not draw from the atlas.
    // Positions and sizes lose their fractions: a width of 16.5 copies 16 pixels.
    image->blit(atlas, Vector2i(int(r.position.x), int(r.position.y)), Vector2i(int(r.size.x), int(r.size.y)), {0, 0});
    return Texture::from_image(std::move(image));
}

}  // namespace pello
