/*
 * Shows a modal question with a row of buttons and runs the act of the one chosen. ask builds the
 * prompt and adds it to a layer, _ready makes it modal and focuses the first button, and both
 * button presses and the cancel action end in answer, which closes the prompt. The order of the
 * answers matters: the first gets the focus, the last is what cancel means.
 */
#include "game/scenes/menus/level_designer/designer_prompt.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/label.h"
#include "engine/ui/translation_server.h"

namespace pello {

DesignerPrompt::DesignerPrompt() {
    focus_scope = true;
    set_mouse_filter(MOUSE_FILTER_STOP);
}

void DesignerPrompt::bind(ClassBinder<DesignerPrompt>& b) {
    b.method("answer", &DesignerPrompt::answer).property_read_only("question", &DesignerPrompt::get_question);
}

DesignerPrompt* DesignerPrompt::ask(Node& layer, const std::string& name, const std::string& question,
                                    const std::string& value, std::vector<Answer> answers) {
    for (Node* child : layer.get_children())
        if (auto* old = dynamic_cast<DesignerPrompt*>(child); old && !old->is_queued_for_deletion()) {
            // Marking the old prompt as answered makes any press that still reaches it before it
            // is freed do nothing.
            old->answered_ = true;
            old->hide();
            old->queue_free();
        }
    SceneTree* tree = layer.get_tree();
    std::string text = tree ? tree->service<TranslationServer>().translate(question) : question;
    // Filled in after translating, so the lookup key is the question with its %s still in it; just
    // the first %s is replaced.
    if (size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
    auto prompt = std::make_unique<DesignerPrompt>();
    prompt->set_name(name);
    prompt->build(text, std::move(answers));
    return layer.add_child(std::move(prompt));
}

void DesignerPrompt::build(const std::string& question, std::vector<Answer> answers) {
    answers_ = std::move(answers);
    auto box = std::make_unique<VBoxContainer>();
    box->set_name("Box");
    auto label = std::make_unique<Label>();
    label->set_name("Question");
    // The text is already translated and may hold the caller's value, so it must not be looked up
    // again.
    label->set_auto_translate(false);
    label->set_text(question);
    label_ = box->add_child(std::move(label));
    auto row = std::make_unique<HBoxContainer>();
    row->set_name("Buttons");
    for (const Answer& a : answers_) {
        auto button = std::make_unique<Button>(a.text);
        button->set_name(a.name);
        button->set_focus_mode(FOCUS_ALL);
        Button* added = row->add_child(std::move(button));
        std::string name = a.name;
        added->connect("pressed", this, [this, name](const Array&) { answer(name); });
    }
    box->add_child(std::move(row));
    add_child(std::move(box));
}

std::string DesignerPrompt::get_question() const { return label_ ? label_->get_text() : std::string(); }

bool DesignerPrompt::answer(const std::string& name) {
    // One answer at most: later presses get false, as does a name that matches no answer, which
    // leaves the prompt open.
    if (answered_) return false;
    auto it = std::find_if(answers_.begin(), answers_.end(), [&](const Answer& a) { return a.name == name; });
    if (it == answers_.end()) return false;
    answered_ = true;
    // Copied out, because the deferred call can run after this prompt and its answers_ are gone.
    std::function<void()> act = it->act;
    hide();
    if (GuiRoot* gui = get_gui()) gui->pop_modal(this);
    queue_free();
    // The act may replace the whole designer (leaving it): run it once this event is over.
    if (act) {
        if (Node* parent = get_parent()) parent->call_deferred(std::move(act));
    }
    return true;
}

void DesignerPrompt::_ready() {
    if (GuiRoot* gui = get_gui()) gui->push_modal(this);
    if (Node* first = get_node_or_null("Box/Buttons/" + (answers_.empty() ? std::string() : answers_.front().name)))
        if (auto* button = dynamic_cast<Button*>(first)) button->grab_focus();
}

void DesignerPrompt::_process(double /*delta*/) {
    // Centred once its size is known.
    if (centred_) return;
    Vector2 size = get_combined_minimum_size();
    // No width yet means the layout is not known, so the next frame tries again.
    if (size.x <= 0) return;
    Vector2 area = get_parent_area_size();
    set_anchors_preset(PRESET_TOP_LEFT);
    // Rounding down keeps the corner on whole pixels: a prompt 201 wide in an area of 640 gives
    // 219.5, so x is 219.
    set_rect(Rect2(((area - size) / 2).floor(), size));
    centred_ = true;
}

void DesignerPrompt::_input(InputEvent& event) {
    SceneTree* tree = get_tree();
    // Echoes are skipped so that a cancel key still held from before does not answer a prompt that
    // has just opened.
    if (!tree || answered_ || !is_visible_in_tree() || !event.is_pressed() || event.is_echo()) return;
    const InputMap& map = tree->get_input().get_input_map();
    if (map.has_action("ui_cancel") && map.event_is_action(event, "ui_cancel") && !answers_.empty()) {
        event.handled = true;
        answer(answers_.back().name);
    }
}

}  // namespace pello
