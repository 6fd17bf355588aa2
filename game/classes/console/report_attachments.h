#pragma once
// ReportAttachments: what a report (the feedback form's or the console's `report`) carries
// beside its text, with the player's consent: the last replay, the level file when the report
// comes from the designer or its test play, and the last log lines.
//
// Each is read when the report is made. One that cannot be read, or that would take the
// report past BUDGET bytes in all, is left out, and the report names it and says why; the
// report goes out with the rest. The log is cut to its newest lines that fit instead.
//
// Never attached: the settings files, and the addresses reports are posted to. An address of
// the post servers met in the log is replaced by ADDRESS_REMOVED; a replay or level file that
// holds one is left out.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/classes/console/multipart_body.h"

namespace pello {

class SceneTree;

class ReportAttachments {
public:
    static constexpr size_t BUDGET = 1024 * 1024;
    static constexpr const char* REPLAY_FILE = "replay.pelloreplay";
    static constexpr const char* LEVEL_FILE = "level.lvl";
    static constexpr const char* LOG_FILE = "log.txt";
    static constexpr const char* ADDRESS_REMOVED = "[address removed]";

    // What the player agreed to send.
    struct Consent {
        bool replay = true;
        bool level = true;
        bool log = true;
    };

    // One reader per attachment: the bytes, or nothing with `why` set when it failed (left
    // out) or with `why` empty when there is nothing of the kind to send (a level outside the
    // designer).
    using Reader = std::function<std::optional<std::string>(std::string* why)>;
    struct Sources {
        Reader replay;
        Reader level;
        Reader log;
    };

    struct Gathered {
        std::vector<MultipartBody::File> files;
        // "replay.pelloreplay (no run has been recorded yet)", one per attachment left out.
        std::vector<std::string> left_out;
    };

    // The game's own: the run in this room so far (or else the last one written to
    // user://replays), the designer's level, the log's last lines.
    static Sources game_sources(SceneTree& tree);
    // Whether a report from here can carry a level file: the designer or its test play.
    static bool offers_level(const SceneTree& tree);
    // The addresses reports go to, as set now; never to appear in an attachment.
    static std::vector<std::string> post_addresses();

    static Gathered gather(const Sources& sources, const Consent& consent, const std::vector<std::string>& addresses);

    // The lines the message adds when something was left out ("" when nothing was).
    static std::string left_out_section(const Gathered& gathered);
    // "data.txt, log.txt and replay.pelloreplay".
    static std::string file_list(const std::vector<MultipartBody::File>& files);
};

}  // namespace pello
