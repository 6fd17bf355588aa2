#pragma once
// A scene tree with the project's input map and an interface area of the game's base size,
// for tests that lay out controls and send them input.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/register_ui_types.h"

namespace pello {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        register_ui_types();
        std::string err;
        ASSERT_TRUE(tree.get_input().get_input_map().load_from_file("res://project/input_map.json", &err)) << err;
        gui().set_viewport_size(Vector2(640, 360));
        tree.set_current_scene(std::make_unique<Node>());
    }

    GuiRoot& gui() { return tree.service<GuiRoot>(); }
    Node* scene() { return tree.get_current_scene(); }

    template <class T, class... A>
    T* add(A&&... args) {
        return scene()->add_child<T>(std::forward<A>(args)...);
    }

    // Through the tree, as the platform delivers it: the tree runs the GUI pass itself
    // between the nodes' _input and _unhandled_input. True when something consumed it.
    bool send(InputEvent e) {
        tree.input_event(e);
        return e.handled;
    }
    void key(Key k, char32_t unicode = 0, KeyModifiers mods = {}) {
        InputEvent e = InputEvent::make_key(k, true, mods);
        e.unicode = unicode;
        send(e);
        send(InputEvent::make_key(k, false, mods));
    }
    void type(std::u32string_view text) {
        for (char32_t c : text) key(Key::None, c);
    }
    void click(Vector2 at) {
        send(InputEvent::make_mouse_button(MouseButton::Left, true, at));
        send(InputEvent::make_mouse_button(MouseButton::Left, false, at));
    }
    void frame() { tree.frame_step(1.0 / 60); }

    SceneTree tree;
};

}  // namespace pello
