// Reads arbitrary text as the services settings file, whose addresses carry access tokens,
// and puts what it finds through the address rule. An error names the file and a place in
// it and never quotes the text; an address the rule lets through is https, or plain http to
// this machine, as libcurl reads it.

#include <curl/curl.h>
#include <strings.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_game.h"
#include "game/classes/console/endpoint_settings.h"
#include "game/classes/console/http_poster.h"

namespace {

// Error texts are made of the file's name, numbers and fixed words only.
bool plain_message(const std::string& text) {
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                        c == ':' || c == '/' || c == '.' || c == '\'' || c == '_' || c == ',';
        if (!ok) return false;
    }
    return true;
}

std::string part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text) return {};
    std::string out(text);
    curl_free(text);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pello;
    fuzz::set_up_process();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* key : {"webhook_url", "feedback_url"}) {
        std::string error;
        const std::string url = EndpointSettings::value_in(text, key, &error);
        if (!error.empty() && (!error.starts_with(EndpointSettings::FILE_PATH) || !plain_message(error)))
            __builtin_trap();
        if (!HttpPoster::url_allowed(url)) continue;
        CURLU* parsed = curl_url();
        if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) __builtin_trap();
        const std::string scheme = part(parsed, CURLUPART_SCHEME);
        const std::string host = part(parsed, CURLUPART_HOST);
        const bool local = host == "127.0.0.1" || host == "[::1]" || strcasecmp(host.c_str(), "localhost") == 0;
        if (!(scheme == "https" || (scheme == "http" && local))) __builtin_trap();
        if (!part(parsed, CURLUPART_USER).empty() || !part(parsed, CURLUPART_PASSWORD).empty()) __builtin_trap();
        curl_url_cleanup(parsed);
    }
    return 0;
}
