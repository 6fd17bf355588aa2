#pragma once
// FeedbackSound: plays one of Singleton's interface sounds ("Confirm", "Back", "Next") for a
// node of the feedback form; nothing happens outside a game tree or when it is missing.

#include <string_view>

namespace pello {

class Node;

class FeedbackSound {
public:
    static void play(const Node& node, std::string_view name);
};

}  // namespace pello
