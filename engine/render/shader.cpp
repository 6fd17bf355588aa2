/*
 * Loads shader source and counts its changes. Nothing is compiled here: RenderResources compares
 * the version with the one it last compiled.
 */
#include "engine/render/shader.h"

#include "engine/core/log.h"
#include "engine/io/file_access.h"

namespace pello {

void Shader::bind(ClassBinder<Shader>& b) {
    b.property("code", &Shader::get_code, &Shader::set_code);
}

// Returns a Shader even when reading fails, logging the error here instead of passing it to the
// caller.
std::shared_ptr<Resource> Shader::load(const std::string& path, std::string* /*error*/) {
    auto shader = std::make_shared<Shader>();
    std::string read_error;
    std::optional<std::string> code = read_file(path, &read_error);
    if (!code) {
        log_error(path + ": shader not loaded, drawing plain: " + read_error);
        shader->broken_ = true;
        return shader;
    }
    shader->code_ = std::move(*code);
    return shader;
}

// Clearing broken_ lets a shader whose file was unreadable be compiled once it is given code.
void Shader::set_code(std::string code) {
    code_ = std::move(code);
    broken_ = false;
    ++version_;
}

}  // namespace pello
