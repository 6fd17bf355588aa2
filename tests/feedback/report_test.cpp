// Reports that carry what happened: the feedback form's post and the console's `report`
// with the last replay, the designer's level, the last log lines and the game's version and
// platform, read back part by part from a server on this machine; what cannot be attached is
// left out and named, and the addresses reports go to never travel inside one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <span>

#include "engine/core/log.h"
#include "engine/core/os.h"
#include "engine/core/resource_cache.h"
#include "engine/platform/replay.h"
#include "engine/platform/replay_playback.h"
#include "engine/platform/state_hash.h"
#include "engine/ui/label.h"
#include "engine/ui/text_edit.h"
#include "game/classes/console/http_poster.h"
#include "game/classes/console/report_attachments.h"
#include "game/classes/global/replay_keeper.h"
#include "game/scenes/menus/feedback/feedback.h"
#include "game/scenes/menus/feedback/tickbox.h"
#include "tests/console/console_test_util.h"
#include "tests/console/local_http_server.h"
#include "tests/console/multipart_reader.h"
#include "tests/designer/designer_fixture.h"

namespace pello::testing {
namespace {

// Not a room: runs there are not recorded, and entering the room from it captures the start.
constexpr const char* HOLDING_SCENE = "tests/counter";
constexpr const char* ROOM = "scenes/levels/tutorial_1/tutorial_1_1";
// The length is given explicitly: one byte for the escape, which ends at P because that is no hex
// digit, and eight for "PNG fake".
const std::string FAKE_PNG("\x89PNG fake", 9);

// The cast is dereferenced at once, so the run's singleton must hold a node named Feedback of this
// type.
Feedback& form_of(GameRun& run) { return *dynamic_cast<Feedback*>(run.singleton().get_node("Feedback")); }

// The one post the server took, read back as parts.
std::vector<ReceivedPart> posted_parts(const LocalHttpServer& server) {
    // A missing or unreadable post is reported as a failure but does not stop the test; the caller
    // gets an empty list and has to check its size before indexing.
    std::vector<LocalHttpServer::Received> got = server.received();
    EXPECT_EQ(got.size(), 1u);
    if (got.empty()) return {};
    auto parts = read_multipart(got[0].body, boundary_of(got[0].header("Content-Type")));
    // Prints just the first 400 bytes, since a body can carry whole attachments.
    EXPECT_TRUE(parts) << got[0].body.substr(0, 400);
    return parts ? *parts : std::vector<ReceivedPart>();
}

// Plain form fields have no filename and are skipped; the files keep the order in which they were
// posted.
std::vector<std::string> filenames(const std::vector<ReceivedPart>& parts) {
    std::vector<std::string> out;
    for (const ReceivedPart& p : parts)
        if (!p.filename.empty()) out.push_back(p.filename);
    return out;
}

class FeedbackReport : public ::testing::Test {
protected:
    // Runs even when an ASSERT ended the test early, so the address of a server that is gone does
    // not reach the tests that follow.
    void TearDown() override {
        unsetenv("PELLO_FEEDBACK_URL");
        unsetenv("PELLO_WEBHOOK_URL");
    }
    ScratchUserDir scratch{"feedback_report"};
    LocalHttpServer server{200};
};

TEST_F(FeedbackReport, TheFormCarriesEveryAttachmentAndItsReplayPlaysToTheSameEnd) {
    setenv("PELLO_FEEDBACK_URL", server.url("/feedback").c_str(), 1);
    // Declared outside the block because they outlive the first run, which is torn down before the
    // replay is played in a second one.
    std::vector<ReceivedPart> parts;
    uint32_t end_at_report = 0;
    {
        GameRun run(HOLDING_SCENE);
        // Has to be in place before the warp, since entering the room is what captures the start
        // of the recording.
        ReplayKeeper::install(run.tree);
        run.step(2);
        run.singleton().warp_to(ROOM, nullptr);
        run.step(1);
        run.press("right");
        run.step(40);
        run.press("jump");
        run.step(12);
        run.release("jump");
        run.step(30);
        run.release("right");
        run.step(20);
        log_info("FeedbackReport: a line the report's log must carry");

        Feedback& form = form_of(run);
        // Fixed bytes in place of a real picture, so the posted file can be compared exactly.
        form.screenshot_source = [] { return FAKE_PNG; };
        tap(run, "feedback");
        ASSERT_TRUE(form.is_open());
        EXPECT_FALSE(form.attachment_box("Level")->is_visible_in_tree()) << "no level to send from a room";
        // The form stands over the room for a few steps: the replay must pause there too.
        run.step(5);
        form.get_description()->set_text("The ledge is too high");
        form._on_Submit_pressed();
        // Taken straight after submitting, with no step in between, so it describes the same
        // moment as the end of the replay that was sent.
        end_at_report = hash_scene_state(*run.tree.get_current_scene());
        // The server having the post is not enough: the form is still busy until the answer has
        // come back.
        ASSERT_TRUE(frames_until(run, [&] { return server.received().size() == 1 && !form.is_sending(); }));
        parts = posted_parts(server);
    }
    // Two plain fields, then the four files.
    ASSERT_EQ(parts.size(), 6u);
    EXPECT_EQ(parts[0].name, "content");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins that way.
    EXPECT_EQ(parts[0].bytes.rfind("**Description:**\n> The ledge is too high\n", 0), 0u);
    EXPECT_EQ(parts[0].bytes.find("Left out"), std::string::npos);
    EXPECT_EQ(parts[1].bytes, "Feedback [unnamed]");
    EXPECT_EQ(filenames(parts),
              (std::vector<std::string>{"data.txt", "screenshot.png", "replay.pelloreplay", "log.txt"}));
    const std::string& data = part_named(parts, "data.txt")->bytes;
    EXPECT_EQ(data.rfind(std::string("platform:") + OS::platform_name() + "\nversion:v0.1.6.alpha\n", 0), 0u);
    EXPECT_EQ(part_named(parts, "screenshot.png")->bytes, FAKE_PNG);
    EXPECT_EQ(part_named(parts, "screenshot.png")->content_type, "image/png");
    const std::string& log = part_named(parts, "log.txt")->bytes;
    EXPECT_NE(log.find("FeedbackReport: a line the report's log must carry\n"), std::string::npos);
    // The server's own address, the one this report is sent to, must not show up in the log.
    EXPECT_EQ(log.find("127.0.0.1:" + std::to_string(server.port())), std::string::npos);

    const std::string& bytes = part_named(parts, "replay.pelloreplay")->bytes;
    std::string error;
    // The span only points into bytes, which belongs to parts, so parts has to stay alive while
    // the replay is parsed.
    std::optional<Replay> replay =
        parse_replay(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "the post", &error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->scene, ROOM);
    EXPECT_EQ(replay->end_hash, end_at_report);

    GameRun again(HOLDING_SCENE);
    ReplayKeeper::install(again.tree);
    ReplayPlayback& playback = again.tree.service<ReplayPlayback>();
    // The replay is moved away here, so its scene and end hash had to be checked first.
    ASSERT_TRUE(playback.begin(std::move(*replay), ResourceCache::get(), &error)) << error;
    // Each call plays one more step and the result turns false at the end, so the loop needs no
    // body.
    while (playback.step()) {
    }
    Json end = playback.end_state();
    EXPECT_TRUE(end["same"].get<bool>()) << end.dump();
    EXPECT_EQ(end["end_hash"], end["recorded_end_hash"]);
}

TEST_F(FeedbackReport, WhatFailsIsLeftOutAndNamedAndWhatIsUntickedStaysHome) {
    setenv("PELLO_FEEDBACK_URL", server.url("/feedback").c_str(), 1);
    GameRun run("tests/console/room");
    Feedback& form = form_of(run);
    form.screenshot_source = [] { return FAKE_PNG; };
    // The sources stand in the order replay, level, log. A null one offers nothing and is not
    // mentioned in the report, as with the level here.
    form.attachment_sources =
        ReportAttachments::Sources{[](std::string* why) {
                                       *why = "the disk is full";
                                       // An empty result with a reason filled in is named in the
                                       // report along with that reason; without a reason it is
                                       // passed over silently, as a case in the next test shows.
                                       return std::optional<std::string>();
                                   },
                                   nullptr, [](std::string*) { return std::optional<std::string>("a log line\n"); }};
    tap(run, "feedback");
    form.get_description()->set_text("Stuck in a wall");
    // The boxes begin ticked, so one toggle turns each off. Without System, data.txt loses its
    // platform and version lines and begins with the timestamp.
    form.attachment_box("System")->toggle();
    form.attachment_box("Log")->toggle();
    form._on_Submit_pressed();
    ASSERT_TRUE(frames_until(run, [&] { return server.received().size() == 1 && !form.is_sending(); }));
    run.frames(1);

    std::vector<ReceivedPart> parts = posted_parts(server);
    ASSERT_FALSE(parts.empty());
    EXPECT_NE(parts[0].bytes.find("\n**Left out:**\n> replay.pelloreplay (the disk is full)"), std::string::npos)
        << parts[0].bytes;
    EXPECT_EQ(filenames(parts), (std::vector<std::string>{"data.txt", "screenshot.png"}));
    EXPECT_EQ(part_named(parts, "data.txt")->bytes.rfind("timestamp:", 0), 0u) << "no version or platform";
    auto* status = dynamic_cast<Label*>(form.get_node("FeedbackContainer/List/Status"));
    ASSERT_NE(status, nullptr);
    EXPECT_NE(status->get_text().find("Left out: replay.pelloreplay (the disk is full)."), std::string::npos);
    // The player's choice stays for the next report; the categories start empty again.
    EXPECT_FALSE(form.attachment_box("Log")->pressed);
    EXPECT_TRUE(form.attachment_box("Replay")->pressed);
}

TEST(ReportAttachmentsGather, KeepsToTheBudgetAndNeverCarriesAnAddress) {
    const std::string address = "https://reports.example/hook/s3cret";
    // Makes a source that hands out a fixed text. The text is captured by value, so the source can
    // be kept in the table after the argument is gone.
    auto bytes = [](std::string b) { return [b](std::string*) { return std::optional<std::string>(b); }; };
    // One byte over the budget is enough to be refused, and the size in the message is rounded up,
    // which is why it reads 1025 KB.
    const std::string big(ReportAttachments::BUDGET + 1, 'x');
    std::string long_log;
    for (int i = 0; i < 40000; ++i) long_log += "line " + std::to_string(i) + "\n";

    struct Case {
        const char* what;
        ReportAttachments::Sources sources;
        // Left as {}, everything is allowed. The flags follow the order of the sources, so {false,
        // true, false} lets only the level through.
        ReportAttachments::Consent consent;
        std::vector<std::string> files;
        std::vector<std::string> left_out;
    };
    const Case cases[] = {
        {"a level too large",
         {bytes("R"), bytes(big), bytes("L\n")},
         {},
         {"replay.pelloreplay", "log.txt"},
         {"level.lvl (1025 KB, more than the 1024 KB a report may carry)"}},
        {"a replay holding an address",
         {bytes("x" + address), nullptr, bytes("L\n")},
         {},
         {"log.txt"},
         {"replay.pelloreplay (it holds the address of a report server)"}},
        {"nothing of a kind to send",
         {bytes("R"), [](std::string*) { return std::optional<std::string>(); }, nullptr},
         {},
         {"replay.pelloreplay"},
         {}},
        {"unticked", {bytes("R"), bytes("V"), bytes("L\n")}, {false, true, false}, {"level.lvl"}, {}},
    };
    for (const Case& c : cases) {
        // A replay that contains a listed address is dropped whole, while in the log just the
        // address is replaced, as checked below.
        ReportAttachments::Gathered got = ReportAttachments::gather(c.sources, c.consent, {address});
        std::vector<std::string> files;
        for (const MultipartBody::File& f : got.files) files.push_back(f.filename);
        EXPECT_EQ(files, c.files) << c.what;
        EXPECT_EQ(got.left_out, c.left_out) << c.what;
    }

    // The log loses the address and, past the budget, its oldest lines.
    ReportAttachments::Gathered log =
        ReportAttachments::gather({nullptr, nullptr, bytes("sent to " + address + "\n")}, {}, {address});
    ASSERT_EQ(log.files.size(), 1u);
    EXPECT_EQ(log.files[0].bytes, "sent to [address removed]\n");
    ReportAttachments::Gathered cut =
        ReportAttachments::gather({bytes(std::string(600 * 1024, 'r')), nullptr, bytes(long_log)}, {}, {});
    ASSERT_EQ(cut.files.size(), 2u);
    const std::string& kept = cut.files[1].bytes;
    // Replay and log share one budget: after 600 KB of replay, 424 KB are left for the log.
    EXPECT_LE(kept.size() + 600 * 1024, ReportAttachments::BUDGET);
    EXPECT_EQ(kept.rfind("line ", 0), 0u) << "whole lines";
    EXPECT_EQ(kept.substr(kept.size() - 11), "line 39999\n");
}

TEST(LogHistory, KeepsTheLastLinesWithTheirLevel) {
    for (int i = 0; i < int(LOG_HISTORY_LINES) + 10; ++i) log_info("history line " + std::to_string(i));
    log_error("history error");
    std::vector<std::string> lines = recent_log_lines();
    ASSERT_EQ(lines.size(), LOG_HISTORY_LINES);
    EXPECT_EQ(lines.back(), "ERROR: history error");
    EXPECT_EQ(lines.front(), "history line 11");
}

TEST(ConsoleReport, FromTheDesignerItCarriesTheLevelAndSaysWhatWentWithIt) {
    LocalHttpServer server(204);
    DesignerRun d;
    use_scratch_user_dir("console_report");
    setenv("PELLO_WEBHOOK_URL", server.url().c_str(), 1);
    d.put(1, Vector2(-24, 8));
    // Taken after the edit and before the command, so it is the level that the report should
    // contain.
    const Bytes level = d.main().level_bytes();
    Console& console = *d.run.console();
    log_info("ConsoleReport: the designer is open");
    console.run_command("report the start marker floats");
    // Read before any frame has passed: the console names the attachments as soon as the command
    // runs, while delivery is waited for further down.
    EXPECT_NE(last_log(d.run).text.find("Sending report with data.txt, level.lvl and log.txt."), std::string::npos)
        << last_log(d.run).text;
    EXPECT_NE(last_log(d.run).text.find("Left out: replay.pelloreplay (no run has been recorded yet)."),
              std::string::npos);
    ASSERT_TRUE(frames_until(d.run, [&] { return server.received().size() == 1 && console.poster().pending() == 0; }));
    // This test does not use the fixture above, so it clears the variable itself once the post has
    // gone out.
    unsetenv("PELLO_WEBHOOK_URL");

    std::vector<ReceivedPart> parts = posted_parts(server);
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[0].bytes,
              "the start marker floats\n**Left out:**\n> replay.pelloreplay (no run has been recorded yet)");
    EXPECT_EQ(parts[1].bytes, "Ingame Webhook");
    EXPECT_EQ(filenames(parts), (std::vector<std::string>{"data.txt", "level.lvl", "log.txt"}));
    // Compared as a whole, so the console's data holds these two lines and nothing more.
    EXPECT_EQ(part_named(parts, "data.txt")->bytes,
              std::string("platform:") + OS::platform_name() + "\nversion:v0.1.6.alpha\n");
    // Built from the full byte range, so a zero byte in the level would not cut the comparison
    // short.
    EXPECT_EQ(part_named(parts, "level.lvl")->bytes, std::string(level.begin(), level.end()));
    EXPECT_NE(part_named(parts, "log.txt")->bytes.find("ConsoleReport: the designer is open\n"), std::string::npos);
}

}  // namespace
}  // namespace pello::testing
