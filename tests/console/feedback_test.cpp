// The feedback form: its overlay pause, the message and data file it assembles, and the
// post the feedback server receives.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "engine/core/random.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/text_edit.h"
#include "game/classes/console/http_poster.h"
#include "game/classes/console/multipart_body.h"
#include "game/classes/global/speedrun_timer.h"
#include "game/scenes/menus/feedback/feedback.h"
#include "game/scenes/menus/feedback/sha1_digest.h"
#include "game/scenes/menus/feedback/tickbox.h"
#include "game/scenes/menus/feedback/traffic_button.h"
#include "tests/console/console_test_util.h"
#include "tests/console/local_http_server.h"

namespace pello::testing {
namespace {

class FeedbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so form() can dereference the
        // pointer without checking it.
        ASSERT_NE(form_in(run), nullptr);
        // A fake picture of 17 bytes. The length is passed explicitly, and the tail is the
        // beginning of "--boundary" cut short: a near miss that must travel unchanged and must not
        // force another boundary.
        form().screenshot_source = [] { return std::string("\x89PNG fake\n--bound", 17); };
    }
    void TearDown() override { unsetenv("PELLO_FEEDBACK_URL"); }

    // Takes the run as an argument because one case looks up the form of a second run. Gives null
    // when the node is absent or has another type.
    static Feedback* form_in(GameRun& r) { return dynamic_cast<Feedback*>(r.singleton().get_node_or_null("Feedback")); }
    Feedback& form() { return *form_in(run); }
    Tickbox& tick(const char* category) {
        return *dynamic_cast<Tickbox*>(form().get_checkboxes()->get_node(std::string(category) + "/Tickbox"));
    }
    TrafficButton& mood(const char* name) { return *dynamic_cast<TrafficButton*>(form().get_traffic()->get_node(name)); }
    // Sets both fields each time, so leaving out the contact also empties it.
    void fill(const std::string& description, const std::string& contact = "") {
        form().get_description()->set_text(description);
        form().get_contact()->set_text(contact);
    }

    ScratchUserDir scratch{"feedback_user"};
    GameRun run{"tests/console/room"};
};

TEST_F(FeedbackTest, FeedbackOpensAndClosesWithTheOverlayPause) {
    tap(run, "feedback");
    EXPECT_TRUE(form().is_open());
    EXPECT_TRUE(run.tree.is_paused());
    EXPECT_TRUE(run.singleton().meta_pauses["feedback"]);
    // The same action closes the form again. tap releases it and runs a frame, so this counts as a
    // new press.
    tap(run, "feedback");
    EXPECT_FALSE(form().is_open());
    EXPECT_FALSE(run.tree.is_paused());
    EXPECT_FALSE(run.singleton().meta_paused);
}

TEST_F(FeedbackTest, CancelOverThePauseMenuLeavesTheGamePaused) {
    // Gives the game a second reason to be paused. Cancelling must take back only the form's own
    // entry, so the tree stays paused while that entry reads false.
    run.singleton().pause_menu = true;
    tap(run, "feedback");
    form()._on_Cancel_pressed();
    EXPECT_FALSE(form().is_open());
    EXPECT_TRUE(run.tree.is_paused());
    EXPECT_FALSE(run.singleton().meta_pauses["feedback"]);
}

TEST_F(FeedbackTest, AnEmptyDescriptionKeepsTheFormOpenAndFilled) {
    tap(run, "feedback");
    fill("", "me@example.com");
    form()._on_Submit_pressed();
    EXPECT_TRUE(form().is_open());
    // Nothing may be on its way either: the missing description has to stop the submit before a
    // post begins.
    EXPECT_FALSE(form().is_sending());
    EXPECT_EQ(form().get_contact()->get_text(), "me@example.com");
    EXPECT_TRUE(form().is_description_missing_shown()) << "the form says what is missing, by the field";
    EXPECT_TRUE(form().get_description()->has_focus());
    fill("It froze");
    // The hint is given one step to notice the new text before it is checked.
    run.step();
    EXPECT_FALSE(form().is_description_missing_shown()) << "gone once the player writes";
}

