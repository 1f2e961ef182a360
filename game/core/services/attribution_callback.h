#pragma once
// The attribution service's callback receiver: the component the service addresses with its
// conversion and deep-link answers. The desktop service never answers; a real one would log here.
#include <string>

#include "engine/scene/component.h"

class AttributionCallbackReceiver : public engine::ComponentOf<AttributionCallbackReceiver> {
 public:
  static constexpr const char* kTypeName = "AttributionCallbackReceiver";
  void OnConversionData(const std::string& data);
  void OnConversionFailure(const std::string& error);
};
