/*
 * Draws the tree once on a temporary GL backend installed in its RenderServer, reads the frame
 * back and then puts a null backend in place. The GL context is a local that has to outlive
 * everything created on it, which fixes the order of the steps.
 */
#include "engine/render/screenshot.h"

#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/render/egl_offscreen_context.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_server.h"

namespace pello {

bool Screenshot::capture(SceneTree& tree, Vector2i size, Image& out, std::string& error) {
    // Zero sizes must stop here, because draw_frame would take them to mean the window's size.
    if (size.x <= 0 || size.y <= 0 || size.x > Image::MAX_SIDE || size.y > Image::MAX_SIDE) {
        error = "screenshot size must be between 1 x 1 and " + std::to_string(Image::MAX_SIDE) + " pixels a side";
        return false;
    }
    std::string context_error;
    std::unique_ptr<EglOffscreenContext> context = EglOffscreenContext::create(context_error);
    if (!context) {
        error = "cannot render off-screen: " + context_error;
        return false;
    }
    auto backend = std::make_unique<GlRenderBackend>();
    if (!backend->ok()) {
        error = "cannot render off-screen: " + backend->error();
        return false;
    }
    RenderServer& render = tree.service<RenderServer>();
    // The server does not know about this target, so set_backend will not free it. It is released
    // by hand below, through the server, which owns the backend by then.
    RenderTargetHandle target = backend->render_target_create(size);
    render.set_backend(std::move(backend));
    render.draw_frame(target, size);
    bool ok = render.read_frame(out, error);
    // Everything made on this context must go before the context does.
    render.get_backend().render_target_free(target);
    render.set_backend(std::make_unique<NullRenderBackend>());
    return ok;
}

bool render_screenshot(SceneTree& tree, const std::string& png_path, Vector2i size, std::string& error) {
    Image image;
    if (!Screenshot::capture(tree, size, image, error)) return false;
    std::string save_error;
    if (!image.save_png(png_path, &save_error)) {
        // Capture errors pass through unchanged; only a failed save is prefixed with the path.
        error = png_path + ": " + save_error;
        return false;
    }
    return true;
}

}  // namespace pello
