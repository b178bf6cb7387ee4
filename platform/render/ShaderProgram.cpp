/*
 * Turns a pair of GLSL sources into a linked program and sends uniform values to it. Build
 * compiles both stages and links them, folding the driver's log into a one-line error on failure.
 * Use has to come before Set, because glUniform calls write to whichever program is current, not
 * to this object. A uniform's location is asked of GL once and then served from a map.
 */
#include "platform/render/ShaderProgram.h"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Gl.h"

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating NUL and is 0 without a log; the one-byte minimum
  // keeps data() pointing at a valid empty string.
  std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
  std::string text(log.data());
  for (char& c : text)
    if (c == '\n') c = ' ';  // one line
  return text;
}

GLuint Compile(GLenum stage, const char* source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (_program) glDeleteProgram(_program);
}

bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
  _name = name;
  std::string stageError;
  GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, stageError);
  // A failed vertex stage skips the fragment one, so stageError holds the first failure.
  GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, stageError) : 0;
  if (!vertex || !fragment) {
    if (vertex) glDeleteShader(vertex);
    error = "shader '" + name + "': " + stageError;
    return false;
  }
  _program = glCreateProgram();
  glAttachShader(_program, vertex);
  glAttachShader(_program, fragment);
  glLinkProgram(_program);
  // Attached shaders are only flagged here; GL frees them once the program that holds them is
  // deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(_program, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = "shader '" + name + "': link: " + InfoLog(_program, true);
    glDeleteProgram(_program);
    // Back to 0 so that the destructor doesn't delete the name again.
    _program = 0;
    return false;
  }
  return true;
}

void ShaderProgram::Use() const { glUseProgram(_program); }

int ShaderProgram::Location(const char* uniform) {
  auto it = _locations.find(uniform);
  // A result of -1 is kept too, so an absent uniform isn't looked up again; glUniform calls ignore
  // location -1.
  if (it == _locations.end()) it = _locations.emplace(uniform, glGetUniformLocation(_program, uniform)).first;
  return it->second;
}

void ShaderProgram::Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
void ShaderProgram::Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
void ShaderProgram::Set(const char* uniform, glm::vec2 value) { glUniform2fv(Location(uniform), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* uniform, glm::vec3 value) { glUniform3fv(Location(uniform), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* uniform, glm::vec4 value) { glUniform4fv(Location(uniform), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* uniform, const glm::mat4& value) {
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
