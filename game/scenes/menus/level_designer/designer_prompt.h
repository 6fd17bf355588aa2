#pragma once
// DesignerPrompt: a question the designer asks before it throws work away ("Prompt" in the
// interface layer): opening a level, starting a new one or leaving the designer while the
// level has unsaved changes, and restoring what a crash left.
//
// It sits in the middle of the window and is modal (a click outside it does nothing), with
// its question and a row of buttons whose texts name what they do. The first button has the
// keyboard and pad focus; Left/Right and Tab move between the buttons, Enter presses one,
// Escape answers with the last button (the one that keeps things as they are). Texts go
// through the translations.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/panel_container.h"

namespace pello {

class DesignerPrompt : public PanelContainer {
    PELLO_CLASS(DesignerPrompt, PanelContainer)
public:
    struct Answer {
        std::string name;  // the button's node name
        std::string text;  // its text (a translation key)
        std::function<void()> act;
    };

    DesignerPrompt();
    static void bind(ClassBinder<DesignerPrompt>& b);

    // Puts the question up in `layer` (any earlier prompt goes); the answer's act runs after
    // the prompt has gone. `question` is a translation key; "%s" in it becomes `value`.
    static DesignerPrompt* ask(Node& layer, const std::string& name, const std::string& question,
                               const std::string& value, std::vector<Answer> answers);
    // Answers as the button named `name` does; false when there is none.
    bool answer(const std::string& name);
    std::string get_question() const;

protected:
    void _ready() override;
    void _process(double delta) override;
    void _input(InputEvent& event) override;

private:
    void build(const std::string& question, std::vector<Answer> answers);
    std::vector<Answer> answers_;
    class Label* label_ = nullptr;
    bool centred_ = false;
    bool answered_ = false;
};

}  // namespace pello
