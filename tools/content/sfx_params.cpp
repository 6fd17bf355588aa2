/*
 * Reads sound text into layers of oscillator settings. The parser walks the lines, opens a layer
 * at each "layer" line and hands the others to apply_key, which checks one value and stores it.
 * Limits on a single value sit in a table; the limit on a layer's total length is tested once all
 * lines are read.
 */
#include "tools/content/sfx_params.h"

#include <map>

#include "tools/content/json_text.h"
#include "tools/content/source_lines.h"

namespace pello {

namespace {

// Ties a key to the SfxLayer member it sets and to its inclusive limits, so a new numeric setting
// needs only a table row.
struct RealKey {
    double SfxLayer::*field;
    double lo, hi;
};

const std::map<std::string, RealKey>& real_keys() {
    static const std::map<std::string, RealKey> keys = {
        {"volume", {&SfxLayer::volume, 0, 1}},
        {"delay", {&SfxLayer::delay, 0, SfxParams::MAX_LENGTH}},
        {"attack", {&SfxLayer::attack, 0, SfxParams::MAX_LENGTH}},
        {"sustain", {&SfxLayer::sustain, 0, SfxParams::MAX_LENGTH}},
        {"punch", {&SfxLayer::punch, 0, 1}},
        {"decay", {&SfxLayer::decay, 0, SfxParams::MAX_LENGTH}},
        {"freq", {&SfxLayer::freq, 1, 20000}},
        {"freq_limit", {&SfxLayer::freq_limit, 0, 20000}},
        {"slide", {&SfxLayer::slide, -100, 100}},
        {"delta_slide", {&SfxLayer::delta_slide, -1000, 1000}},
        {"vibrato_depth", {&SfxLayer::vibrato_depth, 0, 24}},
        {"vibrato_speed", {&SfxLayer::vibrato_speed, 0, 200}},
        {"arp_semitones", {&SfxLayer::arp_semitones, -48, 48}},
        {"arp_time", {&SfxLayer::arp_time, 0, SfxParams::MAX_LENGTH}},
        {"duty", {&SfxLayer::duty, 0, 1}},
        {"duty_sweep", {&SfxLayer::duty_sweep, -100, 100}},
        {"repeat", {&SfxLayer::repeat, 0, SfxParams::MAX_LENGTH}},
        {"lowpass", {&SfxLayer::lowpass, 0, 20000}},
        {"lowpass_sweep", {&SfxLayer::lowpass_sweep, -100, 100}},
        {"resonance", {&SfxLayer::resonance, 0, 0.95}},
        {"highpass", {&SfxLayer::highpass, 0, 20000}},
        {"highpass_sweep", {&SfxLayer::highpass_sweep, -100, 100}},
    };
    return keys;
}

}  // namespace

// Writes to the layer only after the value has passed its checks, so a failure leaves the layer as
// it was and puts the reason in `message`. It does not test the layer's total length; that is left
// to the caller.
bool SfxParams::apply_key(SfxLayer& layer, const std::vector<std::string>& w, std::string& message) {
    auto fail = [&](const std::string& text) {
        message = text;
        return false;
    };
    if (w.size() != 2) return fail("expected: KEY VALUE");
    if (w[0] == "wave") {
        static const std::map<std::string, SfxWave> waves = {{"square", SfxWave::square}, {"saw", SfxWave::saw},
            {"triangle", SfxWave::triangle}, {"sine", SfxWave::sine}, {"noise", SfxWave::noise}};
        auto it = waves.find(w[1]);
        if (it == waves.end()) return fail("unknown wave '" + w[1] + "' (square, saw, triangle, sine or noise)");
        layer.wave = it->second;
        return true;
    }
    if (w[0] == "seed") {
        if (!parse_int(w[1], layer.seed)) return fail("seed must be a whole number");
        return true;
    }
    auto it = real_keys().find(w[0]);
    if (it == real_keys().end()) return fail("unknown key '" + w[0] + "'");
    double v = 0;
    if (!parse_real(w[1], v)) return fail(w[0] + " needs a number, not '" + w[1] + "'");
    // Both limits are allowed values. A NaN would slip through these comparisons, but parse_real
    // has already refused it.
    if (v < it->second.lo || v > it->second.hi)
        return fail(w[0] + " must lie in " + json_number(it->second.lo) + " .. " + json_number(it->second.hi));
    layer.*(it->second.field) = v;
    return true;
}

bool SfxParams::parse(std::string_view text, const std::string& file, SourceError& error) {
    // Discards earlier contents and starts with one default layer, so text without any settings
    // still gives a sound of 0.1 s sustain and 0.2 s decay. A file that opens with "layer" keeps
    // that default layer as its first.
    layers.assign(1, SfxLayer{});
    for (const SourceLine& line : SourceLines::split(text)) {
        auto fail = [&](const std::string& message) {
            error = {file, line.number, message};
            return false;
        };
        if (line.is_row) return fail("pixel rows do not belong in a sound");
        const auto& w = line.words;
        // Reading w[0] needs at least one word, which holds because the splitter drops blank lines
        // and rows were refused above.
        if (w[0] == "layer") {
            if (w.size() != 1) return fail("layer takes no arguments");
            layers.emplace_back();
            continue;
        }
        std::string message;
        if (!apply_key(layers.back(), w, message)) return fail(message);
    }
    // The times may come in any order and each may pass alone, so only the sum tells: attack,
    // sustain and decay of 4 s each make 12 s, over the limit of 10.
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].length() > MAX_LENGTH) {
            error = {file, 0, "layer " + std::to_string(i + 1) + " is longer than " + json_number(MAX_LENGTH) + " seconds"};
            return false;
        }
        if (layers[i].length() <= 0) {
            error = {file, 0, "layer " + std::to_string(i + 1) + " has no length (attack + sustain + decay is 0)"};
            return false;
        }
    }
    return true;
}

}  // namespace pello
