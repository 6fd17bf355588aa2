/*
 * Turns a message, a user name and files into one multipart POST request. request() ties the steps
 * together: it picks a boundary that the parts do not hold, uses it for both the header and the
 * body, and returns a request ready for HttpPoster::post. Nothing is kept between calls.
 */
#include "game/classes/console/multipart_body.h"

#include <utility>

#include "engine/core/random.h"

namespace pello {

std::string MultipartBody::choose_boundary(const Parts& parts, Random& rng) {
    std::string boundary(DEFAULT_BOUNDARY);
    auto clashes = [&] {
        if (parts.message.find(boundary) != std::string::npos || parts.username.find(boundary) != std::string::npos)
            return true;
        for (const File& file : parts.files) {
            if (file.bytes.find(boundary) != std::string::npos || file.filename.find(boundary) != std::string::npos)
                return true;
        }
        return false;
    };
    // If a message holds "boundary" but not "boundary7", drawing a 7 ends the loop. It ends at the
    // latest once the boundary is longer than every text it is compared with.
    static constexpr char DIGITS[] = "0123456789abcdef";
    while (clashes()) boundary.push_back(DIGITS[rng.randi() % 16]);
    return boundary;
}

std::string MultipartBody::build(const Parts& parts, std::string_view boundary) {
    const std::string dash = "--" + std::string(boundary);
    // Only a reservation: 256 and 128 bytes leave room for the part headers, and the string still
    // grows if they need more.
    size_t size = parts.message.size() + parts.username.size() + 256;
    for (const File& file : parts.files) size += file.bytes.size() + file.filename.size() + 128;
    std::string body;
    body.reserve(size);
    body += dash + "\nContent-Disposition:form-data; name=\"content\"\n\n" + parts.message;
    body += "\n" + dash + "\nContent-Disposition:form-data; name=\"username\"\n\n" + parts.username;
    for (size_t i = 0; i < parts.files.size(); ++i) {
        const File& file = parts.files[i];
        body += "\n" + dash + "\nContent-Disposition: form-data; name=\"files[" + std::to_string(i) +
                "]\"; filename=\"" + file.filename + "\"\n";
        body += "Content-Type: " + file.content_type + "\n\n";
        body += file.bytes;
    }
    body += "\n" + dash + "--";
    return body;
}

std::string MultipartBody::content_type(std::string_view boundary) {
    return "Content-Type:multipart/form-data; boundary=" + std::string(boundary);
}

HttpPoster::Request MultipartBody::request(const Parts& parts, Random& rng, std::string url, std::string tag) {
    // Chosen once, because the header must announce the same boundary that separates the parts in
    // the body.
    const std::string boundary = choose_boundary(parts, rng);
    HttpPoster::Request request;
    request.url = std::move(url);
    request.headers = {content_type(boundary)};
    request.body = build(parts, boundary);
    request.tag = std::move(tag);
    return request;
}

}  // namespace pello
