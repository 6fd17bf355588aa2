#pragma once
// Feedback: the feedback form, an overlay on its own canvas layer that lives under
// Singleton for the whole run (scene "scenes/menus/feedback/feedback").
//
// "feedback" opens and closes it; while it is open the game is paused and Singleton's meta
// pause "feedback" is set. Submitting a report with a description hides the form, then,
// once a frame without the form has been drawn, reads that frame back as the screenshot and
// posts a multipart form to the feedback server (MultipartBody) with the chat message, a
// small file of technical data, the screenshot, and what the player agreed to attach under
// Attachments (ReportAttachments: the last replay, the designer's level, the last log lines;
// the System box keeps the game's version and platform in the data file). What could not be
// attached is named in the message and in the thanks.
//
// The post runs on an HttpPoster, off the game thread. What the player wrote is kept until
// the server has taken it: a post that fails leaves the form filled, says so in the form's
// status line and in the log, and the player can send it again.
//
// Controls, found by name under FeedbackContainer: Description (TextEdit), Contact
// (LineEdit), Traffic (the mood buttons Negative, Neutral, Positive), Checkboxes (entries
// named after their category, each holding a Tickbox), Status (Label), Submit and Cancel
// (buttons), and TouchCancel (a button shown only with touch controls).
//
// The form covers the game with a dim layer (Dim) and is a focus scope: the description has
// the focus when it opens, Tab and the arrows (or the pad) go through the fields, boxes and
// buttons (the arrows by rows: up and down to the row above or below, see link_focus), the
// pad's Guide button opens it as F2 does, and Escape or the pad's cancel button closes it;
// the focus the player had before (a pause menu tab) comes back. Submitting with no
// description says so under the field (DescriptionMissing) until the player writes something.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/core/object_id.h"
#include "game/classes/console/report_attachments.h"

namespace pello {

class Control;
class HttpPoster;
class Label;
class LineEdit;
class Singleton;
class TextEdit;
class Tickbox;

class Feedback : public CanvasLayer {
    PELLO_CLASS(Feedback, CanvasLayer)
public:
    static constexpr const char* SCENE_PATH = "scenes/menus/feedback/feedback";
    // Above the HUD and the pause menu, below the developer console.
    static constexpr int LAYER = 110;
    // Frames from a submission to the frame read back as the screenshot: the first frame
    // drawn after the form was hidden is complete one frame after that.
    static constexpr uint64_t CAPTURE_DELAY_FRAMES = 2;

    Feedback();
    ~Feedback() override;
    static void bind(ClassBinder<Feedback>& b);
    // The form made from its scene; null (logged) when the scene is missing or broken.
    static std::unique_ptr<Node> load_form();

    void _on_Submit_pressed();
    void _on_Cancel_pressed();
    // One line of the data file: tag, ":", the value, a line break.
    static std::string add_data(const std::string& tag, const std::string& value);
    std::string _assemble_message() const;
    std::string _assemble_package() const;
    // PNG bytes of the last frame drawn; "" (logged) when there is none.
    std::string _take_screenshot() const;
    void reset_data();

    void set_open(bool open);
    bool is_open() const { return is_visible(); }
    // A submission waits for its screenshot or for the server.
    bool is_sending() const;

    // Where the screenshot comes from; tests give their own picture.
    std::function<std::string()> screenshot_source;
    // Where the attachments come from; the game's own when unset.
    std::optional<ReportAttachments::Sources> attachment_sources;
    HttpPoster& poster();

    TextEdit* get_description() const;
    LineEdit* get_contact() const;
    Control* get_checkboxes() const;
    Control* get_traffic() const;
    // The attachments the player agrees to send: entries Replay, Level (shown only in the
    // designer and its test play), Log and System, each holding a Tickbox, ticked at first.
    Control* get_attachments() const;
    Tickbox* attachment_box(const char* name) const;
    // The entry is shown and its box ticked.
    bool attaches(const char* name) const;

    // True while the form says the description is missing.
    bool is_description_missing_shown() const;

protected:
    void _ready() override;
    void _process(double delta) override;
    void _input(InputEvent& event) override;

private:
    struct Pending {
        std::string message;
        std::string username;
        std::string data_file;
        uint64_t capture_frame = 0;
        ReportAttachments::Gathered attachments;
    };

    Singleton* singleton() const;
    Node* find_control(const char* name) const;
    void set_status(const std::string& key);
    void finish_submit();
    void collect_results();
    void fail(const std::string& why);
    void add_dim_and_notes();
    void show_missing_description(bool shown);
    // The focusable controls in rows, top to bottom, each left to right.
    std::vector<std::vector<Control*>> focus_rows() const;
    void link_focus();
    void close();

    std::optional<Pending> pending_;
    // What the last report sent had to leave out, for the thanks.
    std::vector<std::string> left_out_;
    std::unique_ptr<HttpPoster> poster_;
    // What had the focus when the form opened.
    ObjectId focus_before_;
    // A cancel by key, finished on this frame.
    std::optional<uint64_t> cancel_at_frame_;
};

}  // namespace pello
