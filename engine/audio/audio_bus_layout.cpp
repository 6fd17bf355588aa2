/*
 * Turns a JSON document into an ordered list of buses, or into an error message. load reads the
 * file and hands the document to parse, which checks the outer shape and the bus count, then has
 * parse_bus read each entry and parse_effect each effect inside it. The first error ends the whole
 * parse, so a caller gets a complete layout or none. Each bus is checked against those already
 * accepted, which is why the order of the list matters.
 */
#include "engine/audio/audio_bus_layout.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/audio/audio_constants.h"
#include "engine/audio/audio_effect_low_pass.h"
#include "engine/audio/audio_effect_reverb.h"
#include "engine/audio/audio_report.h"

namespace pello {

namespace {

using Setter = std::function<void(double)>;

// Reads the effect object `j` into a new effect; `where` starts every message.
std::shared_ptr<AudioEffect> parse_effect(const Json& j, const std::string& where, bool& enabled, std::string* error) {
    // The comma operator drops the result of audio_fail, so each failure here returns a null
    // effect, which parse_bus takes as the sign to stop.
    if (!j.is_object()) return audio_fail(error, where + "is " + json_type_name(j) + ", not an object"), nullptr;
    // The kind is looked up before the other keys because it decides which of them are valid; its
    // position in the object therefore does not matter.
    auto kind_it = j.find("kind");
    if (kind_it == j.end() || !kind_it->is_string())
        return audio_fail(error, where + "needs \"kind\": \"reverb\" or \"low_pass\""), nullptr;
    std::string kind = kind_it->get<std::string>();

    std::shared_ptr<AudioEffect> effect;
    // Doubles as the list of keys this kind accepts. Each setter shares ownership of the effect
    // being built.
    std::map<std::string, Setter> setters;
    if (kind == "reverb") {
        auto r = std::make_shared<AudioEffectReverb>();
        setters = {{"room_size", [r](double v) { r->set_room_size(v); }},
                   {"damping", [r](double v) { r->set_damping(v); }},
                   {"wet", [r](double v) { r->set_wet(v); }},
                   {"dry", [r](double v) { r->set_dry(v); }},
                   {"width", [r](double v) { r->set_width(v); }}};
        effect = r;
    } else if (kind == "low_pass") {
        auto lp = std::make_shared<AudioEffectLowPass>();
        setters = {{"cutoff_hz", [lp](double v) { lp->set_cutoff_hz(v); }},
                   {"resonance", [lp](double v) { lp->set_resonance(v); }}};
        effect = lp;
    } else {
        return audio_fail(error, where + "unknown kind \"" + kind + "\" (known: \"reverb\", \"low_pass\")"), nullptr;
    }

    for (const auto& [key, value] : j.items()) {
        if (key == "kind") continue;
        // The switch belongs to the bus slot, not to the effect, so it goes out through the
        // reference. When the key is absent, the caller's default of true stands.
        if (key == "enabled") {
            if (!value.is_boolean()) return audio_fail(error, where + "\"enabled\" must be true or false"), nullptr;
            enabled = value.get<bool>();
            continue;
        }
        auto s = setters.find(key);
        if (s == setters.end()) return audio_fail(error, where + "unknown key \"" + key + "\" for a " + kind), nullptr;
        // The type is tested first, so the conversion only runs on a number. Range limits are left
        // to the effect's own setters.
        if (!value.is_number() || !std::isfinite(value.get<double>()))
            return audio_fail(error, where + "\"" + key + "\" must be a number"), nullptr;
        s->second(value.get<double>());
    }
    return effect;
}

// Fills `bus` key by key; a key left out keeps the default from the Bus struct. On failure `bus`
// may be half filled, so the caller must discard it.
bool parse_bus(const Json& j, const std::string& where, bool is_master, AudioBusLayout::Bus& bus, std::string* error) {
    if (!j.is_object()) return audio_fail(error, where + "is " + json_type_name(j) + ", not an object");
    for (const auto& [key, value] : j.items()) {
        if (key == "name") {
            if (!value.is_string() || value.get<std::string>().empty())
                return audio_fail(error, where + "\"name\" must be a non-empty string");
            bus.name = value.get<std::string>();
        } else if (key == "send") {
            if (is_master) return audio_fail(error, where + "the master bus (the first) has no \"send\"");
            if (!value.is_string()) return audio_fail(error, where + "\"send\" must be a bus name");
            bus.send = value.get<std::string>();
        } else if (key == "volume_db") {
            // Only NaN is refused here, whereas effect parameters must also be finite.
            if (!value.is_number() || std::isnan(value.get<double>()))
                return audio_fail(error, where + "\"volume_db\" must be a number");
            bus.volume_db = value.get<double>();
        } else if (key == "mute") {
            if (!value.is_boolean()) return audio_fail(error, where + "\"mute\" must be true or false");
            bus.mute = value.get<bool>();
        } else if (key == "effects") {
            if (!value.is_array()) return audio_fail(error, where + "\"effects\" must be a list");
            for (size_t i = 0; i < value.size(); ++i) {
                AudioBusLayout::Effect e;
                e.effect = parse_effect(value[i], where + "effect " + std::to_string(i) + ": ", e.enabled, error);
                // parse_effect has already reported the error, with the bus and effect number in
                // front.
                if (!e.effect) return false;
                bus.effects.push_back(std::move(e));
            }
        } else {
            return audio_fail(error, where + "unknown key \"" + key + "\"");
        }
    }
    // An empty name was refused in the loop, so an empty one here means the key was missing.
    if (bus.name.empty()) return audio_fail(error, where + "needs a \"name\"");
    // Bus starts with "Master" as its send, which would otherwise stay on the first bus.
    if (is_master) bus.send.clear();
    return true;
}

}  // namespace

// The read error lands in a local string first, so read_json_file gets a valid pointer even when
// `error` is null.
std::optional<AudioBusLayout> AudioBusLayout::load(std::string_view path, std::string* error) {
    std::string read_error;
    std::optional<Json> json = read_json_file(path, &read_error);
    if (!json) {
        audio_fail(error, read_error);
        return std::nullopt;
    }
    return parse(*json, path, error);
}

std::optional<AudioBusLayout> AudioBusLayout::parse(const Json& json, std::string_view source, std::string* error) {
    std::string src(source);
    // For a document that is not an object, end() only fills the variable; the next test checks
    // is_object() again before it touches the iterator.
    auto buses_it = json.is_object() ? json.find("buses") : json.end();
    if (!json.is_object() || buses_it == json.end() || !buses_it->is_array() || buses_it->empty()) {
        audio_fail(error, src + ": needs {\"buses\": [...]} with at least the master bus");
        return std::nullopt;
    }
    if (buses_it->size() > size_t(MAX_BUSES)) {
        audio_fail(error, src + ": " + std::to_string(buses_it->size()) + " buses; at most " + std::to_string(MAX_BUSES));
        return std::nullopt;
    }
    AudioBusLayout layout;
    for (size_t i = 0; i < buses_it->size(); ++i) {
        std::string where = src + ": bus " + std::to_string(i) + ": ";
        Bus bus;
        if (!parse_bus((*buses_it)[i], where, i == 0, bus, error)) return std::nullopt;
        where = src + ": bus " + std::to_string(i) + " (\"" + bus.name + "\"): ";
        // Only earlier buses count as targets, so routing cannot form a loop. With Master, A
        // sending to B, then B, A fails because only Master has been accepted by then. A bus
        // without a "send" looks for "Master", and fails if no earlier bus has that name.
        bool send_found = i == 0;
        for (const Bus& earlier : layout.buses) {
            if (earlier.name == bus.name) {
                audio_fail(error, where + "the name is already used by an earlier bus");
                return std::nullopt;
            }
            if (earlier.name == bus.send) send_found = true;
        }
        if (!send_found) {
            audio_fail(error, where + "sends to \"" + bus.send + "\", which is not a bus before it");
            return std::nullopt;
        }
        layout.buses.push_back(std::move(bus));
    }
    return layout;
}

}  // namespace pello
