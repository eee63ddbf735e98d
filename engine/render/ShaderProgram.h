// A linked GLSL ES 3.00 program with its uniform locations looked up once by name.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/Gl.h"

namespace engine {

class ShaderProgram {
public:
    // Null (with the compiler's log) when a stage does not compile or the program does not link.
    static std::unique_ptr<ShaderProgram> Build(const std::string& name, const char* vertex, const char* fragment);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name);
    GLuint id() const { return program_; }

private:
    explicit ShaderProgram(GLuint program) : program_(program) {}
    GLuint program_;
    std::map<std::string, GLint> uniforms_;
};

}  // namespace engine
