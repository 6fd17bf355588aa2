#include "game/classes/console/http_poster.h"

#include <curl/curl.h>

#include <mutex>

namespace pello {

namespace {

// curl_global_init is not thread-safe; it runs once, on the first post.
bool curl_ready() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

// The reply is not used; reading it lets the server finish cleanly.
size_t discard_reply(char*, size_t size, size_t count, void*) { return size * count; }

bool starts_with(const std::string& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

HttpPoster::~HttpPoster() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool HttpPoster::url_allowed(const std::string& url, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (url.empty()) return refuse("no address is set");
    for (char c : url) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return refuse("the address holds blanks or control characters");
    }
    if (starts_with(url, "https://") && url.size() > 8) return true;
    for (std::string_view local : {"http://127.0.0.1", "http://localhost"}) {
        if (starts_with(url, local) && (url.size() == local.size() || url[local.size()] == ':' || url[local.size()] == '/')) {
            return true;
        }
    }
    return refuse("the address must start with https://");
}

bool HttpPoster::post(Request request, std::string* error) {
    std::string why;
    if (!url_allowed(request.url, &why)) {
        if (error) *error = why;
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(request));
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
    return true;
}

std::vector<HttpPoster::Result> HttpPoster::take_results() {
    std::lock_guard lock(mutex_);
    std::vector<Result> out;
    out.swap(done_);
    return out;
}

int HttpPoster::pending() const {
    std::lock_guard lock(mutex_);
    return int(queue_.size() + done_.size()) + in_flight_;
}

void HttpPoster::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Request request = std::move(queue_.front());
        queue_.pop_front();
        ++in_flight_;
        lock.unlock();
        Result result = send(request);
        lock.lock();
        --in_flight_;
        done_.push_back(std::move(result));
    }
}

HttpPoster::Result HttpPoster::send(const Request& request) {
    Result result;
    result.tag = request.tag;
    if (!curl_ready()) {
        result.error = "the HTTP library could not start";
        return result;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "the HTTP library could not start a request";
        return result;
    }
    curl_slist* headers = nullptr;
    for (const std::string& line : request.headers) headers = curl_slist_append(headers, line.c_str());
    // Large bodies would otherwise be preceded by an "Expect: 100-continue" round trip.
    headers = curl_slist_append(headers, "Expect:");

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#endif
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, TIMEOUT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard_reply);

    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
        result.ok = result.status >= 200 && result.status < 300;
        if (!result.ok) result.error = "the server answered with status " + std::to_string(result.status);
    } else {
        // curl's own text for the code; it never holds the address.
        result.error = curl_easy_strerror(code);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace pello
