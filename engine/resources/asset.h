#pragma once
// Loaded content that is not a scene object: the base of texts, sprites, sounds and skeletons.
// Assets live in the resource cache (see resources.h), are shared by everyone who loads the same
// path, and are referenced from components through Ref<T> fields, which keep them loaded.
#include <string>

#include "engine/scene/object.h"

namespace engine {

class Asset : public Object {
 public:
  // The resource path it was loaded from ("Language/英文"), empty for one made in code.
  const std::string& path() const { return path_; }

 protected:
  Asset() = default;

 private:
  friend class Resources;
  std::string path_;
};

// A plain text file ("<path>.txt"), UTF-8, without a leading byte-order mark.
class TextAsset final : public Asset {
 public:
  explicit TextAsset(std::string t = {}) : text(std::move(t)) {}
  std::string text;
};

}  // namespace engine
