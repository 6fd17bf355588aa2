#pragma once
// The picture shown where an image could not be loaded: plain magenta, so the hole is
// obvious on screen while the error line names the file.

#include <memory>

namespace pello {

class Texture;

class PlaceholderTexture {
public:
    // One shared texture for every failed load.
    static std::shared_ptr<Texture> get();
};

}  // namespace pello
