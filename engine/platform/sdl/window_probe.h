#pragma once
// WindowProbe: lets a program outside the game ask a windowed run what state it is in, so
// tests that drive the real window with real device input can wait on the game itself
// instead of on the clock (`pello --probe`).
//
// Questions arrive on standard input, one per line, and are read without ever blocking the
// frame; each is answered once per frame, after the frame's step, with one compact JSON line
// on standard output that starts with {"probe": (other output may come between answers):
//
//   get NODE:f1,f2,...   {"probe":"get","value":{"f1":...,"f2":...}}; value null while NODE
//                        is not in the tree (values print as --trace prints them)
//   rect NODE            {"probe":"rect","value":[x,y,w,h]}: where a Control, or the
//                        origin of another canvas item, is in window pixels; null when absent
//   find NAME            {"probe":"find","value":["root/...",...]}: paths of the nodes whose
//                        name matches NAME ('*' and '?' wildcards), in tree order
//   children NODE        {"probe":"children","value":["root/...",...]}: the node's children's
//                        paths in order; null when NODE is absent
//   focus                {"probe":"focus","value":"root/..."}: the control that has the
//                        keyboard and pad; null when none has
//   scene                {"probe":"scene","value":"scenes/..."}: the current scene's path
//   window               {"probe":"window","value":{"id":N,"size":[w,h]}}: the X11 window id
//                        (0 elsewhere) and the drawable size
//   frame                {"probe":"frame","value":N}: frames run so far
//   pad WORDS            {"probe":"pad","value":true}: drives the virtual pad (plug,
//                        unplug, press NAME, release NAME, axis NAME VALUE; see virtual_pad.h)
// A question it cannot answer gets {"probe":"error","message":"..."}.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/json.h"

namespace pello {

class SceneTree;

class WindowProbe {
public:
    // `window_info` answers the "window" question.
    WindowProbe(SceneTree& tree, std::function<Json()> window_info);

    // Reads what has arrived on standard input and answers every whole line; call once per
    // frame. At the end of the input it stops reading.
    void answer_pending();

    // One question's answer (the JSON line without its newline).
    std::string answer(const std::string& question);

    // A question the platform answers itself ("pad ..."): `verb` and the rest of the line
    // go to `handler`, which returns "" when it did it or what went wrong.
    void add_verb(std::string verb, std::function<std::string(const std::string& rest)> handler);

private:
    SceneTree& tree_;
    std::function<Json()> window_info_;
    std::string buffer_;
    bool open_ = true;
    uint64_t frames_ = 0;
    std::vector<std::pair<std::string, std::function<std::string(const std::string&)>>> verbs_;
};

}  // namespace pello
