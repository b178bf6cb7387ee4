#pragma once
// One linked GLSL program and its uniform locations, looked up by name once and kept. Built by
// the ShaderLibrary from source text; the Renderer binds it and sets uniforms. Needs a current
// OpenGL context.

#include <string>
#include <unordered_map>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; on failure returns false with the compiler's log in `error`.
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource, std::string& error);
  void Use() const;
  unsigned id() const { return _program; }
  const std::string& name() const { return _name; }

  int Location(const char* uniform);  // −1 when the program has no such uniform
  void Set(const char* uniform, int value);
  void Set(const char* uniform, float value);
  void Set(const char* uniform, glm::vec2 value);
  void Set(const char* uniform, glm::vec3 value);
  void Set(const char* uniform, glm::vec4 value);
  void Set(const char* uniform, const glm::mat4& value);

 private:
  unsigned _program = 0;
  std::string _name;
  std::unordered_map<std::string, int> _locations;
};

}  // namespace engine
