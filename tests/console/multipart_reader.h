#pragma once
// Reads back a report post's multipart body as the server sees it: each part's field name,
// file name, type and bytes.

#include <optional>
#include <string>
#include <vector>

namespace pello::testing {

struct ReceivedPart {
    std::string name;
    std::string filename;
    std::string content_type;
    std::string bytes;
};

// The boundary of a "multipart/form-data; boundary=..." header value.
inline std::string boundary_of(const std::string& content_type) {
    const std::string key = "boundary=";
    size_t at = content_type.find(key);
    return at == std::string::npos ? std::string() : content_type.substr(at + key.size());
}

// The parts in order; nothing when the body is not one multipart form with that boundary.
inline std::optional<std::vector<ReceivedPart>> read_multipart(const std::string& body, const std::string& boundary) {
    const std::string dash = "--" + boundary;
    if (boundary.empty() || body.rfind(dash + "\n", 0) != 0) return std::nullopt;
    const std::string end = "\n" + dash + "--";
    if (body.size() < end.size() || body.compare(body.size() - end.size(), end.size(), end) != 0) return std::nullopt;
    std::vector<ReceivedPart> parts;
    size_t at = dash.size() + 1;
    for (;;) {
        size_t head_end = body.find("\n\n", at);
        if (head_end == std::string::npos) return std::nullopt;
        ReceivedPart part;
        std::string head = body.substr(at, head_end - at);
        auto quoted = [&](const std::string& key) {
            size_t k = head.find(key + "=\"");
            if (k == std::string::npos) return std::string();
            size_t start = k + key.size() + 2;
            return head.substr(start, head.find('"', start) - start);
        };
        part.name = quoted("name");
        part.filename = quoted("filename");
        if (size_t t = head.find("Content-Type: "); t != std::string::npos)
            part.content_type = head.substr(t + 14, head.find('\n', t) - t - 14);
        size_t next = body.find("\n" + dash, head_end + 2);
        part.bytes = body.substr(head_end + 2, next - head_end - 2);
        parts.push_back(std::move(part));
        if (next + 1 + dash.size() + 2 == body.size()) return parts;
        at = next + 1 + dash.size() + 1;
    }
}

inline const ReceivedPart* part_named(const std::vector<ReceivedPart>& parts, const std::string& filename) {
    for (const ReceivedPart& p : parts)
        if (p.filename == filename || (p.filename.empty() && p.name == filename)) return &p;
    return nullptr;
}

}  // namespace pello::testing
