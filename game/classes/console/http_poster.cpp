#include "game/classes/console/http_poster.h"

#include <curl/curl.h>

#include <strings.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/core/log.h"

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

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

struct CurlText {
    char* text = nullptr;
    ~CurlText() { curl_free(text); }
};

// The part of `url`, or nothing when the address has none.
std::optional<std::string> url_part(CURLU* url, CURLUPart part) {
    CurlText value;
    if (curl_url_get(url, part, &value.text, 0) != CURLUE_OK || !value.text) return std::nullopt;
    return std::string(value.text);
}

bool same_letters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The address as libcurl reads it, when the rule at the top of the header allows it. The
// decision rests on the scheme and host libcurl itself will connect with, and the request is
// sent from this same parse, so no reading of the text can differ from the one checked.
Url parse_allowed(const std::string& text, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return Url();
    };
    if (text.empty()) return refuse("no address is set");
    for (char c : text) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return refuse("the address holds blanks or control characters");
    }
    if (!curl_ready()) return refuse("the HTTP library could not start");
    Url url(curl_url());
    if (!url) return refuse("the HTTP library could not start");
    if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
        return refuse("the address is not a valid URL");
    std::optional<std::string> scheme = url_part(url.get(), CURLUPART_SCHEME);
    std::optional<std::string> host = url_part(url.get(), CURLUPART_HOST);
    if (!scheme || !host || host->empty()) return refuse("the address is not a valid URL");
    // A name and password before the host only hide which host the address really names.
    if (url_part(url.get(), CURLUPART_USER) || url_part(url.get(), CURLUPART_PASSWORD)) {
        return refuse("the address must not hold a user name or password");
    }
    // libcurl decodes a host written with %-escapes; an address that hides the name it goes
    // to from whoever reads it is refused rather than decoded.
    const size_t colon = text.find(':');
    const size_t host_start = text.find_first_not_of('/', colon + 1);
    const size_t host_end = host_start == std::string::npos ? host_start : text.find_first_of("/?#", host_start);
    if (host_start != std::string::npos &&
        text.substr(host_start, host_end - host_start).find('%') != std::string::npos) {
        return refuse("the address must name its host plainly, without %-escapes");
    }
    if (*scheme == "https") return url;
    bool local = false;
    for (std::string_view name : {"localhost", "127.0.0.1", "[::1]"}) local = local || same_letters(*host, name);
    if (*scheme == "http" && local) return url;
    return refuse("the address must start with https://");
}

}  // namespace

HttpPoster::~HttpPoster() {
    bool dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped = !queue_.empty() || in_flight_ > 0;
        queue_.clear();
    }
    wake_.notify_all();
    // The transfer in flight waits on its multi handle, which this wakes; it sees stopping_
    // and ends there, however long the server keeps it waiting.
    {
        std::lock_guard lock(mutex_);
        if (multi_) curl_multi_wakeup(multi_);
    }
    if (worker_.joinable()) worker_.join();
    if (dropped) log_warning("HttpPoster: a post was still being sent at exit and was dropped");
}

bool HttpPoster::url_allowed(const std::string& url, std::string* why) { return parse_allowed(url, why) != nullptr; }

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

CURLcode HttpPoster::perform(CURL* curl) {
    CURLM* multi = curl_multi_init();
    if (!multi) return CURLE_OUT_OF_MEMORY;
    {
        std::lock_guard lock(mutex_);
        multi_ = multi;
    }
    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    curl_multi_add_handle(multi, curl);
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
        }
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            CURLMsg* message = curl_multi_info_read(multi, &left);
            code = message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_FAILED_INIT;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    {
        std::lock_guard lock(mutex_);
        multi_ = nullptr;
    }
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return code;
}

HttpPoster::Result HttpPoster::send(const Request& request) {
    Result result;
    result.tag = request.tag;
    Url url = parse_allowed(request.url, &result.error);
    if (!url) return result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "the HTTP library could not start a request";
        return result;
    }
    curl_slist* headers = nullptr;
    for (const std::string& line : request.headers) headers = curl_slist_append(headers, line.c_str());
    // Large bodies would otherwise be preceded by an "Expect: 100-continue" round trip.
    headers = curl_slist_append(headers, "Expect:");

    curl_easy_setopt(curl, CURLOPT_CURLU, url.get());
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

    CURLcode code = perform(curl);
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.error = "the game was closing";
    } else if (code == CURLE_OK) {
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
