#pragma once
// The size a picture file says it has, read from its header before anything is decoded, so a
// file that claims a huge picture is refused without the memory its pixels would take.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class PictureFormat { Png, Svg };

struct PictureHeader {
  PictureFormat format = PictureFormat::Png;
  // At most the size the decoder will make (an SVG's largest stated size over its svg elements).
  double width = 0, height = 0;
};

// The largest picture loaded: a side and a pixel count (64 MB of pixels).
inline constexpr int kMaxPictureSide = 8192;
inline constexpr double kMaxPicturePixels = 4096.0 * 4096.0;

// The header of a PNG or SVG file's bytes; nullopt with the reason in `error` when it is neither,
// or its size cannot be known without decoding it.
std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes, std::string& error);
// "" when the picture is small enough to decode, else why not.
std::string PictureTooLarge(const PictureHeader& header);

}  // namespace engine
