#pragma once
// EndpointSettings: where the console's reports and the feedback form's posts go.
//
// Both addresses are configuration of the build or the machine, never constants of the
// program: the chat webhook's address carries the channel's access token. Each comes from
// an environment variable when set, else from the file "user://services.json":
//     {"webhook_url": "https://...", "feedback_url": "https://..."}
// A missing or unreadable file means the address is not set; callers then report that the
// post could not be made. The values are never logged.

#include <string>
#include <string_view>

namespace pello {

class EndpointSettings {
public:
    static constexpr const char* FILE_PATH = "user://services.json";
    static constexpr const char* WEBHOOK_ENV = "PELLO_WEBHOOK_URL";
    static constexpr const char* FEEDBACK_ENV = "PELLO_FEEDBACK_URL";

    // "" when not set.
    static std::string webhook_url();
    static std::string feedback_url();

    // The value of `key` in the text of a settings file; "" when absent or when the text is
    // not a settings object, with `error` then set (naming the file and a place in it, never
    // quoting it).
    static std::string value_in(std::string_view text, const char* key, std::string* error);

    // Where to set them, for messages.
    static std::string webhook_hint();
    static std::string feedback_hint();

private:
    static std::string lookup(const char* env, const char* key);
};

}  // namespace pello
