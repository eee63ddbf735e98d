// Shader failures are logged with their source name and the driver's message; the pass that owns the shader
// then draws nothing rather than taking the frame down.
#include "engine/render/ShaderProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Turns pairs of GLSL sources into linked programs and reports pending GL errors. Build compiles
// both stages before testing either, so one run logs the faults of both, then links them and hands
// the program to an object that deletes it when destroyed. The context must be current for all of
// this.
GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as a terminated string.
    std::vector<char> log(std::size_t(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    Log::Error("shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + log.data());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

bool CheckGl(const char* where) {
    bool clean = true;
    // Several errors can be pending, including ones from earlier calls, so the queue is read until
    // empty.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        Log::Error(std::string("GL error ") + std::to_string(e) + " at " + where);
        clean = false;
    }
    return clean;
}

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const std::string& name, const char* vertex, const char* fragment) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(std::size_t(std::max(length, 1)));
        glGetProgramInfoLog(program, length, nullptr, log.data());
        Log::Error("shader " + name + " (link): " + log.data());
        glDeleteProgram(program);
        return nullptr;
    }
    // The constructor is private, out of reach of make_unique.
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

// A name the program lacks gives -1, which is cached too; glUniform calls ignore that location.
GLint ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(program_, name);
    uniforms_[name] = location;
    return location;
}

}  // namespace engine
