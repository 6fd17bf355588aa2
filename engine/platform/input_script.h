#pragma once
// Scripted input for the headless runner: a text file of lines
//
//   # comment
//   12 +jump        press "jump" just before physics step 12
//   20 -jump        release it just before step 20
//
// Steps count from 1 (the first physics step of the run). Lines may come in any order; events
// of one step keep their file order. Unknown actions are errors, because a typo would
// otherwise make a replay quietly do nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pello {

struct InputScriptEvent {
    int64_t step = 0;
    std::string action;
    bool pressed = false;
    int line = 0;  // where it came from, for messages
};

class InputScript {
public:
    using ActionCheck = std::function<bool(std::string_view action)>;

    // `source` names the text in messages ("file:line: ..."); `is_action` says which names
    // the action map knows (null accepts every name).
    static std::optional<InputScript> parse(std::string_view text, std::string_view source,
                                            const ActionCheck& is_action, std::string* error);
    // Reads a file by path (plain or virtual).
    static std::optional<InputScript> load(std::string_view path, const ActionCheck& is_action, std::string* error);

    // Events to apply before physics step `step`, in order.
    std::span<const InputScriptEvent> events_before(int64_t step) const;
    const std::vector<InputScriptEvent>& events() const { return events_; }

private:
    std::vector<InputScriptEvent> events_;  // sorted by step, stable
};

}  // namespace pello
