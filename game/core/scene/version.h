#pragma once
// The build's advert-service version text; nothing reads it.
#include <string>

struct Version {
  static inline std::string Ad_Version = "1.1.2";
};
