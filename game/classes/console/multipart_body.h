#pragma once
// MultipartBody: the body of a report post, a multipart form of the chat message
// ("content"), the user name ("username") and files as "files[0]", "files[1]", ...: the
// feedback form's technical data ("data.txt") and screenshot, and what the player agreed to
// attach (ReportAttachments).
//
// The part headers are written exactly as the feedback server has always received them
// (including the two without a blank after the colon). The boundary is "boundary" unless
// that text occurs in one of the parts, in which case random hexadecimal digits are added
// until it does not: a description holding "--boundary" must not be able to end its part
// early and forge another one.

#include <string>
#include <string_view>
#include <vector>

#include "game/classes/console/http_poster.h"

namespace pello {

class Random;

class MultipartBody {
public:
    static constexpr std::string_view DEFAULT_BOUNDARY = "boundary";

    struct File {
        std::string filename;
        std::string content_type;
        std::string bytes;
    };

    struct Parts {
        std::string message;
        std::string username;
        std::vector<File> files;
    };

    // A boundary that occurs in none of the parts.
    static std::string choose_boundary(const Parts& parts, Random& rng);
    static std::string build(const Parts& parts, std::string_view boundary);
    // The request's one header for that boundary.
    static std::string content_type(std::string_view boundary);
    // The post of `parts` to `url` under a boundary none of them holds, told back as `tag`.
    static HttpPoster::Request request(const Parts& parts, Random& rng, std::string url, std::string tag);
};

}  // namespace pello
