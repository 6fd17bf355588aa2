// The console's report and rename commands: what reaches the webhook, and how failures show.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/core/log.h"
#include "engine/io/file_access.h"
#include "engine/io/json.h"
#include "game/classes/console/http_poster.h"
#include "tests/console/console_test_util.h"
#include "tests/console/local_http_server.h"
#include "tests/console/multipart_reader.h"

namespace pello::testing {
namespace {

// Members are built from top to bottom, so the scratch folder is in place before the run starts;
// swapping the two would let the run start on the real one.
class ConsoleWebhookTest : public ::testing::Test {
protected:
    // The environment belongs to the whole process, so an address left set would still be there
    // for a later case in the same process.
    void TearDown() override { unsetenv("PELLO_WEBHOOK_URL"); }
    Console& console() { return *run.console(); }

    ScratchUserDir scratch{"webhook_user"};
    GameRun run{"tests/console/room"};
};

TEST_F(ConsoleWebhookTest, RenameThenReportPostTheTextUnderTheName) {
    LocalHttpServer server(204);
    // The run already exists at this point, so the case relies on the address being looked up when
    // a command runs, not at start-up.
    setenv("PELLO_WEBHOOK_URL", server.url().c_str(), 1);
    console().run_command("rename Bot");
    EXPECT_EQ(console().hook_name, "Bot");
    // A report is a multipart form: the text as typed (a line break and a byte that is not
    // UTF-8 included), under the name, with the game's data and what it attaches.
    console().run_command("REPORT the \"door\" sticks\n\xff");
    // The server records a request before it answers, so two requests alone don't mean the poster
    // has seen both answers. Waiting for pending() to reach 0 as well keeps the check for an error
    // line at the end from running too early.
    ASSERT_TRUE(frames_until(run, [&] { return server.received().size() == 2 && console().poster().pending() == 0; }));

    auto requests = server.received();
    // Requests are compared by index, so this also checks that the rename arrives ahead of the
    // report.
    EXPECT_EQ(requests[0].request_line, "POST /hook HTTP/1.1");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    // Comparing parsed values leaves spacing and the way the quotes are escaped out of the check.
    std::optional<Json> rename = parse_json(requests[0].body, "rename");
    ASSERT_TRUE(rename);
    EXPECT_EQ(*rename, Json({{"content", "renamed to \"Bot\""}, {"username", "Bot"}}));
    auto report = read_multipart(requests[1].body, boundary_of(requests[1].header("Content-Type")));
    ASSERT_TRUE(report) << requests[1].body;
    ASSERT_GE(report->size(), 3u);
    // rfind with position 0 can match only at the start, so this is a prefix test: more text may
    // follow what was typed.
    EXPECT_EQ((*report)[0].bytes.rfind("the \"door\" sticks\n\xff", 0), 0u);
    EXPECT_EQ((*report)[1].bytes, "Bot");
    EXPECT_EQ((*report)[2].filename, "data.txt");
    // Success says nothing; no error line appeared.
    EXPECT_EQ(console().log_text.find("Report not sent"), std::string::npos);
}

TEST_F(ConsoleWebhookTest, AServerErrorIsReportedInTheLog) {
    LocalHttpServer server(500);
    setenv("PELLO_WEBHOOK_URL", server.url().c_str(), 1);
    console().run_command("report hello");
    // The answer arrives while frames run, so the newest line is polled. With no matching log line
    // last_log gives an empty text, the search returns npos and the wait goes on.
    ASSERT_TRUE(frames_until(run, [&] { return last_log(run).text.rfind("Report not sent", 0) == 0; }));
    EXPECT_EQ(last_log(run).text, "Report not sent: the server answered with status 500.");
    EXPECT_EQ(last_log(run).colour, ERROR_COLOUR);
}

TEST_F(ConsoleWebhookTest, NoReachableServerIsReportedAndTheAddressIsNotShown) {
    int port;
    {
        // Borrows a free port and gives it back. With a limit of 0 requests the serving loop ends
        // at once, and the destructor closes the listener at the end of this scope, so the post
        // below finds nobody listening.
        LocalHttpServer closed(200, 0);
        port = closed.port();
    }
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/secret-token";
    setenv("PELLO_WEBHOOK_URL", url.c_str(), 1);
    console().run_command("report hello");
    ASSERT_TRUE(frames_until(run, [&] { return last_log(run).text.rfind("Report not sent", 0) == 0; }));
    // Searches the whole log, not just its newest line, so an address printed earlier would fail
    // too.
    EXPECT_EQ(console().log_text.find("secret-token"), std::string::npos);
}

// No frame is stepped anywhere in this case: each message must be in the log by the time
// run_command returns.
TEST_F(ConsoleWebhookTest, MissingOrRefusedAddressesFailAtOnce) {
    console().run_command("report hello");
    EXPECT_EQ(last_log(run).colour, ERROR_COLOUR);
    EXPECT_NE(last_log(run).text.find("no webhook address is set"), std::string::npos);

    setenv("PELLO_WEBHOOK_URL", "http://example.com/api/webhooks/1/token", 1);
    console().run_command("report hello");
    EXPECT_EQ(last_log(run).text, "Report not sent: the address must start with https://.");
    EXPECT_EQ(console().log_text.find("token"), std::string::npos);

    // The refused address is still set, so getting this message shows that the empty text is
    // caught before the address is complained about.
    console().run_command("report");
    EXPECT_EQ(last_log(run).text, "Nothing to report.");
    // The trailing space leaves an empty name, and the name in use must stay as it was.
    console().run_command("rename ");
    EXPECT_EQ(last_log(run).text, "No name given.");
    EXPECT_EQ(console().hook_name, "Ingame Webhook");
}

TEST_F(ConsoleWebhookTest, TheAddressComesFromTheSettingsFileWhenNoVariableIsSet) {
    LocalHttpServer server(200);
    // The path differs from the /hook of the other cases, so the request line proves that the
    // address came from this file.
    ASSERT_TRUE(write_file_atomic("user://services.json", "{\"webhook_url\": \"" + server.url("/from-file") + "\"}"));
    console().run_command("report hi");
    ASSERT_TRUE(frames_until(run, [&] { return server.received().size() == 1; }));
    EXPECT_EQ(server.received()[0].request_line, "POST /from-file HTTP/1.1");
    // The scratch folder is reused and not deleted, so the address would still be there the next
    // time this case runs.
    ASSERT_TRUE(write_file_atomic("user://services.json", "{}"));
}

TEST_F(ConsoleWebhookTest, AMalformedSettingsFileIsReportedByPlaceWithoutItsText) {
    // Each breaks the file right after the token: the error must not quote what it read.
    for (const char* text : {"{\"webhook_url\": \"https://chat.example/hook/SECRET-TOKEN",
                             "{\"webhook_url\": \"https://chat.example/hook/SECRET-TOKEN\\q\"}",
                             "{\"webhook_url\": \"https://chat.example/hook/SECRET-TOKEN\n\"}"}) {
        // The texts are, in turn, a string that is not closed, an escape JSON doesn't have, and a
        // raw line break inside a string.
        ASSERT_TRUE(write_file_atomic("user://services.json", text));
        // A new capture for each text, so the error from one round can't satisfy the check of the
        // next.
        LogCapture capture;
        console().run_command("report hi");
        std::string logged;
        for (const LogCapture::Line& line : capture.lines()) logged += line.text + "\n";
        EXPECT_NE(logged.find("user://services.json:1:"), std::string::npos) << logged;
        EXPECT_EQ(logged.find("SECRET"), std::string::npos) << logged;
        EXPECT_EQ(console().log_text.find("SECRET"), std::string::npos);
    }
    ASSERT_TRUE(write_file_atomic("user://services.json", "{}"));
}

TEST(HttpPosterAddresses, OnlyHttpsOrTheLocalMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The host has to match as a whole: localhost.evil.example starts with localhost and is
    // refused. Scheme and host ignore case, and an escape in the host is refused, not decoded,
    // although %6cocalhost would decode to localhost.
    for (const Case& c :
         {Case{"https://chat.example/api/webhooks/1/x", true}, Case{"http://127.0.0.1:8080/x", true},
          Case{"http://localhost/x", true}, Case{"http://localhost.evil.example/x", false},
          Case{"http://example.com/x", false}, Case{"ftp://example.com/x", false}, Case{"", false},
          Case{"https://", false}, Case{"https://a.example/x y", false}, Case{"https://a.example/\r\nHost: b", false},
          // The host is what the address names after any user-info, not its first letters.
          Case{"http://localhost:@chat.example.org/x", false}, Case{"http://127.0.0.1:80@chat.example.org/x", false},
          Case{"https://user@chat.example.org/x", false}, Case{"https://user:pw@chat.example/x", false},
          Case{"HTTPS://chat.example/x", true}, Case{"HTTP://LOCALHOST:8080/x", true},
          Case{"http://[::1]:8080/x", true}, Case{"http://[::2]/x", false}, Case{"https://[2001:db8::1]/x", true},
          Case{"http://127.0.0.2/x", false}, Case{"http://%6cocalhost/x", false},
          Case{"https://chat%2eexample/x", false}, Case{"https:chat.example/x", false}}) {
        EXPECT_EQ(HttpPoster::url_allowed(c.url), c.allowed) << c.url;
    }
}

// A server that takes the connection (the kernel does) and never answers.
class SilentServer {
public:
    // The port is left at 0, so the kernel picks a free one and getsockname reads it back. If a
    // step fails, port_ stays 0.
    SilentServer() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 4) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { close(fd_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/hook"; }
    // Whether a client has connected within a few seconds.
    bool connected() const {
        // A listening socket turns readable once a connection waits to be accepted, so this sees
        // the client without accepting it.
        pollfd wait{fd_, POLLIN, 0};
        return poll(&wait, 1, 5000) == 1;
    }

private:
    // Opened by its initialiser, so the descriptor exists before the constructor body binds it.
    int fd_ = socket(AF_INET, SOCK_STREAM, 0);
    int port_ = 0;
};

TEST(HttpPosterQuit, APostThatHangsIsDroppedAtOnceAndSaysSo) {
    SilentServer server;
    // Held by pointer so that the case can choose the moment of destruction.
    auto poster = std::make_unique<HttpPoster>();
    ASSERT_TRUE(poster->post({server.url(), {}, "{}", "report"}));
    // Destroying the poster before the connection is made might not catch a post in progress,
    // which is what this case is about.
    ASSERT_TRUE(server.connected());
    // Starts after the post, so the single line expected below has to come from the destruction.
    LogCapture capture;
    auto start = std::chrono::steady_clock::now();
    poster.reset();
    // The request's own time limit is 20 s; quitting must not wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "HttpPoster: a post was still being sent at exit and was dropped");
}

}  // namespace
}  // namespace pello::testing
