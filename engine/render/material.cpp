/*
 * Keeps a material's float and colour properties in two short lists searched by name from the
 * front, and uses them to turn a renderer's colour into the drawn one. Setting a name overwrites
 * its entry or appends one, so a name stands at most once in each list, though both lists may hold
 * it.
 */
#include "engine/render/material.h"

#include <algorithm>

namespace engine {

namespace {
template <class V>
auto Find(V& list, const std::string& name) {
  return std::find_if(list.begin(), list.end(), [&](auto& p) { return p.first == name; });
}
}  // namespace

void Material::SetFloat(const std::string& name, float value) {
  auto it = Find(floats_, name);
  if (it != floats_.end()) it->second = value;
  else floats_.emplace_back(name, value);
}

float Material::GetFloat(const std::string& name, float fallback) const {
  auto it = Find(floats_, name);
  return it != floats_.end() ? it->second : fallback;
}

void Material::SetColor(const std::string& name, Color value) {
  auto it = Find(colors_, name);
  if (it != colors_.end()) it->second = value;
  else colors_.emplace_back(name, value);
}

Color Material::GetColor(const std::string& name, Color fallback) const {
  auto it = Find(colors_, name);
  return it != colors_.end() ? it->second : fallback;
}

bool Material::HasProperty(const std::string& name) const {
  return Find(floats_, name) != floats_.end() || Find(colors_, name) != colors_.end();
}

Color Material::Apply(Color c) const {
  if (colors_.empty() && floats_.empty()) return c;
  Color tint = color();
  c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  if (shader_.find("Fill") != std::string::npos) {
    float phase = Mathf::Clamp01(GetFloat("_FillPhase"));
    Color fill = GetColor("_FillColor", Color::White());
    // Alpha keeps its tinted value; only red, green and blue move towards the fill. Red 0.2 with
    // fill red 1 at phase 0.5 gives 0.6.
    if (phase > 0) c = {c.r + (fill.r - c.r) * phase, c.g + (fill.g - c.g) * phase, c.b + (fill.b - c.b) * phase, c.a};
  }
  return c;
}

}  // namespace engine
