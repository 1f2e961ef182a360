#pragma once
// JSON for the whole game: nlohmann-json with objects kept in insertion order,
// so saved records keep their field order. 64-bit integers are read exactly.
#include <nlohmann/json.hpp>

#include "engine/core/json_fwd.h"

