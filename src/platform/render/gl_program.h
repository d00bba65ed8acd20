// One linked GLSL program and its uniform locations, looked up once by name.
// Private to the renderer (this header includes GL); created after the Window's
// context exists and deleted before it goes.
#pragma once

#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/engine/math.h"

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Attribute locations are bound by the order of `attributes` (0, 1, 2...).
    bool Build(const char* vertexSource, const char* fragmentSource, std::initializer_list<const char*> attributes,
               std::string& error);
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name);

    void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
    void Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
    void Set(const char* name, Vector2 v) { glUniform2f(Uniform(name), v.x, v.y); }
    void Set(const char* name, Vector3 v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
    void Set(const char* name, Vector4 v) { glUniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
    void Set(const char* name, const Color& c) { glUniform4f(Uniform(name), c.r, c.g, c.b, c.a); }
    void Set(const char* name, const Matrix4x4& m) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, m.m); }

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};
