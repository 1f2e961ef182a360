/*
 * Finds the size a picture states in its bytes and checks it against the limits. ReadPictureHeader
 * chooses the format by content: a PNG signature leads to two integers at fixed offsets, an early
 * svg tag to SvgHeader, which walks the tags with TagAttributes and converts their values with
 * SvgLength and SvgNumbers. A failed read gives nullopt and a reason in `error`, while
 * PictureTooLarge returns its reason directly.
 */
#include "engine/render/picture_header.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// Eight bytes with no zero among them, so the view made from the literal covers the whole
// signature.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// Each byte passes through unsigned char because a plain char of 0x80 or more may be negative and
// would spread its sign over the higher bits. The caller makes sure that four bytes exist from
// `at`.
uint32_t BigEndian32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// An SVG length as the vector decoder reads it, in pixels at 96 dpi; a percentage is 0 (no size
// of its own) and a font-relative length nullopt (its size depends on styles).
std::optional<double> SvgLength(std::string_view v) {
  size_t i = 0;
  while (i < v.size() && IsSpace(v[i])) ++i;
  // Copied into a string because strtod needs a terminating zero, which a view into the file does
  // not have.
  std::string number;
  if (i < v.size() && (v[i] == '+' || v[i] == '-')) number += v[i++];
  while (i < v.size() && (std::isdigit(static_cast<unsigned char>(v[i])) || v[i] == '.')) number += v[i++];
  // An exponent, unless the "e" starts the unit em or ex.
  if (i + 1 < v.size() && (v[i] == 'e' || v[i] == 'E') && v[i + 1] != 'm' && v[i + 1] != 'x') {
    number += v[i++];
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) number += v[i++];
    while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i]))) number += v[i++];
  }
  // With no digits this is 0, which SvgHeader treats as no stated size.
  const double n = std::strtod(number.c_str(), nullptr);
  // Two characters tell all the units apart, so "2.54cm" gives 96. Anything not listed, px
  // included, counts as pixels.
  const std::string_view unit = v.substr(i, 2);
  if (unit == "pt") return n / 72 * 96;
  if (unit == "pc") return n / 6 * 96;
  if (unit == "mm") return n / 25.4 * 96;
  if (unit == "cm") return n / 2.54 * 96;
  if (unit == "in") return n * 96;
  if (unit == "em" || unit == "ex") return std::nullopt;
  if (!unit.empty() && unit[0] == '%') return 0.0;
  return n;
}

// The numbers of a viewBox ("0 0 128 128", commas allowed).
std::vector<double> SvgNumbers(std::string_view v) {
  std::vector<double> out;
  std::string s(v);
  const char* p = s.c_str();
  while (*p) {
    while (*p && (IsSpace(*p) || *p == ',' || *p == '%')) ++p;
    if (!*p) break;
    char* end = nullptr;
    const double d = std::strtod(p, &end);
    // No number could be read here; without this stop the loop would stay on the same character.
    // The numbers before it are kept.
    if (end == p) break;
    out.push_back(d);
    p = end;
  }
  return out;
}

// The attributes of a tag's text (from after "<" to before ">"), split as the vector decoder
// splits them: a name, then the next quoted value.
std::vector<std::pair<std::string_view, std::string_view>> TagAttributes(std::string_view tag, std::string_view& name) {
  size_t i = 0;
  while (i < tag.size() && IsSpace(tag[i])) ++i;
  const size_t start = i;
  while (i < tag.size() && !IsSpace(tag[i])) ++i;
  // The name and the attributes are views into `tag`, so they are valid only as long as the file's
  // bytes are.
  name = tag.substr(start, i - start);
  std::vector<std::pair<std::string_view, std::string_view>> attributes;
  while (i < tag.size()) {
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] == '/') break;
    const size_t n0 = i;
    while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '=') ++i;
    const std::string_view attr = tag.substr(n0, i - n0);
    while (i < tag.size() && tag[i] != '"' && tag[i] != '\'') ++i;
    if (i >= tag.size()) break;
    // The value ends at the same kind of quote that opened it, so the other kind may appear
    // inside. An unclosed value runs to the end of the tag.
    const char quote = tag[i++];
    const size_t v0 = i;
    while (i < tag.size() && tag[i] != quote) ++i;
    attributes.emplace_back(attr, tag.substr(v0, i - v0));
    if (i < tag.size()) ++i;
  }
  return attributes;
}

