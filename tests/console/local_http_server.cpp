/*
 * Runs a small HTTP server on the loopback address that records complete requests and answers them
 * with one fixed status. The constructor starts a thread in serve(), which takes one client at a
 * time and passes it to handle(), while the test reads copies through received(). Both threads use
 * the list of requests, so mutex_ guards it. The stop flag and a deadline end the loops. A request
 * is recorded before its reply is sent, so a client that has its answer can rely on finding the
 * request listed.
 */
#include "tests/console/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace pello::testing {

namespace {

std::string lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

// The first match wins and names ignore case. Spaces before the value are dropped, and a missing
// header looks the same as an empty one.
std::string LocalHttpServer::Received::header(const std::string& name) const {
    for (const std::string& line : headers) {
        size_t colon = line.find(':');
        if (colon != std::string::npos && lower(line.substr(0, colon)) == lower(name)) {
            size_t start = line.find_first_not_of(' ', colon + 1);
            return start == std::string::npos ? std::string() : line.substr(start);
        }
    }
    return {};
}

LocalHttpServer::LocalHttpServer(int status, int max_requests, std::chrono::seconds deadline)
    : status_(status), max_requests_(max_requests), deadline_(std::chrono::steady_clock::now() + deadline) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose, so servers running side by side don't collide.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The order matters: the thread is told to stop and joined before the listener it polls is
    // closed.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LocalHttpServer::Received> LocalHttpServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void LocalHttpServer::serve() {
    int served = 0;
    while (!stop_ && served < max_requests_ && std::chrono::steady_clock::now() < deadline_) {
        pollfd wait{listener_, POLLIN, 0};
        // Waits 50 ms at most, so the loop conditions are checked again; a bare accept could block
        // and hang the join.
        if (poll(&wait, 1, 50) <= 0) continue;
        int client = accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        // A connection that breaks off early doesn't use up one of the allowed requests.
        if (handle(client)) ++served;
        close(client);
    }
}

// Reads one request (headers, then Content-Length bytes of body) and answers it.
bool LocalHttpServer::handle(int client) {
    std::string data;
    size_t header_end = std::string::npos;
    size_t body_length = 0;
    char buffer[65536];
    while (std::chrono::steady_clock::now() < deadline_ && !stop_) {
        // The 4 is the blank line's "\r\n\r\n": headers ending at 100 with a body of 20 need 124
        // bytes.
        if (header_end != std::string::npos && data.size() >= header_end + 4 + body_length) break;
        pollfd wait{client, POLLIN, 0};
        if (poll(&wait, 1, 50) <= 0) continue;
        ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        data.append(buffer, size_t(got));
        // Searches all the data so far, as the blank line may be split between two reads. The
        // lengths are worked out once, when it is found.
        if (header_end == std::string::npos && (header_end = data.find("\r\n\r\n")) != std::string::npos) {
            Received probe;
            size_t start = data.find("\r\n") + 2;
            while (start < header_end) {
                size_t end = data.find("\r\n", start);
                probe.headers.push_back(data.substr(start, end - start));
                start = end + 2;
            }
            std::string length = probe.header("Content-Length");
            body_length = length.empty() ? 0 : size_t(std::stoul(length));
        }
    }
    // The loop also ends on stop or deadline, so a partial request is dropped here.
    if (header_end == std::string::npos || data.size() < header_end + 4 + body_length) return false;
    Received request;
    size_t first_end = data.find("\r\n");
    request.request_line = data.substr(0, first_end);
    for (size_t start = first_end + 2; start < header_end;) {
        size_t end = data.find("\r\n", start);
        request.headers.push_back(data.substr(start, end - start));
        start = end + 2;
    }
    request.body = data.substr(header_end + 4, body_length);
    {
        std::lock_guard lock(mutex_);
        received_.push_back(std::move(request));
    }
    std::string reply = "HTTP/1.1 " + std::to_string(status_) + " Test\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    // MSG_NOSIGNAL turns a client that has already gone into an error return; otherwise SIGPIPE
    // could end the test process.
    send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    return true;
}

}  // namespace pello::testing
