#include "game/scenes/menus/feedback/feedback.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/object_db.h"
#include "engine/core/os.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/render/camera_2d.h"
#include "engine/render/render_server.h"
#include "engine/ui/base_button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel.h"
#include "engine/ui/style_box_flat.h"
#include "engine/ui/text_edit.h"
#include "game/classes/console/endpoint_settings.h"
#include "game/classes/console/http_poster.h"
#include "game/classes/console/multipart_body.h"
#include "game/classes/global/singleton.h"
#include "game/scenes/menus/feedback/feedback_sound.h"
#include "game/scenes/menus/feedback/sha1_digest.h"
#include "game/scenes/menus/feedback/tickbox.h"
#include "game/scenes/menus/feedback/traffic_button.h"

namespace pello {

namespace {

constexpr const char* NONE_WORD = "`none`";
constexpr size_t REFERENCE_DIGITS = 5;

std::string number_text(double value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string vector_text(Vector2 v) { return "(" + number_text(v.x) + ", " + number_text(v.y) + ")"; }

GuiRoot* tree_gui(const Node& node) {
    SceneTree* tree = node.get_tree();
    return tree ? &tree->service<GuiRoot>() : nullptr;
}

}  // namespace

Feedback::Feedback() {
    set_name("Feedback");
    set_layer(LAYER);
    set_visible(false);
    set_pause_mode(PAUSE_MODE_PROCESS);
}

Feedback::~Feedback() = default;

void Feedback::bind(ClassBinder<Feedback>& b) {
    b.method("_on_Submit_pressed", &Feedback::_on_Submit_pressed)
        .method("_on_Cancel_pressed", &Feedback::_on_Cancel_pressed)
        .method("reset_data", &Feedback::reset_data);
}

std::unique_ptr<Node> Feedback::load_form() {
    std::string error;
    std::unique_ptr<Node> form = load_scene(SCENE_PATH, ResourceCache::get(), &error);
    if (!form) log_error("Feedback: the feedback form is unavailable: " + error);
    return form;
}

HttpPoster& Feedback::poster() {
    if (!poster_) poster_ = std::make_unique<HttpPoster>();
    return *poster_;
}

Singleton* Feedback::singleton() const { return Singleton::of(*this); }

Node* Feedback::find_control(const char* name) const {
    Node* container = get_node_or_null("FeedbackContainer");
    return container ? container->find_node(name) : nullptr;
}

TextEdit* Feedback::get_description() const { return object_cast<TextEdit>(find_control("Description")); }
LineEdit* Feedback::get_contact() const { return object_cast<LineEdit>(find_control("Contact")); }
Control* Feedback::get_checkboxes() const { return object_cast<Control>(find_control("Checkboxes")); }
Control* Feedback::get_traffic() const { return object_cast<Control>(find_control("Traffic")); }
Control* Feedback::get_attachments() const { return object_cast<Control>(find_control("Attachments")); }

Tickbox* Feedback::attachment_box(const char* name) const {
    Control* attachments = get_attachments();
    return attachments ? object_cast<Tickbox>(attachments->get_node_or_null(std::string(name) + "/Tickbox")) : nullptr;
}

bool Feedback::attaches(const char* name) const {
    Tickbox* box = attachment_box(name);
    if (!box || !box->pressed) return false;
    auto* entry = object_cast<CanvasItem>(box->get_parent());
    return !entry || entry->is_visible();
}

bool Feedback::is_sending() const { return pending_.has_value() || (poster_ && poster_->pending() > 0); }

namespace {

// The palette's ink over the game behind the form.
const Color DIM(0.114f, 0.102f, 0.169f, 0.6f);
// The note under an empty description: the palette's coral.
const Color NOTE(0.949f, 0.553f, 0.486f, 1);

}  // namespace

void Feedback::add_dim_and_notes() {
    if (!get_node_or_null("Dim")) {
        auto* dim = add_child<Panel>();
        dim->set_name("Dim");
        dim->add_theme_stylebox_override("panel", std::make_shared<StyleBoxFlat>(DIM));
        dim->set_anchors_preset(Control::PRESET_FULL_RECT);
        for (Control::Side side : {Control::SIDE_LEFT, Control::SIDE_TOP, Control::SIDE_RIGHT, Control::SIDE_BOTTOM})
            dim->set_margin(side, 0);
        // Clicks on the dimmed game go nowhere.
        dim->set_mouse_filter(Control::MOUSE_FILTER_STOP);
        move_child(dim, 0);
    }
    TextEdit* description = get_description();
    Node* list = description ? description->get_parent() : nullptr;
    if (list && !find_control("DescriptionMissing")) {
        auto* note = list->add_child<Label>();
        note->set_name("DescriptionMissing");
        note->set_text("Please write what happened before sending.");
        note->set_autowrap(true);
        note->add_theme_color_override("font_color", NOTE);
        note->set_visible(false);
        list->move_child(note, description->get_index() + 1);
    }
    if (auto* container = object_cast<Control>(get_node_or_null("FeedbackContainer"))) container->focus_scope = true;
}

void Feedback::show_missing_description(bool shown) {
    if (auto* note = object_cast<CanvasItem>(find_control("DescriptionMissing"))) note->set_visible(shown);
}

bool Feedback::is_description_missing_shown() const {
    auto* note = object_cast<CanvasItem>(find_control("DescriptionMissing"));
    return note && note->is_visible();
}

void Feedback::_input(InputEvent& event) {
    SceneTree* tree = get_tree();
    if (!tree || !is_open() || !event.is_pressed() || event.is_echo() || event.handled) return;
    const InputMap& map = tree->get_input().get_input_map();
    if (!map.has_action("ui_cancel") || !map.event_is_action(event, "ui_cancel")) return;
    event.handled = true;
    // Hidden now, closed a frame later: Escape is also "pause", and the pause menu reads that
    // press during this frame; the form's pause must still stand then.
    set_visible(false);
    cancel_at_frame_ = tree->get_frame_count() + 1;
}

void Feedback::_ready() {
    add_dim_and_notes();
    if (auto* submit = object_cast<BaseButton>(find_control("Submit"))) {
        submit->connect("pressed", this, [this](const Array&) { _on_Submit_pressed(); });
    }
    if (auto* cancel = object_cast<BaseButton>(find_control("Cancel"))) {
        cancel->connect("pressed", this, [this](const Array&) { _on_Cancel_pressed(); });
    }
    if (auto* touch = object_cast<BaseButton>(get_node_or_null("TouchCancel"))) {
        touch->connect("pressed", this, [this](const Array&) { _on_Cancel_pressed(); });
    }
}

std::vector<std::vector<Control*>> Feedback::focus_rows() const {
    std::vector<std::vector<Control*>> rows;
    auto shown = [](Node* node) {
        auto* c = object_cast<CanvasItem>(node);
        return c && c->is_visible();
    };
    if (TextEdit* description = get_description()) rows.push_back({description});
    if (LineEdit* contact = get_contact()) rows.push_back({contact});
    if (Control* traffic = get_traffic()) {
        std::vector<Control*> row;
        for (Node* child : traffic->get_children())
            if (auto* button = object_cast<BaseButton>(child); button && shown(button)) row.push_back(button);
        if (!row.empty()) rows.push_back(row);
    }
    // A grid of entries, each with its Tickbox, read in rows of the grid's columns.
    for (Control* grid : {get_checkboxes(), get_attachments()}) {
        if (!grid) continue;
        auto* layout = object_cast<GridContainer>(grid);
        const size_t columns = size_t(std::max(1, layout ? layout->get_columns() : 1));
        std::vector<Control*> row;
        for (Node* entry : grid->get_children()) {
            auto* tick = object_cast<Tickbox>(entry->get_node_or_null("Tickbox"));
            if (!tick || !shown(entry)) continue;
            row.push_back(tick);
            if (row.size() == columns) rows.push_back(std::exchange(row, {}));
        }
        if (!row.empty()) rows.push_back(row);
    }
    std::vector<Control*> buttons;
    for (const char* name : {"Submit", "Cancel"})
        if (auto* button = object_cast<Control>(find_control(name))) buttons.push_back(button);
    if (!buttons.empty()) rows.push_back(buttons);
    return rows;
}

// Up and down go to the row above or below at the same place along it, left and right along
// the row: the arrows and the D-pad reach every field, box and button in reading order
// (measured by positions, a small box beside a wide button is easily skipped).
void Feedback::link_focus() {
    std::vector<std::vector<Control*>> rows = focus_rows();
    auto across = [](size_t i, size_t from, size_t to) {
        return from <= 1 ? size_t(0) : size_t(std::lround(double(i) * double(to - 1) / double(from - 1)));
    };
    auto path = [](Control* from, Control* to) { return to ? from->get_path_to(to).to_string() : std::string(); };
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<Control*>& row = rows[r];
        for (size_t i = 0; i < row.size(); ++i) {
            Control* c = row[i];
            c->focus_neighbour_top = r > 0 ? path(c, rows[r - 1][across(i, row.size(), rows[r - 1].size())]) : "";
            c->focus_neighbour_bottom =
                r + 1 < rows.size() ? path(c, rows[r + 1][across(i, row.size(), rows[r + 1].size())]) : "";
            c->focus_neighbour_left = i > 0 ? path(c, row[i - 1]) : "";
            c->focus_neighbour_right = i + 1 < row.size() ? path(c, row[i + 1]) : "";
        }
    }
}

void Feedback::set_open(bool open) {
    set_visible(open);
    Singleton* s = singleton();
    if (SceneTree* tree = get_tree()) tree->set_paused(open || (s && s->pause_menu));
    if (s) s->set_pause("feedback", open);
    if (open) {
        SceneTree* tree = get_tree();
        Tickbox* level = attachment_box("Level");
        if (auto* entry = level ? object_cast<CanvasItem>(level->get_parent()) : nullptr)
            entry->set_visible(tree && ReportAttachments::offers_level(*tree));
        link_focus();
        GuiRoot* gui = tree_gui(*this);
        Control* before = gui ? gui->get_focus_owner() : nullptr;
        focus_before_ = before ? before->get_instance_id() : ObjectId();
        if (TextEdit* description = get_description()) description->grab_focus();
    } else {
        close();
    }
}

// Hands the focus back to what had it before the form opened, when that is still there.
void Feedback::close() {
    GuiRoot* gui = tree_gui(*this);
    if (!gui) return;
    Control* focus = gui->get_focus_owner();
    if (focus && is_ancestor_of(focus)) gui->set_focus(nullptr);
    auto* before = ObjectDB::get_as<Control>(focus_before_);
    focus_before_ = ObjectId();
    if (before && before->is_visible_in_tree() && before->get_focus_mode() != Control::FOCUS_NONE) before->grab_focus();
}

void Feedback::_process(double /*delta*/) {
    collect_results();
    SceneTree* tree = get_tree();
    if (!tree) return;
    if (pending_ && tree->get_frame_count() >= pending_->capture_frame) finish_submit();
    // The note about the missing description goes as soon as there is one.
    if (TextEdit* description = get_description(); description && !description->get_text().empty())
        show_missing_description(false);
    if (cancel_at_frame_ && tree->get_frame_count() >= *cancel_at_frame_) {
        cancel_at_frame_.reset();
        _on_Cancel_pressed();
    }
    if (tree->get_input().is_action_just_pressed("feedback")) set_open(!is_open());
    if (auto* touch = object_cast<CanvasItem>(get_node_or_null("TouchCancel"))) {
        Singleton* s = singleton();
        touch->set_visible(s && s->touch_control);
    }
}

std::string Feedback::add_data(const std::string& tag, const std::string& value) { return tag + ":" + value + "\n"; }

std::string Feedback::_assemble_message() const {
    std::string description = get_description() ? get_description()->get_text() : std::string();
    std::string quoted;
    for (char c : description) {
        quoted += c;
        if (c == '\n') quoted += "> ";
    }
    std::string out = "**Description:**\n> " + quoted + "\n**Categories:**\n";
    bool any = false;
    if (Control* boxes = get_checkboxes()) {
        for (Node* entry : boxes->get_children()) {
            auto* tick = object_cast<Tickbox>(entry->get_node_or_null("Tickbox"));
            if (tick && tick->pressed) {
                out += "> " + entry->get_name() + "\n";
                any = true;
            }
        }
    }
    if (!any) out += std::string("> ") + NONE_WORD + "\n";

    std::string mood = NONE_WORD;
    if (Control* traffic = get_traffic()) {
        static constexpr std::pair<const char*, const char*> MOODS[] = {
            {"Negative", ":blue_square: Negative"},
            {"Neutral", ":yellow_square: Neutral"},
            {"Positive", ":green_square: Positive"},
        };
        for (const auto& [name, text] : MOODS) {
            auto* button = object_cast<BaseButton>(traffic->get_node_or_null(name));
            if (button && button->is_pressed()) {
                mood = text;
                break;
            }
        }
    }
    out += "**Mood:**\n> " + mood + "\n";
    std::string contact = get_contact() ? get_contact()->get_text() : std::string();
    out += "**Contact:**\n> " + (contact.empty() ? std::string(NONE_WORD) : contact) + "\n";
    std::string reference = Sha1Digest::hex(description + std::to_string(OS::ticks_msec())).substr(0, REFERENCE_DIGITS);
    out += "**Reference:**\n> &" + reference;
    return out;
}

std::string Feedback::_assemble_package() const {
    std::string out;
    // The player may keep the game's version and platform out of the report.
    if (!attachment_box("System") || attaches("System")) {
        out += add_data("platform", OS::platform_name());
        out += add_data("version", Singleton::VERSION);
    }
    out += add_data("timestamp", std::to_string(OS::ticks_msec()));
    SceneTree* tree = get_tree();
    if (!tree) return out;
    RenderServer& render = tree->service<RenderServer>();
    Vector2i window = render.get_window_size();
    out += add_data("window_size", vector_text(Vector2(window.x, window.y)));
    out += add_data("fullscreen", render.is_fullscreen() ? "True" : "False");
    Node* scene = tree->get_current_scene();
    std::string room = scene && !scene->get_filename().empty() ? scene->get_filename()
                                                              : scene_file_path(tree->current_scene_path());
    out += add_data("room", room);
    auto* player = scene ? object_cast<Node2D>(scene->get_node_or_null("Player")) : nullptr;
    if (!player) return out + add_data("no_player", "");
    out += add_data("pos", vector_text(player->get_global_position()));
    out += add_data("rot", number_text(player->get_rotation()));
    auto* camera = object_cast<Camera2D>(player->get_node_or_null("Camera"));
    out += add_data("zoom", vector_text(camera ? camera->get_zoom() : Vector2(1, 1)));
    return out;
}

std::string Feedback::_take_screenshot() const {
    if (screenshot_source) return screenshot_source();
    SceneTree* tree = get_tree();
    if (!tree) return {};
    Image frame;
    std::string error;
    // The renderer hands the picture back top row first, as PNG wants it.
    if (!tree->service<RenderServer>().read_frame(frame, error)) {
        log_warning("Feedback: sent without a screenshot: " + error);
        return {};
    }
    return frame.encode_png();
}

void Feedback::reset_data() {
    if (TextEdit* description = get_description()) description->set_text("");
    if (LineEdit* contact = get_contact()) contact->clear();
    if (Control* boxes = get_checkboxes()) {
        for (Node* entry : boxes->get_children()) {
            if (auto* tick = object_cast<Tickbox>(entry->get_node_or_null("Tickbox"))) tick->set_pressed(false);
        }
    }
    if (Control* traffic = get_traffic()) {
        for (Node* child : traffic->get_children()) {
            if (auto* button = object_cast<BaseButton>(child)) button->set_pressed_no_signal(false);
        }
    }
}

void Feedback::set_status(const std::string& key) {
    if (auto* status = object_cast<Label>(find_control("Status"))) status->set_text(key);
}

void Feedback::_on_Submit_pressed() {
    TextEdit* description = get_description();
    if (!description || description->get_text().empty() || pending_) {
        FeedbackSound::play(*this, "Back");
        if (description && description->get_text().empty()) {
            show_missing_description(true);
            description->grab_focus();
        }
        return;
    }
    set_open(false);
    Pending pending;
    ReportAttachments::Consent consent;
    consent.replay = attaches("Replay");
    consent.level = attaches("Level");
    consent.log = attaches("Log");
    // Read now: the replay ends where the player stood when sending.
    SceneTree* now = get_tree();
    if (attachment_sources || now) {
        ReportAttachments::Sources sources =
            attachment_sources ? *attachment_sources : ReportAttachments::game_sources(*now);
        pending.attachments = ReportAttachments::gather(sources, consent, ReportAttachments::post_addresses());
    }
    pending.message = _assemble_message() + ReportAttachments::left_out_section(pending.attachments);
    pending.data_file = _assemble_package();
    std::string contact = get_contact() ? get_contact()->get_text() : std::string();
    pending.username = contact.empty() ? "Feedback [unnamed]" : "Feedback [" + contact + "]";
    SceneTree* tree = get_tree();
    pending.capture_frame = (tree ? tree->get_frame_count() : 0) + CAPTURE_DELAY_FRAMES;
    pending_ = std::move(pending);
    set_status("Sending feedback...");
}

void Feedback::_on_Cancel_pressed() {
    set_visible(false);
    Singleton* s = singleton();
    if (SceneTree* tree = get_tree()) tree->set_paused(s && s->pause_menu);
    if (s) s->set_pause("feedback", false);
    close();
}

void Feedback::fail(const std::string& why) {
    if (Singleton* s = singleton()) s->log_msg("Feedback not sent: " + why + ".", Singleton::ERROR);
    set_status("Your feedback could not be sent. Open the form again to retry.");
}

void Feedback::finish_submit() {
    Pending pending = std::move(*pending_);
    pending_.reset();
    MultipartBody::Parts parts;
    parts.message = std::move(pending.message);
    parts.username = std::move(pending.username);
    parts.files.push_back({"data.txt", "text/plain", std::move(pending.data_file)});
    parts.files.push_back({"screenshot.png", "image/png", _take_screenshot()});
    for (MultipartBody::File& file : pending.attachments.files) parts.files.push_back(std::move(file));
    left_out_ = std::move(pending.attachments.left_out);
    std::string url = EndpointSettings::feedback_url();
    if (url.empty()) {
        fail("no feedback address is set (" + EndpointSettings::feedback_hint() + ")");
        return;
    }
    Singleton* s = singleton();
    Random fallback;
    std::string error;
    if (!poster().post(MultipartBody::request(parts, s ? s->rng : fallback, std::move(url), "feedback"), &error)) {
        fail(error);
        return;
    }
    FeedbackSound::play(*this, "Confirm");
}

void Feedback::collect_results() {
    if (!poster_) return;
    for (const HttpPoster::Result& result : poster_->take_results()) {
        if (!result.ok) {
            fail(result.error);
            continue;
        }
        std::string thanks = "Thank you! Your feedback was sent.";
        for (const std::string& what : left_out_) thanks += " Left out: " + what + ".";
        set_status(thanks);
        // A player who opened the form again meanwhile may be writing the next report.
        if (!is_open()) reset_data();
    }
}

}  // namespace pello
