/*
 * Builds named animations from JSON text and answers lookups on them. `load` reads a file and
 * hands its text to `parse`, which checks the top-level structure, fetches the atlas through the
 * cache, then fills one animation after another, returning null at the first bad entry. Names live
 * in both a map for lookup and a vector for order; `ensure` alone adds to them, which keeps the
 * two in step. Lookups go through `find` and give a neutral answer for an unknown name, while the
 * setters and `add_frame` create the animation.
 */
#include "engine/render/sprite_frames.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/texture.h"
#include "engine/io/file_access.h"
#include "engine/io/json.h"
#include "engine/render/placeholder_texture.h"

namespace pello {

namespace {

std::string sibling_path(const std::string& source, const std::string& relative) {
    if (relative.rfind("res://", 0) == 0 || relative.rfind("user://", 0) == 0 || relative.rfind('/', 0) == 0)
        return relative;
    size_t slash = source.rfind('/');
    return slash == std::string::npos ? relative : source.substr(0, slash + 1) + relative;
}

// `out` needs room for `count` values and may be partly written when this returns false, so
// callers read it only after success.
bool read_numbers(const Json& value, size_t count, real_t* out) {
    if (!value.is_array() || value.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<real_t>();
    }
    return true;
}

// Accepts a null `error`, so callers need not check whether anyone wants the message.
bool fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

}  // namespace

void SpriteFrames::bind(ClassBinder<SpriteFrames>& b) {
    // The queries taking a string_view are wrapped so that their bound form takes a std::string.
    b.method("has_animation", [](SpriteFrames& f, const std::string& a) { return f.has_animation(a); })
        .method("get_animation_names", &SpriteFrames::get_animation_names)
        .method("get_frame_count", [](SpriteFrames& f, const std::string& a) { return f.get_frame_count(a); })
        .method("get_animation_speed", [](SpriteFrames& f, const std::string& a) { return f.get_animation_speed(a); })
        .method("set_animation_speed", &SpriteFrames::set_animation_speed)
        .method("get_animation_loop", [](SpriteFrames& f, const std::string& a) { return f.get_animation_loop(a); })
        .method("set_animation_loop", &SpriteFrames::set_animation_loop);
}

// Read errors get the path prefixed here; `parse` receives the path as `source` and puts it in its
// own messages.
std::shared_ptr<Resource> SpriteFrames::load(const std::string& path, std::string* error) {
    std::string read_error;
    std::optional<std::string> text = read_file(path, &read_error);
    if (!text) {
        if (error) *error = path + ": " + read_error;
        return nullptr;
    }
    return parse(*text, path, ResourceCache::get(), error);
}

// The result is held by a local shared_ptr until the end, so an error in a late animation discards
// the earlier ones too: callers get a complete set or null.
std::shared_ptr<SpriteFrames> SpriteFrames::parse(std::string_view text, const std::string& source,
                                                  ResourceCache& cache, std::string* error) {
    std::optional<Json> json = parse_json(text, source, error);
    if (!json) return nullptr;
    auto where = [&](const std::string& place) { return source + ": " + place; };
    if (!json->is_object()) {
        fail(error, where("an animation description must be an object, not " + json_type_name(*json)));
        return nullptr;
    }
    auto atlas_it = json->find("atlas");
    if (atlas_it == json->end() || !atlas_it->is_string()) {
        fail(error, where("\"atlas\" must name the image the frames are cut from"));
        return nullptr;
    }
    auto anims_it = json->find("animations");
    if (anims_it == json->end() || !anims_it->is_object()) {
        fail(error, where("\"animations\" must be an object of named animations"));
        return nullptr;
    }

    // Both top-level keys have been checked by now, so a description without animations fails
    // before any image is loaded.
    std::string atlas_path = sibling_path(source, atlas_it->get<std::string>());
    std::string atlas_error;
    std::shared_ptr<Texture> atlas = cache.load_as<Texture>(atlas_path, &atlas_error);
    if (!atlas) {
        // The description itself is fine: keep the animations and show the placeholder.
        log_error(where("atlas not loaded, showing the placeholder: " + atlas_error));
        atlas = PlaceholderTexture::get();
    }

    auto frames = std::make_shared<SpriteFrames>();
    for (auto it = anims_it->begin(); it != anims_it->end(); ++it) {
        const std::string& name = it.key();
        const Json& a = it.value();
        std::string place = "animation \"" + name + "\"";
        if (!a.is_object()) {
            fail(error, where(place + " must be an object"));
            return nullptr;
        }
        // The entry starts with the struct's defaults, so a missing "speed" or "loop" leaves 5 and
        // true in place.
        Animation& anim = frames->ensure(name);
        if (auto s = a.find("speed"); s != a.end()) {
            if (!s->is_number() || s->get<real_t>() < 0) {
                fail(error, where(place + ": \"speed\" must be a number of frames per second, 0 or more"));
                return nullptr;
            }
            anim.speed = s->get<real_t>();
        }
        if (auto l = a.find("loop"); l != a.end()) {
            if (!l->is_boolean()) {
                fail(error, where(place + ": \"loop\" must be true or false"));
                return nullptr;
            }
            anim.loop = l->get<bool>();
        }
        auto list = a.find("frames");
        auto strip = a.find("strip");
        // When an entry has both keys, "frames" wins and "strip" is not looked at. An empty list
        // is accepted and gives an animation with no frames.
        if (list != a.end()) {
            if (!list->is_array()) {
                fail(error, where(place + ": \"frames\" must be a list of [x, y, w, h]"));
                return nullptr;
            }
            for (size_t i = 0; i < list->size(); ++i) {
                real_t r[4];
                // `read_numbers` must come first: it fills `r` before the size tests read it.
                if (!read_numbers((*list)[i], 4, r) || r[2] <= 0 || r[3] <= 0) {
                    fail(error, where(place + ": frame " + std::to_string(i) +
                                      " must be [x, y, w, h] with a positive width and height"));
                    return nullptr;
                }
                anim.frames.push_back({atlas, Rect2(r[0], r[1], r[2], r[3])});
            }
        } else if (strip != a.end()) {
            real_t start[2], size[2];
            auto count = strip->is_object() ? strip->find("count") : strip->end();
            // The order of these tests matters: object before keys, presence before lookup,
            // numbers before the size comparison, and integer type before `get<int>`.
            if (!strip->is_object() || !strip->contains("start") || !strip->contains("size") ||
                !read_numbers((*strip)["start"], 2, start) || !read_numbers((*strip)["size"], 2, size) ||
                size[0] <= 0 || size[1] <= 0 || count == strip->end() || !count->is_number_integer() ||
                count->get<int>() < 1 || count->get<int>() > 4096) {
                fail(error, where(place + ": \"strip\" needs \"start\" [x, y], \"size\" [w, h] and a \"count\" of 1 to 4096"));
                return nullptr;
            }
            real_t x = start[0], y = start[1];
            // The placeholder's width says nothing about the real atlas, so the row then ends
            // after the last frame and the strip never wraps.
            real_t row_end = atlas->is_placeholder() ? x + size[0] * count->get<int>() : atlas->get_width();
            for (int i = 0; i < count->get<int>(); ++i) {
                // Wrapping returns to x = 0, not to the start. With a 128 wide atlas, start x 64,
                // width 32 and count 4, the frames sit at 64 and 96, then at 0 and 32 one row
                // down. The epsilon keeps rounding from pushing a frame that just fits to the next
                // row, and `x > 0` keeps a frame wider than the atlas from wrapping when it
                // already starts a row.
                if (x + size[0] > row_end + CMP_EPSILON && x > 0) {
                    x = 0;
                    y += size[1];
                }
                anim.frames.push_back({atlas, Rect2(x, y, size[0], size[1])});
                x += size[0];
            }
        } else {
            fail(error, where(place + " has neither \"frames\" nor \"strip\""));
            return nullptr;
        }
    }
    return frames;
}

// An existing animation comes back with its contents untouched. The reference survives later
// insertions, because unordered_map does not move its elements when it grows.
SpriteFrames::Animation& SpriteFrames::ensure(const std::string& name) {
    auto it = animations_.find(name);
    if (it != animations_.end()) return it->second;
    order_.push_back(name);
    return animations_[name];
}

const SpriteFrames::Animation* SpriteFrames::find(std::string_view anim) const {
    // The map is keyed by std::string, so each lookup builds a temporary key from the view.
    auto it = animations_.find(std::string(anim));
    return it == animations_.end() ? nullptr : &it->second;
}

bool SpriteFrames::has_animation(std::string_view name) const { return find(name) != nullptr; }

std::vector<std::string> SpriteFrames::get_animation_names() const { return order_; }

void SpriteFrames::add_animation(const std::string& name) { ensure(name); }

// An unknown name and an empty animation both give 0; `has_animation` tells them apart.
int SpriteFrames::get_frame_count(std::string_view anim) const {
    const Animation* a = find(anim);
    return a ? int(a->frames.size()) : 0;
}

// The pointer goes into the animation's frame vector, so do not keep it across an `add_frame` to
// the same animation, which may reallocate.
const SpriteFrames::Frame* SpriteFrames::get_frame(std::string_view anim, int index) const {
    const Animation* a = find(anim);
    if (!a || index < 0 || index >= int(a->frames.size())) return nullptr;
    return &a->frames[size_t(index)];
}

void SpriteFrames::add_frame(const std::string& anim, std::shared_ptr<Texture> texture, Rect2 region) {
    ensure(anim).frames.push_back({std::move(texture), region});
}

// An unknown name gives 0, not the default of 5 that a newly created animation has.
real_t SpriteFrames::get_animation_speed(std::string_view anim) const {
    const Animation* a = find(anim);
    return a ? a->speed : 0;
}

// Negative speeds are stored as 0, matching the range `parse` accepts.
void SpriteFrames::set_animation_speed(const std::string& anim, real_t fps) { ensure(anim).speed = std::max(fps, 0.0); }

bool SpriteFrames::get_animation_loop(std::string_view anim) const {
    const Animation* a = find(anim);
    return a ? a->loop : false;
}

void SpriteFrames::set_animation_loop(const std::string& anim, bool loop) { ensure(anim).loop = loop; }

}  // namespace pello