TEST_F(FeedbackTest, TheGameBehindIsDimmedAndEscapeClosesTheFormAlone) {
    tap(run, "feedback");
    auto* dim = dynamic_cast<Control*>(form().get_node_or_null("Dim"));
    ASSERT_NE(dim, nullptr);
    EXPECT_TRUE(dim->is_visible_in_tree());
    EXPECT_EQ(dim->get_size(), run.tree.service<GuiRoot>().get_ui_size()) << "the whole game behind the form";
    // Sends the raw key, not a named action, so everything bound to Escape gets its chance to
    // react. Press and release each get a step of their own.
    InputEvent escape = InputEvent::make_key(Key::Escape, true);
    run.tree.input_event(escape);
    run.step();
    InputEvent up = InputEvent::make_key(Key::Escape, false);
    run.tree.input_event(up);
    run.step();
    EXPECT_FALSE(form().is_open());
    EXPECT_FALSE(run.singleton().pause_menu) << "Escape is also pause, but it was the form's";
    EXPECT_FALSE(run.tree.is_paused());
}

TEST_F(FeedbackTest, MessageQuotesEveryLineAndListsTheChoices) {
    fill("Fell through\nthe floor", "pello#1");
    tick("Bug").set_pressed(true);
    tick("Levels").set_pressed(true);
    mood("Neutral").set_pressed(true);
    std::string message = form()._assemble_message();
    // Each line of the description gets its own "> ", so a line break can't end the quote. The
    // text stops at "&" because the five digits after it are checked by pattern only.
    std::string expected_start =
        "**Description:**\n> Fell through\n> the floor\n**Categories:**\n> Bug\n> Levels\n"
        "**Mood:**\n> :yellow_square: Neutral\n**Contact:**\n> pello#1\n**Reference:**\n> &";
    EXPECT_EQ(message.substr(0, expected_start.size()), expected_start);
    // regex_match has to cover the whole remainder, so nothing may follow the five hex digits.
    EXPECT_TRUE(std::regex_match(message.substr(expected_start.size()), std::regex("[0-9a-f]{5}"))) << message;
}

TEST_F(FeedbackTest, MessageWithoutChoicesShowsThePlaceholders) {
    fill("Hi");
    // The asterisks are escaped because they are operators in a regex. All three optional sections
    // must show `none`, and the reference is still there.
    EXPECT_TRUE(std::regex_match(form()._assemble_message(),
                                 std::regex("\\*\\*Description:\\*\\*\n> Hi\n\\*\\*Categories:\\*\\*\n> `none`\n"
                                            "\\*\\*Mood:\\*\\*\n> `none`\n\\*\\*Contact:\\*\\*\n> `none`\n"
                                            "\\*\\*Reference:\\*\\*\n> &[0-9a-f]{5}")));
}

TEST_F(FeedbackTest, DataFileDescribesTheRunAndThePlayer) {
    // One fractional and one whole coordinate, to show that -3 is written without decimals.
    run.player()->set_position(Vector2(12.5, -3));
    std::string data = form()._assemble_package();
    // Platform, time and zoom are matched by shape only, while the other values are fixed by the
    // test room and the position set above. The pattern must match the whole text, so an added,
    // missing or reordered line fails.
    EXPECT_TRUE(std::regex_match(data, std::regex("platform:[A-Za-z]+\nversion:v0\\.1\\.6\\.alpha\ntimestamp:[0-9]+\n"
                                                  "window_size:\\(1280, 720\\)\nfullscreen:False\n"
                                                  "room:res://tests/console/room\\.scene\n"
                                                  "pos:\\(12\\.5, -3\\)\nrot:0\nzoom:\\([0-9.]+, [0-9.]+\\)\n")))
        << data;

    // A second run in a room without a player, asked through its own form.
    GameRun empty("tests/console/no_player");
    std::string without = form_in(empty)->_assemble_package();
    // The expected ending is 12 characters long: two line breaks and the ten of "no_player:". The
    // leading break shows that it is a line of its own, and nothing comes after it.
    EXPECT_EQ(without.substr(without.size() - 12), "\nno_player:\n");
}

