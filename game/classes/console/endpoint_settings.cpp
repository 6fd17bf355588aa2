#include "game/classes/console/endpoint_settings.h"

#include "engine/core/log.h"
#include "engine/core/os.h"
#include "engine/io/file_access.h"
#include "engine/io/json.h"

namespace pello {

std::string EndpointSettings::lookup(const char* env, const char* key) {
    std::string value = OS::get_environment(env);
    if (!value.empty()) return value;
    if (!file_exists(FILE_PATH)) return {};
    std::string error;
    std::optional<Json> json = read_json_file(FILE_PATH, &error);
    if (!json) {
        log_error("EndpointSettings: " + error);
        return {};
    }
    if (!json->is_object()) {
        log_error(std::string("EndpointSettings: ") + FILE_PATH + ": expected an object, got " + json_type_name(*json));
        return {};
    }
    auto it = json->find(key);
    if (it == json->end()) return {};
    if (!it->is_string()) {
        log_error(std::string("EndpointSettings: ") + FILE_PATH + ": '" + key + "' must be a string");
        return {};
    }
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
