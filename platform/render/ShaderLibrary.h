#pragma once
// Every GLSL program the renderer draws with, built from the sources in ShaderLibrary.cpp: "lit"
// (shaded blocks with shadows and the "_GlowColor" emissive), "ground" (the lawn inside "_Lawn"
// and bare earth outside), "unlit", "depth" (the shadow map), "text" (world labels) and "ui".
// The sources stay within OpenGL ES 3.0's language. The Renderer owns one per GL context.

#include <map>
#include <memory>
#include <string>

#include "platform/render/ShaderProgram.h"

namespace engine {

class ShaderLibrary {
 public:
  // Compiles everything; false with a one-line error naming the shader that failed.
  bool Build(std::string& error);
  // The program for a material's shader name; unknown names draw as "lit" (reported once).
  ShaderProgram& ForMaterial(const std::string& name);
  ShaderProgram& Get(const std::string& name) { return *_programs.at(name); }
  bool Has(const std::string& name) const { return _programs.count(name) > 0; }

 private:
  std::map<std::string, std::unique_ptr<ShaderProgram>> _programs;
  std::map<std::string, bool> _reportedUnknown;
};

}  // namespace engine
