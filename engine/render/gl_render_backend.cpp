/*
 * Carries out finished RenderLists with OpenGL 3.3 and owns the GL objects behind the texture,
 * target and shader handles. draw uploads a list's vertices and indices, then for each batch sets
 * the scissor, picks a program, binds textures and uniforms, sets the blending and issues one
 * call. A render target is a framebuffer whose colour texture sits in the ordinary texture table,
 * so a picture drawn into it can be a texture in a later list. present copies a target onto
 * another or the window, and read_pixels fetches the result. The GL context must be current
 * throughout, destructor included.
 */
#include "engine/render/gl_render_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/render/gl_shader_source.h"

namespace pello {

namespace {

unsigned compile_stage(GLenum kind, const std::string& source, std::string& log) {
    unsigned shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::string text_log(std::max(length, 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, text_log.data());
        log = text_log.c_str();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Works on the texture bound to the active unit, so callers bind first. GL's default minifying
// filter expects mipmaps, which these textures lack, so a plain filter has to be set before they
// can be sampled.
void set_sampling(TextureFlags flags) {
    GLint filter = flags.filter ? GL_LINEAR : GL_NEAREST;
    GLint wrap = flags.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Stays bound for all draws of a frame so the read-back path can restore it.
constexpr GLint kUnpackAlignment = 1;

}  // namespace

// Caches misses too: an unknown name is stored as -1, which the glUniform calls ignore, so most
// callers need no check.
int GlRenderBackend::Program::location(const std::string& uniform) {
    auto it = locations.find(uniform);
    if (it != locations.end()) return it->second;
    int loc = glGetUniformLocation(id, uniform.c_str());
    locations.emplace(uniform, loc);
    return loc;
}

GlRenderBackend::GlRenderBackend() {
    if (epoxy_gl_version() < 33) {
        error_ = "OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                 std::to_string(epoxy_gl_version() % 10);
        return;
    }
    // One program per texture count, stored at index count - 1. draw relies on that order.
    for (int count = 1; count <= MAX_BATCH_TEXTURES; ++count) {
        Program program;
        program.multi_texture = true;
        if (!build_program(program, "default canvas shader", gl_shader_source::default_fragment(count), error_)) return;
        glUseProgram(program.id);
        // Sampler units are program state, so setting them once is enough. A sampler that a
        // variant lacks resolves to -1 and is skipped.
        for (int i = 0; i < MAX_BATCH_TEXTURES; ++i) glUniform1i(program.location("u_tex" + std::to_string(i)), i);
        default_programs_.push_back(std::move(program));
    }
    // Key 0 shares its GL program with the last default entry. draw swaps it for the variant that
    // fits the batch, and shader_free and the destructor's loop over programs_ skip it so that the
    // program isn't deleted twice.
    programs_.emplace(0, default_programs_.back());

    glGenVertexArrays(1, &vao_);
    // The vertex array object records the layout set below, so binding it in draw brings that
    // back. Each pointer call also takes in the buffer bound at that moment, which is why vbo_ is
    // bound first.
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    // x, u, r and slot start runs of 2, 2, 4 and 1 floats, so the fields of a run must stay
    // adjacent in Vertex2D.
    const GLsizei stride = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, slot)));

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, kUnpackAlignment);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    set_sampling({true, false});
    // With no depth test, later batches cover earlier ones. Culling stays off because a mirrored
    // transform reverses a triangle's winding.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    ok_ = glGetError() == GL_NO_ERROR;
    if (!ok_) error_ = "OpenGL reported an error while setting up the canvas";
}

GlRenderBackend::~GlRenderBackend() {
    // A target's colour texture is also in textures_, so the next loop deletes it and only the
    // framebuffer goes here.
    for (auto& [handle, target] : targets_) glDeleteFramebuffers(1, &target.fbo);
    for (auto& [handle, texture] : textures_) glDeleteTextures(1, &texture.id);
    for (auto& [handle, program] : programs_)
        if (handle != 0) glDeleteProgram(program.id);  // 0 is one of the default programs
    for (Program& program : default_programs_) glDeleteProgram(program.id);
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// program is written only on success. Each failing path deletes what it made and puts the name in
// front of the driver's log.
bool GlRenderBackend::build_program(Program& program, const std::string& name, const std::string& fragment,
                                    std::string& error) {
    std::string log;
    unsigned vs = compile_stage(GL_VERTEX_SHADER, gl_shader_source::vertex(), log);
    if (!vs) {
        error = name + ": vertex stage: " + log;
        return false;
    }
    unsigned fs = compile_stage(GL_FRAGMENT_SHADER, fragment, log);
    if (!fs) {
        glDeleteShader(vs);
        error = name + ": " + log;
        return false;
    }
    unsigned id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (!linked) {
        GLint length = 0;
        glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
        std::string text(std::max(length, 1), '\0');
        glGetProgramInfoLog(id, length, nullptr, text.data());
        error = name + ": link: " + text.c_str();
        glDeleteProgram(id);
        return false;
    }
    program.id = id;
    return true;
}

TextureHandle GlRenderBackend::texture_create(Vector2i size, const uint8_t* rgba, TextureFlags flags) {
    Texture texture;
    // Each side is at least 1 so that the texture has storage. When the requested size was empty
    // the pixels are ignored, because rgba can't be relied on to cover the enlarged area.
    texture.size = {std::max(size.x, 1), std::max(size.y, 1)};
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, kUnpackAlignment);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.size.x, texture.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 size.x > 0 && size.y > 0 ? rgba : nullptr);
    set_sampling(flags);
    TextureHandle handle = next_texture_++;
    textures_.emplace(handle, texture);
    return handle;
}

