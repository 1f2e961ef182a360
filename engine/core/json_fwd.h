#pragma once
// The JSON type's name alone, for headers that only pass it by reference: the whole library is
// large to parse, so only the files that read or write JSON include engine/core/json.h.
#include <nlohmann/json_fwd.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}  // namespace engine