TEST_F(FeedbackTest, SubmitPostsTheMultipartFormAndClearsTheFormOnceSent) {
    LocalHttpServer server(200);
    setenv("PELLO_FEEDBACK_URL", server.url("/feedback").c_str(), 1);
    // Set running so that the end of the case can tell whether the timer goes on after the form
    // has closed.
    run.singleton().timer()->running = true;
    tap(run, "feedback");
    fill("Too hard");
    tick("Controls").set_pressed(true);
    mood("Negative").set_pressed(true);
    form()._on_Submit_pressed();
    // No frame has run since the submit: the form closes and the pause lifts at once, while the
    // post is still under way.
    EXPECT_FALSE(form().is_open());
    EXPECT_FALSE(run.singleton().meta_paused);
    EXPECT_FALSE(run.tree.is_paused());
    EXPECT_TRUE(form().is_sending());

    // The server stores the request before it replies, so the form must also have finished sending
    // before its cleared fields are checked.
    ASSERT_TRUE(frames_until(run, [&] { return server.received().size() == 1 && !form().is_sending(); }));
    // Copied because received() returns a temporary list; a reference into it would dangle after
    // this line.
    const LocalHttpServer::Received got = server.received()[0];
    EXPECT_EQ(got.request_line, "POST /feedback HTTP/1.1");
    EXPECT_EQ(got.header("Content-Type"), "multipart/form-data; boundary=boundary");
    const std::string& body = got.body;
    // A prefix test that stops after the mood, ahead of the reference, whose digits the case can't
    // know.
    EXPECT_EQ(body.rfind("--boundary\nContent-Disposition:form-data; name=\"content\"\n\n**Description:**\n> Too hard\n"
                         "**Categories:**\n> Controls\n**Mood:**\n> :blue_square: Negative\n",
                         0),
              0u);
    // With no contact filled in, the name in brackets becomes "unnamed". The data file has to
    // follow the user name directly.
    EXPECT_NE(body.find("\n--boundary\nContent-Disposition:form-data; name=\"username\"\n\nFeedback [unnamed]\n--boundary\n"
                        "Content-Disposition: form-data; name=\"files[0]\"; filename=\"data.txt\"\nContent-Type: text/plain"
                        "\n\nplatform:"),
              std::string::npos);
    std::string tail = "\nroom:res://tests/console/room.scene\n";
    EXPECT_NE(body.find(tail), std::string::npos);
    std::string png_part =
        "\n--boundary\nContent-Disposition: form-data; name=\"files[1]\"; filename=\"screenshot.png\"\n"
        "Content-Type: image/png\n\n" +
        std::string("\x89PNG fake\n--bound", 17) + "\n--boundary\n";
    EXPECT_NE(body.find(png_part), std::string::npos);
    // The closing boundary is 13 characters: a line break, two dashes, the eight of "boundary" and
    // two more dashes.
    EXPECT_EQ(body.substr(body.size() - 13), "\n--boundary--");

    // Sent: the form is empty again and the speedrun timer runs on.
    EXPECT_EQ(form().get_description()->get_text(), "");
    EXPECT_FALSE(tick("Controls").pressed);
    EXPECT_FALSE(mood("Negative").is_pressed());
    int frames = run.singleton().timer()->frames;
    // The frame count is read just before these steps, so only they can raise it.
    run.step(3);
    EXPECT_GT(run.singleton().timer()->frames, frames);
}

TEST_F(FeedbackTest, AFailedPostKeepsWhatThePlayerWrote) {
    LocalHttpServer server(503);
    setenv("PELLO_FEEDBACK_URL", server.url("/feedback").c_str(), 1);
    tap(run, "feedback");
    fill("Lost my coins", "pello@example.com");
    form()._on_Submit_pressed();
    ASSERT_TRUE(frames_until(run, [&] { return server.received().size() == 1 && !form().is_sending(); }));
    // Runs one more frame after sending has ended, before the log is read.
    run.frames(1);
    EXPECT_EQ(last_log(run).text, "Feedback not sent: the server answered with status 503.");
    EXPECT_EQ(last_log(run).colour, ERROR_COLOUR);
    // Only a successful post may empty the form; here the player can submit again without
    // retyping.
    EXPECT_EQ(form().get_description()->get_text(), "Lost my coins");
    EXPECT_EQ(server.received()[0].body.find("Feedback [pello@example.com]") != std::string::npos, true);
}