void GlRenderBackend::texture_update(TextureHandle handle, Vector2i size, const uint8_t* rgba, TextureFlags flags) {
    auto it = textures_.find(handle);
    if (it == textures_.end()) return;
    Vector2i clamped{std::max(size.x, 1), std::max(size.y, 1)};
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, kUnpackAlignment);
    // The same size with pixels reuses the storage. Otherwise it is specified afresh under the
    // same GL name, so the handle and a framebuffer attachment stay valid.
    if (clamped == it->second.size && rgba) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, clamped.x, clamped.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, clamped.x, clamped.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     size.x > 0 && size.y > 0 ? rgba : nullptr);
    }
    set_sampling(flags);
    it->second.size = clamped;
}

void GlRenderBackend::texture_free(TextureHandle handle) {
    auto it = textures_.find(handle);
    if (it == textures_.end()) return;
    glDeleteTextures(1, &it->second.id);
    textures_.erase(it);
}

RenderTargetHandle GlRenderBackend::render_target_create(Vector2i size) {
    Target target;
    target.size = {std::max(size.x, 1), std::max(size.y, 1)};
    target.texture = texture_create(target.size, nullptr, {});
    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[target.texture].id, 0);
    // Storage created without pixels has undefined contents, so the target starts out transparent.
    // glClear obeys the scissor test, which draw leaves off on its way out.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    RenderTargetHandle handle = next_target_++;
    targets_.emplace(handle, target);
    return handle;
}

void GlRenderBackend::render_target_resize(RenderTargetHandle handle, Vector2i size) {
    auto it = targets_.find(handle);
    if (it == targets_.end()) return;
    Vector2i clamped{std::max(size.x, 1), std::max(size.y, 1)};
    if (clamped == it->second.size) return;
    // The texture keeps its GL name, so the framebuffer needs no new attachment. The old picture
    // is lost, and the contents are undefined until something clears or fills them.
    texture_update(it->second.texture, clamped, nullptr, {});
    it->second.size = clamped;
}

TextureHandle GlRenderBackend::render_target_texture(RenderTargetHandle handle) const {
    auto it = targets_.find(handle);
    return it == targets_.end() ? 0 : it->second.texture;
}

void GlRenderBackend::render_target_free(RenderTargetHandle handle) {
    auto it = targets_.find(handle);
    if (it == targets_.end()) return;
    glDeleteFramebuffers(1, &it->second.fbo);
    texture_free(it->second.texture);
    targets_.erase(it);
}

ShaderHandle GlRenderBackend::shader_create(const std::string& name, const std::string& code, std::string& error) {
    Program program;
    // The 0 returned on failure is also the default shader's key, so a batch given it still draws,
    // with a default program.
    if (!build_program(program, name, gl_shader_source::wrap_fragment(code), error)) return 0;
    glUseProgram(program.id);
    glUniform1i(program.location("TEXTURE"), 0);
    ShaderHandle handle = next_shader_++;
    programs_.emplace(handle, std::move(program));
    return handle;
}

void GlRenderBackend::shader_free(ShaderHandle handle) {
    if (handle == 0) return;
    auto it = programs_.find(handle);
    if (it == programs_.end()) return;
    glDeleteProgram(it->second.id);
    programs_.erase(it);
}

// Each case sets both equation and factors, since GL keeps the state of the previous batch. Source
// colours are not premultiplied, hence GL_SRC_ALPHA in mix, add and sub.
void GlRenderBackend::apply_blend(BlendMode mode) {
    switch (mode) {
        case BlendMode::mix:
            glBlendEquation(GL_FUNC_ADD);
            // Alpha builds up by coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. With the
            // colour factors it would stay at 0.5, too thin for a target that is later drawn as a
            // texture.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::add:
            glBlendEquation(GL_FUNC_ADD);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::sub:
            // Takes the source away from what is there: 0.8 with 0.5 at alpha 0.5 gives 0.8 - 0.25
            // = 0.55. The alpha equation adds 0 to the target's alpha, which is therefore
            // unchanged.
            glBlendEquationSeparate(GL_FUNC_REVERSE_SUBTRACT, GL_FUNC_ADD);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::mul:
            glBlendEquation(GL_FUNC_ADD);
            glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
            break;
    }
}

