#pragma once
// Console: the developer console, an overlay with a rich-text log and a one-line command
// input, living under Singleton for the whole run.
//
// Singleton::log_msg appends every log line to it (append_log). "debug" opens and closes
// it, "altdebug" only opens it; while it is open the game is paused and Singleton's meta
// pause "console" is set. The input line runs on accept (Enter) and the up action recalls
// earlier lines, newest first. Commands warp between scenes, change the player's water,
// health and nozzles, open the tools and post reports to the chat webhook (see
// console_commands.cpp for the table). A report carries the last replay, the designer's
// level and the last log lines (ReportAttachments); its reply says what went with it.
//
// Webhook posts are queued on an HttpPoster, so the game never waits for the network; a
// post that fails is reported in the log when its result comes back.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "game/classes/console/report_attachments.h"
#include "game/classes/global/log_view.h"

namespace pello {

class HttpPoster;
class LineEdit;
class PlayerCharacter;
class RichTextLabel;
class Singleton;

class Console : public CanvasLayer, public LogView {
    PELLO_CLASS(Console, CanvasLayer)
public:
    // Above the HUD and menus, below nothing: the console must be readable over anything.
    static constexpr int LAYER = 120;
    // Height of the input line at the bottom, in interface pixels.
    static constexpr double INPUT_HEIGHT = 24;
    static constexpr const char* DESIGNER_SCENE = "scenes/menus/level_designer/level_designer";
    static constexpr const char* VQS_SCENE = "scenes/menus/visual_quillet/editor";
    static constexpr const char* MENU_SCENE = "scenes/menus/title/main_menu/main_menu";
    static constexpr const char* TITLE_SCENE = "scenes/menus/title/title";
    static constexpr const char* PLAYER_SCENE = "classes/player/player";

    Console();
    ~Console() override;
    static void bind(ClassBinder<Console>& b);

    void append_log(const std::string& markup) override;

    // Parses and runs one command line.
    void run_command(const std::string& cmd);

    // Opens or closes the console, with the pause rules of the "debug" action.
    void set_open(bool open);
    bool is_open() const { return is_visible(); }

    // The JSON body of a webhook post: exactly the keys "content" and "username".
    static std::string webhook_body(const std::string& content, const std::string& username);
    // The words of a line split at every blank (empty words kept), as commands see them.
    static std::vector<std::string> split_arguments(const std::string& line);
    // The leading integer of a word; 0 for a word that is not a number.
    static int to_int(const std::string& word);
    // The largest number a command takes, either way.
    static constexpr int NUMBER_LIMIT = 1000000;
    // A scene path under the game's data folder: relative, no "." or ".." parts, no scheme.
    static bool is_safe_scene_path(const std::string& path);

    LineEdit* get_input() const;
    RichTextLabel* get_logger() const;
    HttpPoster& poster();

    // The whole log as colour markup.
    std::string log_text;
    std::vector<std::string> history;
    int hist_index = 0;
    std::string hook_name = "Ingame Webhook";
    // Where `report` reads its attachments; the game's own when unset (tests give theirs).
    std::optional<ReportAttachments::Sources> report_sources;

protected:
    void _ready() override;
    void _process(double delta) override;
    void _input(InputEvent& event) override;

private:
    void ensure_children();
    void layout_logger();
    void collect_post_results();
    void post_webhook(const std::string& content);
    void post_report(const std::string& text);
    Singleton* singleton() const;
    PlayerCharacter* player() const;
    // The player, or null with the error logged.
    PlayerCharacter* require_player();
    void log_info(const std::string& text);
    void log_error(const std::string& text);
    // Replaces the scene at once with a tool or menu; false (logged) when it is missing.
    bool scene_exists(const std::string& path);
    // Logs the console's error for a number beyond NUMBER_LIMIT.
    bool number_in_range(int value);
    void run_parsed(const std::string& line, const std::vector<std::string>& args);
    void warp_command(const std::vector<std::string>& args);
    void scene_command(const std::vector<std::string>& args);
    void water_command(const std::vector<std::string>& args);
    void health_command(const std::string& command, const std::vector<std::string>& args);
    void aquapak_command(const std::vector<std::string>& args);
    void cherry_command();
    void leave_for(const std::string& scene, const std::string& message, bool exit_game);

    std::unique_ptr<HttpPoster> poster_;
    // Set by _input for the frame's _process: "~" was typed with the toggle key; an accept
    // key other than Space went down; Space went down.
    bool typed_over_toggle_ = false;
    bool key_accept_ = false;
    bool space_accept_ = false;
};

}  // namespace pello
