/*
 * Cuts the first usable animation frame out of the icon sheet and enlarges it by repeating pixels.
 * The frame's rectangle comes from the JSON file beside the PNG and is checked for type and bounds
 * before a pixel is read; a failed check logs a warning and gives no image.
 */
#include "game/classes/global/window_icon.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/io/json.h"

namespace pello {

std::optional<Image> load_window_icon() {
    const std::string frames_path = std::string(ICON_ART) + ".frames.json";
    std::string error;
    std::optional<Json> frames = read_json_file(frames_path, &error);
    if (frames && !frames->is_object()) {
        error = frames_path + ": not a JSON object";
        frames.reset();
    }
    Image atlas;
    // The PNG is not tried once the JSON has failed, so `error` still holds the JSON's message
    // when it is logged.
    if (!frames || !atlas.load_png(std::string(ICON_ART) + ".png", &error)) {
        log_warning("window icon: " + error);
        return std::nullopt;
    }
    // The first frame of the sheet's animation.
    Json rect;
    const Json animations = frames->value("animations", Json::object());
    // Entries without a usable first frame are passed over; the search stops at the first one that
    // yields a rectangle.
    for (auto it = animations.begin(); it != animations.end() && rect.is_null(); ++it) {
        const Json list = it->is_object() ? it->value("frames", Json::array()) : Json::array();
        if (list.is_array() && !list.empty() && list[0].is_object()) rect = list[0].value("rect", Json());
    }
    const bool whole = rect.is_array() && rect.size() == 4 &&
                       std::all_of(rect.begin(), rect.end(), [](const Json& n) { return n.is_number_integer(); });
    if (!whole) {
        log_warning("window icon: " + frames_path + " names no frame");
        return std::nullopt;
    }
    const int x0 = rect[0].get<int>(), y0 = rect[1].get<int>();
    const int w = rect[2].get<int>(), h = rect[3].get<int>();
    if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x0 + w > atlas.get_width() || y0 + h > atlas.get_height()) {
        log_warning("window icon: the frame lies outside " + std::string(ICON_ART) + ".png");
        return std::nullopt;
    }
    Image icon(w * ICON_ENLARGE, h * ICON_ENLARGE);
    // Integer division repeats each source pixel: with an enlargement of 4, output columns 0 to 3
    // read column x0 and 4 to 7 read x0 + 1.
    for (int y = 0; y < icon.get_height(); ++y)
        for (int x = 0; x < icon.get_width(); ++x)
            icon.set_pixel(x, y, atlas.get_pixel(x0 + x / ICON_ENLARGE, y0 + y / ICON_ENLARGE));
    return icon;
}

}  // namespace pello