void GlRenderBackend::apply_uniforms(Program& program, const RenderList& list, const DrawBatch& batch) {
    if (program.multi_texture) {
        // Units past texture_count and unknown handles get the white texel, so no unit keeps a
        // texture from an earlier batch.
        for (int i = 0; i < MAX_BATCH_TEXTURES; ++i) {
            glActiveTexture(GL_TEXTURE0 + i);
            unsigned id = white_;
            if (i < batch.texture_count) {
                auto it = textures_.find(batch.textures[i]);
                if (it != textures_.end()) id = it->second.id;
            }
            glBindTexture(GL_TEXTURE_2D, id);
        }
        return;
    }
    // The size of the white texel, used when there is no main texture. A 64 by 32 texture gives a
    // pixel size of 1/64 and 1/32.
    Vector2i texture_size{1, 1};
    unsigned main_id = white_;
    if (batch.texture_count > 0) {
        auto it = textures_.find(batch.textures[0]);
        if (it != textures_.end()) {
            main_id = it->second.id;
            texture_size = it->second.size;
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, main_id);
    glUniform2f(program.location("TEXTURE_PIXEL_SIZE"), 1.0f / texture_size.x, 1.0f / texture_size.y);
    glUniform2f(program.location("SCREEN_PIXEL_SIZE"), 1.0f / list.size.x, 1.0f / list.size.y);
    glUniform1f(program.location("TIME"), list.time);
    // An index outside the list, such as -1, means no extra uniforms; the program then keeps the
    // values it was last given.
    if (batch.uniform_set < 0 || batch.uniform_set >= static_cast<int>(list.uniform_sets.size())) return;
    int unit = 1;
    for (const ShaderUniform& uniform : list.uniform_sets[batch.uniform_set]) {
        int loc = program.location(uniform.name);
        if (loc < 0) continue;  // declared but optimised away, or not declared: harmless
        switch (uniform.type) {
            case ShaderUniform::Type::real: glUniform1f(loc, uniform.value[0]); break;
            case ShaderUniform::Type::vec2: glUniform2f(loc, uniform.value[0], uniform.value[1]); break;
            case ShaderUniform::Type::vec4:
                glUniform4f(loc, uniform.value[0], uniform.value[1], uniform.value[2], uniform.value[3]);
                break;
            case ShaderUniform::Type::texture: {
                // Units 1 to 15 hold texture uniforms, in list order. The break leaves the switch
                // only, so plain uniforms after a skipped texture are still set.
                if (unit >= 16) break;
                auto it = textures_.find(uniform.texture);
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, it != textures_.end() ? it->second.id : white_);
                glUniform1i(loc, unit);
                ++unit;
                break;
            }
        }
    }
}

