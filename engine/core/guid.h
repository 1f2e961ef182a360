#pragma once
// Random GUID text: 36 lower-case characters, 8-4-4-4-12 hexadecimal digits (version 4).
// Drawn from a source of its own, so a seeded game random source still gives unique ids.
#include <string>
#include <string_view>

namespace engine {

std::string NewGuidText();
// True for text of the form above (any version, lower or upper case digits).
bool IsGuidText(std::string_view text);

}  // namespace engine
