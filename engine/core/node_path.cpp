/*
 * Splits the path text into views that point into path_, so they stay valid only while the
 * NodePath lives and is not changed.
 */
#include "engine/core/node_path.h"

namespace pello {

std::vector<std::string_view> NodePath::get_names() const {
    std::vector<std::string_view> out;
    std::string_view s = path_;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find('/', start);
        if (end == std::string_view::npos) end = s.size();
        // "/root//Main/" gives just "root" and "Main".
        if (end > start) out.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string_view NodePath::get_name() const {
    std::vector<std::string_view> names = get_names();
    return names.empty() ? std::string_view() : names.back();
}

}  // namespace pello