int GlRenderBackend::draw(const RenderList& list) {
    if (!ok_) return 0;
    unsigned fbo = 0;
    float flip = -1.0f;
    if (list.target != 0) {
        auto it = targets_.find(list.target);
        if (it == targets_.end()) return 0;
        fbo = it->second.fbo;
        flip = 1.0f;  // targets keep their top row first, like images
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, list.size.x, list.size.y);
    glDisable(GL_SCISSOR_TEST);  // the clear covers the whole target
    if (list.clear) {
        glClearColor(list.clear_color.r, list.clear_color.g, list.clear_color.b, list.clear_color.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (list.batches.empty()) return 0;

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    int64_t vbytes = int64_t(list.vertices.size() * sizeof(Vertex2D));
    int64_t ibytes = int64_t(list.indices.size() * sizeof(uint32_t));
    // Capacities only grow, and allocating with null each time lets the driver hand out fresh
    // storage while the GPU may still be reading the previous data. After 1000 bytes, a list of
    // 600 still allocates 1000 and fills the first 600.
    vertex_capacity_ = std::max(vertex_capacity_, vbytes);
    index_capacity_ = std::max(index_capacity_, ibytes);
    glBufferData(GL_ARRAY_BUFFER, vertex_capacity_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, list.vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, index_capacity_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, list.indices.data());

    int calls = 0;
    unsigned current = ~0u;
    ClipRect scissor;  // what GL has now: off
    for (const DrawBatch& batch : list.batches) {
        if (batch.index_count == 0) continue;
        if (!(batch.clip == scissor)) {
            if (batch.clip.enabled) {
                glEnable(GL_SCISSOR_TEST);
                // Clips are y down like the vertices; GL counts rows from the bottom, and the
                // window is drawn upside down relative to the targets (see u_flip_y).
                int y = flip < 0 ? list.size.y - (batch.clip.y + batch.clip.height) : batch.clip.y;
                // In a window 600 pixels high, a clip at y 100 and 50 high starts at row 450; in a
                // target it starts at 100. glScissor rejects negative sizes, hence the max, and a
                // size of 0 lets nothing through.
                glScissor(batch.clip.x, y, std::max(batch.clip.width, 0), std::max(batch.clip.height, 0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            scissor = batch.clip;
        }
        // A handle that is not in the table, such as a freed one, falls back to the default
        // shader.
        auto it = programs_.find(batch.shader);
        if (it == programs_.end()) it = programs_.find(0);
        Program& program = it->first == 0
                               ? default_programs_[size_t(std::clamp(batch.texture_count, 1, MAX_BATCH_TEXTURES) - 1)]
                               : it->second;
        if (program.id != current) {
            glUseProgram(program.id);
            current = program.id;
        }
        // Uniforms belong to the program, which may last have drawn to a target of another size or
        // orientation.
        glUniform2f(program.location("u_target_size"), float(list.size.x), float(list.size.y));
        glUniform1f(program.location("u_flip_y"), flip);
        apply_uniforms(program, list, batch);
        apply_blend(batch.blend);
        // The offset is in bytes into the bound index buffer: first_index 6 becomes 24. Indices
        // address the list's whole vertex array, as no base vertex is passed.
        glDrawElements(GL_TRIANGLES, GLsizei(batch.index_count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(uintptr_t(batch.first_index) * sizeof(uint32_t)));
        ++calls;
    }
    glDisable(GL_SCISSOR_TEST);
    // texture_create and texture_update bind without choosing a unit, so unit 0 is made active
    // again for them.
    glActiveTexture(GL_TEXTURE0);
    return calls;
}

void GlRenderBackend::present(RenderTargetHandle picture, RenderTargetHandle target, Vector2i target_size,
                              const PixelRect& placement) {
    if (!ok_) return;
    auto source = targets_.find(picture);
    if (source == targets_.end()) return;
    unsigned fbo = 0;
    if (target != 0) {
        auto it = targets_.find(target);
        if (it == targets_.end()) return;
        fbo = it->second.fbo;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    glViewport(0, 0, target_size.x, target_size.y);
    // A scissor left on would cut both the clear and the blit.
    glDisable(GL_SCISSOR_TEST);
    // The bars; a picture that fills the target leaves nothing to clear.
    if (placement.position != Vector2i() || placement.size != target_size) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source->second.fbo);
    const Vector2i from = source->second.size;
    const int x0 = placement.position.x, x1 = placement.position.x + placement.size.x;
    // Targets keep their top row first; the window keeps its bottom row first.
    int y0 = placement.position.y, y1 = placement.position.y + placement.size.y;
    // In a window 600 pixels high, a picture 500 high at y 50 gets y0 = 550 and y1 = 50. The
    // reversed y range makes the blit turn the rows over.
    if (fbo == 0) {
        y0 = target_size.y - placement.position.y;
        y1 = y0 - placement.size.y;
    }
    glBlitFramebuffer(0, 0, from.x, from.y, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
}

// Gives tightly packed rows, top first, for a target and the window alike. rgba is left alone when
// the size or the handle is refused.
bool GlRenderBackend::read_pixels(RenderTargetHandle target, Vector2i size, std::vector<uint8_t>& rgba) {
    if (!ok_ || size.x <= 0 || size.y <= 0) return false;
    unsigned fbo = 0;
    if (target != 0) {
        auto it = targets_.find(target);
        if (it == targets_.end()) return false;
        fbo = it->second.fbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    rgba.resize(size_t(size.x) * size.y * 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (fbo == 0) {
        // The window's rows come bottom first.
        size_t row = size_t(size.x) * 4;
        std::vector<uint8_t> swap(row);
        // Swaps rows from both ends inward: with 5 rows, 0 goes with 4 and 1 with 3, and the
        // middle one stays.
        for (int y = 0; y < size.y / 2; ++y) {
            uint8_t* a = rgba.data() + row * y;
            uint8_t* b = rgba.data() + row * (size.y - 1 - y);
            std::memcpy(swap.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, swap.data(), row);
        }
    }
    return glGetError() == GL_NO_ERROR;
}

int64_t GlRenderBackend::texture_memory() const {
    int64_t bytes = 0;
    // Four bytes a pixel, so 256 by 256 counts 262144. Target textures are in the table and count
    // too; the white texel doesn't.
    for (const auto& [handle, texture] : textures_) bytes += int64_t(texture.size.x) * texture.size.y * 4;
    return bytes;
}

}  // namespace pello
