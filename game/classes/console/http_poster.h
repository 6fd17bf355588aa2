#pragma once
// HttpPoster: one-shot HTTP POST requests sent off the game thread.
//
// The console's reports and the feedback form's submissions must never stall a frame, so
// post() only queues the request; one worker thread sends the queue in order, and the game
// collects what happened with take_results() from its frame step. Every request has a
// bounded time (TIMEOUT_SECONDS); the destructor does not wait for it: it aborts the request
// in flight at once, drops the queue and logs that a post was dropped, so quitting while a
// server hangs is immediate.
//
// Requests go through libcurl on one worker thread. Certificates are always
// checked, redirects are not followed (a redirect could carry a body meant for one host to
// another), and only https:// is accepted, except plain http:// to the local machine
// (127.0.0.1, localhost, [::1]), which carries nothing over a network. The address is read
// by libcurl's own URL parser, the decision rests on the scheme and host it finds, and an
// address with a user name or password in it is refused. The address may hold an
// access token, so it never appears in a result or a log line.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>

namespace pello {

class HttpPoster {
public:
    // A request that has not finished in this time fails.
    static constexpr long TIMEOUT_SECONDS = 20;

    struct Request {
        std::string url;
        std::vector<std::string> headers;  // "Name:value" lines, sent as written
        std::string body;
        std::string tag;                    // told back with the result
    };

    struct Result {
        std::string tag;
        bool ok = false;
        long status = 0;    // HTTP status; 0 when no reply came
        std::string error;  // why it failed, without the address
    };

    HttpPoster() = default;
    ~HttpPoster();
    HttpPoster(const HttpPoster&) = delete;
    HttpPoster& operator=(const HttpPoster&) = delete;

    // Queues the request; false (and `error` set) when the address is refused at once.
    bool post(Request request, std::string* error = nullptr);
    // The requests finished since the last call, in the order they were sent.
    std::vector<Result> take_results();
    // Requests queued, in flight, or finished with their result not yet taken.
    int pending() const;

    // Whether `url` may be posted to (see the note at the top); `why` says why not.
    static bool url_allowed(const std::string& url, std::string* why = nullptr);

private:
    void run();
    Result send(const Request& request);
    // Runs the transfer until it ends or the poster stops.
    CURLcode perform(CURL* curl);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    std::vector<Result> done_;
    int in_flight_ = 0;
    bool stopping_ = false;
    CURLM* multi_ = nullptr;  // the transfer in flight, woken when the poster stops
    std::thread worker_;
};

}  // namespace pello
