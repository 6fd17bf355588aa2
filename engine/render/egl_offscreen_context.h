#pragma once
// An OpenGL 3.3 core context with no window and no display server, through EGL's surfaceless
// Mesa platform (llvmpipe when there is no GPU). The headless `--screenshot` path and the
// render tests draw into render targets on it. Where the platform is missing, `create`
// returns null and says why; callers then fall back to a window under a display.

#include <memory>
#include <string>

namespace pello {

class EglOffscreenContext {
public:
    static std::unique_ptr<EglOffscreenContext> create(std::string& error);
    ~EglOffscreenContext();
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

    // Makes the context current on this thread.
    bool make_current();

private:
    EglOffscreenContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace pello
