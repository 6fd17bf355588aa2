/*
 * Turns the text of an input script into press and release events sorted by step, ready to be
 * fetched one step at a time. load() reads the file and hands its text to parse(), which cuts it
 * into lines, checks each one and stops at the first bad line with a message that names it.
 * events_before() relies on the sort that parse() does last.
 */
#include "engine/platform/input_script.h"

#include <algorithm>
#include <charconv>

#include "engine/io/file_access.h"

namespace pello {

namespace {

// The words are views into `line`, so they last only as long as the text behind it. '\r' counts as
// a space, so files with CRLF line ends parse the same.
std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string_view source,
                                              const ActionCheck& is_action, std::string* error) {
    InputScript script;
    int line_no = 0;
    size_t pos = 0;
    // The last line sets end to text.size() and pos one past it, which ends the loop. Empty text
    // still makes one pass, over an empty line that is skipped.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_no;

        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string_view> words = split_words(line);
        if (words.empty()) continue;

        auto bad = [&](const std::string& why) {
            if (error) *error = std::string(source) + ":" + std::to_string(line_no) + ": " + why;
            return std::nullopt;
        };
        if (words.size() != 2) return bad("expected \"STEP +action\" or \"STEP -action\"");

        int64_t step = 0;
        std::string_view number = words[0];
        auto [num_end, ec] = std::from_chars(number.data(), number.data() + number.size(), step);
        // from_chars stops at the first character that cannot belong to the number, so "12x"
        // reports no error but leaves num_end short of the end.
        if (ec != std::errc() || num_end != number.data() + number.size()) {
            return bad("'" + std::string(number) + "' is not a step number");
        }
        if (step < 1) return bad("step numbers start at 1, not " + std::to_string(step));

        std::string_view change = words[1];
        if (change.size() < 2 || (change[0] != '+' && change[0] != '-')) {
            return bad("'" + std::string(change) + "' should be +action (press) or -action (release)");
        }
        std::string_view action = change.substr(1);
        if (is_action && !is_action(action)) return bad("unknown action '" + std::string(action) + "'");
        script.events_.push_back({step, std::string(action), change[0] == '+', line_no});
    }
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.step < b.step; });
    return script;
}

std::optional<InputScript> InputScript::load(std::string_view path, const ActionCheck& is_action,
                                             std::string* error) {
    std::string why;
    std::optional<std::string> text = read_file(path, &why);
    if (!text) {
        if (error) *error = why;
        return std::nullopt;
    }
    return parse(*text, path, is_action, error);
}

// A binary search finds the first event of the step, then a scan takes in the rest. With events at
// steps 5, 12, 12 and 20, asking for 12 gives the middle two and 13 an empty span. The span points
// into events_, so the script must outlive it.
std::span<const InputScriptEvent> InputScript::events_before(int64_t step) const {
    auto by_step = [](const InputScriptEvent& e, int64_t s) { return e.step < s; };
    auto first = std::lower_bound(events_.begin(), events_.end(), step, by_step);
    auto last = first;
    while (last != events_.end() && last->step == step) ++last;
    return {first, last};
}

}  // namespace pello
