/*
 * Finds the two posting addresses, trying the environment first and the settings file second. The
 * public getters pass their variable and JSON key to lookup, which hands the file's text to
 * value_in and logs any error that comes back. Nothing is cached, so each call reads the sources
 * afresh.
 */
#include "game/classes/console/endpoint_settings.h"

#include "engine/core/log.h"
#include "engine/core/os.h"
#include "engine/io/file_access.h"
#include "engine/io/json.h"

namespace pello {

std::string EndpointSettings::lookup(const char* env, const char* key) {
    // A variable set to empty text counts as not set, so the file is still tried.
    std::string value = OS::get_environment(env);
    if (!value.empty()) return value;
    if (!file_exists(FILE_PATH)) return {};
    std::string error;
    std::optional<std::string> text = read_file(FILE_PATH, &error);
    if (text) value = value_in(*text, key, &error);
    if (!error.empty()) log_error("EndpointSettings: " + error);
    return value;
}

std::string EndpointSettings::value_in(std::string_view text, const char* key, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return std::string();
    };
    std::string why;
    std::optional<Json> json = parse_private_json(text, FILE_PATH, &why);
    if (!json) return fail(why);
    if (!json->is_object()) return fail(std::string(FILE_PATH) + ": expected an object, got " + json_type_name(*json));
    auto it = json->find(key);
    // An absent key is no error: with only webhook_url in the file, asking for feedback_url gives
    // "" and logs nothing.
    if (it == json->end()) return {};
    if (!it->is_string()) return fail(std::string(FILE_PATH) + ": '" + key + "' must be a string");
    return it->get<std::string>();
}

std::string EndpointSettings::webhook_url() { return lookup(WEBHOOK_ENV, "webhook_url"); }
std::string EndpointSettings::feedback_url() { return lookup(FEEDBACK_ENV, "feedback_url"); }

std::string EndpointSettings::webhook_hint() {
    return std::string(WEBHOOK_ENV) + " or webhook_url in " + FILE_PATH;
}

std::string EndpointSettings::feedback_hint() {
    return std::string(FEEDBACK_ENV) + " or feedback_url in " + FILE_PATH;
}

}  // namespace pello
