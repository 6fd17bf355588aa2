#pragma once
// Where a content source went wrong: the file, the 1-based line (0 when the whole file is at
// fault) and what was wrong. Every parser fills one of these and returns false instead of
// throwing, so a bad asset stops the build with one readable line.

#include <string>

namespace pello {

struct SourceError {
    std::string file;
    int line = 0;
    std::string message;

    // "file:line: message", or "file: message" without a line.
    std::string text() const {
        if (line > 0) return file + ":" + std::to_string(line) + ": " + message;
        return file + ": " + message;
    }
};

}  // namespace pello
