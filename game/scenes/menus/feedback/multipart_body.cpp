/*
 * Builds the body of a multipart form post from a report's parts. A boundary is chosen first, and
 * that same boundary must go to both build and content_type, since the receiver splits the body by
 * the one named in the header.
 */
#include "game/scenes/menus/feedback/multipart_body.h"

#include "engine/core/random.h"

namespace pello {

std::string MultipartBody::choose_boundary(const Parts& parts, Random& rng) {
    std::string boundary(DEFAULT_BOUNDARY);
    auto clashes = [&] {
        for (const std::string* part : {&parts.message, &parts.username, &parts.data_file, &parts.png}) {
            if (part->find(boundary) != std::string::npos) return true;
        }
        return false;
    };
    // The lambda sees the boundary as it grows, so every added digit is checked against all four
    // parts again. The loop ends at the latest when the boundary is longer than the longest part.
    static constexpr char DIGITS[] = "0123456789abcdef";
    while (clashes()) boundary.push_back(DIGITS[rng.randi() % 16]);
    return boundary;
}

std::string MultipartBody::build(const Parts& parts, std::string_view boundary) {
    const std::string dash = "--" + std::string(boundary);
    std::string body;
    body.reserve(parts.message.size() + parts.username.size() + parts.data_file.size() + parts.png.size() + 512);
    body += dash + "\nContent-Disposition:form-data; name=\"content\"\n\n" + parts.message;
    body += "\n" + dash + "\nContent-Disposition:form-data; name=\"username\"\n\n" + parts.username;
    body += "\n" + dash + "\nContent-Disposition: form-data; name=\"files[0]\"; filename=\"data.txt\"\n";
    body += "Content-Type: text/plain\n\n" + parts.data_file;
    body += "\n" + dash + "\nContent-Disposition: form-data; name=\"files[1]\"; filename=\"screenshot.png\"\n";
    body += "Content-Type: image/png\n\n";
    body += parts.png;
    body += "\n" + dash + "--";
    return body;
}

// Returns the whole header line, name included, not just the value.
std::string MultipartBody::content_type(std::string_view boundary) {
    return "Content-Type:multipart/form-data; boundary=" + std::string(boundary);
}

}  // namespace pello
