#pragma once
// A GL 3.3 context without a window for the render tests; tests skip where none can be had
// (and fail under PELLO_REQUIRE_GL).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/egl_offscreen_context.h"
#include "engine/render/gl_render_backend.h"
#include "tests/render/require_gl.h"

namespace pello::testing {

class GlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        context_ = EglOffscreenContext::create(error);
        if (!context_) PELLO_SKIP_UNLESS_REQUIRED("no off-screen GL: " << error);
        backend_ = std::make_unique<GlRenderBackend>();
        ASSERT_TRUE(backend_->ok()) << backend_->error();
    }
    void TearDown() override {
        backend_.reset();
        context_.reset();
    }

    std::unique_ptr<EglOffscreenContext> context_;
    std::unique_ptr<GlRenderBackend> backend_;
};

}  // namespace pello::testing