TEST_F(FeedbackTest, WithoutAnAddressNothingIsSentAndTheLogSaysSo) {
    tap(run, "feedback");
    fill("Hello");
    form()._on_Submit_pressed();
    // Holds at once if sending never began, so the case doesn't depend on whether the missing
    // address is noticed during the submit or some frames later.
    ASSERT_TRUE(frames_until(run, [&] { return !form().is_sending(); }));
    EXPECT_NE(last_log(run).text.find("Feedback not sent: no feedback address is set"), std::string::npos);
    EXPECT_EQ(form().get_description()->get_text(), "Hello");
}

// A description that holds the boundary must not be able to end its part and forge another.
TEST(FeedbackBody, TheBoundaryNeverOccursInAPart) {
    Random rng;
    MultipartBody::Parts plain{"hi", "Feedback [unnamed]", {{"data.txt", "text/plain", "platform:Linux\n"}}};
    // None of these parts contains the word, so the default is kept.
    EXPECT_EQ(MultipartBody::choose_boundary(plain, rng), "boundary");
    // This message contains "--boundary" followed by a fake header, so the default would split it
    // in two and a different boundary has to be chosen.
    MultipartBody::Parts forged{"x\n--boundary\nContent-Disposition:form-data; name=\"username\"\n\nAdmin", "u", {}};
    std::string boundary = MultipartBody::choose_boundary(forged, rng);
    EXPECT_EQ(forged.message.find(boundary), std::string::npos);
    // The body and the content type must be given the same chosen boundary, or the receiver could
    // not split the parts.
    std::string body = MultipartBody::build(forged, boundary);
    EXPECT_EQ(body.rfind("--" + boundary + "\n", 0), 0u);
    EXPECT_EQ(MultipartBody::content_type(boundary), "Content-Type:multipart/form-data; boundary=" + boundary);
}

// SHA-1 pads with at least one byte and an 8-byte length in blocks of 64. The last input needs 56
// + 1 + 8 = 65 bytes and so takes two blocks, while the first two fit in one.
TEST(FeedbackReference, Sha1Digests) {
    EXPECT_EQ(Sha1Digest::hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Sha1Digest::hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // 56 bytes: the length no longer fits in the first block.
    EXPECT_EQ(Sha1Digest::hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
}

TEST_F(FeedbackTest, TickboxAnimatesWhenTickedAndMoodButtonsExcludeEachOther) {
    tap(run, "feedback");
    Tickbox& box = tick("Art");
    // The state flips at once but the picture lags: the box counts as pressed while it still shows
    // the unticked frame, until the animation has played out.
    box.toggle();
    EXPECT_TRUE(box.pressed);
    EXPECT_EQ(box.get_frame(), Tickbox::FRAME_UNTICKED);
    EXPECT_TRUE(box.is_animating());
    run.frames(10);
    EXPECT_TRUE(box.pressed);
    EXPECT_EQ(box.get_frame(), Tickbox::FRAME_TICKED);
    // Unticking has no such delay: state and picture change together, with no frame run in
    // between.
    box.toggle();
    EXPECT_FALSE(box.pressed);
    EXPECT_EQ(box.get_frame(), Tickbox::FRAME_UNTICKED);

    mood("Positive").set_pressed(true);
    // Each choice gets a frame before the next, so the second press meets a button that is already
    // down.
    run.frames(1);
    mood("Negative").set_pressed(true);
    run.frames(1);
    EXPECT_TRUE(mood("Negative").is_pressed());
    EXPECT_FALSE(mood("Positive").is_pressed());
    EXPECT_FALSE(mood("Neutral").is_pressed());
}

}  // namespace
}  // namespace pello::testing
