#pragma once
// TextFocus: whether the keyboard is typing into a text edit of the interface. A focused edit
// takes the key events, but held-key actions are read from the input state, which every key
// updates; readers of such actions (the designer camera's keys) ask this first so that a
// "w" typed into a sign's text does not also scroll the level.

namespace pello {

class Node;

class TextFocus {
public:
    // True while an editable LineEdit or TextEdit in `node`'s tree has the keyboard focus.
    static bool is_typing(const Node& node);
};

}  // namespace pello
