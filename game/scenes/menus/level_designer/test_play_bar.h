#pragma once
// TestPlayBar: the line at the bottom of a test play ("TestPlayBar"), naming the keys the
// level maker has there: back to the designer, "Edit here" (back with the view on the
// player) and rewinding; while the play rewinds it says so, with how far back it is. The keys
// shown are the first key bound to each action. Test play adds it to the played level.

#include <string>

#include "engine/core/canvas_layer.h"

namespace pello {

class Label;

class TestPlayBar : public CanvasLayer {
    PELLO_CLASS(TestPlayBar, CanvasLayer)
public:
    static constexpr int LAYER = 12;
    static constexpr const char* NODE_NAME = "TestPlayBar";

    TestPlayBar();
    static void bind(ClassBinder<TestPlayBar>& b);

    bool is_rewinding() const;
    std::string get_text() const;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    Label* label() const;
    void refresh();
    // The first key bound to `action`, or `fallback`.
    std::string key_of(const char* action, const char* fallback) const;
};

}  // namespace pello
