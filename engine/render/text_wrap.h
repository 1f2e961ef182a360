#pragma once
// Word wrap: breaks a text into lines no wider than maxWidth, at spaces where it can and between
// characters where a word (or a run of text without spaces, as Chinese is written) is wider than
// a line. Line breaks already in the text stay. `width` measures a piece of text in the same
// units as maxWidth.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

std::string WrapText(std::string_view text, float maxWidth, const std::function<float(std::string_view)>& width);

}  // namespace engine
