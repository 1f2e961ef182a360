#pragma once
// A material: a shader name and colour and float properties by name. The draw code reads
// "_Color" (a tint multiplied into every colour) and, for shaders whose name holds "Fill"
// (the hit-flash skeleton shader), "_FillColor" blended in by "_FillPhase" (0 none, 1 all).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Material {
 public:
  Material() = default;
  explicit Material(std::string shader) : shader_(std::move(shader)) {}

  const std::string& shader() const { return shader_; }
  void SetShader(std::string name) { shader_ = std::move(name); }

  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name, float fallback = 0) const;
  void SetColor(const std::string& name, Color value);
  Color GetColor(const std::string& name, Color fallback = Color::White()) const;
  bool HasProperty(const std::string& name) const;

  Color color() const { return GetColor("_Color"); }
  void setColor(Color c) { SetColor("_Color", c); }

  // The colour this material turns a renderer's colour into.
  Color Apply(Color c) const;

 private:
  std::string shader_;
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace engine
