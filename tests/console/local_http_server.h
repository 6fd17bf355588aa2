#pragma once
// A one-thread HTTP server on 127.0.0.1 for tests of the game's posts: it answers up to
// `max_requests` requests with `status` and keeps what it received. It never waits longer
// than its deadline, so a test that sends nothing still ends.

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pello::testing {

class LocalHttpServer {
public:
    struct Received {
        std::string request_line;
        std::vector<std::string> headers;  // "Name: value" as sent
        std::string body;
        // The value of the first header named `name` (case-insensitive), "" when absent.
        std::string header(const std::string& name) const;
    };

    LocalHttpServer(int status, int max_requests = 4, std::chrono::seconds deadline = std::chrono::seconds(15));
    ~LocalHttpServer();

    int port() const { return port_; }
    std::string url(const std::string& path = "/hook") const;
    // Requests received so far.
    std::vector<Received> received() const;

private:
    void serve();
    bool handle(int client);

    int status_;
    int max_requests_;
    std::chrono::steady_clock::time_point deadline_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Received> received_;
    std::thread thread_;
};

}  // namespace pello::testing
