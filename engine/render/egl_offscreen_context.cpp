/*
 * Creates an OpenGL context that has no surface and leaves it current on the calling thread. The
 * contexts share one display, opened on the first create call, whose outcome is remembered for the
 * rest of the process. Each failing step puts its reason in the error string and yields null.
 */
#include "engine/render/egl_offscreen_context.h"

#include <epoxy/egl.h>

#include <cstdio>

namespace pello {

namespace {
// eglGetError reports on the thread's latest EGL call and resets the code, so this must run
// straight after the call that failed.
std::string egl_error_text(const char* what) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s failed (EGL error 0x%04x)", what, unsigned(eglGetError()));
    return buffer;
}

// The display is opened once per process and never terminated: terminating unloads the
// driver, which costs a reload for every context and leaves the driver's own process-long
// allocations unattributable for leak checkers.
EGLDisplay shared_display(std::string& error) {
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto get_platform_display =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        EGLint major = 0, minor = 0;
        if (!get_platform_display) {
            failure = "EGL has no eglGetPlatformDisplayEXT: off-screen rendering needs Mesa's EGL";
        } else if ((display = get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)) ==
                   EGL_NO_DISPLAY) {
            failure = "EGL's surfaceless platform is not available";
        } else if (!eglInitialize(display, &major, &minor)) {
            failure = egl_error_text("eglInitialize");
            // A display that failed to initialise is dropped, so later calls take the failure path
            // and get the stored text.
            display = EGL_NO_DISPLAY;
        }
    }
    if (display == EGL_NO_DISPLAY) error = failure;
    return display;
}

}  // namespace

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::create(std::string& error) {
    EGLDisplay display = shared_display(error);
    if (display == EGL_NO_DISPLAY) return nullptr;
    // The bound API decides what eglCreateContext makes; without this it would be OpenGL ES, EGL's
    // default.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = egl_error_text("eglBindAPI(OpenGL)");
        return nullptr;
    }
    const EGLint config_attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                        EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The outcome is read through count: with no match it stays 0 and the context is created
    // without a config.
    eglChooseConfig(display, config_attributes, &config, 1, &count);
    const EGLint context_attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                         3,
                                         EGL_CONTEXT_MINOR_VERSION,
                                         3,
                                         EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                         EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                         EGL_NONE};
    EGLContext context =
        eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, context_attributes);
    if (context == EGL_NO_CONTEXT) {
        error = egl_error_text("eglCreateContext(OpenGL 3.3 core)");
        return nullptr;
    }
    std::unique_ptr<EglOffscreenContext> out(new EglOffscreenContext());
    out->display_ = display;
    out->context_ = context;
    // out already owns the context, so returning null here destroys it. The error is read first,
    // before the destructor makes EGL calls of its own.
    if (!out->make_current()) {
        error = egl_error_text("eglMakeCurrent(surfaceless)");
        return nullptr;
    }
    return out;
}

EglOffscreenContext::~EglOffscreenContext() {
    if (!display_) return;
    // A context that is still current would only be marked for deletion, so it is released first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
}

bool EglOffscreenContext::make_current() {
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

}  // namespace pello