// Every svg element can set the picture's size (the last one wins), so each must state one, and
// the largest stands for the picture.
std::optional<PictureHeader> SvgHeader(std::string_view text, std::string& error) {
  PictureHeader h{PictureFormat::Svg, 0, 0};
  bool any = false;
  for (size_t lt = text.find('<'); lt != std::string_view::npos; lt = text.find('<', lt + 1)) {
    const size_t gt = text.find('>', lt + 1);
    // A tag without its ">" takes the rest of the text and is the last one looked at.
    const std::string_view tag = text.substr(lt + 1, (gt == std::string_view::npos ? text.size() : gt) - lt - 1);
    std::string_view name;
    const auto attributes = TagAttributes(tag, name);
    if (name == "svg") {
      any = true;
      std::optional<double> width = 0.0, height = 0.0;
      std::vector<double> box;
      for (const auto& [attr, value] : attributes) {
        if (attr == "width") width = SvgLength(value);
        else if (attr == "height") height = SvgLength(value);
        else if (attr == "viewBox") box = SvgNumbers(value);
      }
      if (!width || !height) {
        error = "its size is given in font units";
        return std::nullopt;
      }
      // A side that is missing or a percentage comes from the viewBox: width="100%" with "0 0 128
      // 64" gives 128.
      if (*width == 0 && box.size() == 4) width = box[2];
      if (*height == 0 && box.size() == 4) height = box[3];
      // Written as a negated test so that NaN, which strtod can read from a viewBox, is refused
      // along with zero and negative sizes.
      if (!(*width > 0) || !(*height > 0)) {
        error = "it states no size (width and height, or a viewBox)";
        return std::nullopt;
      }
      // The sides grow separately: 100 x 20 and 50 x 80 together give 100 x 80.
      h.width = std::max(h.width, *width);
      h.height = std::max(h.height, *height);
    }
    if (gt == std::string_view::npos) break;
    lt = gt;
  }
  if (!any) {
    error = "it has no svg element";
    return std::nullopt;
  }
  return h;
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes, std::string& error) {
  if (bytes.substr(0, kPngSignature.size()) == kPngSignature) {
    // The signature takes 8 bytes and the chunk length 4, so the type is at 12, the width at 16
    // and the height at 20, ending at byte 24.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") {
      error = "its PNG header is cut short";
      return std::nullopt;
    }
    return PictureHeader{PictureFormat::Png, static_cast<double>(BigEndian32(bytes, 16)), static_cast<double>(BigEndian32(bytes, 20))};
  }
  // The vector decoder takes a file with "<svg" in its first 4 KB.
  if (bytes.substr(0, 4096).find("<svg") != std::string_view::npos) return SvgHeader(bytes, error);
  error = "it is neither a PNG nor an SVG picture";
  return std::nullopt;
}

std::string PictureTooLarge(const PictureHeader& h) {
  // Rounded up because part of a pixel needs a whole one. The product is taken in double, so large
  // sides do not overflow: 8192 x 2048 just fits, 8192 x 2049 does not.
  const double w = std::ceil(h.width), hh = std::ceil(h.height);
  if (w <= kMaxPictureSide && hh <= kMaxPictureSide && w * hh <= kMaxPicturePixels) return "";
  char size[64];
  // An SVG may state a number with hundreds of digits; snprintf cuts it to the buffer.
  std::snprintf(size, sizeof size, "%.0f x %.0f", w, hh);
  return std::string("it claims ") + size + " pixels, more than the " + std::to_string(kMaxPictureSide) +
         " a side and " + std::to_string(static_cast<long long>(kMaxPicturePixels)) + " in all a picture may have";
}

}  // namespace engine
