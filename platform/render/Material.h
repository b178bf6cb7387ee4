#pragma once
// A material: which shader draws a mesh, its base colour, and named colour and vector properties
// that the shader reads (for example "_GlowColor" on blocks and "_Lawn" on the ground). Plain data;
// the renderer uploads the properties when it draws. Share one Material between many renderers to
// draw them together.

#include <map>
#include <string>
#include <utility>

#include <glm/vec4.hpp>

namespace engine {

class Material {
 public:
  explicit Material(std::string shader = "lit", glm::vec4 color = glm::vec4(1.f))
      : _shader(std::move(shader)), _color(color) {}

  const std::string& shader() const { return _shader; }
  glm::vec4 color() const { return _color; }
  void SetColor(glm::vec4 color) { _color = color; ++_version; }

  void SetVector(const std::string& name, glm::vec4 value) { _vectors[name] = value; ++_version; }
  glm::vec4 GetVector(const std::string& name, glm::vec4 fallback = glm::vec4(0.f)) const {
    auto it = _vectors.find(name);
    return it == _vectors.end() ? fallback : it->second;
  }
  bool HasVector(const std::string& name) const { return _vectors.count(name) > 0; }
  const std::map<std::string, glm::vec4>& vectors() const { return _vectors; }
  // Colours are vectors too; the two names read better at the call sites.
  void SetColor(const std::string& name, glm::vec4 value) { SetVector(name, value); }
  glm::vec4 GetColor(const std::string& name, glm::vec4 fallback = glm::vec4(1.f)) const { return GetVector(name, fallback); }

  // Draws both sides of every triangle (thin cards, planes seen from below); off by default.
  bool doubleSided() const { return _doubleSided; }
  void SetDoubleSided(bool doubleSided) { _doubleSided = doubleSided; ++_version; }

  unsigned version() const { return _version; }

 private:
  std::string _shader;
  glm::vec4 _color;
  std::map<std::string, glm::vec4> _vectors;
  unsigned _version = 0;
  bool _doubleSided = false;
};

}  // namespace engine
